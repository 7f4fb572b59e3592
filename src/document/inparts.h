#pragma once

#include <cstddef>
#include <functional>

// Calls work(part) for every part below count, side by side on threads kept for
// such calls and on this one, and returns once every part is done. Parts are
// taken in turn, so that a thread the machine keeps waiting holds up one part,
// not a share. A part may run in parts itself: those run on its own thread.
void RunInParts(std::size_t count, const std::function<void(std::size_t)>& work);
