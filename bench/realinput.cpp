/*
 * Makes mouse and keyboard events in the X server through XTest, on a display connection that the
 * constructor opens and the destructor closes. The connection is null when the server or the
 * extension is missing, so callers must ask ok() before using the other methods. key() and type()
 * both turn their input into keysyms for typeKeysym(), which wraps the key in its modifiers and
 * has send() find the keycode. Events are flushed to the server without waiting for it; sync()
 * does the waiting. keepKeyboardFocus() stands apart and makes no input, but moves the focus that
 * typed keys depend on.
 */
#include "realinput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <utility>

namespace {

// X numbers the middle button 2 and the right one 3. Any other button, not just the left, comes
// out as 1.
unsigned XButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 3;
    case Qt::MiddleButton:
        return 2;
    default:
        return 1;
    }
}

// Letters, digits and function keys run consecutively in both Qt and X, so an offset maps them:
// Key_C is Key_A + 2 and becomes XK_a + 2, which is XK_c. Letters come out in lower case; a
// capital needs Shift among the modifiers.
KeySym KeysymOf(Qt::Key key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_PageUp:
        return XK_Prior;
    case Qt::Key_PageDown:
        return XK_Next;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Menu:
        return XK_Menu;
    default:
        std::fprintf(stderr, "realinput: no key for Qt key 0x%x\n", unsigned(key));
        return NoSymbol;
    }
}

} // namespace

RealInput::RealInput()
{
    m_display = XOpenDisplay(nullptr);
    // The query insists on these four results, though only its return value matters here.
    int event = 0, error = 0, major = 0, minor = 0;
    if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    if (!m_display)
        std::fprintf(stderr, "realinput: no X server with XTest on DISPLAY\n");
}

RealInput::~RealInput()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void RealInput::move(QPoint screen)
{
    // Screen -1 is the one the pointer is on. The last argument of the XTest calls is a delay in
    // milliseconds, and CurrentTime is 0, so the event is made at once.
    XTestFakeMotionEvent(m_display, -1, screen.x(), screen.y(), CurrentTime);
    XFlush(m_display);
}

void RealInput::press(Qt::MouseButton button)
{
    XTestFakeButtonEvent(m_display, XButton(button), True, CurrentTime);
    XFlush(m_display);
}

void RealInput::release(Qt::MouseButton button)
{
    XTestFakeButtonEvent(m_display, XButton(button), False, CurrentTime);
    XFlush(m_display);
}

// A button event carries no position and happens where the pointer is, so the move has to come
// first.
void RealInput::click(QPoint screen, Qt::MouseButton button)
{
    move(screen);
    press(button);
    release(button);
}

// XTest presses physical keys, so the keysym is looked up as a keycode, and the modifiers held at
// that moment decide what it types. Does not flush; typeKeysym does so once for the whole
// combination.
void RealInput::send(unsigned long keysym, bool down)
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (code == 0) {
        std::fprintf(stderr, "realinput: the keyboard has no key for keysym 0x%lx\n", keysym);
        return;
    }
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
}

// Ctrl+Shift+A becomes Control down, Shift down, A down, A up, Control up, Shift up. A modifier
// left down would alter the keys typed after it. Modifiers other than these three are ignored.
void RealInput::typeKeysym(unsigned long keysym, Qt::KeyboardModifiers modifiers)
{
    const std::pair<Qt::KeyboardModifier, KeySym> held[] = {{Qt::ControlModifier, XK_Control_L},
                                                            {Qt::ShiftModifier, XK_Shift_L},
                                                            {Qt::AltModifier, XK_Alt_L}};
    for (const auto& [modifier, sym] : held)
        if (modifiers & modifier)
            send(sym, true);
    send(keysym, true);
    send(keysym, false);
    for (const auto& [modifier, sym] : held)
        if (modifiers & modifier)
            send(sym, false);
    XFlush(m_display);
}

void RealInput::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    typeKeysym(KeysymOf(key), modifiers);
}

void RealInput::type(const QString& text)
{
    for (const QChar c : text) {
        // A printable ASCII character's keysym is its code.
        const KeySym keysym = c.unicode();
        // Level 0 is what the key gives without Shift. For "A" the key's level 0 is "a", which
        // differs, so Shift is held; for "a" it is equal and Shift is not.
        const KeyCode code = XKeysymToKeycode(m_display, keysym);
        // The character on the key's second level needs Shift.
        const bool shifted = code && XkbKeycodeToKeysym(m_display, code, 0, 0) != keysym;
        typeKeysym(keysym, shifted ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void RealInput::sync()
{
    XSync(m_display, False);
}

bool RealInput::keepKeyboardFocus()
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const Window root = DefaultRootWindow(m_display);
    // None, PointerRoot and the root window all mean that no window of a program has the focus.
    // Anything else is left alone.
    if (focus != None && focus != PointerRoot && focus != root)
        return false;
    Window rootReturn = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, root, &rootReturn, &parent, &children, &count))
        return false;
    // Children come bottom to top; menus and tooltips pass the window manager by.
    for (unsigned i = count; i-- > 0;) {
        XWindowAttributes attributes;
        // Giving the focus to a window that is not viewable is an X error, hence the check of the
        // map state.
        if (XGetWindowAttributes(m_display, children[i], &attributes) &&
            attributes.map_state == IsViewable && !attributes.override_redirect) {
            XSetInputFocus(m_display, children[i], RevertToParent, CurrentTime);
            break;
        }
    }
    if (children)
        XFree(children);
    // Waits until the server has taken the focus change, so keys sent next go to the new window.
    // The result is true even if no window qualified: it says that the focus was missing.
    XSync(m_display, False);
    return true;
}
