#pragma once

#include <future>

// Loads fontconfig's configuration and font list on the font thread while the
// application connects to the display: it is the largest single cost of a start,
// and the window's first font waits for it. Where Qt draws text without fontconfig
// this does nothing.
class FontconfigWarmUp {
public:
    FontconfigWarmUp();
    ~FontconfigWarmUp();
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

    // Waits until fontconfig is loaded, and gives back the memory the load freed.
    // Qt must not load it meanwhile: two loads at once both do the whole work.
    void finish();

private:
    std::future<void> m_loaded;
};
