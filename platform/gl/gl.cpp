/*
 * Carries out GL calls by changing the state of the calling thread's current context and appending
 * each accepted call to its frame. An entry point builds a Current, which takes the lock and finds
 * the context, then checks its arguments, changes state and records last, so a refused call leaves
 * no record. glBegin opens a primitive, vertex calls add points already transformed to window
 * coordinates, and glEnd moves the primitive into the frame. Matrices, viewport, colour and
 * texture coordinate must therefore be set before the vertices they should affect. The lock is
 * held for the whole call and is not recursive, so entry points share work through helpers that
 * take the Current instead of calling one another.
 */
#include "gl/gl.h"
#include "gl/glu.h"

#include "glcontext.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

namespace platform::gl::detail {

// Matrices are column-major: element (row, column) sits at column * 4 + row, which puts the
// diagonal at 0, 5, 10 and 15 and a translation at 12, 13 and 14.
Matrix Identity() {
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

// Returns a * b, which applies b to a point first and then a. The result is built in a separate
// matrix, so a caller may assign it over one of the operands, as MultiplyTop does.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            r[column * 4 + row] = sum;
        }
    return r;
}

} // namespace platform::gl::detail

using namespace platform::gl::detail;

namespace {

// Indexed by Current::StackIndex: model-view, projection, texture. The order must match that
// method.
constexpr std::size_t kStackDepth[3] = {32, 4, 4};

struct EnumName {
    GLenum value;
    const char* name;
};
// Searched from the front by Name. The primitive modes are left out because they are small numbers
// starting at 0 and have their own table, indexed by value. GL_NONE is absent too, so glDrawBuffer
// names it itself.
constexpr EnumName kEnumNames[] = {
    {GL_LINE_SMOOTH, "GL_LINE_SMOOTH"},
    {GL_CULL_FACE, "GL_CULL_FACE"},
    {GL_LIGHTING, "GL_LIGHTING"},
    {GL_DEPTH_TEST, "GL_DEPTH_TEST"},
    {GL_BLEND, "GL_BLEND"},
    {GL_TEXTURE_1D, "GL_TEXTURE_1D"},
    {GL_TEXTURE_2D, "GL_TEXTURE_2D"},
    {GL_MODELVIEW, "GL_MODELVIEW"},
    {GL_PROJECTION, "GL_PROJECTION"},
    {GL_TEXTURE, "GL_TEXTURE"},
    {GL_FLAT, "GL_FLAT"},
    {GL_SMOOTH, "GL_SMOOTH"},
    {GL_FRONT, "GL_FRONT"},
    {GL_BACK, "GL_BACK"},
    {GL_FRONT_AND_BACK, "GL_FRONT_AND_BACK"},
    {GL_BYTE, "GL_BYTE"},
    {GL_UNSIGNED_BYTE, "GL_UNSIGNED_BYTE"},
    {GL_FLOAT, "GL_FLOAT"},
    {GL_ALPHA, "GL_ALPHA"},
    {GL_RGB, "GL_RGB"},
    {GL_RGBA, "GL_RGBA"},
    {GL_LUMINANCE, "GL_LUMINANCE"},
    {GL_NEAREST, "GL_NEAREST"},
    {GL_LINEAR, "GL_LINEAR"},
    {0x2700, "GL_NEAREST_MIPMAP_NEAREST"},
    {0x2701, "GL_LINEAR_MIPMAP_NEAREST"},
    {0x2702, "GL_NEAREST_MIPMAP_LINEAR"},
    {0x2703, "GL_LINEAR_MIPMAP_LINEAR"},
    {GL_TEXTURE_MAG_FILTER, "GL_TEXTURE_MAG_FILTER"},
    {GL_TEXTURE_MIN_FILTER, "GL_TEXTURE_MIN_FILTER"},
    {GL_TEXTURE_WRAP_S, "GL_TEXTURE_WRAP_S"},
    {GL_TEXTURE_WRAP_T, "GL_TEXTURE_WRAP_T"},
    {GL_CLAMP, "GL_CLAMP"},
    {GL_REPEAT, "GL_REPEAT"},
};
// The position is the mode's value, so the order must follow the constants from GL_POINTS (0) to
// GL_POLYGON (9). glBegin checks the range before indexing.
constexpr const char* kModeNames[] = {"GL_POINTS",         "GL_LINES",      "GL_LINE_LOOP",
                                      "GL_LINE_STRIP",     "GL_TRIANGLES",  "GL_TRIANGLE_STRIP",
                                      "GL_TRIANGLE_FAN",   "GL_QUADS",      "GL_QUAD_STRIP",
                                      "GL_POLYGON"};

std::string Hex(unsigned value) {
    char buffer[16];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    return "0x" + std::string(buffer, end);
}

// Falls back to hexadecimal for a value that is not in the table, so the record still shows what
// was passed.
std::string Name(GLenum value) {
    for (const EnumName& e : kEnumNames)
        if (e.value == value) return e.name;
    return Hex(value);
}

std::string Num(double value) {
    // Negative zero compares equal to zero, so both print alike.
    if (value == 0) return "0"; // no "-0"
    char buffer[40];
    // Without a precision, to_chars writes the shortest digits that read back as the same value,
    // independent of the locale.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string Num(float value) {
    if (value == 0) return "0";
    char buffer[40];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string Num(int value) {
    return std::to_string(value);
}

std::string Num(unsigned value) {
    return std::to_string(value);
}

// Joins the names of the set bits in table order, not numeric order: 0x4100 gives
// "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT". An empty mask gives "0". Bits outside the table are
// not shown, but glClear has refused those before calling this.
std::string Mask(GLbitfield mask) {
    static constexpr EnumName bits[] = {{GL_COLOR_BUFFER_BIT, "GL_COLOR_BUFFER_BIT"},
                                        {GL_DEPTH_BUFFER_BIT, "GL_DEPTH_BUFFER_BIT"},
                                        {GL_STENCIL_BUFFER_BIT, "GL_STENCIL_BUFFER_BIT"},
                                        {GL_ACCUM_BUFFER_BIT, "GL_ACCUM_BUFFER_BIT"}};
    std::string text;
    for (const EnumName& bit : bits)
        if (mask & bit.value) text += (text.empty() ? "" : " | ") + std::string(bit.name);
    return text.empty() ? "0" : text;
}

// The calling thread's context under the binding's lock, or none.
class Current {
public:
    // Members are initialised in the order they are declared, so the lock is held before the
    // current context is looked up. Keep m_lock declared first.
    Current() : m_lock(ContextLock()), m_context(CurrentContext()) {}
    // Must be tested before anything else is used, since the other members dereference the context
    // without a check.
    explicit operator bool() const { return m_context != nullptr; }
    Context* operator->() const { return m_context; }
    Context& operator*() const { return *m_context; }

    // Sets the error flag (the first error sticks); always false.
    bool Error(GLenum error) const {
        // A later error is dropped until glGetError resets the flag, so the caller sees the
        // earliest cause.
        if (m_context->error == GL_NO_ERROR) m_context->error = error;
        return false;
    }
    // False (GL_INVALID_OPERATION) between glBegin and glEnd.
    bool OutsideBegin() const { return m_context->inBegin ? Error(GL_INVALID_OPERATION) : true; }

    // Appends the call as numbers and as readable text such as "glVertex2f(1, 2.5)". The two lists
    // are independent and may differ in length: glGenTextures passes one number, the count, but
    // two texts, the count and the list of names.
    void Record(const char* name, std::initializer_list<double> args, const std::vector<std::string>& texts) const {
        platform::gl::RecordedCall call;
        call.name = name;
        call.args.assign(args.begin(), args.end());
        call.text = std::string(name) + "(";
        for (std::size_t i = 0; i < texts.size(); ++i) call.text += (i ? ", " : "") + texts[i];
        call.text += ")";
        m_context->frame.calls.push_back(std::move(call));
    }

    // Any mode other than model-view and projection maps to 2; glMatrixMode lets only GL_TEXTURE
    // through besides those two.
    int StackIndex() const {
        return m_context->matrixMode == GL_MODELVIEW ? 0 : m_context->matrixMode == GL_PROJECTION ? 1 : 2;
    }
    // Needs a stack that is not empty, which glPopMatrix preserves by refusing to remove the last
    // matrix. The reference refers into the stack, so do not hold it across a push or pop.
    Matrix& Top() const { return m_context->stacks[StackIndex()].back(); }

private:
    std::lock_guard<std::mutex> m_lock;
    Context* m_context;
};

// Transforms the point and stores it with the current colour and texture coordinate, so later
// state changes do not alter it. Outside glBegin and glEnd no vertex is kept. Nothing is clipped:
// a point beyond the view volume keeps window coordinates outside the viewport.
void AddVertex(const Current& gl, double x, double y, double z) {
    Context& c = *gl;
    if (!c.inBegin) return;
    platform::gl::RecordedVertex v;
    v.x = x;
    v.y = y;
    v.z = z;
    // Projection times model-view, so the model-view matrix acts on the point first.
    const Matrix m = Multiply(c.stacks[1].back(), c.stacks[0].back());
    double clip[4];
    for (int row = 0; row < 4; ++row) clip[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    // A w of 0 is replaced by 1 to avoid dividing by zero.
    const double w = clip[3] != 0 ? clip[3] : 1;
    // Maps -1..1 onto the viewport. With a viewport of 0, 0, 200, 100, a divided x of 0.5 gives
    // (0.5 + 1) * 200 / 2 = 150, and a y of 0 gives 50. Depth maps to 0..1 in the same way.
    v.winX = c.viewport[0] + (clip[0] / w + 1) * c.viewport[2] / 2;
    v.winY = c.viewport[1] + (clip[1] / w + 1) * c.viewport[3] / 2;
    v.winZ = (clip[2] / w + 1) / 2;
    v.red = c.colour[0];
    v.green = c.colour[1];
    v.blue = c.colour[2];
    v.alpha = c.colour[3];
    v.s = c.texCoord[0];
    v.t = c.texCoord[1];
    c.open.vertices.push_back(v);
}

// Multiplies on the right, so the newest transformation reaches a vertex first. After glOrtho with
// x from 0 to 100, a translation by 10 on the same stack takes x = 5 to 15, and the projection
// then takes 15 to -0.7.
void MultiplyTop(const Current& gl, const Matrix& m) {
    Matrix& top = gl.Top();
    top = Multiply(top, m);
}

float Clamp(float value) {
    return value < 0 ? 0.0f : value > 1 ? 1.0f : value;
}

void Translate(const Current& gl, double x, double y, double z) {
    Matrix m = Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    MultiplyTop(gl, m);
}

bool TextureTarget(GLenum target) {
    return target == GL_TEXTURE_1D || target == GL_TEXTURE_2D;
}

// Serves both the pixel format and the symbolic internal formats of glTexImage2D, so a format
// added here is accepted in both places.
bool PixelFormatEnum(GLenum format) {
    return format == GL_ALPHA || format == GL_RGB || format == GL_RGBA || format == GL_LUMINANCE;
}

} // namespace

void glBegin(GLenum mode) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    // GLenum is unsigned, so this one comparison bounds the index into kModeNames below.
    if (mode > GL_POLYGON) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    gl->inBegin = true;
    gl->open = {};
    gl->open.mode = mode;
    // Depth test and texture can be captured once for the whole primitive because glEnable,
    // glDisable and glBindTexture are refused until glEnd. The texture is 0 while GL_TEXTURE_2D is
    // disabled, even if one is bound.
    gl->open.depthTest = gl->enabled.count(GL_DEPTH_TEST) != 0;
    gl->open.texture = gl->enabled.count(GL_TEXTURE_2D) ? gl->bound2d : 0;
    gl.Record("glBegin", {double(mode)}, {kModeNames[mode]});
}

void glEnd() {
    Current gl;
    if (!gl) return;
    if (!gl->inBegin) {
        gl.Error(GL_INVALID_OPERATION);
        return;
    }
    gl->inBegin = false;
    // Only here does the primitive enter the frame, so a frame read before glEnd lacks it. A pair
    // with no vertices still adds an empty primitive.
    gl->frame.primitives.push_back(std::move(gl->open));
    // A moved-from object has unspecified contents, so it is reset explicitly.
    gl->open = {};
    gl.Record("glEnd", {}, {});
}

void glVertex2f(GLfloat x, GLfloat y) {
    Current gl;
    if (!gl) return;
    // The two-coordinate forms place the vertex at z = 0.
    AddVertex(gl, x, y, 0);
    gl.Record("glVertex2f", {x, y}, {Num(x), Num(y)});
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    Current gl;
    if (!gl) return;
    AddVertex(gl, x, y, z);
    gl.Record("glVertex3f", {x, y, z}, {Num(x), Num(y), Num(z)});
}

void glVertex2d(GLdouble x, GLdouble y) {
    Current gl;
    if (!gl) return;
    AddVertex(gl, x, y, 0);
    gl.Record("glVertex2d", {x, y}, {Num(x), Num(y)});
}

void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    Current gl;
    if (!gl) return;
    AddVertex(gl, x, y, z);
    gl.Record("glVertex3d", {x, y, z}, {Num(x), Num(y), Num(z)});
}

