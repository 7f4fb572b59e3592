#include "fontconfigwarmup.h"

#include "windows/freedmemory.h"

#ifdef TAVEL_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <system_error>
#endif

FontconfigWarmUp::FontconfigWarmUp()
{
#ifdef TAVEL_WARM_FONTCONFIG
    // FcInit is thread-safe; Qt's own call later finds the configuration loaded.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads fontconfig itself, as it would anyway.
    }
#endif
}

FontconfigWarmUp::~FontconfigWarmUp()
{
    finish();
}

void FontconfigWarmUp::finish()
{
    if (!m_thread.joinable())
        return;
    m_thread.join();
    // The thread's heap keeps what reading the configuration freed, and nothing else
    // allocates there while the window is built: about 60 kB given back.
    GiveBackFreedMemory();
}
