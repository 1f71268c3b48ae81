/*
 * Takes each stake's ground, design elevation and standard section through two passes: CalHdrData
 * builds the slope results, and CalcAllStakes measures cut and fill areas against the results
 * already held in the class. The slope results must therefore be in place before any areas are
 * measured. Both passes get their design values through DesignForRun, so a stake without design
 * data is noted and skipped in either one, while a failed calculation ends the pass. CalcStake
 * measures a single stake by the same route, without benching. Where a stake has benching,
 * CorrectForBenching measures it again on a stepped ground line and adjusts the areas.
 */
#include "sectionwork/calc/hdmcal.h"

#include "sectionwork/calc/benchedground.h"
#include "sectionwork/calc/designelev.h"
#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/sectionutil.h"
#include "sectionwork/calc/slopecomponents.h"
#include "stakelookup.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadcore/sectiondata/sescheck.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/progressbar.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"
#include "roadstore/spdfile.h"

#include "db/dbents.h"
#include "ge/getol.h"

#include <memory>

namespace {

// The no-elevation mark a failed elevation takes.
constexpr double kStakeNoElev = 9999.0;
// Ground points and ends compare within a millimetre.
constexpr double kStakeCalcTol = road::kSamePoint;

constexpr const wchar_t* kStakeErrorPrefix = L"          桩号";
constexpr const wchar_t* kOverlapErrorPrefix = L"          重叠桩号";
// The slope pass shows this list; the earthwork pass shows the one below, which also names the
// design elevation file.
constexpr const wchar_t* kSlopeFilesList =
    L"\n\n请检查下列文件中该桩数据是否正确:\n\n横断面自然标高数据文件(*.bgh)\n边坡参数文件(*.slp)\n标准断面定义文件(*.ses)";
constexpr const wchar_t* kEarthworkFilesList =
    L"\n\n请检查下列文件中该桩数据是否正确:\n\n横断面自然标高数据文件(*.bgh)\n设计标高文件(*.bgs)\n边坡参数文件(*.slp)\n标准断面定义文件(*.ses)";

// The progress dialog of a run, closed on every way out.
class StakeProgress {
public:
    // The flag is kept so that a run without a dialog neither moves nor releases one it did not
    // open.
    StakeProgress(bool show, HWND owner, const wchar_t* text) : m_show(show) {
        if (!m_show) return;
        CProgressBar::Init(owner, false);
        CProgressBar::SetInfomation(text);
    }
    ~StakeProgress() {
        if (m_show) CProgressBar::Release();
    }
    // A copy would release the dialog a second time.
    StakeProgress(const StakeProgress&) = delete;
    StakeProgress& operator=(const StakeProgress&) = delete;
    // Multiplying before dividing keeps the integer percentage: stake 3 of 12 gives 25, where 3 /
    // 12 first would give 0. The count test avoids a division by zero.
    void At(INT_PTR done, INT_PTR count) const {
        if (m_show && count > 0) CProgressBar::SetPos(static_cast<int>(done * 100 / count));
    }

private:
    bool m_show;
};

// A side's gutter point: from the side's gutter grade when it is used.
bool GutterPointAt(double stake, bool used, const ZDM::CZdmSjgFile& grade, ZDM::CBgsData& point) {
    // The point is reset and given its stake before any return, so an unused gutter grade still
    // succeeds with a default point at the right stake.
    point = ZDM::CBgsData();
    point.stake = stake;
    if (!used) return true;
    double elev = kStakeNoElev;
    // A failed lookup and a lookup that yields the mark itself end in the same test. It has to
    // come before the offset is added, which would move the mark off its value.
    if (!grade.ZdmCalSjElev(stake, elev, false)) elev = kStakeNoElev;
    if (IsNoElev(elev)) return false;
    point.elevation = elev + grade.ZdmCalDeltaY(stake);
    return true;
}

} // namespace

// Returns the first point that matches in both stake and elevation, or -1. A point at the same
// stake with another elevation counts as a different one.
int FindGradePoint(const ZDM::CZdmSjgFile& grade, const ZDM::CBgsData& point) {
    const double stakeTol = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < grade.gradePoints.GetSize(); ++i)
        if (KV::IsDoubleEQ(grade.gradePoints[i].stake, point.stake, stakeTol) &&
            KV::IsDoubleEQ(grade.gradePoints[i].elevation, point.elevation, road::kSameElevation))
            return static_cast<int>(i);
    return -1;
}