// Allowed inside and outside glBegin and glEnd, so there is no OutsideBegin check. The colour
// applies to vertices added afterwards and is stored unclamped.
void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    Current gl;
    if (!gl) return;
    gl->colour[0] = red;
    gl->colour[1] = green;
    gl->colour[2] = blue;
    // The three-component form makes the colour opaque again, whatever alpha an earlier glColor4f
    // left.
    gl->colour[3] = 1;
    gl.Record("glColor3f", {red, green, blue}, {Num(red), Num(green), Num(blue)});
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    Current gl;
    if (!gl) return;
    gl->colour[0] = red;
    gl->colour[1] = green;
    gl->colour[2] = blue;
    gl->colour[3] = alpha;
    gl.Record("glColor4f", {red, green, blue, alpha}, {Num(red), Num(green), Num(blue), Num(alpha)});
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    Current gl;
    if (!gl) return;
    gl->texCoord[0] = s;
    gl->texCoord[1] = t;
    gl.Record("glTexCoord2f", {s, t}, {Num(s), Num(t)});
}

namespace {
// Gate for glEnable and glDisable, so the enabled set holds nothing else. Here glBegin reads only
// GL_DEPTH_TEST and GL_TEXTURE_2D from it; the other capabilities are kept and recorded without
// changing a primitive.
bool Capability(GLenum cap) {
    return cap == GL_LINE_SMOOTH || cap == GL_CULL_FACE || cap == GL_LIGHTING || cap == GL_DEPTH_TEST ||
           cap == GL_BLEND || cap == GL_TEXTURE_1D || cap == GL_TEXTURE_2D;
}
} // namespace

