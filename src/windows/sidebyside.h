#pragma once

#include <QFuture>

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

// Work in parts, taken in turn by the pool's threads and by the thread that
// finishes it: a thread the machine keeps waiting holds up one part, not a share.
class SideBySide {
public:
    // Starts work(part) for every part below count on the pool's threads.
    SideBySide(std::size_t count, std::function<void(std::size_t)> work);
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;
    ~SideBySide();

    // Does the parts not yet taken on this thread, then waits for the others.
    void finish();

private:
    void takeParts();

    const std::size_t m_count;
    const std::function<void(std::size_t)> m_work;
    std::atomic<std::size_t> m_next{0};
    std::vector<QFuture<void>> m_helpers;
};

// Calls work(part) for every part below count, side by side on the pool's threads
// and on this one, which is running already.
void RunSideBySide(std::size_t count, std::function<void(std::size_t)> work);
