#include "lab_shapes.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "frame_batch.h"
#include "immediate_mode.h"
#include "primitive_indices.h"
#include "torus_mesh.h"

namespace {

// The shapes kept, by what made them: the same faces and tyres frame after frame, until an
// edit changes one. Past this many, all are let go, and their numbers take the next ones.
constexpr std::size_t kMostKept = 4096;
std::map<std::pair<GLenum, std::vector<float>>, int> primitives;
std::map<std::tuple<GLdouble, GLdouble, GLint, GLint>, int> tori;
std::vector<int> let_go;

// GL leaves a torus's size to memory; here it must fit the indices of one shape, 2 (sides + 1)
// rings vertices, which no screen shows the difference past.
constexpr int kMostTorusVertices = 65536;

// The vertices drawn since the last flush, at most: a draw call's indices reach no further.
constexpr std::size_t kMostDrawn = 65536;
std::size_t drawn = 0;

void Draw(int shape, std::size_t vertices) {
  if (drawn + vertices > kMostDrawn) LabFlush();
  drawn += vertices;
  DrawShape(shape, CurrentColour());
}

int Keep(std::vector<float> vertices, std::vector<unsigned short> indices, GLenum kind) {
  if (primitives.size() + tori.size() == kMostKept) {
    for (const auto& kept : primitives) let_go.push_back(kept.second);
    for (const auto& kept : tori) let_go.push_back(kept.second);
    primitives.clear();
    tori.clear();
  }
  if (let_go.empty()) return KeepShape(std::move(vertices), std::move(indices), kind);
  const int shape = let_go.back();
  let_go.pop_back();
  ReplaceShape(shape, std::move(vertices), std::move(indices), kind);
  return shape;
}

}  // namespace

void LabDrawPrimitive(GLenum mode, const std::vector<float>& vertices) {
  auto key = std::make_pair(mode, vertices);
  auto found = primitives.find(key);
  if (found == primitives.end()) {
    Primitive joined = PrimitiveIndices(mode, static_cast<unsigned short>(vertices.size() / 3));
    if (joined.indices.empty()) return;
    found =
        primitives.emplace(std::move(key), Keep(vertices, std::move(joined.indices), joined.kind))
            .first;
  }
  Draw(found->second, vertices.size() / 3);
}

void LabDrawTorus(GLdouble inner_radius, GLdouble outer_radius, GLint sides, GLint rings) {
  // Fewer than one side or ring makes no torus.
  if (sides < 1 || rings < 1) return;
  sides = std::min(sides, kMostTorusVertices / 4 - 1);
  rings = std::min(rings, kMostTorusVertices / (2 * (sides + 1)));
  const auto key = std::make_tuple(inner_radius, outer_radius, sides, rings);
  auto found = tori.find(key);
  if (found == tori.end()) {
    TorusMesh mesh = MakeTorusMesh(inner_radius, outer_radius, sides, rings);
    found =
        tori.emplace(key, Keep(std::move(mesh.vertices), std::move(mesh.triangles), GL_TRIANGLES))
            .first;
  }
  Draw(found->second, std::size_t(2) * (sides + 1) * rings);
}

void LabFlush() {
  FlushFrame();
  drawn = 0;
}
