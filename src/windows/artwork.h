#pragma once

#include <QIcon>
#include <QPixmap>

// The program icon, from the PNGs the build renders from data/icons/tavel.svg.
QIcon ProgramIcon();
// The program's other pictures, painted at run time so they stay sharp at any scale.
QPixmap DashboardLettering(qreal devicePixelRatio);  // 130 x 100, beside the add buttons
QPixmap AboutBanner(qreal devicePixelRatio);         // 242 x 83, in the About window
