#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A background smooth in both directions, so that a shift of anything over it shows.
QImage SmoothPicture(QSize size = QSize(544, 408));

// Where two pictures of one size differ: how many pixels, and the first.
QString Differences(const QImage& a, const QImage& b);
