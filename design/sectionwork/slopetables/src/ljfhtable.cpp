// The roadbed protection table: rows per station of the range with its start
// and end between stations, drawn as texts into A3 frames whose grid and
// headings are the header drawing's.
#include "sectionwork/slopetables/ljfhtable.h"
#include "sectionwork/slopetables/slopeunits.h"
#include "sectionwork/slopetables/tongjihupotable.h"

#include "slopetablepage.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/titleframes.h"
#include "roadstore/dltools.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "db/adsdef.h"
#include "ed/aced.h"

#include <cmath>

namespace {

// Heights, ratios written when they differ from 0 by this.
constexpr double kLjfhZero = 0.001;
constexpr int kLjfhLeftTypeColumn = 6;
constexpr int kLjfhRightTypeColumn = 10;
constexpr int kLjfhDecimals = 3;
constexpr double kLjfhColumnWidths[] = {30, 17, 17, 15, 15, 17, 22, 22, 22, 22, 22, 22, 22, 22, 33};
constexpr double kLjfhFrameWidth = 420;
constexpr double kLjfhFrameHeight = 297;
constexpr double kLjfhFrameGap = 20;

// The type's index among the four; -1 when none.
int LjfhTypeIndex(const CString& type) {
    for (int i = 0; i < static_cast<int>(std::size(sectionwork::CLjfhTable::kTypes)); ++i)
        if (type == sectionwork::CLjfhTable::kTypes[i]) return i;
    return -1;
}

CString LjfhNumber(double value) {
    return DL::ConvertDoubleToString(value, kLjfhDecimals);
}

// OSMODE set to 0 while it lives.
class LjfhOsmodeOff {
public:
    LjfhOsmodeOff() {
        KV::GetCADVar(L"OSMODE", m_saved);
        KV::SetCADVar(L"OSMODE", 0);
    }
    ~LjfhOsmodeOff() { KV::SetCADVar(L"OSMODE", m_saved); }
    LjfhOsmodeOff(const LjfhOsmodeOff&) = delete;
    LjfhOsmodeOff& operator=(const LjfhOsmodeOff&) = delete;

private:
    int m_saved = 0;
};

} // namespace

namespace sectionwork {

hpTableUnit& hpTableUnit::operator=(const hpTableUnit& other) {
    if (this == &other) return *this;
    stake = other.stake;
    leftHeight = other.leftHeight;
    rightHeight = other.rightHeight;
    leftRatio = other.leftRatio;
    rightRatio = other.rightRatio;
    distance = other.distance;
    leftAreas.Copy(other.leftAreas);
    rightAreas.Copy(other.rightAreas);
    return *this;
}

CLjfhTable::CLjfhTable() {
    for (const double width : kLjfhColumnWidths)
        m_widths.Add(width);
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    m_dScale = scale / 1000.0;
    m_dTextHeight = SlopeTableTextHeight();
}

bool CLjfhTable::SideHeightAndWidth(const HDM::CEwkDMDataArray& components, double& height, double& width) {
    height = width = 0;
    if (components.IsEmpty()) return false;
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
        const HDM::CEwkDMData& component = components[i];
        if (IsSlopeLess(component.m_nType)) continue;
        height += component.m_dRise;
        width += component.m_dFillWidth + component.m_dCutWidth;
    }
    return true;
}

bool CLjfhTable::SideValues(const HDM::CEwkDMDataArray& earlier, const HDM::CEwkDMDataArray& later,
                            double distance, bool left, hpTableUnit& row) const {
    const hpDefineArray& ranges = left ? m_left : m_right;
    if (ranges.IsEmpty()) return false;
    double height = 0, width = 0;
    if (!SideHeightAndWidth(later, height, width)) return false;
    const double ratio = std::fabs(height) < kLjfhZero ? 0 : std::fabs(width / height);
    (left ? row.leftHeight : row.rightHeight) = height;
    (left ? row.leftRatio : row.rightRatio) = ratio;
    CArray<double, double>& areas = left ? row.leftAreas : row.rightAreas;
    areas.RemoveAll();
    for (INT_PTR k = 0; k < ranges.GetSize(); ++k) {
        double area = 0;
        if (!BandArea(earlier, later, ranges[k].start, ranges[k].end, distance, area)) return false;
        areas.Add(area);
    }
    return true;
}

