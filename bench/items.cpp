// Items: the skin text's cost per item as the skin grows, and the canvas
// actions with many items, on a real main window.
#include "figures.h"
#include "measure.h"
#include "support/windowtest.h"

#include "canvas/canvasview.h"
#include "canvas/picturebox.h"
#include "canvas/qtforms.h"
#include "document/itemanswers.h"
#include "skinini/skinini.h"
#include "windows/frmpreview.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kMany = 2000;
constexpr float kBand = 900;  // twips: the canvas's top band, which AddItems leaves free

// Adds count items, of every kind in turn, spread over the canvas below its top band.
void AddItems(SkinDocument& document, int count)
{
    for (int i = 0; i < count; ++i) {
        const ItemKind& kind = kItemKinds[std::size_t(i) % kItemKinds.size()];
        const SkinItem* item = &kind == &kSpaceKind ? document.addItem(kind, SpaceCaption("C"))
                                                    : document.addItem(kind);
        document.editItem(*item, [i](SkinItem& it) {
            it.Left = float(i % 40 * 180);
            it.Top = kBand + float(i / 40 % 50 * 100);
        });
    }
}

ProjectSettings Settings()
{
    // Moved in, not assigned: GCC 12 at -O3 warns falsely about assigning short literals.
    ProjectSettings s;
    s.SkinName = std::string("Neon");
    s.LogoType = 2;
    s.DefColor = std::string("16777215");
    s.DefTrans = std::string("0.5");
    s.DefAlign = std::string("0");
    return s;
}

// A document of count items and one timed sample of writing its skin text.
struct SkinText {
    SkinDocument document;
    int builds;

    explicit SkinText(int count)
        // Each sample writes about 300 000 items' lines, so small skins are timed as finely.
        : builds(std::max(1, 300'000 / count))
    {
        document.setSettings(Settings());
        AddItems(document, count);
    }
    void sample()
    {
        for (int b = 0; b < builds; ++b)
            BuildSkinIni(document);
    }
    double nsPerItem(double ms) const { return ms * 1e6 / (double(builds) * double(document.itemCount())); }
};

// Counts the paints of one widget, to show the timed actions include painting.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A shown main window with a project open (a 640 x 480 background) and items on its canvas.
struct Canvas {
    QTemporaryDir folder;
    MainWindowFixture fixture;
    frmMain& window = *fixture.window;
    SkinDocument& document = fixture.document;

    explicit Canvas(int items)
    {
        ProjectSettings s = SettingsIn(folder, false);
        s.BackFile = WriteJpeg(folder.filePath("back640.jpg"), QSize(640, 480)).toStdString();
        fixture.openProject(s);
        AddItems(document, items);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "main window not exposed\n");
        settle();
    }

    // Window coordinates of a canvas point in pixels.
    QPoint at(QPoint pixels) const { return window.canvas().backPage()->mapTo(&window, pixels); }

    // Runs what the event loop would run next: the paint of the changes, then deferred deletes.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Median milliseconds of act followed by settle().
    static double timed(int runs, const std::function<void()>& act)
    {
        return MedianMs(runs, [&] {
            act();
            settle();
        });
    }
};

// Carry moves: pointer moves over the background picture while an item is carried.
struct Carry {
    Canvas canvas;
    std::vector<QPoint> path;
    PaintCounter* pictures;