void glEnable(GLenum cap) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (!Capability(cap)) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    // The set does not count: enabling twice and disabling once leaves the capability off.
    gl->enabled.insert(cap);
    gl.Record("glEnable", {double(cap)}, {Name(cap)});
}

void glDisable(GLenum cap) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (!Capability(cap)) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    gl->enabled.erase(cap);
    gl.Record("glDisable", {double(cap)}, {Name(cap)});
}

void glShadeModel(GLenum mode) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (mode != GL_FLAT && mode != GL_SMOOTH) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    gl->shadeModel = mode;
    gl.Record("glShadeModel", {double(mode)}, {Name(mode)});
}

void glDrawBuffer(GLenum mode) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (mode != GL_NONE && mode != GL_FRONT && mode != GL_BACK && mode != GL_FRONT_AND_BACK) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    // GL_BACK alone needs a double-buffered context; GL_FRONT_AND_BACK is accepted on either kind.
    if (mode == GL_BACK && !gl->doubleBuffered) {
        gl.Error(GL_INVALID_OPERATION);
        return;
    }
    gl->drawBuffer = mode;
    gl.Record("glDrawBuffer", {double(mode)}, {mode == GL_NONE ? std::string("GL_NONE") : Name(mode)});
}

void glGenTextures(GLsizei n, GLuint* textures) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (n < 0) {
        gl.Error(GL_INVALID_VALUE);
        return;
    }
    // A null array with a positive count is ignored: no error is set and nothing is recorded. A
    // count of 0 goes on and is recorded with an empty list.
    if (n > 0 && !textures) return;
    std::string names;
    // Skips names in use, including those first seen by glBindTexture. nextTexture is not advanced
    // after a name is handed out; the new map entry makes the next search step past it. If that
    // latest name is deleted first, it is handed out again.
    for (GLsizei i = 0; i < n; ++i) {
        while (gl->textures.count(gl->nextTexture)) ++gl->nextTexture;
        textures[i] = gl->nextTexture;
        gl->textures[gl->nextTexture] = {};
        names += (i ? " " : "") + Num(gl->nextTexture);
    }
    gl.Record("glGenTextures", {double(n)}, {Num(n), "{" + names + "}"});
}

