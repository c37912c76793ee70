// A double kept as a float, overflowing to infinity as GL's arithmetic does: in C++ a value past
// a float's range has no conversion.
#pragma once

#include <cmath>
#include <limits>

inline float ToFloat(double value) {
  if (std::fabs(value) > std::numeric_limits<float>::max())
    return std::copysign(std::numeric_limits<float>::infinity(), value);
  return static_cast<float>(value);
}
