#pragma once

#include "realinput.h"

#include <QByteArray>
#include <QEvent>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ProgramWatch;

// The end of one paint of a window: every widget of it painted, and the
// program on to something else.
struct PaintDone {
    std::int64_t ns = 0;    // MonotonicNs()
    QByteArray windowClass; // the painted window's class, "frmMain", "frmINI", "QMessageBox", ...
};

// What the program did with the input of one Driver::act.
struct Outcome {
    bool settled = false; // the input reached it and it waits for more
    std::int64_t sentNs = 0;
    std::vector<PaintDone> paints;

    // From the first event sent to the end of the window's last paint, in ms;
    // any window's when windowClass is null. Nothing when it did not paint.
    std::optional<double> lastPaintMs(const char* windowClass = nullptr) const;
};

// Drives the program as a user does, from a thread of its own while the
// program's thread runs its event loops (the main one, a dialog's, a menu's).
class Driver {
public:
    explicit Driver(ProgramWatch& watch) : m_watch(watch) {}

    RealInput input;

    // Sends input with send, of which the event of type last reaches the
    // program last; waits until it has, and then until the program has done
    // all that followed and waits for input again.
    Outcome act(QEvent::Type last, const std::function<void(RealInput&)>& send);

    // Waits until the program waits for input, its windows shown, with the
    // keyboard's focus on the topmost.
    void settle();

    // Runs what on the program's thread, between its events, and waits for it.
    void onProgram(const std::function<void()>& what);

private:
    ProgramWatch& m_watch;
};

// Runs drive on a thread of its own while this thread runs the event loop;
// gives what drive gives.
int RunDriven(const std::function<int(Driver&)>& drive);
