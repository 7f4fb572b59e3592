// Opening: File > Open of a skin.ini as a user gives it, Ctrl+O, the path typed
// into the chooser and Return, to the end of the main window's paint of the
// skin; at sizes from an empty skin to 200 000 items.
#include "figures.h"
#include "measure.h"
#include "skins.h"
#include "support/windowtest.h"
#include "userwindow.h"

#include "skinini/skinreader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <iterator>

namespace {

// A saved skin of count items of every kind.
QString WriteItems(const QTemporaryDir& folder, int count)
{
    return WriteSkin(folder, QStringLiteral("skin%1").arg(count),
                     [count](SkinDocument& document) { AddItems(document, count); });
}

// A skin of count free texts as skin makers write them, words around tokens
// and fields Tavel writes otherwise, spread over the picture.
QString WriteFreeTexts(const QTemporaryDir& folder, int count)
{
    QByteArray text = "SkinName \"Neon\",\"Neon\"\r\n[Skin_Neon]\r\n";
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Text = %1,%2,.8,16777215,%3,\"CPU <Temp2> %4\"\r\n")
                    .arg(i % 40 * 16)
                    .arg(60 + i / 40 % 50 * 8)
                    .arg(i % 3)
                    .arg(i)
                    .toLatin1();
    text += "LogoType = 2\r\nMain = \"\\skin\\Neon\\back.jpg\"\r\n";
    const QString ini = folder.filePath(QStringLiteral("free%1.ini").arg(count));
    QFile file(ini);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return QDir::toNativeSeparators(ini);
}

