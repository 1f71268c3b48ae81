// The five ways of defining a scarp's pair of break lines and the steps
// they share: the picks, the high side, the vertex elevations with their
// crossed markers (temporary graphics), the stored reals and the pair's
// tags.
#include "cutfill/scarps/breakline.h"

#include "roadcore/frame/texts.h"

#include "dbframe/geometry.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/edutil.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/getol.h"
#include "ge/vector2d.h"
#include "gi/acgi.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace cutfill {
namespace {

// A polyline of the drawing opened for reading, closed with the holder.
struct OpenLine {
    // Null when the id cannot be opened or is not a lightweight polyline, since the typed open
    // fails on other classes. Callers test this before use, and IsLightweight rests on it
    // entirely.
    AcDbPolyline* line = nullptr;
    explicit OpenLine(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead) {
        if (acdbOpenObject(line, id, mode) != Acad::eOk) line = nullptr;
    }
    ~OpenLine() {
        if (line != nullptr) line->close();
    }
    OpenLine(const OpenLine&) = delete;
    OpenLine& operator=(const OpenLine&) = delete;
};

// Does nothing when the entity cannot be opened. Callers pair each switch on with a switch off
// straight after the prompt, before they test its result, so a cancelled prompt leaves no line
// highlighted.
void SetHighlight(AcDbObjectId id, bool on) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
    if (on)
        entity->highlight();
    else
        entity->unhighlight();
    entity->close();
}

// The crossed marker of a vertex: two vectors drawn in exclusive-or ink, so
// that drawing it again takes it away.
void DrawMarker(const AcGePoint3d& vertex) {
    // VIEWSIZE is the height of the view in drawing units and SCREENSIZE its size in pixels, so
    // the arms reach 10 pixels each way at whatever zoom. A view 100 units high on 500 pixels
    // gives s = 2. A zero screen height falls back to one unit, which avoids the division.
    double viewSize = 0;
    AcGePoint2d screen;
    Tarvel::getSysVar(L"VIEWSIZE", viewSize);
    Tarvel::getSysVar(L"SCREENSIZE", screen);
    const double s = screen.y > 0 ? viewSize * 10 / screen.y : 1.0;
    const double x = vertex.x, y = vertex.y;
    const ads_point a = {x - s, y + s, 0}, b = {x + s, y - s, 0}, c = {x + s, y + s, 0},
                    d = {x - s, y - s, 0};
    // Colour -1 asks acedGrDraw for the exclusive-or ink. These vectors never become entities, so
    // the database holds nothing to clean up.
    acedGrDraw(a, b, -1, 0);
    acedGrDraw(c, d, -1, 0);
}

// The "*POLYLINE" filter of the picks, with the application when given.
modulekit::RbChain PolylineFilter(const wchar_t* app = nullptr) {
    // The wildcard lets both POLYLINE and LWPOLYLINE through, which is why the definitions call
    // IsLightweight after a pick. Group -3 with a 1001 name narrows the filter to entities
    // carrying that application's extended data.
    if (app == nullptr) return modulekit::RbChain(acutBuildList(RTDXF0, L"*POLYLINE", 0));
    return modulekit::RbChain(acutBuildList(RTDXF0, L"*POLYLINE", -3, 1001, app, 0));
}

bool HandleOf(AcDbObjectId id, CString& handle) {
    return KV::GetHandle(id, handle);
}

// A new open lightweight polyline of the points and bulges, appended to
// model space.
bool AppendPolyline(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges,
                    AcDbObjectId& id) {
    // The holder owns the line until the database has taken it. A failed append therefore deletes
    // it, while a successful one releases it and merely closes it. `bulges` must be at least as
    // long as `points`, as both are read with the same index.
    auto line = std::make_unique<AcDbPolyline>();
    for (size_t i = 0; i < points.size(); ++i)
        line->addVertexAt(static_cast<unsigned>(i), points[i], bulges[i]);
    line->setClosed(false);
    if (KV::Append(line.get(), id) != Acad::eOk) return false;
    line.release()->close();
    return true;
}

