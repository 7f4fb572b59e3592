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

// The photograph is 3:2 and this size is 4:3, yet RunPictures demands exactly this size of the
// scaled decode.
const QSize kCanvas(544, 408);

// Paints three layers over one another, saves them as a JPEG of quality 90 and returns its path.
// The file lies in folder, so the path is good for as long as the caller keeps that QTemporaryDir.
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
    // The stops run from 0 to 23/24 of a turn, 15 degrees apart: odd ones yellow, even ones fully
    // transparent, which makes twelve rays around the centre.
    for (int stop = 0; stop < 24; ++stop)
        rays.setColorAt(stop / 24.0, stop % 2 ? QColor(255, 200, 0, 90) : QColor(0, 0, 0, 0));
    painter.fillRect(image.rect(), rays);
    // Painting ends before save reads the image; otherwise the painter would stay active on it
    // until the function returns.
    painter.end();
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    image.save(path, "JPG", 90);
    return path;
}

// Sets no scaled size on the reader, so all 24 million pixels are produced: about 96 MB at 4 bytes
// a pixel. A failed read gives a null image.
QImage DecodeFull(const QString& path)
{
    return QImageReader(path).read();
}

// The peak resident memory in MB of children that each decode the picture one way and nothing else.
std::vector<double> PeaksMb(const QString& how, const QString& path)
{
    std::vector<double> peaks;
    // VmHWM is a high-water mark that does not fall when memory is freed, so a second decode in
    // one process would hide behind the first. Hence a new child for each of the five samples.
    for (int run = 0; run < 5; ++run) {
        const ChildRun child = RunChild(
            {QCoreApplication::applicationFilePath(), QStringLiteral("decode"), how, path});
        if (child.exitCode != 0)
            std::fprintf(stderr, "the %s decode failed\n", qPrintable(how));
        // The child prints kB, so an output of 10240 becomes 10 MB.
        peaks.push_back(std::atof(child.output.c_str()) / 1024);
    }
    return peaks;
}

// The peaks less the idle child's median peak.
std::vector<double> Above(std::vector<double> peaks, double idle)
{
    for (double& peak : peaks)
        peak -= idle;
    return peaks;
}

} // namespace

// The child's side of PeaksMb: args holds the way to decode and the picture's path. A way that
// matches no branch, such as "idle", decodes nothing, and what is printed is then the peak of the
// bare program.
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
    // Read after the branches, so that the peak covers whatever was decoded; PeaksMb parses this
    // number.
    std::printf("%ld\n", StatusKb("VmHWM"));
    return 0;
}

// The first argument, if there is one, replaces the 15 timing runs. A row that misses its bound is
// reported through Row and leaves the exit code at 0.
int RunPictures(const QStringList& args)
{
    const int runs = args.isEmpty() ? 15 : args[0].toInt();
    QTemporaryDir folder;
    const QString path = WritePhoto(folder);
    // Checked before anything is timed: a decode that fails gives a null image, whose size matches
    // neither, and its quick return would otherwise pass for a fast decode.
    if (DecodeFull(path).size() != QSize(6000, 4000) ||
        DecodePicture(path, kCanvas).value_or(QImage()).size() != kCanvas) {
        std::fprintf(stderr, "the photograph does not decode as expected\n");
        return 1;
    }

    const auto [scaledRuns, fullRuns] = AlternatingSamplesMs(
        runs, [&] { DecodePicture(path, kCanvas); }, [&] { DecodeFull(path); });
    const double time = Median(scaledRuns) / Median(fullRuns);
    Row(QStringLiteral("Decode 6000x4000 JPEG for 544x408, scaled / full (in process)"),
        QStringLiteral("<= 0.2"), Fixed(time), time <= 0.2,
        QStringLiteral("%1 vs %2, medians of %3")
            .arg(MedianWithIqr(scaledRuns, 1, QStringLiteral("ms")),
                 MedianWithIqr(fullRuns, 1, QStringLiteral("ms")))
            .arg(runs));

    // The idle median has to be known first, as the three readings after it are taken relative to
    // it.
    const std::vector<double> idle = PeaksMb(QStringLiteral("idle"), path);
    const double idleMb = Median(idle);
    const std::vector<double> decoder = Above(PeaksMb(QStringLiteral("header"), path), idleMb);
    const std::vector<double> scaled = Above(PeaksMb(QStringLiteral("scaled"), path), idleMb);
    const std::vector<double> full = Above(PeaksMb(QStringLiteral("full"), path), idleMb);
    // Subtracting the idle peak keeps the program's own memory out of the ratio. With an idle peak
    // of 40 MB, 43 scaled and 140 full give 3 / 100 = 0.03, within the bound, where the raw peaks
    // would give 0.31.
    const double memory = Median(scaled) / Median(full);
    const QString mb = QStringLiteral("MB");
    Row(QStringLiteral("Peak memory of that decode, scaled / full (in process)"), QStringLiteral("<= 0.05"),
        Fixed(memory, 4), memory <= 0.05,
        QStringLiteral("%1 vs %2 above an idle process's %3 (VmHWM), medians of %4; "
                       "loading the JPEG decoder alone is %5 of both")
            .arg(MedianWithIqr(scaled, 1, mb), MedianWithIqr(full, 1, mb),
                 MedianWithIqr(idle, 1, mb))
            .arg(scaled.size())
            .arg(MedianWithIqr(decoder, 1, mb)));
    Note(QStringLiteral("Decode memory: each decode runs alone in a child process; the peak "
                        "(VmHWM) of an idle child of the same program is subtracted before the ratio."));
    return 0;
}
