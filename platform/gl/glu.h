// The GLU call the suite uses, on the recording binding (gl/gl.h): recorded
// as itself, and multiplying the current matrix by the perspective matrix.
// As in GLU, an aspect of 0, equal near and far planes or a field of view
// whose half has no sine leave the matrix unchanged (GLU sets no GL error).
#pragma once
#pragma GCC visibility push(default)

#include "gl/gl.h"

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);

#pragma GCC visibility pop
