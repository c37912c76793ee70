/*
 * Builds a torus as one strip per ring, of sides + 1 vertex pairs, each pair at this ring's angle
 * and the next's, with the tube angle phi giving z. Each ring adds 2 * sides triangles, indexed
 * from its first vertex.
 */
#include "torus_mesh.h"

#include <cmath>

#include "to_float.h"

TorusMesh MakeTorusMesh(double innerRadius, double outerRadius, int sides, int rings) {
  const double kTwoPi = 6.283185307179586;
  TorusMesh mesh;
  for (int ring = 0; ring < rings; ++ring) {
    // Vertices hold three floats each, so this is the ring's first vertex index; unsigned short
    // indices reach 65535 at most.
    const auto first = static_cast<unsigned short>(mesh.vertices.size() / 3);
    for (int side = 0; side <= sides; ++side) {
      const double phi = kTwoPi * side / sides;
      const double distance = outerRadius + innerRadius * std::cos(phi);
      for (int next = 0; next <= 1; ++next) {
        const double theta = kTwoPi * (ring + next) / rings;
        mesh.vertices.push_back(ToFloat(distance * std::cos(theta)));
        mesh.vertices.push_back(ToFloat(distance * std::sin(theta)));
        mesh.vertices.push_back(ToFloat(innerRadius * std::sin(phi)));
      }
    }
    for (int i = 0; i < 2 * sides; ++i) {
      const auto v = static_cast<unsigned short>(first + i);
      // Odd triangles swap their first two indices so all wind alike: i = 0 gives (v, v+1, v+2), i
      // = 1 gives (v+2, v+1, v+3).
      const bool odd = i % 2 != 0;
      mesh.triangles.insert(mesh.triangles.end(), {static_cast<unsigned short>(odd ? v + 1 : v),
                                                   static_cast<unsigned short>(odd ? v : v + 1),
                                                   static_cast<unsigned short>(v + 2)});
    }
  }
  return mesh;
}
