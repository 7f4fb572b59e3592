// The yardstick for the start-up figure: the least a Qt Widgets main window
// is, a menu bar with one menu and a status bar, reporting its first paint.
#include "firstpaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    // Tavel's window size (a 672 x 408 client area), so both paint as many pixels.
    window.resize(672, 408 + window.menuBar()->sizeHint().height() +
                           window.statusBar()->sizeHint().height());
    ReportFirstPaint();
    window.show();
    return app.exec();
}
