// The yardstick for the start-up figure: the least a Qt Widgets main window
// is, a menu bar with one menu and a status bar, reporting its first paint.
// Built a second time as buttons_window (WITH_ADD_BUTTONS), the same window with
// Tavel's seven add buttons in their face: what that face alone adds to a start.
#include "firstpaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#ifdef WITH_ADD_BUTTONS
#include "windows/addbuttons.h"

#include <QPushButton>
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
#ifdef WITH_ADD_BUTTONS
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    for (std::size_t row = 0; row < kAddButtons.size(); ++row) {
        auto* button = new QPushButton(QLatin1String(kAddButtons[row].caption), client);
        button->setFont(AddButtonFont());
        button->setGeometry(AddButtonGeometry(row));
        button->setEnabled(false);
    }
#endif
    // Tavel's window size (a 672 x 408 client area), so both paint as many pixels.
    window.resize(672, 408 + window.menuBar()->sizeHint().height() +
                           window.statusBar()->sizeHint().height());
    ReportFirstPaint();
    window.show();
    return app.exec();
}
