// The wall section preview and the connection point positioning dialog.
#include "sectionwork/walldesign/dtqpreview.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ge/planegeom.h"
#include "ui/dialog.h"
#include "ui/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <iterator>

namespace sectionwork::walldesign {
namespace {

// Sizes of b2 and b up to this (mm) count as none.
constexpr double kPreviewNoSize = 0.1;
// The margins the fit leaves (pixels) and the offset of the viewport.
constexpr int kPreviewMarginX = 50;
constexpr int kPreviewMarginY = 65;
// The shift splits the vertical margin unevenly: of the 65 free pixels about 42 lie above the
// outline, where the title is drawn, and about 22 below it.
constexpr int kPreviewOriginDown = 10;

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3; a point and its mirror image
// round alike.
long PreviewRound(double v) {
    return std::lround(v);
}

CPoint PreviewPoint(double x, double y) {
    return CPoint(static_cast<int>(PreviewRound(x)), static_cast<int>(PreviewRound(y)));
}

// The ratio h2 / b, 1 when b is no size.
double PreviewRise(const Dtq::DtqSize& s) {
    return std::fabs(s.b) > kPreviewNoSize ? s.h2 / s.b : 1.0;
}

// Horizontal run per unit of height between an upper point a and a lower point w, with y growing
// downward. For a = (500, -3000) and w = (200, -1000) this is 300 / 2000 = 0.15; it is positive
// when the upper point lies to the right. A level pair gives 0 instead of a division by zero.
double PreviewRatio(const CPoint& a, const CPoint& w) {
    return w.y == a.y ? 0.0 : static_cast<double>(a.x - w.x) / static_cast<double>(w.y - a.y);
}

// One end both left of and above the other (screen y downward).
bool PreviewFallsRight(const CPoint& a, const CPoint& b) {
    // Order of the ends does not matter. Level and upright segments give false, so they take the
    // other branch in Arrow and keep a positive angle in Label.
    return (a.x < b.x && a.y < b.y) || (b.x < a.x && b.y < a.y);
}

// The angle lies between 0 and pi / 2 and has lost its direction; callers ask PreviewFallsRight
// for that. An upright segment, or two equal points, gives pi / 2 without dividing by zero.
double PreviewAngle(const CPoint& a, const CPoint& b) {
    const double dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    return dx == 0 ? ge::kPi / 2 : std::atan(dy / dx);
}

enum PreviewSide { kPreviewLeft = 1, kPreviewRight, kPreviewTop, kPreviewBottom };

// One dimension waiting to be drawn. The ends stay in wall coordinates until OnPaint passes them
// through its fit, while the offset is in screen pixels and does not scale with the wall.
struct PreviewDim {
    const wchar_t* text;
    CPoint a, b; // wall coordinates (mm)
    PreviewSide side;
    int offset;
};
struct PreviewMark {
    const wchar_t* text;
    // The closed list repeats the first point at its end. For an outline of four points index 4 is
    // therefore point 0 again, so the same mark table serves outlines with and without b2.
    int from, to; // indices into the closed point list
};
struct PreviewArrow {
    int from, to;
    // 0 or 1 decides which way a positive slope points on a segment that rises to the right or is
    // level or upright; Arrow ignores it for segments that fall to the right.
    int kind;
    // Arrow looks at the sign alone; the size of the slope does not change the drawing.
    double slope;
};

class PreviewPainter {
public:
    // The DC is borrowed and must outlive the painter. A negative activeLabel means that no label
    // is circled.
    PreviewPainter(CDC& dc, int activeLabel) : m_dc(dc), m_active(activeLabel) {}