// The checks run in order and the first missing item is the one reported: design elevation, left
// gutter, right gutter, section. A null gutter pointer drops that gutter's check, so a missing
// gutter elevation cannot stop such a caller. The outputs are complete only when kNone is
// returned.
CHdmCal::StakeSkip CHdmCal::StakeDesign(double stake, double& elev, HDM::CSesData& section,
                                       ZDM::CBgsData* leftGutter, ZDM::CBgsData* rightGutter) const {
    if (!GradeElevAt(elevTotal, stake, elev)) return StakeSkip::kNoDesignElev;
    if (leftGutter != nullptr && !GutterPointAt(stake, hasLeftGutterGrade, elevTotal.m_leftGutter, *leftGutter))
        return StakeSkip::kNoLeftGutterElev;
    if (rightGutter != nullptr &&
        !GutterPointAt(stake, hasRightGutterGrade, elevTotal.m_rightGutter, *rightGutter))
        return StakeSkip::kNoRightGutterElev;
    if (!SectionDesignAt(elevTotal, stake, elev, section)) return StakeSkip::kNoSection;
    return StakeSkip::kNone;
}

bool CHdmCal::DesignForRun(double stake, double& elev, HDM::CSesData& section, ZDM::CBgsData& leftGutter,
                           ZDM::CBgsData& rightGutter) {
    const StakeSkip why = StakeDesign(stake, elev, section, &leftGutter, &rightGutter);
    const wchar_t* reason = L"";
    switch (why) {
    case StakeSkip::kNoDesignElev: reason = L"无设计标高,未计算"; break;
    case StakeSkip::kNoSection: reason = L"无标准断面,未计算"; break;
    case StakeSkip::kNoLeftGutterElev: reason = L"左侧边沟设计标高缺失,未计算"; break;
    case StakeSkip::kNoRightGutterElev: reason = L"右侧边沟设计标高缺失,未计算"; break;
    // The only successful way out; past the switch a reason is always set.
    case StakeSkip::kNone: return true;
    }
    // Both passes skip the same stakes; the note is made once.
    for (INT_PTR i = 0; i < notes.GetSize(); ++i)
        if (notes[i].stake == stake && notes[i].reason == reason) return false;
    AddNote(stake, reason);
    return false;
}

// Only informs the user; the caller still has to stop the pass itself.
void CHdmCal::ShowDataError(const wchar_t* prefix, double stake, bool withGrade) const {
    CString text(prefix);
    text += DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
    text += L"数据错误";
    text += withGrade ? kEarthworkFilesList : kSlopeFilesList;
    KV::MsgOk(parentWindow, text);
}

