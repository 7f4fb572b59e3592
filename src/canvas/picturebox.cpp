#include "picturebox.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = QPixmap::fromImage(picture);
    m_stretched = QPixmap();
    update();
}

void PictureBox::setSmooth(bool smooth)
{
    if (smooth != m_smooth)
        m_stretched = QPixmap();
    m_smooth = smooth;
    update();
}

const QPixmap& PictureBox::shown()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // One with transparent pixels is stretched as it is drawn: a stretched copy would
    // round its blend twice.
    if (m_picture.size() == pixels || m_picture.hasAlphaChannel())
        return m_picture;
    // Stretched once for every paint after it: a small repaint of a zoomed page,
    // under a carried text, is then a copy rather than a stretch.
    if (m_stretched.size() != pixels) {
        m_stretched = QPixmap(pixels);
        m_stretched.setDevicePixelRatio(ratio);
        QPainter stretching(&m_stretched);
        stretching.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
        stretching.drawPixmap(rect(), m_picture);
    }
    return m_stretched;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    painter.drawPixmap(rect(), shown());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit moved(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
