// The land acquisition line's points: the road's data read once, the
// candidate stakes of each rule, the distances by spread type (slope and
// road widths plus the rule's distances, the cut/fill state of each side
// for type 1, the steps in and out at deducted runs).
#include "sectionwork/landlines/drawzdx.h"
#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/designelev.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Ground above the road's edge by more than this is cut.
constexpr double kCutAboveEdge = 0.00001;
constexpr const wchar_t* kZdxCaption = L"Tarvel提示";
constexpr const wchar_t* kZdxProgress = L"初始化数据";

void ZdxStop(const wchar_t* text) {
    MessageBox(adsw_acadMainWnd(), text, kZdxCaption, MB_OK | MB_ICONSTOP);
}

// The format must hold exactly one %s, which takes the path.
void ZdxMessage(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path.GetString());
    KV::MsgOk(adsw_acadMainWnd(), text);
}

// The ends are compared with a tolerance, so a stake a rounding error outside still counts. A
// stake shared by two adjoining rules belongs to both: with rules 0 to 500 and 500 to 1000, stake
// 500 gets a point from each.
bool ZdxInSetting(const ZDXSetting& setting, double stake) {
    return std::fabs(stake - setting.m_dStartZh) < road::kSameStake ||
           std::fabs(stake - setting.m_dEndZh) < road::kSameStake ||
           (setting.m_dStartZh <= stake && stake <= setting.m_dEndZh);
}

// The status bar's progress meter for the scope.
class ZdxProgress {
public:
    // Positions run from 0 to count - 1, so the last step fills the meter; the lower bound of 0
    // covers an empty list.
    explicit ZdxProgress(int count) { acedSetStatusBarProgressMeter(kZdxProgress, 0, std::max(count - 1, 0)); }
    // Restoring in the destructor gives the status bar back on every way out of the calculating
    // method.
    ~ZdxProgress() { acedRestoreStatusBar(); }
    ZdxProgress(const ZdxProgress&) = delete;
    ZdxProgress& operator=(const ZdxProgress&) = delete;
    void Step(int position) { acedSetStatusBarProgressMeterPos(position); }
};

// Every section stake, ground stake and stake of the slope results (each
// computed section, so that the line passes every section's outermost
// point), sorted, equal ones once.
void ZdxCandidateStakes(const CRoadElevTotal& elev, const HDM::CHdrDataArray& results,
                        CArray<double, double>& stakes) {
    // Stakes are added to what the array already holds, so the ends of deducted runs put there by
    // CollectDeductedRanges are sorted and merged together with these.
    for (INT_PTR i = 0; i < elev.m_designSections.GetSize(); ++i)
        stakes.Add(elev.m_designSections[i].m_dStake);
    for (INT_PTR i = 0; i < elev.m_groundSections.GetSize(); ++i)
        stakes.Add(elev.m_groundSections[i].m_dZh);
    for (INT_PTR i = 0; i < results.GetSize(); ++i)
        stakes.Add(results[i].m_dStake);
    DL::SortDoubleArray(stakes, DL::GetDoublePrec(-1));
}

// Within the slope results' stakes, ends included.
bool ZdxWithinResults(const HDM::CHdrDataArray& results, double stake) {
    if (results.IsEmpty()) return false;
    // The first and last records stand for the smallest and largest stake, which holds only while
    // the results are in stake order.
    const double first = results[0].m_dStake, last = results[results.GetSize() - 1].m_dStake;
    return stake > first - road::kSameStake && stake < last + road::kSameStake;
}

// Sorting has to come first because unique only compares neighbours: 100, 250, 100 becomes 100,
// 250. Repeats are normal here, since one stake can be noted for both sides and for both points of
// a step.
void ZdxSortOnce(std::vector<double>& stakes) {
    std::sort(stakes.begin(), stakes.end());
    stakes.erase(std::unique(stakes.begin(), stakes.end(),
                             [](double a, double b) { return std::fabs(a - b) < road::kSameStake; }),
                 stakes.end());
}

