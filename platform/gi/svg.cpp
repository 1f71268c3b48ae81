#include "gi/svg.h"
#include "ge/planegeom.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/textstyle.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// The alignment of the justified text whose primitive is being drawn, if
// one is (entitydraw.cpp).
bool acgiDrawnTextAnchor(AcGePoint3d& at, double& share);

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFallbackFonts = "SimSun, 'Noto Sans CJK SC', 'Source Han Sans SC', 'WenQuanYi Micro "
                                       "Hei', 'Droid Sans Fallback', sans-serif";

// XML-escaped UTF-8 of a wide string; characters XML cannot carry (control
// characters, lone surrogates) are dropped.
std::string xmlText(const std::wstring& s) {
    std::string out;
    for (wchar_t wc : s) {
        auto c = static_cast<char32_t>(wc);
        switch (c) {
        case U'&':
            out += "&amp;";
            continue;
        case U'<':
            out += "&lt;";
            continue;
        case U'>':
            out += "&gt;";
            continue;
        case U'"':
            out += "&quot;";
            continue;
        case U'\'':
            out += "&apos;";
            continue;
        default:
            break;
        }
        if ((c < 0x20 && c != 0x9) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF ||
            c > 0x10FFFF)
            continue;
        platform::AppendUtf8(out, c);
    }
    return out;
}

std::string hexColor(unsigned rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFF);
    return buf;
}

