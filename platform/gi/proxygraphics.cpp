// The proxy graphics of an entity of the suite's own classes, as a drawing
// file keeps them for other programs: what the entity draws, in world
// coordinates, in the binary form of the file format's proxy graphics (a
// header of the total size and the number of commands, then each command as
// its size, its type and its data, little-endian). Lines and polylines are
// polylines (type 6), filled outlines polygons (7), circles circles (2), arcs
// circular arcs (4), texts Unicode texts (36); a polyline with widths or
// bulges, a mesh, a shell and a text drawn through a transform that does not
// keep its shape (one that stretches or mirrors) by their outlines. Traits
// are left out: the primitives take the entity's own properties.
#include "base/codepage.h"
#include "db/dbproxypicture.h"
#include "gi/gidraw.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum Command : std::uint32_t {
    kCircle = 2,
    kCircularArc = 4,
    kPolyline = 6,
    kPolygon = 7,
    kUnicodeText = 36,
};

class Encoder {
public:
    void polyline(Command type, const std::vector<AcGePoint3d>& points) {
        if (points.size() < 2) return;
        begin(type);
        u32(static_cast<std::uint32_t>(points.size()));
        for (const AcGePoint3d& p : points)
            point(p);
        end();
    }
    void circle(const AcGePoint3d& centre, double radius, const AcGeVector3d& normal) {
        begin(kCircle);
        point(centre);
        real(radius);
        vector(normal);
        end();
    }
    void arc(const AcGePoint3d& centre, double radius, const AcGeVector3d& normal, const AcGeVector3d& start,
             double sweep) {
        begin(kCircularArc);
        point(centre);
        real(radius);
        vector(normal);
        vector(start);
        real(sweep);
        u32(0); // a simple arc
        end();
    }
    void text(const AcGePoint3d& at, const AcGeVector3d& normal, const AcGeVector3d& direction, double height,
              double widthFactor, double oblique, const std::wstring& content) {
        if (content.empty()) return;
        begin(kUnicodeText);
        point(at);
        vector(normal);
        vector(direction);
        real(height);
        real(widthFactor);
        real(oblique);
        mOut += platform::WideToUtf16LE(content);
        u16(0);
        while ((mOut.size() - mStart) % 4 != 0)
            mOut.push_back('\0');
        end();
    }
    std::string finish() const {
        if (mCount == 0) return std::string();
        std::string out;
        put32(out, static_cast<std::uint32_t>(mOut.size() + 8));
        put32(out, mCount);
        return out + mOut;
    }

private:
    static void put32(std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void begin(Command type) {
        mStart = mOut.size();
        put32(mOut, 0); // the size, filled in at the end
        put32(mOut, type);
    }
    void end() {
        const auto size = static_cast<std::uint32_t>(mOut.size() - mStart);
        for (int i = 0; i < 4; ++i)
            mOut[mStart + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        ++mCount;
    }
    void u16(std::uint16_t v) {
        mOut.push_back(static_cast<char>(v & 0xFF));
        mOut.push_back(static_cast<char>(v >> 8));
    }
    void u32(std::uint32_t v) { put32(mOut, v); }
    void real(double v) {
        char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        mOut.append(bytes, sizeof v);
    }
    void point(const AcGePoint3d& p) {
        real(p.x);
        real(p.y);
        real(p.z);
    }
    void vector(const AcGeVector3d& v) {
        real(v.x);
        real(v.y);
        real(v.z);
    }

    std::string mOut;
    std::size_t mStart = 0;
    std::uint32_t mCount = 0;
};

// Whether the transform keeps shapes: a uniform scale with a turn and a
// shift, no mirror. A text keeps its form under it (its height scaled);
// under any other transform it is drawn as the outline of its box.
bool similarity(const AcGeMatrix3d& m) {
    return !m.isPerspective() && m.isUniScaledOrtho() && m.det() > 0;
}

bool proxyGraphics(AcDbEntity* entity, std::string& graphics) {
    AcGiRecordingDraw rec(entity->database());
    rec.drawEntity(entity);
    Encoder out;
    for (const AcGiPrimitive& p : rec.primitives()) {
        const std::vector<AcGePoint3d> world = p.worldPoints();
        const bool plain = p.transform.isEqualTo(AcGeMatrix3d::kIdentity);
        if (p.kind == AcGiPrimitive::kPolyline || p.kind == AcGiPrimitive::kPolygon) {
            out.polyline(p.kind == AcGiPrimitive::kPolygon ? kPolygon : kPolyline, world);
        } else if (p.kind == AcGiPrimitive::kCircle && plain && !world.empty()) {
            out.circle(world[0], p.radius, p.normal);
        } else if (p.kind == AcGiPrimitive::kArc && plain && !world.empty()) {
            out.arc(world[0], p.radius, p.normal, p.startVector, p.sweep);
        } else if (p.kind == AcGiPrimitive::kText && (plain || similarity(p.transform))) {
            if (!world.empty()) {
                const double scale = plain ? 1.0 : p.transform.scale();
                const AcGeVector3d normal = plain ? p.normal : (p.transform * p.normal).normal();
                const AcGeVector3d direction = plain ? p.direction : (p.transform * p.direction).normal();
                out.text(world[0], normal, direction, p.height * scale, p.widthFactor, p.oblique, p.text);
            }
        } else if (p.kind == AcGiPrimitive::kCircle || p.kind == AcGiPrimitive::kArc ||
                   p.kind == AcGiPrimitive::kPline || p.kind == AcGiPrimitive::kMesh ||
                   p.kind == AcGiPrimitive::kShell || p.kind == AcGiPrimitive::kText) {
            std::vector<AcGePoint3d> outline;
            acgiPrimitiveOutline(p, outline);
            // A text's box, closed.
            if (p.kind == AcGiPrimitive::kText && !outline.empty()) outline.push_back(outline.front());
            out.polyline(kPolyline, outline);
        }
    }
    graphics = out.finish();
    return !graphics.empty();
}

[[maybe_unused]] const bool gProxyGraphicsRegistered = [] {
    acdbSetProxyGraphicsHook(&proxyGraphics);
    return true;
}();

} // namespace