// An empty list gives an empty text, which CalcDrawSave takes as nothing to report. The stakes are
// shown as broken chain stakes, not as the continuous values used in the calculation.
CString ZdxStakeList(const CBrokenChain& chain, const wchar_t* lead, const std::vector<double>& stakes) {
    if (stakes.empty()) return CString();
    CString text = lead;
    for (size_t i = 0; i < stakes.size(); ++i) {
        if (i > 0) text += L", ";
        text += DL::SetBCStakePrec(chain.GetBCStake(stakes[i], false), -1, false);
    }
    return text;
}

} // namespace

// The two sides differ only in the sign of the turn from the road's direction, so distances are
// given as positive values on both sides.
AcGePoint3d CDrawZDX::SidePoint(const AcGePoint3d& centre, double direction, double distance, bool left) {
    return ge::polar(centre, direction + (left ? kSideTurn : -kSideTurn), distance);
}

CDrawZDX::CDrawZDX(const CString& stakeCode) : m_strStakeCode(stakeCode) {
    // This name ties the drawing entities to the road: the polylines' marks and the labels are
    // written under it, and EraseOldLines and ReadMark search by it.
    m_strGroupName.Format(L"ZDX_%s", stakeCode.GetString());
    m_chain.SetStakeCode(stakeCode);
    m_elev.m_nWidenKind = 0;
    m_centres.reserve(8);
}

void CDrawZDX::SetSettings(const ZDXSettingArray& settings) {
    m_settings.RemoveAll();
    m_settings.Append(settings);
}

void CDrawZDX::SetStyle(const ZDXStyle& style) {
    m_style = style;
}

// The points are appended to the pair in the order of the rules, not sorted by stake, and the pair
// is not emptied first. A null range means the whole road. SetSettings has to come before, because
// ReadData also looks at the rules to decide which files are required.
bool CDrawZDX::Calculate(const CStringArray& files, ZDXPair& pair, const CDynUpdateStakeRange* range) {
    // Both lists are filled while the rules are worked through, so they are emptied here to report
    // this run only.
    m_noDesignStakes.clear();
    m_leftOutStakes.clear();
    if (!ReadData(files)) return false;
    for (INT_PTR i = 0; i < m_settings.GetSize(); ++i) {
        const ZDXSetting& setting = m_settings[i];
        switch (setting.m_nSpreadType) {
        case ZDXSetting::kOrdinary:
        case ZDXSetting::kLeftRight:
        case ZDXSetting::kFromCentre: CalcByWidth(setting, pair, range); break;
        case ZDXSetting::kByCutFill: CalcByCutFill(setting, pair, range); break;
        default: DebugPrintf(L"\nUnexpect spread type:%d", setting.m_nSpreadType); return false;
        }
    }
    // The lists are put in order only after the last rule, since several rules may note the same
    // stake.
    ZdxSortOnce(m_noDesignStakes);
    ZdxSortOnce(m_leftOutStakes);
    return true;
}

// The fold check comes before anything is erased or written, so a refused line leaves the old
// drawing and file untouched. Stakes without a design elevation or left out are only reported, and
// the line is still drawn.
bool CDrawZDX::CalcDrawSave(const CStringArray& files, const wchar_t* path, bool redraw) {
    ZDXPair pair;
    if (!Calculate(files, pair, nullptr)) return false;
    const CString folded = FoldText(pair);
    if (!folded.IsEmpty()) {
        // A line that crosses itself bounds no strip: nothing is drawn,
        // saved or counted.
        KV::MsgOk(adsw_acadMainWnd(), folded);
        return false;
    }
    const CString withoutDesign = StakesWithoutDesignText();
    if (!withoutDesign.IsEmpty()) KV::MsgOk(adsw_acadMainWnd(), withoutDesign);
    const CString leftOut = StakesLeftOutText();
    if (!leftOut.IsEmpty()) KV::MsgOk(adsw_acadMainWnd(), leftOut);
    Draw(pair, redraw);
    // Draw simplifies a copy of its own, so the file gets every calculated point. A null or empty
    // path means draw only.
    if (path != nullptr && path[0] != 0) SaveZdmj(path, pair);
    return true;
}