void glDeleteTextures(GLsizei n, const GLuint* textures) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (n < 0) {
        gl.Error(GL_INVALID_VALUE);
        return;
    }
    if (n > 0 && !textures) return;
    std::string names;
    for (GLsizei i = 0; i < n; ++i) {
        const GLuint name = textures[i];
        names += (i ? " " : "") + Num(name);
        // Name 0 stays in the recorded list, but its entry is not erased.
        if (name == 0) continue;
        gl->textures.erase(name);
        // Both bindings are cleared whichever target the name was used with, so neither points at
        // an erased entry.
        if (gl->bound1d == name) gl->bound1d = 0;
        if (gl->bound2d == name) gl->bound2d = 0;
    }
    gl.Record("glDeleteTextures", {double(n)}, {Num(n), "{" + names + "}"});
}

void glBindTexture(GLenum target, GLuint texture) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (!TextureTarget(target)) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    // Creates the entry if the name is new, so a name need not come from glGenTextures.
    TextureObject& object = gl->textures[texture];
    // The first bind fixes the target of a nonzero name, and binding it to the other target later
    // is an error. Name 0 is exempt and can be bound to both.
    if (texture != 0 && object.target != 0 && object.target != target) {
        gl.Error(GL_INVALID_OPERATION);
        return;
    }
    if (texture != 0) object.target = target;
    (target == GL_TEXTURE_2D ? gl->bound2d : gl->bound1d) = texture;
    gl.Record("glBindTexture", {double(target), double(texture)}, {Name(target), Num(texture)});
}

