// Corner elevations set by hand, the corner labels' angle along the board
// lines, the relabelling of chosen corners and the lowest-corner mark.
#include "junctionwork/cornerelev/cornerelev.h"

#include "junctionwork/model/cornerlabel.h"
#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"
#include "junctionwork/model/drawsettings.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/blockinsert.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadmarks.h"
#include "roadcore/frame/numbertext.h"

#include "commonkit/debugtrace.h"
#include "commonkit/folders.h"
#include "commonkit/strtools.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace junctionwork {
namespace {

// A corner lies on a curve within this in plan.
constexpr double kCornerOnCurve = 0.01;
// Two corners nearer than this along the curve give no slope.
constexpr double kLeastSlopeRun = 0.01;
// Half the side of the window that finds the board lines through a corner.
constexpr double kAngleWindow = 0.1;
// Slopes are held as plain ratios and multiplied or divided by this where they are shown or typed,
// so 0.015 is prompted as 1.500.
constexpr double kPercent = 100.0;

const wchar_t* const kInvalidPick = L"\n选择无效,请重新选择!";
const wchar_t* const kOffBoardLine = L"\n选择的角点不在板块线上,请重新选择!";

// The format must hold exactly one floating-point conversion, because one double is all that is
// passed. A literal percent sign has to be written as %%, as the slope prompt does.
CString Formatted(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

// Both conditions must hold: the entity is a circle and it lies on the corner point layer. The
// list comes from acutBuildList, so the caller has to see to its release; the callers here hand it
// straight to an RbChain.
resbuf* CornerFilter() {
    return acutBuildList(RTDXF0, L"CIRCLE", 8, kCornerPointLayer, 0);
}

// The plan distance from the point to the curve (not extended).
double OffCurve(const AcDbCurve* curve, const AcGePoint3d& point) {
    // The point is dropped to z = 0 so that a corner's height does not affect the search. A failed
    // search returns HUGE_VAL, which fails the "near enough" test and passes the "too far" test,
    // so callers treat the corner as off the curve.
    AcGePoint3d on;
    if (curve->getClosestPointTo(ge::withZ(point, 0), on) != Acad::eOk) return HUGE_VAL;
    return ge::planDistance(on, point);
}

bool DistanceAlong(const AcDbCurve* curve, const AcGePoint3d& point, double& distance) {
    // getDistAtPoint needs a point that lies on the curve, so the point is first projected with
    // getClosestPointTo. The result is measured from the curve's start, and a corner slightly
    // beside the curve still gets a usable distance.
    AcGePoint3d on;
    return curve->getClosestPointTo(ge::withZ(point, 0), on) == Acad::eOk && curve->getDistAtPoint(on, distance) == Acad::eOk;
}

// Returns false only when the circle cannot be opened. The result of reading the elevation is not
// passed on, so callers start the value at 0 and cannot tell from here whether the corner carries
// one; HasCornerMarkElevation is used where that matters.
bool CornerCentre(AcDbObjectId id, AcGePoint3d& centre, double& elevation) {
    AcDbCircle* circle = nullptr;
    if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) return false;
    centre = circle->center();
    GetCornerMarkElevation(circle, elevation);
    circle->close();
    return true;
}

// Asks for an elevation with the default; false on Esc.
bool AskElevation(const wchar_t* format, double& value) {
    // The current value is shown as the default. With 12.5 the prompt shows <12.500>; Enter gives
    // RTNONE and leaves 12.5 at full precision, while typing 13 replaces it. Any other result
    // leaves the value alone and returns false.
    const CString prompt = Formatted(format, value);
    double typed = 0;
    const int rc = acedGetReal(prompt, &typed);
    if (rc == RTNORM) value = typed;
    return rc == RTNORM || rc == RTNONE;
}

void EraseEntity(AcDbObjectId& id) {
    // A null id means there is no mark, and the id is nulled again below whether or not the open
    // succeeded. Repeated calls are therefore harmless, which lets the loops, the error exits and
    // the destructor all erase marks freely.
    if (id.isNull()) return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) {
        entity->erase();
        entity->close();
    }
    id = AcDbObjectId();
}

void Highlight(AcDbObjectId id, bool on) {
    // Highlighting changes the display and not the drawing data, so opening for read is enough.
    // Each switch-on needs a matching switch-off on every way out of the caller.
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
    if (on)
        entity->highlight();
    else
        entity->unhighlight();
    entity->close();
}

