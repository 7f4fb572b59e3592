// Items: what the user meets with many items on a real main window, driven in
// process, each figure at a small and a large size where it grows.
#include "canvasfixture.h"
#include "figures.h"
#include "measure.h"
#include "skins.h"
#include "support/windowtest.h"

#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "document/itemanswers.h"
#include "document/nudge.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

double ElapsedMs(const std::function<void()>& act)
{
    QElapsedTimer timer;
    timer.start();
    act();
    Settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

std::vector<double> Samples(int runs, const std::function<void()>& act)
{
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run)
        samples.push_back(ElapsedMs(act));
    return samples;
}

using Canvas = ShownCanvas;

// Carry moves: pointer moves over the background picture while an item is carried.
struct Carry {
    Canvas canvas;
    std::vector<QPoint> path;

    explicit Carry(int items) : canvas(items)
    {
        canvas.document.setSelection({canvas.document.find(kItemKinds[0], 1)->Id});
        canvas.window.editor().pickUp();
        // Right to left along the free band: the carried item follows the pointer with its
        // top-left corner, so a move leftwards never lands on it.
        for (int x = 530; x >= 10; x -= 4)
            path.push_back(QPoint(x, 20 + x % 3 * 5));
        pass(); // unmeasured
    }
    // Every move of the path, each with the paint that follows it.
    void pass()
    {
        for (const QPoint& p : path) {
            canvas.move(p);
            Settle();
        }
    }
    bool followed() const
    {
        const SkinItem* carried = canvas.document.currentItem();
        return carried && carried->Left == 10 * 15;
    }
};

void CarryFigure()
{
    Carry one(1);
    for (int items : {2000, 20000}) {
        Carry lots(items);
        std::vector<double> oneMs, lotsMs, ratios;
        const double moves = double(one.path.size());
        for (int run = 0; run < 15; ++run) {
            // In turn, so that a change in the machine's load falls on both alike.
            oneMs.push_back(ElapsedMs([&] { one.pass(); }) / moves);
            lotsMs.push_back(ElapsedMs([&] { lots.pass(); }) / moves);
            ratios.push_back(lotsMs.back() / oneMs.back());
        }
        if (!one.followed() || !lots.followed())
            std::fprintf(stderr, "the carried item did not follow the pointer\n");
        const Spread ratio = Quartiles(ratios);
        Row(QStringLiteral("Carry move, %1 items / 1 item (in process)").arg(items),
            QStringLiteral("<= 1.1"), Fixed(ratio.median), ratio.median <= 1.1,
            QStringLiteral("ratio IQR %1-%2; %3 vs %4 per move incl. paint; 15 passes of %5 moves")
                .arg(Fixed(ratio.q1), Fixed(ratio.q3), MsQuartiles(Quartiles(lotsMs)),
                     MsQuartiles(Quartiles(oneMs)))
                .arg(one.path.size()));
    }
}

// Memory readings run in a process of their own: heap freed by the figures
// before would be reused and hide the growth.
double ChildReadingKb(const QString& reading, int count)
{
    const ChildRun run = RunChild({QCoreApplication::applicationFilePath(), QStringLiteral("items"),
                                   QStringLiteral("reading"), reading, QString::number(count)});
    bool ok = false;
    const double kb = QString::fromStdString(run.output).trimmed().toDouble(&ok);
    if (run.exitCode != 0 || !ok)
        std::fprintf(stderr, "the %s reading failed\n", qPrintable(reading));
    return kb;
}

// Growth in kB of a reading of memory over placing count items and painting them.
long ItemsGrowthKb(int count, const std::function<long()>& reading)
{
    Canvas canvas(0);
    Settle();
    const long before = reading();
    // Placed as adds place them: replacing the document would decode its picture afresh,
    // no item's cost.
    PlaceItems(canvas.document, count);
    canvas.window.repaint();
    Settle();
    return reading() - before;
}

