#pragma once
// Memory about to be filled at once (a file read whole, a large table) has its pages mapped by
// the system in one call: a page fault for each page costs several times more, most of all in a
// virtual machine. Contents are left as they are; nothing happens where the system cannot do it.
#include <cstddef>

namespace platform {

// The whole pages inside [p, p + bytes); below 64 KiB nothing is done.
void PopulateForWrite(void* p, size_t bytes);

// Freed memory is kept for reuse, and blocks below 32 MiB come from the heap: printing allocates
// and frees buffers of a megabyte and more for every page (the PDF engine's page and compression
// buffers), which the allocator's defaults mapped anew or gave back to the system after each
// page, so that their pages faulted in again for the next. Called first thing by each program,
// and by whatever measures them as they run.
void KeepFreedMemory();

}  // namespace platform
