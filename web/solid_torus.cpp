// Emscripten's GLUT has no shapes; the wheels need this one.
#include <GL/glut.h>

#include <algorithm>
#include <vector>

#include "frame_batch.h"
#include "immediate_mode.h"
#include "torus_mesh.h"

namespace {

// The tori last asked for, kept in GL buffers: every wheel of every frame is the same one. In
// the lab each wheel's may be edited apart, and edits come and go: past this many, those kept
// are let go.
struct Kept {
  GLdouble inner_radius;
  GLdouble outer_radius;
  GLint sides;
  GLint rings;
  int shape;
};
constexpr std::size_t kMostKept = 8;
std::vector<Kept> kept;

// GL leaves a torus's size to memory; here it must fit the indices of one shape, 2 (sides + 1)
// rings vertices, which no screen shows the difference past.
constexpr int kMostVertices = 65536;

}  // namespace

void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings) {
  // Fewer than one side or ring makes no torus.
  if (sides < 1 || rings < 1) return;
  sides = std::min(sides, kMostVertices / 4 - 1);
  rings = std::min(rings, kMostVertices / (2 * (sides + 1)));
  auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
    return k.inner_radius == innerRadius && k.outer_radius == outerRadius && k.sides == sides &&
           k.rings == rings;
  });
  if (found == kept.end()) {
    if (kept.size() == kMostKept) {
      for (const Kept& k : kept) ForgetShape(k.shape);
      kept.clear();
    }
    TorusMesh mesh = MakeTorusMesh(innerRadius, outerRadius, sides, rings);
    kept.push_back({innerRadius, outerRadius, sides, rings,
                    KeepShape(std::move(mesh.vertices), std::move(mesh.triangles))});
    found = kept.end() - 1;
  }
  DrawShape(found->shape, CurrentColour());
}
