/*
 * Callers append jobs to a queue under a lock, and one detached thread takes them off the front
 * and runs them in the order they came, without the callers waiting for them.
 */
#include "fontthread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Kept to the end of the process with the thread, which waits on its queue and lock.
class FontThread {
public:
    FontThread()
    {
        try {
            // The members are already built when this body runs, so the thread may lock and wait
            // at once.
            std::thread(&FontThread::serve, this).detach();
            m_started = true;
        } catch (const std::system_error&) {
        }
    }

    bool started() const { return m_started; }

    void post(std::function<void()> job)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_jobCame.notify_one();
    }

private:
    void serve()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_jobCame.wait(lock, [this] { return !m_jobs.empty(); });
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // Run with the lock let go, so that others, or the job itself, can post meanwhile.
            job();
        }
    }

    bool m_started = false;
    std::mutex m_mutex;
    std::condition_variable m_jobCame;
    std::deque<std::function<void()>> m_jobs;
};

} // namespace

void RunOnFontThread(std::function<void()> job)
{
    static FontThread* const thread = new FontThread;
    if (thread->started())
        thread->post(std::move(job));
    else
        job();
}
