// Build tool: renders the program icon's SVG at each size, so the program and
// desktops get sharp bitmaps without loading SVG at run time.
//   tavel_rendericons <icon.svg> <output folder> <size>...
// writes <output folder>/<icon>-<size>.png for desktops and <icon>-<size>.argb32
// for the program, which unpacks it faster than it would decode a PNG: the bare pixels of
// a QImage::Format_ARGB32_Premultiplied image, row after row, in this machine's
// byte order.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QTextStream err(stderr);
    if (argc < 4) {
        err << "usage: " << argv[0] << " <icon.svg> <output folder> <size>...\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        err << "cannot read " << source << '\n';
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot make " << folder.path() << '\n';
        return 1;
    }
    const QString stem = QFileInfo(source).completeBaseName();
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int side = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || side <= 0) {
            err << "not a size: " << argv[i] << '\n';
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString name = folder.filePath(QStringLiteral("%1-%2").arg(stem).arg(side));
        QFile pixels(name + QStringLiteral(".argb32"));
        if (!image.save(name + QStringLiteral(".png"), "PNG") ||
            !pixels.open(QIODevice::WriteOnly) ||
            pixels.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) !=
                image.sizeInBytes()) {
            err << "cannot write " << name << '\n';
            return 1;
        }
    }
    return 0;
}