// Appends to out without clearing it. A stake without ground or design is passed over, but a side
// whose slope fails returns false at once, leaving the earlier records in out.
bool CHdmCal::CalHdrData(HDM::CHdrDataArray& out, bool freeSlopeWhenEmpty, bool showProgress, bool isUpdate,
                         const CDynUpdateContent* content) {
    // Without a gutter grade of its own, a side's points are the ones this pass collects below, so
    // those left by an earlier run are dropped first.
    if (!hasLeftGutterGrade) elevTotal.m_leftGutter.RemoveAll();
    if (!hasRightGutterGrade) elevTotal.m_rightGutter.RemoveAll();
    StakeList stakes;
    if (!GetHdrStakeList(elevTotal.m_groundSections, stakes, isUpdate, content)) {
        DebugPrintf(L"\n Unexpect bghdata error");
        return false;
    }
    StakeProgress progress(showProgress, parentWindow, L"正在计算放坡结果文件，请稍后。。。");
    SoilRecordsNear soil(soilReplacement);
    // Room for the run's records at once: growing the array step by step
    // would copy every record made so far at each step.
    out.SetSize(out.GetSize(), stakes.GetSize());
    for (INT_PTR k = 0; k < stakes.GetSize(); ++k) {
        progress.At(k, stakes.GetSize());
        Bghn::CBghData ground;
        if (!elevTotal.GetBgnData(stakes[k], ground)) {
            DebugPrintf(L"\n 计算横断面标高失败!");
            continue;
        }
        // From here the stake is the ground record's own, not the list entry used to find it.
        const double stake = ground.m_dZh;
        // An update's records outside its range stay those of the file.
        if (isUpdate && content != nullptr && !content->StakeRange.IsInRange(stake)) continue;
        double elev = 0;
        HDM::CSesData section;
        ZDM::CBgsData leftGutter, rightGutter;
        if (!DesignForRun(stake, elev, section, leftGutter, rightGutter)) continue;
        int position = -1;
        // The return value is not used, so the stake is calculated whether or not a soil record
        // was applied.
        ground.AddHthnData(soil.At(stake), position);

        const int leftSpd = HDM::FindSpdData(slopeParams, stake, true);
        const int rightSpd = HDM::FindSpdData(slopeParams, stake, false);
        // A side without slope parameters goes on with a default record rather than skipping the
        // stake. Left and right are looked up separately, while both share one wall record.
        const HDM::CNewSpdData leftRecord = leftSpd >= 0 ? slopeParams.m_left[leftSpd] : HDM::CNewSpdData();
        const HDM::CNewSpdData rightRecord = rightSpd >= 0 ? slopeParams.m_right[rightSpd] : HDM::CNewSpdData();
        const int wallIndex = Dtq::FindDtqData(walls, stake);
        const Dtq::CDtqFileData& wall = wallIndex >= 0 ? walls[wallIndex] : defaultWall;

        HDM::CHdrData record;
        record.m_dStake = stake;
        // A deducted stake is still calculated and stored; only its flag is false.
        record.m_bFlag = !HDM::IsStakeDeducted(stake, junctions, formations, true);
        double leftOffset = 0, rightOffset = 0;
        bool hasGutter = false;
        if (!CalcSlopeComponents(elev, section, ground, leftRecord, wall, leftWallResult, record.m_leftUnits, true,
                                 leftOffset, hasGutter, freeSlopeWhenEmpty, leftGutter, hasLeftGutterGrade,
                                 wallDataMode, &notes)) {
            ShowDataError(kStakeErrorPrefix, stake, false);
            return false;
        }
        // Only a side without a given gutter grade collects points, and one already present in
        // both stake and elevation is not added twice.
        if (!hasLeftGutterGrade && hasGutter && FindGradePoint(elevTotal.m_leftGutter, leftGutter) == -1)
            elevTotal.m_leftGutter.gradePoints.Add(leftGutter);
        if (!CalcSlopeComponents(elev, section, ground, rightRecord, wall, rightWallResult, record.m_rightUnits,
                                 false, rightOffset, hasGutter, freeSlopeWhenEmpty, rightGutter,
                                 hasRightGutterGrade, wallDataMode, &notes)) {
            ShowDataError(kStakeErrorPrefix, stake, false);
            return false;
        }
        if (!hasRightGutterGrade && hasGutter && FindGradePoint(elevTotal.m_rightGutter, rightGutter) == -1)
            elevTotal.m_rightGutter.gradePoints.Add(rightGutter);
        out.Add(record);
    }
    return true;
}

// Measures both sides of one stake with soil replacement applied, then, if a second replacement
// overlaps there, measures again for the alternative clearing values. On false, ewk may already be
// partly filled.
bool CHdmCal::StakeAreas(HDM::CEwkData& ewk, const Bghn::CBghData& ground, double elev,
                         const HDM::CSesData& section, const HDM::CHdrData& result,
                         const HDM::CHthnDataArray& soil, bool showErrors) {
    const double stake = ground.m_dZh;
    // Replacement is applied to a copy because the measuring needs the original ground beside it.
    Bghn::CBghData replaced = ground;
    int position = -1;
    const bool hasReplacement = replaced.AddHthnData(soil, position);
    if (!CalcSideBoardAreas(elev, section, replaced, ground, ewk, result.m_leftUnits, hasReplacement, true) ||
        !CalcSideBoardAreas(elev, section, replaced, ground, ewk, result.m_rightUnits, hasReplacement, false)) {
        if (showErrors) ShowDataError(kStakeErrorPrefix, stake, true);
        return false;
    }
    // The first call left the position at -1, so there is no second replacement to look for and
    // the areas stand as measured.
    if (position == -1) return true;
    Bghn::CBghData second = ground;
    position = 1;
    if (!second.AddHthnData(soil, position)) return true;
    // The second measurement goes into its own record so that it cannot disturb the main areas;
    // just its two clearing values are carried over, and the flag is set only after both sides
    // succeed.
    HDM::CEwkData scratch;
    if (!CalcSideBoardAreas(elev, section, second, ground, scratch, result.m_leftUnits, true, true) ||
        !CalcSideBoardAreas(elev, section, second, ground, scratch, result.m_rightUnits, true, false)) {
        if (showErrors) ShowDataError(kOverlapErrorPrefix, stake, true);
        return false;
    }
    ewk.m_dAltClearCut = scratch.m_dClearCut;
    ewk.m_dAltClearFill = scratch.m_dClearFill;
    ewk.m_bSecondFlag = true;
    return true;
}