std::vector<AcDbObjectId> SelectCorners(const wchar_t* prompt) {
    // The ":$" mode makes acedSSGet take two prompts from this array, one for adding and one for
    // removing entities, so the array needs both entries even though the second is blank.
    const wchar_t* prompts[2] = {prompt, L""};
    const modulekit::RbChain filter(CornerFilter());
    ads_name set = {0, 0};
    std::vector<AcDbObjectId> ids;
    // Enter, Esc and an empty selection all come back as an empty vector, which the labelling
    // loops take as the signal to finish.
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name = {0, 0};
        AcDbObjectId id;
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.push_back(id);
    }
    // The ids have been copied out, so the selection set can be released here. AutoCAD allows a
    // limited number of open sets, and the callers select again in a loop.
    acedSSFree(set);
    return ids;
}

// The label angle of the corner under the drawing's settings.
double SettingsAngle(const CornerLabelSettings& settings, const AcDbCircle* circle) {
    return settings.angleControl != 0 ? settings.angle : GetCornerLabelAngle(circle);
}

// Rewrites the corner's elevation and label with the drawing's settings.
bool WriteCornerElevation(AcDbObjectId id, double elevation, const CornerLabelSettings& settings, int decimals) {
    // The circle stays open for write while the angle is worked out and the elevation is set, and
    // is closed on both outcomes of SetCornerElevation. A false result means the open or the write
    // failed; callers carry on with the next corner.
    AcDbCircle* circle = nullptr;
    if (acdbOpenObject(circle, id, AcDb::kForWrite) != Acad::eOk) return false;
    const double angle = SettingsAngle(settings, circle);
    const bool written = SetCornerElevation(circle, &elevation, settings.textHeight, settings.digitsBeforePoint, decimals, angle);
    circle->close();
    return written;
}

// The lowest-point block at the point with its attributes holding the text.
bool InsertLowPointMark(const AcGePoint3d& at, const CString& text) {
    CString path;
    int inserted = 0;
    AcDbBlockReference* ref =
        InsertJunctionMarkBlock(at, text, kLowPointLayer, {.byLayer = true}, path, inserted);
    if (ref == nullptr) {
        if (inserted != 0) acutPrintf(L"\n找不到块文件%s", static_cast<const wchar_t*>(path));
        return false;
    }
    // The new block reference comes back open, so it has to be closed here before anything else
    // can open it.
    ref->close();
    return true;
}

} // namespace

// Picks up the board lines in a small crossing window round the centre, intersects them with the
// circle and keeps the crossing direction closest to level. It relies on a screen selection, so
// the corner must be in view; a failed selection gives 0, the same as a level line.
double GetCornerLabelAngle(const AcDbCircle* circle) {
    if (circle == nullptr) return 0;
    const AcGePoint3d c = circle->center();
    const ads_point p1 = {c.x - kAngleWindow, c.y - kAngleWindow, 0};
    const ads_point p2 = {c.x + kAngleWindow, c.y + kAngleWindow, 0};
    const modulekit::RbChain filter(acutBuildList(8, kBoardLayer, 0));
    ads_name set = {0, 0};
    if (acedSSGet(L"C", p1, p2, filter.get(), set) != RTNORM) return 0;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    bool found = false;
    double best = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name = {0, 0};
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbEntity* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3dArray crossings;
        // Neither operand is extended, so a board line that enters the window but does not reach
        // the circle adds no direction. A line running through the corner normally gives two
        // opposite crossings.
        line->intersectWith(circle, AcDb::kOnBothOperands, crossings);
        line->close();
        for (int k = 0; k < crossings.length(); ++k) {
            double angle = std::atan2(crossings[k].y - c.y, crossings[k].x - c.x);
            // These three steps fold the direction into the range from -π/2 to π/2, so text along
            // it is not upside down. A crossing at 170° becomes -10°, one at 190° becomes 10°, and
            // one at 350° also becomes -10°.
            if (angle < 0) angle += 2 * std::numbers::pi;
            if (angle > std::numbers::pi / 2 && angle < 3 * std::numbers::pi / 2) angle -= std::numbers::pi;
            if (angle > std::numbers::pi) angle -= 2 * std::numbers::pi;
            // The smallest absolute angle wins, so with lines at 80° and -10° the label follows
            // the -10° one. On an exact tie the first crossing found is kept.
            if (!found || std::fabs(angle) < std::fabs(best)) best = angle;
            found = true;
        }
    }
    acedSSFree(set);
    if (!found) return 0;
    // The signed angle is brought back to the range from 0 to 2π that callers get: -10° is
    // returned as 350° in radians.
    return best < 0 ? best + 2 * std::numbers::pi : best;
}