// RssAnon growth in kB over count arrow-key steps, as for the items; alternating
// items, as a run on one item would merge into one step.
long HistoryGrowthKb(int count)
{
    Canvas canvas(2);
    const int stepsBefore = canvas.window.editor().history().count();
    const long before = StatusKb("RssAnon");
    for (int step = 0; step < count; ++step) {
        const ItemKind& kind = kItemKinds[std::size_t(step % 2)];
        const SkinItem& item = *canvas.document.find(kind, 1);
        canvas.window.editor().nudgeItems({NudgedItem(item, step % 4 < 2 ? 1 : -1, 0)});
    }
    Settle();
    const long grown = StatusKb("RssAnon") - before;
    return canvas.window.editor().history().count() - stepsBefore == count ? grown : -1;
}

void MemoryFigure()
{
    for (int items : {2000, 20000}) {
        const double perItem = ChildReadingKb(QStringLiteral("items"), items) * 1024 / items;
        Row(QStringLiteral("Memory per item, %1 items (in process)").arg(items),
            QStringLiteral("<= 1 KB"), Fixed(perItem / 1024) + QStringLiteral(" KB"),
            perItem <= 1024,
            QStringLiteral("the heap held (glibc's mallinfo2) after placing and painting "
                           "the items, minus before: what they hold, though the heap reuse "
                           "freed pages for it; one reading"));
    }
}

void AddDeleteFigure()
{
    for (int items : {1, 20000}) {
        Canvas canvas(items);
        auto* button = canvas.window.findChild<QPushButton*>(QStringLiteral("cmdAddTime"));
        const Spread add =
            Quartiles(Samples(50, [&] { QTest::mouseClick(button, Qt::LeftButton); }));
        Row(QStringLiteral("Add (cmdAddTime click), %1 items (in process)").arg(items),
            QStringLiteral("< 1 ms"), MsQuartiles(add), add.median < 1,
            QStringLiteral("50 clicks incl. paint"));
        int i = 0;
        // Every kind in turn, from all over its index range.
        const Spread remove = Quartiles(Samples(50, [&] {
            const int at = i++;
            const ItemKind& kind = kItemKinds[std::size_t(at) % kItemKinds.size()];
            const SkinItem* item = canvas.document.find(kind, 1 + at * 37 % std::max(1, items / 8));
            if (!item)
                item = &canvas.document.items(kItemKinds[0]).back();
            canvas.window.editor().removeItems({item->Id});
        }));
        Row(QStringLiteral("Delete (removeItem), %1 items (in process)").arg(items),
            QStringLiteral("< 1 ms"), MsQuartiles(remove), remove.median < 1,
            QStringLiteral("50 deletes through the editor incl. paint"));
    }
}

void OverlapFigure()
{
    Canvas canvas(0);
    constexpr int kItems = 30000;
    for (int i = 0; i < kItems; ++i) // all at the add buttons' spot, one on top of the other
        canvas.document.addItem(kItemKinds[std::size_t(i) % (kItemKinds.size() - 1)]);
    const double shownMs = ElapsedMs([&] { canvas.window.repaint(); });
    const double carriedMs = ElapsedMs([&] {
        canvas.click(QPoint(3, 3));
        canvas.move(QPoint(200, 200));
        Settle();
        canvas.click(QPoint(200, 200));
    });
    const SkinItem* top = canvas.document.currentItem();
    const bool ok = top && top->Left == 200 * 15 && !canvas.window.editor().carrying();
    Row(QStringLiteral("30 000 overlapping items shown and carried (in process)"),
        QStringLiteral("no crash"), ok ? QStringLiteral("ok") : QStringLiteral("not carried"), ok,
        QStringLiteral("paint %1 ms, pick up, carry and put down %2 ms")
            .arg(Fixed(shownMs, 1), Fixed(carriedMs, 1)));
}

// Gives every item of the document the colour colourOf picks for it.
void Recolour(SkinDocument& document, const std::function<std::int32_t(const SkinItem&)>& colourOf)
{
    std::vector<ItemId> ids;
    document.forEachItem([&ids](const SkinItem& item) { ids.push_back(item.Id); });
    document.editItems(ids, [&colourOf](SkinItem& it) { it.ForeColor = colourOf(it); });
}

// A main window whose canvas's texts are painted whole, item by item, so that
// the texts' pictures are what is timed: each paint goes over pixels other than
// the last one's, which the canvas's copy of what it showed does not serve.
struct Session {
    MainWindowFixture f;
    QPixmap page;
    int paints = 0;

