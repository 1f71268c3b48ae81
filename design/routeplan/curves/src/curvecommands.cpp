/*
 * Runs three interactive design commands: curve units on a traverse or arc, spirals between a line
 * and a circle or between two circles, and a pair of S/C curves on a traverse. Each one takes
 * picks from the drawing, turns them into starting values for a dialog created by a factory
 * function, and lets the user work in that dialog. The curve unit and S/C commands then put the
 * resulting curves back into the road's stake chain and copy the road information onto them. A
 * road is recognised by application data on its entities whose name starts with DOZI_, and reading
 * it before the dialog opens matters because the dialog may replace those entities. Guard objects
 * hold the module's resources and the drafting variables, so early returns restore them too.
 */
#include "routeplan/curves/curvecommands.h"

#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvejoin.h"
#include "routeplan/curves/curveunitdesign.h"
#include "routeplan/tables/curvecalc.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curves/curveroad.h"
#include "roadcore/curves/fiveelement.h"
#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadinfo.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "drafting/rbutil.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"

#include <cmath>
#include <limits>

namespace {

constexpr const wchar_t* kAxisLayer = L"AXIS";
constexpr const wchar_t* kRoadInfoApp = L"VORLZYXX";
constexpr const wchar_t* kStakeAppPattern = L"DOZI_*";
using ge::kPi;
// Two circles count as nested when the smaller lies inside the larger by
// more than this.
constexpr double kNestMargin = 0.001;

// The module's resources on the host's stack while a dialog lives.
class ModuleResources {
public:
    // Declare this before the dialog in the same scope: locals are destroyed in reverse order, so
    // the dialog goes while its resources are still on the stack.
    ModuleResources() { acDocManager->pushResourceHandle(platform::ThisModule()); }
    ~ModuleResources() { acDocManager->popResourceHandle(); }
    // A copy would pop the resource handle a second time.
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;
};

// The drafting variables at their neutral values, the road text style and
// the layer "AXIS" current; all given back on every way out. Set0 keeps the
// variables once, so one restore gives them back.
class DraftingFrame {
public:
    DraftingFrame() {
        // The undo mark comes first, so that the changes that follow lie behind it.
        KV::UndoM();
        KV::Set0();
        m_style = KV::GetCADStrVar(L"textstyle");
        CString style;
        DL::GetTextStyle(style);
        KV::SetCADVar(L"textstyle", style.GetString());
        DL::MakeLayer(kAxisLayer, true);
        layerInfo(kAxisLayer).SetCurLayer();
    }
    ~DraftingFrame() {
        // The text style was set separately from Set0, so it is put back by its own saved name
        // before the other variables are restored.
        KV::SetCADVar(L"textstyle", m_style.GetString());
        KV::RestoreCADVar();
    }
    DraftingFrame(const DraftingFrame&) = delete;
    DraftingFrame& operator=(const DraftingFrame&) = delete;

private:
    CString m_style;
};

// Two zero halves stand for "no entity" throughout these commands.
bool IsNull(const ads_name name) {
    return name[0] == 0 && name[1] == 0;
}
// An unset name and a failed lookup both become a null id, so callers need a single test.
AcDbObjectId IdOf(const ads_name name) {
    AcDbObjectId id;
    if (IsNull(name) || acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId();
    return id;
}
// The null test must come first, since isErased asks the object behind the id.
bool IsLive(AcDbObjectId id) {
    return !id.isNull() && !id.isErased();
}
void Copy(ads_name to, const ads_name from) {
    to[0] = from[0];
    to[1] = from[1];
}
// The entity name of the id, or {0, 0}.
void NameOfId(AcDbObjectId id, ads_name to) {
    ads_name name = {0, 0};
    if (id.isNull() || acdbGetAdsName(name, id) != Acad::eOk) name[0] = name[1] = 0;
    Copy(to, name);
}

struct CurveUnitKind {
    const wchar_t* dialogClass;
    const wchar_t* hint;
};
// Indexed directly by CurveUnitCommand, so the rows must keep the order of its values. The last
// two rows share a dialog class and differ in their hint.
const CurveUnitKind kCurveUnits[] = {
    {L"CJbDlg", L"\n(选择提示:已设计好的基本型曲线单元 / 单交点导线的第一根 / 圆弧):"},
    {L"CTxDlg", L"\n(选择提示:已设计好的凸型曲线单元 / 单交点导线的第一根 / 圆弧):"},
    {L"CTxFqxDlg", L"\n(选择提示:已设计好的同向复曲线单元 / 双交点导线的第一根 / 圆弧):"},
    {L"CFiveUnitCurveDlg", L"\n(选择提示:已设计好的单交点五单元曲线单元 / 单交点导线的第一根 / 圆弧):"},
    {L"CFiveUnitCurveDlg", L"\n(选择提示:已设计好的五单元回头曲线曲线单元 / 单交点导线的第一根 / 圆弧):"},
};

// The design parameters read from a curve's elements.
struct Params {
    double A1 = 0, A2 = 0, A3 = 0, Ls1 = 0, Ls2 = 0, Ls3 = 0, R1 = 0, R2 = 0, Ly1 = 0, Ly2 = 0;
};

// Sorts spirals (nType 2) and arcs (nType 1) into named parameters by their place nIndex in the
// curve. A five-unit curve runs spiral 1, arc 2, spiral 3, arc 4, spiral, giving A1, R1, A2, R2,
// A3. The closing spiral falls to the last branches whatever its index, which matters because the
// last element may carry -2 instead of its place. Parameters with no matching element stay 0.
Params ReadParams(CurveUnitCommand type, const HhQx::CQxData& curve) {
    Params p;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        const HhQx::CQxdy& e = curve.m_qxdyArr[i];
        if (e.nType == 2) {
            if (e.nIndex == 1) {
                p.A1 = e.A;
                p.Ls1 = e.L;
                // A convex curve's arcs are not read below, so its radius is taken from the end
                // radius of the first spiral.
                if (type == CU_CONVEX) p.R1 = e.R2;
            } else if (e.nIndex == 3 && type != CU_BASIC && type != CU_CONVEX) {
                // The compound curve's middle spiral, the five-unit curve's second.
                (type == CU_COMPOUND ? p.A3 : p.A2) = e.A;
                (type == CU_COMPOUND ? p.Ls3 : p.Ls2) = e.L;
            } else if (type == CU_FIVE_UNIT || type == CU_SWITCHBACK) {
                p.A3 = e.A;
                p.Ls3 = e.L;
            } else {
                p.A2 = e.A;
                p.Ls2 = e.L;
            }
        } else if (e.nType == 1) {
            if (type == CU_BASIC) {
                p.R1 = e.R1;
            } else if (type == CU_COMPOUND || type == CU_FIVE_UNIT || type == CU_SWITCHBACK) {
                // The first arc normally follows a spiral and has index 2. A compound curve of
                // nQxType 4 has no spirals, so its arcs start at 1. For a compound curve of type
                // 3, arc 2 gives R1 and Ly1, and arc 3 gives R2 and Ly2.
                int first = 2;
                if (type == CU_COMPOUND) {
                    if (curve.nQxType == 4)
                        first = 1;
                    else if (curve.nQxType != 3 && curve.nQxType != 5)
                        continue;
                }
                if (e.nIndex == first) {
                    p.R1 = e.R1;
                    p.Ly1 = e.L;
                } else {
                    p.R2 = e.R1;
                    p.Ly2 = e.L;
                }
            }
        }
    }
    return p;
}

void HandTexts(CurveUnitCommand type, const Params& p, double T1, double T2, double E,
               std::map<int, CString>& texts) {
    // The keys are dialog control ids. Each group of types uses its own set, so a changed control
    // id in a dialog template has to be followed here.
    auto put = [&texts](int control, double value) { texts[control] = FormatDoubleTrimZero(value); };
    switch (type) {
    case CU_BASIC:
    case CU_CONVEX:
        put(1041, p.A1), put(1045, p.A2), put(1042, p.Ls1), put(1046, p.Ls2), put(1040, p.R1);
        put(1043, T1), put(1047, T2);
        if (type == CU_BASIC) put(1044, E);
        break;
    case CU_COMPOUND:
        put(1041, p.A1), put(1045, p.A2), put(1106, p.A3), put(1042, p.Ls1), put(1046, p.Ls2);
        put(1103, p.Ls3), put(1090, p.R1), put(1092, p.R2), put(1084, p.Ly1), put(1111, p.Ly2);
        put(1095, T1), put(1097, T2);
        break;
    default:
        put(1007, p.A1), put(1013, p.A2), put(1019, p.A3), put(1010, p.Ls1), put(1016, p.Ls2);
        put(1022, p.Ls3), put(1025, p.R1), put(1031, p.R2), put(1028, p.Ly1), put(1034, p.Ly2);
        put(1037, T1), put(1039, T2);
        break;
    }
}

// The three picks of the design: the dialog's names, or where the pick left
// them unset (a pick of lines), the pick state's.
void PickedNames(const CurveUnitDialog& dialog, ads_name line1, ads_name middle, ads_name line2) {
    const TraversePickState& state = CurrentTraversePickState();
    // Array parameters decay to pointers, so the casts recover the ads_name type that the loop
    // writes through. Each row pairs the dialog's own name with the id kept by the pick state as a
    // substitute.
    const struct {
        const ads_name& given;
        AcDbObjectId kept;
        ads_name* out;
    } picks[] = {{dialog.m_line1, state.firstPick, reinterpret_cast<ads_name*>(line1)},
                 {dialog.m_arc, state.tangentLine, reinterpret_cast<ads_name*>(middle)},
                 {dialog.m_line2, state.rightLine, reinterpret_cast<ads_name*>(line2)}};
    for (const auto& pick : picks) {
        ads_name& out = *pick.out;
        out[0] = out[1] = 0;
        if (!IsNull(pick.given))
            Copy(out, pick.given);
        else if (!TraversePickState::NameOf(pick.kept, out))
            out[0] = out[1] = 0;
    }
}

// The picked entity with the lowest start stake of its road: the first
// line unless another pick lies lower.
void LowestStakePick(const CurveUnitDialog& dialog, ads_name reference) {
    ads_name line1, middle, line2;
    PickedNames(dialog, line1, middle, line2);
    Copy(reference, line1);
    CString app(kStakeAppPattern);
    // GetEntAppName takes the pattern DOZI_* and hands back the name it matched. Without stake
    // data on the first line, that line stays the reference, even if it is null.
    if (IsNull(line1) || !KV::GetEntAppName(line1, app)) return;
    // Starting at infinity lets any readable stake win, and the strict comparison keeps the
    // earlier pick on a tie. With start stakes 500, 200 and 200 the reference becomes the middle
    // pick.
    double limit = std::numeric_limits<double>::infinity();
    for (const ads_name* pick : {&line1, &middle, &line2}) {
        if (IsNull(*pick)) continue;
        double range[3] = {0, 0, 0};
        if (!KV::EntGetData(*pick, 1010, range, app.GetString()) || !(range[0] < limit)) continue;
        limit = range[0];
        Copy(reference, *pick);
    }
}

// The road the reference entity belongs to.
struct RoadContext {
    HhQx::CurveArray curves;
    CString stakeApp; // empty without stake definition
    CString roadName;
    AcDbObjectId firstElement;
    double startStake = 0;
    int jdIndex = -1;
};

// Reads the curves of the reference's road in one of two ways: through its stake application when
// it has one, otherwise by following the undefined road. In the second case stakeApp stays empty,
// which later tells DesignOnce to leave the stakes alone.
RoadContext ReadRoad(const ads_name reference) {
    RoadContext road;
    const AcDbObjectId refId = IdOf(reference);
    CString app(kStakeAppPattern);
    if (!IsNull(reference) && KV::GetEntAppName(reference, app)) {
        road.stakeApp = app;
        HhQx::GetQxDataArr_DefineZh(refId, road.curves, app);
        // The index is worked out on the full list, before the loop below removes a curve from it.
        road.jdIndex = HhQx::GetQxInter(road.curves, refId);
        for (INT_PTR i = 0; i < road.curves.GetSize(); ++i) {
            const HhQx::CQxData& curve = road.curves[i];
            // The start of the road is noted before the match test, because the first curve may
            // itself be the one removed.
            if (i == 0 && curve.m_qxdyArr.GetSize() > 0) {
                road.firstElement = curve.m_qxdyArr[0].entId;
                road.startStake = curve.dStartStk;
            }
            bool found = false;
            for (INT_PTR j = 0; j < curve.m_qxdyArr.GetSize() && !found; ++j)
                found = !refId.isNull() && curve.m_qxdyArr[j].entId == refId;
            if (!found) continue;
            KV::EntGetData(reference, 1000, road.roadName, kRoadInfoApp);
            // The curve that holds the reference is dropped because the new design takes its place
            // among the others. The loop must end here: RemoveAt shifts the array, and the
            // reference named curve no longer refers to the same element.
            road.curves.RemoveAt(i);
            break;
        }
    } else if (!refId.isNull()) {
        HhQx::GetQxDataArr_NoDefineZh(refId, road.curves, true);
        road.jdIndex = HhQx::GetQxInter(road.curves, refId);
    }
    return road;
}

void TakeHighlightOff() {
    TraversePickState& state = CurrentTraversePickState();
    for (AcDbObjectId id : {state.firstPick, state.tangentLine, state.rightLine}) {
        ads_name name;
        // Mode 4 of acedRedraw takes the highlight off.
        if (TraversePickState::NameOf(id, name)) acedRedraw(name, 4);
    }
}

// Next asks for another pick, Stop ends the command normally, and Failed makes it return RTERROR.
enum class DesignEnd { Next, Stop, Failed };

DesignEnd DesignOnce(CurveUnitCommand type, const CString& prompt, AcDbObjectId given, bool useGiven,
                     ads_name reference) {
    ModuleResources resources;
    std::unique_ptr<CurveUnitDialog> dialog =
        CreateCurveUnitDialog(kCurveUnits[type].dialogClass, acedGetAcadFrame());
    if (!dialog) {
        acutPrintf(L"\n曲线设计对话框 %s 不可用。", kCurveUnits[type].dialogClass);
        return DesignEnd::Stop;
    }
    double E = 0, T1 = 0, T2 = 0, R = 0, arcLength = 0;
    HhQx::CQxData curve;
    const bool picked =
        PrepareCurveUnitDesign(type, prompt, dialog->m_selType, dialog->m_stakeApps, curve, E, T1, T2, R,
                               arcLength, dialog->m_line1, dialog->m_arc, dialog->m_line2, given, useGiven);
    // Done before the result is tested, so that a cancelled pick leaves no highlight behind
    // either.
    TakeHighlightOff();
    if (!picked) return DesignEnd::Stop;

    // A curve already in the drawing is its own best reference. A curve only computed from picked
    // lines or an arc has no entities yet, so one of the picks has to lead to the road.
    if (curve.m_qxdyArr.GetSize() > 0 && !curve.m_qxdyArr[0].entId.isNull()) {
        NameOfId(curve.m_qxdyArr[0].entId, reference);
    } else {
        LowestStakePick(*dialog, reference);
    }
    RoadContext road = ReadRoad(reference);
    dialog->m_jdIndex = road.jdIndex;

    const bool fiveUnit = type == CU_FIVE_UNIT || type == CU_SWITCHBACK;
    // Fill5UnitCurveSperialData works on curve itself, so a copy is kept first. The parameters
    // shown come from the filled curve, while a five-unit dialog receives the untouched copy.
    HhQx::CQxData prepared(curve);
    if (fiveUnit) HhQx::Fill5UnitCurveSperialData(curve);
    const Params params = ReadParams(type, curve);
    dialog->m_curve = fiveUnit ? prepared : curve;
    // Radians to degrees: a turning angle of pi/6 is shown as 30.
    if (type == CU_BASIC || type == CU_CONVEX) dialog->m_deflectionDeg = curve.dTurnAng1 * 180 / kPi;

    const bool arcPick = dialog->m_selType == SEL_ARC || dialog->m_selType == SEL_ROAD_ARC;
    const bool tangents = curve.CalcCurveT(T1, T2);
    // A convex curve started from an arc may go on without tangent lengths; the start point and
    // the preliminary drawing are then skipped. For any other case missing tangents end the
    // command.
    if (!tangents && !(type == CU_CONVEX && arcPick)) return DesignEnd::Failed;
    if (type == CU_BASIC) {
        double E2 = 0;
        curve.CalcCurveE(E, E2);
    }
    // Tangents are measured from the intersection point m_jd. A compound curve with nJdType 2
    // shows them from JD1 and JD2 instead: with T1 = 180 and JD1 60 away from the intersection
    // point, the dialog shows 120.
    double shownT1 = T1, shownT2 = T2;
    if (type == CU_COMPOUND && curve.nJdType == 2) {
        shownT1 -= curve.m_jd.distanceTo(curve.m_jd1);
        shownT2 -= curve.m_jd.distanceTo(curve.m_jd2);
    }
    HandTexts(type, params, shownT1, shownT2, E, dialog->m_texts);

    if (tangents) {
        // Unit vector along the incoming direction. With the intersection point at the origin,
        // dAng0 = 0 and T1 = 100, a basic curve starts at (-100, 0) but a switchback at (100, 0),
        // beyond the point.
        const AcGeVector3d along(std::cos(curve.dAng0), std::sin(curve.dAng0), 0);
        if (type == CU_SWITCHBACK)
            curve.m_spt = curve.m_jd + along * T1;
        else
            curve.m_spt =
                (type == CU_COMPOUND && curve.nJdType == 2 ? curve.m_jd1 : curve.m_jd) - along * shownT1;
        dialog->m_curve.m_spt = curve.m_spt;
        // Only a curve without entities is drawn here; drawing an existing one would put a
        // duplicate over it. The dialog gets the drawn copy in m_drawnCurve, and a five-unit
        // dialog still keeps its prepared curve in m_curve.
        if (curve.m_qxdyArr.GetSize() > 0 && curve.m_qxdyArr[0].entId.isNull()) {
            curve.Draw(kAxisLayer, true);
            dialog->m_drawnCurve = curve;
            if (!fiveUnit) dialog->m_curve = curve;
        }
        curve.DrawArrow(true);
        // Shows the curve and its arrow on screen before the modal dialog takes over.
        KV::FlushAcadGraphicsQueue();
    }

    const INT_PTR answer = dialog->DoModal();
    if (type == CU_COMPOUND && answer != IDOK) EraseTempTangentLine();

    HhQx::CQxData& result = dialog->m_curve;
    // Elements erased while the dialog was open are dropped. Going from the end keeps the indices
    // still to be visited valid after RemoveAt.
    for (INT_PTR i = result.m_qxdyArr.GetSize() - 1; i >= 0; --i)
        if (!IsLive(result.m_qxdyArr[i].entId)) result.m_qxdyArr.RemoveAt(i);
    if (result.m_qxdyArr.GetSize() > 0) {
        // Mid(5) strips the prefix DOZI_, so DOZI_A1 passes A1. The others in road.curves no
        // longer contain the old version of this curve, and the saved first element and start
        // stake anchor the chain.
        if (!road.stakeApp.IsEmpty())
            HhqxGlobe::ModiRoadStk(road.curves, result, road.firstElement, road.stakeApp.Mid(5),
                                   road.roadName, road.startStake, HhQx::CQxData());
        ads_name line1, middle, line2;
        PickedNames(*dialog, line1, middle, line2);
        HhqxGlobe::SetRoadInfo(IdOf(line1), IdOf(line2), result);
    }
    // A given entity means one design and then the end. Its reference is reset and pointed at the
    // first live element of the result, as the entity handed in may have been replaced.
    if (!useGiven) return DesignEnd::Next;
    reference[0] = reference[1] = 0;
    for (INT_PTR i = 0; i < result.m_qxdyArr.GetSize(); ++i)
        if (IsLive(result.m_qxdyArr[i].entId)) {
            NameOfId(result.m_qxdyArr[i].entId, reference);
            break;
        }
    return DesignEnd::Stop;
}

} // namespace