// The unit normal a quarter turn counter-clockwise of a → b.
AcGeVector2d LeftNormal(const AcGePoint2d& a, const AcGePoint2d& b) {
    // From (0,0) to (10,0) the result is (0,1). Coinciding points have no direction and give the
    // zero vector instead of a division by zero, so a vertex shifted along it stays where it is.
    AcGeVector2d d = b - a;
    if (d.length() <= ge::kZeroLength) return AcGeVector2d(0, 0);
    d.normalize();
    return AcGeVector2d(-d.y, d.x);
}

} // namespace

// Asks again until the pick reports 2, a line taken, or 4, given up. Other statuses, such as a
// miss, go round the loop. `line` has a meaning to the caller only when true is returned.
bool CBreakLineBuilder::PickLoop(const wchar_t* prompt, AcDbObjectId& line) {
    const modulekit::RbChain filter = PolylineFilter();
    for (;;) {
        CString keywords;
        AcGePoint3d picked;
        const int status = DL::mentsel(prompt, keywords, filter.get(), line, picked);
        if (status == 2) return true;
        if (status == 4) return false;
    }
}

// The typed open doubles as the class test: an old-style polyline passes the pick filter but not
// this open. The definitions run it before they create a copy or store a value, so a refusal
// leaves the drawing as it was.
bool CBreakLineBuilder::IsLightweight(AcDbObjectId line) {
    OpenLine open(line);
    if (open.line != nullptr) return true;
    acutPrintf(L"\n选择的是旧式多段线，请先转换为轻量多段线！");
    return false;
}

// Sets `onLeft` only when it returns true. Left is meant as seen along the line's own vertex
// order, so reversing a line swaps the answer for the same point.
bool CBreakLineBuilder::HighSide(AcDbObjectId line, bool& onLeft) {
    SetHighlight(line, true);
    ads_point p = {0, 0, 0};
    const int rc = acedGetPoint(nullptr, L"\n点取陡坎线高程高的一侧", p);
    bool ok = false;
    if (rc == RTNORM) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, line, AcDb::kForRead) == Acad::eOk) {
            onLeft = Tarvel::isPointOnLeft(curve, AcGePoint3d(p[0], p[1], p[2]), ge::kCurveTol);
            curve->close();
            ok = true;
        }
    }
    SetHighlight(line, false);
    return ok;
}

// Fills `out` with one value a vertex, in vertex order, and writes nothing to the drawing; the
// caller passes the values to StoreElevations. On a cancel it returns false and `out` may hold a
// partial list. `top` only selects the wording of the prompt.
bool CBreakLineBuilder::InputVertexElevations(AcDbObjectId line, std::vector<double>& out, bool top) {
    std::vector<AcGePoint3d> vertices;
    {
        // The block closes the polyline before its extended data is read and before the user is
        // prompted, so the line is not held open during input.
        OpenLine open(line);
        if (open.line == nullptr) return false;
        for (unsigned i = 0; i < open.line->numVerts(); ++i) {
            AcGePoint3d v;
            open.line->getPointAt(i, v);
            vertices.push_back(v);
        }
    }
    std::vector<double> stored;
    OxData data(line);
    // GetxData answers with the index it found, so an answer other than i means there is no real
    // at i and the stored list ends there.
    for (int i = 0;; ++i) {
        double value = 0;
        if (data.GetxData(kBreakLineApp, 1040, value, i) != i) break;
        stored.push_back(value);
    }
    out.clear();
    const int n = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        // The default offered at Enter is the value stored earlier, or the vertex's own z where
        // the stored list is shorter. With three stored reals on a line of five vertices, the last
        // two offer z.
        const double fallback = i < static_cast<int>(stored.size()) ? stored[i] : vertices[i].z;
        wchar_t prompt[160];
        std::swprintf(prompt, 160,
                      top ? L"\n请输入坎顶第%d点高程[全部定义A]:<%.3f>"
                          : L"\n请输入坎底第%d点高程[全部定义A]:<%.3f>",
                      i + 1, fallback);
        DrawMarker(vertices[i]);
        for (;;) {
            // acedInitGet holds for the next input call alone, so it is repeated on each pass of
            // the loop. With flag 0 a bare Enter is accepted and comes back as RTNONE, which takes
            // the default.
            acedInitGet(0, L"A");
            double value = 0;
            const int rc = acedGetReal(prompt, &value);
            if (rc == RTNORM || rc == RTNONE) {
                out.push_back(rc == RTNORM ? value : fallback);
                break;
            }
            if (rc == RTCAN) {
                // The second drawing erases the marker. Each way out of the prompt loop must do
                // this once, or a cross stays on the screen.
                DrawMarker(vertices[i]);
                return false;
            }
            if (rc == RTKWORD) {
                // The marker goes before the inner loop starts, because both exits of that loop
                // leave the method directly.
                DrawMarker(vertices[i]);
                for (;;) {
                    double all = 0;
                    // No keyword or default applies here: Enter is neither of the two tested
                    // results and asks again.
                    const int rcAll = acedGetReal(L"\n请输入所有点的高程:", &all);
                    if (rcAll == RTCAN) return false;
                    if (rcAll == RTNORM) {
                        // One value replaces the whole list, including answers already given. The
                        // answers 1, 2, A, 9 on five vertices yield five nines.
                        out.assign(vertices.size(), all);
                        return true;
                    }
                }
            }
        }
        DrawMarker(vertices[i]);
    }
    return true;
}

