// Board creation by every method.
#include "junctionwork/division/boardcreate.h"

#include "junctionwork/division/boarddivide.h"
#include "junctionwork/division/boarddlg.h"
#include "junctionwork/division/boardlines.h"
#include "junctionwork/division/subareas.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadmarks.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"

#include <cmath>
#include <memory>

namespace junctionwork {
namespace {

// Ridge pieces join end to end within this.
constexpr double kRidgeJoin = 0.1;
// The cross direction of the grid over the whole junction.
constexpr double kGridCrossTurn = 1.5707963;

// Hands back a clone that is outside the drawing and owned by the caller, so the boundary itself
// is closed again before any drawing command runs. False when the id does not open or is not a
// curve.
bool BoundaryCopy(AcDbObjectId id, std::unique_ptr<AcDbCurve>& copy) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    copy.reset(AcDbCurve::cast(curve->clone()));
    curve->close();
    return copy != nullptr;
}

// Counts how many of the first four points lie left of the ridge. The count is also 0 when the
// ridge cannot be opened, so `opened` tells that case from a true zero.
int CountLeft(AcDbObjectId ridgeId, const AcGePoint3dArray& points, bool& opened) {
    AcDbCurve* ridge = nullptr;
    opened = acdbOpenObject(ridge, ridgeId, AcDb::kForRead) == Acad::eOk;
    if (!opened) return 0;
    int left = 0;
    for (int i = 0; i < points.length() && i < 4; ++i)
        left += CurvePub::IsLeftOfCurve(ridge, points[i]) ? 1 : 0;
    ridge->close();
    return left;
}

// The kerb mid point methods: 1, 2 or 3.
bool KerbMethod(CCrosswayEntitySet& set, int method) {
    // The shared front end of the three kerb methods: it finds four kerb mid points, from the
    // attribute or else from the user, checks them against both ridges and hands everything to the
    // division object. All reading is done before the first board line is drawn.
    CCrosswayAttribute attribute;
    set.ReadAttribute(attribute);
    std::unique_ptr<AcDbCurve> boundary;
    if (!BoundaryCopy(set.Boundary(), boundary)) return false;
    attribute.CalcRoadElevations(boundary.get());
    AcGePoint3dArray points;
    attribute.CollectCornerThirdPoints(boundary.get(), points);
    // The points are brought down to the plan, since the division works with plan positions.
    for (AcGePoint3d& p : points)
        p.z = 0;
    AcDbObjectId mainRidge, secondRidge;
    if (!set.GetRidgeLines(mainRidge, secondRidge)) {
        acutPrintf(method == 2 ? L"\n获得路脊线出错" : L"\n获得路脊线出错!!!");
        return false;
    }
    // The points pass when there are exactly four and each ridge has two of them on its left. With
    // a split of three and one about either ridge, the user is asked to pick them instead.
    if (points.length() != 4 || !CheckKerbMidpoints(mainRidge, secondRidge, points)) {
        acutPrintf(L"\n自动提取四个路缘石中点失败!!!");
        // PickKerbMidpoints appends, and the check reads the first four points; without this reset
        // the second check would test the rejected points again.
        points.setLogicalLength(0);
        if (!PickKerbMidpoints(points)) return false;
        if (!CheckKerbMidpoints(mainRidge, secondRidge, points)) {
            acutPrintf(L"\n手工提取四个路缘石中点失败!!!");
            return false;
        }
        acutPrintf(L"\n手工提取成功!!!");
    }
    CJckBKHF division;
    division.m_boardLength = attribute.m_dBoardLength;
    division.m_boardWidth = attribute.m_dBoardWidth;
    division.m_boundary = set.Boundary();
    division.m_ridge1 = mainRidge;
    division.m_ridge2 = secondRidge;
    (method == 1 ? division.m_kerbPointsA : division.m_kerbPointsB) = points;
    // Method one reads the first kerb point array of the division, methods two and three the
    // second one, which is why the points were stored by method just above.
    switch (method) {
    case 1: return division.DivideByMethodOne();
    case 2: return division.DivideByMethodTwo();
    default: return division.DivideByMethodThree();
    }
}

} // namespace