// Needs the stake's slope result in the stored results. A missing design or result returns false
// silently, whereas a failed measurement shows a message.
bool CHdmCal::CalcStake(HDM::CEwkData& ewk, Bghn::CBghData ground) {
    double elev = 0;
    HDM::CSesData section;
    if (StakeDesign(ground.m_dZh, elev, section, nullptr, nullptr) != StakeSkip::kNone) return false;
    const int found = HDM::FindHdrData(results, ground.m_dZh);
    if (found == -1) return false;
    return StakeAreas(ewk, ground, elev, section, results[found], soilReplacement, true);
}

// Joins the step lines to the ground line, splits the new line at the centre and measures it. ewk
// is written only in the last loop, so every failure leaves the areas as they were and adds a
// note.
bool CHdmCal::CorrectForBenching(HDM::CEwkData& ewk, const Bghn::CBghData& ground, HDM::StakeStep* step,
                                 const HDM::CHdrData& result) {
    const double stake = ground.m_dZh;
    auto fail = [&](const wchar_t* reason) {
        AddNote(stake, reason);
        return false;
    };
    CArray<DL::Point2d, const DL::Point2d&> left2d, right2d;
    if (!ground.GetPts(left2d, true, 1, 1, DL::Point2d(0, 0), 0) ||
        !ground.GetPts(right2d, false, 1, 1, DL::Point2d(0, 0), 0))
        return fail(L"台阶处理:地面线无法取得,土方未修正");
    AcGePoint3dArray left, right;
    ToPoint3dArray(left2d, left);
    ToPoint3dArray(right2d, right);
    for (AcGePoint3dArray* side : {&left, &right}) {
        PointPub::RemoveRepeatPoint(*side, AcGeContext::gTol.equalPoint());
        // Both sides must run towards increasing x so that left followed by right forms one line
        // across the section. Left points at x = 0, -5, -12 become -12, -5, 0, which makes the
        // last left point the centre used as base.
        if (side->length() > 1 && side->last().x < side->first().x - kStakeCalcTol) side->reverse();
    }
    // Must come before the last left point is read.
    if (left.isEmpty() || right.isEmpty()) return fail(L"台阶处理:地面线无法取得,土方未修正");
    const AcGePoint3d base = left.last();
    double centreElev = 0;
    ground.GetMidElev(centreElev, true);

    AcArray<AcDbPolyline*> stepLines;
    CreateStepPlines(stepLines, step, 1, 1, centreElev, base);
    std::vector<std::unique_ptr<AcDbPolyline>> ownedSteps;
    AcArray<AcDbCurve*> steps;
    for (int i = 0; i < stepLines.length(); ++i) {
        // The step lines are owned here and freed on every return; the plain pointers beside them
        // only serve the joining call.
        ownedSteps.emplace_back(stepLines[i]);
        steps.append(stepLines[i]);
    }
    AcDbPolyline groundLine;
    for (const AcGePoint3dArray* side : {&left, &right})
        for (int i = 0; i < side->length(); ++i) {
            const AcGePoint2d p((*side)[i].x, (*side)[i].y);
            if (groundLine.numVerts() > 0) {
                AcGePoint2d last;
                groundLine.getPointAt(groundLine.numVerts() - 1, last);
                // Skips a vertex that repeats the previous one, as happens where the right side
                // starts at the centre point that ended the left.
                if (last.isEqualTo(p, AcGeTol(kStakeCalcTol, kStakeCalcTol))) continue;
            }
            groundLine.addVertexAt(groundLine.numVerts(), p, 0, -1, -1);
        }
    AcDbCurve* benchedCurve = nullptr;
    if (!GetNewZrx(benchedCurve, &groundLine, steps)) return fail(L"台阶处理:台阶线与地面线无法连接,土方未修正");
    const std::unique_ptr<AcDbCurve> benched(benchedCurve);
    AcGePoint3d centre;
    if (!CurveMeetsVertical(benched.get(), base, centre)) return fail(L"台阶处理:台阶地面线不过中桩,土方未修正");
    Bghn::OneHDMData data;
    data.Zh = stake;
    // The centre's elevation is shifted by as much as benching moved the line there: base y 2.0,
    // new y 1.5 and centre elevation 100 give 99.5.
    if (!SplitCurveByVerticalLine(benched.get(), data, centre.y - base.y + centreElev, centre, 1, 1))
        return fail(L"台阶处理:台阶地面线无法分为左右两侧,土方未修正");
    Bghn::CBghData benchedGround(stake);
    data.ToBgh(benchedGround);

    // The benched ground is measured without soil replacement.
    HDM::CEwkData scratch;
    scratch.m_dStake = stake;
    double elev = 0;
    HDM::CSesData section;
    const HDM::CHthnDataArray noReplacement;
    // Areas are measured only once the design is found. Messages are off, so a failure becomes a
    // note instead of a dialog.
    const bool ok = StakeDesign(stake, elev, section, nullptr, nullptr) == StakeSkip::kNone &&
                    StakeAreas(scratch, benchedGround, elev, section, result, noReplacement, false);
    if (!ok) return fail(L"台阶处理:台阶地面线上土方计算失败,土方未修正");
    for (int k = 0; k < 6; ++k) {
        // Cut changes by the same amount as fill, so their difference is kept: cut 10 and fill 20
        // with a benched fill of 23 become 13 and 23. This line needs the old fill and must
        // precede the next.
        ewk.m_dCutArea[k] += scratch.m_dFillArea[k] - ewk.m_dFillArea[k];
        ewk.m_dFillArea[k] = scratch.m_dFillArea[k];
    }
    return true;
}

