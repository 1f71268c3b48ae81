/*
 * Splits typed text into parts at blanks or commas, and works out two corner figures from a vertex
 * and a point on each leg.
 */
#include "gradeworks/sketchlisp/textsplit.h"

#include "commonkit/strtools.h"

#include "ge/planpoint.h"
#include "ge/point3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Appends to the array without clearing it, so the count returned includes parts already there.
// Runs of blanks yield no empty parts.
int SplitStringBySpace(CString text, CStringArray& parts) {
    text.Trim();
    if (text.IsEmpty()) return 0;
    while (!text.IsEmpty()) {
        const int blank = text.Find(L' ');
        if (blank < 0) {
            parts.Add(text);
            break;
        }
        parts.Add(text.Left(blank));
        text = text.Mid(blank);
        text.TrimLeft();
    }
    return static_cast<int>(parts.GetSize());
}

// Clears the array first and drops empty items: "1,, 2," gives "1" and "2".
void SplitCommaList(CString text, CStringArray& items) {
    items.RemoveAll();
    while (!text.IsEmpty()) {
        const int comma = text.Find(L',');
        CString item = comma < 0 ? text : text.Left(comma);
        item.Trim();
        if (!item.IsEmpty()) items.Add(item);
        if (comma < 0) break;
        text = text.Mid(comma + 1);
    }
}

// An arc touches each leg at radius / tan(angle / 2) from the vertex, so the shorter leg sets the
// limit. Legs of 30 and 50 at a right angle give 30.
double MaxFilletRadius(const AcGePoint3d& a, const AcGePoint3d& v, const AcGePoint3d& b) {
    const AcGeVector3d legA = a - v;
    const AcGeVector3d legB = b - v;
    const double shorter = std::min(legA.length(), legB.length());
    // A leg of no length holds no arc (and has no direction to measure).
    if (!(shorter > 0)) return 0;
    const double angle = legA.angleTo(legB);
    if (KV::IsDoubleEQ(angle, 0)) return 0;
    if (KV::IsDoubleEQ(angle, std::numbers::pi)) return 999999;
    return std::fabs(std::tan(angle / 2) * shorter);
}

// Equal reaches make the midpoint lie on the bisector: legs along +x and +y from the origin give
// (50, 50).
void BisectorPoint(const AcGePoint3d& v, const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d* out) {
    if (out == nullptr) return;
    constexpr double kReach = 100;
    const AcGePoint3d towardA = ge::polar(v, ge::planAngle(v, a), kReach);
    const AcGePoint3d towardB = ge::polar(v, ge::planAngle(v, b), kReach);
    out->set((towardA.x + towardB.x) / 2, (towardA.y + towardB.y) / 2, (towardA.z + towardB.z) / 2);
}