    Session()
    {
        f.window->show();
        if (!QTest::qWaitForWindowExposed(f.window.get()))
            std::fprintf(stderr, "main window not exposed\n");
    }
    void open(const QString& path)
    {
        f.window->openSkin(path);
        f.window->repaint();
        Settle();
    }
    void paint()
    {
        QWidget* items = f.window->canvas().items();
        if (page.size() != items->size())
            page = QPixmap(items->size());
        page.fill(++paints % 2 ? Qt::black : Qt::darkBlue);
        items->render(&page, {}, {}, QWidget::DrawChildren); // over the fill, not the background
    }
    bool opened(int items) const
    {
        return f.document.itemCount() == std::size_t(items) && !OpenNoted(f.platform) &&
               f.platform.unexpected.isEmpty();
    }
};

// Opening skin after skin: 30 000 overlapping items painted at the session's first
// Open, and those of another skin alike but for its colour after 50 Opens of other
// skins, each in colours of its own, as the texts' pictures of the skins before
// pile up.
void SessionFigure()
{
    constexpr int kItems = 30000, kOpens = 50, kTexts = 56, kPaints = 15;
    QTemporaryDir folder;
    const auto crowded = [&folder](const QString& name, std::int32_t colour) {
        return WriteSkin(folder, name, [colour](SkinDocument& document) {
            for (int i = 0; i < kItems; ++i) // all at the add buttons' spot
                document.addItem(kItemKinds[std::size_t(i) % (kItemKinds.size() - 1)]);
            Recolour(document, [colour](const SkinItem&) { return colour; });
        });
    };
    const QString first = crowded(QStringLiteral("first"), 0xFFFFFF);
    const QString last = crowded(QStringLiteral("last"), 0x00FFFF);
    std::vector<QString> others;
    for (int skin = 0; skin < kOpens; ++skin)
        others.push_back(
            WriteSkin(folder, QStringLiteral("skin%1").arg(skin), [skin](SkinDocument& document) {
                AddItems(document, kTexts);
                Recolour(document, [skin](const SkinItem& it) {
                    return 0x102030 + (skin * kTexts + it.Index) * 0x010305;
                });
            }));

    // Two windows, painted in turn so that a change in the machine's load falls on both:
    // one at its first Open, the other after 50.
    Session fresh, worn;
    fresh.open(first);
    for (const QString& path : others)
        worn.open(path);
    worn.open(last);
    std::vector<double> atFirst, atLast;
    for (int paint = 0; paint < kPaints; ++paint) {
        atFirst.push_back(ElapsedMs([&] { fresh.paint(); }));
        atLast.push_back(ElapsedMs([&] { worn.paint(); }));
    }
    const bool opened = fresh.opened(kItems) && worn.opened(kItems);
    const double ratio = Median(atLast) / Median(atFirst);
    Row(QStringLiteral(
            "30 000 overlapping items painted, after 50 Opens / at the first (in process)"),
        QStringLiteral("<= 1.2"), Fixed(ratio), opened && ratio <= 1.2,
        QStringLiteral(
            "%1 vs %2 the canvas's texts painted whole into a picture, over other pixels each time,"
            " so that none is a copy of the one before; %3 paints of each in turn, in "
            "two windows: one at its first File > Open, one after 50 skins of %4 "
            "texts, each skin in colours of its own")
                .arg(MsQuartiles(Quartiles(atLast), 1), MsQuartiles(Quartiles(atFirst), 1))
                .arg(kPaints)
                .arg(kTexts) +
            (opened ? QString() : QStringLiteral("; NOT OPENED")));
}

