// The junction kerb command up to the corner list of each pass
// (kerbjunction.h).
#include "kerbfillet/junction/kerbjunction.h"

#include "kerbfillet/fillets/kerbcorners.h"
#include "kerbfillet/records/kerbrecords.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "drafting/glgeom.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/getol.h"
#include "mfc/cstring.h"

#include <cmath>
#include <numbers>
#include <string>

namespace kerbfillet {
namespace {

// The circle the range drag scales: this radius, shown scaled by its inverse
// times the cursor's distance.
constexpr double kDragCircleRadius = 0.001;
// The factor is 1000 per unit of cursor distance: at distance 5 the circle grows by 5000, from
// radius 0.001 to 5.
constexpr double kDragCircleScale = 1 / kDragCircleRadius;
// The range polygon: this many points on the range circle.
constexpr int kRangeCorners = 12;
// UNDOCTL with a group open (undo on, group active, with or without auto).
constexpr int kUndoGroupOpen = 9;
constexpr int kUndoGroupOpenAuto = 13;

// The trace line between the passes: a line end and this many slashes.
constexpr size_t kPassRuleLength = 51;

constexpr const wchar_t* kPromptCentre = L"\n回车退出 / 点取交叉道路中心位置:";
constexpr const wchar_t* kPromptRange = L"\n回车退出 / 选取范围:";
constexpr const wchar_t* kNoCorner = L"\n没有搜索到可处理的交叉！(该功能只能处理直线以及弧的交叉)";

// Stays set between runs of the command. While it is null, the passes still trim, break and erase,
// but fillet nothing.
CornerFilleter g_filleter = FilletCorners;

// The range drag's rubber band: from the centre to the last cursor point.
double g_rangeCentre[3] = {0, 0, 0};
// The drag callback receives only the cursor and the matrix, so both ends of the band are kept
// here. DoKerbFillet must set both to the centre before the drag starts.
double g_rangeCursor[3] = {0, 0, 0};

// Closes the command's undo group on every way out.
struct UndoGroupCloser {
    ~UndoGroupCloser() { KV::UndoMGE(); }
};

void Erase(const SelectionSet& set) {
    // The empty string ends the command's object selection. An empty set is skipped, so the
    // command is not started without objects.
    if (set.Has()) acedCommand(RTSTR, L".erase", RTPICKS, set.Name(), RTSTR, L"", RTNONE);
}

resbuf* EdgeFilter(const wchar_t* layer) {
    // Only lines and arcs carrying extended data of kRoadApp pass. ReadEdges relies on this when
    // it takes whatever is not a LINE for an arc. The caller owns the list.
    return acutBuildList(RTDXF0, L"LINE,ARC", 8, layer, -3, 1001, kRoadApp, RTNONE);
}

double Distance(const double p[3], const double q[3]) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

double Distance(const AcGePoint3d& p, const double q[3]) {
    const double a[3] = {p.x, p.y, p.z};
    return Distance(a, q);
}

void ToArray(const AcGePoint3d& p, double out[3]) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// Whether the point lies within the edge: a line's extent, an arc's angles.
bool Within(const CRoad& edge, const AcGePoint3d& p) {
    double q[3];
    ToArray(p, q);
    if (edge.kind == kKindLine) return ozm_ptseg(edge.line, q) != 0;
    return gl_ptarc(edge.arc->sa, edge.arc->ea, q, edge.arc) != 0;
}

// The edges of the pass as read before anything is broken; false when the
// pass has none in the range.
bool ReadEdges(const resbuf* polygon, const resbuf* filter, CRoadArray& edges) {
    SelectionSet set;
    if (!set.Select(L"CP", polygon, nullptr, filter)) return false;
    KV::RedrawSS(set.Name(), 3);
    const std::int32_t n = set.Length();
    for (std::int32_t i = 0; i < n; ++i) {
        CRoad edge;
        // A member that can't be fetched is left out, so the array may be shorter than the
        // selection.
        if (!set.Member(i, edge.name)) continue;
        CString type;
        KV::EntGetData(edge.name, 0, type);
        double normal[3];
        if (type.CompareNoCase(L"LINE") == 0) {
            edge.kind = kKindLine;
            gl_getline(edge.name, edge.line, normal);
            const double start[3] = {edge.line->start[0], edge.line->start[1], edge.line->start[2]};
            const double end[3] = {edge.line->end[0], edge.line->end[1], edge.line->end[2]};
            gl_line_coef(edge.line, start, end);
        } else {
            edge.kind = kKindArc;
            ozm_getarc(edge.name, edge.arc, normal);
        }
        edges.SetAtGrow(edges.GetSize(), edge);
    }
    KV::RedrawSS(set.Name(), 4);
    return true;
}

// Trims each edge that crosses a centre line at its first crossing, between
// the nearest cutting edges on either side.
void TrimAtCentreLines(const resbuf* polygon, const resbuf* filter, const SelectionSet& centreLines) {
    SelectionSet set;
    if (!set.Select(L"CP", polygon, nullptr, filter)) return;
    modulekit::RbList command;
    // The kerb lines of the pass are themselves the cutting edges; the first empty string ends
    // their selection. The picks follow in the same list, and one acedCmd call runs the whole
    // command.
    command.Add(
        acutBuildList(RTSTR, L".trim", RTPICKS, set.Name(), RTSTR, L"", RTSTR, L"P", RTSTR, L"V", RTNONE));
    const std::int32_t n = set.Length();
    // Without centre lines no pick is added, and the command ends without trimming anything.
    for (std::int32_t i = 0; i < n && centreLines.Has(); ++i) {
        ads_name member;
        double at[3];
        if (!set.Member(i, member) || !FirstCrossingWithSet(centreLines.Name(), member, at)) continue;
        // The entity goes in together with its crossing point, since the point decides which piece
        // is trimmed away.
        command.Add(acutBuildList(RTLB, RTENAME, member, RT3DPOINT, at, RTLE, RTNONE));
    }
    command.Add(acutBuildList(RTSTR, L"", RTNONE));
    acedCmd(command.Head());
}

// The meeting points of edge i with every other edge that it offers.
AcGePoint3dArray CrossingPoints(const CRoadArray& edges, int i, const resbuf* polygon,
                                const double centre[3]) {
    AcGePoint3dArray crossings(0, 8);
    const CRoad& edge = edges[i];
    for (int j = 0; j < edges.GetSize(); ++j) {
        if (j == i) continue;
        const CRoad& other = edges[j];
        AcGePoint3dArray met;
        KV::GetEntIntersect(edge.name, other.name, met);
        // A point within this edge but not within the other is no meeting.
        const auto offer = [&](const AcGePoint3d& p) {
            // A point beyond this edge's own extent is still offered, whether or not the other
            // edge contains it. The points used for breaking may therefore lie past the edge's
            // ends.
            if (Within(edge, p) && !Within(other, p)) return;
            crossings.append(p);
        };
        if (edge.kind == kKindLine && other.kind == kKindLine) {
            // Two straight lines meet in one point at most, and that point is taken even when it
            // lies outside the range polygon.
            if (met.length() > 0) offer(met[0]);
            continue;
        }
        bool inside = false;
        for (const AcGePoint3d& p : met) {
            double q[3];
            ToArray(p, q);
            if (ozm_if_pin(q, polygon) != RTNORM) continue;
            // Set even if offer then drops the point, so one meeting inside the polygon rules out
            // the fallback below.
            inside = true;
            offer(p);
        }
        if (inside) continue;
        if (met.length() == 1) offer(met[0]);
        // With both points outside the polygon, the one nearer the junction centre counts; on a
        // tie the first is kept.
        if (met.length() == 2) offer(Distance(met[1], centre) < Distance(met[0], centre) ? met[1] : met[0]);
    }
    return crossings;
}

// Spacing of two points along the edge: straight for a line, along the arc
// from its start for an arc.
double Spacing(const CRoad& edge, const AcGePoint3d& u, const AcGePoint3d& v) {
    if (edge.kind == kKindLine) return u.distanceTo(v);
    double p[3], q[3];
    ToArray(u, p);
    ToArray(v, q);
    // Measuring from the arc's start keeps arcs across the zero angle right: with a start of 350
    // degrees, points at 355 and 10 degrees become 5 and 20, so they are 15 degrees apart, not
    // 345. The angles are radians, so the difference times the radius is a length.
    const double a = gl_fixang(gl_ang_ptcirc(p, edge.arc) - edge.arc->sa);
    const double b = gl_fixang(gl_ang_ptcirc(q, edge.arc) - edge.arc->sa);
    return std::fabs(a - b) * edge.arc->r;
}

// Breaks the edge between its two farthest crossing points (dropping those
// equal to an earlier one); the crossings become the two points.
void BreakBetweenFarthest(const CRoad& edge, AcGePoint3dArray& crossings) {
    // A single crossing breaks nothing but stays in the array, and so still becomes a corner.
    if (crossings.length() < 2) return;
    double widest = 0;
    int first = -1, second = -1;
    for (int u = 0; u < crossings.length(); ++u) {
        for (int v = u + 1; v < crossings.length();) {
            if (crossings[v].isEqualTo(crossings[u])) {
                crossings.removeAt(v);
                continue;
            }
            const double spacing = Spacing(edge, crossings[u], crossings[v]);
            if (spacing > widest) {
                widest = spacing;
                first = u;
                second = v;
            }
            ++v;
        }
    }
    // No pair is further apart than zero when the points all coincide; the edge then stays whole.
    if (first < 0) return;
    double p[3], q[3];
    ToArray(crossings[first], p);
    ToArray(crossings[second], q);
    acedCommand(RTSTR, L".break", RTLB, RTENAME, edge.name, RT3DPOINT, p, RTLE, RT3DPOINT, p, RT3DPOINT, q,
                RTNONE);
    // Copied before the array is emptied. Crossings between the two are dropped, and the later
    // point goes in first, which matters because corners are filleted in list order.
    const AcGePoint3d a = crossings[first], b = crossings[second];
    crossings.setLogicalLength(0);
    crossings.append(b);
    crossings.append(a);
}

// Ending the command also skips the passes still to come.
enum class PassEnd { kGoOn, kEndCommand };

// One pass over the kerb lines of a layer.
PassEnd RunPass(const resbuf* filter, const resbuf* polygon, const double centre[3],
                const SelectionSet& centreLines) {
    TrimAtCentreLines(polygon, filter, centreLines);

    CRoadArray edges;
    // A layer without edges in the range lets the next pass run, unlike edges without a corner,
    // which end the command below.
    if (!ReadEdges(polygon, filter, edges)) return PassEnd::kGoOn;

    AcGePoint3dArray corners;
    for (int i = 0; i < edges.GetSize(); ++i) {
        DebugPrintf(L"\n***********ent*****************");
        // Earlier turns of this loop may already have broken some of these entities, but Within
        // still tests the extents read before the first break. A meeting point inside a gap broken
        // out earlier therefore still counts as within its edge.
        AcGePoint3dArray crossings = CrossingPoints(edges, i, polygon, centre);
        BreakBetweenFarthest(edges[i], crossings);
        for (const AcGePoint3d& p : crossings) {
            // The same meeting can turn up once from each of its two edges, but is to be filleted
            // once.
            bool known = false;
            for (const AcGePoint3d& c : corners)
                known = known || c.isEqualTo(p);
            if (!known) corners.append(p);
        }
    }

    SelectionSet inside;
    // WP takes only pieces lying wholly inside the polygon, so kerb lines that run out of the
    // range survive. The breaks have to come first, as they separate the inner pieces from the
    // outer ones.
    if (inside.Select(L"WP", polygon, nullptr, filter)) Erase(inside);

    JunctionPass pass;
    pass.filter = filter;
    ads_point_set(centre, pass.centre);
    SelectionSet processed;
    // An empty set for the filleter. The pass carries only a copy of its name, so this object has
    // to stay in scope until the filleter returns.
    processed.Make(nullptr);
    ads_name_set(processed.Name(), pass.processed);
    // Each pass starts without the radius left by the one before.
    DragState().lastRadius = 0;

    if (corners.isEmpty()) {
        acutPrintf(kNoCorner);
        return PassEnd::kEndCommand;
    }
    if (g_filleter != nullptr && !g_filleter(corners, pass)) return PassEnd::kEndCommand;
    return PassEnd::kGoOn;
}

} // namespace

// The polygon is inscribed: between two corners its sides come as near as about 0.966 of the
// radius, so a kerb line just inside the circle can still miss the range. For radius 10 the first
// corners lie at (10, 0), (8.66, 5) and (5, 8.66) from the centre.
modulekit::RbChain RangePolygon(const double centre[3], double radius) {
    resbuf* head = nullptr;
    circ range{{centre[0], centre[1], centre[2]}, radius};
    for (int k = 0; k < kRangeCorners; ++k) {
        double p[3];
        gl_pt_oncirc(p, &range, k * 2 * std::numbers::pi / kRangeCorners);
        KV::AppendRb(head, acutBuildList(RT3DPOINT, p, RTNONE));
    }
    return modulekit::RbChain(head);
}

CornerFilleter SetCornerFilleter(CornerFilleter filleter) {
    CornerFilleter before = g_filleter;
    g_filleter = filleter;
    return before;
}

// The point is written only on success. Both curves are closed again on return, so the caller can
// go on to edit them by command.
bool FirstCrossingWithSet(const ads_name set, const ads_name edge, double point[3]) {
    AcDbObjectId edgeId;
    if (acdbGetObjectId(edgeId, edge) != Acad::eOk) return false;
    AcDbObjectPointer<AcDbCurve> curve(edgeId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    std::int32_t n = 0;
    if (acedSSLength(set, &n) != RTNORM) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbObjectPointer<AcDbCurve> member(id, AcDb::kForRead);
        // A member that can't be opened as a curve is passed over and does not end the search.
        if (member.openStatus() != Acad::eOk) continue;
        AcGePoint3dArray met;
        if (curve->intersectWith(member.object(), AcDb::kOnBothOperands, met) != Acad::eOk || met.isEmpty())
            continue;
        ToArray(met[0], point);
        return true;
    }
    return false;
}

int DragRangeCircle(ads_point cursor, ads_matrix matrix) {
    // Colour -1 draws by inverting the screen, so drawing the same vector again removes it. The
    // old band must go before the stored cursor changes.
    acedGrDraw(g_rangeCentre, g_rangeCursor, -1, 0);
    ads_point_set(cursor, g_rangeCursor);
    acedGrDraw(g_rangeCentre, g_rangeCursor, -1, 0);

    const double* c = g_rangeCentre;
    const double d = Distance(cursor, c);
    double to[4][4], back[4][4], unit[4][4], scale[4][4];
    // The product to × scale × back moves the centre to the origin, scales there and moves back,
    // so the centre stays fixed. A cursor 3 and 4 units away gives d = 5 and hence a circle of
    // radius 5.
    gl_mat_trans(to, c[0], c[1], c[2]);
    gl_mat_trans(back, -c[0], -c[1], -c[2]);
    gl_mat_ident(unit);
    gl_mat_scal(scale, kDragCircleScale * d, unit);
    // The corner element must be 1, or it would take part in the scaling of the homogeneous
    // coordinates.
    scale[3][3] = 1;
    double m[4][4];
    gl_matXmat(m, to, scale);
    gl_matXmat(m, m, back);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            matrix[r][k] = m[r][k];
    return RTNORM;
}

int DoKerbFillet() {
    KV::UndoMGS();
    // Declared right after the group is opened, so that the early returns below close it too.
    UndoGroupCloser undoGroup;
    KV::SetCADVar(L"CMDECHO", 0);

    double centre[3];
    if (acedGetPoint(nullptr, kPromptCentre, centre) != RTNORM) return RTNORM;
    int undoctl = 0;
    KV::GetCADVar(L"UNDOCTL", undoctl);
    if (undoctl == kUndoGroupOpen || undoctl == kUndoGroupOpenAuto)
        acedCommand(RTSTR, L".undo", RTSTR, L"e", RTNONE);
    KV::UndoM();

    // The range: a tiny circle at the centre dragged out to the cursor.
    double picked[3];
    // Stays an error if the circle can't be fetched and no drag takes place; the command then ends
    // before the unset picked point is read.
    int dragged = RTERROR;
    {
        acedCommand(RTSTR, L"circle", RT3DPOINT, centre, RTREAL, kDragCircleRadius, RTNONE);
        ads_name circle;
        SelectionSet drag;
        if (acdbEntLast(circle) == RTNORM) {
            // Hides the tiny circle itself, leaving the dragged image to be seen.
            acedRedraw(circle, 2);
            drag.Make(circle);
        }
        ads_point_set(centre, g_rangeCentre);
        ads_point_set(centre, g_rangeCursor);
        // The callback starts by drawing the stored band again to remove it, so a first one has to
        // be there already.
        acedGrDraw(g_rangeCentre, g_rangeCursor, -1, 0);
        if (drag.Has()) dragged = acedDragGen(drag.Name(), kPromptRange, 0, DragRangeCircle, picked);
        // Removes the band that the last callback left, then erases the helper circle, also after
        // a cancelled drag.
        acedGrDraw(g_rangeCentre, g_rangeCursor, -1, 0);
        Erase(drag);
    }
    if (dragged != RTNORM) return RTNORM;

    const double radius = Distance(centre, picked);
    const modulekit::RbChain polygon = RangePolygon(centre, radius);
    const modulekit::RbChain axisFilter(EdgeFilter(L"AXIS"));
    SelectionSet centreLines;
    // An empty result is no failure: both passes then run without trimming. One selection serves
    // both.
    centreLines.Select(L"CP", polygon.get(), nullptr, axisFilter.get());

    const wchar_t* const layers[] = {L"ROAD", L"XROAD"};
    for (const wchar_t* layer : layers) {
        if (layer != layers[0]) DebugPrintf((L"\n" + std::wstring(kPassRuleLength, L'/')).c_str());
        // The pass borrows this list, so it has to live until RunPass returns.
        const modulekit::RbChain filter(EdgeFilter(layer));
        if (RunPass(filter.get(), polygon.get(), centre, centreLines) == PassEnd::kEndCommand) break;
    }
    return RTNORM;
}

} // namespace kerbfillet