// Stores the list as the line's reals, index i for vertex i, then moves the line to the scarp
// layer and sets its elevation. InputVertexElevations later offers the same reals as defaults, so
// their order must stay that of the vertices.
bool CBreakLineBuilder::StoreElevations(AcDbObjectId line, const std::vector<double>& values) {
    OxData data(line);
    for (size_t i = 0; i < values.size(); ++i)
        data.SetxData(kBreakLineApp, 1040, values[i], static_cast<int>(i));
    // Reals of an earlier, longer definition go.
    for (;;) {
        // Asks for the real just past the new list and deletes while one is found. After five
        // stored values and three new ones, indices 3 and 4 have to go. The break on a failed
        // deletion keeps the loop from running forever.
        double extra = 0;
        const int last = data.GetxData(kBreakLineApp, 1040, extra, static_cast<int>(values.size()));
        if (last < static_cast<int>(values.size())) break;
        if (!data.DeleteXData(kBreakLineApp, 1040, last)) break;
    }
    OpenLine open(line, AcDb::kForWrite);
    if (open.line == nullptr) return false;
    open.line->setLayer(kBreakLineLayer);
    // An empty list would divide by zero, so it leaves the elevation alone.
    if (!values.empty()) {
        double sum = 0;
        for (double v : values)
            sum += v;
        // A lightweight polyline has a single elevation for its whole plane. It gets the mean, and
        // the separate vertex values live in the extended data: 10, 11 and 12 put the line at 11.
        open.line->setElevation(sum / static_cast<double>(values.size()));
    }
    return true;
}

// Each line carries three strings at fixed indices: 0 the kind, 1 the role, 2 the partner's
// handle. EditBreakLine reads them by those indices. The argument order decides the roles, so
// callers must pass the top line first. A kind other than 0 or 1 writes just the handles.
bool CBreakLineBuilder::TagPair(AcDbObjectId top, AcDbObjectId bottom, int kind) {
    if (kind == 0 || kind == 1) {
        const wchar_t* text = kind == 0 ? kVerticalScarp : kSlopeScarp;
        OxData topData(top), bottomData(bottom);
        topData.SetxData(kBreakLineApp, 1000, text, 0);
        topData.SetxData(kBreakLineApp, 1000, kScarpTop, 1);
        bottomData.SetxData(kBreakLineApp, 1000, text, 0);
        bottomData.SetxData(kBreakLineApp, 1000, kScarpBottom, 1);
    }
    CString topHandle, bottomHandle;
    if (!HandleOf(top, topHandle) || !HandleOf(bottom, bottomHandle)) return false;
    OxData topData(top), bottomData(bottom);
    // Handles are stored because they stay the same when a drawing is saved and opened again,
    // which object ids do not. Each line points at the other, so the pair can be found from either
    // one.
    return topData.SetxData(kBreakLineApp, 1000, bottomHandle, 2) &&
           bottomData.SetxData(kBreakLineApp, 1000, topHandle, 2);
}

