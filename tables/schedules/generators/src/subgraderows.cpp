// The subgrade design table's cells of a stake.
#include "schedules/generators/subgraderows.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"

#include "commonkit/strtools.h"

#include "ge/point2d.h"

#include <algorithm>
#include <cmath>

namespace schedules::gen {
namespace {

// A vertical-curve correction below this is none.
constexpr double kNoCorrection = 0.0001;
// Results within this of a stake are the result there (metres).
constexpr double kSlopeTol = HDM::kHdrStakeTol;
// Two results closer than this give the first one's outline.
constexpr double kSameResult = 0.00001;
// Corresponding heights of two results whose product is below the negative
// of this lie on opposite sides: the outlines do not interpolate.
constexpr double kOppositeHeights = 0.001;
// A first segment no higher than this gives no slope ratio; a berm rise no
// larger gives no berm slope.
constexpr double kFlat = 0.001;
// A section this far before a stake still gives its thickness.
constexpr double kThicknessTol = 0.000001;

} // namespace

CString SubgradeRowData::Number(double value) const { return TablePub::FormatString(value, m_rules.decimals, false); }

bool SubgradeRowData::SectionAt(double stake, HDM::CSesData& section) const {
    if (HDM::CHdmDataFile::FindSesData(m_sections, section, stake) < 0) return false;
    HDM::FindCgData(section, m_supers);
    double leftRise = 0.0, rightRise = 0.0;
    HDM::FindJkData(section, m_rules.widenType, m_widens, leftRise, rightRise);
    return true;
}

double SubgradeRowData::ThicknessAt(double stake) const {
    if (!m_rules.thicknessFromSections) return m_rules.thickness;
    const HDM::CSesData* found = nullptr;
    for (INT_PTR i = 0; i < m_sections.GetSize() && m_sections[i].m_dStake <= stake + kThicknessTol; ++i)
        found = &m_sections[i];
    if (found == nullptr) return 0.0;
    double thickness = 0.0;
    if (!found->m_LeftBlkArr.IsEmpty()) thickness = found->m_LeftBlkArr[0].m_dThick;
    if (!found->m_RightBlkArr.IsEmpty()) thickness = std::max(thickness, found->m_RightBlkArr[0].m_dThick);
    return thickness;
}

bool SubgradeRowData::EdgeHeights(double stake, double& left, double& centre, double& right) const {
    HDM::CSesData section;
    if (!SectionAt(stake, section)) return false;
    int position = 0;
    if (!HDM::CalSupDesignLinePos(m_rules.designLine, m_supers, section, position)) return false;
    AcArray<AcGePoint2d> leftPoints, rightPoints;
    section.GetFacePtArr(AcGePoint2d(0, 0), leftPoints, true, 1, 1, false);
    section.GetFacePtArr(AcGePoint2d(0, 0), rightPoints, false, 1, 1, false);
    if (leftPoints.isEmpty() || rightPoints.isEmpty()) return false;
    const double c = leftPoints.first().y;
    const double l = leftPoints.last().y;
    const double r = rightPoints.last().y;
    double base = c;
    switch (position) {
    case 0:
        if (!m_rules.onMedianTop) {
            AcArray<AcGePoint2d> extension;
            section.GetKcdExtendPtArr(AcGePoint2d(0, 0), extension, true, 1, 1);
            if (extension.length() == 2) base = extension.first().y;
        }
        break;
    case 11:
        base = l;
        break;
    case 12:
        base = r;
        break;
    case 2:
        if (section.m_RightBlkArr.GetSize() > 0 && section.m_RightBlkArr[0].m_nType == HDM::kGreenBelt) {
            HDM::CNodeUnit mid, end;
            bool twoWay = false;
            if (section.GetFaceNode(0, mid, end, twoWay, false))
                base = c + (end.m_bCurb ? end.m_dHighAfter : end.m_dHigh);
        }
        break;
    default:
        return false;
    }
    left = l - base;
    centre = c - base;
    right = r - base;
    return true;
}

void SubgradeRowData::ProfileCells(double stake, LJSJB_STRUCT& row) const {
    const bool always = m_rules.reportSheets;
    double ground = 0.0;
    const bool hasGround = m_ground.ZdmCalZrElev(stake, ground);
    if (hasGround || always) row.m_text[1] = Number(ground);
    double grade = 0.0, design = 0.0;
    if (m_design.ZdmCalSjElev(stake, grade, false) || always) row.m_text[2] = Number(grade);
    const double dy = m_design.ZdmCalDeltaY(stake);
    if (std::fabs(dy) >= kNoCorrection) row.m_text[dy > 0 ? 3 : 4] = Number(std::fabs(dy));
    const bool hasDesign = m_design.ZdmCalSjElev(stake, design, true);
    if (hasDesign || always) row.m_text[5] = Number(design);
    // The fill or cut is the design elevation's over the ground at the
    // centre line; the construction height below is the subgrade top's
    // (under the pavement). A height within the shown decimals of the
    // ground is none.
    double h = 0.0;
    if ((hasGround && hasDesign) || always) {
        const double shown = DL::GetDoublePrec(m_rules.decimals + 1);
        double surface = design - ground;
        if (std::fabs(surface) < shown) surface = 0.0;
        if (surface < 0) row.m_text[7] = Number(-surface);
        if (surface > 0) row.m_text[6] = Number(surface);
        h = design - ThicknessAt(stake) - ground;
        if (std::fabs(h) < shown) h = 0.0;
    }
    HDM::CSesData section;
    double leftWidth = 0.0, rightWidth = 0.0;
    if (SectionAt(stake, section) && (section.GetRoadWid(leftWidth, rightWidth) || always)) {
        row.m_text[8] = Number(leftWidth);
        row.m_text[9] = Number(rightWidth);
    }
    double l = 0.0, c = 0.0, r = 0.0;
    if (EdgeHeights(stake, l, c, r)) {
        row.m_text[10] = Number(l);
        row.m_text[11] = Number(c);
        row.m_text[12] = Number(r);
        if (h > 0) row.m_text[13] = Number(h + c);
        if (h < 0) row.m_text[14] = Number(-h - c);
    }
}

bool SubgradeRowData::UnitsAlike(const HDM::CHdrUnitArray& a, const HDM::CHdrUnitArray& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR k = 0; k < a.GetSize(); ++k) {
        if (a[k].m_slpData.m_nComType != b[k].m_slpData.m_nComType) return false;
        const INT_PTR pairs = std::min(a[k].m_outline.GetSize(), b[k].m_outline.GetSize());
        for (INT_PTR j = 0; j < pairs; ++j)
            if (a[k].m_outline[j].m_dHigh * b[k].m_outline[j].m_dHigh < -kOppositeHeights) return false;
    }
    return true;
}

