#include "inparts.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

void RunInParts(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    const auto takeParts = [&] {
        for (std::size_t part = next++; part < count; part = next++)
            work(part);
    };
    // This thread is one of the workers: a single part is not worth starting a thread for.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min(count, cores) - std::min<std::size_t>(count, 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (std::size_t helper = 0; helper < helpers; ++helper)
            threads.emplace_back(takeParts);
    } catch (const std::system_error&) {
        // Fewer threads than asked for share the parts all the same.
    }
    takeParts();
    for (std::thread& thread : threads)
        thread.join();
}
