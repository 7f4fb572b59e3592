// Opening: File > Open of a skin.ini through a real main window, to the
// window's repaint, at a small and a large skin.
#include "figures.h"
#include "measure.h"
#include "support/windowtest.h"

#include "document/itemanswers.h"
#include "skinini/skinini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A saved skin of count items of every kind, spread over the canvas, with its picture.
QString WriteSkin(const QTemporaryDir& folder, int count)
{
    SkinDocument document;
    ProjectSettings s;
    s.SkinName = "Neon";
    s.BackTitle = "back.jpg";
    s.DefColor = "16777215";
    s.DefTrans = "0.5";
    s.DefAlign = "0";
    document.setSettings(s);
    for (int i = 0; i < count; ++i) {
        const ItemKind& kind = kItemKinds[std::size_t(i) % kItemKinds.size()];
        const SkinItem* item = &kind == &kSpaceKind ? document.addItem(kind, SpaceCaption("C"))
                                                    : document.addItem(kind);
        document.editItem(*item, [i](SkinItem& it) {
            it.Left = float(i % 40 * 180);
            it.Top = float(900 + i / 40 % 50 * 100);
            it.Alignment = std::int16_t(i % 2);
        });
    }
    WriteJpeg(folder.filePath("back.jpg"), QSize(640, 480));
    const QString ini = folder.filePath(QStringLiteral("skin%1.ini").arg(count));
    QFile file(ini);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(BuildSkinIni(document) + "\r\n"));
    return QDir::toNativeSeparators(ini);
}

} // namespace

int RunOpening(const QStringList&)
{
    QTemporaryDir folder;
    constexpr int kSmall = 100, kLarge = 10'000;
    const QString small = WriteSkin(folder, kSmall);
    const QString large = WriteSkin(folder, kLarge);

    MainWindowFixture f;
    f.window->show();
    const auto open = [&f](const QString& path) {
        return [&f, path] {
            f.window->openSkin(path);
            f.window->repaint();
        };
    };
    open(small)();
    open(large)(); // warm-up
    const auto [smallMs, largeMs] = AlternatingSamplesMs(15, open(small), open(large));
    if (!f.platform.messages.isEmpty() || f.document.itemCount() == 0) {
        std::fprintf(stderr, "opening: the skin did not open cleanly\n");
        return 1;
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < smallMs.size(); ++i)
        ratios.push_back((largeMs[i] / kLarge) / (smallMs[i] / kSmall));
    const double ratio = Median(ratios);
    Row(QStringLiteral("Open skin.ini per item, 10 000 / 100 items"), QStringLiteral("<= 1.5"),
        Fixed(ratio), ratio <= 1.5,
        QStringLiteral("%1 vs %2 per item; ratio IQR %3; File > Open to the repaint")
            .arg(MedianWithIqr(largeMs, 1, "ms") +
                     QStringLiteral(" / 10 000"),
                 MedianWithIqr(smallMs, 2, "ms") + QStringLiteral(" / 100"),
                 Fixed(Iqr(ratios))));
    const double whole = Median(largeMs);
    Row(QStringLiteral("Open skin.ini of 10 000 items"), QStringLiteral("< 250 ms"),
        Fixed(whole, 1) + QStringLiteral(" ms"), whole < 250,
        QStringLiteral("%1, reading, the pictures and the canvas").arg(MedianWithIqr(largeMs, 1, "ms")));
    return 0;
}
