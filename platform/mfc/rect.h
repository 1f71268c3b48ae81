// CPoint, CSize and CRect over the POINT, SIZE and RECT of base/wintypes.h.
// A rectangle includes its left and top edges and excludes its right and
// bottom ones; it is empty when its width or height is not positive.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

// Naming the class is enough, since the operators take archives by reference. They take the plain
// structs, so a CPoint, CSize or CRect binds to them through its base.
class CArchive;
// Archive forms: the 32-bit fields in order (x y, cx cy, left top right bottom).
CArchive& operator<<(CArchive& ar, const POINT& p);
CArchive& operator>>(CArchive& ar, POINT& p);
CArchive& operator<<(CArchive& ar, const SIZE& s);
CArchive& operator>>(CArchive& ar, SIZE& s);
CArchive& operator<<(CArchive& ar, const RECT& r);
CArchive& operator>>(CArchive& ar, RECT& r);

// Adds no fields and no virtual functions to SIZE, so a SIZE converts to a CSize and a CSize
// passes wherever a SIZE is taken.
class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx, int cy) : SIZE{cx, cy} {}
    CSize(SIZE s) : SIZE(s) {}
    CSize(POINT p) : SIZE{p.x, p.y} {}
    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    // Two of this class compare without a conversion (C++20 also tries the
    // reversed order, which would otherwise tie).
    bool operator==(const CSize& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const CSize& s) const { return !(*this == s); }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CSize& operator+=(SIZE s) {
        cx += s.cx, cy += s.cy;
        return *this;
    }
    CSize& operator-=(SIZE s) {
        cx -= s.cx, cy -= s.cy;
        return *this;
    }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(POINT p) : POINT(p) {}
    CPoint(SIZE s) : POINT{s.cx, s.cy} {}
    // From a packed lParam: x in the low word, y in the high word (both signed).
    explicit CPoint(LPARAM l) : POINT{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))} {}
    void Offset(int dx, int dy) { x += dx, y += dy; }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }
    void SetPoint(int X, int Y) { x = X, y = Y; }
    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    bool operator==(const CPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const CPoint& p) const { return !(*this == p); }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a distance, hence a CSize: (10, 8) - (3, 2) gives cx 7, cy
    // 6.
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(SIZE s) {
        Offset(s);
        return *this;
    }
    CPoint& operator-=(SIZE s) {
        Offset(-s.cx, -s.cy);
        return *this;
    }
    CPoint& operator+=(POINT p) {
        Offset(p);
        return *this;
    }
    CPoint& operator-=(POINT p) {
        Offset(-p.x, -p.y);
        return *this;
    }
};

// Nothing here keeps left <= right or top <= bottom. The edges are stored as given, and a caller
// that may have them crossed runs NormalizeRect before it relies on Width or PtInRect.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    CRect(LPCRECT r) : RECT(*r) {}
    CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // The reference is to this rectangle's own left and top, so writing through it moves that
    // corner while the opposite one stays, and the size changes.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction toward zero: edges 1 and 4 give 2, edges -4 and -1 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // Narrower than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // For (0, 0, 10, 10) the point (0, 0) is inside and (10, 5) is not, so of two rectangles side
    // by side only one claims a point on the shared edge. With crossed edges no point passes.
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT r) { *static_cast<RECT*>(this) = *r; }
    BOOL EqualRect(LPCRECT r) const {
        return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }

    // Moves all four edges outward, so the width grows by twice x: (10, 10, 20, 20) by 2, 3
    // becomes (8, 7, 22, 23).
    void InflateRect(int x, int y) { left -= x, top -= y, right += x, bottom += y; }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
    // r holds four amounts, one per side, not a position.
    void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
    // Nothing stops the edges from crossing: (0, 0, 10, 10) deflated by 6 becomes (6, 6, 4, 4),
    // which is empty until NormalizeRect swaps it into a 2 by 2 square.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
    void OffsetRect(int x, int y) { left += x, top += y, right += x, bottom += y; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // right must change first, since its shift is taken from the old left: moving 10..30 to 5
    // gives right 30 + 5 - 10 = 25, then left 5, and the width stays 20.
    void MoveToX(int x) { right += x - left, left = x; }
    void MoveToY(int y) { bottom += y - top, top = y; }
    void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
    void NormalizeRect() {
        if (left > right) {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }
    // The overlap of two rectangles; empty (all zero) and FALSE when they do not overlap.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) {
        // Built in a local because a or b may be this rectangle, as in operator&=. The larger left
        // and top and the smaller right and bottom bound the overlap: (0, 0, 10, 10) with (5, 5,
        // 20, 20) gives (5, 5, 10, 10).
        CRect r(a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
                a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom);
        // Edges that only touch count as no overlap: right 10 against left 10 leaves a width of 0.
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // The smallest rectangle holding both (an empty one is ignored).
    BOOL UnionRect(LPCRECT a, LPCRECT b) {
        // Copies are taken first because operator|= passes this rectangle as a. (0, 0, 10, 10)
        // with (20, 5, 30, 8) gives (0, 0, 30, 10), the gap included.
        CRect ra(a), rb(b);
        if (ra.IsRectEmpty())
            *this = rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            SetRect(ra.left < rb.left ? ra.left : rb.left, ra.top < rb.top ? ra.top : rb.top,
                    ra.right > rb.right ? ra.right : rb.right, ra.bottom > rb.bottom ? ra.bottom : rb.bottom);
        // True only when both inputs were empty: *this then holds b's edges and is reset to zeros.
        if (IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }

    bool operator==(const RECT& r) const { return EqualRect(&r) != 0; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
    bool operator==(const CRect& r) const { return EqualRect(&r) != 0; }
    bool operator!=(const CRect& r) const { return !(*this == r); }
    CRect& operator=(const RECT& r) {
        CopyRect(&r);
        return *this;
    }
    CRect& operator+=(POINT p) {
        OffsetRect(p);
        return *this;
    }
    // p arrives by value, so r -= r.TopLeft() shifts every edge by the old corner although left
    // and top change on the way.
    CRect& operator-=(POINT p) {
        OffsetRect(-p.x, -p.y);
        return *this;
    }
    CRect& operator&=(const RECT& r) {
        IntersectRect(this, &r);
        return *this;
    }
    CRect& operator|=(const RECT& r) {
        UnionRect(this, &r);
        return *this;
    }
    CRect operator+(POINT p) const {
        CRect r(*this);
        r.OffsetRect(p);
        return r;
    }
    CRect operator-(POINT p) const {
        CRect r(*this);
        r.OffsetRect(-p.x, -p.y);
        return r;
    }
    CRect operator&(const RECT& o) const {
        CRect r;
        r.IntersectRect(this, &o);
        return r;
    }
    CRect operator|(const RECT& o) const {
        CRect r;
        r.UnionRect(this, &o);
        return r;
    }
};

#pragma GCC visibility pop