// Each ridge must have two of the points on its left; with four points that leaves two on its
// right. The number of points is not tested here, so the caller sees to it that there are four.
bool CheckKerbMidpoints(AcDbObjectId mainRidge, AcDbObjectId secondRidge, const AcGePoint3dArray& points) {
    bool opened = false;
    if (CountLeft(mainRidge, points, opened) != 2 || !opened) return false;
    return CountLeft(secondRidge, points, opened) == 2 && opened;
}

// Asks for four points and appends them in the order picked. Enter or Esc ends it with false, and
// the points picked so far stay in the array.
bool PickKerbMidpoints(AcGePoint3dArray& points) {
    static constexpr const wchar_t* kPrompts[] = {L"\n请点取第一个路缘石中点：", L"\n请点取第二个路缘石中点：",
                                                  L"\n请点取第三个路缘石中点：", L"\n请点取第四个路缘石中点："};
    AcDbObjectIdArray marks;
    // Both ways out pass through here, so the temporary marks at the picked points go whether the
    // picking was completed or broken off.
    auto done = [&](bool result) {
        KV::Erase(marks);
        return result;
    };
    for (const wchar_t* prompt : kPrompts) {
        for (;;) {
            ads_point p;
            const int status = acedGetPoint(nullptr, prompt, p);
            if (status == RTNONE || status == RTCAN) return done(false);
            // Any other status repeats the same prompt, so a bad entry does not use up one of the
            // four points.
            if (status != RTNORM) continue;
            points.append(AcGePoint3d(p[0], p[1], p[2]));
            ads_name mark = {0, 0};
            AcDbObjectId id;
            // A mark that cannot be drawn does not spoil the pick, as the point is already stored.
            if (RoadPub::Draw_CircVector(p, mark) && acdbGetObjectId(id, mark) == Acad::eOk) marks.append(id);
            break;
        }
    }
    return done(true);
}

// Settles which two ridges the division works with and which of them is the main one. Ridges lying
// in three or more pieces are first joined to chains; the result must be exactly two curves, or
// the answer is false.
bool CCrosswayEntitySet::GetRidgeLines(AcDbObjectId& mainRidge, AcDbObjectId& secondRidge) {
    AcDbObjectIdArray& ridges = GetIds(kRidgeLine);
    if (ridges.length() >= 3) {
        AcArray<void*> clones;
        for (AcDbObjectId id : ridges) {
            AcDbCurve* curve = nullptr;
            if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
            // The joining works on clones, so the ridges in the drawing stay as they are until it
            // is known to have succeeded.
            if (auto* clone = AcDbCurve::cast(curve->clone())) clones.append(clone);
            curve->close();
        }
        CurvePub::CurvesCompositeToMulti(clones, kRidgeJoin);
        // Exactly two chains replace the old pieces. With any other number the chains are freed,
        // the list keeps its three or more ids, and the length test further down returns false.
        if (clones.length() == 2) {
            KV::Erase(ridges);
            // `ridges` is a reference, so emptying and refilling it updates the list that GetIds
            // handed out and not a local copy.
            ridges.setLogicalLength(0);
            MakeJunctionLayer(kRidgeLayer, false);
            for (void* item : clones) {
                auto* chain = static_cast<AcDbCurve*>(item);
                chain->setLayer(kRidgeLayer);
                chain->setColorIndex(256);
                AcDbObjectId id;
                if (KV::Append(chain, id) != Acad::eOk) {
                    // A chain that was not appended still belongs to this code. The list then ends
                    // up shorter than two, which makes the method fail below.
                    delete chain;
                    continue;
                }
                chain->close();
                ridges.append(id);
            }
        } else {
            for (void* item : clones)
                delete static_cast<AcDbCurve*>(item);
        }
    }
    if (ridges.length() != 2) return false;
    mainRidge = ridges[0];
    secondRidge = ridges[1];
    CCrosswayAttribute attribute;
    ReadAttribute(attribute);
    std::vector<int> mains;
    for (int i = 0; i < attribute.RoadCount(); ++i)
        if (attribute.Road(i)->m_nMainRoad != 0) mains.push_back(i);
    // The ridges are compared when exactly two roads are marked main and stand two places apart in
    // the list, such as 0 and 2 or 1 and 3. Mains 0 and 1 leave the ridges in their stored order.
    if (mains.size() == 2 && mains[1] == mains[0] + 2) {
        const AcGePoint3d reference = attribute.Road(mains[0])->m_ptEntry;
        double gaps[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            AcDbCurve* ridge = nullptr;
            if (acdbOpenObject(ridge, ridges[k], AcDb::kForRead) != Acad::eOk) return false;
            AcGePoint3d on;
            ridge->getClosestPointTo(reference, AcGeVector3d::kZAxis, on);
            ridge->close();
            gaps[k] = ge::planDistance(on, reference);
        }
        // The ridge nearer to the entry point of the first main road becomes the main ridge. With
        // gaps of 12 and 0.3 the two are swapped; equal gaps swap them too.
        if (gaps[0] >= gaps[1]) std::swap(mainRidge, secondRidge);
    }
    return true;
}

