// The recording binding's state: rendering contexts with their GL state and
// frames, device contexts with their pixel formats, and the thread's current
// context. Everything here is guarded by ContextLock().
#pragma once
#pragma GCC visibility push(default)

#include "gl/recorder.h"

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform::gl::detail {

// Column-major, as GL keeps its matrices.
using Matrix = std::array<double, 16>;
Matrix Identity();
Matrix Multiply(const Matrix& a, const Matrix& b); // a · b

struct TextureObject {
    GLenum target = 0; // 0 until first bound
    GLsizei width = 0, height = 0;
    GLint internalFormat = 0;
    GLenum format = 0, type = 0;
    std::map<GLenum, GLint> parameters;
};

struct Context {
    DWORD id = 0;
    int pixelFormat = 0;
    bool doubleBuffered = false;
    bool current = false;
    std::thread::id owner;
    HDC dc = nullptr; // the device context it is current on (or was last)

    GLenum matrixMode = GL_MODELVIEW;
    std::vector<Matrix> stacks[3]; // model-view, projection, texture
    std::set<GLenum> enabled;
    GLenum shadeModel = GL_SMOOTH;
    GLenum drawBuffer = GL_FRONT;
    float colour[4] = {1, 1, 1, 1};
    float texCoord[2] = {0, 0};
    int viewport[4] = {0, 0, 0, 0};
    float clearColour[4] = {0, 0, 0, 0};
    GLuint nextTexture = 1;
    std::map<GLuint, TextureObject> textures;
    GLuint bound1d = 0, bound2d = 0;
    bool inBegin = false;
    RecordedPrimitive open;
    GLenum error = GL_NO_ERROR;

    Frame frame, last;
    unsigned framesEnded = 0;
};

std::mutex& ContextLock();
// The calling thread's current context, or null.
Context* CurrentContext();
// The context of a handle, or null.
Context* FindContext(HGLRC handle);
// The frame with the context's viewport and clear colour filled in.
Frame Snapshot(const Context& context, const Frame& frame);
// Writes the frame the swap just ended when the debug switch is on.
void DumpEndedFrame(const Context& context);
// The kept descriptor of a device context.
bool KeptDescriptor(HDC hdc, PIXELFORMATDESCRIPTOR& descriptor);

} // namespace platform::gl::detail

#pragma GCC visibility pop