// Appends one record per calculated stake; a null range means all ground sections. Returning false
// leaves the records made so far in out.
bool CHdmCal::CalcAllStakes(HDM::CEwkDataArray& out, bool showProgress, const CDynUpdateStakeRange* range) {
    StakeProgress progress(showProgress, parentWindow, L"正在计算土方结果文件，请稍后。。。");
    const INT_PTR count = elevTotal.m_groundSections.GetSize();
    const HdrStakeLookup slopeResults(results);
    SoilRecordsNear soil(soilReplacement);
    out.SetSize(out.GetSize(), count);
    for (INT_PTR i = 0; i < count; ++i) {
        progress.At(i, count);
        const Bghn::CBghData ground = elevTotal.m_groundSections[i];
        const double stake = ground.m_dZh;
        if (range != nullptr && !range->IsInRange(stake)) continue;
        double elev = 0;
        HDM::CSesData section;
        ZDM::CBgsData leftGutter, rightGutter;
        // The gutter points are not used afterwards, but asking for them skips the stakes the
        // slope pass skipped. Without that, such a stake would reach the lookup below with no
        // slope result and end the run.
        if (!DesignForRun(stake, elev, section, leftGutter, rightGutter)) continue;
        const int found = slopeResults.Find(stake);
        if (found == -1) {
            DebugPrintf(L"\n Unexpect find hdr failed...:%.3f", stake);
            return false;
        }
        HDM::CEwkData record;
        record.m_dStake = stake;
        record.m_bValid = !HDM::IsStakeDeducted(stake, junctions, formations, true);
        const HDM::CHthnDataArray& near = soil.At(stake);
        if (!StakeAreas(record, ground, elev, section, results[found], near, true)) return false;
        HDM::StakeStep* step = nullptr;
        if (HDM::Find_Wtj(stake, benching, step) && step != nullptr) {
            Bghn::CBghData used = ground;
            int position = -1;
            used.AddHthnData(near, position);
            // The result is ignored on purpose of the flow: when benching fails, the record is
            // still added with its uncorrected areas.
            CorrectForBenching(record, used, step, results[found]);
        }
        out.Add(record);
    }
    return true;
}
