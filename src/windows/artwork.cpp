#include "artwork.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap Canvas(QSize size, qreal ratio, const QColor& fill)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(fill);
    return pixmap;
}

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

} // namespace

QIcon ProgramIcon()
{
    // Built once; with its sizes given, a PNG is decoded only when a window shows that size.
    static const QIcon icon = [] {
        QIcon sizes;
        const QDir folder(QStringLiteral(":/icons"));
        for (const QString& name : folder.entryList({QStringLiteral("tavel-*.png")}, QDir::Files)) {
            const int side = name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
            sizes.addFile(folder.filePath(name), QSize(side, side));
        }
        return sizes;
    }();
    return icon;
}

QPixmap DashboardLettering(qreal devicePixelRatio)
{
    QPixmap pixmap = Canvas(QSize(130, 100), devicePixelRatio, Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintLettering(painter, QRectF(0, 0, 130, 100), QStringLiteral("EvoX"), 46,
                   QColor(140, 255, 140), QColor(0, 120, 40));
    return pixmap;
}

QPixmap AboutBanner(qreal devicePixelRatio)
{
    QPixmap pixmap = Canvas(QSize(242, 83), devicePixelRatio, Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintLettering(painter, QRectF(0, 0, 242, 60), QStringLiteral("Tavel"), 52,
                   QColor(120, 230, 255), QColor(40, 110, 255));
    painter.setPen(QColor(200, 200, 200));
    QFont small(QStringLiteral("Arial Narrow"));
    small.setPixelSize(13);
    painter.setFont(small);
    painter.drawText(QRectF(0, 58, 242, 22), Qt::AlignCenter, QStringLiteral("EvoX skin editor"));
    return pixmap;
}
