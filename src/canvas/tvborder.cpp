/*
 * Starts hidden and, once shown, strokes a one-pixel cosmetic outline, inset half a pixel to stay
 * within the widget.
 */
#include "tvborder.h"

#include <QPainter>

TvBorder::TvBorder(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TvBorder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(Qt::white, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
