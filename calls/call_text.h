// A GL or GLUT call written as text, e.g. "glVertex3f(-2, 0, -0.75)": the tests' recording
// layer and the browser lab's panel both write a frame's calls this way, so their lists compare
// line for line.
#pragma once

#include <GL/gl.h>
#include <GL/glut.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace call_text {

// The shortest text that reads back as the same value, fixed or with an exponent, whichever is
// shorter, so the numbers read as decimals: what std::to_chars writes, which the browser
// build's library does not have for floating point.
template <typename Number>
std::string Text(Number value) {
  if constexpr (std::is_integral_v<Number>) {
    return std::to_string(value);
  } else {
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    constexpr int kMostDigits = std::is_same_v<Number, float> ? 9 : 17;
    // The fewest significant digits that read back as the value, as d.ddde[+-]XX.
    char exact[40];
    for (int digits = 1; digits <= kMostDigits; ++digits) {
      std::snprintf(exact, sizeof exact, "%.*e", digits - 1, double(value));
      const bool same = std::is_same_v<Number, float> ? std::strtof(exact, nullptr) == value
                                                      : std::strtod(exact, nullptr) == value;
      if (same) break;
    }
    std::string mantissa = exact;
    const std::size_t e = mantissa.find('e');
    const int exponent = std::atoi(mantissa.c_str() + e + 1);
    // At least two digits, e-17 or e+05, whatever this C library's printf writes.
    const int size = std::abs(exponent);
    const std::string power =
        std::string(exponent < 0 ? "e-" : "e+") + (size < 10 ? "0" : "") + std::to_string(size);
    mantissa.resize(e);
    const std::string sign = mantissa[0] == '-' ? "-" : "";
    std::string figures = mantissa.substr(sign.size(), 1);
    if (mantissa.size() > sign.size() + 1) figures += mantissa.substr(sign.size() + 2);

    const std::string scientific =
        sign + figures.substr(0, 1) + (figures.size() > 1 ? "." + figures.substr(1) : "") + power;
    std::string fixed;
    if (exponent < 0) {
      fixed = "0." + std::string(-exponent - 1, '0') + figures;
    } else if (figures.size() <= std::size_t(exponent) + 1) {
      // A whole number: all its digits, which read back as it as well as zeros would.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
      fixed = whole;
    } else {
      fixed = figures.substr(0, exponent + 1) + "." + figures.substr(exponent + 1);
    }
    fixed = sign + fixed;
    return scientific.size() < fixed.size() ? scientific : fixed;
  }
}

// The GL enums the program's calls take, and the values a learner may give them instead: the
// primitives of glBegin, the matrix modes, and the capabilities the browser build can enable.
inline std::string Text(GLenum value) {
  switch (value) {
    case GL_POINTS:
      return "GL_POINTS";
    case GL_LINES:
      return "GL_LINES";
    case GL_LINE_LOOP:
      return "GL_LINE_LOOP";
    case GL_LINE_STRIP:
      return "GL_LINE_STRIP";
    case GL_TRIANGLES:
      return "GL_TRIANGLES";
    case GL_TRIANGLE_STRIP:
      return "GL_TRIANGLE_STRIP";
    case GL_TRIANGLE_FAN:
      return "GL_TRIANGLE_FAN";
    case GL_QUADS:
      return "GL_QUADS";
    case GL_QUAD_STRIP:
      return "GL_QUAD_STRIP";
    case GL_POLYGON:
      return "GL_POLYGON";
    case GL_PROJECTION:
      return "GL_PROJECTION";
    case GL_MODELVIEW:
      return "GL_MODELVIEW";
    case GL_DEPTH_TEST:
      return "GL_DEPTH_TEST";
    case GL_CULL_FACE:
      return "GL_CULL_FACE";
    case GL_BLEND:
      return "GL_BLEND";
    case GL_DITHER:
      return "GL_DITHER";
    case GL_SCISSOR_TEST:
      return "GL_SCISSOR_TEST";
    case GL_STENCIL_TEST:
      return "GL_STENCIL_TEST";
    default:
      return std::to_string(value);
  }
}

// Bits named one by one, "A | B", or the number where a bit has no name here.
struct NamedBit {
  unsigned int bit;
  const char* name;
};
template <std::size_t count>
std::string BitNames(unsigned int bits, const NamedBit (&names)[count], std::string text) {
  unsigned int named = 0;
  for (const NamedBit& name : names) {
    if (!(bits & name.bit)) continue;
    text += (text.empty() ? "" : " | ") + std::string(name.name);
    named |= name.bit;
  }
  if (named != bits) return std::to_string(bits);
  return text.empty() ? "0" : text;
}

// glClear's mask: its bits share numbers with other enums (0 is GL_POINTS).
struct ClearBits {
  GLbitfield mask;
};
inline std::string Text(ClearBits bits) {
  const NamedBit kNames[] = {{GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"},
                             {GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
                             {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"}};
  return BitNames(bits.mask, kNames, "");
}

// glutInitDisplayMode's mode: GLUT_RGB and GLUT_SINGLE are 0, and named as the program names
// them.
struct DisplayMode {
  unsigned int bits;
};
inline std::string Text(DisplayMode mode) {
  const NamedBit kNames[] = {{GLUT_INDEX, "GLUT_INDEX"},
                             {GLUT_DOUBLE, "GLUT_DOUBLE"},
                             {GLUT_ACCUM, "GLUT_ACCUM"},
                             {GLUT_ALPHA, "GLUT_ALPHA"},
                             {GLUT_DEPTH, "GLUT_DEPTH"},
                             {GLUT_STENCIL, "GLUT_STENCIL"},
                             {GLUT_MULTISAMPLE, "GLUT_MULTISAMPLE"}};
  return BitNames(mode.bits, kNames, mode.bits & GLUT_INDEX ? "" : "GLUT_RGB");
}

inline std::string Text(const char* text) { return '"' + std::string(text) + '"'; }

// "name(a, b)" from the arguments' texts.
inline std::string Joined(const char* name, const std::string* args, std::size_t count) {
  std::string call = std::string(name) + "(";
  for (std::size_t i = 0; i < count; ++i) call += (i ? ", " : "") + args[i];
  return call + ")";
}

template <typename... Args>
std::string Call(const char* name, Args... args) {
  const std::string texts[] = {Text(args)..., ""};
  return Joined(name, texts, sizeof...(args));
}

}  // namespace call_text