// A crossing selection over the curve's box gathers candidates, and the plan distance to the curve
// then sorts out those that merely fall inside the box. Ids are appended, so whatever the array
// already holds stays.
bool GetCornerPointsOnCurve(const AcDbCurve* curve, AcDbObjectIdArray& ids) {
    if (curve == nullptr) return true;
    AcDbExtents extents;
    if (curve->getGeomExtents(extents) != Acad::eOk) return true;
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // A crossing selection finds only what is on the screen, so the view object for the curve's
    // extents is set up before the selection and lives until the function returns.
    const CadView::CCadView view(extents, 1, 1);
    // The box is widened by the tolerance because a level or upright line has a box with no height
    // or width. A level line at y = 5 is searched from 4.99 to 5.01.
    const ads_point p1 = {lo.x - kCornerOnCurve, lo.y - kCornerOnCurve, 0};
    const ads_point p2 = {hi.x + kCornerOnCurve, hi.y + kCornerOnCurve, 0};
    const modulekit::RbChain filter(CornerFilter());
    ads_name set = {0, 0};
    if (acedSSGet(L"C", p1, p2, filter.get(), set) != RTNORM) return true;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name = {0, 0};
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d centre = circle->center();
        circle->close();
        if (OffCurve(curve, centre) < kCornerOnCurve) ids.append(id);
    }
    acedSSFree(set);
    return true;
}

void SortElevationPoints(std::vector<ElevationPoint>& points) {
    // std::sort keeps no order among equal elevations, so when two corners share the lowest value
    // either may come first.
    std::sort(points.begin(), points.end(),
              [](const ElevationPoint& a, const ElevationPoint& b) { return a.elevation < b.elevation; });
}

CString LowPointText(double elevation, int decimals) {
    return DL::FormatString(elevation, decimals);
}

// ---------------------------------------------------------------------------

CCornerPtElevDefine::CCornerPtElevDefine() {
    // The settings are read once here and used for the whole command, so a change to the drawing's
    // settings takes effect with the next object.
    const CornerLabelSettings settings = ReadCornerLabelSettings();
    m_height = settings.textHeight;
    m_digits = settings.digitsBeforePoint;
    m_angleControl = settings.angleControl;
    m_angle = settings.angle;
    m_decimals = DL::DrawingDecimals();
}

CCornerPtElevDefine::~CCornerPtElevDefine() {
    // The marks are drawing entities and are erased through the database, while the pieces are
    // plain heap objects that this object owns and deletes.
    EraseMarks();
    for (AcDbCurve* piece : m_pieces)
        delete piece;
}

double CCornerPtElevDefine::LabelAngle(const AcDbCircle* circle) const {
    return m_angleControl != 0 ? m_angle : GetCornerLabelAngle(circle);
}

bool CCornerPtElevDefine::WriteCorner(AcDbObjectId id, double elevation) const {
    AcDbCircle* circle = nullptr;
    if (acdbOpenObject(circle, id, AcDb::kForWrite) != Acad::eOk) return false;
    const bool written = SetCornerElevation(circle, &elevation, m_height, m_digits, m_decimals, LabelAngle(circle));
    circle->close();
    return written;
}

AcDbObjectId CCornerPtElevDefine::PutMark(const AcGePoint3d& at) const {
    // The mark is drawn at z = 0 whatever the corner's height. If nothing is drawn the returned id
    // stays null, which EraseEntity accepts.
    const ads_point p = {at.x, at.y, 0};
    ads_name mark = {0, 0};
    AcDbObjectId id;
    if (RoadPub::Draw_CircVector(p, mark)) acdbGetObjectId(id, mark);
    return id;
}

bool CCornerPtElevDefine::EraseMarks() {
    EraseEntity(m_baseMark);
    EraseEntity(m_endMark);
    return true;
}

