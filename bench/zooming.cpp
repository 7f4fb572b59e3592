// Zooming: what the canvas costs the user at 200 % against the specified 85 %,
// on a real main window on the offscreen platform.
#include "figures.h"
#include "measure.h"
#include "skins.h"
#include "support/windowtest.h"

#include "canvas/canvasview.h"
#include "canvas/canvaszoom.h"

#include <QFrame>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace {

// A shown main window with a project open (a 640 x 480 background), items on its
// canvas and one of them carried, at the size a View > Zoom entry gives.
struct ZoomedCarry {
    QTemporaryDir folder;
    MainWindowFixture fixture;
    frmMain& window = *fixture.window;
    std::vector<QPoint> path; // logical pixels of the page

    ZoomedCarry(int items, const char* zoomEntry)
    {
        ProjectSettings s = SettingsIn(folder, false);
        s.BackFile = WriteJpeg(folder.filePath("back640.jpg"), QSize(640, 480)).toStdString();
        fixture.openProject(s);
        AddItems(fixture.document, items);
        fixture.trigger(zoomEntry);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "main window not exposed\n");
        Settle();
        fixture.document.setSelection({fixture.document.find(kItemKinds[0], 1)->Id});
        window.editor().pickUp();
        // The same pixels at both sizes, right to left along the top of the page, which
        // the items leave free at either: a move leftwards never lands on the carried item.
        for (int x = 530; x >= 10; x -= 4)
            path.push_back(QPoint(x, 20 + x % 3 * 5));
        pass(); // unmeasured
    }
    // The user's input: the pointer to a pixel of the page.
    void movePointer(QPoint pixel)
    {
        QTest::mouseMove(window.windowHandle(), window.canvas().backPage()->mapTo(&window, pixel));
    }
    // Every move of the path, each with the paint that follows it.
    void pass()
    {
        for (const QPoint& p : path) {
            movePointer(p);
            Settle();
        }
    }
    bool followed() const
    {
        const SkinItem* carried = fixture.document.currentItem();
        return carried && carried->Left == float(window.canvas().zoom().twipsAt(path.back()).x());
    }
};

QString Ms(const Spread& s)
{
    return QStringLiteral("%1 ms (IQR %2-%3)")
        .arg(Fixed(s.median, 3), Fixed(s.q1, 3), Fixed(s.q3, 3));
}

void CarryFigure()
{
    constexpr int kItems = 2000;
    constexpr int kRuns = 15;
    ZoomedCarry specified(kItems, "mnuViewZoom85");
    ZoomedCarry zoomed(kItems, "mnuViewZoom200");
    const double moves = double(specified.path.size());
    // In turn, so that a change in the machine's load falls on both alike.
    const auto [specifiedMs, zoomedMs] = AlternatingSamplesMs(
        kRuns, [&] { specified.pass(); }, [&] { zoomed.pass(); });
    std::vector<double> ratios, specifiedMove, zoomedMove;
    for (std::size_t run = 0; run < specifiedMs.size(); ++run) {
        specifiedMove.push_back(specifiedMs[run] / moves);
        zoomedMove.push_back(zoomedMs[run] / moves);
        ratios.push_back(zoomedMs[run] / specifiedMs[run]);
    }
    if (!specified.followed() || !zoomed.followed())
        std::fprintf(stderr, "the carried item did not follow the pointer\n");
    const Spread ratio = Quartiles(ratios);
    Row(QStringLiteral("Carry move at 200 % / at 85 %, 2 000 items"), QStringLiteral("<= 1.1"),
        Fixed(ratio.median), ratio.median <= 1.1 && specified.followed() && zoomed.followed(),
        QStringLiteral("ratio IQR %1-%2; %3 vs %4 per move incl. paint; %5 passes of %6 moves")
            .arg(Fixed(ratio.q1), Fixed(ratio.q3), Ms(Quartiles(zoomedMove)),
                 Ms(Quartiles(specifiedMove)))
            .arg(kRuns)
            .arg(specified.path.size()));
}

} // namespace

int RunZooming(const QStringList& args)
{
    const std::pair<const char*, void (*)()> figures[] = {{"carry", CarryFigure}};
    for (const auto& [name, figure] : figures)
        if (args.isEmpty() || args.contains(QLatin1String(name)))
            figure();
    Note(QStringLiteral("Zooming: a real frmMain on the offscreen platform at View > Zoom 85 % "
                        "and 200 %, the same pointer path at both."));
    return 0;
}