void glTexParameteri(GLenum target, GLenum pname, GLint param) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    // The comparisons are unsigned, so a negative parameter becomes a large value that matches
    // none of them.
    const GLenum value = static_cast<GLenum>(param);
    bool valid = false;
    switch (pname) {
    case GL_TEXTURE_MAG_FILTER:
        valid = value == GL_NEAREST || value == GL_LINEAR;
        break;
    case GL_TEXTURE_MIN_FILTER:
        // The range covers the four mipmap filters, which are valid for minifying but not for
        // magnifying.
        valid = value == GL_NEAREST || value == GL_LINEAR || (value >= 0x2700 && value <= 0x2703);
        break;
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T:
        valid = value == GL_CLAMP || value == GL_REPEAT;
        break;
    default:
        break;
    }
    if (!TextureTarget(target) || !valid) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    // The parameter belongs to the texture bound to the target, so bind first. With none bound it
    // goes to entry 0.
    gl->textures[target == GL_TEXTURE_2D ? gl->bound2d : gl->bound1d].parameters[pname] = param;
    gl.Record("glTexParameteri", {double(target), double(pname), double(param)},
              {Name(target), Name(pname), Name(value)});
}

void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid*) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    // Enumerants are checked before sizes, so a call wrong in both ways reports GL_INVALID_ENUM.
    if (target != GL_TEXTURE_2D || !PixelFormatEnum(format) ||
        (type != GL_BYTE && type != GL_UNSIGNED_BYTE && type != GL_FLOAT)) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    // The internal format may be a plain component count from 1 to 4 or a symbolic format; the
    // record shows the first as a number and the second by name.
    const bool components = internalformat >= 1 && internalformat <= 4;
    if (level < 0 || width < 0 || height < 0 || (border != 0 && border != 1) ||
        (!components && !PixelFormatEnum(static_cast<GLenum>(internalformat)))) {
        gl.Error(GL_INVALID_VALUE);
        return;
    }
    // Only the base image describes the texture. Other mipmap levels are checked and recorded but
    // leave the stored size and formats alone.
    if (level == 0) {
        TextureObject& object = gl->textures[gl->bound2d];
        object.width = width;
        object.height = height;
        object.internalFormat = internalformat;
        object.format = format;
        object.type = type;
    }
    gl.Record("glTexImage2D",
              {double(target), double(level), double(internalformat), double(width), double(height), double(border),
               double(format), double(type)},
              {Name(target), Num(level),
               components ? Num(internalformat) : Name(static_cast<GLenum>(internalformat)), Num(width), Num(height),
               Num(border), Name(format), Name(type)});
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (width < 0 || height < 0) {
        gl.Error(GL_INVALID_VALUE);
        return;
    }
    // Affects later vertices only, since those already added hold finished window coordinates. A
    // width or height of 0 is accepted.
    gl->viewport[0] = x;
    gl->viewport[1] = y;
    gl->viewport[2] = width;
    gl->viewport[3] = height;
    gl.Record("glViewport", {double(x), double(y), double(width), double(height)},
              {Num(x), Num(y), Num(width), Num(height)});
}

void glMatrixMode(GLenum mode) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) {
        gl.Error(GL_INVALID_ENUM);
        return;
    }
    gl->matrixMode = mode;
    gl.Record("glMatrixMode", {double(mode)}, {Name(mode)});
}

void glLoadIdentity() {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    gl.Top() = Identity();
    gl.Record("glLoadIdentity", {}, {});
}

