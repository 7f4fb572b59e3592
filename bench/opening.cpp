// Opening: File > Open of a skin.ini through a real main window, to the
// window's repaint, at a small and a large skin.
#include "figures.h"
#include "measure.h"
#include "skins.h"
#include "support/windowtest.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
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

} // namespace

int RunOpening(const QStringList&)
{
    QTemporaryDir folder;
    constexpr int kSmall = 100, kLarge = 10'000;
    // The empty skin's open is the fixed cost (the picture, the window) that
    // the per-item figures leave out.
    const QString paths[] = {WriteItems(folder, 0), WriteItems(folder, kSmall),
                             WriteItems(folder, kLarge), WriteFreeTexts(folder, kLarge)};
    constexpr int kSizes = int(std::size(paths));

    MainWindowFixture f;
    f.window->show();
    const auto open = [&f](const QString& path) {
        QElapsedTimer timer;
        timer.start();
        f.window->openSkin(path);
        f.window->repaint();
        return timer.nsecsElapsed() / 1e6;
    };
    std::vector<double> ms[kSizes];
    // Each open follows an open of the empty skin, so none pays for taking
    // down a larger one before it. The free texts, each caption laid out on its
    // own, run after the others, so that the memory they leave weighs on none.
    const auto measure = [&](int first, int last) {
        for (int size = first; size <= last; ++size)
            open(paths[size]); // warm-up
        for (int run = 0; run < 101; ++run)
            for (int size = first; size <= last; ++size) {
                open(paths[0]);
                ms[size].push_back(open(paths[size]));
            }
    };
    measure(0, 2);
    measure(3, 3);
    if (OpenNoted(f.platform) || f.document.itemCount() != std::size_t(kLarge) ||
        !f.window->editor().history().isClean()) {
        std::fprintf(stderr, "opening: the skins did not open cleanly\n");
        return 1;
    }
    // ns an item beyond the empty skin, from the medians: a hundred items cost
    // less than the spread of a single open, so differences run by run are noise.
    const auto perItem = [&ms](int size, int count) {
        return (Median(ms[size]) - Median(ms[0])) / count * 1e6;
    };
    const double small = perItem(1, kSmall), large = perItem(2, kLarge);
    const double ratio = large / small;
    Row(QStringLiteral("Open skin.ini per item, 10 000 / 100 items"), QStringLiteral("<= 1.5"),
        Fixed(ratio), ratio <= 1.5,
        QStringLiteral("%1 ns vs %2 ns an item beyond an empty skin (%3; 100 items %4); File > "
                       "Open to the repaint, medians of 101")
            .arg(Fixed(large, 0), Fixed(small, 0), MedianWithIqr(ms[0], 2, "ms"),
                 MedianWithIqr(ms[1], 2, "ms")));
    const double whole = Median(ms[2]);
    Row(QStringLiteral("Open skin.ini of 10 000 items"), QStringLiteral("< 250 ms"),
        Fixed(whole, 1) + QStringLiteral(" ms"), whole < 250,
        QStringLiteral("%1: reading, the skin check, the picture and the canvas, to the repaint")
            .arg(MedianWithIqr(ms[2], 1, "ms")));
    const double free = Median(ms[3]);
    Row(QStringLiteral("Open skin.ini of 10 000 free texts"), QStringLiteral("< 250 ms"),
        Fixed(free, 1) + QStringLiteral(" ms"), free < 250,
        QStringLiteral("%1: hand-written lines of words and tokens, each field kept as written")
            .arg(MedianWithIqr(ms[3], 1, "ms")));
    return 0;
}
