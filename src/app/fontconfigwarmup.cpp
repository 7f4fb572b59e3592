#include "fontconfigwarmup.h"

#ifdef TAVEL_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontconfigWarmUp::FontconfigWarmUp()
{
#ifdef TAVEL_WARM_FONTCONFIG
    // FcInit is thread-safe; Qt's own call later finds the configuration loaded.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontconfigWarmUp::~FontconfigWarmUp()
{
    finish();
}

void FontconfigWarmUp::finish()
{
    if (m_thread.joinable())
        m_thread.join();
}
