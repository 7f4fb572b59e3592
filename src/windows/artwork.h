#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, painted at run time so they stay sharp at any scale.
QIcon ProgramIcon();
QPixmap DashboardLettering(qreal devicePixelRatio);  // 130 x 100, beside the add buttons
QPixmap AboutBanner(qreal devicePixelRatio);         // 242 x 83, in the About window