bool CLjfhTable::BuildRecordRow(const HDM::CEwkData& earlier, const HDM::CEwkData& later, hpTableUnit& row) const {
    row = hpTableUnit();
    row.stake = later.m_dStake;
    row.distance = later.m_dStake - earlier.m_dStake;
    return SideValues(earlier.m_leftDM, later.m_leftDM, row.distance, true, row) &&
           SideValues(earlier.m_rightDM, later.m_rightDM, row.distance, false, row);
}

bool CLjfhTable::SpanAreas(const HDM::CEwkData& a, const HDM::CEwkData& b, double x1, double x2, bool left,
                           CArray<double, double>& areas) const {
    const hpDefineArray& ranges = left ? m_left : m_right;
    if (ranges.IsEmpty()) return false;
    areas.RemoveAll();
    for (INT_PTR k = 0; k < ranges.GetSize(); ++k) {
        double l1 = 0, l2 = 0;
        if (!BandLength(left ? a.m_leftDM : a.m_rightDM, ranges[k].start, ranges[k].end, l1) ||
            !BandLength(left ? b.m_leftDM : b.m_rightDM, ranges[k].start, ranges[k].end, l2))
            return false;
        const double at1 = KV::Interpolation(a.m_dStake, l1, b.m_dStake, l2, x1);
        const double at2 = KV::Interpolation(a.m_dStake, l1, b.m_dStake, l2, x2);
        areas.Add((at1 + at2) * (x2 - x1) * 0.5);
    }
    return true;
}

bool CLjfhTable::InterpolateHeight(const HDM::CEwkDMDataArray& earlier, const HDM::CEwkDMDataArray& later,
                                   double stake, double s1, double s2, double& height, double& ratio) const {
    double h1 = 0, w1 = 0, h2 = 0, w2 = 0;
    if (!SideHeightAndWidth(earlier, h1, w1) || !SideHeightAndWidth(later, h2, w2)) return false;
    // Through zero where the height changes sign: linear between the two.
    height = KV::Interpolation(s1, h1, s2, h2, stake);
    const double width = KV::Interpolation(s1, w1, s2, w2, stake);
    ratio = std::fabs(height) < kLjfhZero ? 0 : std::fabs(width / height);
    return true;
}

bool CLjfhTable::BuildPartialRow(double stake, hpTableUnit& row, bool startFlag, bool& failed) const {
    failed = false;
    const double t = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < m_stations.GetSize(); ++i)
        if (KV::IsDoubleEQ(stake, m_stations[i].m_dStake, t)) return false;
    for (INT_PTR i = 0; i < m_stations.GetSize(); ++i) {
        if (m_stations[i].m_dStake < stake) continue;
        if (i == 0) return false;
        const HDM::CEwkData& a = m_stations[i - 1];
        const HDM::CEwkData& b = m_stations[i];
        row = hpTableUnit();
        row.stake = stake;
        const double x1 = startFlag ? stake : a.m_dStake, x2 = startFlag ? b.m_dStake : stake;
        row.distance = x2 - x1;
        failed = !SpanAreas(a, b, x1, x2, true, row.leftAreas) || !SpanAreas(a, b, x1, x2, false, row.rightAreas) ||
                 !InterpolateHeight(a.m_leftDM, b.m_leftDM, stake, a.m_dStake, b.m_dStake, row.leftHeight,
                                    row.leftRatio) ||
                 !InterpolateHeight(a.m_rightDM, b.m_rightDM, stake, a.m_dStake, b.m_dStake, row.rightHeight,
                                    row.rightRatio);
        return !failed;
    }
    return false;
}

