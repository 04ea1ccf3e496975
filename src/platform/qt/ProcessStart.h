#pragma once
// What each program takes of the system at its start, first thing, before its application: the
// limits (ProcessLimits.h) and the threads Qt draws on.
//
// Qt's drawing splits a large fill, a conversion or a scaling of an image among the threads of
// its global pool, made when first asked for, and waits for them. A thread that could not be made
// then (memory short, or the user's processes at their limit) is counted by the pool all the
// same, and the drawing waited for it for good, the windows black. The pool's threads are made
// here, with a small stack, and kept for the program's life: later drawing only hands them work,
// and makes no thread. Where fewer could be made, the drawing has fewer.
namespace platform {

// False, said on the standard error under the program's name, where not one thread could be
// made: the program ends then, rather than wait with black windows.
bool PrepareProcess(const char* program);

// The stack of each of the drawing's threads: the drawing's deepest calls take some 100 KiB.
inline constexpr int kDrawingThreadStack = 1 << 20;
// The drawing gains little from more.
inline constexpr int kDrawingThreadsAtMost = 4;

}  // namespace platform
