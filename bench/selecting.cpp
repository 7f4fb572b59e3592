// Selecting: Select All with a move of every text, and a band across the page,
// on a real main window on the offscreen platform with 20 000 texts.
#include "canvasfixture.h"
#include "figures.h"
#include "measure.h"
#include "skins.h"
#include "support/windowtest.h"

#include "canvas/canvasview.h"

#include <QCoreApplication>
#include <QFrame>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kTexts = 20000;
constexpr int kRuns = 15;

// Runs what the event loop would run next: the paint of the changes, then deferred deletes.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The canvas with kTexts texts on it.
struct Canvas : ShownCanvas {
    Canvas() : ShownCanvas(kTexts) {}
    void selectNone()
    {
        document.setSelection({});
        Settle();
    }
};

QString Ms(const Spread& s)
{
    return QStringLiteral("%1 ms (IQR %2-%3)").arg(Fixed(s.median, 1), Fixed(s.q1, 1), Fixed(s.q3, 1));
}

void SelectAllAndMoveFigure()
{
    Canvas canvas;
    std::vector<double> samples;
    bool moved = true;
    for (int run = 0; run < kRuns; ++run) {
        canvas.selectNone();
        const float left = canvas.document.find(kItemKinds[0], 1)->Left;
        // Right, then back left: the texts stay where AddItems put them.
        const Qt::Key arrow = run % 2 == 0 ? Qt::Key_Right : Qt::Key_Left;
        samples.push_back(MedianMs(1, [&] {
            canvas.key(Qt::Key_A, Qt::ControlModifier);
            canvas.key(arrow);
            Settle();
        }));
        moved = moved && canvas.document.selection().size() == std::size_t(kTexts) &&
                canvas.document.find(kItemKinds[0], 1)->Left != left;
    }
    const Spread s = Quartiles(samples);
    Row(QStringLiteral("Select All and move 20 000 texts one step"), QStringLiteral("< 50 ms"),
        Ms(s), moved && s.median < 50,
        QStringLiteral("Ctrl+A, then an arrow key, to the paint; %1 runs").arg(kRuns) +
            (moved ? QString() : QStringLiteral("; NOT ALL MOVED")));
}

void BandFigure()
{
    Canvas canvas;
    // From the free band's right end across the page to its bottom-left corner.
    const QPoint from(540, 3), to(1, 405);
    std::vector<double> samples;
    bool selected = true;
    for (int run = 0; run < kRuns; ++run) {
        canvas.selectNone();
        samples.push_back(MedianMs(1, [&] {
            canvas.press(from);
            for (int step = 1; step <= 4; ++step)
                canvas.move(from + (to - from) * step / 4);
            canvas.release(to);
            Settle();
        }));
        selected = selected && canvas.document.selection().size() == std::size_t(kTexts);
    }
    const Spread s = Quartiles(samples);
    Row(QStringLiteral("Band-select 20 000 texts"), QStringLiteral("< 50 ms"), Ms(s),
        selected && s.median < 50,
        QStringLiteral("a left drag across the page in 4 moves, to the paint; %1 runs").arg(kRuns) +
            (selected ? QString() : QStringLiteral("; NOT ALL SELECTED")));
}

} // namespace

int RunSelecting(const QStringList& args)
{
    const std::pair<const char*, void (*)()> figures[] = {{"all", SelectAllAndMoveFigure},
                                                          {"band", BandFigure}};
    for (const auto& [name, figure] : figures)
        if (args.isEmpty() || args.contains(QLatin1String(name)))
            figure();
    Note(QStringLiteral("Selecting: a real frmMain on the offscreen platform with 20 000 texts "
                        "spread below the canvas's top band, 10 on each spot."));
    return 0;
}