int RunCurveUnitCommand(CurveUnitCommand type, AcDbObjectId given, bool useGiven, ads_name result) {
    // Cleared before the first return, so the caller sees an unset name whenever no design is left
    // to report.
    result[0] = result[1] = 0;
    // Also guards kCurveUnits, which is indexed with type from here on.
    if (type < CU_BASIC || type > CU_SWITCHBACK) return RTERROR;
    // Lives outside the loop, so a series of designs shares one saved state, given back once on
    // whichever return is taken.
    DraftingFrame frame;
    const CString prompt = CString(L"\n >>请选择导线或道路设计元素，<回车>退出") + kCurveUnits[type].hint;
    ads_name reference = {0, 0};
    for (;;) {
        const DesignEnd end = DesignOnce(type, prompt, given, useGiven, reference);
        if (end == DesignEnd::Failed) return RTERROR;
        if (end == DesignEnd::Stop) break;
    }
    // The last design's reference, when it still stands in the drawing.
    if (IsLive(IdOf(reference))) Copy(result, reference);
    return RTNORM;
}

// --- spirals between a line and a circle, or two circles -------------------

namespace {

// Indexed by SpiralCommand, so the order must follow its values.
const wchar_t* const kSpiralDialogs[] = {L"CZHDlg", L"CYYLDlg", L"CYYSCDlg", L"CYYCDlg"};
constexpr int kSpiralFailed = 1;

// Five decimals whatever the size, so 12.5 becomes 12.50000.
CString Fixed5(double value) {
    CString text;
    text.Format(L"%.5f", value);
    return text;
}

int PickLineAndCircle(SpiralDesignDialog& dialog) {
    ads_name line = {0, 0}, circle = {0, 0};
    ads_point at = {0, 0, 0};
    if (!HhqxGlobe::Sel_Line(line, at, L"\n请选择一条直线:")) return kSpiralFailed;
    AcGePoint3d middle;
    // The line's end points are read before the circle is asked for, so an unusable line is
    // refused at once. Its highlight is removed on this way out and again after the second pick.
    if (acdbGetObjectId(dialog.m_firstId, line) != Acad::eOk ||
        !CurvePub::GetCurvePt(dialog.m_firstId, dialog.m_lineStart, dialog.m_lineEnd, middle)) {
        acedRedraw(line, 4);
        return kSpiralFailed;
    }
    const bool picked = HhqxGlobe::Sel_ArcORCircle(circle, at, L"\n请选择一个弧或圆:");
    acedRedraw(line, 4);
    if (!picked) return kSpiralFailed;
    acedRedraw(circle, 4);
    if (acdbGetObjectId(dialog.m_secondId, circle) != Acad::eOk ||
        !HhqxGlobe::GetArcBjYx(dialog.m_secondId, dialog.m_R, dialog.m_centre1))
        return kSpiralFailed;
    // The design is done in plan, so heights are dropped and distances between these points are
    // horizontal.
    dialog.m_lineStart.z = dialog.m_lineEnd.z = dialog.m_centre1.z = 0;
    std::map<int, CString>& t = dialog.m_texts;
    t[1040] = Fixed5(dialog.m_R);
    t[1104] = Fixed5(dialog.m_lineStart.x), t[1107] = Fixed5(dialog.m_lineStart.y);
    t[1112] = Fixed5(dialog.m_lineEnd.x), t[1110] = Fixed5(dialog.m_lineEnd.y);
    t[1113] = Fixed5(dialog.m_centre1.x), t[1115] = Fixed5(dialog.m_centre1.y);
    return RTNORM;
}

int PickTwoCircles(SpiralCommand kind, SpiralDesignDialog& dialog) {
    ads_name first = {0, 0}, second = {0, 0};
    ads_point at = {0, 0, 0};
    if (!HhqxGlobe::Sel_ArcORCircle(first, at, L"\n请选择一个弧或圆:")) return kSpiralFailed;
    const bool firstRead = acdbGetObjectId(dialog.m_firstId, first) == Acad::eOk &&
                           HhqxGlobe::GetArcBjYx(dialog.m_firstId, dialog.m_R1, dialog.m_centre1);
    // The second prompt appears only if the first circle could be read. Highlights are removed
    // before any return, so a failed second pick does not leave the first circle lit.
    const bool picked = firstRead && HhqxGlobe::Sel_ArcORCircle(second, at, L"\n请选择另一个弧或圆:");
    acedRedraw(first, 4);
    if (picked) acedRedraw(second, 4);
    if (!picked) return kSpiralFailed;
    if (acdbGetObjectId(dialog.m_secondId, second) != Acad::eOk ||
        !HhqxGlobe::GetArcBjYx(dialog.m_secondId, dialog.m_R2, dialog.m_centre2))
        return kSpiralFailed;
    // Tested by id before the geometry, so picking one circle twice gets its own message instead
    // of one about the circles' position.
    if (dialog.m_firstId == dialog.m_secondId) {
        acutPrintf(L"\n两次选择的是同一个圆,请重新选取!");
        return kSpiralFailed;
    }
    dialog.m_centre1.z = dialog.m_centre2.z = 0;
    const double R1 = dialog.m_R1, R2 = dialog.m_R2;
    const double d = dialog.m_centre1.distanceTo(dialog.m_centre2);
    // Radii 100 and 60 with centres 30 apart leave 40 - 30 = 10, so the small circle lies inside.
    // At a distance of 39.9995 only 0.0005 is left and the pair is refused.
    if (kind == SP_EGG && !(std::fabs(R1 - R2) - d > kNestMargin)) {
        acutPrintf(L"\n两圆不相含,不能设计卵型曲线缓和段!");
        return kSpiralFailed;
    }
    // The circles must lie fully apart: radii 100 and 60 pass at a distance of 200, while touching
    // circles at exactly 160 are refused.
    if (kind == SP_S && !(R1 + R2 < d)) {
        acutPrintf(L"\n两圆不相离,不能设计S型曲线缓和段!");
        return kSpiralFailed;
    }
    if (kind == SP_C && !(R1 + R2 < d)) {
        acutPrintf(L"\n两圆不相离,不能设计C型曲线缓和段!");
        return RTNORM + 1; // refused, yet reported as a normal ending
    }
    std::map<int, CString>& t = dialog.m_texts;
    t[1090] = Fixed5(R1), t[1092] = Fixed5(R2);
    t[1117] = Fixed5(dialog.m_centre1.x), t[1119] = Fixed5(dialog.m_centre1.y);
    t[1123] = Fixed5(dialog.m_centre2.x), t[1124] = Fixed5(dialog.m_centre2.y);
    return RTNORM;
}

} // namespace

