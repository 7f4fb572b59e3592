#include "freedmemory.h"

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
    // An allocator that replaces glibc's (a sanitizer's) refuses it and keeps its own ways,
    // which changes nothing the user sees.
    mallopt(M_ARENA_MAX, 4);
#endif
}
