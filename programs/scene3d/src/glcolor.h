// A colour reference given to GL: each byte (red lowest) divided by 255.
#pragma once
#pragma GCC visibility push(default)

#include "gl/gl.h"

#include "base/wintypes.h"

namespace scene3d {

inline void GlColor(COLORREF color) {
    glColor3f(GLfloat(color & 0xFF) / 255.0f, GLfloat((color >> 8) & 0xFF) / 255.0f,
              GLfloat((color >> 16) & 0xFF) / 255.0f);
}

} // namespace scene3d

#pragma GCC visibility pop
