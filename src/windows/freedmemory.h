#pragma once

// Gives the memory freed so far back to the system, as a preview of a big skin
// closes. glibc keeps freed blocks for the next ones, the large ones too: it
// raises the size from which it maps a block on its own to the largest block
// freed so far.
void GiveBackFreedMemory();

// Has the program's threads share a few heaps; called before any thread starts. glibc
// gives a thread that allocates while others do a heap of its own, up to eight for each
// core, and keeps the freed end of each beyond the main one from GiveBackFreedMemory:
// a preview drawn on every core would leave a little in each.
void ShareThreadHeaps();