// Gives elevations to the corners on the curve, the base and end corners among them when they lie
// on it. That is how the typed values reach those two corners, since the pick methods only store
// them in members.
void CCornerPtElevDefine::WriteGroup(const AcDbCurve* curve) const {
    AcDbObjectIdArray corners;
    GetCornerPointsOnCurve(curve, corners);
    AcGePoint3dArray controls;
    // The control points carry the elevation in z and the plan position in x and y, so
    // CurveInterpolate can work from the two ends and leave its result in the z of the point it is
    // given.
    controls.append(AcGePoint3d(m_base.x, m_base.y, m_baseElevation));
    controls.append(AcGePoint3d(m_end.x, m_end.y, m_endElevation));
    for (int i = 0; i < corners.length(); ++i) {
        AcGePoint3d centre;
        double old = 0;
        if (!CornerCentre(corners[i], centre, old)) continue;
        AcGePoint3d at = ge::withZ(centre, 0);
        // A corner for which no elevation can be interpolated is skipped and keeps its old value,
        // and the rest of the group is still written.
        if (!CurveInterpolate(curve, controls, at)) continue;
        WriteCorner(corners[i], at.z);
    }
}

// Handles one corner per turn: mark it, ask, write, erase the mark. The loop ends only when the
// user leaves, so the result is false every time and the caller ignores it.
bool CCornerPtElevDefine::PickCorner() {
    for (;;) {
        CString keywords;
        AcDbObjectId id;
        AcGePoint3d pick;
        const modulekit::RbChain filter(CornerFilter());
        const int rc = DL::mentsel(L"\n回车退出 / 点取板块角点:", keywords, filter.get(), id, pick);
        if (rc == 3 || rc == 4) return false;
        if (rc != 2) {
            acutPrintf(kInvalidPick);
            continue;
        }
        double elevation = 0;
        if (!CornerCentre(id, m_base, elevation)) continue;
        m_baseMark = PutMark(m_base);
        const bool typed = AskElevation(L"\n角点标高：<%.3f>", elevation);
        // Enter at the prompt counts as accepting the default, so the corner is written again with
        // its present value and its label is redrawn under the current settings.
        if (typed) WriteCorner(id, elevation);
        EraseMarks();
        if (!typed) return false;
    }
}

// With a board line given, the corner must lie on it; a null line accepts any corner. The members
// are set only after these checks. The stored mark id is overwritten, so callers erase the earlier
// mark first.
bool CCornerPtElevDefine::PickBaseCorner(const AcDbCurve* boardLine) {
    for (;;) {
        CString keywords;
        AcDbObjectId id;
        AcGePoint3d pick;
        const modulekit::RbChain filter(CornerFilter());
        const int rc = DL::mentsel(L"\n回车退出 / 点取标高计算基点:", keywords, filter.get(), id, pick);
        if (rc == 3 || rc == 4) return false;
        if (rc != 2) {
            acutPrintf(kInvalidPick);
            continue;
        }
        AcGePoint3d centre;
        double elevation = 0;
        if (!CornerCentre(id, centre, elevation)) continue;
        if (boardLine != nullptr && OffCurve(boardLine, centre) > kCornerOnCurve) {
            acutPrintf(kOffBoardLine);
            continue;
        }
        m_baseId = id;
        m_base = centre;
        m_baseElevation = elevation;
        m_baseMark = PutMark(centre);
        // Esc here returns false with the mark still drawn; it is left for the destructor to
        // erase.
        return AskElevation(L"\n基点标高：<%.3f>", m_baseElevation);
    }
}

bool CCornerPtElevDefine::PickEndCorner(bool& goBack, const AcDbCurve* boardLine) {
    // A false result has two meanings: with goBack set the caller returns to choosing the base or
    // board line, and without it the whole command ends. Reset here so that an old value cannot
    // leak through.
    goBack = false;
    const CString prompt = Formatted(boardLine != nullptr
                                                     ? L"\n回车重新选择板块线 / 基点标高为 %.3f,点取标高计算终点:"
                                                     : L"\n回车重新选择基点 / 基点标高为 %.3f,点取标高计算终点:",
                                                 m_baseElevation);
    for (;;) {
        CString keywords;
        AcDbObjectId id;
        AcGePoint3d pick;
        const modulekit::RbChain filter(CornerFilter());
        const int rc = DL::mentsel(prompt, keywords, filter.get(), id, pick);
        if (rc == 3) {
            goBack = true;
            return false;
        }
        if (rc == 4) return false;
        if (rc != 2) {
            acutPrintf(kInvalidPick);
            continue;
        }
        // The base corner is refused as the end, since the two would give no length to interpolate
        // or measure a slope along.
        if (id == m_baseId) {
            acutPrintf(L"\n和起始点重复,请重新选择!");
            continue;
        }
        AcGePoint3d centre;
        double elevation = 0;
        if (!CornerCentre(id, centre, elevation)) continue;
        if (boardLine != nullptr && OffCurve(boardLine, centre) > kCornerOnCurve) {
            acutPrintf(kOffBoardLine);
            continue;
        }
        m_endId = id;
        m_end = centre;
        // The end corner's own elevation becomes the default that AskEndElevation offers, so that
        // method has to run after this one.
        m_endElevation = elevation;
        m_endMark = PutMark(centre);
        return true;
    }
}