bool CDrawZDX::FoldsBetween(const ZDXPointArray& points, double& from, double& to) {
    ZDXPointArray sorted;
    // A sorted copy is used because neighbours must follow each other by stake, while the caller's
    // array keeps its order.
    sorted.Copy(points);
    SortByStake(sorted);
    for (INT_PTR i = 0; i + 1 < sorted.GetSize(); ++i) {
        const ZDXTableInf& a = sorted[i];
        const ZDXTableInf& b = sorted[i + 1];
        // Two points of one stake (a deducted run's step) are no run along.
        if (std::fabs(b.m_dZh - a.m_dZh) < road::kSameStake) continue;
        const AcGeVector3d run = b.m_pt - a.m_pt;
        // The directions at both ends are tested, because on a bend a step can run forward by one
        // end's direction and backward by the other's.
        const AcGeVector3d along[] = {AcGeVector3d(std::cos(a.m_dAng), std::sin(a.m_dAng), 0),
                                      AcGeVector3d(std::cos(b.m_dAng), std::sin(b.m_dAng), 0)};
        for (const AcGeVector3d& direction : along)
            if (run.dotProduct(direction) <= 0) {
                // A product of 0 counts too: when the distance equals the curve's radius,
                // neighbouring points meet at its centre and make no way forward.
                from = a.m_dZh;
                to = b.m_dZh;
                return true;
            }
    }
    return false;
}

CString CDrawZDX::StakesWithoutDesignText() const {
    return ZdxStakeList(m_chain, L"以下桩号没有纵断面设计标高，按填方计算征地线：", m_noDesignStakes);
}

// Empty text means that neither side folds. The right side is examined only when the left one has
// no fold, so one message names one side.
CString CDrawZDX::FoldText(const ZDXPair& pair) const {
    double from = 0, to = 0;
    const wchar_t* side = nullptr;
    if (FoldsBetween(pair.left, from, to))
        side = L"左侧";
    else if (FoldsBetween(pair.right, from, to))
        side = L"右侧";
    if (side == nullptr) return CString();
    CString text;
    text.Format(L"%s征地线在桩号%s～%s之间折回交叉（距中线的距离超过曲线半径），请减小征地距离后重新计算。", side,
                DL::SetBCStakePrec(m_chain.GetBCStake(from, false), -1, false).GetString(),
                DL::SetBCStakePrec(m_chain.GetBCStake(to, false), -1, false).GetString());
    return text;
}

CString CDrawZDX::StakesLeftOutText() const {
    return ZdxStakeList(m_chain, L"以下桩号没有放坡结果或不在道路中线上，征地线没有经过这些断面：", m_leftOutStakes);
}

