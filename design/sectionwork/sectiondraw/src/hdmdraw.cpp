#include "sectionwork/sectiondraw/hdmdraw.h"

#include "sectionwork/calc/sectionutil.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/sectiondata/groupmark.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sescheck.h"
#include "roadstore/curprj.h"

#include "sheetrun.h"

#include "drafting/cadvar.h"
#include "drafting/layerslide.h"
#include "editorkit/selset.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

namespace {

// The stake range tests of the filter.
constexpr double kHdmFilterStakeTol = 0.0001;
// The column layout's fixed count.
constexpr int kHdmStakesPerDrawnColumn = 10;
// Sheets stacked upwards before the next stack starts to the right, and
// their gap in frame units.
constexpr int kHdmSheetsPerStack = 6;
constexpr double kHdmSheetGap = 50;
// Without settings the texts are 2.5 mm.
constexpr double kHdmDefaultTextHeight = 2.5;

int HdmIniInt(const wchar_t* key, int defaultValue) {
    return KV::SettingInteger(DL::GetIniVal(key, L"", L"横断面出图设置"), defaultValue,
                              KV::SettingPlace(L"kvvrcfg.ini", L"横断面出图设置", key));
}

// A half offset of a centred grid position: ((count - 1 - 2 step) spacing) / 2
// in whole numbers, truncated toward zero.
int HdmGridOffset(int count, int step, int spacing) {
    return ((count - 1 - 2 * step) * spacing) / 2;
}

// The spacing of `count` sections across a frame's drawing area `room` wide
// (drawing units): the set spacing, or the share of the room each section
// has where the set spacing would put the outer sections beyond the frame.
int HdmFittedSpacing(int spacing, double room, int count) {
    if (count <= 1) return spacing;
    return std::min(spacing, static_cast<int>(room / count));
}

// The extents of a drawn section: its centre line and its members.
bool HdmDrawnExtents(AcDbObjectId key, const AcDbObjectIdArray& members, AcDbExtents& extents) {
    const bool any = Tarvel::getEntityExtents(key, extents);
    return Tarvel::getEntityExtents(members, extents) || any;
}

// How far a drawn section reaches below and above its base point; unknown
// for a stake that did not draw when measured.
struct HdmReach {
    bool known = false;
    double below = 0, above = 0;
    double Height() const { return below + above; }
};

// How far a section is raised so that it stands within the frame's
// drawing area: a section reaching below it or nearer than `clearance` to
// its bottom edge (a tall fill with its texts under the ground) goes up to
// that clearance, as far as its top stays inside; 0 for a section within.
double HdmLiftIntoArea(double bottom, double top, const AcDbExtents& area, double clearance) {
    const double below = area.minPoint().y + clearance - bottom;
    const double above = area.maxPoint().y - top;
    return std::max(0.0, std::min(below, above));
}

// The base points' y of a column's stakes, the first the lowest: the rows
// of the grid centred on the frame (each raised into the drawing area),
// where the sections stand clear of each other and within the area there;
// otherwise stacked
// upwards from the area's bottom with equal room between them and at the
// area's ends.
std::vector<double> HdmColumnRows(const std::vector<int>& stack, const std::vector<HdmReach>& reach,
                                  double centreY, int rows, int rowSpacing, const AcDbExtents& area,
                                  double gap) {
    std::vector<double> ys;
    bool clear = true;
    for (size_t r = 0; r < stack.size(); ++r) {
        const HdmReach& one = reach[stack[r]];
        double y = centreY - HdmGridOffset(rows, static_cast<int>(r), rowSpacing);
        if (one.known) y += HdmLiftIntoArea(y - one.below, y + one.above, area, gap);
        clear = clear && y - one.below >= area.minPoint().y && y + one.above <= area.maxPoint().y;
        if (r > 0) {
            const HdmReach& under = reach[stack[r - 1]];
            clear = clear && y - one.below >= ys.back() + under.above + gap;
        }
        ys.push_back(y);
    }
    if (clear || stack.size() < 2) return ys;
    double height = 0;
    for (int index : stack)
        height += reach[index].Height();
    const double room =
        (area.maxPoint().y - area.minPoint().y - height) / static_cast<double>(stack.size() + 1);
    double y = area.minPoint().y;
    for (size_t r = 0; r < stack.size(); ++r) {
        const HdmReach& one = reach[stack[r]];
        y += room + one.below;
        ys[r] = y;
        y += one.above;
    }
    return ys;
}

} // namespace