// Leaves the result in m_endElevation, either typed directly or worked out from a slope after the
// keyword P. Both corners must have been picked. False makes the callers erase the marks and end
// the command.
bool CCornerPtElevDefine::AskEndElevation(const AcDbCurve* curve) {
    const CString prompt = Formatted(L"\n输入坡度P / 终点标高(m)<%.3f>：", m_endElevation);
    for (;;) {
        // The keyword list holds for the next input call only, so it is set again on each turn of
        // the loop.
        acedInitGet(0, L"P");
        double typed = 0;
        const int rc = acedGetReal(prompt, &typed);
        if (rc == RTNORM) {
            m_endElevation = typed;
            return true;
        }
        if (rc == RTNONE) return true;
        if (rc == RTCAN) return false;
        if (rc != RTKWORD) continue;
        double d1 = 0, d2 = 0;
        if (curve == nullptr || !DistanceAlong(curve, m_base, d1) || !DistanceAlong(curve, m_end, d2)) return false;
        DebugPrintf(L"\n ddist1 = %.3f,dDist2 = %.3f", d1, d2);
        // The absolute difference makes the run independent of which way the curve was drawn.
        // Below 0.01 the method gives up, because the slope is a division by this length.
        const double run = std::fabs(d1 - d2);
        if (run < kLeastSlopeRun) return false;
        // A fall from base to end is positive. With a base of 12.500, an end of 12.200 and a run
        // of 30 the slope is 0.01, and the prompt offers 1.000.
        double slope = (m_baseElevation - m_endElevation) / run;
        const CString ask = Formatted(L"\n坡度(下坡为正 ?%%)<%.3f>:", slope * kPercent);
        for (;;) {
            double percent = 0;
            const int answer = acedGetReal(ask, &percent);
            if (answer == RTCAN) return false;
            if (answer == RTNORM) slope = percent / kPercent;
            if (answer == RTNORM || answer == RTNONE) break;
        }
        // The same formula turned round: typing 2 for that base and run gives 12.5 - 30 × 0.02 =
        // 11.9. Enter keeps the unrounded slope and so brings back the old end elevation.
        m_endElevation = m_baseElevation - run * slope;
        DebugPrintf(L"\n dPd_input = %.3f, fabs(dDist1 - dDist2) = %.3f", slope, run);
        return true;
    }
}

// The outer loop picks a base and the inner loop picks one end after another for it. Going back
// from the end prompt leaves the inner loop, and the outer one then erases both marks.
bool CCornerPtElevDefine::DefineByTwoPoints() {
    for (;;) {
        EraseMarks();
        if (!PickBaseCorner(nullptr)) return false;
        for (;;) {
            bool goBack = false;
            if (!PickEndCorner(goBack, nullptr)) {
                if (goBack) break;
                return false;
            }
            // The line exists only in memory and is never added to the drawing. Both ends are at z
            // = 0, so distances along it are plan distances.
            AcDbLine line(ge::withZ(m_base, 0), ge::withZ(m_end, 0));
            if (!AskEndElevation(&line)) {
                EraseMarks();
                return false;
            }
            DebugPrintf(L"\n dbg1 = %.3f", m_baseElevation);
            DebugPrintf(L"\n dbg2 = %.3f", m_endElevation);
            WriteGroup(&line);
            // Only the end mark goes; the base, its elevation and its mark stay for the next end
            // corner.
            EraseEntity(m_endMark);
        }
    }
}

