// The lab's stand-ins for the calls the program makes as it opens its window and in its
// window-size and display callbacks. Each call is written down with the line of the program
// that made it, and served by the web layer or GL only once its list is whole and the view's
// edits are applied to it: the opening list at the main loop, the window size's when its
// callback returns, the frame's when the display callback returns.
//
// What the lab's script calls (exported, extern "C"):
//   const char* LabOpeningCalls(), LabWindowCalls(), LabFrameCalls()
//     The last of each list as executed, one call a line as call_text writes it: in the edited
//     order, with the edited arguments, the calls left out among them.
//   const char* LabOpeningNotes(), LabWindowNotes(), LabFrameNotes()
//     A line for each line of the list above: "ORIGINAL FILE:LINE MARKS", the call's index as
//     the program made it, the source line that made it (src/render/wheels.cpp:31), and MARKS
//     "-" or a comma list of "out", "moved", "aJ" (argument J, from 0, changed).
//   void LabSetEdits(const char* edits)
//     Replaces the view's edits: one a line, applied in order, calls by their ORIGINAL index:
//       L I a J V   argument J of call I set to the number V (enums and bits as GL's numbers)
//       L I o       call I left out: listed, not executed
//       L I m D     call I moved D places (+1 later, -1 earlier) in the list as it stands
//     L is o (opening), w (window size) or f (frame). Lines that do not read so, indices the
//     list lacks, values the parameter cannot hold (not finite, not whole for an integer or an
//     enum, past a float's range) and moves past an end are passed by. glutCreateWindow and
//     glutMainLoop are neither left out nor moved. An edit shows the next time its list is
//     made: post a redisplay for the frame, call LabReshape for the window size, start the
//     program again for the opening list (below).
//   void LabReshape()
//     Runs the window-size callback again with the last size, and posts a redisplay.
//   void LabSetStep(int n)
//     -1 (and below): frames are drawn whole. n >= 0: the frame as it stood after the call at
//     position n of the frame list above (past its end: the whole frame); the rest of the
//     list's state calls still run, so that the next frame starts as after a whole one.
//     Post a redisplay to see it.
//   const double* LabStepState()
//     34 numbers after the step's call (after the whole frame at -1): the modelview matrix (16,
//     column-major), the projection matrix (16), the depths of their stacks (1: no push).
//   To start a program with edits of its opening list: create the module with
//   noInitialRun: true (on a canvas that has had no WebGL context: the window's display mode
//   is the context's), then module.ccall("LabSetEdits", null, ["string"], [edits]), then
//   module.callMain([]).
//
// Out-of-range values do what GL does where it says (the call ignored as a GL error), or are
// bounded where GL leaves it to memory (the web layer says where).
#pragma once

#include <GL/gl.h>
#include <GL/glut.h>

// Each stand-in takes the caller's source file and line (redirect_gl.h passes them).
void LabBegin(const char* file, int line, GLenum mode);
void LabEnd(const char* file, int line);
void LabVertex3f(const char* file, int line, GLfloat x, GLfloat y, GLfloat z);
void LabColor3f(const char* file, int line, GLfloat r, GLfloat g, GLfloat b);
void LabRotatef(const char* file, int line, GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void LabTranslatef(const char* file, int line, GLfloat x, GLfloat y, GLfloat z);
void LabScalef(const char* file, int line, GLfloat x, GLfloat y, GLfloat z);
void LabPushMatrix(const char* file, int line);
void LabPopMatrix(const char* file, int line);
void LabMatrixMode(const char* file, int line, GLenum mode);
void LabLoadIdentity(const char* file, int line);
void LabClearColor(const char* file, int line, GLclampf r, GLclampf g, GLclampf b, GLclampf a);
void LabClear(const char* file, int line, GLbitfield mask);
void LabViewport(const char* file, int line, GLint x, GLint y, GLsizei width, GLsizei height);
void LabOrtho(const char* file, int line, GLdouble left, GLdouble right, GLdouble bottom,
              GLdouble top, GLdouble near, GLdouble far);
void LabSolidTorus(const char* file, int line, GLdouble inner_radius, GLdouble outer_radius,
                   GLint sides, GLint rings);
void LabSwapBuffers(const char* file, int line);
void LabInitWindowSize(const char* file, int line, int width, int height);
void LabInitDisplayMode(const char* file, int line, unsigned int mode);
// The window is made at the main loop, with the rest of the opening list: this returns the id
// GLUT gives the first window.
int LabCreateWindow(const char* file, int line, const char* title);
void LabEnable(const char* file, int line, GLenum capability);
void LabMainLoop(const char* file, int line);

// The callbacks are wrapped, so that what each one calls is kept apart; registering them is
// not recorded.
void LabReshapeFunc(void (*reshape)(int width, int height));
void LabDisplayFunc(void (*display)());
