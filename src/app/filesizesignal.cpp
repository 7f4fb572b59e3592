/*
 * Ignores SIGXFSZ for the whole process; platforms lacking it do nothing.
 */
#include "filesizesignal.h"

#include <csignal>

void IgnoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
