#include "largeblocks.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReturnLargeBlocksWhenFreed()
{
#ifdef __GLIBC__
    // glibc raises the size from which a block is mapped on its own to the largest
    // block freed so far; a preview's text then lands in the heap, which keeps it.
    // Held at its default, each large block is mapped alone and unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