CHdmDraw::CHdmDraw() {
    KV::SetCADVar(L"CMDECHO", 0);
    CString style;
    if (DL::GetTextStyle(style)) KV::SetCADVar(L"TEXTSTYLE", style.GetString());

    const HdmSectionScales scales = ReadHdmSectionScales();
    const int scale = scales.drawingScale;
    m_set.drawingScale = scale;
    m_set.columns = HdmIniInt(L"每幅列数", 1);
    m_set.stakesPerColumn = HdmIniInt(L"每列桩数", 4);
    m_set.xScale = scales.xScale;
    m_set.yScale = scales.yScale;
    if (m_set.columns <= 0) m_set.columns = 1;
    if (m_set.stakesPerColumn <= 0) m_set.stakesPerColumn = 4;
    m_set.halfCentreLength = HdmIniInt(L"中心线长度", 10) * scale / 2000;
    m_set.columnSpacing = HdmIniInt(L"列间距", 200) * scale / 1000;
    m_set.rowSpacing = HdmIniInt(L"行间距", 200) * scale / 1000;
    m_set.textBlockStyle = HdmIniInt(L"文字标注样式", 1);

    m_set.xFactor = scales.XFactor();
    m_set.yFactor = scales.YFactor();
    double height = 0;
    if (!DL::GetTextHeight(height) || height <= 0) height = kHdmDefaultTextHeight;
    m_set.textHeight = height * scale / 1000;
    m_set.wholeUnit = scale / 1000;
    m_set.signOffset = scale * 2.5 / 1000;
    m_set.signOffsetSmall = scale * 0.5 / 1000;

    DL::GetHdmDrawingSet(m_set.edgeElev, m_set.formationWidth, m_set.landWidth, m_set.formation,
                         m_set.boardSize, m_set.slopeGrade, m_set.allBoardNodes, m_set.boardGrade,
                         m_set.groundGradePoints, m_set.cutGroundAtToe, m_set.heightWithPavement,
                         m_set.designElevText, m_set.fillText, m_set.cutText, m_set.fillAreaText,
                         m_set.cutAreaText, m_set.leftFormationText, m_set.rightFormationText,
                         m_set.leftLandText, m_set.rightLandText, false, m_set.labelStyle);

    double spacing = 10;
    CString iniPath;
    if (DL::CheckKvvrcfgIni(iniPath)) {
        INISetting ini(iniPath.GetString());
        spacing = KV::GetSettingNumber(ini, L"标注文本间距", 10, L"横断面绘制参数");
    }
    m_set.labelSpacing = spacing * scale / 1000;

    DL::GetCurPrjName(projectName);
    stakeTexts.GetSet();
    stepPross.SetScale(m_set.xFactor, m_set.yFactor);
}

CHdmDraw::~CHdmDraw() = default;

void CHdmDraw::GetSectionFactors(double& xFactor, double& yFactor) const {
    xFactor = m_set.xFactor;
    yFactor = m_set.yFactor;
}

void CHdmDraw::GetChainAndCode(CBrokenChain& outChain, CString& code) const {
    outChain = chain;
    code = stakeCode;
}