HDM::CHdrUnit SubgradeRowData::Interpolated(double stakeA, const HDM::CHdrUnit& a, double stakeB,
                                            const HDM::CHdrUnit& b, double stake, bool reportSheets) {
    HDM::CHdrUnit out = a;
    const double span = stakeB - stakeA;
    const auto between = [&](const HDM::CDist_High& pa, const HDM::CDist_High& pb) {
        if (std::fabs(span) < kSameResult) return pa;
        return HDM::CDist_High((pa.m_dDist * (stakeB - stake) + pb.m_dDist * (stake - stakeA)) / span,
                               (pa.m_dHigh * (stakeB - stake) + pb.m_dHigh * (stake - stakeA)) / span);
    };
    if (reportSheets) {
        // Beyond the shorter outline the first result's points stay.
        const INT_PTR pairs = std::min(a.m_outline.GetSize(), b.m_outline.GetSize());
        for (INT_PTR j = 0; j < pairs; ++j) out.m_outline[j] = between(a.m_outline[j], b.m_outline[j]);
        return out;
    }
    out.m_outline.RemoveAll();
    const INT_PTR pairs = std::max(a.m_outline.GetSize(), b.m_outline.GetSize());
    for (INT_PTR j = 0; j < pairs; ++j) {
        const HDM::CDist_High pa = j < a.m_outline.GetSize() ? a.m_outline[j] : HDM::CDist_High(0, 0);
        const HDM::CDist_High pb = j < b.m_outline.GetSize() ? b.m_outline[j] : HDM::CDist_High(0, 0);
        out.m_outline.Add(between(pa, pb));
    }
    return out;
}

void SubgradeRowData::SideAt(const HDM::CHdrData& a, const HDM::CHdrData& b, double stake, bool left,
                             HDM::CHdrUnitArray& out, bool reportSheets) {
    const HDM::CHdrUnitArray& ua = left ? a.m_leftUnits : a.m_rightUnits;
    const HDM::CHdrUnitArray& ub = left ? b.m_leftUnits : b.m_rightUnits;
    out.RemoveAll();
    if (!UnitsAlike(ua, ub)) {
        // The nearer result's units; the later one at the midpoint.
        out.Copy(std::fabs(b.m_dStake - stake) > std::fabs(a.m_dStake - stake) ? ua : ub);
        return;
    }
    for (INT_PTR k = 0; k < ua.GetSize(); ++k)
        out.Add(Interpolated(a.m_dStake, ua[k], b.m_dStake, ub[k], stake, reportSheets));
}

