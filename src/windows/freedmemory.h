#pragma once

// Gives the memory freed so far back to the system, as a preview of a big skin
// closes. glibc keeps freed blocks for the next ones, the large ones too: it
// raises the size from which it maps a block on its own to the largest block
// freed so far.
void GiveBackFreedMemory();
