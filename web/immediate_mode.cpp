#include "immediate_mode.h"

#include <array>
#include <map>
#include <vector>

#include "frame_batch.h"
#include "primitive_indices.h"

namespace {

float colour[3] = {1, 1, 1};
GLenum primitive = GL_POLYGON;
std::vector<float> polygon;  // the vertices since glBegin
// As many vertices as a shape's indices can reach: GL leaves the count to memory.
constexpr std::size_t kMostVertices = 65535;
// Every polygon the program has drawn, by its mode and vertices: the same ten faces and four
// hub bars, frame after frame. Edited in the lab, polygons come and go: past this many, those
// kept are let go.
constexpr std::size_t kMostKept = 4096;
std::map<GLenum, std::map<std::vector<float>, int>> kept;
std::size_t kept_count = 0;
std::array<GLclampf, 4> clear_colour = {0, 0, 0, 0};  // GL's own at the start

}  // namespace

// The program draws only GL_POLYGON, each convex: a fan over the same vertices covers the same
// pixels. The other modes (primitive_indices.h) come from edits in the lab.
void WebBegin(GLenum mode) {
  primitive = mode;
  polygon.clear();
}

void WebVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  if (polygon.size() < 3 * kMostVertices) polygon.insert(polygon.end(), {x, y, z});
}

void WebEnd() {
  auto& of_mode = kept[primitive];
  auto found = of_mode.find(polygon);
  if (found == of_mode.end()) {
    const auto count = static_cast<unsigned short>(polygon.size() / 3);
    Primitive drawn = PrimitiveIndices(primitive, count);
    if (drawn.indices.empty()) return;
    if (kept_count == kMostKept) {
      for (const auto& [mode, shapes] : kept)
        for (const auto& shape : shapes) ForgetShape(shape.second);
      for (auto& [mode, shapes] : kept) shapes.clear();
      kept_count = 0;
    }
    found =
        of_mode.emplace(polygon, KeepShape(polygon, std::move(drawn.indices), drawn.kind)).first;
    ++kept_count;
  }
  DrawShape(found->second, colour);
}

void WebColor3f(GLfloat r, GLfloat g, GLfloat b) {
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
}

const float (&CurrentColour())[3] { return colour; }

void WebInitWindowSize(int, int) {}

void WebClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
  if (clear_colour == std::array<GLclampf, 4>{r, g, b, a}) return;
  clear_colour = {r, g, b, a};
  glClearColor(r, g, b, a);
}

void WebClear(GLbitfield mask) {
  FlushFrame();
  glClear(mask);
}

void WebSwapBuffers() {
  FlushFrame();
  glutSwapBuffers();
}