bool SubgradeRowData::SlopeAt(double stake, HDM::CHdrData& result) const {
    const INT_PTR n = m_slopes.GetSize();
    if (n == 0) return false;
    const int exact = HDM::FindHdrData(m_slopes, stake);
    if (exact >= 0) {
        result = m_slopes[exact];
        return true;
    }
    if (stake < m_slopes[0].m_dStake - kSlopeTol || stake > m_slopes[n - 1].m_dStake + kSlopeTol) return false;
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        const HDM::CHdrData& a = m_slopes[i];
        const HDM::CHdrData& b = m_slopes[i + 1];
        if (!(a.m_dStake - kSlopeTol < stake && stake < b.m_dStake + kSlopeTol)) continue;
        result = a;
        result.m_dStake = stake;
        SideAt(a, b, stake, true, result.m_leftUnits, m_rules.reportSheets);
        SideAt(a, b, stake, false, result.m_rightUnits, m_rules.reportSheets);
        return true;
    }
    return false;
}

void SubgradeRowData::SlopeCells(double stake, LJSJB_STRUCT& row) const {
    HDM::CHdrData result;
    if (!SlopeAt(stake, result)) return;
    double slopeLeft = 0.0, slopeRight = 0.0;
    const bool widths = result.Get_fp_Width(slopeLeft, slopeRight);
    if (!widths) slopeLeft = slopeRight = 0.0;
    if (widths || !m_rules.reportSheets) {
        double roadLeft = 0.0, roadRight = 0.0;
        HDM::CSesData section;
        if (!SectionAt(result.m_dStake, section) || !section.GetRoadWid(roadLeft, roadRight))
            roadLeft = roadRight = 0.0;
        row.m_text[27] = Number(roadLeft + slopeLeft);
        row.m_text[28] = Number(roadRight + slopeRight);
    }
    UnitCells(result.m_leftUnits, 0, row);
    UnitCells(result.m_rightUnits, 1, row);
}

void SubgradeRowData::UnitCells(const HDM::CHdrUnitArray& units, int side, LJSJB_STRUCT& row) const {
    CString& slope = row.m_text[15 + side];
    CString& bermWidth = row.m_text[17 + side];
    CString& bermSlope = row.m_text[19 + side];
    CString& ditchSlope = row.m_text[21 + side];
    for (INT_PTR u = 0; u < units.GetSize(); ++u) {
        const HDM::CHdrUnit& unit = units[u];
        const HDM::CSlpData& data = unit.m_slpData;
        switch (data.m_nComType) {
        case HDM::CSlpData::kShoulder:
        case HDM::CSlpData::kFixedHeight:
        case HDM::CSlpData::kFree:
        case HDM::CSlpData::kFixedWidth:
            // A unit without an outline gives no ratio.
            if (!unit.m_outline.IsEmpty() && std::fabs(unit.m_outline[0].m_dHigh) > kFlat)
                slope = Number(std::fabs(unit.m_outline[0].m_dDist) / unit.m_outline[0].m_dHigh);
            break;
        // Each ditch cell holds what its heading names: 底宽 the bottom
        // width, 沟深 the depth below the edge (the inner wall's height),
        // 内坡 the inner wall's 1:n. A ditch records no grade in percent,
        // so its side's 坡度(%) stays empty.
        case HDM::CSlpData::kRectDitch:
            ditchSlope.Empty();
            row.m_text[23] = L"矩形边沟";
            row.m_text[24] = Number(data.m_dValue4);
            row.m_text[25] = Number(data.m_dValue3);
            row.m_text[26] = L"∞";
            break;
        case HDM::CSlpData::kTrapDitch:
            ditchSlope.Empty();
            row.m_text[23] = L"梯形边沟";
            row.m_text[24] = Number(data.m_dValue7);
            row.m_text[25] = Number(data.m_dValue6);
            row.m_text[26] = Number(data.m_dValue9);
            break;
        case HDM::CSlpData::kBerm: {
            if (m_rules.reportSheets) {
                bermWidth = Number(data.m_dValue14);
                if (data.m_dValue15 != 0) bermSlope = Number(100 / data.m_dValue15);
                break;
            }
            // The berms that follow one another make one berm.
            double width = data.m_dValue14;
            double rise = data.m_dValue14 * data.m_dValue15 / 100;
            while (u + 1 < units.GetSize() && units[u + 1].m_slpData.m_nComType == HDM::CSlpData::kBerm) {
                ++u;
                width += units[u].m_slpData.m_dValue14;
                rise += units[u].m_slpData.m_dValue14 * units[u].m_slpData.m_dValue15 / 100;
            }
            bermWidth = Number(width);
            if (std::fabs(rise) > kFlat && !KV::IsDoubleEQ(width / rise, 0.0)) bermSlope = Number(width / rise);
            break;
        }
        case HDM::CSlpData::kUpStraight:
        case HDM::CSlpData::kDownStraight:
            slope = L"∞";
            break;
        case HDM::CSlpData::kUpSlope:
            slope = Number(data.m_dValue21);
            break;
        case HDM::CSlpData::kDownSlope:
            slope = L"-" + Number(data.m_dValue23);
            break;
        default:
            break;
        }
    }
}

