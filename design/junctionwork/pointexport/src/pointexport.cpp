// The junction's design points as point entities, and the board dimensions
// along a board line.
#include "junctionwork/pointexport/pointexport.h"

#include "junctionwork/contours/contours.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/line3d.h"
#include "ge/planpoint.h"

#include <cmath>
#include <memory>
#include <vector>

namespace junctionwork {
namespace {

// The end's base line is taken only when it is nearer by more than this.
constexpr double kNearerBaseLine = 0.001;

// Takes the factor from the first LISP argument if that is an integer, short or long. A real such
// as 5.0 is not converted and gives the default of 10. The integer is used unchecked: 0 flattens
// the points and a negative one turns them upside down.
int VerticalFactor() {
    const resbuf* first = modulekit::ArgAt(acedGetArgs(), 0);
    if (first != nullptr && first->restype == RTSHORT) return first->resval.rint;
    if (first != nullptr && first->restype == RTLONG) return static_cast<int>(first->resval.rlong);
    return kDefaultVerticalFactor;
}

// Searches the whole drawing by layer name alone (group code 8), not just what is in view. The
// line being dimensioned is among the results, so the caller has to leave it out. When nothing is
// found the list is empty.
std::vector<AcDbObjectId> BoardLines() {
    std::vector<AcDbObjectId> ids;
    const modulekit::RbChain filter(acutBuildList(8, kBoardLayer, 0));
    ads_name set = {0, 0};
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name = {0, 0};
        AcDbObjectId id;
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.push_back(id);
    }
    // AutoCAD keeps only a limited number of selection sets open at once, so each must be given
    // back.
    acedSSFree(set);
    return ids;
}

// The start, the crossings in order along the line and the end, points
// nearer than the merge distance taken once.
AcGePoint3dArray PlatePoints(const AcDbCurve* line, const AcGePoint3dArray& crossings) {
    AcGePoint3d start, end;
    line->getStartPoint(start);
    line->getEndPoint(end);
    AcGePoint3dArray all;
    all.append(ge::withZ(start, 0));
    for (int i = 0; i < crossings.length(); ++i)
        all.append(ge::withZ(crossings[i], 0));
    all.append(ge::withZ(end, 0));
    AcGePoint3dArray out;
    for (int i = 0; i < all.length(); ++i) {
        // On a line from 0 to 40, crossings at 0, 20 and 20.0005 leave 0, 20 and 40. A crossing
        // beside the end is replaced by the end itself, so the last dimension finishes exactly
        // there.
        if (!out.isEmpty() && ge::planDistance(out.last(), all[i]) < road::kSamePoint) {
            if (i == all.length() - 1) out.last() = all[i]; // the end stays the end
            continue;
        }
        out.append(all[i]);
    }
    return out;
}

// Point entities at (x, y, z × factor) in model space.
void AppendPoints(const AcGePoint3dArray& points, int factor) {
    for (int i = 0; i < points.length(); ++i) {
        auto* point = new AcDbPoint(AcGePoint3d(points[i].x, points[i].y, points[i].z * factor));
        point->setDatabaseDefaults();
        AcDbObjectId id;
        // On success the database owns the point and it has only to be closed; on failure it still
        // belongs to this function and is deleted. One failed point does not stop the rest.
        if (KV::Append(point, id) != Acad::eOk) {
            delete point;
            continue;
        }
        point->close();
    }
}

// The junction's entities loaded, its attributes read and its automatic
// design's points (dense: a third of the calculation line spacing apart);
// false without attributes or a design (its reason traced).
bool JunctionDesign(CCrosswayEntitySet& set, bool dense, CCrosswayAttribute& attribute, AcGePoint3dArray& points) {
    set.Load(set.Boundary(), AcGePoint3dArray());
    if (!set.ReadAttribute(attribute)) return false;
    CCrosswayCheck check(&attribute, set.Boundary(), set.GetIds(kRidgeLine));
    if (check.GenerateDesignPoints(points, dense)) return true;
    DebugPrintf(L"\n%s", static_cast<const wchar_t*>(check.ErrorText()));
    return false;
}

} // namespace

int GetPointsFn() {
    // Nil is set before anything can fail, so each early return leaves it as the result. Those
    // returns still give RTNORM, which lets the calling LISP go on instead of stopping with an
    // error.
    acedRetNil();
    CKvSysVar echo(L"CMDECHO", 0);
    const int factor = VerticalFactor();
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return RTNORM;
    CCrosswayEntitySet set(boundaryId);
    CCrosswayAttribute attribute;
    AcGePoint3dArray points;
    if (!JunctionDesign(set, true, attribute, points)) return RTNORM;
    AppendPoints(points, factor);
    acedRetT();
    return RTNORM;
}

