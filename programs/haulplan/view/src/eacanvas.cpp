#include "haulplan/view/eacanvas.h"

#include "scene3d/openglutils.h"

#include <cmath>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kThousands = 0x87B8DE;
constexpr COLORREF kHundreds = 0xC4E4FF;
constexpr COLORREF kTens = 0xDCF5F5;

// The value cut to a whole number and then to a multiple of 10, both
// towards zero.
long long TruncatedToTen(double v) {
    return static_cast<long long>(std::trunc(v)) / 10 * 10;
}

// How far below the band's outer edge a tick at the whole value v starts:
// long ticks at the 100s, shorter at the 10s and 5s.
double TickOffset(long long v, double q) {
    if (v % 100 == 0) return q / 10;
    if (v % 10 == 0) return q * 0.25;
    if (v % 5 == 0) return q * 0.5;
    return 0;
}

CGePoint3d At(double x, double y) {
    return CGePoint3d(x, y, 0);
}

} // namespace

CEaCanvas::CEaCanvas(float minX, float maxX) : m_minX(minX), m_maxX(maxX) {}

void CEaCanvas::SetViewRect(const CGeRectangle& rect) {
    m_viewRect.m_minX = rect.m_minX;
    m_viewRect.m_maxX = rect.m_maxX;
    m_viewRect.m_maxY = rect.m_maxY;
    m_viewRect.m_minY = rect.m_minY;
}

COLORREF CEaCanvas::GridColour(long long v) {
    if (v % 1000 == 0) return kThousands;
    if (v % 100 == 0) return kHundreds;
    return kTens;
}

void CEaCanvas::DrawGrid() const {
    COpenGlUtils::glDrawLine(At(0, m_minY), At(0, m_maxY), kBlack);
    COpenGlUtils::glDrawLine(At(m_minX, 0), At(m_maxX, 0), kBlack);
    for (long long v = TruncatedToTen(m_minX), last = TruncatedToTen(m_maxX); v <= last; v += 10)
        if (v != 0) COpenGlUtils::glDrawLine(At(double(v), m_minY), At(double(v), m_maxY), GridColour(v));
    for (long long v = TruncatedToTen(m_minY), last = TruncatedToTen(m_maxY); v <= last; v += 10)
        if (v != 0) COpenGlUtils::glDrawLine(At(m_minX, double(v)), At(m_maxX, double(v)), GridColour(v));
}

void CEaCanvas::DrawRulers() const {
    const CGeRectangle& r = m_viewRect;
    const double q = (r.m_maxX - r.m_minX) / 70;

    // Top: ticks hang down from the upper edge.
    COpenGlUtils::glDrawLine(At(m_cursor.x, r.m_maxY - q), At(m_cursor.x, r.m_maxY), kRed);
    for (long long x = TruncatedToTen(r.m_minX); double(x) < r.m_maxX; x += 5)
        COpenGlUtils::glDrawLine(At(double(x), r.m_maxY - q + TickOffset(x, q)), At(double(x), r.m_maxY), kGrey);
    const CGeRectangle top(r.m_minX, r.m_maxX, r.m_maxY, r.m_maxY - q);
    COpenGlUtils::glRectangle(top, kGrey, false);
    COpenGlUtils::glRectangle(top, kWhite, true);

    // Left: ticks reach in from the left edge's band.
    COpenGlUtils::glDrawLine(At(r.m_minX, m_cursor.y), At(r.m_minX + q, m_cursor.y), kRed);
    for (long long y = TruncatedToTen(r.m_minY); double(y) < r.m_maxY; y += 5)
        COpenGlUtils::glDrawLine(At(r.m_minX + TickOffset(y, q), double(y)), At(r.m_minX + q, double(y)), kGrey);
    const CGeRectangle left(r.m_minX, r.m_minX + q, r.m_maxY, r.m_minY);
    COpenGlUtils::glRectangle(left, kGrey, false);
    COpenGlUtils::glRectangle(left, kWhite, true);
}
