#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

struct _XDisplay;

// Input as a user gives it: events made by the X server's XTest extension on a
// connection of its own, which reach the program as a keyboard's and a mouse's
// do. Positions are the screen's, in pixels.
class RealInput {
public:
    RealInput(); // on $DISPLAY
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    // Whether the server is reached and has XTest.
    bool ok() const { return m_display != nullptr; }

    void move(QPoint screen);
    void press(Qt::MouseButton button);
    void release(Qt::MouseButton button);
    void click(QPoint screen, Qt::MouseButton button = Qt::LeftButton);
    // Presses and releases key with the modifiers held around it. Letters and
    // digits, the arrows, Return, Escape, Page Up and Down, Delete, Tab, F1-F12 and Menu.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types printable ASCII characters, shifted where the keyboard needs it.
    void type(const QString& text);

    // Returns once the server has made every event asked for so far.
    void sync();

    // With no window manager on the server, the keyboard goes nowhere once the
    // window that had it closes. Gives it to the topmost window then, as a
    // window manager would; whether it had to.
    bool keepKeyboardFocus();

private:
    // A key, by its X keysym, down or up.
    void send(unsigned long keysym, bool down);
    void typeKeysym(unsigned long keysym, Qt::KeyboardModifiers modifiers);

    _XDisplay* m_display = nullptr;
};
