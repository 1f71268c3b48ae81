// The IP annotation of a road's centre line: its intersection points found
// from the ordered segments (lines, single arcs and curve units), the tangent
// lines drawn where the drawing shows only the curve, and every IP labelled
// with a small circle and a name on the layer "pp-dl-hjdbz": the start and
// end by the point names of the active character table of
// PCCPointChar.xml, the IPs between by the IP prefix and a running number.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/alignment/autoroute.h"

#include "db/adsdef.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

class SptIdEpt;
namespace HhQx {
class CQxData;
}

inline constexpr const wchar_t* kIpLabelLayer = L"pp-dl-hjdbz";

using CenterLineSegments = CArray<SptIdEpt, SptIdEpt&>;

// What the labels are called: the prefix of "自动定线" ("JD" by default)
// and the start and end names of the character table "字符类型" of
// "特征点标注字符设置" chooses (empty when the table cannot be read).
struct IpLabelNames {
    CString prefix = L"JD";
    CString start;
    CString end;
};
IpLabelNames ReadIpLabelNames();

// Labels the IPs of the centre line given as segments in chain order
// (drawing coordinates). With `numbering` the IPs found (survey
// coordinates) are appended to `ips` and the running numbers follow
// `counterStart`. Always false.
bool AnnotateIntersectionPoints(const CenterLineSegments& segments, PtAngArray& ips, bool numbering,
                                int counterStart);

// Position −1 the first IP (start name), 1 the last (end name), 0 one
// between: the counter goes up and the label is the prefix and the number.
CString BuildIpLabel(const IpLabelNames& names, const AcGePoint3d& at, bool numbering, int& counter,
                     int position);
// A circle of radius h/2 round the point on the annotation layer and the
// label of height h beside it, h the drawing's scale × text height / 1000:
// the text's box on the side `away` (a unit vector) points to, clear of the
// circle, so that legs leaving the point on the other side miss it. An
// empty label draws the circle alone.
void DrawIpLabel(const CString& label, const AcGePoint3d& at, const AcGeVector3d& away);
// The side of an IP away from the legs to its neighbours (either may be
// missing at the road's ends; both missing: +X): the outside of the turn.
AcGeVector3d AwayFromLegs(const AcGePoint3d& at, const AcGePoint3d* previous, const AcGePoint3d* next);
// Whether a line of the annotation layer crosses the box of ±0.1 round the
// point (the view made to show the box first).
bool HasIpAnnotationAt(const AcGePoint3d& at);
// The lines from the arc's ends to its IP, unless the IP is annotated.
void DrawArcTangentLines(const ads_name arc);
// The lines start–IP–end (start–IP1–IP2–end for the two-IP form).
void DrawCurveUnitTangentLines(const HhQx::CQxData& unit);
// False when the two-IP unit's first element comes after its last one in
// the segments.
bool IsCurveUnitInChainOrder(const HhQx::CQxData& unit, const CenterLineSegments& segments);
// Appends the record unless `test` is on and a listed IP lies within 0.1.
void AddIpIfApart(bool test, const Pt_Ang& record, PtAngArray& ips);

#pragma GCC visibility pop