namespace {

// The row of an equal stake (within the drawing's precision step), else the
// place of the first one beyond.
int RemarkRow(const CArray<double, double>& rowStakes, double stake, bool& listed) {
    const double p = DL::GetDoublePrec(-1);
    listed = false;
    for (INT_PTR i = 0; i < rowStakes.GetSize(); ++i) {
        if (std::fabs(rowStakes[i] - stake) <= p) {
            listed = true;
            return static_cast<int>(i);
        }
        if (rowStakes[i] > stake) return static_cast<int>(i);
    }
    return static_cast<int>(rowStakes.GetSize());
}

} // namespace

CString SubgradeRowData::RemarkRange(double start, double end, const std::function<CString(double)>& stakeText) const {
    return m_rules.reportSheets ? stakeText(start) + L"~" + stakeText(end) : Number(start) + L"~" + Number(end);
}

CString SubgradeRowData::RotationText(const CgJk::RoadSuper& record) const {
    switch (m_rules.designLine) {
    case 0:
        return L"超高绕路基中线旋转";
    case 2:
        return L"超高绕中分带边缘旋转";
    case 1: {
        bool right = record.m_axisPos == 2;
        if (m_rules.reportSheets) {
            HDM::CSesData section;
            int resolved = 0;
            if (HDM::CHdmDataFile::FindSesData(m_sections, section, record.m_rows[0].m_stake) < 0 ||
                !HDM::CalSupDesignLinePos(1, m_supers, section, resolved))
                return CString();
            right = resolved == 12;
        }
        return right ? L"超高绕路基右边线旋转" : L"超高绕路基左边线旋转";
    }
    default:
        return CString();
    }
}

void SubgradeRowData::SuperelevationRemarks(LJSJBArray& rows, const CArray<double, double>& rowStakes, double first,
                                            double last, const std::function<CString(double)>& stakeText) const {
    const double p = DL::GetDoublePrec(-1);
    for (INT_PTR s = 0; s < m_supers.GetSize(); ++s) {
        const CgJk::RoadSuper& record = m_supers[s];
        if (record.m_rows.IsEmpty()) continue;
        if (record.m_startStake < first - p || record.m_endStake > last + p) continue;
        bool listed = false;
        const int k = RemarkRow(rowStakes, record.m_rows[0].m_stake, listed);
        if (listed) rows[k].m_text[29] = L"超高段:" + RemarkRange(record.m_startStake, record.m_endStake, stakeText);
        if (k + 1 < rows.GetSize()) rows[k + 1].m_text[29] = RotationText(record);
    }
}

void SubgradeRowData::WideningRemarks(LJSJBArray& rows, const CArray<double, double>& rowStakes, double first,
                                      double last, const std::function<CString(double)>& stakeText) const {
    const double p = DL::GetDoublePrec(-1);
    for (INT_PTR w = 0; w < m_widens.GetSize(); ++w) {
        const CgJk::RoadWiden& record = m_widens[w];
        if (record.m_rows.IsEmpty()) continue;
        if (record.m_startStake < first - p || record.m_endStake > last + p) continue;
        bool listed = false;
        const int k = RemarkRow(rowStakes, record.m_rows[0].m_stake, listed);
        if (listed) rows[k].m_text[29] = RemarkRange(record.m_startStake, record.m_endStake, stakeText) + L"加宽";
    }
}

} // namespace schedules::gen
