// The lab's glBegin … glEnd and tori. The program as written draws only convex GL_POLYGONs and
// one torus, which the viewer's web layer keeps once; edited in the lab, any of GL's ten modes
// comes, and shapes come and go with every value typed. They are drawn here, on the same frame
// (frame_batch.h), so that the viewer's page carries none of it.
#pragma once

#include <GL/gl.h>

#include <vector>

// What glBegin(`mode`) … glEnd() draws over `vertices` (x, y, z each, at most 65535 of them),
// in the current colour.
void LabDrawPrimitive(GLenum mode, const std::vector<float>& vertices);

// glutSolidTorus, with what GL leaves to memory bounded.
void LabDrawTorus(GLdouble inner_radius, GLdouble outer_radius, GLint sides, GLint rings);

// Draws what the frame has drawn so far: before a clear, a swap, or a change of the projection,
// which the frame's draw call takes one of.
void LabFlush();
