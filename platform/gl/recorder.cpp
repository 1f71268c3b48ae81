/*
 * Gives access to recorded frames and turns them into text or SVG. The query functions take the
 * context lock, look up the handle and return copies, so a result does not change as drawing goes
 * on. DumpEndedFrame picks the mode and folder from SetFrameDump or else the environment, formats
 * the context's last frame and writes it to a file of its own. It takes no lock itself although it
 * reads shared state, so its caller must hold the context lock and have stored the ended frame and
 * its count first.
 */
#include "gl/recorder.h"

#include "base/atomicfile.h"
#include "glcontext.h"

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>

namespace platform::gl {

namespace {

struct DumpSetting {
    bool overridden = false;
    DumpMode mode = DumpMode::kOff;
    std::string folder;
};

DumpSetting& TheDumpSetting() {
    // Allocated once and not destroyed, so it stays usable while other static objects are torn
    // down at exit.
    static auto* setting = new DumpSetting;
    return *setting;
}

// A setting made by SetFrameDump replaces the environment entirely, folder included, even when its
// mode is off. Otherwise the variables are read afresh on each call, and an unknown mode leaves
// dumping off.
DumpSetting EffectiveDump() {
    const DumpSetting& set = TheDumpSetting();
    if (set.overridden) return set;
    DumpSetting fromEnvironment;
    const char* mode = std::getenv("SUITE_GL_DUMP");
    if (mode && std::strcmp(mode, "text") == 0) fromEnvironment.mode = DumpMode::kText;
    if (mode && std::strcmp(mode, "svg") == 0) fromEnvironment.mode = DumpMode::kSvg;
    if (const char* folder = std::getenv("SUITE_GL_DUMP_DIR")) fromEnvironment.folder = folder;
    return fromEnvironment;
}

// Prints at most three decimals without trailing zeros: 12.5 gives "12.5" and 100 gives "100",
// since the trimming stops at the decimal point. A tiny negative such as -0.0001 is first cut to
// "-0" and then returned as "0".
std::string Coordinate(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Colour(float red, float green, float blue) {
    // Clamps first, because recorded colours may lie outside 0..1 and would need more than two hex
    // digits. A value of 0.5 gives 127.5, rounded to 128, or "80".
    auto byte = [](float v) { return static_cast<int>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(red), byte(green), byte(blue));
    return buffer;
}

// Builds the SVG for one frame. It keeps a reference to the frame, which must outlive the writer.
class SvgWriter {
public:
    explicit SvgWriter(const Frame& frame) : m_frame(frame) {
        // A viewport without a positive size becomes 1, so the image is never empty.
        m_width = frame.viewport[2] > 0 ? frame.viewport[2] : 1;
        m_height = frame.viewport[3] > 0 ? frame.viewport[3] : 1;
    }

    std::string Write() {
        m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        m_out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(m_width) + "\" height=\"" +
                 std::to_string(m_height) + "\" viewBox=\"0 0 " + std::to_string(m_width) + " " +
                 std::to_string(m_height) + "\">\n";
        // SVG paints in document order, so the background must come first. Primitives follow in
        // recorded order, and their depth values are not consulted.
        m_out += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(m_width) + "\" height=\"" +
                 std::to_string(m_height) + "\" fill=\"" +
                 Colour(m_frame.clearColor[0], m_frame.clearColor[1], m_frame.clearColor[2]) + "\"/>\n";
        for (const RecordedPrimitive& p : m_frame.primitives) Primitive(p);
        m_out += "</svg>\n";
        return m_out;
    }

private:
    std::string Point(const RecordedVertex& v) const {
        // Makes the position relative to the viewport and flips y, which grows upwards in GL and
        // downwards in SVG: with a height of 100 and an origin of 0, winY 25 becomes 75. Callers
        // that need separate attributes split the result at the comma.
        return Coordinate(v.winX - m_frame.viewport[0]) + "," +
               Coordinate(m_height - (v.winY - m_frame.viewport[1]));
    }

    void Line(const RecordedVertex& a, const RecordedVertex& b) {
        const std::string from = Point(a), to = Point(b);
        const std::size_t ca = from.find(','), cb = to.find(',');
        m_out += "<line x1=\"" + from.substr(0, ca) + "\" y1=\"" + from.substr(ca + 1) + "\" x2=\"" +
                 to.substr(0, cb) + "\" y2=\"" + to.substr(cb + 1) + "\" stroke=\"" +
                 Colour(a.red, a.green, a.blue) + "\" stroke-width=\"1\"/>\n";
    }

    // Writes one element in the colour of its first vertex; colours are not blended across it. A
    // nonzero texture is noted by name in an attribute, not drawn.
    void Shape(const char* element, const std::vector<const RecordedVertex*>& vertices, bool filled,
               GLuint texture) {
        if (vertices.empty()) return;
        std::string points;
        for (const RecordedVertex* v : vertices) points += (points.empty() ? "" : " ") + Point(*v);
        const std::string colour = Colour(vertices[0]->red, vertices[0]->green, vertices[0]->blue);
        m_out += std::string("<") + element + " points=\"" + points + "\" ";
        m_out += filled ? "fill=\"" + colour + "\"" : "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1\"";
        if (texture) m_out += " data-texture=\"" + std::to_string(texture) + "\"";
        m_out += "/>\n";
    }

    void Primitive(const RecordedPrimitive& p) {
        const auto& v = p.vertices;
        const std::size_t n = v.size();
        // Vertices that do not complete an element are dropped, as with the fifth of five GL_LINES
        // vertices. The loop bounds add to i instead of subtracting from n, because n is unsigned
        // and would wrap for short lists.
        switch (p.mode) {
        case GL_POINTS:
            for (const RecordedVertex& x : v) {
                const std::string at = Point(x);
                const std::size_t c = at.find(',');
                m_out += "<circle cx=\"" + at.substr(0, c) + "\" cy=\"" + at.substr(c + 1) + "\" r=\"0.5\" fill=\"" +
                         Colour(x.red, x.green, x.blue) + "\"/>\n";
            }
            break;
        case GL_LINES:
            for (std::size_t i = 0; i + 1 < n; i += 2) Line(v[i], v[i + 1]);
            break;
        case GL_LINE_STRIP:
        case GL_LINE_LOOP: {
            std::vector<const RecordedVertex*> all;
            for (const RecordedVertex& x : v) all.push_back(&x);
            // A polygon element closes itself, which supplies the loop's last edge; a polyline
            // stays open.
            if (n >= 2) Shape(p.mode == GL_LINE_LOOP ? "polygon" : "polyline", all, false, 0);
            break;
        }
        case GL_TRIANGLES:
            for (std::size_t i = 0; i + 2 < n; i += 3) Shape("polygon", {&v[i], &v[i + 1], &v[i + 2]}, true, p.texture);
            break;
        case GL_TRIANGLE_STRIP:
            // Each vertex after the second completes a triangle with the two before it, so 5
            // vertices give 3 triangles.
            for (std::size_t i = 0; i + 2 < n; ++i) Shape("polygon", {&v[i], &v[i + 1], &v[i + 2]}, true, p.texture);
            break;
        case GL_TRIANGLE_FAN:
            // All triangles share vertex 0, so the loop starts at 1.
            for (std::size_t i = 1; i + 1 < n; ++i) Shape("polygon", {&v[0], &v[i], &v[i + 1]}, true, p.texture);
            break;
        case GL_QUADS:
            for (std::size_t i = 0; i + 3 < n; i += 4)
                Shape("polygon", {&v[i], &v[i + 1], &v[i + 2], &v[i + 3]}, true, p.texture);
            break;
        case GL_QUAD_STRIP:
            // Strip vertices come in pairs across the strip, so the last two are swapped to walk
            // round the outline; in stored order the quad would cross itself. Six vertices give 2
            // quads.
            for (std::size_t i = 0; i + 3 < n; i += 2)
                Shape("polygon", {&v[i], &v[i + 1], &v[i + 3], &v[i + 2]}, true, p.texture);
            break;
        case GL_POLYGON: {
            std::vector<const RecordedVertex*> all;
            for (const RecordedVertex& x : v) all.push_back(&x);
            if (n >= 3) Shape("polygon", all, true, p.texture);
            break;
        }
        default:
            break;
        }
    }

    const Frame& m_frame;
    int m_width = 1, m_height = 1;
    std::string m_out;
};

} // namespace

namespace detail {

// Viewport and clear colour live in the context while drawing, so they are copied in here to let
// the frame be drawn without it.
Frame Snapshot(const Context& context, const Frame& frame) {
    Frame copy = frame;
    for (int i = 0; i < 4; ++i) {
        copy.viewport[i] = context.viewport[i];
        copy.clearColor[i] = context.clearColour[i];
    }
    return copy;
}

void DumpEndedFrame(const Context& context) {
    const DumpSetting dump = EffectiveDump();
    if (dump.mode == DumpMode::kOff) return;
    const bool svg = dump.mode == DumpMode::kSvg;
    // An empty folder means the working directory, which also ensures that back() below has a
    // character to read.
    std::string path = dump.folder.empty() ? std::string(".") : dump.folder;
    if (path.back() != '/') path += '/';
    // The context id and frame count keep dumps apart: context 2 with 3 frames ended gives
    // "gl-2-3.svg" or "gl-2-3.txt".
    path += "gl-" + std::to_string(context.id) + "-" + std::to_string(context.framesEnded) + (svg ? ".svg" : ".txt");
    const std::string content = svg ? FrameSvg(context.last) : FrameText(context.last);
    // A failed write is reported on stderr only and does not disturb the drawing program.
    if (!platform::ReplaceFileContents(path, content, false))
        std::fprintf(stderr, "gl: cannot write the frame dump %s\n", path.c_str());
}

} // namespace detail

Frame CurrentFrame(HGLRC context) {
    std::lock_guard<std::mutex> lock(detail::ContextLock());
    const detail::Context* c = detail::FindContext(context);
    // An unknown handle gives an empty frame. A primitive still between glBegin and glEnd is not
    // included.
    return c ? detail::Snapshot(*c, c->frame) : Frame{};
}

Frame LastFrame(HGLRC context) {
    std::lock_guard<std::mutex> lock(detail::ContextLock());
    const detail::Context* c = detail::FindContext(context);
    return c ? c->last : Frame{};
}

unsigned FramesEnded(HGLRC context) {
    std::lock_guard<std::mutex> lock(detail::ContextLock());
    const detail::Context* c = detail::FindContext(context);
    // A result of 0 can mean either an unknown handle or a context that has ended no frame.
    return c ? c->framesEnded : 0;
}

std::optional<PIXELFORMATDESCRIPTOR> KeptPixelFormatDescriptor(HDC hdc) {
    std::lock_guard<std::mutex> lock(detail::ContextLock());
    PIXELFORMATDESCRIPTOR descriptor{};
    if (!detail::KeptDescriptor(hdc, descriptor)) return std::nullopt;
    return descriptor;
}

std::string FrameText(const Frame& frame) {
    std::string text;
    for (const RecordedCall& call : frame.calls) text += call.text + "\n";
    return text;
}

std::string FrameSvg(const Frame& frame) {
    return SvgWriter(frame).Write();
}

void SetFrameDump(DumpMode mode, const std::string& nativeFolder) {
    std::lock_guard<std::mutex> lock(detail::ContextLock());
    DumpSetting& setting = TheDumpSetting();
    // Nothing here resets this, so after the first call the environment variables are no longer
    // consulted.
    setting.overridden = true;
    setting.mode = mode;
    setting.folder = nativeFolder;
}

} // namespace platform::gl
