// What glBegin's modes draw over the vertices given between glBegin and glEnd: triangles, lines
// or points, as indices of the vertices, in the way GL joins them.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "polygon_fan.h"

struct Primitive {
  GLenum kind;  // GL_TRIANGLES, GL_LINES or GL_POINTS
  std::vector<unsigned short> indices;
};

inline Primitive PrimitiveIndices(GLenum mode, unsigned short count) {
  Primitive primitive{GL_TRIANGLES, {}};
  std::vector<unsigned short>& indices = primitive.indices;
  const auto add = [&indices](std::initializer_list<int> vertices) {
    for (const int v : vertices) indices.push_back(static_cast<unsigned short>(v));
  };
  switch (mode) {
    case GL_POLYGON:
    case GL_TRIANGLE_FAN:
      indices = FanTriangles(count);
      break;
    case GL_TRIANGLES:
      for (int i = 0; i + 2 < count; i += 3) add({i, i + 1, i + 2});
      break;
    case GL_TRIANGLE_STRIP:
      // Every other triangle turned back, so that all wind the same way.
      for (int i = 2; i < count; ++i) i % 2 ? add({i - 1, i - 2, i}) : add({i - 2, i - 1, i});
      break;
    case GL_QUADS:
      for (int i = 0; i + 3 < count; i += 4) add({i, i + 1, i + 2, i, i + 2, i + 3});
      break;
    case GL_QUAD_STRIP:
      for (int i = 0; i + 3 < count; i += 2) add({i, i + 1, i + 3, i, i + 3, i + 2});
      break;
    case GL_LINES:
      primitive.kind = GL_LINES;
      for (int i = 0; i + 1 < count; i += 2) add({i, i + 1});
      break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
      primitive.kind = GL_LINES;
      for (int i = 1; i < count; ++i) add({i - 1, i});
      if (mode == GL_LINE_LOOP && count > 2) add({count - 1, 0});
      break;
    case GL_POINTS:
      primitive.kind = GL_POINTS;
      for (int i = 0; i < count; ++i) add({i});
      break;
    default:
      break;
  }
  return primitive;
}