void CHdmDraw::MakeLayers(bool withFrame) const {
    // A layer the layer standard does not list is made all the same, with
    // the default colour and a continuous line, so that the section's
    // entities never fall onto whatever layer is current.
    auto make = [](const wchar_t* layer) {
        if (!DL::MakeLayer(layer, false)) KV::CreateLayer(layer, L"CONTINUOUS", -1, false);
    };
    for (const wchar_t* layer :
         {hdmlayer::kExtension, hdmlayer::kFormation, hdmlayer::kSurface, hdmlayer::kSlope, hdmlayer::kGround,
          L"VR-HDM-YSX", hdmlayer::kCentre, hdmlayer::kStructure, hdmlayer::kBenching})
        make(layer);
    if (withFrame) make(hdmlayer::kFrame);
}

bool CHdmDraw::IsDrawable(double stake) const {
    if (HDM::FindHdrData(results, stake) < 0 || HDM::FindEwkData(earthwork, stake) < 0) {
        DebugPrintf(L"\n Unexpect find hdr or ewk data failed...:%s",
                    chain.GetBCStake(stake, true).GetString());
        return false;
    }
    HDM::CSesData section;
    if (HDM::CHdmDataFile::FindSesData(elevTotal.m_designSections, section, stake) == -1) {
        DebugPrintf(L"\n Unexpect find ses data failed... %s", chain.GetBCStake(stake, true).GetString());
        return false;
    }
    return true;
}

bool CHdmDraw::GetDrawableStakes(CArray<double, double>& stakes) const {
    stakes.RemoveAll();
    for (INT_PTR i = 0; i < elevTotal.m_groundSections.GetSize(); ++i)
        if (IsDrawable(elevTotal.m_groundSections[i].m_dZh)) stakes.Add(elevTotal.m_groundSections[i].m_dZh);
    return !stakes.IsEmpty();
}

bool CHdmDraw::GetStakeResults(double stake, HDM::CHdrData& result, HDM::CEwkData& ewk) const {
    const int hdr = HDM::FindHdrData(results, stake);
    int ewkIndex = HDM::FindEwkData(earthwork, stake);
    if (hdr < 0 || ewkIndex < 0) {
        DebugPrintf(L"\nUnexpect get data failed...:%d,%d", hdr, ewkIndex);
        return false;
    }
    result = results[hdr];
    HDM::CEwkData benched;
    const bool isBenched =
        stepPross.GetEwkData(benched) && std::fabs(benched.m_dStake - stake) <= HDM::kStepEqualTol;
    ewk = isBenched ? benched : earthwork[ewkIndex];
    return true;
}

bool CHdmDraw::FilterStakes() {
    CStakeRange sections;
    const HDM::CSesDataArray& stations = elevTotal.m_designSections;
    if (stations.GetSize() < 2)
        sections.SetAsHuge();
    else
        sections.Set(stations[0].m_dStake, stations[stations.GetSize() - 1].m_dStake);
    Bghn::BghArray& ground = elevTotal.m_groundSections;
    for (INT_PTR i = ground.GetSize() - 1; i >= 0; --i) {
        const double stake = ground[i].m_dZh;
        const bool keep = m_job.stakeRange.IsInRange(stake, kHdmFilterStakeTol) &&
                          sections.IsInRange(stake, kHdmFilterStakeTol) &&
                          !HDM::IsStakeDeducted(stake, junctions, formations, false);
        if (!keep) ground.RemoveAt(i);
    }
    return !ground.IsEmpty();
}

void CHdmDraw::RemoveUndrawable() {
    m_notDrawn.RemoveAll();
    Bghn::BghArray& ground = elevTotal.m_groundSections;
    for (INT_PTR i = 0; i < ground.GetSize();) {
        if (IsDrawable(ground[i].m_dZh)) {
            ++i;
            continue;
        }
        m_notDrawn.Add(ground[i].m_dZh);
        ground.RemoveAt(i);
    }
}

void CHdmDraw::ReportNotDrawn() const {
    for (INT_PTR i = 0; i < m_notDrawn.GetSize(); ++i)
        acutPrintf(L"\n桩号：%s 没有绘制成功，请重新计算横断后再绘制此桩。",
                   chain.GetBCStake(m_notDrawn[i], true).GetString());
}