// Shifts each vertex along the normal of the segment that leaves it, and the last one along the
// normal of the segment that arrives. There is no mitre at bends, unlike in MakeOffsetCopy. The
// vertex count and the bulges carry over, so values can be matched by index.
bool CBreakLineBuilder::MakeNearCopy(AcDbObjectId source, AcDbObjectId& copy, bool rightSide,
                                     double distance) {
    std::vector<AcGePoint2d> points;
    std::vector<double> bulges;
    {
        OpenLine open(source);
        if (open.line == nullptr || open.line->numVerts() < 2) return false;
        const unsigned n = open.line->numVerts();
        std::vector<AcGePoint2d> v(n);
        for (unsigned i = 0; i < n; ++i)
            open.line->getPointAt(i, v[i]);
        // LeftNormal points left, so the right side is the negative direction. A line along +x
        // copied to the right by d ends up at y - d.
        const double sign = rightSide ? -1.0 : 1.0;
        for (unsigned i = 0; i + 1 < n; ++i) {
            double bulge = 0;
            open.line->getBulgeAt(i, bulge);
            points.push_back(v[i] + LeftNormal(v[i], v[i + 1]) * (sign * distance));
            bulges.push_back(bulge);
        }
        points.push_back(v[n - 1] + LeftNormal(v[n - 2], v[n - 1]) * (sign * distance));
        // An open line has no segment after its last vertex, hence no bulge.
        bulges.push_back(0);
    }
    return AppendPolyline(points, bulges, copy);
}

// The picked point gives both the side and the distance; the copy runs parallel to the source and
// keeps its vertex count, which DefineSlopeByGrade uses to compare vertex i with vertex i.
bool CBreakLineBuilder::MakeOffsetCopy(AcDbObjectId source, const AcGePoint3d& through, AcDbObjectId& copy) {
    std::vector<AcGePoint2d> points;
    std::vector<double> bulges;
    {
        OpenLine open(source);
        if (open.line == nullptr || open.line->numVerts() < 2) return false;
        AcGePoint3d closest;
        if (open.line->getClosestPointTo(through, closest) != Acad::eOk) return false;
        // Measured in plan, so the z of the picked point does not widen the offset.
        const double distance =
            AcGePoint2d(closest.x, closest.y).distanceTo(AcGePoint2d(through.x, through.y));
        const double sign = Tarvel::isPointOnLeft(open.line, through, ge::kCurveTol) ? 1.0 : -1.0;
        const unsigned n = open.line->numVerts();
        std::vector<AcGePoint2d> v(n);
        for (unsigned i = 0; i < n; ++i)
            open.line->getPointAt(i, v[i]);
        for (unsigned i = 0; i < n; ++i) {
            double bulge = 0;
            if (i + 1 < n) open.line->getBulgeAt(i, bulge);
            // Inner vertices on the mitre of their two segments' offsets.
            const AcGeVector2d before = i > 0 ? LeftNormal(v[i - 1], v[i]) : LeftNormal(v[0], v[1]);
            const AcGeVector2d after = i + 1 < n ? LeftNormal(v[i], v[i + 1]) : before;
            AcGeVector2d mitre = before + after;
            // For unit normals a and b, (a + b) / (1 + a·b) lies at distance 1 from both offset
            // segments. At a right angle, (0,1) and (-1,0) give (-1,1), of length 1.414; on a
            // straight run the result is the normal itself. A segment of zero length adds nothing
            // and leaves the other normal.
            const double denominator = 1.0 + before.dotProduct(after);
            // A line that doubles back has opposite normals and a denominator near zero, so the
            // vertex takes the normal of the segment before it.
            mitre = denominator > ge::kRelTol ? mitre / denominator : before;
            points.push_back(v[i] + mitre * (sign * distance));
            bulges.push_back(bulge);
        }
    }
    return AppendPolyline(points, bulges, copy);
}

// The picked line becomes the top and a close copy the bottom. The copy exists before the
// elevations are typed because its own vertices are marked in the second round, so a cancel in
// either round has to erase it again.
bool CBreakLineBuilder::DefineVerticalByElevations() {
    AcDbObjectId picked;
    if (!PickLoop(L"\n请选择多段线:", picked)) return false;
    if (!IsLightweight(picked)) return false;
    bool onLeft = false;
    if (!HighSide(picked, onLeft)) return false;
    AcDbObjectId copy;
    // `onLeft` is passed as `rightSide` on purpose: the bottom line belongs on the side away from
    // the high ground, so high on the left means a copy on the right.
    if (!MakeNearCopy(picked, copy, onLeft, kVerticalScarpGap)) return false;
    std::vector<double> top, bottom;
    acutPrintf(L"\n请逐点输入陡坎坎顶高程:\n");
    if (!InputVertexElevations(picked, top, true)) {
        KV::Erase(copy);
        return false;
    }
    acutPrintf(L"\n请逐点输入陡坎坎底高程:\n");
    if (!InputVertexElevations(copy, bottom, false)) {
        KV::Erase(copy);
        return false;
    }
    // Storing waits until both lists are complete, so a cancel during input leaves the picked
    // line's earlier values in place.
    StoreElevations(picked, top);
    StoreElevations(copy, bottom);
    return TagPair(picked, copy, 0);
}