    // The label on the segment, circled when it is the active one.
    void Label(const CString& text, const CPoint& a, const CPoint& b) {
        double angle = PreviewAngle(a, b) * 180.0 / ge::kPi;
        // Font angles run counterclockwise, so a segment going down to the right needs a negative
        // one for the text to lie along it.
        if (PreviewFallsRight(a, b)) angle = -angle;
        LOGFONT lf{};
        lf.lfHeight = 100;
        lf.lfWeight = FW_THIN;
        // The font wants tenths of a degree: a segment at 45 degrees gives 450, or -450 when it
        // falls to the right.
        lf.lfEscapement = static_cast<LONG>(angle * 10);
        lf.lfOrientation = lf.lfEscapement;
        wcscpy(lf.lfFaceName, L"宋体");
        CFont font;
        font.CreatePointFontIndirect(&lf, &m_dc);
        CFont* old = m_dc.SelectObject(&font);
        const CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
        m_dc.SetTextAlign(TA_BASELINE | TA_CENTER);
        m_dc.TextOut(mid.x, mid.y, text);
        // Texts outside the label table, such as "h-h1" or "500", have index -1. The test for
        // m_active >= 0 keeps them from matching when no label is active.
        if (m_active >= 0 && CDtqDrawingStatic::LabelIndex(text) == m_active) {
            const CSize extent = m_dc.GetTextExtent(text);
            // The radius follows the longer side of the text: a text 20 pixels wide gets a radius
            // of 13, so the circle clears it by 3 pixels at each end.
            const int r = static_cast<int>(0.65 * std::max(extent.cx, extent.cy));
            CPen magenta(PS_SOLID, 0, RGB(255, 0, 255));
            CPen* oldPen = m_dc.SelectObject(&magenta);
            // The hollow brush leaves the inside of the ellipse unpainted; a filled one would
            // cover the text drawn just before.
            CGdiObject* oldBrush = m_dc.SelectStockObject(NULL_BRUSH);
            m_dc.Ellipse(mid.x - r, mid.y - r, mid.x + r, mid.y + r);
            m_dc.SelectObject(oldBrush);
            m_dc.SelectObject(oldPen);
        }
        // The font is a local object and has to leave the DC before it is destroyed at the end of
        // the method.
        m_dc.SelectObject(old);
    }

    // Takes the ends already fitted to the screen and draws with the pen currently selected. The
    // extension lines start at the outer of the two ends, so both reach the same distance even
    // when the measured edge slopes.
    void Dimension(const PreviewDim& d, const CPoint& a, const CPoint& b) {
        const int f = d.offset;
        CPoint p, q;
        if (d.side == kPreviewLeft || d.side == kPreviewRight) {
            const bool left = d.side == kPreviewLeft;
            const int x0 = left ? std::min(a.x, b.x) : std::max(a.x, b.x);
            // With the outer end at x = -100 and an offset of 15 the extension lines on the left
            // run to -115, and the dimension line stands 5 pixels inside that, at -110.
            const int far = left ? x0 - f : x0 + f;
            Line(CPoint(x0, a.y), CPoint(far, a.y));
            Line(CPoint(x0, b.y), CPoint(far, b.y));
            const int x = left ? far + 5 : far - 5;
            p = CPoint(x, a.y);
            q = CPoint(x, b.y);
        } else {
            const bool top = d.side == kPreviewTop;
            const int y0 = top ? std::min(a.y, b.y) : std::max(a.y, b.y);
            const int far = top ? y0 - f : y0 + f;
            Line(CPoint(a.x, y0), CPoint(a.x, far));
            Line(CPoint(b.x, y0), CPoint(b.x, far));
            const int y = top ? far + 5 : far - 5;
            p = CPoint(a.x, y);
            q = CPoint(b.x, y);
        }
        Line(p, q);
        // A short diagonal tick marks each end of the dimension line.
        for (const CPoint& e : {p, q}) Line(CPoint(e.x + 2, e.y + 2), CPoint(e.x - 2, e.y - 2));
        Label(d.text, p, q);
    }

