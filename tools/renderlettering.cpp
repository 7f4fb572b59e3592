// Build tool: paints the program's lettering, the EvoX picture beside the add
// buttons and the About banner, at device pixel ratios 1 and 2, so the program
// only unpacks a small picture where outlining the text would take milliseconds
// of its start-up.
//   tavel_renderlettering <output folder>
// writes dashboard.rgb32, dashboard@2x.rgb32, about.rgb32 and about@2x.rgb32
// there: the bare pixels of a QImage::Format_RGB32 image, row after row, in this
// machine's byte order. The program knows each picture's size.

#include "windows/lettering.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <functional>

namespace {

// Text as an outlined path filled with a vertical gradient.
void PaintLettering(QPainter& painter, const QRectF& box, const QString& text, int pixelSize,
                    const QColor& top, const QColor& bottom)
{
    QFont font(QStringLiteral("Arial Narrow"));
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(pixelSize);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    path.translate(box.center() - bounds.center());

    QLinearGradient gradient(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    painter.setBrush(gradient);
    painter.drawPath(path);
}

void PaintDashboard(QPainter& painter)
{
    PaintLettering(painter, QRectF(0, 0, kDashboardLettering.width, kDashboardLettering.height),
                   QStringLiteral("EvoX"), 46,
                   QColor(140, 255, 140), QColor(0, 120, 40));
}

void PaintAbout(QPainter& painter)
{
    PaintLettering(painter, QRectF(0, 0, kAboutBanner.width, 60), QStringLiteral("Tavel"), 52,
                   QColor(120, 230, 255), QColor(40, 110, 255));
    painter.setPen(QColor(200, 200, 200));
    QFont small(QStringLiteral("Arial Narrow"));
    small.setPixelSize(13);
    painter.setFont(small);
    painter.drawText(QRectF(0, 58, kAboutBanner.width, 22), Qt::AlignCenter, QStringLiteral("EvoX skin editor"));
}

struct Picture {
    LetteringPicture look;
    std::function<void(QPainter&)> paint;
};

} // namespace

int main(int argc, char* argv[])
{
    // Fonts need a GUI application; a build has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot make " << folder.path() << '\n';
        return 1;
    }
    const Picture pictures[] = {{kDashboardLettering, PaintDashboard}, {kAboutBanner, PaintAbout}};
    for (const Picture& picture : pictures) {
        for (const int ratio : {1, 2}) {
            QImage image(picture.look.width * ratio, picture.look.height * ratio,
                         QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            picture.paint(painter);
            painter.end();
            QFile target(folder.filePath(QLatin1String(picture.look.name) +
                                         (ratio == 1 ? QString() : QStringLiteral("@2x")) +
                                         QStringLiteral(".rgb32")));
            if (!target.open(QIODevice::WriteOnly) ||
                target.write(reinterpret_cast<const char*>(image.constBits()),
                             image.sizeInBytes()) != image.sizeInBytes()) {
                err << "cannot write " << target.fileName() << '\n';
                return 1;
            }
        }
    }
    return 0;
}
