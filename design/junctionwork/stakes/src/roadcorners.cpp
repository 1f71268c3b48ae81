// Corner elevations from one road's grade line and standard sections.
#include "junctionwork/stakes/roadcorners.h"

#include "junctionwork/boards/roadcentre.h"
#include "junctionwork/model/cornerlabel.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/drawsettings.h"
#include "junctionwork/stakes/junctionstakes.h"
#include "junctionwork/stakes/stakedlgs.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "drafting/layerinfo.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace junctionwork {
namespace {

// Gives picked corner circles their design elevations from one road. For each circle the nearest
// piece of the centre line yields a foot point, the foot a stake and the stake a grade line
// elevation, to which the standard section adds the height across the road. The command gathers
// the corners, the centre line, the grade points and the sections, then hands them to the loop
// that rewrites the circles. A corner that fails a step keeps its elevation while the others go
// on.
constexpr double kPlottedScale = 1000.0;
constexpr double kTwoPi = 2 * std::numbers::pi;
// The meter moves every hundredth of the corners, at every one below this.
constexpr int kEveryCornerBelow = 200;
constexpr int kMeterSteps = 100;

// fmod keeps the sign of its argument, so -pi/2 comes out unchanged and the added turn makes it
// 3pi/2.
double Reduced(double angle) {
    angle = std::fmod(angle, kTwoPi);
    return angle < 0 ? angle + kTwoPi : angle;
}

// The stake of the foot point, with the piece in view: the stake line's
// ends are found by selections about them, which see only what is shown.
bool StakeAtFoot(AcDbObjectId piece, const AcGePoint3d& foot, double& stake) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, piece, AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents extents;
    const bool sized = entity->getGeomExtents(extents) == Acad::eOk;
    // Closed before the size test, so an entity without extents is not left open.
    entity->close();
    if (!sized) return false;
    CadView::CCadView view(extents, 1, 0);
    return GetStakeAtPoint(piece, foot, stake, false);
}

// Turns the layer on again only if it was on before the command hid it; a layer the user had off
// stays off.
void EraseLayerGuard(layerInfo& layer, bool wasOff) {
    if (layer.IsExist() && !wasOff) layer.SetIsOff(false);
}

} // namespace

CornerElevationLabel ReadCornerElevationLabel() {
    CornerElevationLabel label;
    double height = 0.8;
    // The fallback is set again after a failed read, so nothing a failing call wrote into the
    // variable is used.
    if (!GetCrossWayTxtH(height)) height = 0.8;
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = static_cast<int>(kPlottedScale);
    // The setting is a height for 1:1000, so 0.8 in a 1:500 drawing becomes 0.8 * 500 / 1000 =
    // 0.4.
    label.height = height * scale / kPlottedScale;
    label.decimals = DL::DrawingDecimals();
    int digits = 1;
    if (!IsDimDotBeforeKeep(digits)) digits = 1;
    label.digits = digits;
    return label;
}

// Counts the boards of both sides together, so 3 left and 3 right make 6 and form 2. Any other
// total gives 0, which the corner loop treats as a failure.
int RoadFormOfPiece(const ads_name piece) {
    CStringArray left, right;
    RoadPub::GetRoadBKLX(piece, left, right);
    switch (left.GetSize() + right.GetSize()) {
    case 2:
    case 4: return 1;
    case 6: return 2;
    case 8: return 3;
    case 10: return 4;
    default: return 0;
    }
}