void glPushMatrix() {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    auto& stack = gl->stacks[gl.StackIndex()];
    // Checked before the push, so the depth counts the current matrix: a projection stack holding
    // 4 matrices refuses another.
    if (stack.size() >= kStackDepth[gl.StackIndex()]) {
        gl.Error(GL_STACK_OVERFLOW);
        return;
    }
    // Duplicates the top, so the current matrix keeps its value until it is changed.
    stack.push_back(stack.back());
    gl.Record("glPushMatrix", {}, {});
}

void glPopMatrix() {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    auto& stack = gl->stacks[gl.StackIndex()];
    // The last matrix must remain, because Top and AddVertex read the back of the stack
    // unconditionally.
    if (stack.size() <= 1) {
        gl.Error(GL_STACK_UNDERFLOW);
        return;
    }
    stack.pop_back();
    gl.Record("glPopMatrix", {}, {});
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    Translate(gl, x, y, z);
    gl.Record("glTranslatef", {x, y, z}, {Num(x), Num(y), Num(z)});
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    Translate(gl, x, y, z);
    gl.Record("glTranslated", {x, y, z}, {Num(x), Num(y), Num(z)});
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    // Each pair is a divisor below, so equal planes are refused first. Reversed planes are
    // accepted and flip that axis.
    if (left == right || bottom == top || zNear == zFar) {
        gl.Error(GL_INVALID_VALUE);
        return;
    }
    Matrix m{};
    // Scales and shifts each range onto -1..1. With left 0 and right 200, m[0] is 0.01 and m[12]
    // is -1, so x = 50 becomes -0.5. The z scale is negated because the view looks down negative
    // z.
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = -2 / (zFar - zNear);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(zFar + zNear) / (zFar - zNear);
    m[15] = 1;
    MultiplyTop(gl, m);
    gl.Record("glOrtho", {left, right, bottom, top, zNear, zFar},
              {Num(left), Num(right), Num(bottom), Num(top), Num(zNear), Num(zFar)});
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    // Half the field of view in radians; acos(-1) is pi.
    const double half = fovy / 2 * std::acos(-1.0) / 180;
    const double depth = zFar - zNear;
    const double sine = std::sin(half);
    if (depth != 0 && sine != 0 && aspect != 0) {
        const double cotangent = std::cos(half) / sine;
        Matrix m{};
        // For a fovy of 90 the half angle is 45 degrees and the cotangent 1; an aspect of 2 then
        // gives 0.5 for x and 1 for y.
        m[0] = cotangent / aspect;
        m[5] = cotangent;
        m[10] = -(zFar + zNear) / depth;
        // With m[11] at -1 and m[15] at 0, w becomes -z, so distant points shrink when AddVertex
        // divides. For near 1 and far 3, m[10] is -2 and m[14] is -3: z = -1 ends at window depth
        // 0 and z = -3 at depth 1.
        m[11] = -1;
        m[14] = -2 * zNear * zFar / depth;
        MultiplyTop(gl, m);
    }
    // Recorded even when the matrix was left unchanged.
    gl.Record("gluPerspective", {fovy, aspect, zNear, zFar}, {Num(fovy), Num(aspect), Num(zNear), Num(zFar)});
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    // The state keeps clamped values, while the record shows the arguments as passed.
    gl->clearColour[0] = Clamp(red);
    gl->clearColour[1] = Clamp(green);
    gl->clearColour[2] = Clamp(blue);
    gl->clearColour[3] = Clamp(alpha);
    gl.Record("glClearColor", {red, green, blue, alpha}, {Num(red), Num(green), Num(blue), Num(alpha)});
}

void glClear(GLbitfield mask) {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    const GLbitfield all = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT;
    if (mask & ~all) {
        gl.Error(GL_INVALID_VALUE);
        return;
    }
    // Only the call is recorded: primitives already in the frame stay there. A mask of 0 is
    // accepted.
    gl.Record("glClear", {double(mask)}, {Mask(mask)});
}

void glFlush() {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    // Does not end the frame; it only adds the call to it.
    gl.Record("glFlush", {}, {});
}

void glFinish() {
    Current gl;
    if (!gl || !gl.OutsideBegin()) return;
    gl.Record("glFinish", {}, {});
}

GLenum glGetError() {
    Current gl;
    if (!gl) return GL_NO_ERROR;
    // The query itself is an error here: it answers 0 and leaves the flag to be read after glEnd.
    if (gl->inBegin) {
        gl.Error(GL_INVALID_OPERATION);
        return GL_NO_ERROR;
    }
    const GLenum error = gl->error;
    // Reading clears the flag so that the next error can be stored. The query is not recorded, so
    // checking for errors does not alter a frame.
    gl->error = GL_NO_ERROR;
    return error;
}
