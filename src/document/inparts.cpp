#include "inparts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Set on the threads that take parts.
thread_local bool tTakesParts = false;

// One call's parts. Shared with the threads that look at it, which may do so after
// the call has returned: they find no part left then and leave work alone.
struct Job {
    Job(std::size_t parts, const std::function<void(std::size_t)>& work) : count(parts), work(&work)
    {
    }

    const std::size_t count;
    const std::function<void(std::size_t)>* const work;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
};

} // namespace

// Threads kept for every call: starting a thread costs about as much as a part's work,
// and a call waits only for the parts taken, never for a thread to come round.
class PartThreads::Workers {
public:
    void run(std::size_t count, const std::function<void(std::size_t)>& work)
    {
        const auto job = std::make_shared<Job>(count, work);
        {
            const std::lock_guard lock(m_mutex);
            startThreads();
            m_jobs.push_back(job);
        }
        // This thread takes parts too: a single part is not worth waking a thread for.
        for (std::size_t woken = 1; woken < count && woken <= m_threads; ++woken)
            m_jobCame.notify_one();
        while (takePart(*job)) {
        }
        std::unique_lock lock(m_mutex);
        m_jobs.remove(job);
        m_partDone.wait(lock, [&job] { return job->done == job->count; });
    }

private:
    void startThreads()
    {
        if (m_started)
            return;
        m_started = true;
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        for (std::size_t i = 1; i < cores; ++i) {
            try {
                std::thread(&Workers::serve, this).detach();
                ++m_threads;
            } catch (const std::system_error&) {
                // Fewer threads share the parts all the same.
                break;
            }
        }
    }

    void serve()
    {
        tTakesParts = true;
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(m_mutex);
                m_jobCame.wait(lock, [this, &job] {
                    for (const std::shared_ptr<Job>& waiting : m_jobs)
                        if (waiting->next < waiting->count) {
                            job = waiting;
                            return true;
                        }
                    return false;
                });
            }
            while (takePart(*job)) {
            }
        }
    }

    bool takePart(Job& job)
    {
        const std::size_t part = job.next++;
        if (part >= job.count)
            return false;
        (*job.work)(part);
        if (++job.done == job.count) {
            const std::lock_guard lock(m_mutex);
            m_partDone.notify_all();
        }
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_jobCame;
    std::condition_variable m_partDone;
    std::list<std::shared_ptr<Job>> m_jobs; // those with parts to take
    bool m_started = false;
    std::size_t m_threads = 0;
};

// Kept to the end of the process, which its waiting threads do not hold up.
PartThreads::PartThreads() : m_workers(new Workers) {}

void PartThreads::run(std::size_t count, const std::function<void(std::size_t)>& work) const
{
    // A part that runs in parts itself, or a single part, runs here: the threads are busy
    // with the call around it.
    if (count <= 1 || tTakesParts) {
        for (std::size_t part = 0; part < count; ++part)
            work(part);
        return;
    }
    m_workers->run(count, work);
}

void RunInParts(std::size_t count, const std::function<void(std::size_t)>& work)
{
    static const PartThreads shared;
    shared.run(count, work);
}
