#pragma once
// Memory about to be filled at once (a file read whole, a large table) has its pages mapped by
// the system in one call: a page fault for each page costs several times more, most of all in a
// virtual machine. Contents are left as they are; nothing happens where the system cannot do it.
#include <cstddef>

namespace platform {

// The whole pages inside [p, p + bytes); below 64 KiB nothing is done.
void PopulateForWrite(void* p, size_t bytes);

}  // namespace platform