// One line's elevations are typed and the partner's follow from the height. `topGiven` tells which
// role the picked line has, and with it the partner's side, the sign of the height and the order
// of the tags.
bool CBreakLineBuilder::DefineVerticalByHeight(bool topGiven) {
    AcDbObjectId picked;
    if (!PickLoop(L"\n请选择多段线:", picked)) return false;
    if (!IsLightweight(picked)) return false;
    bool onLeft = false;
    if (!HighSide(picked, onLeft)) return false;
    AcDbObjectId copy;
    // A bottom partner lies on the low side and a top partner on the high side, hence the negation
    // when the bottom is given.
    if (!MakeNearCopy(picked, copy, topGiven ? onLeft : !onLeft, kVerticalScarpGap)) return false;
    double height = 0;
    const int rc = acedGetReal(L"\n请输入陡坎高差:", &height);
    if (rc != RTNORM && rc != RTNONE) {
        KV::Erase(copy);
        return false;
    }
    // Only the size of the height counts, since `topGiven` already fixes the direction: -2 works
    // as 2. Enter gives 0, which puts both lines at equal elevations.
    height = rc == RTNORM ? std::fabs(height) : 0.0;
    std::vector<double> values;
    if (!InputVertexElevations(picked, values, topGiven)) {
        KV::Erase(copy);
        return false;
    }
    std::vector<double> partner(values);
    for (double& v : partner)
        v = topGiven ? v - height : v + height;
    StoreElevations(picked, values);
    StoreElevations(copy, partner);
    return topGiven ? TagPair(picked, copy, 0) : TagPair(copy, picked, 0);
}

// Pairs two existing lines and creates no geometry. They need not have the same number of
// vertices, as each is asked for and stored by itself. The first line stays highlighted while the
// second is picked.
bool CBreakLineBuilder::DefineSlopeByLines() {
    AcDbObjectId top, bottom;
    if (!PickLoop(L"\n请选择坎顶多段线:", top)) return false;
    SetHighlight(top, true);
    const bool picked = PickLoop(L"\n请选择坎底多段线:", bottom);
    SetHighlight(top, false);
    if (!picked || !IsLightweight(top) || !IsLightweight(bottom)) return false;
    std::vector<double> topValues, bottomValues;
    if (!InputVertexElevations(top, topValues, true)) return false;
    if (!InputVertexElevations(bottom, bottomValues, false)) return false;
    StoreElevations(top, topValues);
    StoreElevations(bottom, bottomValues);
    return TagPair(top, bottom, 1);
}