bool CCrosswayEntitySet::CreateBoardsMethod1() {
    return KerbMethod(*this, 1);
}

bool CCrosswayEntitySet::CreateBoardsMethod2() {
    return KerbMethod(*this, 2);
}

bool CCrosswayEntitySet::CreateBoardsMethod3() {
    return KerbMethod(*this, 3);
}

// Lays one grid over the whole junction from a base point and a direction given by the user. Esc
// at either prompt returns false before anything is drawn.
bool CCrosswayEntitySet::CreateBoardsByGridAll() {
    AcGePoint3dArray candidates;
    GetGridBasePoints(candidates);
    ads_point base;
    for (;;) {
        ads_point from = {0, 0, 0};
        // The first candidate serves both as the start of the rubber band and as the answer taken
        // on Enter. Without a candidate, Enter only repeats the prompt.
        if (!candidates.isEmpty()) from[0] = candidates[0].x, from[1] = candidates[0].y, from[2] = candidates[0].z;
        const int status =
            acedGetPoint(candidates.isEmpty() ? nullptr : from, L"\n请输入板块划分的基点：", base);
        if (status == RTNORM) break;
        if (status == RTNONE && !candidates.isEmpty()) {
            ads_point_set(from, base);
            break;
        }
        if (status == RTCAN) return false;
    }
    double angle = 0;
    for (;;) {
        const int status = acedGetAngle(base, L"\n请主道路方向：", &angle);
        if (status == RTNORM) break;
        if (status == RTCAN) return false;
    }
    CCrosswayAttribute attribute;
    ReadAttribute(attribute);
    std::unique_ptr<AcDbCurve> boundary;
    if (!BoundaryCopy(m_boundary, boundary)) return false;
    const AcGePoint3d through(base[0], base[1], base[2]);
    // Lines along the main direction stand one board width apart, and those a quarter turn from it
    // one board length apart. Both sets are counted from the base point, so a board corner falls
    // on it: width 4 and length 5 give boards of 4 by 5.
    CreateParallelLinesInRegion(boundary.get(), through, angle, attribute.m_dBoardWidth);
    CreateParallelLinesInRegion(boundary.get(), through, angle + kGridCrossTurn, attribute.m_dBoardLength);
    return true;
}

