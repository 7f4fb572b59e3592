#include "freedmemory.h"

#include <cstdio>
#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

void GiveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void ShareThreadHeaps()
{
#ifdef __GLIBC__
    // One would do for the memory; a few keep threads allocating at once from queueing.
    if (mallopt(M_ARENA_MAX, 4) == 0)
        std::fputs("tavel: the C library did not take a limit on its heaps\n", stderr);
#endif
}
