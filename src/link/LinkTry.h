#pragma once
// Inside the link procedures: a wait or step that ends with anything but success (a stop, the
// transfer time-out, a failure code) ends the procedure at once, before another byte goes out.
#include <cstdint>

#define LINK_TRY(expr)                   \
  do {                                   \
    if (uint16_t r_ = (expr)) return r_; \
  } while (0)
