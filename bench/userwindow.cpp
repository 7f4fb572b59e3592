/*
 * Plays the part of a user: keys go in through the driver's act, and widgets are looked at inside
 * onProgram, whose callback fills a local of the caller. open checks modalClass between its steps,
 * so a dialog that is missing or stays up ends it early with an empty Outcome.
 */
#include "userwindow.h"

#include "canvas/canvasview.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

#include <cstdio>

UserWindow::UserWindow(QPoint topLeft)
{
    // The window is built on document and platform; both are declared before it, so they outlive
    // it.
    window = std::make_unique<frmMain>(document, platform);
    window->move(topLeft);
    window->show();
    window->activateWindow();
}

UserWindow::~UserWindow() = default;

QByteArray UserWindow::modalClass(Driver& driver)
{
    QByteArray name;
    driver.onProgram([&name] {
        if (QWidget* modal = QApplication::activeModalWidget())
            name = modal->metaObject()->className();
    });
    return name;
}

bool UserWindow::answerMessages(Driver& driver)
{
    // With no box up this is true at once. Return goes to boxes 0, 1 and 2; a message box still on
    // top at 3 gives false, so one that keeps coming back cannot hang the run.
    for (int box = 0; modalClass(driver) == "QMessageBox"; ++box) {
        if (box == 3)
            return false;
        driver.act(QEvent::KeyPress, [](RealInput& in) { in.key(Qt::Key_Return); });
    }
    return true;
}

Outcome UserWindow::open(Driver& driver, const QString& path)
{
    driver.act(QEvent::KeyPress, [](RealInput& in) { in.key(Qt::Key_O, Qt::ControlModifier); });
    if (modalClass(driver) != "QFileDialog") {
        std::fprintf(stderr, "open: Ctrl+O showed no chooser\n");
        return {};
    }
    driver.act(QEvent::KeyPress, [&path](RealInput& in) { in.type(path); });
    // The name box's completer may list what the typed path begins; its list takes
    // the first Return.
    bool listed = false;
    driver.onProgram([&listed] { listed = QApplication::activePopupWidget() != nullptr; });
    // Escape only when a list is open: without one it would reach the chooser and cancel it.
    if (listed)
        driver.act(QEvent::KeyPress, [](RealInput& in) { in.key(Qt::Key_Escape); });
    // Kept before any message box is answered, so the outcome covers this Return alone.
    const Outcome outcome =
        driver.act(QEvent::KeyPress, [](RealInput& in) { in.key(Qt::Key_Return); });
    if (modalClass(driver) == "QFileDialog") {
        std::fprintf(stderr, "open: the chooser did not take %s\n", qPrintable(path));
        driver.act(QEvent::KeyPress, [](RealInput& in) { in.key(Qt::Key_Escape); });
        return {};
    }
    if (!answerMessages(driver))
        return {};
    return outcome;
}

QPoint UserWindow::onCanvas(Driver& driver, QPoint pixels)
{
    QPoint screen;
    driver.onProgram([&] { screen = window->canvas().backPage()->mapToGlobal(pixels); });
    return screen;
}
