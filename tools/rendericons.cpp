// Build tool: renders the program icon's SVG to one PNG per size, so the
// program and desktops get sharp bitmaps without loading SVG at run time.
//   tavel_rendericons <icon.svg> <output folder> <size>...
// writes <output folder>/<icon>-<size>.png for each size.

#include <QDir>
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
        const QString target = folder.filePath(QStringLiteral("%1-%2.png").arg(stem).arg(side));
        if (!image.save(target, "PNG")) {
            err << "cannot write " << target << '\n';
            return 1;
        }
    }
    return 0;
}