struct Size {
    int items;
    bool freeTexts = false;
};
// The empty skin first: its open is the fixed cost (the chooser closing, the
// picture, the window) that the per-item figures leave out.
constexpr std::array kAllSizes{Size{0},       Size{100},     Size{1'000},       Size{10'000},
                               Size{100'000}, Size{200'000}, Size{10'000, true}};
constexpr int kRuns = 7;

// The skins of so many items that args name, or "free" for the 10 000 free texts, after
// the empty skin; every size when none.
std::vector<Size> PickedSizes(const QStringList& args)
{
    if (args.isEmpty())
        return {kAllSizes.begin(), kAllSizes.end()};
    std::vector<Size> sizes{Size{0}};
    for (const QString& arg : args)
        sizes.push_back(arg == QLatin1String("free") ? kAllSizes.back() : Size{arg.toInt()});
    return sizes;
}

// Reading and parsing the file alone, as a plain loop would: the least an open can cost.
std::vector<double> PlainReadingMs(const QString& path)
{
    const std::filesystem::path file = path.toStdString();
    return SamplesMs(kRuns, [&] {
        if (!OpenSkinIni(file, [](const std::filesystem::path&) { return true; }).ok())
            std::fprintf(stderr, "opening: %s does not read\n", qPrintable(path));
    });
}

} // namespace

// As the figure was first measured: the window's own open of the path, then its repaint, in
// process, at 10 000 items and at an empty skin.
int RunOpeningInProcess()
{
    QTemporaryDir folder;
    const QString paths[] = {WriteItems(folder, 0), WriteItems(folder, 10'000)};
    MainWindowFixture f;
    f.window->show();
    const auto open = [&f](const QString& path) {
        QElapsedTimer timer;
        timer.start();
        f.window->openSkin(path);
        f.window->repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    for (const QString& path : paths)
        open(path); // warm-up
    std::vector<double> ms;
    // Each open follows an open of the empty skin, so none pays for taking down a larger one.
    for (int run = 0; run < 101; ++run) {
        open(paths[0]);
        ms.push_back(open(paths[1]));
    }
    const bool opened = f.document.itemCount() == 10'000 && f.window->editor().history().isClean();
    const double whole = Median(ms);
    Row(QStringLiteral("Open skin.ini of 10 000 items, to the repaint (in process)"),
        QStringLiteral("< 250 ms"), Fixed(whole, 1) + QStringLiteral(" ms"), opened && whole < 250,
        QStringLiteral("%1: the window's open of the path, then its repaint; 101 opens, each "
                       "after an empty skin's")
            .arg(MsQuartiles(Quartiles(ms), 1)));
    return opened ? 0 : 1;
}

// opening [items ...|free|inprocess]: File > Open of every size, or of skins of so many items
// alone; or the window's own open at 10 000 items.
int RunOpening(const QStringList& args)
{
    if (args == QStringList{QStringLiteral("inprocess")})
        return RunOpeningInProcess();
    const std::vector<Size> kSizes = PickedSizes(args);
    QTemporaryDir folder;
    std::vector<QString> paths;
    for (const Size& size : kSizes)
        paths.push_back(size.freeTexts ? WriteFreeTexts(folder, size.items)
                                       : WriteItems(folder, size.items));
    const std::vector<double> plain = PlainReadingMs(paths[args.isEmpty() ? 4 : paths.size() - 1]);

    UserWindow user;
    std::vector<std::vector<double>> ms(kSizes.size());
    bool clean = true;
    const int code = RunDriven([&](Driver& driver) {
        const auto open = [&](std::size_t size) {
            const Outcome outcome = user.open(driver, paths[size]);
            const auto painted = outcome.lastPaintMs("frmMain");
            std::size_t items = 0;
            driver.onProgram([&] { items = user.document.itemCount(); });
            clean = clean && painted && items == std::size_t(kSizes[size].items);
            return painted.value_or(0);
        };
        driver.settle();
        for (std::size_t size = 0; size < kSizes.size(); ++size)
            open(size); // warm-up
        // Each open follows two of the empty skin, so that none pays for taking
        // down a larger one before it: the first takes it down, the second is
        // the empty skin's figure. The free texts, each caption laid out on its
        // own, come last in a round, so that the memory they leave weighs on
        // none of the others.
        for (int run = 0; run < kRuns; ++run)
            for (std::size_t size = 1; size < kSizes.size(); ++size) {
                open(0);
                ms[0].push_back(open(0));
                ms[size].push_back(open(size));
            }
        return clean ? 0 : 1;
    });
    if (code != 0) {
        std::fprintf(stderr, "opening: a skin did not open through the chooser\n");
        return 1;
    }

    const double empty = Median(ms[0]);
    if (!args.isEmpty()) {
        for (std::size_t size = 1; size < kSizes.size(); ++size)
            Note(QStringLiteral("Open skin.ini of %1 %2: %3 above the empty skin's %4 (%5)")
                     .arg(kSizes[size].items)
                     .arg(kSizes[size].freeTexts ? QStringLiteral("free texts")
                                                 : QStringLiteral("items"))
                     .arg(Fixed(Median(ms[size]) - empty, 1) + QStringLiteral(" ms"),
                          MsQuartiles(Quartiles(ms[0]), 1), MsQuartiles(Quartiles(ms[size]), 1)));
        Note(QStringLiteral("Reading the last in a plain loop, in process: %1")
                 .arg(MsQuartiles(Quartiles(plain), 1)));
        return 0;
    }
    // ns an item beyond the empty skin, from the medians: a hundred items cost
    // less than the spread of a single open, so differences run by run are noise.
    const auto perItem = [&](std::size_t size) {
        return (Median(ms[size]) - empty) / kSizes[size].items * 1e6;
    };
    const auto sizeMs = [&](std::size_t size) { return MsQuartiles(Quartiles(ms[size]), 1); };
    const QString runs =
        QStringLiteral("medians of %1 opens each, in turn with the empty skin's").arg(ms[1].size());
    const double ratio = perItem(3) / perItem(1);
    Row(QStringLiteral("Open skin.ini per item, 10 000 / 100 items"), QStringLiteral("<= 1.5"),
        Fixed(ratio), ratio <= 1.5,
        QStringLiteral("%1 ns vs %2 ns an item beyond an empty skin (%3; 100 items %4); %5")
            .arg(Fixed(perItem(3), 0), Fixed(perItem(1), 0), sizeMs(0), sizeMs(1), runs));
    const double flat = perItem(5) / perItem(2);
    Row(QStringLiteral("Open skin.ini per item, 200 000 / 1 000 items"), QStringLiteral("<= 1.5"),
        Fixed(flat), flat <= 1.5,
        QStringLiteral("ns an item beyond an empty skin: 1 000 items %1, 10 000 %2, 100 000 %3, "
                       "200 000 %4; %5")
            .arg(Fixed(perItem(2), 0), Fixed(perItem(3), 0), Fixed(perItem(4), 0),
                 Fixed(perItem(5), 0), runs));
    const double whole = Median(ms[3]);
    Row(QStringLiteral("Open skin.ini of 10 000 items"), QStringLiteral("< 250 ms"),
        Fixed(whole, 1) + QStringLiteral(" ms"), whole < 250,
        QStringLiteral("%1: reading, the skin check, the picture and the canvas, to the paint")
            .arg(sizeMs(3)));
    const double above = Median(ms[4]) - empty;
    Row(QStringLiteral("Open skin.ini of 100 000 items, above an empty skin"),
        QStringLiteral("< 80 ms"), Fixed(above, 1) + QStringLiteral(" ms"), above < 80,
        QStringLiteral("%1 against the empty skin's %2; 200 000 items %3")
            .arg(sizeMs(4), sizeMs(0), sizeMs(5)));
    const double reading = Median(plain);
    const double times = above / reading;
    Row(QStringLiteral("Open of 100 000 items above an empty skin / reading it (in process)"),
        QStringLiteral("<= 5"), Fixed(times, 1), times <= 5,
        QStringLiteral("reading and parsing the file in a plain loop, in process: %1")
            .arg(MsQuartiles(Quartiles(plain), 1)));
    const double free = Median(ms[6]);
    Row(QStringLiteral("Open skin.ini of 10 000 free texts"), QStringLiteral("< 250 ms"),
        Fixed(free, 1) + QStringLiteral(" ms"), free < 250,
        QStringLiteral("%1: hand-written lines of words and tokens, each field kept as written")
            .arg(sizeMs(6)));
    Note(QStringLiteral("Opening: on Xvfb, a real main window with the program's own chooser and "
                        "message boxes; Ctrl+O, the path typed into the chooser and Return, each "
                        "a key of the X server's XTest extension; timed from the Return to the end "
                        "of the main window's last paint before the program waits for input "
                        "again. A message box after it is answered with Return, untimed."));
    return 0;
}
