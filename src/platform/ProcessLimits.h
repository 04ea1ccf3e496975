#pragma once
// What a program takes of the system's limits at its start, before it opens or writes a file.
namespace platform {

// A write past the limit of a file's size (`ulimit -f`) fails as on a full disk, with EFBIG, and
// the save says so and removes its temporary: the system's default ends the program by SIGXFSZ
// without a word, the temporary cut short. The soft limit of open descriptors is raised to the
// hard one, as desktop programs do: with a few left, the display connection could not open what
// a box takes to be shown, and the program waited in it for good.
void TakeProcessLimits();

}  // namespace platform