// The slope results, standard sections and ground sections are required. Superelevation and
// widening are optional, and the design elevations are required only when a rule goes by cut and
// fill. Every failure returns false, and the members read up to then keep their new contents.
bool CDrawZDX::ReadData(const CStringArray& files) {
    // The files are reached by fixed index, so a shorter array must be refused before the first
    // access.
    if (files.GetSize() < kInputFiles) {
        DebugPrintf(L"\nUnexpect file not exist");
        return false;
    }
    for (int kind : {kHdrFile, kHdmFile, kBghnFile})
        if (!DL::CoreIsExist(files[kind])) {
            DebugPrintf(L"\nUnexpect file not exist");
            return false;
        }
    if (!InitDrawing(m_strStakeCode)) return false;

    m_results.RemoveAll();
    if (!KV::IsExist(files[kHdrFile])) {
        ZdxMessage(L"放坡结果文件%s没有找到!", files[kHdrFile]);
        return false;
    }
    // Version 0 means the results could not be read. Any other value is kept, because it is set on
    // each record before its slope widths are asked for.
    m_nHdrVersion = HDM::ReadHdrFile(files[kHdrFile], m_results);
    if (m_nHdrVersion == 0) return false;

    // The sections are appended further down, so what an earlier run left has to go first.
    m_elev.ClearData();
    HDM::CHdmDataFile sections;
    if (!DL::CoreIsExist(files[kHdmFile]) || !sections.ReadSesFile(files[kHdmFile], &m_chain)) {
        ZdxMessage(L"打开标准断面文件%s错误!", files[kHdmFile]);
        return false;
    }
    // The sections are taken over only after sorting has succeeded.
    if (!sections.SesArrSort(nullptr, false)) {
        ZdxMessage(L"标准断面文件%s数据定义有错误!", files[kHdmFile]);
        return false;
    }
    m_elev.m_designSections.Append(sections.m_SesArr);

    CString header;
    // A missing file is accepted and the road is calculated without superelevation. A file that is
    // there but cannot be read stops the calculation, while one that reads but fails the validity
    // check is dropped without a message. Widening is treated the same way.
    if (DL::CoreIsExist(files[kCgFile])) {
        if (!CgJk::ReadSupFile(files[kCgFile], header, m_elev.m_superelevation, &m_chain)) {
            ZdxStop(L"打开超高文件错误！");
            return false;
        }
        if (!m_elev.CgFileIsValid()) m_elev.m_superelevation.RemoveAll();
    }
    if (DL::CoreIsExist(files[kJkFile])) {
        if (!CgJk::ReadWidenFile(files[kJkFile], header, m_elev.m_widening, &m_chain)) {
            ZdxStop(L"打开加宽文件错误！");
            return false;
        }
        if (!m_elev.JkFileIsValid()) m_elev.m_widening.RemoveAll();
    }
    if (!ReadSectionGround(files[kBghnFile].GetString(), m_elev.m_groundSections, nullptr)) {
        ZdxStop(L"打开横断面自然标高文件错误！");
        return false;
    }
    // One cut and fill rule among several is enough to make the design elevations compulsory.
    const bool byCutFill = std::any_of(m_settings.GetData(), m_settings.GetData() + m_settings.GetSize(),
                                       [](const ZDXSetting& s) { return s.m_nSpreadType == ZDXSetting::kByCutFill; });
    // A design elevation file that exists is read whatever the rules are, so an unreadable one
    // stops the other spread types as well.
    if (DL::CoreIsExist(files[kBgsFile])) {
        if (!m_elev.m_designElev.Read(files[kBgsFile], &m_chain)) {
            ZdxStop(L"打开纵断设计标高文件错误！");
            return false;
        }
    } else if (byCutFill) {
        // Cut and fill are told from the design elevations.
        ZdxStop(CString(L"绘图所必须的一个或多个文件不存在，请检查：\n\n纵断面设计标高文件：") + files[kBgsFile] +
                L"不存在。\n");
        return false;
    }

    CString ini;
    DL::CheckKvvrcfgIni(ini);
    int position = 0, onDivider = 1, widen = 0;
    // The two values are taken over together or not at all.
    if (DL::GetDesignLinePos(position, onDivider)) {
        m_elev.m_nDesignLinePos = position;
        m_elev.m_nOnCentralDivider = onDivider;
    }
    // Widening kind 0 is used when the setting cannot be read.
    m_elev.m_nWidenKind = DL::GetWidenType(widen) ? widen : 0;
    return true;
}

// The stake code is used only while no road is held; once m_road is set, a later call just
// refreshes the text height.
bool CDrawZDX::InitDrawing(const CString& stakeCode) {
    if (!m_road.InitStatus()) {
        m_strStakeCode = stakeCode;
        if (!FindRoadInDrawing()) return false;
    }
    int scale = 1000;
    double height = 2.5;
    DL::GetDrawingScale(scale);
    DL::GetTextHeight(height);
    // The height is set in paper millimetres and turned into drawing units: 2.5 at scale 1000
    // gives 2.5, and at scale 2000 it gives 5.
    m_dTextHeight = scale * height / 1000.0;
    return true;
}

// Selects every piece of centre line carrying this road's application name and hands them to
// m_road together, since one road may consist of several entities.
bool CDrawZDX::FindRoadInDrawing() {
    const CString app = DL::EscapeWildcards(L"DOZI_" + m_strStakeCode);
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.filterOnlySelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    if (ids.isEmpty()) {
        ZdxStop(L"\n请检查指定的道路是否存在。");
        return false;
    }
    return m_road.Set(ids, false);
}

// Sets the road from its code alone, without the selection and the stop message of
// FindRoadInDrawing.
bool CDrawZDX::InitRoadByCode() {
    if (m_road.InitStatus()) return true;
    return m_road.Set(m_strStakeCode, false);
}