int RunSpiralCommand(SpiralCommand kind) {
    // Checked before kind is used as an index into kSpiralDialogs.
    if (kind < SP_LINE_CIRCLE || kind > SP_C) return kSpiralFailed;
    ModuleResources resources;
    std::unique_ptr<SpiralDesignDialog> dialog = CreateSpiralDialog(kSpiralDialogs[kind], acedGetAcadFrame());
    if (!dialog) {
        acutPrintf(L"\n曲线设计对话框 %s 不可用。", kSpiralDialogs[kind]);
        return kSpiralFailed;
    }
    // Set up only once the dialog exists, so a missing dialog changes no drafting variables. It
    // still covers the picks and the dialog's whole run.
    DraftingFrame frame;
    const int picks = kind == SP_LINE_CIRCLE ? PickLineAndCircle(*dialog) : PickTwoCircles(kind, *dialog);
    // Turns the refusal of a C pair into a normal ending without opening the dialog; the other
    // failures are passed on as they are.
    if (picks == RTNORM + 1) return RTNORM;
    if (picks != RTNORM) return picks;
    // The answer is not looked at: once the dialog has run, the command counts as done even if it
    // was cancelled.
    dialog->DoModal();
    return RTNORM;
}

// --- the S/C pair on a traverse ------------------------------------------