// The partner is placed either by a point it passes through or by a free drag, and its elevations
// differ from the typed ones by plan distance times grade. The partner is created last, after the
// grade and the elevations are known.
bool CBreakLineBuilder::DefineSlopeByGrade(bool topGiven) {
    const modulekit::RbChain filter = PolylineFilter();
    AcDbObjectId picked;
    AcGePoint3d at;
    CString keywords;
    // A single try: a miss ends the definition here, whereas PickLoop would ask again.
    if (DL::mentsel(topGiven ? L"\n请选择坎顶线:" : L"\n请选择坎底线:", keywords, filter.get(), picked, at) !=
        2)
        return false;
    if (!IsLightweight(picked)) return false;
    SetHighlight(picked, true);
    double grade = 0;
    const int rc = acedGetReal(L"\n请输入陡坎坡度(单位%):", &grade);
    SetHighlight(picked, false);
    if (rc != RTNORM && rc != RTNONE) return false;
    // The answer is in percent, so 2 becomes 0.02. The sign is dropped because `topGiven` sets the
    // direction, and Enter means no grade and equal elevations.
    grade = rc == RTNORM ? std::fabs(grade) / 100.0 : 0.0;
    std::vector<double> values;
    if (!InputVertexElevations(picked, values, topGiven)) return false;
    AcGePoint3d base;
    {
        OpenLine open(picked);
        if (open.line == nullptr) return false;
        double start = 0, end = 0;
        open.line->getStartParam(start);
        open.line->getEndParam(end);
        // A polyline's parameter counts its vertices, so half way from 0 to 2 is the middle vertex
        // of a three-vertex line. The point anchors the rubber band of the prompt and the drag.
        open.line->getPointAtParam((start + end) * 0.5, base);
    }
    ads_point basePt = {base.x, base.y, base.z}, p = {0, 0, 0};
    const int rcPoint = acedGetPoint(
        basePt, topGiven ? L"\n请点取坎底位置[回车自由拖动]:" : L"\n请点取坎顶位置[回车自由拖动]:", p);
    AcDbObjectId partner;
    std::vector<double> shifts;
    if (rcPoint == RTNONE) {
        // A temporary entity on the stack that is not added to the drawing. The jig just points at
        // it, so it must outlive the jig, which the order of declaration ensures.
        CBreakLineEnt dragged(picked);
        dragged.setBasePoint(base);
        dragged.setCurrentPoint(base);
        CBreakLineJig jig(&dragged);
        if (jig.drag() != AcEdJig::kNormal) return false;
        if (!dragged.MakeTranslatedCopy(partner)) return false;
        // A translated copy moves each vertex equally, so one shift serves them all. A drag by (3,
        // 4) is 5 long, and at 2 % it shifts the elevations by 0.1.
        shifts.assign(values.size(), (dragged.currentPoint() - dragged.basePoint()).length() * grade);
    } else if (rcPoint == RTNORM) {
        if (!MakeOffsetCopy(picked, AcGePoint3d(p[0], p[1], p[2]), partner)) return false;
        OpenLine source(picked), copy(partner);
        if (source.line == nullptr || copy.line == nullptr) return false;
        for (unsigned i = 0; i < copy.line->numVerts() && i < source.line->numVerts(); ++i) {
            AcGePoint2d a, b;
            source.line->getPointAt(i, a);
            copy.line->getPointAt(i, b);
            // Measured vertex by vertex, since a mitred vertex lies further from its source than
            // the offset distance and so gets a larger shift.
            shifts.push_back(a.distanceTo(b) * grade);
        }
    } else {
        return false;
    }
    std::vector<double> partnerValues(values);
    for (size_t i = 0; i < partnerValues.size(); ++i) {
        const double d = i < shifts.size() ? shifts[i] : 0.0;
        partnerValues[i] = topGiven ? partnerValues[i] - d : partnerValues[i] + d;
    }
    StoreElevations(picked, values);
    StoreElevations(partner, partnerValues);
    return topGiven ? TagPair(picked, partner, 1) : TagPair(partner, picked, 1);
}

CBreakLineEnt::~CBreakLineEnt() = default;

// Draws the rubber band from base to cursor and a moved clone of the source. The source is opened
// for reading and stays unchanged; the clone belongs to no database and is deleted by its holder.
bool CBreakLineEnt::worldDraw(AcGiWorldDraw* mode) {
    AcGePoint3d ends[2] = {m_base, m_current};
    mode->geometry().polyline(2, ends);
    OpenLine open(m_source);
    if (open.line == nullptr) return false;
    std::unique_ptr<AcDbPolyline> moved(static_cast<AcDbPolyline*>(open.line->clone()));
    if (!moved) return false;
    moved->transformBy(AcGeMatrix3d::translation(m_current - m_base));
    moved->worldDraw(mode);
    return true;
}