struct Bounds {
    bool empty = true;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void add(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// An infinite line or ray, drawn once the extents are known.
struct Deferred {
    size_t index; // position in the element list
    AcGePoint3d base, through;
    bool ray;
    std::string style;
};

class SvgSink : public AcGiGeometrySink {
public:
    using Page = AcGiSvgOptions::Page;
    SvgSink(const AcGiSvgOptions& o, double unitsPerMillimetre)
        : opt(o), unitsPerMillimetre(unitsPerMillimetre > 0 && std::isfinite(unitsPerMillimetre) ? unitsPerMillimetre
                                                                                                   : 1.0) {
        double lum = 0.299 * ((o.background >> 16) & 0xFF) + 0.587 * ((o.background >> 8) & 0xFF) +
                     0.114 * (o.background & 0xFF);
        foreground = lum >= 128 ? 0x000000 : 0xFFFFFF;
    }

    const AcGiSvgOptions& opt;
    // Drawing units to a millimetre of the sheet the drawing is plotted on.
    double unitsPerMillimetre;
    unsigned foreground;
    std::vector<std::string> elements;
    std::vector<Deferred> deferred;
    Bounds bounds;

    std::string num(double v) const {
        if (!std::isfinite(v)) v = 0;
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed,
                               std::clamp(opt.precision, 0, 12));
        std::string s(buf, r.ptr);
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0')
                s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
        if (s == "-0" || s.empty()) s = "0";
        return s;
    }
    std::string pt(const AcGePoint3d& p) const { return num(p.x) + "," + num(-p.y); }

    std::string colorOf(const AcGiPrimitive& p) const {
        const AcCmColor& c = p.resolvedColor;
        if (c.isByLayer() || c.isByBlock() || c.isNone() || c.isForeground()) return hexColor(foreground);
        if (c.isByACI() && (c.colorIndex() == 0 || c.colorIndex() > 255)) return hexColor(foreground);
        return hexColor(c.rgb());
    }
    std::string strokeStyle(const AcGiPrimitive& p) const {
        // The lineweight in pixels of the sheet (at 96 per inch), turned
        // into the picture's units in finish().
        double px = std::max(0.25, static_cast<int>(p.resolvedLineWeight) / 100.0 * 96.0 / 25.4);
        return "fill=\"none\" stroke=\"" + colorOf(p) + "\" stroke-width=\"\x01" + num(px) + "\x01\"";
    }
    std::string widthStyle(const AcGiPrimitive& p, double width) const {
        return "fill=\"none\" stroke=\"" + colorOf(p) + "\" stroke-width=\"" + num(width) + "\"";
    }

    // Points of an arc in order (world), about c from u through the signed
    // sweep about n, mapped by m.
    static void sampleArc(const AcGeMatrix3d& m, const AcGePoint3d& c, const AcGeVector3d& u,
                          const AcGeVector3d& n, double sweep, std::vector<AcGePoint3d>& out,
                          bool skipFirst = false) {
        AcGeVector3d nn = n.length() > ge::kZeroLength ? n / n.length() : AcGeVector3d(0, 0, 1);
        AcGeVector3d v = nn.crossProduct(u);
        int count = std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * 96)));
        for (int i = skipFirst ? 1 : 0; i <= count; ++i) {
            double t = sweep * i / count;
            out.push_back(m * (c + u * std::cos(t) + v * std::sin(t)));
        }
    }

    // The arc's screen form when the transform keeps it a circular arc in
    // the drawing plane: centre, radius and whether it turns clockwise on
    // the screen.
    static bool planarArc(const AcGiPrimitive& p, const AcGeVector3d& normal, double& radiusScale,
                          bool& mirrored) {
        const AcGeMatrix3d& m = p.transform;
        AcGeVector3d wn = m * normal;
        if (wn.length() <= ge::kZeroLength) return false;
        wn = wn / wn.length();
        if (std::fabs(wn.x) > ge::kRelTol || std::fabs(wn.y) > ge::kRelTol) return false;
        // The transform must scale both in-plane directions alike.
        AcGeVector3d a = m * AcGeVector3d(1, 0, 0), b = m * AcGeVector3d(0, 1, 0),
                     cz = m * AcGeVector3d(0, 0, 1);
        double la = a.length(), lb = b.length(), lc = cz.length();
        if (std::fabs(la - lb) > ge::kRelTol * std::max(1.0, la) ||
            std::fabs(la - lc) > ge::kRelTol * std::max(1.0, la) ||
            std::fabs(a.dotProduct(b)) > ge::kRelTol * la * lb ||
            std::fabs(a.dotProduct(cz)) > ge::kRelTol * la * lc ||
            std::fabs(b.dotProduct(cz)) > ge::kRelTol * lb * lc)
            return false;
        radiusScale = la;
        mirrored = wn.z < 0;
        return true;
    }

    std::string arcPath(const AcGiPrimitive& p, const AcGePoint3d& c, const AcGeVector3d& u,
                        const AcGeVector3d& n, double sweep, bool moveTo) {
        double scale = 1;
        bool mirrored = false;
        std::string d;
        if (planarArc(p, n, scale, mirrored)) {
            AcGeVector3d nn = n / n.length();
            AcGeVector3d v = nn.crossProduct(u);
            auto at = [&](double t) { return p.transform * (c + u * std::cos(t) + v * std::sin(t)); };
            double r = u.length() * scale;
            // With y flipped the drawing keeps its look: counter-clockwise
            // in the world (seen from +Z) is counter-clockwise on the screen,
            // which is SVG's negative-angle direction (sweep flag 0).
            bool ccw = (sweep >= 0) != mirrored;
            int spans = std::fabs(sweep) > kPi ? 2 : 1;
            if (moveTo) d += "M" + pt(at(0));
            for (int i = 1; i <= spans; ++i) {
                d += "A" + num(r) + "," + num(r) + " 0 0," + (ccw ? "0 " : "1 ") + pt(at(sweep * i / spans));
            }
            for (const AcGePoint3d& q : {at(0), at(sweep), at(sweep / 2)})
                bounds.add(q.x, q.y);
            return d;
        }
        std::vector<AcGePoint3d> pts;
        sampleArc(p.transform, c, u, n, sweep, pts, !moveTo);
        for (size_t i = 0; i < pts.size(); ++i) {
            d += i == 0 && moveTo ? 'M' : 'L';
            d += pt(pts[i]);
        }
        return d;
    }

    void addBounds(const AcGiPrimitive& p) {
        std::vector<AcGePoint3d> pts;
        acgiPrimitiveOutline(p, pts);
        for (const auto& q : pts)
            bounds.add(q.x, q.y);
    }

    bool add(const AcGiPrimitive& drawn) override {
        // On a page every primitive goes through the world-to-page mapping.
        AcGiPrimitive onPage;
        if (opt.page.active) {
            onPage = drawn;
            onPage.transform = opt.page.toPage * drawn.transform;
        }
        const AcGiPrimitive& p = opt.page.active ? onPage : drawn;
        addBounds(p);
        switch (p.kind) {
        case AcGiPrimitive::kPolyline:
            polyline(p);
            break;
        case AcGiPrimitive::kPolygon:
            polygon(p, p.worldPoints());
            break;
        case AcGiPrimitive::kCircle:
        case AcGiPrimitive::kArc:
            arc(p);
            break;
        case AcGiPrimitive::kText:
            text(p);
            break;
        case AcGiPrimitive::kXline:
        case AcGiPrimitive::kRay:
            if (p.points.size() == 2) {
                deferred.push_back({elements.size(), p.transform * p.points[0], p.transform * p.points[1],
                                    p.kind == AcGiPrimitive::kRay, strokeStyle(p)});
                elements.emplace_back();
            }
            break;
        case AcGiPrimitive::kPline:
            pline(p);
            break;
        case AcGiPrimitive::kMesh:
            mesh(p);
            break;
        case AcGiPrimitive::kShell:
            shell(p);
            break;
        case AcGiPrimitive::kExtents:
            break;
        }
        return false;
    }

    void polyline(const AcGiPrimitive& p) {
        std::vector<AcGePoint3d> w = p.worldPoints();
        if (w.size() == 1) {
            elements.push_back("<path d=\"M" + pt(w[0]) + "h0\" " + strokeStyle(p) +
                               " stroke-linecap=\"round\"/>");
            return;
        }
        std::string pts;
        for (size_t i = 0; i < w.size(); ++i) {
            if (i) pts += ' ';
            pts += pt(w[i]);
        }
        std::string style = strokeStyle(p);
        if (p.constantWidth > 0) style = widthStyle(p, p.constantWidth * p.transform.scale());
        elements.push_back("<polyline points=\"" + pts + "\" " + style + "/>");
    }

    void polygon(const AcGiPrimitive& p, const std::vector<AcGePoint3d>& w) {
        if (w.size() < 2) return;
        std::string pts;
        for (size_t i = 0; i < w.size(); ++i) {
            if (i) pts += ' ';
            pts += pt(w[i]);
        }
        if (p.traits.fillType == kAcGiFillAlways)
            elements.push_back("<polygon points=\"" + pts + "\" fill=\"" + colorOf(p) +
                               "\" stroke=\"none\"/>");
        else
            elements.push_back("<polygon points=\"" + pts + "\" " + strokeStyle(p) + "/>");
    }

    void arc(const AcGiPrimitive& p) {
        if (p.points.empty() || p.radius <= 0) return;
        const AcGePoint3d& c = p.points[0];
        AcGeVector3d u = p.startVector * p.radius;
        bool full = p.kind == AcGiPrimitive::kCircle || std::fabs(p.sweep) >= 2 * kPi - ge::kFullTurnTol;
        double scale = 1;
        bool mirrored = false;
        if (full && planarArc(p, p.normal, scale, mirrored)) {
            AcGePoint3d wc = p.transform * c;
            elements.push_back("<circle cx=\"" + num(wc.x) + "\" cy=\"" + num(-wc.y) + "\" r=\"" +
                               num(p.radius * scale) + "\" " + strokeStyle(p) + "/>");
            return;
        }
        std::string d = arcPath(p, c, u, p.normal, full ? 2 * kPi : p.sweep, true);
        if (!full && p.arcType == kAcGiArcSector) d += "L" + pt(p.transform * c) + "Z";
        if (!full && p.arcType == kAcGiArcChord) d += "Z";
        elements.push_back("<path d=\"" + d + "\" " + strokeStyle(p) + "/>");
    }

    void text(const AcGiPrimitive& p) {
        if (p.points.empty() || p.text.empty() || p.height <= 0) return;
        const AcGeMatrix3d& m = p.transform;
        AcGeVector3d up = p.normal.crossProduct(p.direction);
        AcGeVector3d dw = m * p.direction, uw = m * up;
        // A justified text stands at its alignment point, as readers of the
        // drawing place it.
        AcGePoint3d anchor;
        double share = 0;
        const bool anchored = acgiDrawnTextAnchor(anchor, share);
        AcGePoint3d o = m * (anchored ? anchor : p.points[0]);
        double t = std::tan(p.oblique);
        double wf = p.widthFactor;
        // Text-local (u right, w down, in font units) to the screen.
        double a = wf * dw.x, b = -wf * dw.y;
        double c = -t * dw.x - uw.x, d = t * dw.y + uw.y;
        double width = acgiTextExtents(p.text.c_str(), p.height, 1.0, 0.0, true).x;
        std::string family = p.typeface.empty() ? std::string(kFallbackFonts)
                                                : "'" + xmlText(p.typeface) + "', " + kFallbackFonts;
        elements.push_back("<text transform=\"matrix(" + num(a) + " " + num(b) + " " + num(c) + " " + num(d) +
                           " " + num(o.x) + " " + num(-o.y) + ")\" font-size=\"" + num(p.height) +
                           "\" font-family=\"" + family + "\"" +
                           (anchored ? std::string(" text-anchor=\"") + (share < 1 ? "middle" : "end") + "\""
                                     : std::string()) +
                           " textLength=\"" + num(width) +
                           "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\" fill=\"" +
                           colorOf(p) + "\">" + xmlText(p.text) + "</text>");
    }

    void pline(const AcGiPrimitive& p) {
        size_t n = p.points.size();
        if (n == 0) return;
        if (n == 1) {
            polyline(p);
            return;
        }
        size_t segs = p.closed ? n : n - 1;
        auto sw = [&](size_t i) { return i < p.startWidths.size() ? p.startWidths[i] : 0.0; };
        auto ew = [&](size_t i) { return i < p.endWidths.size() ? p.endWidths[i] : 0.0; };
        bool uniform = true;
        double w0 = sw(0);
        for (size_t i = 0; i < segs; ++i)
            uniform = uniform && sw(i) == w0 && ew(i) == w0;
        if (uniform && w0 == 0) w0 = p.constantWidth;
        if (uniform) {
            std::string d = "M" + pt(p.transform * p.points[0]);
            for (size_t i = 0; i < segs; ++i)
                d += segment(p, i, (i + 1) % n);
            if (p.closed) d += "Z";
            std::string style = w0 > 0 ? widthStyle(p, w0 * p.transform.scale()) : strokeStyle(p);
            elements.push_back("<path d=\"" + d + "\" " + style + "/>");
            return;
        }
        // Runs of thin segments as paths, tapered or wide segments each as
        // an outline filled in the colour.
        std::string thin;
        auto flushThin = [&] {
            if (!thin.empty()) elements.push_back("<path d=\"" + thin + "\" " + strokeStyle(p) + "/>");
            thin.clear();
        };
        for (size_t i = 0; i < segs; ++i) {
            size_t j = (i + 1) % n;
            if (sw(i) == 0 && ew(i) == 0) {
                if (thin.empty()) thin = "M" + pt(p.transform * p.points[i]);
                thin += segment(p, i, j);
                continue;
            }
            flushThin();
            std::vector<AcGePoint3d> centre; // model coordinates along the segment
            double b = i < p.bulges.size() ? p.bulges[i] : 0;
            AcGeVector3d nn =
                p.normal.length() > ge::kZeroLength ? p.normal / p.normal.length() : AcGeVector3d(0, 0, 1);
            AcGePoint3d c;
            double theta = 0;
            if (!ge::bulgeToArc(p.points[i], p.points[j], b, nn, ge::kTightTol, c, theta)) {
                centre = {p.points[i], p.points[j]};
            } else {
                sampleArc(AcGeMatrix3d(), c, p.points[i] - c, nn, theta, centre);
            }
            std::vector<AcGePoint3d> left, right;
            double total = 0;
            std::vector<double> along{0};
            for (size_t k = 1; k < centre.size(); ++k)
                along.push_back(total += (centre[k] - centre[k - 1]).length());
            for (size_t k = 0; k < centre.size(); ++k) {
                AcGeVector3d dir =
                    k + 1 < centre.size() ? centre[k + 1] - centre[k] : centre[k] - centre[k - 1];
                if (dir.length() <= ge::kZeroLength) continue;
                AcGeVector3d side = nn.crossProduct(dir / dir.length());
                double f = total > 0 ? along[k] / total : 0;
                double half = (sw(i) + (ew(i) - sw(i)) * f) / 2;
                left.push_back(p.transform * (centre[k] + side * half));
                right.push_back(p.transform * (centre[k] - side * half));
            }
            std::vector<AcGePoint3d> outline(left.begin(), left.end());
            outline.insert(outline.end(), right.rbegin(), right.rend());
            for (const auto& q : outline)
                bounds.add(q.x, q.y);
            AcGiPrimitive filled = p;
            filled.traits.fillType = kAcGiFillAlways;
            polygon(filled, outline);
        }
        flushThin();
    }

    // The path commands of segment i → j (the pen at i).
    std::string segment(const AcGiPrimitive& p, size_t i, size_t j) {
        double b = i < p.bulges.size() ? p.bulges[i] : 0;
        AcGeVector3d nn =
            p.normal.length() > ge::kZeroLength ? p.normal / p.normal.length() : AcGeVector3d(0, 0, 1);
        AcGePoint3d c;
        double theta = 0;
        if (!ge::bulgeToArc(p.points[i], p.points[j], b, nn, ge::kTightTol, c, theta))
            return "L" + pt(p.transform * p.points[j]);
        return arcPath(p, c, p.points[i] - c, nn, theta, false);
    }

    void mesh(const AcGiPrimitive& p) {
        std::vector<AcGePoint3d> w = p.worldPoints();
        std::string d;
        for (Adesk::UInt32 r = 0; r < p.rows; ++r)
            for (Adesk::UInt32 c = 0; c < p.columns; ++c) {
                d += c ? 'L' : 'M';
                d += pt(w[r * p.columns + c]);
            }
        for (Adesk::UInt32 c = 0; c < p.columns; ++c)
            for (Adesk::UInt32 r = 0; r < p.rows; ++r) {
                d += r ? 'L' : 'M';
                d += pt(w[r * p.columns + c]);
            }
        elements.push_back("<path d=\"" + d + "\" " + strokeStyle(p) + "/>");
    }

    void shell(const AcGiPrimitive& p) {
        std::vector<AcGePoint3d> w = p.worldPoints();
        for (size_t i = 0; i < p.faces.size();) {
            size_t n = static_cast<size_t>(std::abs(p.faces[i]));
            std::vector<AcGePoint3d> face;
            for (size_t k = 0; k < n && i + 1 + k < p.faces.size(); ++k)
                face.push_back(w[static_cast<size_t>(p.faces[i + 1 + k])]);
            polygon(p, face);
            i += 1 + n;
        }
    }

    std::string finish() {
        double minX = 0, minY = 0, maxX = 1, maxY = 1;
        const bool page = opt.page.active && opt.page.width > 0 && opt.page.height > 0;
        if (page) {
            maxX = opt.page.width;
            maxY = opt.page.height;
        } else {
            if (!bounds.empty) {
                minX = bounds.minX;
                maxX = bounds.maxX;
                minY = bounds.minY;
                maxY = bounds.maxY;
            }
            double side = std::max(maxX - minX, maxY - minY);
            double m = side > 0 ? side * std::max(0.0, opt.margin) : 1.0;
            minX -= m;
            minY -= m;
            maxX += m;
            maxY += m;
        }
        double w = maxX - minX, h = maxY - minY;
        // Infinite lines reach across the whole view.
        double reach = 2 * std::hypot(w, h);
        for (const Deferred& x : deferred) {
            AcGeVector3d dir = x.through - x.base;
            if (dir.length() <= ge::kZeroLength) continue;
            dir = dir / dir.length();
            AcGePoint3d from = x.ray ? x.base : x.base - dir * reach;
            AcGePoint3d to = x.base + dir * reach;
            elements[x.index] = "<polyline points=\"" + pt(from) + " " + pt(to) + "\" " + x.style + "/>";
        }
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"" + num(minX) + " " +
               num(-maxY) + " " + num(w) + " " + num(h) + "\"";
        if (page) {
            out += " width=\"" + num(w) + "mm\" height=\"" + num(h) + "mm\"";
        } else if (opt.pixelWidth > 0) {
            double ph = std::max(1.0, std::round(opt.pixelWidth * h / w));
            out += " width=\"" + std::to_string(opt.pixelWidth) + "\" height=\"" + num(ph) + "\"";
        }
        out += ">\n";
        if (opt.paintBackground)
            out += "<rect x=\"" + num(minX) + "\" y=\"" + num(-maxY) + "\" width=\"" + num(w) +
                   "\" height=\"" + num(h) + "\" fill=\"" + hexColor(opt.background) + "\"/>\n";
        if (page) {
            // What lies outside the plotted window is not drawn.
            const Page& c = opt.page;
            out += "<clipPath id=\"plotted\"><rect x=\"" + num(c.clipLeft) + "\" y=\"" + num(-c.clipTop) +
                   "\" width=\"" + num(c.clipRight - c.clipLeft) + "\" height=\"" + num(c.clipTop - c.clipBottom) +
                   "\"/></clipPath>\n";
            out += "<g clip-path=\"url(#plotted)\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        } else {
            out += "<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        }
        // Thin lines: pixels to the picture's units. A pixel (at 96 per
        // inch) is its millimetres on paper, so a lineweight plots at its
        // width; in the drawing's own units it is as wide as on the sheet
        // the drawing is plotted on, so that a line stays as much thinner
        // than the texts beside it as on paper, however the picture is
        // zoomed.
        double unitsPerPixel = (page ? 1.0 : unitsPerMillimetre) * 25.4 / 96.0;
        for (const auto& e : elements) {
            if (e.empty()) continue;
            size_t pos = 0;
            for (size_t mark = e.find('\x01'); mark != std::string::npos; mark = e.find('\x01', pos)) {
                size_t end = e.find('\x01', mark + 1);
                out.append(e, pos, mark - pos);
                double px = 0;
                std::from_chars(e.data() + mark + 1, e.data() + end, px);
                out += num(px * unitsPerPixel);
                pos = end + 1;
            }
            out.append(e, pos, std::string::npos);
            out += '\n';
        }
        out += "</g>\n</svg>\n";
        return out;
    }
};

