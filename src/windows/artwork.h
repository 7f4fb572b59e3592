#pragma once

#include <QIcon>
#include <QPixmap>

// The program icon, from the sizes the build renders from data/icons/tavel.svg.
QIcon ProgramIcon();
// The program's lettering, painted by the build (tools/renderlettering.cpp) at device
// pixel ratios 1 and 2; other ratios are scaled from the nearer one.
QPixmap DashboardLettering(qreal devicePixelRatio); // beside the add buttons
QPixmap AboutBanner(qreal devicePixelRatio);        // in the About window
