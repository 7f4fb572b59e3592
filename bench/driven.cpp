#include "driven.h"

#include "measure.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

// Watches the program's thread: when input reaches it, when a window's paint
// ends and when it waits for input. Lives on the program's thread; read from the driver's.
class ProgramWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    ProgramWatch()
    {
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
        // A paint ends at the next event, or when the event loop has dispatched
        // all that was ready (awake) or is to wait (aboutToBlock).
        auto* dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { endPaint(); });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { endPaint(); });
    }

    // Forgets the paints seen so far.
    void arm()
    {
        std::lock_guard lock(m_mutex);
        m_paints.clear();
    }

    // Waits until an event of type last (any time, for QEvent::None) has
    // reached the program since sinceNs and the program has then been idle: no
    // event for a while, and a call queued to its thread then runs at once.
    // (Qt's GLib dispatcher says it is about to block before it dispatches
    // what is ready, so its word alone does not tell.)
    bool waitSettled(QEvent::Type last, std::int64_t sinceNs)
    {
        // Long enough for what the X server sends back on the program's own
        // requests (an expose where a menu was) to arrive, and for Qt's timer
        // between an update and its paint (5 ms) on a loaded machine.
        constexpr std::int64_t kQuietNs = 30'000'000, kPromptNs = 5'000'000,
                               kGiveUpNs = 30'000'000'000;
        for (;;) {
            const std::int64_t now = MonotonicNs();
            std::int64_t after = -1;
            {
                std::lock_guard lock(m_mutex);
                const auto delivered = m_deliveredNs.find(last);
                if (last == QEvent::None)
                    after = sinceNs;
                else if (delivered != m_deliveredNs.end() && delivered->second >= sinceNs)
                    after = delivered->second;
            }
            if (after >= 0 && now - after >= kQuietNs && now - m_lastEventNs >= kQuietNs) {
                QMetaObject::invokeMethod(
                    this, [] {}, Qt::BlockingQueuedConnection);
                if (m_lastEventNs < now && MonotonicNs() - now < kPromptNs)
                    return true;
            }
            if (now - sinceNs > kGiveUpNs)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<PaintDone> paints()
    {
        std::lock_guard lock(m_mutex);
        return m_paints;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // The widgets of one window paint one after the other; another
            // window's paint, or any other event, ends it.
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (m_painting && m_painting != window)
                endPaint();
            m_painting = window;
        } else {
            endPaint();
        }
        // The waiting's own queued calls are no work of the program's.
        if (event->type() != QEvent::MetaCall)
            m_lastEventNs.store(MonotonicNs(), std::memory_order_relaxed);
        return false;
    }

    // Input as it comes from the X server, before Qt drops what a modal window
    // blocks (the release of the key that opened it). XInput 2 numbers its
    // events as the core protocol does.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        int type = event->response_type & 0x7f;
        if (type == XCB_GE_GENERIC)
            type = static_cast<const xcb_ge_generic_event_t*>(message)->event_type;
        static const std::map<int, QEvent::Type> kInput = {
            {XCB_KEY_PRESS, QEvent::KeyPress},
            {XCB_KEY_RELEASE, QEvent::KeyRelease},
            {XCB_BUTTON_PRESS, QEvent::MouseButtonPress},
            {XCB_BUTTON_RELEASE, QEvent::MouseButtonRelease},
            {XCB_MOTION_NOTIFY, QEvent::MouseMove}};
        if (const auto input = kInput.find(type); input != kInput.end()) {
            std::lock_guard lock(m_mutex);
            m_deliveredNs[input->second] = MonotonicNs();
        }
        return false;
    }

private:
    void endPaint()
    {
        if (!m_painting)
            return;
        const std::int64_t now = MonotonicNs();
        std::lock_guard lock(m_mutex);
        m_paints.push_back({now, m_painting->metaObject()->className()});
        m_painting = nullptr;
    }

    QWidget* m_painting =
        nullptr; // the window whose widgets are painting; the program's thread only
    std::mutex m_mutex;
    std::map<QEvent::Type, std::int64_t> m_deliveredNs;
    std::atomic<std::int64_t> m_lastEventNs{0}; // any event but a queued call
    std::vector<PaintDone> m_paints;
};

std::optional<double> Outcome::lastPaintMs(const char* windowClass) const
{
    for (auto paint = paints.rbegin(); paint != paints.rend(); ++paint)
        if (!windowClass || paint->windowClass == windowClass)
            return double(paint->ns - sentNs) / 1e6;
    return std::nullopt;
}

Outcome Driver::act(QEvent::Type last, const std::function<void(RealInput&)>& send)
{
    m_watch.arm();
    Outcome outcome;
    outcome.sentNs = MonotonicNs();
    send(input);
    input.sync();
    outcome.settled = m_watch.waitSettled(last, outcome.sentNs);
    outcome.paints = m_watch.paints();
    if (!outcome.settled)
        std::fprintf(stderr, "driven: the program did not take the input or did not settle\n");
    // Untimed: what the program does with the keyboard it gets.
    const std::int64_t focusedNs = MonotonicNs();
    if (input.keepKeyboardFocus())
        m_watch.waitSettled(QEvent::None, focusedNs);
    return outcome;
}

void Driver::settle()
{
    m_watch.waitSettled(QEvent::None, MonotonicNs());
    const std::int64_t focusedNs = MonotonicNs();
    if (input.keepKeyboardFocus())
        m_watch.waitSettled(QEvent::None, focusedNs);
}

void Driver::onProgram(const std::function<void()>& what)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), what, Qt::BlockingQueuedConnection);
}

int RunDriven(const std::function<int(Driver&)>& drive)
{
    ProgramWatch watch;
    Driver driver(watch);
    if (!driver.input.ok())
        return 1;
    int code = 1;
    std::thread thread([&] {
        code = drive(driver);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    thread.join();
    return code;
}
