/*
 * Reports when the program's first window appears and the memory used by then, and ends the run.
 * An event filter on the application notes the time as the expose arrives; a queued call prints it
 * with the memory once that event is handled, then quits.
 */
#include "exposed.h"

#include "measure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

class FirstExpose final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt also sends Expose when a window is hidden, hence isExposed(). A time of 0 means none
        // was seen yet.
        if (m_exposedNs == 0 && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            m_exposedNs = MonotonicNs();
            QTimer::singleShot(0, this, [this] {
                std::printf("exposed %lld %ld %ld\n", static_cast<long long>(m_exposedNs),
                            StatusKb("VmRSS"), StatusKb("VmHWM"));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    std::int64_t m_exposedNs = 0;
};

} // namespace

void ReportFirstExpose()
{
    // Expose events go to the QWindow, which the widget creates only when shown.
    QCoreApplication::instance()->installEventFilter(new FirstExpose(QCoreApplication::instance()));
}