bool CCornerPtElevDefine::PickBoardLine(AcDbObjectId& id) {
    for (;;) {
        CString keywords;
        AcGePoint3d pick;
        const modulekit::RbChain filter(acutBuildList(8, kBoardLayer, 0));
        const int rc = DL::mentsel(L"\n回车退出 / 选择板块线:", keywords, filter.get(), id, pick);
        if (rc == 3 || rc == 4) return false;
        if (rc == 2) {
            AcDbCurve* curve = nullptr;
            // The filter checks the layer alone, so text or a block on the board layer can be
            // picked. Opening it as AcDbCurve fails for those, and the user is asked again.
            if (acdbOpenObject(curve, id, AcDb::kForRead) == Acad::eOk) {
                curve->close();
                return true;
            }
        }
        acutPrintf(kInvalidPick);
    }
}

AcDbCurve* CCornerPtElevDefine::GetPieceBetween(const AcGePoint3d& base, const AcGePoint3d& end,
                                                const AcDbCurve* curve) {
    double d1 = 0, d2 = 0;
    if (curve == nullptr || !DistanceAlong(curve, base, d1) || !DistanceAlong(curve, end, d2)) return nullptr;
    AcGePoint3d middle;
    // The point halfway between the two distances shows which of the cut segments is wanted: for
    // corners at 10 and 30 it lies at 20. On a closed line this is the stretch that does not cross
    // the line's start point.
    if (curve->getPointAtDist((d1 + d2) / 2, middle) != Acad::eOk) return nullptr;
    AcGePoint3d onBase, onEnd;
    curve->getClosestPointTo(ge::withZ(base, 0), onBase);
    curve->getClosestPointTo(ge::withZ(end, 0), onEnd);
    AcGePoint3dArray split;
    split.append(onBase);
    split.append(onEnd);
    AcDbCurve* piece = CurvePub::FindPointInCurveSeg(curve, split, middle);
    // This object now owns the piece, so callers must not delete it. The pieces pile up, one for
    // each end corner, until the command object is destroyed.
    if (piece != nullptr) m_pieces.push_back(piece);
    return piece;
}

bool CCornerPtElevDefine::DefineAlongBoardLine() {
    for (;;) {
        EraseMarks();
        AcDbObjectId lineId;
        if (!PickBoardLine(lineId)) return false;
        AcDbCurve* boardLine = nullptr;
        if (acdbOpenObject(boardLine, lineId, AcDb::kForRead) != Acad::eOk) return false;
        // The picks and prompts work on a copy, so the board line itself need not stay open while
        // the user is choosing. The copy is not in the drawing and is freed at the end of each
        // outer turn.
        std::unique_ptr<AcDbCurve> copy(AcDbCurve::cast(boardLine->clone()));
        boardLine->close();
        if (!copy) return false;
        Highlight(lineId, true);
        if (!PickBaseCorner(copy.get())) {
            Highlight(lineId, false);
            return false;
        }
        for (;;) {
            bool goBack = false;
            if (!PickEndCorner(goBack, copy.get())) {
                if (goBack) break;
                Highlight(lineId, false);
                return false;
            }
            // The piece is cut before the elevation is asked because the slope is measured along
            // it, and WriteGroup then reaches only the corners between the two picked ones.
            const AcDbCurve* piece = GetPieceBetween(m_base, m_end, copy.get());
            if (piece == nullptr || !AskEndElevation(piece)) {
                Highlight(lineId, false);
                EraseMarks();
                return false;
            }
            WriteGroup(piece);
            EraseEntity(m_endMark);
        }
        // Reached when the user goes back from the end prompt; the line loses its highlight before
        // another is chosen.
        Highlight(lineId, false);
    }
}

// ---------------------------------------------------------------------------

bool LabelBoardCornerElev() {
    const CornerLabelSettings settings = ReadCornerLabelSettings();
    const int decimals = DL::DrawingDecimals();
    for (;;) {
        const std::vector<AcDbObjectId> corners = SelectCorners(L"\n选择要标注的板块角点:");
        if (corners.empty()) return true;
        AcDbExtents extents;
        for (AcDbObjectId id : corners) {
            AcGePoint3d centre;
            double z = 0;
            if (CornerCentre(id, centre, z)) extents.addPoint(ge::withZ(centre, 0));
        }
        // The label angle comes from a crossing selection on the screen, so the view object
        // covering all the chosen corners is set up before any label is written.
        const CadView::CCadView view(extents, 1, 1);
        acedSetStatusBarProgressMeter(L"正在标注", 0, static_cast<int>(corners.size()));
        int done = 0;
        for (AcDbObjectId id : corners) {
            acedSetStatusBarProgressMeterPos(++done);
            AcDbCircle* circle = nullptr;
            if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) continue;
            double elevation = 0;
            // The elevation is read and the circle closed before the rewrite, because
            // WriteCornerElevation opens the same circle for write and that would fail while it is
            // still open here.
            const bool has = HasCornerMarkElevation(circle, elevation);
            circle->close();
            // A corner without an elevation keeps having none.
            if (has) WriteCornerElevation(id, elevation, settings, decimals);
        }
        acedRestoreStatusBar();
    }
}