// Builds the real partner after the drag from the same shift that worldDraw showed. Only x and y
// are taken, as elevation is set later by StoreElevations. A translation leaves bulges as they
// are.
bool CBreakLineEnt::MakeTranslatedCopy(AcDbObjectId& copy) {
    std::vector<AcGePoint2d> points;
    std::vector<double> bulges;
    {
        OpenLine open(m_source);
        if (open.line == nullptr) {
            acutPrintf(L"\n spSrcPolyLine openStatus 失败");
            return false;
        }
        const unsigned n = open.line->numVerts();
        if (n < 2) return false;
        const AcGeVector3d shift = m_current - m_base;
        for (unsigned i = 0; i < n; ++i) {
            AcGePoint2d v;
            double bulge = 0;
            open.line->getPointAt(i, v);
            if (i + 1 < n) open.line->getBulgeAt(i, bulge);
            points.emplace_back(v.x + shift.x, v.y + shift.y);
            bulges.push_back(bulge);
        }
    }
    return AppendPolyline(points, bulges, copy);
}

CBreakLineJig::~CBreakLineJig() = default;

AcEdJig::DragStatus CBreakLineJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNoZeroResponseAccepted |
                                                        kNoNegativeResponseAccepted | kNullResponseAccepted));
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    // Reporting no change for an unmoved cursor spares a redraw of the same picture.
    if (point.isEqualTo(m_entity->currentPoint())) return kNoChange;
    m_entity->setCurrentPoint(point);
    return kNormal;
}

// Nothing is left to do here: sampler has already given the entity its new point.
bool CBreakLineJig::update() {
    return true;
}

AcDbEntity* CBreakLineJig::entity() const {
    return m_entity;
}

// Changes the vertex elevations of one line of a defined pair. The filter admits lines with this
// application's data, and the stored kind then decides how the line to edit is chosen.
void EditBreakLine() {
    const modulekit::RbChain filter = PolylineFilter(kBreakLineApp);
    AcDbObjectId picked;
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int status = DL::mentsel(L"\n请选择要修改高程的陡坎线:", keywords, filter.get(), picked, at);
        if (status == 4) return;
        if (status == 2) break;
    }
    OxData data(picked);
    CString kind, role;
    data.GetxData(kBreakLineApp, 1000, kind, 0);
    AcDbObjectId line;
    bool top = true;
    // The two lines of a vertical scarp lie side by side, so either may be picked and a further
    // question selects top or bottom. A slope's lines lie apart, and there the picked line is
    // edited directly.
    if (kind.CompareNoCase(kVerticalScarp) == 0) {
        CString handle;
        data.GetxData(kBreakLineApp, 1000, role, 1);
        data.GetxData(kBreakLineApp, 1000, handle, 2);
        ads_name name;
        AcDbObjectId partner;
        // An empty handle is turned away before the lookup. The handle first yields an entity name
        // and then the object id.
        if (handle.IsEmpty() || acdbHandEnt(handle, name) != RTNORM ||
            acdbGetObjectId(partner, name) != Acad::eOk) {
            acutPrintf(L"\n根据句柄得到id失败");
            return;
        }
        // A role that is neither top nor bottom leaves both ids null, which the test before the
        // input turns into the refusal message.
        AcDbObjectId topLine, bottomLine;
        if (role == kScarpTop) {
            topLine = picked;
            bottomLine = partner;
        } else if (role == kScarpBottom) {
            topLine = partner;
            bottomLine = picked;
        }
        // Flag 0 allows Enter, and `top` keeps its initial true then, matching the default shown
        // in the prompt.
        acedInitGet(0, L"T B");
        wchar_t answer[512] = {};
        const int rc = acedGetKword(L"\n请选择要修改坎顶或者坎底的高度[坎顶(T)/坎底(B)]<坎顶>:", answer);
        if (rc == RTCAN) return;
        if (rc == RTKWORD || rc == RTNORM) {
            top = std::wstring(answer) != L"B";
        }
        line = top ? topLine : bottomLine;
    } else if (kind.CompareNoCase(kSlopeScarp) == 0) {
        data.GetxData(kBreakLineApp, 1000, role, 1);
        top = role != kScarpBottom;
        line = picked;
    }
    CBreakLineBuilder builder;
    std::vector<double> values;
    // `line` is still null for a kind text that matches neither scarp, and the test order keeps
    // such an id from reaching the input.
    if (line.isNull() || !builder.InputVertexElevations(line, values, top)) {
        acutPrintf(L"\n选择的不是陡坎线，请重新选择！");
        return;
    }
    // Rewrites this line alone. The partner's elevations and both lines' tags stay as they were,
    // so after a change the height of the scarp may differ from the one first given.
    builder.StoreElevations(line, values);
}

} // namespace cutfill