bool findProgram(const char* name, std::string& path) {
    const char* env = std::getenv("PATH");
    std::string dirs = env ? env : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) {
                path = candidate;
                return true;
            }
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return false;
}

} // namespace

Acad::ErrorStatus acgiRenderSvgToString(AcDbDatabase* pDb, std::string& svg, const AcGiSvgOptions& options) {
    if (pDb == nullptr) return Acad::eNoDatabase;
    AcDbObjectId blockId = options.block.isNull() ? pDb->modelSpaceId() : options.block;
    AcDbBlockTableRecord* btr = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(btr, blockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // In the order the block's entities are drawn: by its draw-order table
    // where it has one.
    AcDbObjectIdArray ids = btr->entityIds();
    AcDbSortentsTable* table = nullptr;
    if (acdbGetSortentsTable(btr, table, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectIdArray drawn;
        if (table->getFullDrawOrder(drawn) == Acad::eOk) ids = drawn;
        table->close();
    }
    btr->close();

    // The drawing's linetype scale is its plot scale, drawing units per
    // millimetre of paper (a drawing in metres at 1:1000 keeps 1).
    SvgSink sink(options, pDb->ltscale());
    AcGiDrawContext ctx(&sink, pDb);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        ctx.drawEntity(ent);
        ent->close();
    }
    svg = sink.finish();
    return Acad::eOk;
}

Acad::ErrorStatus acgiRenderSvg(AcDbDatabase* pDb, const wchar_t* path, const AcGiSvgOptions& options) {
    if (pDb == nullptr) return Acad::eNoDatabase;
    if (path == nullptr || *path == 0) return Acad::eInvalidInput;
    std::string svg;
    Acad::ErrorStatus es = acgiRenderSvgToString(pDb, svg, options);
    if (es != Acad::eOk) return es;
    std::string target = platform::MapPath(path);
    if (target.empty() || target.back() == '/') return Acad::eInvalidInput;
    if (!platform::ReplaceFileContents(target, svg)) return Acad::eFileAccessErr;
    if (options.png) {
        std::wstring png(path);
        size_t dot = png.find_last_of(L'.');
        size_t sep = png.find_last_of(L"\\/");
        if (dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep)) png.resize(dot);
        png += L".png";
        acgiSvgToPng(path, png.c_str(), options.pixelWidth); // optional: skipped without a converter
    }
    return Acad::eOk;
}

