#pragma once

#include <cstddef>
#include <functional>

// Calls work(part) for every part below count, side by side on threads kept for
// such calls and on this one, and returns once every part is done. Parts are
// taken in turn, so that a thread the machine keeps waiting holds up one part,
// not a share. A part may run in parts itself: those run on its own thread.
void RunInParts(std::size_t count, const std::function<void(std::size_t)>& work);

// Threads of their own that take parts as RunInParts' do, for work that leaves behind
// what stays tied to the thread that made it: no other work runs on them in between.
// Started at the first call and kept to the end of the process, as an instance is meant
// to be: a static one.
class PartThreads {
public:
    PartThreads();
    PartThreads(const PartThreads&) = delete;
    PartThreads& operator=(const PartThreads&) = delete;

    // As RunInParts, on these threads and this one.
    void run(std::size_t count, const std::function<void(std::size_t)>& work) const;

private:
    class Workers;
    Workers* const m_workers;
};
