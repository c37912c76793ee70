// A double kept as a float. In the lab's build (WEB_LAB), whose edits may ask for any number, a
// value past a float's range becomes infinity, as GL's arithmetic has it: in C++ it has no
// conversion. The viewer's numbers never come near it.
#pragma once

#include <cfloat>
#include <cmath>

inline float ToFloat(double value) {
#ifdef WEB_LAB
  if (value > FLT_MAX) return HUGE_VALF;
  if (value < -FLT_MAX) return -HUGE_VALF;
#endif
  return static_cast<float>(value);
}
