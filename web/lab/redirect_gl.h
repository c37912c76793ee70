// Force-included into every source of a lab program: routes the program's calls, with the
// source line of each, through the recording stand-ins of recorded_gl.h, which pass them on to
// the web layer, as the page's own build (../redirect_gl.h) routes them there directly.
#pragma once

#include "recorded_gl.h"

#define glBegin(...) LabBegin(__FILE__, __LINE__, __VA_ARGS__)
#define glEnd() LabEnd(__FILE__, __LINE__)
#define glVertex3f(...) LabVertex3f(__FILE__, __LINE__, __VA_ARGS__)
#define glColor3f(...) LabColor3f(__FILE__, __LINE__, __VA_ARGS__)
#define glRotatef(...) LabRotatef(__FILE__, __LINE__, __VA_ARGS__)
#define glTranslatef(...) LabTranslatef(__FILE__, __LINE__, __VA_ARGS__)
#define glScalef(...) LabScalef(__FILE__, __LINE__, __VA_ARGS__)
#define glPushMatrix() LabPushMatrix(__FILE__, __LINE__)
#define glPopMatrix() LabPopMatrix(__FILE__, __LINE__)
#define glMatrixMode(...) LabMatrixMode(__FILE__, __LINE__, __VA_ARGS__)
#define glLoadIdentity() LabLoadIdentity(__FILE__, __LINE__)
#define glClearColor(...) LabClearColor(__FILE__, __LINE__, __VA_ARGS__)
#define glClear(...) LabClear(__FILE__, __LINE__, __VA_ARGS__)
#define glViewport(...) LabViewport(__FILE__, __LINE__, __VA_ARGS__)
#define glOrtho(...) LabOrtho(__FILE__, __LINE__, __VA_ARGS__)
#define glutSolidTorus(...) LabSolidTorus(__FILE__, __LINE__, __VA_ARGS__)
#define glutSwapBuffers() LabSwapBuffers(__FILE__, __LINE__)
#define glutInitWindowSize(...) LabInitWindowSize(__FILE__, __LINE__, __VA_ARGS__)
#define glutInitDisplayMode(...) LabInitDisplayMode(__FILE__, __LINE__, __VA_ARGS__)
#define glutCreateWindow(...) LabCreateWindow(__FILE__, __LINE__, __VA_ARGS__)
#define glEnable(...) LabEnable(__FILE__, __LINE__, __VA_ARGS__)
#define glutMainLoop() LabMainLoop(__FILE__, __LINE__)
#define glutReshapeFunc LabReshapeFunc
#define glutDisplayFunc LabDisplayFunc