bool CLjfhTable::BuildRows() {
    m_rows.RemoveAll();
    if (m_stations.IsEmpty()) return false;
    const auto refuse = [](double stake) {
        acutPrintf(L"\n 桩号%s处的边坡数据不能计算路基防护工程量!", LjfhNumber(stake).GetString());
        return false;
    };
    // Ends within the precision step of a station are that station.
    const double t = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < m_stations.GetSize(); ++i) {
        const double stake = m_stations[i].m_dStake;
        if (KV::IsDoubleEQ(m_dStart, stake, t)) m_dStart = stake;
        if (KV::IsDoubleEQ(m_dEnd, stake, t)) m_dEnd = stake;
    }
    hpTableUnit start;
    bool failed = false;
    const bool hasStart = BuildPartialRow(m_dStart, start, true, failed);
    if (failed) return refuse(m_dStart);
    if (hasStart) m_rows.Add(start);
    bool firstStation = true;
    for (INT_PTR i = 0; i < m_stations.GetSize(); ++i) {
        const double stake = m_stations[i].m_dStake;
        if (stake < m_dStart || stake > m_dEnd) continue;
        hpTableUnit row;
        if (!BuildRecordRow(m_stations[i == 0 ? 0 : i - 1], m_stations[i], row)) return refuse(stake);
        // The first interval shown runs from the start.
        if (firstStation && hasStart) {
            row.distance = start.distance;
            row.leftAreas.Copy(start.leftAreas);
            row.rightAreas.Copy(start.rightAreas);
        }
        firstStation = false;
        m_rows.Add(row);
    }
    hpTableUnit end;
    if (BuildPartialRow(m_dEnd, end, false, failed)) {
        // A start and an end between the same two stations: one interval.
        if (firstStation && hasStart) {
            for (INT_PTR i = 1; i < m_stations.GetSize(); ++i) {
                if (m_stations[i].m_dStake < m_dEnd) continue;
                end.distance = m_dEnd - m_dStart;
                if (!SpanAreas(m_stations[i - 1], m_stations[i], m_dStart, m_dEnd, true, end.leftAreas) ||
                    !SpanAreas(m_stations[i - 1], m_stations[i], m_dStart, m_dEnd, false, end.rightAreas))
                    return refuse(m_dEnd);
                break;
            }
        }
        m_rows.Add(end);
    } else if (failed) {
        return refuse(m_dEnd);
    }
    return true;
}

AcGePoint3d CLjfhTable::ColumnPoint(const AcGePoint3d& corner, int column, double y) const {
    double x = corner.x;
    for (int k = 0; k < column; ++k)
        x += m_widths[k] * m_dScale;
    return AcGePoint3d(x + m_widths[column] * m_dScale / 2, y, corner.z);
}

void CLjfhTable::CellText(const CString& text, const AcGePoint3d& at) const {
    DL::Text(text, at, m_dTextHeight, DL::kMidCenter, 0);
}

void CLjfhTable::DrawFrameRows(const AcGePoint3d& corner, int first) const {
    CStakeDimBaseSet stakes;
    stakes.GetSet();
    CArray<double, double> leftSums, rightSums;
    for (INT_PTR k = 0; k < m_left.GetSize(); ++k)
        leftSums.Add(0);
    for (INT_PTR k = 0; k < m_right.GetSize(); ++k)
        rightSums.Add(0);
    const double g = kRowHeight * m_dScale;
    const auto sideAreas = [&](const hpDefineArray& ranges, const CArray<double, double>& areas, int base,
                               CArray<double, double>& sums, double y) {
        for (INT_PTR k = 0; k < ranges.GetSize() && k < areas.GetSize(); ++k) {
            const int type = LjfhTypeIndex(ranges[k].type);
            if (type < 0) continue;
            CellText(LjfhNumber(areas[k]), ColumnPoint(corner, base + type, y));
            sums[k] += areas[k];
        }
    };
    const INT_PTR count = m_rows.GetSize();
    INT_PTR last = first;
    for (int j = 0; j < kRowsPerFrame - 1 && first + j < count; ++j) {
        const hpTableUnit& row = m_rows[first + j];
        last = first + j;
        const double y = corner.y - (j + 0.5) * g;
        CellText(DL::StakeToFullDimStr(stakes, row.stake), ColumnPoint(corner, 0, y));
        const double values[] = {row.leftHeight, row.rightHeight, row.leftRatio, row.rightRatio};
        for (int k = 0; k < 4; ++k)
            if (std::fabs(values[k]) >= kLjfhZero) CellText(LjfhNumber(values[k]), ColumnPoint(corner, k + 1, y));
        if (j == 0) continue;
        const double between = y + g / 2;
        CellText(LjfhNumber(row.distance), ColumnPoint(corner, 5, between));
        sideAreas(m_left, row.leftAreas, kLjfhLeftTypeColumn, leftSums, between);
        sideAreas(m_right, row.rightAreas, kLjfhRightTypeColumn, rightSums, between);
    }
    const double y = corner.y - (kRowsPerFrame - 0.5) * g;
    CellText(LjfhNumber(m_rows[last].stake - m_rows[first].stake), ColumnPoint(corner, 5, y));
    for (INT_PTR k = 0; k < m_left.GetSize(); ++k)
        if (const int type = LjfhTypeIndex(m_left[k].type); type >= 0)
            CellText(LjfhNumber(leftSums[k]), ColumnPoint(corner, kLjfhLeftTypeColumn + type, y));
    for (INT_PTR k = 0; k < m_right.GetSize(); ++k)
        if (const int type = LjfhTypeIndex(m_right[k].type); type >= 0)
            CellText(LjfhNumber(rightSums[k]), ColumnPoint(corner, kLjfhRightTypeColumn + type, y));
}

