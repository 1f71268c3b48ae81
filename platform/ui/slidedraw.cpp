// The slide drawer: the records of a CAD slide file drawn on a device context.
#include "ui/slidedraw.h"

#include "base/colorindex.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "ui/gdi.h"
#include "win/debugout.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 31;

// The screen colour of a colour index (red in the low byte).
COLORREF IndexColor(int index) {
    const std::uint32_t rgb = platform::ColorIndexRgb(index);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

unsigned Word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

int Offset(std::uint8_t byte) {
    return static_cast<std::int8_t>(byte);
}

struct Mapper {
    double originX, originY, sx, sy;
    int height;
    POINT operator()(long x, long y) const {
        return POINT{static_cast<LONG>(originX + static_cast<long>(x * sx)),
                     static_cast<LONG>(originY + height - static_cast<long>(y * sy))};
    }
};

class SlidePainter {
public:
    SlidePainter(CDC& dc, const Mapper& map) : m_dc(dc), m_map(map) { NewColor(RGB(255, 255, 255)); }
    ~SlidePainter() {
        m_dc.SelectObject(m_oldPen);
        m_dc.SelectObject(m_oldBrush);
    }

    void NewColor(COLORREF color) {
        auto pen = std::make_unique<CPen>(PS_SOLID, 1, color);
        auto brush = std::make_unique<CBrush>(color);
        CPen* oldPen = m_dc.SelectObject(pen.get());
        CBrush* oldBrush = m_dc.SelectObject(brush.get());
        if (!m_pen) {
            m_oldPen = oldPen;
            m_oldBrush = oldBrush;
        }
        m_pen = std::move(pen); // the previous ones are deleted
        m_brush = std::move(brush);
    }

    void Line(POINT from, POINT to) {
        POINT a = m_map(from.x, from.y), b = m_map(to.x, to.y);
        m_dc.MoveTo(a.x, a.y);
        m_dc.LineTo(b.x, b.y);
    }

    void AddFillPoint(unsigned x, unsigned y) {
        m_fill.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
    }

    // The fill points gathered so far: polygons between start and end marks.
    void Fill() {
        std::vector<POINT> polygon;
        for (const POINT& p : m_fill) {
            if (p.y & 0xF000) {
                if (!polygon.empty()) {
                    Polygon(polygon);
                    polygon.clear();
                }
                continue;
            }
            polygon.push_back(m_map(p.x, p.y));
        }
        m_fill.clear();
    }

private:
    void Polygon(const std::vector<POINT>& points) {
        CRgn region;
        if (!region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE)) {
            ::OutputDebugStringW(L"\nUnexpect: 幻灯片填充区域失败");
            return;
        }
        CRect box;
        if (region.GetRgnBox(&box) == NULLREGION || box.IsRectEmpty()) return;
        m_dc.Polygon(points.data(), static_cast<int>(points.size()));
    }

    CDC& m_dc;
    Mapper m_map;
    std::unique_ptr<CPen> m_pen;
    std::unique_ptr<CBrush> m_brush;
    CPen* m_oldPen = nullptr;
    CBrush* m_oldBrush = nullptr;
    std::vector<POINT> m_fill;
};

void DrawRecords(const std::vector<std::uint8_t>& b, SlidePainter& painter) {
    std::size_t pos = kHeaderSize;
    POINT last{0, 0};
    while (pos + 2 <= b.size()) {
        std::uint8_t kind = b[pos + 1];
        if (kind != 0xFD) painter.Fill();
        if (kind <= 0x7F) {
            if (pos + 8 > b.size()) break;
            POINT from{static_cast<LONG>(Word(b, pos)), static_cast<LONG>(Word(b, pos + 2))};
            POINT to{static_cast<LONG>(Word(b, pos + 4)), static_cast<LONG>(Word(b, pos + 6))};
            last = from;
            painter.Line(from, to);
            pos += 8;
        } else if (kind <= 0xFA) {
            pos += 1;
        } else if (kind == 0xFB) {
            if (pos + 5 > b.size()) break;
            POINT from{last.x + Offset(b[pos]), last.y + Offset(b[pos + 2])};
            POINT to{last.x + Offset(b[pos + 3]), last.y + Offset(b[pos + 4])};
            last = from;
            painter.Line(from, to);
            pos += 5;
        } else if (kind == 0xFC) {
            break;
        } else if (kind == 0xFD) {
            if (pos + 6 > b.size()) break;
            painter.AddFillPoint(Word(b, pos + 2), Word(b, pos + 4));
            pos += 6;
        } else if (kind == 0xFE) {
            if (pos + 3 > b.size()) break;
            POINT to{last.x + Offset(b[pos]), last.y + Offset(b[pos + 2])};
            painter.Line(last, to);
            last = to;
            pos += 3;
        } else { // 0xFF: a new colour
            painter.NewColor(IndexColor(b[pos]));
            pos += 2;
        }
    }
}

} // namespace

namespace ui {

void DrawSlideBytes(CDC& dc, const std::vector<std::uint8_t>& bytes, const SlideDrawing& how) {
    const DWORD flags = how.flags;
    CRect target(flags & kSlideMarginX ? how.marginX : 0, flags & kSlideMarginY ? how.marginY : 0, 0, 0);
    target.right = how.width - target.left;
    target.bottom = how.height - target.top;
    if (flags & kSlideShrinkOne) {
        --target.right;
        --target.bottom;
    }

    // A slide without a whole header or without extents has nothing to scale.
    unsigned highX = bytes.size() > kHeaderSize ? Word(bytes, 19) : 0;
    unsigned highY = bytes.size() > kHeaderSize ? Word(bytes, 21) : 0;
    bool drawable = highX > 0 && highY > 0;
    double sx = drawable ? static_cast<double>(target.Width()) / highX : 0;
    double sy = drawable ? static_cast<double>(target.Height()) / highY : 0;
    double originX = target.left, originY = target.top;
    int padX = 0, padY = 0;
    if (drawable && !(flags & kSlideStretch)) {
        if (sx > sy) {
            sx = sy;
            padX = static_cast<int>((target.Width() - highX * sx) * 0.5);
            originX += padX;
        } else {
            sy = sx;
            padY = static_cast<int>((target.Height() - highY * sy) * 0.5);
            originY -= padY;
        }
    }

    if (!(flags & kSlideNoBackground)) {
        CRect fill = target;
        if (!(flags & kSlideFillTarget)) fill.DeflateRect(padX / 2, padY / 2);
        dc.FillSolidRect(&fill, flags & kSlideBackground ? how.background : RGB(0, 0, 0));
    }
    if (flags & kSlideSunkenEdge) {
        dc.DrawEdge(&target, EDGE_SUNKEN, BF_RECT);
        target.DeflateRect(2, 2);
    }
    if (!drawable) return;

    Mapper map{originX, originY, sx, sy, target.Height()};
    SlidePainter painter(dc, map);
    DrawRecords(bytes, painter);
}

int DrawSlideFile(CDC& dc, const wchar_t* file, const SlideDrawing& how) {
    if (!file) return -2;
    std::ifstream in(platform::MapPath(file), std::ios::binary);
    if (!in) return -2;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return -1;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return -1;
    DrawSlideBytes(dc, bytes, how);
    return 0;
}

} // namespace ui
