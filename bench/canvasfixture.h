#pragma once

#include "support/windowtest.h"

#include <QPoint>
#include <QTemporaryDir>

// A shown main window with a project open (a 640 x 480 background) and items on
// its canvas. Input goes through its QWindow, each kind of it in one small function.
struct ShownCanvas {
    QTemporaryDir folder;
    MainWindowFixture fixture;
    frmMain& window = *fixture.window;
    SkinDocument& document = fixture.document;

    explicit ShownCanvas(int items);

    // Window coordinates of a canvas point in pixels.
    QPoint at(QPoint pixels) const;
    // A key to the widget with the keyboard focus, or to the window.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(QPoint pixels);
    void move(QPoint pixels);
    void release(QPoint pixels);
    void click(QPoint pixels);
};
