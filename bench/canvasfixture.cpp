/*
 * Puts a main window with a project and items on the screen and feeds it Qt Test input. The
 * constructor shows the window before it returns, and the pointer functions rely on that, as
 * windowHandle() is null until the native window exists. They take canvas pixels, which at() maps
 * to window coordinates.
 */
#include "canvasfixture.h"

#include "measure.h"
#include "skins.h"

#include "canvas/canvasview.h"

#include <QApplication>
#include <QFrame>
#include <QTest>
#include <QWindow>

#include <cstdio>

ShownCanvas::ShownCanvas(int items)
{
    ProjectSettings s = SettingsIn(folder, false);
    s.BackFile = WriteJpeg(folder.filePath("back640.jpg"), QSize(640, 480)).toStdString();
    fixture.openProject(s);
    AddItems(document, items);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "main window not exposed\n");
    Settle();
}

QPoint ShownCanvas::at(QPoint pixels) const
{
    return window.canvas().backPage()->mapTo(&window, pixels);
}

void ShownCanvas::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Null while no window of the program is active; the key then goes to the main window.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, key, modifiers);
}

void ShownCanvas::press(QPoint pixels)
{
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at(pixels));
}

void ShownCanvas::move(QPoint pixels)
{
    QTest::mouseMove(window.windowHandle(), at(pixels));
}

void ShownCanvas::release(QPoint pixels)
{
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at(pixels));
}

void ShownCanvas::click(QPoint pixels)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at(pixels));
}