    // Draws an arrow about 20 pixels long beside the middle of the segment and parallel to it. Its
    // length is fixed, so it stays readable at every scale.
    void Arrow(const CPoint& a, const CPoint& b, int kind, double slope) {
        const double t = PreviewAngle(a, b);
        const double c = std::cos(t), s = std::sin(t);
        const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        CPoint centre, from, to, head;
        if (PreviewFallsRight(a, b)) {
            // The centre moves 5 pixels at right angles to the segment, here down and to the left,
            // so that the arrow does not lie on the outline.
            centre = CPoint(static_cast<int>(mx + static_cast<int>(-5 * s)), static_cast<int>(my + static_cast<int>(5 * c)));
            from = CPoint(centre.x - static_cast<int>(10 * c), centre.y - static_cast<int>(10 * s));
            to = CPoint(centre.x + static_cast<int>(10 * c), centre.y + static_cast<int>(10 * s));
            // On a falling segment a negative slope points to the upper left end, and zero or a
            // positive one to the lower right.
            head = slope < 0 ? from : to;
        } else {
            // Here the shift goes down and to the right: a level segment gets its arrow 5 pixels
            // below, an upright one 5 pixels to the right.
            centre = CPoint(static_cast<int>(mx + static_cast<int>(5 * s)), static_cast<int>(my + static_cast<int>(5 * c)));
            from = PreviewPoint(centre.x - 10 * c, centre.y + 10 * s); // lower left
            to = PreviewPoint(centre.x + 10 * c, centre.y - 10 * s);   // upper right
            // For kind 0 a positive slope points to the lower left, for kind 1 to the upper right.
            // A slope of 0 gives the reverse of that in both kinds.
            const bool lowerLeft = kind == 0 ? slope > 0 : !(slope > 0);
            head = lowerLeft ? from : to;
        }
        Line(from, to);
        const double hx = head.x - centre.x, hy = head.y - centre.y;
        const double len = std::hypot(hx, hy);
        if (len <= 0) return;
        const double ux = hx / len, uy = hy / len;
        // The two strokes of the head start 6 pixels from the centre and 4 to either side of the
        // shaft, and meet at the tip about 10 pixels out.
        const double bx = centre.x + 6 * ux, by = centre.y + 6 * uy;
        Line(CPoint(static_cast<int>(bx - 4 * uy), static_cast<int>(by + 4 * ux)), head);
        Line(CPoint(static_cast<int>(bx + 4 * uy), static_cast<int>(by - 4 * ux)), head);
    }

private:
    void Line(const CPoint& a, const CPoint& b) {
        m_dc.MoveTo(a);
        m_dc.LineTo(b);
    }
    CDC& m_dc;
    int m_active;
};

// The position in this table is the number LabelIndex returns and m_nActiveLabel is compared with,
// so changing the order changes which label is circled.
const wchar_t* const kPreviewLabels[] = {L"N0:1", L"1:N1", L"1:N2", L"N3:1", L"h", L"b1", L"b",
                                         L"b2",   L"h1",   L"h2",   L"b3",   L"b4", L"h4"};
// OnPaint indexes this with type - 1, so the order has to follow the values of the wall types.
const wchar_t* const kPreviewTitles[] = {L"仰 斜 式", L"俯 斜 式", L"直 立 式", L"衡 重 式"};

} // namespace

// Returns the corners in wall millimetres with y downward, so heights above the first corner are
// negative. The order is fixed: the base edge from 0 to 1, then the edge up to 2, the top to 3,
// and on down the other side. The dimensions, marks and arrows in OnPaint address corners by these
// indices. An unknown type returns an empty list.
std::vector<CPoint> DtqPreviewOutline(int type, const Dtq::DtqSize& s) {
    std::vector<CPoint> p;
    const bool withB2 = std::fabs(s.b2) > kPreviewNoSize;
    // Corners are rounded as they are added, and later ones are built on the rounded values read
    // back from p. The order of the calls therefore matters.
    const auto add = [&p](double x, double y) { p.push_back(PreviewPoint(x, y)); };
    switch (type) {
    case Dtq::kYXS:
        add(0, 0);
        add(s.b, s.h2);
        // With b = 1000, h = 5000, h2 = 200 and N1 = 0.25 this corner is (2250, -4800): h is
        // measured from the low end of the base, not from the origin.
        add(s.h * s.N1 + s.b, s.h2 - s.h);
        add(p[2].x - s.b1, p[2].y + s.b1 * s.N0);
        if (withB2) {
            // Follows the slope N1 down from corner 3 to the height h1. From (1450, -4720) with N1
            // = 0.25 and h1 = 500 the step is -4220 * 0.25 = -1055, which gives (395, -500).
            add(p[3].x + (p[3].y + s.h1) * s.N1, -s.h1);
            add(p[4].x - s.b2, -s.h1);
        }
        break;
    case Dtq::kFXS:
        add(0, 0);
        add(s.b, s.h2);
        add(s.b - s.h * s.N2, s.h2 - s.h);
        add(p[2].x - s.b1, p[2].y + s.b1 * s.N0);
        if (withB2) {
            add(s.b2, -s.h2);
            add(0, -s.h2);
        }
        break;
    case Dtq::kZLS:
        add(0, 0);
        add(s.b, s.h2);
        add(s.b, s.h2 - s.h);
        add(p[2].x - s.b1, p[2].y + s.b1 * s.N0);
        if (withB2) {
            add(p[3].x - (s.h - s.h1 - s.h2) * s.N1, -s.h1);
            add(p[4].x - s.b2, -s.h1);
        }
        break;
    case Dtq::kHZS:
        add(0, 0);
        add(s.b, 0);
        // For this type the base is level, and this edge ends h1 below the top, at y = h1 - h.
        add((s.h - s.h1) * s.N3 + s.b, s.h1 - s.h);
        add(p[2].x - s.b1, p[2].y);
        add(p[3].x - s.h1 * s.N2, -s.h);
        // The top of this type has a fixed width of 500 mm, the same figure OnPaint writes as its
        // dimension text.
        add(p[4].x - 500, p[4].y + 500 * s.N0);
        add(s.b4, -s.h4);
        add(0, -s.h4);
        break;
    default:
        break;
    }
    return p;
}

} // namespace sectionwork::walldesign