void UndoFigure()
{
    Canvas canvas(2000);
    const SkinItem& item = canvas.document.items(kItemKinds[0]).front();
    SkinItem moved = item;
    moved.Left += 1500;
    canvas.window.editor().changeItems({moved}, QStringLiteral("Move"));
    Settle();
    std::vector<double> undo, redo;
    for (int run = 0; run < 30; ++run) {
        undo.push_back(ElapsedMs([&] { canvas.fixture.trigger("mnuEditUndo"); }));
        redo.push_back(ElapsedMs([&] { canvas.fixture.trigger("mnuEditRedo"); }));
    }
    for (auto [name, samples] : {std::pair{"Undo", &undo}, {"Redo", &redo}}) {
        const Spread s = Quartiles(*samples);
        Row(QStringLiteral("%1 of a move, 2 000 items (in process)").arg(QLatin1String(name)),
            QStringLiteral("< 16 ms"), MsQuartiles(s), s.median < 16,
            QStringLiteral("Edit > %1 incl. paint; 30 runs").arg(QLatin1String(name)));
    }
}

// View > Preview Skin to the first paint of its screen of texts, closed then: as the
// figure was first measured, before the preview showed the whole screen.
void PreviewFigure()
{
    Canvas canvas(10000);
    std::vector<double> samples;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer timer;
        struct FirstPaint : QObject {
            QElapsedTimer& timer;
            std::vector<double>& samples;
            bool seen = false;
            FirstPaint(QElapsedTimer& t, std::vector<double>& s) : timer(t), samples(s) {}
            bool eventFilter(QObject* object, QEvent* event) override
            {
                if (!seen && event->type() == QEvent::Paint &&
                    object->objectName() == QLatin1String("screen")) {
                    seen = true;
                    auto* dialog = static_cast<QWidget*>(object)->window();
                    QTimer::singleShot(0, dialog, [this, dialog] {
                        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
                        static_cast<QDialog*>(dialog)->accept();
                    });
                }
                return false;
            }
        } firstPaint(timer, samples);
        qApp->installEventFilter(&firstPaint);
        timer.start();
        canvas.fixture.trigger("mnuViewSkin");
        qApp->removeEventFilter(&firstPaint);
        Settle();
    }
    const Spread preview = Quartiles(samples);
    Row(QStringLiteral("Preview Skin, 10 000 items, to its first paint (in process)"),
        QStringLiteral("< 35 ms"), MsQuartiles(preview, 1),
        samples.size() == 9 && preview.median < 35,
        QStringLiteral("View > Preview Skin to the first paint of its texts, closed then; 9 "
                       "openings"));
}

void HistoryFigure()
{
    const double kb = ChildReadingKb(QStringLiteral("history"), 10000);
    Row(QStringLiteral("History of 10 000 steps (in process)"), QStringLiteral("< 10 MB"),
        Fixed(kb / 1024, 1) + QStringLiteral(" MB"), kb >= 0 && kb < 10 * 1024,
        QStringLiteral("arrow-key steps on alternating items; RssAnon growth, one reading"));
}

} // namespace

int RunItems(const QStringList& args)
{
    // One memory reading, in a child process of its own: prints the kB grown; items counts
    // the heap held, items-vmrss the resident memory as a whole, as runs recorded earlier did.
    if (args.size() == 3 && args[0] == QLatin1String("reading")) {
        const int count = args[2].toInt();
        const long kb = args[1] == QLatin1String("items") ? ItemsGrowthKb(count, HeapInUseKb)
                        : args[1] == QLatin1String("items-vmrss")
                            ? ItemsGrowthKb(count, [] { return StatusKb("VmRSS"); })
                            : HistoryGrowthKb(count);
        std::printf("%ld\n", kb);
        return 0;
    }
    // Names pick single figures, for a profiler; none runs them all.
    const std::pair<const char*, void (*)()> figures[] = {
        {"carry", CarryFigure},     {"memory", MemoryFigure},   {"add", AddDeleteFigure},
        {"overlap", OverlapFigure}, {"session", SessionFigure}, {"undo", UndoFigure},
        {"preview", PreviewFigure}, {"history", HistoryFigure}};
    for (const auto& [name, figure] : figures)
        if (args.isEmpty() || args.contains(QLatin1String(name)))
            figure();
    Note(QStringLiteral("Items: a real frmMain on Xvfb, driven in process (Qt Test's events, the "
                        "editor's and the window's own calls); the items are spread "
                        "below a free band at the canvas top, along which the carried item moves. "
                        "IQR: the interquartile range of the samples."));
    return 0;
}
