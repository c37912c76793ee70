// What glBegin's modes fill, as triangles over the vertices given between glBegin and glEnd.
// Points and lines fill nothing: the web layer draws triangles only, so they show nothing.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "polygon_fan.h"

inline std::vector<unsigned short> PrimitiveTriangles(GLenum mode, unsigned short count) {
  std::vector<unsigned short> triangles;
  const auto add = [&triangles](int a, int b, int c) {
    triangles.insert(triangles.end(),
                     {static_cast<unsigned short>(a), static_cast<unsigned short>(b),
                      static_cast<unsigned short>(c)});
  };
  switch (mode) {
    case GL_POLYGON:
    case GL_TRIANGLE_FAN:
      return FanTriangles(count);
    case GL_TRIANGLES:
      for (int i = 0; i + 2 < count; i += 3) add(i, i + 1, i + 2);
      break;
    case GL_TRIANGLE_STRIP:
      // Every other triangle turned back, so that all wind the same way.
      for (int i = 2; i < count; ++i) i % 2 ? add(i - 1, i - 2, i) : add(i - 2, i - 1, i);
      break;
    case GL_QUADS:
      for (int i = 0; i + 3 < count; i += 4) add(i, i + 1, i + 2), add(i, i + 2, i + 3);
      break;
    case GL_QUAD_STRIP:
      for (int i = 0; i + 3 < count; i += 2) add(i, i + 1, i + 3), add(i, i + 3, i + 2);
      break;
    default:
      break;
  }
  return triangles;
}