// Found points are remembered, as the same stake is asked for again by the second point of a step
// or by another rule. The remembered points belong to the road in m_road and would be wrong for a
// different one.
bool CDrawZDX::GetCentrePoint(double stake, AcGePoint3d& point, double& direction) {
    for (const CentrePoint& known : m_centres)
        if (std::fabs(known.stake - stake) <= road::kSameStake) {
            point = known.point;
            direction = known.direction;
            return true;
        }
    AcDbObjectId piece;
    // A stake that fails is not remembered, and the output values may already have been changed,
    // so callers must not use them after false.
    if (!m_road.Zh_GetPt(stake, point, piece) || !m_road.GetRoadAng(piece, point, direction)) return false;
    m_centres.push_back(CentrePoint{stake, point, direction});
    return true;
}

// Builds the section at the stake from the standard sections with superelevation and widening
// applied. Callers count both widths as 0 when this fails.
bool CDrawZDX::GetRoadWidths(double stake, double& left, double& right) const {
    HDM::CSesData section;
    if (!HDM::GetSesDataBy_HDM_Cg_Jk(m_elev.m_designSections, m_elev.m_superelevation, m_elev.m_widening, stake,
                                     section, m_elev.m_nWidenKind))
        return false;
    return section.GetRoadWid(left, right);
}

bool CDrawZDX::GetGroundSection(double stake, Bghn::CBghData& section) const {
    return m_elev.GetBgnData(stake, section);
}

// With slope width 6 and road width 12 on both sides, and rule distances 1 and 2, kLeftRight gives
// 6 + 12 + 1 = 19 and 6 + 12 + 2 = 20, kOrdinary gives 19 on both sides, and kFromCentre gives
// just 1 and 2.
void CDrawZDX::GetBoundaryDistances(const ZDXSetting& setting, const HDM::CHdrData& record, double& left,
                                    double& right) const {
    if (setting.m_nSpreadType == ZDXSetting::kFromCentre) {
        left = setting.m_dLeft;
        right = setting.m_dRight;
        return;
    }
    double slopeLeft = 0, slopeRight = 0, roadLeft = 0, roadRight = 0;
    // Both widths are set back to 0, because a failed call may already have filled one of them.
    if (!record.Get_fp_Width(slopeLeft, slopeRight)) slopeLeft = slopeRight = 0;
    if (!GetRoadWidths(record.m_dStake, roadLeft, roadRight)) roadLeft = roadRight = 0;
    left = slopeLeft + roadLeft + setting.m_dLeft;
    // The ordinary type has a single distance, kept in m_dLeft, so the right side uses it too.
    right = slopeRight + roadRight +
            (setting.m_nSpreadType == ZDXSetting::kOrdinary ? setting.m_dLeft : setting.m_dRight);
}

// Each call adds one point to either side, so equal indexes in the two arrays belong to the same
// stake. The names stay unset here; ZdxSimplify gives them once it is known which points remain.
void CDrawZDX::AppendPair(ZDXPair& pair, double stake, double direction, const AcGePoint3d& centre, double left,
                          double right, const ZDXSetting& setting) const {
    ZDXTableInf point;
    point.m_dZh = stake;
    point.m_dAng = direction;
    point.m_nOutlineType = setting.m_nOutlineType;
    point.m_dOutlineLen = setting.m_dOutlineLen;
    point.m_dDist = left;
    point.m_pt = SidePoint(centre, direction, left, true);
    pair.left.Add(point);
    point.m_dDist = right;
    point.m_pt = SidePoint(centre, direction, right, false);
    pair.right.Add(point);
}

