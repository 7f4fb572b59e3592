#include "firstpaint.h"

#include "measure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {

class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window paints every widget and flushes the result within the one expose or
        // update request that sent this event, so a queued call runs once all that is done.
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                const std::int64_t paintedNs = MonotonicNs();
                std::printf("painted %lld %ld %ld\n", static_cast<long long>(paintedNs),
                            StatusKb("VmRSS"), StatusKb("VmHWM"));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void ReportFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance()));
}