    explicit Carry(int items) : canvas(items)
    {
        canvas.document.current = {"Time", 1, true};
        // Right to left along the free band: the carried label follows the pointer with its
        // top-left corner, so a move leftwards never lands on it.
        for (int x = 530; x >= 10; x -= 4)
            path.push_back(canvas.at(QPoint(x, 20 + x % 3 * 5)));
        pass();  // unmeasured
        pictures = new PaintCounter(canvas.window.canvas().backPicture());
    }
    // Every move of the path, each with the paint that follows it.
    void pass()
    {
        for (const QPoint& p : path) {
            QTest::mouseMove(canvas.window.windowHandle(), p);
            Canvas::settle();
        }
    }
    bool followed() const
    {
        const SkinItem* carried = canvas.document.currentItem();
        return carried && carried->Left == 10 * 15;
    }
};

double AddMs(int items)
{
    Canvas canvas(items);
    auto* button = canvas.window.findChild<QPushButton*>(QStringLiteral("cmdAddTime"));
    const double ms = Canvas::timed(50, [&] { QTest::mouseClick(button, Qt::LeftButton); });
    if (canvas.document.itemCount() != std::size_t(items + 50))
        std::fprintf(stderr, "the add button added %zu items, not 50\n",
                     canvas.document.itemCount() - std::size_t(items));
    return ms;
}

double DeleteMs(int items)
{
    Canvas canvas(items);
    int i = 0;
    // Every kind in turn, from all over its index range.
    const double ms = Canvas::timed(50, [&] {
        const int at = i++;
        canvas.document.removeItem(kItemKinds[std::size_t(at) % kItemKinds.size()], 1 + at * 37 % 280);
    });
    if (canvas.document.itemCount() != std::size_t(items - 50))
        std::fprintf(stderr, "deleting removed %zu items, not 50\n",
                     std::size_t(items) - canvas.document.itemCount());
    return ms;
}

// Building Preview Skin as frmMain::mnuViewSkin_Click does, up to the point it would exec.
double PreviewMs(int items)
{
    Canvas canvas(items);
    frmMain& window = canvas.window;
    const QString back = FromUtf8(canvas.document.settings().BackFile);
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int run = 0; run < 9; ++run) {
        timer.start();
        {
            const QSize pixels = TwipsRect(0, 0, 9600, 7200).size() * window.devicePixelRatioF();
            QImage picture = canvas.fixture.platform.LoadPicture(back, pixels).value_or(QImage());
            picture.setDevicePixelRatio(window.devicePixelRatioF());
            frmPreview preview(&window, picture);
            canvas.document.forEachItem([&preview](const SkinItem& item) { preview.addSample(item); });
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        Canvas::settle();
    }
    return Median(samples);
}

void Interactive(const QString& action, double ms, const QString& details)
{
    Row(action + QStringLiteral(", %1 items").arg(kMany), QStringLiteral("< 16 ms"),
        Fixed(ms, 2) + QStringLiteral(" ms"), ms < 16, details);
}

} // namespace

int RunItems(const QStringList& args)
{
    // Names pick single figures, for a profiler; none runs them all.
    const auto wanted = [&](const char* name) { return args.isEmpty() || args.contains(QLatin1String(name)); };
    if (wanted("skinini")) {
        SkinText few(1000), many(100'000);
        const auto [fewMs, manyMs] = AlternatingMedianMs(15, [&] { few.sample(); }, [&] { many.sample(); });
        const double ratio = many.nsPerItem(manyMs) / few.nsPerItem(fewMs);
        Row(QStringLiteral("skin.ini per item, 100 000 / 1 000 items"), QStringLiteral("<= 1.5"),
            Fixed(ratio), ratio <= 1.5,
            QStringLiteral("%1 ns vs %2 ns per item, medians of 15")
                .arg(Fixed(many.nsPerItem(manyMs), 0), Fixed(few.nsPerItem(fewMs), 0)));
    }
    if (wanted("carry")) {
        Carry one(1), lots(kMany);
        const int passes = 20;
        const auto [oneMs, lotsMs] = AlternatingMedianMs(passes, [&] { one.pass(); }, [&] { lots.pass(); });
        if (!one.followed() || !lots.followed())
            std::fprintf(stderr, "the carried item did not follow the pointer\n");
        const double moves = double(lots.path.size());
        const double ratio = lotsMs / oneMs;
        Row(QStringLiteral("Carry move, %1 items / 1 item").arg(kMany), QStringLiteral("<= 1.5"),
            Fixed(ratio), ratio <= 1.5,
            QStringLiteral("%1 ms vs %2 ms per move incl. paint (%3 picture paints a move); "
                           "medians of %4 passes of %5 moves")
                .arg(Fixed(lotsMs / moves, 3), Fixed(oneMs / moves, 3),
                     Fixed(lots.pictures->paints / (moves * passes), 1))
                .arg(passes)
                .arg(lots.path.size()));
    }
    if (wanted("add"))
        Interactive(QStringLiteral("Add (cmdAddTime click)"), AddMs(kMany),
                    QStringLiteral("median of 50 clicks incl. paint"));
    if (wanted("delete"))
        Interactive(QStringLiteral("Delete (removeItem)"), DeleteMs(kMany),
                    QStringLiteral("median of 50 incl. paint and the label's deletion"));
    if (wanted("preview"))
        Interactive(QStringLiteral("Preview Skin build"), PreviewMs(kMany),
                    QStringLiteral("picture decode, frmPreview and every sample; median of 9"));
    if (wanted("carry") || wanted("add") || wanted("delete") || wanted("preview"))
        Note(QStringLiteral("Canvas actions: a real frmMain on the offscreen platform; the %1 items are "
                            "spread below a free band at the canvas top, along which the carried item moves.")
                 .arg(kMany));
    return 0;
}
