/*
 * Stands in for the GL and GLUT entry points under test with C-linkage definitions that draw
 * nothing and instead append each call's text, made by call_text::Call from its name and
 * arguments, to one file-local list. Tests read that list through RecordedCalls and empty it with
 * ClearCalls, so a test that does not clear first also sees earlier calls.
 */
#include "gl_recorder.h"

#include <GL/glut.h>

#include "call_text.h"

namespace {

std::vector<std::string> calls;

template <typename... Args>
void Record(const char* name, Args... args) {
  calls.push_back(call_text::Call(name, args...));
}

}  // namespace

// A reference to the live list, not a copy, so calls recorded after it is taken still show through
// it.
const std::vector<std::string>& RecordedCalls() { return calls; }
void ClearCalls() { calls.clear(); }

extern "C" {
void glBegin(GLenum mode) { Record("glBegin", mode); }
void glEnd() { Record("glEnd"); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { Record("glVertex3f", x, y, z); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { Record("glColor3f", r, g, b); }
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  Record("glRotatef", angle, x, y, z);
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { Record("glTranslatef", x, y, z); }
void glScalef(GLfloat x, GLfloat y, GLfloat z) { Record("glScalef", x, y, z); }
void glPushMatrix() { Record("glPushMatrix"); }
void glPopMatrix() { Record("glPopMatrix"); }
void glMatrixMode(GLenum mode) { Record("glMatrixMode", mode); }
void glLoadIdentity() { Record("glLoadIdentity"); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
  Record("glClearColor", r, g, b, a);
}
// The mask goes in wrapped as call_text::ClearBits, so its text comes from that type's overload
// rather than from a plain number's.
void glClear(GLbitfield mask) { Record("glClear", call_text::ClearBits{mask}); }
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  Record("glViewport", x, y, width, height);
}
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
  Record("glOrtho", l, r, b, t, n, f);
}
void glutSolidTorus(double inner, double outer, GLint sides, GLint rings) {
  Record("glutSolidTorus", inner, outer, sides, rings);
}
void glutSwapBuffers() { Record("glutSwapBuffers"); }
void glutPostRedisplay() { Record("glutPostRedisplay"); }
}