// Gives each road subarea its own grid, turned to the direction of that subarea; subareas of
// another type or without a region get no lines.
bool CCrosswayEntitySet::CreateBoardsByGridPartition() {
    AcGePoint3dArray bases;
    GetGridBasePoints(bases);
    if (!CreateSubareas()) {
        acutPrintf(L"\n创建分区失败!");
        return false;
    }
    CCrosswayAttribute attribute;
    ReadAttribute(attribute);
    for (size_t i = 0; i < m_pointers.size(); ++i) {
        CCrosswaySubarea* s = SubareaAt(*this, i);
        if (s == nullptr || s->m_type != kSubareaRoad || s->m_region == nullptr) continue;
        // A single base point is shared by all the grids, so they start from the same place;
        // otherwise each grid starts from the reference point of its own subarea.
        const AcGePoint3d through = bases.length() == 1 ? bases[0] : s->m_reference;
        const double angle = std::atan2(s->m_direction.y, s->m_direction.x);
        // This is the angle of (-y, x), the direction turned a quarter counter-clockwise: (1, 0)
        // gives 0 for the angle along and 1.5708 for the one across.
        const double across = std::atan2(s->m_direction.x, -s->m_direction.y);
        CreateParallelLinesInRegion(s->m_region.get(), through, angle, attribute.m_dBoardWidth);
        CreateParallelLinesInRegion(s->m_region.get(), through, across, attribute.m_dBoardLength);
    }
    // The regions used above belong to the subareas, so these are cleared after the last line is
    // drawn.
    ClearSubareas();
    return true;
}

// The LISP entry: argument 0 opens the dialog, 1 draws by offset, 2 draws square to a line, and
// another number does nothing. The void return is set first, so the early exits give no value; a
// missing or wrong argument gives nil.
int CreateBoardFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetVoid();
    AcDbObjectId boundary;
    if (!SelectCrosswayBoundary(boundary)) return RTNORM;
    const resbuf* arg = acedGetArgs();
    if (arg == nullptr || (arg->restype != RTSHORT && arg->restype != RTLONG)) {
        acutPrintf(L"\n错误：参数不匹配");
        acedRetNil();
        return RTNORM;
    }
    const int what = arg->restype == RTSHORT ? arg->resval.rint : static_cast<int>(arg->resval.rlong);
    MakeJunctionLayer(kBoardLayer, true);
    if (what == 1) {
        CreateBoardsByOffset(boundary);
        return RTNORM;
    }
    if (what == 2) {
        CreateBoardsByPerpendicular(boundary);
        return RTNORM;
    }
    if (what != 0) return RTNORM;
    CAutoBkHfDlg dialog;
    if (dialog.DoModal() != IDOK || dialog.m_nCurSel < 0) return RTNORM;
    CCrosswayEntitySet set(boundary);
    if (set.Load(boundary, AcGePoint3dArray()) != Acad::eOk) return RTNORM;
    // A method that fails goes back to the junction's old board lines.
    KV::UndoM();
    // The old lines go only after the dialog was confirmed and the junction loaded, so a cancelled
    // dialog leaves the drawing as it was.
    set.EraseKinds(kBoardLine, true, false);
    MakeJunctionLayer(kBoardLayer, true);
    bool made = false;
    switch (dialog.m_nCurSel) {
    case kBoardMethodOne: made = set.CreateBoardsMethod1(); break;
    case kBoardMethodTwo: made = set.CreateBoardsMethod2(); break;
    case kBoardMethodThree: made = set.CreateBoardsMethod3(); break;
    case kBoardGridPartition: made = set.CreateBoardsByGridPartition(); break;
    case kBoardGridAll: made = set.CreateBoardsByGridAll(); break;
    case kBoardRing: made = set.CreateBoardForRing(dialog.m_dL, dialog.m_dW, dialog.m_dLMax); break;
    default: break;
    }
    // This also takes back the lines a method drew before it failed, so the methods can return
    // false half way without clearing up the drawing.
    if (!made) KV::UndoB();
    return RTNORM;
}

} // namespace junctionwork