namespace {

// rsvg-convert from the SVG file to the format (png, pdf).
Acad::ErrorStatus convertSvg(const wchar_t* svgPath, const wchar_t* outPath, const char* format,
                             int pixelWidth) {
    if (svgPath == nullptr || outPath == nullptr || *svgPath == 0 || *outPath == 0)
        return Acad::eInvalidInput;
    std::string program;
    if (!findProgram("rsvg-convert", program)) return Acad::eNotImplementedYet;
    std::string in = platform::MapPath(svgPath), out = platform::MapPath(outPath);
    // The converter writes into the temporary file, renamed over the target when it succeeds.
    platform::AtomicFile file(out);
    if (!file.ok()) return Acad::eFileAccessErr;
    std::vector<std::string> args{program, "-f", format, "-o", file.tempPath()};
    if (pixelWidth > 0) {
        args.push_back("-w");
        args.push_back(std::to_string(pixelWidth));
    }
    args.push_back(in);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return Acad::eFileAccessErr;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return Acad::eFileAccessErr;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !file.Commit()) return Acad::eFileAccessErr;
    return Acad::eOk;
}

} // namespace

Acad::ErrorStatus acgiSvgToPng(const wchar_t* svgPath, const wchar_t* pngPath, int pixelWidth) {
    return convertSvg(svgPath, pngPath, "png", pixelWidth);
}

Acad::ErrorStatus acgiSvgToPdf(const wchar_t* svgPath, const wchar_t* pdfPath) {
    return convertSvg(svgPath, pdfPath, "pdf", 0);
}