namespace {

void ElementIds(const HhQx::CQxData& curve, AcDbObjectIdArray& ids) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (!curve.m_qxdyArr[i].entId.isNull()) ids.append(curve.m_qxdyArr[i].entId);
}

} // namespace

// Works on a trial pair beside the picked units. Existing units are hidden, not erased, until the
// dialog ends with OK; otherwise they are shown again. A pair on bare lines starts from two
// computed curves.
int RunTraverSCCommand() {
    KV::UndoM();
    std::unique_ptr<TraverSCPicks> picks = CreateTraverSCPicks();
    if (!picks) {
        acutPrintf(L"\n导线法S/C型曲线的选择不可用。");
        return RTERROR;
    }
    if (!picks->Select()) return RTERROR;

    // For a new pair the first traverse line leads to the road; for an existing pair it is the
    // first unit's first element, or null if that unit is empty.
    AcDbObjectId reference = picks->m_firstLine;
    if (picks->m_existing)
        reference =
            picks->m_unit1.m_qxdyArr.GetSize() > 0 ? picks->m_unit1.m_qxdyArr[0].entId : AcDbObjectId();
    // -1 tells the dialog that no grade or speed was read. The speed is stored as a real and loses
    // its fraction here, while speedRead keeps the full value for writing back.
    int grade = -1, speed = -1;
    int gradeRead = 0;
    double speedRead = 0;
    CString roadName;
    ads_name refName = {0, 0};
    if (!reference.isNull() && acdbGetAdsName(refName, reference) == Acad::eOk) {
        if (KV::EntGetData(refName, 1070, gradeRead, kRoadInfoApp)) grade = gradeRead;
        if (KV::EntGetData(refName, 1040, speedRead, kRoadInfoApp)) speed = static_cast<int>(speedRead);
        KV::EntGetData(refName, 1000, roadName, kRoadInfoApp);
    }

    HhQx::CurveArray roadCurves;
    // If no stake application is found, app still holds the pattern. The stake update after the
    // dialog checks for exactly that.
    CString app(kStakeAppPattern);
    if (!IsNull(refName) && KV::GetEntAppName(refName, app))
        HhQx::GetQxDataArr_DefineZh(reference, roadCurves, app);
    else if (!reference.isNull())
        HhQx::GetQxDataArr_NoDefineZh(reference, roadCurves, true);
    const int jdIndex = HhQx::GetQxInter(roadCurves, reference);
    int drawIPs = 0, curveLabels = 0, liveCheck = 0;
    HhQx::GetLineTypeDesignSet(drawIPs, curveLabels, liveCheck);

    CDimPCurveInterPoint ipLabels;
    CDimPCCParam paramLabels;
    HhQx::CurveArray pair;
    bool hadIpLabels = false, hadParamLabels = false;
    // Labels of the old pair are removed before redesign. The two flags remember which kinds
    // existed, so a cancelled design brings back just those.
    if (picks->m_existing) {
        pair.Add(picks->m_unit1);
        pair.Add(picks->m_unit2);
        hadIpLabels = ipLabels.DelOldDim(pair);
        hadParamLabels = paramLabels.DelOldDim(pair);
    }

    HhQx::CQxData first, second;
    AcDbObjectIdArray hidden;
    if (picks->m_existing) {
        first = picks->m_unit1;
        second = picks->m_unit2;
        // The ids are collected while first and second are still plain copies of the picked units,
        // that is before Draw gives the trial pair its entities. They are what gets hidden now and
        // shown again on cancel.
        ElementIds(first, hidden);
        ElementIds(second, hidden);
        DL::MakeVisible(hidden, false);
        first.Draw(kAxisLayer, false);
        second.Draw(kAxisLayer, false);
        first.WriteExtendData(true, L"");
        second.WriteExtendData(true, L"");
    } else {
        // The two curves share the tangent line and the point m_middle: the first runs from the
        // first line to the tangent line around JD1, the second from there to the second line
        // around JD2. Both are computed before either is drawn, so a failure leaves no half pair.
        if (!picks->CalcInitCurve(picks->m_firstLine, picks->m_tangentLine, picks->m_pick1, picks->m_middle,
                                  picks->m_jd1, first)) {
            DebugPrintf(L"\n计算第一段曲线失败!");
            return RTERROR;
        }
        if (!picks->CalcInitCurve(picks->m_tangentLine, picks->m_secondLine, picks->m_middle, picks->m_pick2,
                                  picks->m_jd2, second)) {
            DebugPrintf(L"\n计算第二段曲线失败!");
            return RTERROR;
        }
        DL::MakeLayer(kAxisLayer, false);
        first.Draw(kAxisLayer, true);
        second.Draw(kAxisLayer, true);
        first.WriteExtendData(true, L"");
        second.WriteExtendData(true, L"");
        KV::FlushAcadGraphicsQueue();
    }

    ModuleResources resources;
    std::unique_ptr<TraverSCDialog> dialog = CreateTraverSCDialog();
    // Starting as IDCANCEL sends a missing dialog down the same restoring path as a cancelled one.
    INT_PTR answer = IDCANCEL;
    if (dialog) {
        dialog->m_firstLine = picks->m_firstLine;
        dialog->m_secondLine = picks->m_secondLine;
        dialog->m_tangentLine = picks->m_tangentLine;
        dialog->m_curve1 = first;
        dialog->m_curve2 = second;
        dialog->m_liveCheck = liveCheck != 0;
        dialog->m_grade = grade;
        dialog->m_speed = speed;
        dialog->m_roadName = roadName;
        answer = dialog->DoModal();
    } else {
        // Without its dialog the pair stays as it was.
        acutPrintf(L"\n曲线设计对话框 CTraverSCDlg 不可用。");
        EraseQxDataEnts(first);
        EraseQxDataEnts(second);
    }

    pair.RemoveAll();
    if (answer == IDOK) {
        // The old units must be erased before the road's curves are sorted below, because that
        // loop recognises them by their elements no longer being live.
        EraseQxDataEnts(picks->m_unit1);
        EraseQxDataEnts(picks->m_unit2);
        HhQx::CQxData& newFirst = dialog->m_curve1;
        HhQx::CQxData& newSecond = dialog->m_curve2;
        // The pair joins the road's stake chain and takes its information.
        if (!app.IsEmpty() && app != kStakeAppPattern && newFirst.m_qxdyArr.GetSize() > 0) {
            HhQx::CurveArray others;
            AcDbObjectId firstElement;
            double startStake = 0;
            for (INT_PTR i = 0; i < roadCurves.GetSize(); ++i) {
                const HhQx::CQxData& c = roadCurves[i];
                // Taken from the first curve even if it belongs to the replaced pair, as its start
                // stake still holds for the road.
                if (i == 0 && c.m_qxdyArr.GetSize() > 0) {
                    firstElement = c.m_qxdyArr[0].entId;
                    startStake = c.dStartStk;
                }
                bool inPair = false;
                // One element that is null or erased is enough to count the curve as replaced and
                // keep it out of the others.
                for (INT_PTR j = 0; j < c.m_qxdyArr.GetSize() && !inPair; ++j)
                    inPair = !IsLive(c.m_qxdyArr[j].entId);
                if (!inPair) others.Add(c);
            }
            // If the road began with the replaced pair, its old first element is gone and the new
            // pair's first element becomes the start of the chain.
            if (!IsLive(firstElement)) firstElement = newFirst.m_qxdyArr[0].entId;
            HhqxGlobe::ModiRoadStk(others, newFirst, firstElement, app.Mid(5), roadName, startStake,
                                   newSecond);
        }
        // The road information of the lines the pair joins, else that read
        // from the picked unit.
        for (HhQx::CQxData* c : {&newFirst, &newSecond}) {
            if (c->m_qxdyArr.GetSize() == 0) continue;
            // Success with the lines' information settles this curve. Otherwise the name, speed
            // and grade read earlier are written to each live element, unless no road name was
            // found.
            if (HhqxGlobe::SetRoadInfo(picks->m_firstLine, picks->m_secondLine, *c) == RTNORM ||
                roadName.IsEmpty())
                continue;
            for (INT_PTR i = 0; i < c->m_qxdyArr.GetSize(); ++i)
                if (IsLive(c->m_qxdyArr[i].entId))
                    HhqxGlobe::SetRoadInfo(c->m_qxdyArr[i].entId, roadName, speedRead, gradeRead);
        }
        pair.Add(newFirst);
        pair.Add(newSecond);
    } else {
        // The list is empty for a new pair, so nothing is shown then. For an existing pair the old
        // labels are built again from the untouched picked units, with the intersection number
        // found before the dialog.
        DL::MakeVisible(hidden, true);
        pair.Add(picks->m_unit1);
        pair.Add(picks->m_unit2);
        if (hadIpLabels)
            ipLabels.RealTimeDim(pair, jdIndex, AcGePoint3d(), AcGePoint3d(), AcDbObjectId(), AcDbObjectId());
        if (hadParamLabels) paramLabels.RealTimeDim(pair);
    }
    return RTNORM;
}
