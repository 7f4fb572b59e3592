// Pictures: a 6000 x 4000 photograph decoded straight at the canvas size, as
// Tavel does, against decoding it whole.
#include "figures.h"
#include "measure.h"

#include "windows/platform.h"

#include <QConicalGradient>
#include <QCoreApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

const QSize kCanvas(544, 408);

QString WritePhoto(const QTemporaryDir& folder)
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(10, 20, 60));
    sky.setColorAt(1, QColor(0, 90, 70));
    painter.fillRect(image.rect(), sky);
    QRadialGradient glow(4500, 3000, 2600);
    glow.setColorAt(0, QColor(120, 255, 160, 160));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(image.rect(), glow);
    // Sharp edges in every direction, so the file is not all smooth blocks.
    QConicalGradient rays(2000, 1500, 0);
    for (int stop = 0; stop < 24; ++stop)
        rays.setColorAt(stop / 24.0, stop % 2 ? QColor(255, 200, 0, 90) : QColor(0, 0, 0, 0));
    painter.fillRect(image.rect(), rays);
    painter.end();
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    image.save(path, "JPG", 90);
    return path;
}

QImage DecodeFull(const QString& path)
{
    return QImageReader(path).read();
}

// The peak resident memory of a child that decodes the picture one way and nothing else.
double PeakKb(const QString& how, const QString& path)
{
    std::vector<double> peaks;
    for (int run = 0; run < 3; ++run) {
        const ChildRun child = RunChild(
            {QCoreApplication::applicationFilePath(), QStringLiteral("decode"), how, path});
        if (child.exitCode != 0)
            std::fprintf(stderr, "the %s decode failed\n", qPrintable(how));
        peaks.push_back(std::atof(child.output.c_str()));
    }
    return Median(peaks);
}

} // namespace

int RunDecode(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    QImage image;
    if (args[0] == QLatin1String("full"))
        image = DecodeFull(args[1]);
    else if (args[0] == QLatin1String("scaled"))
        image = DecodePicture(args[1], kCanvas).value_or(QImage());
    else if (args[0] == QLatin1String("header"))  // loads the decoder, decodes nothing
        image = QImage(QImageReader(args[1]).size(), QImage::Format_Mono);
    std::printf("%ld\n", StatusKb("VmHWM"));
    return 0;
}

int RunPictures(const QStringList& args)
{
    const int runs = args.isEmpty() ? 9 : args[0].toInt();
    QTemporaryDir folder;
    const QString path = WritePhoto(folder);
    if (DecodeFull(path).size() != QSize(6000, 4000) ||
        DecodePicture(path, kCanvas).value_or(QImage()).size() != kCanvas) {
        std::fprintf(stderr, "the photograph does not decode as expected\n");
        return 1;
    }

    const auto [scaledMs, fullMs] = AlternatingMedianMs(
        runs, [&] { DecodePicture(path, kCanvas); }, [&] { DecodeFull(path); });
    Row(QStringLiteral("Decode 6000x4000 JPEG for 544x408, scaled / full"),
        QStringLiteral("<= 0.2"), Fixed(scaledMs / fullMs), scaledMs / fullMs <= 0.2,
        QStringLiteral("%1 ms vs %2 ms, medians of %3").arg(Fixed(scaledMs, 1), Fixed(fullMs, 1)).arg(runs));

    const double idle = PeakKb(QStringLiteral("idle"), path);
    const double decoder = PeakKb(QStringLiteral("header"), path) - idle;
    const double scaled = PeakKb(QStringLiteral("scaled"), path) - idle;
    const double full = PeakKb(QStringLiteral("full"), path) - idle;
    Row(QStringLiteral("Peak memory of that decode, scaled / full"), QStringLiteral("<= 0.05"),
        Fixed(scaled / full, 4), scaled / full <= 0.05,
        QStringLiteral("%1 MB vs %2 MB above an idle process's %3 MB (VmHWM); "
                       "loading the JPEG decoder alone is %4 MB of both")
            .arg(Fixed(scaled / 1024, 1), Fixed(full / 1024, 1), Fixed(idle / 1024, 1),
                 Fixed(decoder / 1024, 1)));
    Note(QStringLiteral("Decode memory: each decode runs alone in a child process; the peak "
                        "(VmHWM) of an idle child of the same program is subtracted before the ratio."));
    return 0;
}