IMPLEMENT_DYNAMIC(CDtqDrawingStatic, CStatic)

BEGIN_MESSAGE_MAP(CDtqDrawingStatic, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

int CDtqDrawingStatic::LabelIndex(const CString& label) {
    // The preview writes this slope as "1:N3" on one wall type and as "N3:1" on others; both share
    // index 3.
    if (label.CompareNoCase(L"1:N3") == 0) return 3;
    for (int i = 0; i < static_cast<int>(std::size(sectionwork::walldesign::kPreviewLabels)); ++i)
        if (label.CompareNoCase(sectionwork::walldesign::kPreviewLabels[i]) == 0) return i;
    return -1;
}

void CDtqDrawingStatic::OnPaint() {
    using namespace sectionwork::walldesign;
    // The paint DC is created before the early returns below, since it is what marks the window as
    // painted; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(0, 0, client.Width(), client.Height(), RGB(0, 0, 0));
    // Keeps text from painting a background box over the lines beneath it.
    dc.SetBkMode(TRANSPARENT);

    const Dtq::DtqSize& s = m_DtqSize;
    std::vector<CPoint> pts = DtqPreviewOutline(m_nDtqType, s);
    if (pts.empty()) return;
    int xmin = pts[0].x, xmax = xmin, ymin = pts[0].y, ymax = ymin;
    for (const CPoint& p : pts) {
        xmin = std::min(xmin, static_cast<int>(p.x));
        xmax = std::max(xmax, static_cast<int>(p.x));
        ymin = std::min(ymin, static_cast<int>(p.y));
        ymax = std::max(ymax, static_cast<int>(p.y));
    }
    // No extent: nothing to scale to, the background alone.
    if (xmax == xmin || ymax == ymin) return;

    const int type = m_nDtqType;
    const bool withB2 = std::fabs(s.b2) > kPreviewNoSize;
    // The slopes the arrows show, taken from the outline.
    double n1 = s.N1, n2 = s.N2, n3 = s.N3;
    if (type == Dtq::kYXS) {
        n2 = PreviewRise(s);
    } else if (type == Dtq::kFXS) {
        // This slope is measured on the drawn corners. Without b2 the edge runs from corner 3
        // straight back to corner 0.
        n1 = PreviewRatio(pts[3], withB2 ? pts[4] : pts[0]);
        n3 = PreviewRise(s);
    } else if (type == Dtq::kZLS) {
        n2 = 0;
        n3 = PreviewRise(s);
    } else {
        // An empty outline has already returned, so kHZS is the one type left here, and its
        // corners 5 and 6 exist.
        n1 = PreviewRatio(pts[5], pts[6]);
    }

    CFont title;
    LOGFONT lf{};
    lf.lfHeight = 100;
    lf.lfWeight = FW_THIN;
    wcscpy(lf.lfFaceName, L"宋体");
    title.CreatePointFontIndirect(&lf, &dc);
    CFont* oldFont = dc.SelectObject(&title);
    dc.SetTextColor(RGB(0, 255, 255));
    dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    // Drawn before the viewport origin moves, so these coordinates count from the top left corner
    // of the control.
    dc.TextOut(client.Width() / 2, 15, kPreviewTitles[type - 1]);
    dc.SelectObject(oldFont);

    const int cx = xmin + std::abs(xmax - xmin) / 2;
    const int cy = ymin + std::abs(ymax - ymin) / 2;
    // Each axis has its own scale, so the outline fills the control and its angles are not the
    // true ones. A control 250 pixels wide showing 2000 mm gives (250 - 50) / 2000 = 0.1 pixel per
    // mm.
    const double sx = static_cast<double>(client.Width() - kPreviewMarginX) / std::abs(xmax - xmin);
    const double sy = static_cast<double>(client.Height() - kPreviewMarginY) / std::abs(ymax - ymin);
    // The middle of the outline maps to (0, 0), which the viewport origin set below places near
    // the middle of the control.
    const auto fit = [&](const CPoint& p) { return PreviewPoint((p.x - cx) * sx, (p.y - cy) * sy); };
    std::vector<CPoint> screen;
    for (const CPoint& p : pts) screen.push_back(fit(p));
    // Polyline does not join the last point to the first, and the marks and arrows count on the
    // repeated point.
    screen.push_back(screen.front());
    dc.SetViewportOrg(client.Width() / 2, client.Height() / 2 + kPreviewOriginDown);

    CPen green(PS_SOLID, 1, RGB(0, 255, 0));
    // The pen found in the DC is kept once here and put back at the end; the red and white pens
    // simply replace the one before them.
    CPen* oldPen = dc.SelectObject(&green);
    dc.Polyline(screen.data(), static_cast<int>(screen.size()));

    std::vector<PreviewDim> dims;
    const auto dim = [&](const wchar_t* text, const CPoint& a, const CPoint& b, PreviewSide side, int f) {
        dims.push_back({text, a, b, side, f});
    };
    const std::vector<CPoint>& P = pts;
    if (type == Dtq::kHZS) {
        dim(L"b", P[0], P[1], kPreviewBottom, 15);
        dim(L"h-h1", P[1], P[2], kPreviewRight, 15);
        dim(L"b1", P[2], P[3], kPreviewTop, 15);
        // The far end is the point of the edge between corners 5 and 6 at the height of corner 3,
        // found with the measured slope n1 from b4 upward.
        dim(L"b2", P[3], PreviewPoint((s.h - s.h1 - s.h4) * n1 + s.b4, P[3].y), kPreviewTop, 15);
        // Measures across to the opposite edge at the height h4, where that edge has moved by h4 *
        // n3 from b.
        dim(L"b3", P[6], PreviewPoint(s.h4 * n3 + s.b, P[6].y), kPreviewTop, 15);
        dim(L"h1", P[2], P[4], kPreviewRight, 15);
        dim(L"500", P[4], P[5], kPreviewTop, 15);
        dim(L"b4", P[6], P[7], kPreviewTop, 15);
        dim(L"h4", P[7], P[0], kPreviewLeft, 15);
    } else {
        dim(L"h2", P[0], P[1], kPreviewLeft, 15);
        dim(L"b", P[0], P[1], kPreviewBottom, 15);
        dim(L"h", P[1], P[2], kPreviewRight, 20);
        dim(L"b1", P[2], P[3], kPreviewTop, 15);
        if (withB2) {
            if (type == Dtq::kFXS) dim(L"b3", P[4], PreviewPoint(s.b - (s.h1 + s.h2) * n2, P[4].y), kPreviewTop, 15);
            // The opposite edge is upright for this type, so its x at the height of corner 4 is
            // that of corner 1.
            if (type == Dtq::kZLS) dim(L"b3", P[4], CPoint(P[1].x, P[4].y), kPreviewTop, 15);
            dim(L"b2", P[4], P[5], kPreviewTop, 15);
            dim(L"h1", P[0], P[5], kPreviewLeft, 15);
        }
    }
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    // The painter draws its lines with the selected pen, so this has to come before the
    // dimensions.
    dc.SelectObject(&red);
    dc.SetTextColor(RGB(255, 0, 0));
    PreviewPainter painter(dc, m_nActiveLabel);
    for (const PreviewDim& d : dims) painter.Dimension(d, fit(d.a), fit(d.b));

    std::vector<PreviewMark> marks;
    std::vector<PreviewArrow> arrows;
    if (type == Dtq::kYXS) {
        marks = {{L"N2:1", 0, 1}, {L"1:N1", 1, 2}, {L"N0:1", 2, 3}, {L"1:N1", 3, 4}};
        arrows = {{0, 1, 0, n2}, {1, 2, 1, n1}, {2, 3, 0, s.N0}, {3, 4, 1, n1}};
    } else if (type == Dtq::kHZS) {
        marks = {{L"1:N3", 1, 2}, {L"1:N2", 3, 4}, {L"N0:1", 4, 5}, {L"1:N1", 5, 6}};
        arrows = {{1, 2, 1, n3}, {3, 4, 1, n2}, {4, 5, 0, s.N0}, {5, 6, 1, n1}};
    } else {
        marks = {{L"N3:1", 0, 1}, {L"1:N2", 1, 2}, {L"N0:1", 2, 3}, {L"1:N1", 3, 4}};
        arrows = {{0, 1, 0, n3}, {1, 2, 1, n2}, {2, 3, 0, s.N0}, {3, 4, 1, n1}};
    }
    for (const PreviewMark& m : marks) painter.Label(m.text, screen[m.from], screen[m.to]);
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    dc.SelectObject(&white);
    for (const PreviewArrow& a : arrows) painter.Arrow(screen[a.from], screen[a.to], a.kind, a.slope);
    // Takes the local white pen out of the DC before the pens are destroyed.
    dc.SelectObject(oldPen);
}

namespace sectionwork::walldesign {
namespace {

platform::ResourceTable DingWeiTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = CDtqDingWei::IDD,
                               .caption = L"连接点定位",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 220, 170},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({CDtqDingWei::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {7, 7, 206, 90}});
    // WS_GROUP opens the radio group here and the second button goes without it, so choosing one
    // clears the other.
    d.controls.push_back({CDtqDingWei::IDC_BY_C, L"Button", L"方式一 输入c(mm):",
                          kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, {7, 104, 90, 12}});
    d.controls.push_back({CDtqDingWei::IDC_C, L"Edit", L"", kChild | WS_TABSTOP | WS_BORDER, {100, 104, 60, 12}});
    d.controls.push_back({CDtqDingWei::IDC_BY_CB, L"Button", L"方式二 输入c/b:",
                          kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, {7, 122, 90, 12}});
    d.controls.push_back({CDtqDingWei::IDC_CB, L"Edit", L"", kChild | WS_TABSTOP | WS_BORDER, {100, 122, 60, 12}});
    d.controls.push_back({IDOK, L"Button", L"保存", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {50, 146, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {120, 146, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built with the module's static objects, so the template is registered before a dialog can be
// opened by its id.
const platform::ResourceRegistration kDingWeiResources(DingWeiTemplate());

} // namespace
} // namespace sectionwork::walldesign

BEGIN_MESSAGE_MAP(CDtqDingWei, CAcUiDialog)
ON_BN_CLICKED(CDtqDingWei::IDC_BY_C, &CDtqDingWei::OnByC)
ON_BN_CLICKED(CDtqDingWei::IDC_BY_CB, &CDtqDingWei::OnByCB)
END_MESSAGE_MAP()

CDtqDingWei::CDtqDingWei(CWnd* parent) : CAcUiDialog(IDD, parent) {}

// Puts the members the caller has set into the controls; OnOK writes them back.
BOOL CDtqDingWei::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_editC.SubclassDlgItem(IDC_C, this);
    // The limits 0 to 100000 here and 0 to 1 for the ratio are the ones OnOK clamps to, so the two
    // places have to change together.
    m_editC.SetInputInt(0, 0, 100000, 0, 0, L"");
    m_editCB.SubclassDlgItem(IDC_CB, this);
    m_editCB.SetInputFloat(0, 0, 1, 0, 0, L"");
    CString text;
    text.Format(L"%d", m_nC);
    SetDlgItemText(IDC_C, text);
    text.Format(L"%g", m_dCB);
    SetDlgItemText(IDC_CB, text);
    // A mode other than 1 counts as mode 0, both for the button and for the field that can be
    // edited.
    CheckRadioButton(IDC_BY_C, IDC_BY_CB, m_nMode == 1 ? IDC_BY_CB : IDC_BY_C);
    ShowMode(m_nMode == 1 ? 1 : 0);
    return TRUE;
}

// Mode 0 leaves the distance open to typing, mode 1 the ratio. The locked field keeps its text,
// which OnOK still reads.
void CDtqDingWei::ShowMode(int mode) {
    m_editC.SetReadOnly(mode == 1);
    m_editCB.SetReadOnly(mode == 0);
}

void CDtqDingWei::OnByC() {
    ShowMode(0);
}

void CDtqDingWei::OnByCB() {
    ShowMode(1);
}

void CDtqDingWei::OnOK() {
    m_nMode = GetCheckedRadioButton(IDC_BY_C, IDC_BY_CB) == IDC_BY_CB ? 1 : 0;
    int c = 0;
    double cb = 0;
    // Both fields must read as numbers, the locked one included; otherwise the dialog stays open.
    if (!ui::FieldInteger(this, IDC_C, c) || !ui::FieldNumber(this, IDC_CB, cb)) return;
    // Values out of range are moved to the nearest limit rather than refused: 120000 becomes
    // 100000, and a ratio of 1.5 becomes 1.
    m_nC = std::clamp(c, 0, 100000);
    m_dCB = std::clamp(cb, 0.0, 1.0);
    CAcUiDialog::OnOK();
}
