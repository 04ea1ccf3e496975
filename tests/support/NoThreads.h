#pragma once
// No thread to be had, as on a desktop whose user has reached the limit of processes: while it
// lives, every thread this thread starts fails to start as the system's does, pthread_create
// giving EAGAIN (std::thread then throws std::system_error). Threads of other threads still
// start. The test program that uses it links NoThreads.cpp, which puts its own pthread_create
// before the system's and otherwise passes each call on to it.
namespace testsupport {

class NoThreads {
 public:
  NoThreads();
  ~NoThreads();
  NoThreads(const NoThreads&) = delete;
  NoThreads& operator=(const NoThreads&) = delete;

  // How many starts failed.
  int Refused() const;
};

}  // namespace testsupport