// Returns how many corners were rewritten. The selection set in `pieces` stays the caller's to
// free.
int CalcRoadCornerElevations(const AcDbObjectIdArray& corners, const ads_name pieces, const GradePointList& points,
                             const VerticalCurveList& curves, const std::vector<Cross::CSesData>& sections) {
    const CornerElevationLabel label = ReadCornerElevationLabel();
    const int count = corners.length();
    acedSetStatusBarProgressMeter(L"正在计算角点标高...", 0, std::min(count, kMeterSteps + 1));
    // Under 100 corners the division would give 0 and the remainder in the loop would divide by
    // zero, hence the fixed step of 1 for small sets.
    const int every = count < kEveryCornerBelow ? 1 : count / kMeterSteps;
    int position = 0, changed = 0;
    for (int i = 0; i < count; ++i) {
        if ((i + 1) % every == 0) acedSetStatusBarProgressMeterPos(++position);
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, corners[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d centre = circle->center();
        // Only the centre is needed for the lookups, so the circle is closed here and opened for
        // writing once its elevation is known.
        circle->close();
        AcGePoint3d foot;
        double distance = 0, stake = 0, z = 0;
        ads_name piece = {0, 0};
        // The tests below stop at the first failure and each feeds the next: piece and foot, then
        // the id, the stake and the grade elevation.
        AcDbObjectId pieceId;
        // A corner without a foot stake keeps its elevation rather than
        // taking the previous corner's stake.
        if (!FindNearestPiece(centre, pieces, foot, distance, piece) || acdbGetObjectId(pieceId, piece) != Acad::eOk ||
            !StakeAtFoot(pieceId, foot, stake) || !GetDesignElevationAtStake(stake, points, curves, z)) {
            acutPrintf(L"\n计算标高错误!");
            continue;
        }
        double height = 0;
        // On the centre line itself there is no direction from foot to corner, so the height
        // across the road stays 0.
        if (distance >= road::kSamePoint) {
            double along = 0;
            const int form = RoadFormOfPiece(piece);
            bool ok = form != 0 && DLTmp::GetRoadAng(piece, foot, along, false);
            if (ok) {
                const double towards = std::atan2(centre.y - foot.y, centre.x - foot.x);
                // A quarter turn added to the road's angle points to its left. With an angle of 0,
                // left is pi/2; a corner straight below has -pi/2, reduced to 3pi/2, and gets side
                // 2, the right boards.
                const int side = DL::IsSameDirect(Reduced(along + std::numbers::pi / 2), Reduced(towards)) ? 1 : 2;
                ok = GetSectionHeightAtOffset(stake, distance, side, form, sections, height);
            }
            if (!ok) {
                acutPrintf(L"\n计算标高错误!");
                continue;
            }
        }
        // The section height is signed: 12.00 on the grade line with -0.09 across gives 11.91.
        const double elevation = z + height;
        if (acdbOpenObject(circle, corners[i], AcDb::kForWrite) != Acad::eOk) continue;
        if (SetCornerElevation(circle, &elevation, label.height, label.digits, label.decimals, 0)) ++changed;
        circle->close();
    }
    acedRestoreStatusBar();
    return changed;
}

int RoadCornerPointElevCalcFn() {
    acedRetVoid();
    acutPrintf(L"选择要计算标高的角点:");
    resbuf* filter = acutBuildList(RTDXF0, L"CIRCLE", 8, kCornerPointLayer, 0);
    ArxDbgSelSet set;
    const bool chosen = set.userSelect(filter) == ArxDbgSelSet::kSelected;
    // Released before the result is tested, so both outcomes free the filter.
    acutRelRb(filter);
    if (!chosen) return RTERROR;
    AcDbObjectIdArray corners;
    set.asArray(corners);
    // The board lines are out of the way while the centre line is picked.
    layerInfo boards(kBoardLayer);
    // The state must be read before the layer is hidden, as it decides whether the layer comes
    // back on.
    const bool wasOff = boards.IsExist() && boards.IsOff();
    if (boards.IsExist()) boards.SetIsOff(true);
    ads_name centre = {0, 0};
    bool picked = false;
    for (;;) {
        ads_point at;
        // Any result but a pick ends the loop, while an entity on another layer only brings the
        // prompt again.
        if (acedEntSel(L"\n选择对应的一条道路中心线:", centre, at) != RTNORM) break;
        AcDbEntity* entity = nullptr;
        AcDbObjectId id;
        if (acdbGetObjectId(id, centre) != Acad::eOk || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        const bool axis = CString(entity->layer()).CompareNoCase(kAxisLayer) == 0;
        entity->close();
        if (axis) {
            picked = true;
            break;
        }
        acutPrintf(L"\n所选实体不是道路中心线!");
    }
    // Stands before the test of the pick so that the layer is restored on a cancelled pick too.
    EraseLayerGuard(boards, wasOff);
    if (!picked) return RTERROR;
    CBgJsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    if (dialog.DoModal() != IDOK) return RTNORM;
    double first = 0, last = 0;
    ads_name pieces = {0, 0};
    if (!GetRoadStakeRange(centre, first, last, pieces)) return RTNORM;
    GradePointList points;
    VerticalCurveList curves;
    if (!ReadBgsGradePoints(dialog.m_strBgs, points)) {
        // Once the stake range has been found, each exit has to free the selection set. The point
        // list is still empty here, because a failed read adds nothing to it.
        acedSSFree(pieces);
        return RTNORM;
    }
    BuildVerticalCurves(points, curves);
    std::vector<Cross::CSesData> sections;
    // If no section is read, corners off the centre line fail one by one, while those on it still
    // get their grade elevation.
    ReadRoadStandardSection(dialog.m_strSes, sections);
    CalcRoadCornerElevations(corners, pieces, points, curves, sections);
    acedSSFree(pieces);
    FreeRecordList(points);
    FreeRecordList(curves);
    return RTNORM;
}

} // namespace junctionwork
