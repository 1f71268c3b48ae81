// What the recording binding keeps of each rendering context: the calls of
// its current frame, which tests read, and dumps of a frame as text or SVG.
//
// A context's frame holds the calls made while it was current, in order, from
// its creation or the last SwapBuffers that ended a frame (gl/wgl.h); that
// swap moves it to the context's last frame and starts an empty one. Calls
// refused with a GL error are not in it. Each call is kept with its name, its
// arguments as numbers and its text ("glBegin(GL_QUADS)", "glColor3f(1, 0.5,
// 0)"): enumerants by name, masks as names joined by " | ", numbers in their
// shortest exact form. Each glBegin … glEnd also gives a primitive with its
// vertices in object and window coordinates (through the model-view and
// projection matrices and the viewport current at the vertex) and their
// colours.
//
// The debug switch: with SUITE_GL_DUMP set to "text" or "svg" (or after
// SetFrameDump), every frame a swap ends is written to the folder of
// SUITE_GL_DUMP_DIR (default the current folder) as "gl-<context>-<frame>.txt"
// or ".svg". The SVG is written here in plain text (platform/gi draws
// databases and lies above this family): the viewport's size, a background of
// the last clear colour, the primitives in drawing order (lines as lines,
// polygons, quads and triangles filled with their first vertex's colour), y
// turned down; depth is not resolved.
#pragma once
#pragma GCC visibility push(default)

#include "gl/gl.h"
#include "gl/wgl.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::gl {

struct RecordedCall {
    std::string name;          // "glVertex2f"
    std::vector<double> args;  // the arguments as numbers (pointers left out)
    std::string text;          // "glVertex2f(10, 20)"
};

struct RecordedVertex {
    double x = 0, y = 0, z = 0;          // as given
    double winX = 0, winY = 0, winZ = 0; // window coordinates (y up)
    float red = 1, green = 1, blue = 1, alpha = 1;
    float s = 0, t = 0;                  // texture coordinate
};

struct RecordedPrimitive {
    GLenum mode = GL_POINTS;
    GLuint texture = 0; // the bound 2-D texture when GL_TEXTURE_2D was enabled, else 0
    bool depthTest = false;
    std::vector<RecordedVertex> vertices;
};

struct Frame {
    std::vector<RecordedCall> calls;
    std::vector<RecordedPrimitive> primitives;
    int viewport[4] = {0, 0, 0, 0}; // at the end of the frame
    float clearColor[4] = {0, 0, 0, 0};
};

// The frame being drawn and the last one a swap ended; empty for an unknown
// context. FramesEnded counts the swaps that ended a frame.
Frame CurrentFrame(HGLRC context);
Frame LastFrame(HGLRC context);
unsigned FramesEnded(HGLRC context);

// The descriptor SetPixelFormat kept for a device context.
std::optional<PIXELFORMATDESCRIPTOR> KeptPixelFormatDescriptor(HDC hdc);

// The frame as text: one call's text a line, each line ending with "\n".
std::string FrameText(const Frame& frame);
// The frame as an SVG picture (see above).
std::string FrameSvg(const Frame& frame);

enum class DumpMode { kOff, kText, kSvg };
// Overrides SUITE_GL_DUMP and SUITE_GL_DUMP_DIR for the process; an empty
// folder is the current one.
void SetFrameDump(DumpMode mode, const std::string& nativeFolder);

} // namespace platform::gl

#pragma GCC visibility pop
