// The frame as one draw call (in the lab a second and third for lines and points, which only
// an edit asks for). The program's shapes never change, only its matrices (and which
// shapes it draws, never in practice): each shape is kept in GL buffers the first time, as a
// display list would, and a frame draws them all at once, each vertex with its shape's colour
// and the index of its shape's modelview matrix, which are all that a frame uploads, and only
// when they changed.
#pragma once

#include <GL/gl.h>

#include <vector>

// Keeps a shape given by its vertices (x, y, z) and what joins them: triangles (three indices
// each), lines (two each) or points; returns its number.
int KeepShape(std::vector<float> vertices, std::vector<unsigned short> indices,
              GLenum kind = GL_TRIANGLES);

// Puts another shape in the place of shape number `shape`, which the frame may have drawn: that
// is drawn first.
void ReplaceShape(int shape, std::vector<float> vertices, std::vector<unsigned short> indices,
                  GLenum kind);

// Draws the shape, with the current modelview matrix and in this colour, at the frame's end.
void DrawShape(int shape, const float (&colour)[3]);

// Draws what the frame has drawn so far.
void FlushFrame();
