#include "fontconfigwarmup.h"

#include "windows/fontthread.h"
#include "windows/freedmemory.h"

#ifdef TAVEL_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <memory>
#endif

FontconfigWarmUp::FontconfigWarmUp()
{
#ifdef TAVEL_WARM_FONTCONFIG
    // FcInit is thread-safe; Qt's own call later finds the configuration loaded.
    auto loaded = std::make_shared<std::promise<void>>();
    m_loaded = loaded->get_future();
    RunOnFontThread([loaded] {
        FcInit();
        loaded->set_value();
    });
#endif
}

FontconfigWarmUp::~FontconfigWarmUp()
{
    finish();
}

void FontconfigWarmUp::finish()
{
    if (!m_loaded.valid())
        return;
    m_loaded.get();
    // The thread's heap keeps what reading the configuration freed, and nothing else
    // allocates there before the window is built: about 60 kB given back.
    GiveBackFreedMemory();
}