bool CHdmDraw::DrawInColumns(const BatchUnit& job) {
    m_job = job;
    m_job.ClearEntities();
    MakeLayers(false);
    if (!FilterStakes()) {
        DebugPrintf(L"\n Unexpect no stake left...");
        return false;
    }
    RemoveUndrawable();
    // The stored spacings are drawing units already: a column stands at the
    // set distance at every scale.
    AcGePoint2d base(m_job.basePoint.x, m_job.basePoint.y);
    AcGePoint2d current = base;
    const Bghn::BghArray& ground = elevTotal.m_groundSections;
    for (INT_PTR i = 0; i < ground.GetSize(); ++i) {
        if (i > 0 && i % kHdmStakesPerDrawnColumn == 0) {
            base.x += m_set.columnSpacing;
            current = base;
        }
        HDM::CSesData section;
        AcDbObjectId key;
        if (!DrawTransect(current, static_cast<int>(i), section, m_set.boardSize == 2, key)) return false;
        current.y += m_set.rowSpacing;
    }
    ReportNotDrawn();
    return true;
}

bool CHdmDraw::DrawBatch(const BatchUnit& job) {
    m_job = job;
    MakeLayers(true);
    if (!FilterStakes()) return false;
    return m_job.adaptive ? DrawAdaptiveSheets() : DrawSheets();
}

bool CHdmDraw::MeasureDrawnReach(int index, AcGePoint2d at, bool boardSize, double& below, double& above) {
    // A stake without centre ground is left to the drawing, which says so.
    const Bghn::CBghData& ground = elevTotal.m_groundSections[index];
    double centre = 0;
    if (!ground.GetMidElev(centre, true) && !ground.GetMidElev(centre, false)) return false;
    HDM::CSesData section;
    AcDbObjectId key;
    if (!DrawTransect(at, index, section, boardSize, key)) return false;
    AcDbExtents drawn;
    const bool measured = HdmDrawnExtents(key, m_sectionMembers, drawn);
    m_key = key;
    EraseCurrentSection();
    if (!measured) return false;
    below = at.y - drawn.minPoint().y;
    above = drawn.maxPoint().y - at.y;
    return true;
}