bool LabelCornerLowPoint() {
    const int decimals = DL::DrawingDecimals();
    for (;;) {
        const std::vector<AcDbObjectId> corners = SelectCorners(L"\n回车退出 / 选择要标注最低点的角点::");
        if (corners.empty()) return true;
        std::vector<ElevationPoint> points;
        for (AcDbObjectId id : corners) {
            AcDbCircle* circle = nullptr;
            if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) continue;
            ElevationPoint record;
            record.point = circle->center();
            // Only corners with an elevation compete for the lowest.
            if (HasCornerMarkElevation(circle, record.elevation)) points.push_back(record);
            circle->close();
        }
        // When none of the chosen corners carries an elevation nothing is marked and the user is
        // asked again; an empty selection is what ends the loop.
        if (points.empty()) continue;
        SortElevationPoints(points);
        // After the sort the first record is the lowest: from 12.35, 12.1 and 12.6 the mark goes
        // to 12.1. The block is placed at z = 0 and shows the elevation as text.
        InsertLowPointMark(ge::withZ(points.front().point, 0), LowPointText(points.front().elevation, decimals));
    }
}

int CornerPtElevDefineFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    // The nil result is set before any prompt, so it holds for every way out below.
    acedRetNil();
    acedInitGet(0, L"A B");
    wchar_t answer[32] = {0};
    const int rc = acedGetKword(L"\n两点间成组定义 A / 沿板块线成组定义 B / <单点定义>:", answer, 32);
    if (rc == RTCAN) return RTNORM;
    // Created only once the user has not cancelled. Its destructor runs at the return and clears
    // any mark that a cancelled pick left behind.
    CCornerPtElevDefine define;
    if (rc == RTNONE)
        define.PickCorner();
    else if (rc == RTNORM && CString(answer) == L"A")
        define.DefineByTwoPoints();
    else if (rc == RTNORM && CString(answer) == L"B")
        define.DefineAlongBoardLine();
    return RTNORM;
}

int ModifyCornerPtElevFn() {
    acedRetVoid();
    const CornerLabelSettings settings = ReadCornerLabelSettings();
    const int decimals = DL::DrawingDecimals();
    for (;;) {
        CString keywords;
        AcDbObjectId id;
        AcGePoint3d pick;
        const modulekit::RbChain filter(CornerFilter());
        // Unlike PickCorner, any result other than a picked corner ends the command, a miss
        // included.
        if (DL::mentsel(L"\n选择要修改标高的角点", keywords, filter.get(), id, pick) != 2) return RTNORM;
        if (id.isNull()) {
            acutPrintf(L"\nNo Selected!");
            continue;
        }
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) continue;
        DebugPrintf(L"\n  0-0- = %f", SettingsAngle(settings, circle));
        double elevation = 0;
        GetCornerMarkElevation(circle, elevation);
        circle->close();
        if (!AskElevation(L"\n请输入标高：<%.3f>", elevation)) return RTNORM;
        WriteCornerElevation(id, elevation, settings, decimals);
    }
}

int CornerPtElevDimFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    const resbuf* args = acedGetArgs();
    // Exactly one short integer is accepted: no argument, another type or a second argument all
    // end with the message and nil.
    if (args == nullptr || args->restype != RTSHORT || args->rbnext != nullptr) {
        acutPrintf(L"\n错误：参数不匹配");
        acedRetNil();
        return RTNORM;
    }
    acedRetVoid();
    // The layer is made before the labelling that draws on it. An integer other than 0 or 1 does
    // nothing and returns no value.
    if (args->resval.rint == 0) {
        MakeJunctionLayer(kCornerLabelLayer, false);
        LabelBoardCornerElev();
    } else if (args->resval.rint == 1) {
        MakeJunctionLayer(kLowPointLayer, false);
        LabelCornerLowPoint();
    }
    return RTNORM;
}

} // namespace junctionwork