int GetGridPointsFn() {
    acedRetVoid();
    CKvSysVar echo(L"CMDECHO", 0);
    const int factor = VerticalFactor();
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return RTNORM;
    CCrosswayEntitySet set(boundaryId);
    CCrosswayAttribute attribute;
    AcGePoint3dArray design;
    if (!JunctionDesign(set, false, attribute, design)) return RTNORM;
    int method = 0, cells = 0;
    GridFitOptions(attribute, method, cells);
    AcGePoint3dArray grid;
    FitSurfaceGrid(set, design, grid, method, cells);
    // The inside test runs on a copy, so the boundary entity need not be held open while the grid
    // is walked and points are added.
    const std::unique_ptr<AcDbCurve> boundary(CopyOfCurve(boundaryId));
    if (!boundary) return RTNORM;
    AcGePoint3dArray inside;
    // The grid covers more than the junction. Points are tested at elevation 0 but kept with their
    // fitted elevation, which the factor then scales.
    for (int i = 0; i < grid.length(); ++i)
        if (CurvePub::IsInsideCurve(boundary.get(), ge::withZ(grid[i], 0)) == 1) inside.append(grid[i]);
    AppendPoints(inside, factor);
    acedRetT();
    return RTNORM;
}

int DimPlateFn() {
    acedRetVoid();
    AcDbObjectId picked;
    AcGePoint3d pick;
    // Asks until a board line is picked (2) or the user leaves (3 or 4); other answers repeat the
    // prompt.
    for (;;) {
        CString keywords;
        const modulekit::RbChain filter(acutBuildList(8, kBoardLayer, 0));
        const int rc = DL::mentsel(L"\n请选择板块线:", keywords, filter.get(), picked, pick);
        if (rc == 2) break;
        if (rc == 3 || rc == 4) return RTNORM;
    }
    AcDbCurve* raw = nullptr;
    if (acdbOpenObject(raw, picked, AcDb::kForRead) != Acad::eOk) {
        DebugPrintf(L"\n打开实体失败!");
        return RTERROR;
    }
    // Everything after this uses the clone, so the picked entity can be closed at once and is not
    // held open through the prompts.
    std::unique_ptr<AcDbCurve> line(AcDbCurve::cast(raw->clone()));
    raw->close();
    if (!line) return RTERROR;
    AcGePoint3dArray crossings;
    for (AcDbObjectId id : BoardLines()) {
        if (id == picked) continue;
        AcDbCurve* other = nullptr;
        if (acdbOpenObject(other, id, AcDb::kForRead) != Acad::eOk) {
            DebugPrintf(L"\n打开板块实体失败!");
            return RTERROR;
        }
        // Crossings of all the other lines gather in one array. Only points on both curves count,
        // not those on their extensions.
        other->intersectWith(line.get(), AcDb::kOnBothOperands, crossings);
        other->close();
    }
    // The crossings come in the order the other lines were found. Dimensions are drawn between
    // neighbours, so they need the order along the picked line.
    CurvePub::SortCurvePoints(line.get(), crossings);
    ads_point base = {pick.x, pick.y, pick.z};
    ads_point at = {0, 0, 0};
    // Asked before the layer and the dimensions are made, so leaving here changes nothing in the
    // drawing.
    if (acedGetPoint(base, L"\n请选择标注位置", at) != RTNORM) return RTCAN;
    const AcGePoint3d position(at[0], at[1], 0);
    const AcGePoint3dArray points = PlatePoints(line.get(), crossings);

    // The base line through the start along the line's start direction, or
    // its parallel through the end when that lies nearer the position.
    AcGeVector3d direction;
    double startParam = 0;
    line->getStartParam(startParam);
    line->getFirstDeriv(startParam, direction);
    direction.z = 0;
    const AcGeLine3d startLine(points.first(), direction);
    const AcGeLine3d endLine(points.last(), direction);
    const double toStart = startLine.distanceTo(position), toEnd = endLine.distanceTo(position);
    // On a straight line the two base lines coincide and their distances differ by rounding at
    // most; the margin then keeps the start's line.
    const AcGeLine3d& baseLine = toEnd < toStart - kNearerBaseLine ? endLine : startLine;

    KV::CreateLayer(kPlateDimLayer, L"CONTINUOUS", -1, false);
    KV::UndoM();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (int i = 0; i + 1 < points.length(); ++i) {
        double length = 0;
        if (CurvePub::GetDist(line.get(), points[i], points[i + 1], length) != Acad::eOk)
            length = ge::planDistance(points[i], points[i + 1]);
        const CString text = DL::FormatString(length, -1);
        // The dimension points are projected onto the base line, so on a curve the distance
        // between them is not the board's length. The length measured along the curve is therefore
        // passed as the text.
        auto* dim = new AcDbAlignedDimension(baseLine.closestPointTo(points[i]), baseLine.closestPointTo(points[i + 1]),
                                             position, text, db != nullptr ? db->dimstyle() : AcDbObjectId());
        // Has to come before the layer and colour, since it resets both to the drawing's current
        // settings.
        dim->setDatabaseDefaults();
        dim->setLayer(kPlateDimLayer);
        dim->setColorIndex(kPlateDimColour);
        AcDbObjectId id;
        if (KV::Append(dim, id) != Acad::eOk) {
            delete dim;
            continue;
        }
        dim->close();
    }
    return RTNORM;
}

} // namespace junctionwork