bool CHdmDraw::DrawSheets() {
    RemoveUndrawable();
    const Bghn::BghArray& ground = elevTotal.m_groundSections;
    const int count = static_cast<int>(ground.GetSize());
    const int columns = m_set.columns;
    const int rows = m_set.stakesPerColumn;

    CBorderManager border;
    if (!border.SetBorderType(static_cast<BorderType>(m_job.frameKind), true, L"")) return false;
    border.SetRoadName(roadName.GetString());

    const double toDrawing = m_set.drawingScale / 1000.0;
    // The grid stays within each frame's drawing area.
    const int columnSpacing = HdmFittedSpacing(
        m_set.columnSpacing, (border.GetRightBottomPt().x - border.GetTopLeftPt().x) * toDrawing, columns);
    const int rowSpacing = HdmFittedSpacing(
        m_set.rowSpacing, (border.GetTopLeftPt().y - border.GetRightBottomPt().y) * toDrawing, rows);
    // Sections stand a paper millimetre clear of each other and of the
    // frame's line.
    const double gap = toDrawing;

    // How far each section reaches below and above its base point, and the
    // columns: up to the set count of stakes, as many as stand clear of
    // each other within the drawing area (a section taller than the area
    // has a column of its own).
    std::vector<HdmReach> reach(static_cast<size_t>(count));
    const AcGePoint3d probe = border.GetCenterPt(m_job.basePoint);
    for (int i = 0; i < count; ++i)
        reach[i].known = MeasureDrawnReach(i, AcGePoint2d(probe.x, probe.y), m_set.boardSize != 0,
                                           reach[i].below, reach[i].above);
    const AcDbExtents firstArea = border.GetDrawArea(m_job.basePoint);
    const double areaHeight = firstArea.maxPoint().y - firstArea.minPoint().y;
    std::vector<std::vector<int>> stacks;
    double stacked = 0;
    for (int i = 0; i < count; ++i) {
        const double height = reach[i].Height();
        const size_t held = stacks.empty() ? 0 : stacks.back().size();
        if (held == 0 || static_cast<int>(held) >= rows ||
            stacked + height + static_cast<double>(held + 2) * gap > areaHeight) {
            stacks.emplace_back();
            stacked = 0;
        }
        stacks.back().push_back(i);
        stacked += height;
    }
    const int sheets = static_cast<int>((stacks.size() + columns - 1) / columns);
    border.SetTotalPage(sheets);

    HdmSheetRun run(sheets - 1);
    bool broken = false;
    for (int k = 0; k < sheets && !broken; ++k) {
        acedSetStatusBarProgressMeterPos(k);
        const AcGePoint3d origin(
            m_job.basePoint.x + (border.GetWidth() + kHdmSheetGap) * (k / kHdmSheetsPerStack) * toDrawing,
            m_job.basePoint.y + (border.GetHight() + kHdmSheetGap) * (k % kHdmSheetsPerStack) * toDrawing, 0);
        border.SetPageIndex(k + 1);
        const AcDbObjectId frame = border.DrawBorder(origin);
        const AcGePoint3d centre = border.GetCenterPt(origin);
        const AcDbExtents area = border.GetDrawArea(origin);
        AcDbObjectIdArray keys;
        double first = 0, last = 0;
        for (int c = 0; c < columns && !broken; ++c) {
            const size_t at = static_cast<size_t>(k) * columns + c;
            if (at >= stacks.size()) break;
            const std::vector<int>& stack = stacks[at];
            const std::vector<double> ys = HdmColumnRows(stack, reach, centre.y, rows, rowSpacing, area, gap);
            for (size_t r = 0; r < stack.size(); ++r) {
                const int index = stack[r];
                if (acedUsrBrk()) {
                    broken = true;
                    break;
                }
                const AcGePoint2d point(centre.x - HdmGridOffset(columns, c, columnSpacing), ys[r]);
                const bool boardSize =
                    m_set.boardSize == 2 || (m_set.boardSize == 1 && c == 0 && r + 1 == stack.size());
                HDM::CSesData section;
                AcDbObjectId key;
                if (!DrawTransect(point, index, section, boardSize, key)) return false;
                if (keys.isEmpty()) first = last = section.m_dStake;
                first = std::min(first, section.m_dStake);
                last = std::max(last, section.m_dStake);
                keys.append(key);
            }
        }
        // A sheet broken off is finished for the stakes it holds.
        if (keys.isEmpty()) continue;
        CString letter;
        const double start = chain.AdjustStake(first, letter);
        const double end = chain.AdjustStake(last, letter);
        border.SetStkRange(start, end);
        if (frame.isNull()) continue;
        const CString guid = DL::NewGUIDStr();
        AcDbObjectIdArray marks;
        border.DrawCornerMarks(origin, guid.GetString(), marks);
        for (int i = 0; i < keys.length(); ++i)
            HDM::MarkGroupGUID(keys[i], stakeCode.GetString(), frame, kMemberFrame);
        BorderPub::SetMyBorderData(frame, 1, stakeCode.GetString(), k + 1, sheets, roadName.GetString(),
                                   start, end, centre - origin, guid.GetString());
    }
    ReportNotDrawn();
    return true;
}

bool CHdmDraw::DrawStakeAt(double stake, bool pick, AcGePoint3d point, bool boardSize, AcDbObjectId& key) {
    if (pick) {
        ads_point picked;
        if (acedGetPoint(nullptr, L"\n 请选择绘图基点", picked) != RTNORM) return false;
        point.set(picked[0], picked[1], picked[2]);
    }
    int index = -1;
    bool inserted = false;
    if (!FindOrInsertGround(stake, index, inserted)) return false;
    HDM::CSesData section;
    return DrawTransect(AcGePoint2d(point.x, point.y), index, section, boardSize, key);
}