// Serves the three spread types without a cut and fill state. A point needs both a slope record
// and a place on the centre line at its stake; otherwise the stake is skipped.
bool CDrawZDX::CalcByWidth(const ZDXSetting& setting, ZDXPair& pair, const CDynUpdateStakeRange* range) {
    if (m_results.IsEmpty()) {
        DebugPrintf(L"\nunexpect return false");
        return false;
    }
    m_dLastZh = m_results[m_results.GetSize() - 1].m_dStake;
    CArray<double, double> stakes;
    ZdxCandidateStakes(m_elev, m_results, stakes);
    ZdxProgress progress(static_cast<int>(stakes.GetSize()));
    for (INT_PTR k = 0; k < stakes.GetSize(); ++k) {
        progress.Step(static_cast<int>(k));
        const double stake = stakes[k];
        if (range != nullptr && !range->IsInRange(stake)) continue;
        if (!ZdxInSetting(setting, stake)) continue;
        const int index = HDM::FindHdrData(m_results, stake);
        AcGePoint3d centre;
        double direction = 0;
        if (index < 0 || !GetCentrePoint(stake, centre, direction)) {
            // Only gaps inside the results are reported. With results from 0 to 1000, a ground
            // stake at 1200 is passed over silently, while a stake at 500 without a record is
            // listed.
            if (ZdxWithinResults(m_results, stake)) m_leftOutStakes.push_back(stake);
            continue;
        }
        HDM::CHdrData& record = m_results[index];
        // The version has to be on the record before GetBoundaryDistances asks it for the slope
        // widths.
        record.m_nVersion = m_nHdrVersion;
        double left = 0, right = 0;
        GetBoundaryDistances(setting, record, left, right);
        AppendPair(pair, record.m_dStake, direction, centre, left, right, setting);
    }
    return true;
}

// A run needs at least two deducted records in a row. If the records at 20, 40 and 60 are deducted
// and those at 0 and 80 are not, the run is 20 to 60. A single deducted record makes no run and
// therefore no step. The ends also go into the candidates.
void CDrawZDX::CollectDeductedRanges(CArray<double, double>& candidates) {
    m_deducted.clear();
    bool open = false;
    double start = 0;
    for (INT_PTR i = 0; i + 1 < m_results.GetSize(); ++i) {
        const HDM::CHdrData& r = m_results[i];
        const HDM::CHdrData& t = m_results[i + 1];
        if (r.m_bFlag) continue; // not deducted
        if (!t.m_bFlag) {
            if (!open) {
                open = true;
                start = r.m_dStake;
                candidates.Add(start);
            }
            // A run reaching the last record has no undeducted one after it to close it, so it is
            // closed here.
            if (i + 1 == m_results.GetSize() - 1) {
                candidates.Add(t.m_dStake);
                m_deducted.emplace_back(start, t.m_dStake);
                open = false;
            }
        } else if (open) {
            candidates.Add(r.m_dStake);
            m_deducted.emplace_back(start, r.m_dStake);
            open = false;
        }
    }
}

// Works like CalcByWidth, but a stake at the end of a deducted run gets two points, so that the
// line steps straight across there.
bool CDrawZDX::CalcByCutFill(const ZDXSetting& setting, ZDXPair& pair, const CDynUpdateStakeRange* range) {
    CArray<double, double> stakes;
    // The run ends must be collected first: ZdxCandidateStakes then sorts them in among the others
    // and removes repeats.
    CollectDeductedRanges(stakes);
    ZdxCandidateStakes(m_elev, m_results, stakes);
    if (!m_results.IsEmpty()) m_dLastZh = m_results[m_results.GetSize() - 1].m_dStake;
    const double step = DL::GetDoublePrec(-1);
    const INT_PTR n = stakes.GetSize();
    ZdxProgress progress(static_cast<int>(n));
    for (INT_PTR k = 0; k < n; ++k) {
        progress.Step(static_cast<int>(k));
        const double stake = stakes[k];
        if (range != nullptr && !range->IsInRange(stake)) continue;
        if (!ZdxInSetting(setting, stake)) continue;
        int state = -1;
        // The first and last candidates never get a step, as the line has no neighbour beyond them
        // to step from or to.
        if (k > 0 && k < n - 1)
            for (const CStakeRange& run : m_deducted) {
                if (KV::IsDoubleEQ(stake, run.m_start, step)) {
                    state = 0;
                    break;
                }
                if (KV::IsDoubleEQ(stake, run.m_end, step)) {
                    state = 1;
                    break;
                }
            }
        // A deducted run steps in at its start and out at its end.
        const std::vector<int> modes = state == -1 ? std::vector<int>{-1}
                                       : state == 0 ? std::vector<int>{0, 1}
                                                    : std::vector<int>{1, 0};
        // The order of the modes is the order along the line: at a start the full distance comes
        // first and the deducted one second, at an end the other way round.
        for (int mode : modes) {
            ZDXTableInf left, right;
            if (!CalcCutFillPair(stake, setting, mode, left, right)) {
                // A failing step notes its stake once for each mode; Calculate reduces these to
                // one.
                if (ZdxWithinResults(m_results, stake)) m_leftOutStakes.push_back(stake);
                continue;
            }
            pair.left.Add(left);
            pair.right.Add(right);
        }
    }
    return true;
}