std::vector<int> CLjfhTable::FrameFirstRows(int rows) {
    std::vector<int> firsts;
    for (int f = 0; f < rows; f += kRowsPerFrame - 2)
        firsts.push_back(f);
    return firsts;
}

void CLjfhTable::DrawFrameTable(const AcGePoint3d& centre, const CString& header, int first) const {
    double width = 0;
    for (INT_PTR k = 0; k < m_widths.GetSize(); ++k)
        width += m_widths[k];
    AcDbObjectId id;
    DL::InsertBlock(header, centre, 0, AcGeScale3d(m_dScale, m_dScale, 1), id);
    const AcGePoint3d origin(centre.x - width * m_dScale / 2,
                             centre.y + ((kRowsPerFrame * kRowHeight + kHeaderHeight) / 2 - kHeaderHeight) * m_dScale,
                             centre.z);
    DrawFrameRows(origin, first);
}

bool CLjfhTable::DrawFrames(const AcGePoint3d& corner, const CString& header, int kind) {
    AcGePoint3d at = corner;
    for (const int first : FrameFirstRows(static_cast<int>(m_rows.GetSize()))) {
        resbuf* frame = DlTitleframes::DrawTitleframes(AcGePoint2d(at.x, at.y), kLjfhFrameWidth, kLjfhFrameHeight,
                                                       0, kind, false);
        // Without the frame there is no place for its table.
        if (frame == nullptr) {
            acutPrintf(L"\n A3图框绘制失败，路基防护工程量表未绘完!");
            return false;
        }
        AcGePoint3d centre, upperRight, lowerLeft;
        DlTitleframes::GetTitleframesCenterPt(frame, kind, centre, upperRight, lowerLeft);
        acutRelRb(frame);
        DrawFrameTable(centre, header, first);
        at.x += (kLjfhFrameWidth + kLjfhFrameGap) * m_dScale;
    }
    return true;
}

bool CLjfhTable::Draw() {
    if (!BuildRows()) return false;
    KV::UndoM();
    ads_point picked;
    if (acedGetPoint(nullptr, L"\n 回车退出 / 点取图框的左下角点:", picked) != RTNORM) return false;
    const LjfhOsmodeOff osmode;
    const int kind = static_cast<int>(
        platform::ParseDouble(KV::GetWordFromStr(DlTitleframes::GetTitleframesSetting(L"A3"), 5, L' ').GetString()));
    DL::MakeLayer(L"PP-PM-TK", true);
    if (m_rows.IsEmpty()) return false;
    CString folder;
    if (!KV::GetInstallDir(folder)) folder.Empty();
    const CString header = folder + kHeaderDrawing;
    if (!KV::IsExist(header)) {
        acutPrintf(L"\n 找不到路基防护工程量表的表头图块%s!", header.GetString());
        return false;
    }
    return DrawFrames(AcGePoint3d(picked[0], picked[1], picked[2]), header, kind);
}

} // namespace sectionwork
