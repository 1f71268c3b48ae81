// The channelising islands' constructions (islanddraw.h).
#include "planworks/islands/islanddraw.h"

#include "planworks/junctiontools/curveedits.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/vector3d.h"

namespace planworks {
namespace {

// A radius's dimension sits this far beyond the arc's middle, away from its
// centre, with the leader length below.
constexpr double kIslandRadiusDimStep = 2;
constexpr double kIslandRadiusLeader = -2;

AcGePoint3d IslandCornerNearest(AcDbObjectId curve, const AcGePoint3d& point) {
    AcGePoint3d nearest = point;
    CurvePub::GetPtOnCurve(curve, point, nearest, 0);
    return nearest;
}

AcGePoint3d IslandCornerMiddle(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a + (b - a) / 2;
}

// One fillet of an island's corners: the two curves, the radius, the picks.
struct IslandCornerFillet {
    AcDbObjectId one, two;
    double radius;
    AcGePoint3d pickOne, pickTwo;
};

} // namespace

bool FilletIslandCorners(int type, const AcDbObjectId (&offsets)[3], const AcDbObjectId (&picks)[3],
                         const IslandCornerValues& values, const IslandTangentPoints& tangents, bool dimensions,
                         IslandDrawn& drawn) {
    if (type != kIslandC && type != kIslandD) return false;
    IslandCornerFillet fillets[3];
    if (type == kIslandC) {
        AcGePoint3d start, end, m;
        if (!CurvePub::GetCurvePt(offsets[2], start, end, m)) return false;
        const AcGePoint3d e = IslandCornerNearest(offsets[0], m), x = IslandCornerNearest(offsets[1], m);
        fillets[0] = {offsets[2], offsets[0], values.R1, m, e};
        fillets[1] = {offsets[2], offsets[1], values.R2, m, x};
        fillets[2] = {offsets[0], offsets[1], values.R, e, x};
    } else {
        // Each curve is picked between its two tangent points, on the piece
        // that edges the island: a pick at a tangent point itself would leave
        // to chance which side of it FILLET keeps.
        const AcGePoint3d onLine = IslandCornerMiddle(tangents.T1L, tangents.T2L);
        const AcGePoint3d onEntry = IslandCornerMiddle(tangents.T1A, tangents.TRA1);
        const AcGePoint3d onExit = IslandCornerMiddle(tangents.T2A, tangents.TRA2);
        fillets[0] = {offsets[2], offsets[0], values.R1, onLine, onEntry};
        fillets[1] = {offsets[2], offsets[1], values.R2, onLine, onExit};
        fillets[2] = {offsets[0], offsets[1], values.R, onEntry, onExit};
    }
    AcDbObjectId arcs[3];
    for (int i = 0; i < 3; ++i) {
        AcGePoint3d end1, end2;
        const IslandCornerFillet& f = fillets[i];
        if (!FilletCurves(f.one, f.two, f.radius, f.pickOne, f.pickTwo, arcs[i], end1, end2)) return false;
    }
    for (const AcDbObjectId& id : offsets) drawn.group.append(id);
    for (const AcDbObjectId& id : arcs) drawn.group.append(id);
    if (!dimensions) return true;
    drawn.aligned.RemoveAll();
    drawn.radial.RemoveAll();
    const double widths[3] = {values.W1, values.W2, values.W};
    for (int i = 0; i < 3; ++i) {
        AcGePoint3d middle, foot;
        if (GetMidPointAndFoot(offsets[i], picks[i], middle, foot))
            AddAlignedDim(middle, foot, middle, widths[i], drawn.aligned);
    }
    // The corner arc first, then the entry and the exit arcs.
    const int radiusOrder[3] = {2, 0, 1};
    for (const int i : radiusOrder) {
        AcGePoint3d middle, centre;
        if (!GetArcMidAndCenter(arcs[i], middle, centre)) continue;
        const AcGePoint3d at = middle + (middle - centre).normal() * kIslandRadiusDimStep;
        AddRadialDim(at, middle, kIslandRadiusLeader, fillets[i].radius, drawn.radial);
    }
    return true;
}

namespace {

// The box after a failed automatic fillet, naming the radii to try smaller.
constexpr const wchar_t* kIslandFilletFailedBox =
    L"很抱歉，按照输入的参数应该可以完成设计，但是程序自动倒角失败了。\t\t\t   \n可能的原因是R1、R2或者R非常接近倒角失败的临界数值，具体情况请查看图面。\t\t\t   \n\n您可以尝试减小其中之一以后重试，或者退出程序手工进行倒角。\t\t\t   \n\n是否退出程序以便手工倒角？";

// A refused check: the prompt text and the drawing back at the mark.
bool RefuseIslandDesign(const CString& message, IslandDesignResult& result) {
    CString text = message;
    text.Replace(L"\n", L"\r\n");
    result.prompt = CString(kIslandRefusedPrefix) + text;
    KV::UndoB();
    return false;
}

// A failed automatic fillet: Yes gives up to fillet by hand (what was drawn
// stays), No takes the drawing back to the mark.
bool GiveUpIslandFillet(IslandDesignResult& result) {
    CWnd* frame = acedGetAcadFrame();
    const int answer = ::MessageBox(frame != nullptr ? frame->GetSafeHwnd() : nullptr, kIslandFilletFailedBox,
                                    L"Tarvel提示", MB_YESNO | MB_ICONINFORMATION);
    if (answer == IDYES)
        result.givenUp = true;
    else
        KV::UndoB();
    return false;
}

// The common end of a design that drew its island: the dimensions with the
// suite's dimension style and the group; false when the group cannot be
// made.
bool FinishIslandDesign(const IslandDesign& design, IslandDesignResult& result) {
    if (design.dimensions) {
        const AcDbObjectId style = CadStyle::GetDimStyle();
        DrawAlignedDims(result.drawn.aligned, style);
        DrawRadialDims(result.drawn.radial, style);
    }
    if (!design.group) return true;
    AcDbObjectId groupId;
    return DL::CreateGroup(result.drawn.group, nullptr, groupId);
}

// The offsets, the check and the corners of an island between three lines.
template <class Check>
bool DesignIslandBetweenThreeLines(int type, const IslandDesign& design, IslandDesignResult& result, Check check) {
    AcDbObjectId offsets[3];
    if (!OffsetThreeLines(design.picks.lines, design.values.W1, design.values.W2, design.values.W,
                          design.picks.sides, offsets))
        return false;
    IslandTangentPoints tangents;
    CString message;
    if (!check(offsets, tangents, message)) return RefuseIslandDesign(message, result);
    if (!FilletIslandCorners(type, offsets, design.picks.lines, design.values, tangents, design.dimensions,
                             result.drawn))
        return GiveUpIslandFillet(result);
    return FinishIslandDesign(design, result);
}

} // namespace

bool DesignIslandC(const IslandDesign& design, IslandDesignResult& result) {
    const IslandPicks& picks = design.picks;
    if (IsLeftTurn(picks.lines[0], picks.lines[1], picks.sides.first, picks.sides.second)) {
        KV::ShowMessage(L"非右转道路,不能进行右转导流岛设计!", L"");
        return false;
    }
    return DesignIslandBetweenThreeLines(
        kIslandC, design, result, [&](const AcDbObjectId (&offsets)[3], IslandTangentPoints&, CString& message) {
            return CheckIslandC(design.values, picks.lines[0], picks.lines[1], picks.lines[2], offsets[0],
                                offsets[1], message);
        });
}

bool DesignIslandD(const IslandDesign& design, IslandDesignResult& result) {
    return DesignIslandBetweenThreeLines(
        kIslandD, design, result,
        [&](const AcDbObjectId (&offsets)[3], IslandTangentPoints& tangents, CString& message) {
            return CheckIslandD(design.values, offsets[0], offsets[1], offsets[2], tangents, message);
        });
}

} // namespace planworks