// Mode 0 gives slope, road and rule distance, mode 1 gives road width plus m_dDeduct, and -1 lets
// the record choose. With slope 8, road 12, fill distance 2 and m_dDeduct 1, a side in fill lies
// at 22 in mode 0 and at 13 in mode 1.
bool CDrawZDX::CalcCutFillPair(double stake, const ZDXSetting& setting, int mode, ZDXTableInf& left,
                               ZDXTableInf& right) {
    const int index = HDM::FindHdrData(m_results, stake);
    if (index < 0) {
        DebugPrintf(L"\nUnexpect not find hdr data:%.3f", stake);
        return false;
    }
    HDM::CHdrData& record = m_results[index];
    record.m_nVersion = m_nHdrVersion;
    double slopeLeft = 0, slopeRight = 0, roadLeft = 0, roadRight = 0;
    if (!record.Get_fp_Width(slopeLeft, slopeRight)) slopeLeft = slopeRight = 0;
    if (!GetRoadWidths(stake, roadLeft, roadRight)) roadLeft = roadRight = 0;
    AcGePoint3d centre;
    double direction = 0;
    if (!GetCentrePoint(stake, centre, direction)) return false;
    // This also settles a single deducted record, which belongs to no run: it gets one point at
    // the deducted distance.
    if (mode == -1) mode = record.m_bFlag ? 0 : 1;
    double distances[2] = {roadLeft + m_dDeduct, roadRight + m_dDeduct};
    if (mode == 0) {
        const double slopes[2] = {slopeLeft, slopeRight};
        const double roads[2] = {roadLeft, roadRight};
        for (int side = 0; side < 2; ++side) {
            // The state is asked only in mode 0, so a stake that has just a deducted point is not
            // reported for lacking a design elevation.
            const bool cut = GetCutFillState(stake, side == 0) == 1;
            // For this spread type m_dLeft is the distance for fill and m_dRight the one for cut;
            // they do not stand for the sides.
            distances[side] = slopes[side] + roads[side] + (cut ? setting.m_dRight : setting.m_dLeft);
        }
    }
    ZDXPair one;
    AppendPair(one, stake, direction, centre, distances[0], distances[1], setting);
    left = one.left[0];
    right = one.right[0];
    return true;
}

// Compares the ground with the road's outer edge at the same offset. With design elevation 100 and
// an edge 0.2 lower, the edge is at 99.8; ground at 101 there is cut, ground at 99.8 is fill.
// Whatever cannot be found makes the side fill, but only a missing design elevation is noted for
// the user.
int CDrawZDX::GetCutFillState(double stake, bool left) {
    constexpr int kFill = -1, kCut = 1;
    double elev = 0;
    if (!m_elev.m_designElev.ZdmCalSjElev(stake, elev, true)) {
        // Without a design elevation every side counts as fill.
        m_noDesignStakes.push_back(stake);
        return kFill;
    }
    HDM::CSesData section;
    if (!SectionDesignAt(m_elev, stake, elev, section)) return kFill;
    const int count = section.GetBlkNum(left);
    HDM::CNodeUnit start, end;
    bool twoWay = false;
    // The last block is the outermost one, and its end node is the road's edge; without blocks
    // there is no edge to compare.
    if (count == 0 || !section.GetBaseNode(count - 1, start, end, twoWay, left)) return kFill;
    // Node heights are relative to the design elevation. At a curb the height after it is the one
    // that meets the ground.
    const double edgeElev = elev + (end.m_bCurb ? end.m_dHighAfter : end.m_dHigh);
    // Ground offsets are negative on the left and positive on the right, so the sign is set from
    // the side, whatever sign the node carries.
    const double edgeOffset = left ? -std::fabs(end.m_dDist) : std::fabs(end.m_dDist);
    Bghn::CBghData ground;
    double groundElev = 0;
    if (!GetGroundSection(stake, ground) || !ground.GetElev(edgeOffset, groundElev)) return kFill;
    return groundElev - edgeElev > kCutAboveEdge ? kCut : kFill;
}
