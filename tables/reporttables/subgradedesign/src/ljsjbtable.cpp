// The subgrade design table job: its data, its rows and its run.
#include "reporttables/subgradedesign/ljsjbtable.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/stakecode.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakemodel.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"

#include "roadstore/cgjkfile.h"
#include "roadstore/roadtol.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"

#include "ed/aced.h"
#include "ge/point2d.h"
#include "hostui/hostwnd.h"

#include <cmath>

namespace {

// Slope results this close in stake are one result.
constexpr double kLjsjbSlopeTol = HDM::kHdrStakeTol;
// Two results closer than this interpolate to the first.
constexpr double kLjsjbSameResult = 0.00001;
// A vertical curve correction below this is none.
constexpr double kLjsjbNoCorrection = 0.0001;
// Corresponding points of two results whose heights multiply below the
// negative of this lie on opposite sides and do not interpolate.
constexpr double kLjsjbOppositeHeights = 0.001;
// A first point no higher than this gives no slope ratio.
constexpr double kLjsjbFlatUnit = 0.001;

void LjsjbMessage(const CString& text) {
    KV::MsgOk(acedGetAcadFrame() != nullptr ? acedGetAcadFrame()->GetSafeHwnd() : nullptr, text);
}

CString LjsjbFormat(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path.GetString());
    return text;
}

} // namespace

CLjsjbTable::CLjsjbTable() {
    int decimals = 3;
    if (!DL::GetDimPrec(decimals)) decimals = 3;
    m_nPrecision = decimals;
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    m_dScale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height) || height <= 0) height = 2.5;
    m_dTextHeight = height * m_dScale;
    m_dRowHeight = 8;
    m_dHeaderHeight = 5 * m_dRowHeight;
    m_stakeFormat.GetSet();
    if (!DL::GetWidenType(m_nWidenType)) m_nWidenType = 0;
    if (!DL::GetDesignLinePos(m_nDesignLinePos, m_nOnDivider)) m_nDesignLinePos = m_nOnDivider = 0;
    reporttables::SubgradeDesignTableRows().RemoveAll();
}

void CLjsjbTable::SetPaperSize(int paper) {
    static constexpr int kLjsjbRows[] = {69, 45, 28, 20, 20};
    if (paper < 0 || paper > 4) return;
    m_nPaperSize = paper;
    m_nRowsPerSheet = kLjsjbRows[paper];
}

bool CLjsjbTable::Run() {
    m_brokenChain.SetStakeCode(m_strStakeCode);
    if (!LoadData()) return false;
    if (!ComputeRows()) return false;
    switch (m_nOutputKind) {
    case 0:
        return DrawSheets();
    case 1:
    case 2:
        // The rows wait in the module's rows for the export's writer.
        return reporttables::RunOfficeExport(L"", reporttables::kExportSubgradeDesign, m_nOutputKind == 1);
    default:
        return true;
    }
}

bool CLjsjbTable::LoadData() {
    m_design.Read(m_strDesignFile, &m_brokenChain);
    m_ground.Read(m_strGroundFile, &m_brokenChain);

    m_sections.RemoveAll();
    bool sectionsRead = false;
    if (KV::IsExist(m_strSectionFile)) {
        HDM::CHdmDataFile file;
        if (file.ReadSesFile(m_strSectionFile, &m_brokenChain)) {
            if (file.SesArrSort(nullptr, false)) {
                m_sections.Copy(file.m_SesArr);
                sectionsRead = true;
            } else {
                LjsjbMessage(LjsjbFormat(L"标准断面文件%s数据定义有错误!", m_strSectionFile));
            }
        } else {
            LjsjbMessage(LjsjbFormat(L"打开标准断面文件%s错误!", m_strSectionFile));
        }
    } else {
        LjsjbMessage(LjsjbFormat(L"打开标准断面文件%s错误!", m_strSectionFile));
    }
    if (!sectionsRead) {
        acutPrintf(L"\n 打开标准土方断面文件错误!");
        return false;
    }

    m_slopes.RemoveAll();
    bool slopesRead = false;
    if (KV::IsExist(m_strSlopeFile))
        slopesRead = HDM::ReadHdrFile(m_strSlopeFile, m_slopes) != 0;
    else
        LjsjbMessage(LjsjbFormat(L"放坡结果文件%s没有找到!", m_strSlopeFile));
    if (!slopesRead) {
        acutPrintf(L"\n 打开放坡结果文件错误!");
        return false;
    }

    m_supers.RemoveAll();
    if (KV::IsExist(m_strSuperFile)) {
        CString header;
        if (!CgJk::ReadSupFile(m_strSuperFile, header, m_supers, &m_brokenChain)) {
            LjsjbMessage(L"打开超高文件错误！");
            return false;
        }
    }
    m_widens.RemoveAll();
    if (KV::IsExist(m_strWidenFile)) {
        CString header;
        if (!CgJk::ReadWidenFile(m_strWidenFile, header, m_widens, &m_brokenChain)) {
            LjsjbMessage(L"打开加宽文件错误！");
            return false;
        }
    }
    return true;
}

void CLjsjbTable::CollectCurves() {
    m_curves.RemoveAll();
    m_curveStakes.RemoveAll();
    CRoadStake road;
    bool modelled = false;
    if (!m_strIpFile.IsEmpty()) {
        CString name;
        HhQx::ReadJdFile(m_strIpFile, m_curves, true, name);
        modelled = road.Set(m_strStakeCode, false);
    } else if (reporttables::IsUsableStakeCode(m_strStakeCode)) {
        // The road's centre line in the drawing, from its first piece.
        const CString app = L"DOZI_" + m_strStakeCode;
        const AcDbObjectIdArray pieces = stakemodel::SelectByApp(app, L"Axis", L"ARC,*POLYLINE,LINE", false);
        if (!pieces.isEmpty()) {
            HhQx::GetQxDataArr_DefineZh(pieces[0], m_curves, app);
            modelled = road.Set(pieces, false);
        }
    }
    if (modelled) road.GetPQXZhArr(m_curveStakes);
}

void CLjsjbTable::CollectProfileRecords() {
    m_verticalCurves.RemoveAll();
    m_gradePoints.RemoveAll();
    const ZDM::CBgsDataArray& points = m_design.gradePoints;
    for (int i = 0; i < points.GetSize(); ++i) {
        const ZDM::CBgsData& point = points[i];
        double from = 0, to = 0, k = 0;
        if (point.radius > 0 && m_design.BgsGetRange(i, from, to) && m_design.BgsGetK(i, k)) {
            double e = 0, t = 0;
            if (!m_design.BgsGetE(i, e)) e = 0;
            if (!m_design.BgsGetT(i, t)) t = 0;
            sqxData curve;
            curve.m_startStake = from;
            curve.m_radius = point.radius;
            curve.m_external = e;
            curve.m_tangent = t;
            curve.m_k = k;
            curve.m_endStake = to;
            m_verticalCurves.Add(curve);
        }
        if (i == 0) continue;
        double slope = 0;
        m_design.BgsGetPreSlp(i, slope);
        bpdData grade;
        grade.m_stake = point.stake;
        grade.m_elevation = point.elevation;
        grade.m_length = point.stake - points[i - 1].stake;
        grade.m_grade = slope * 100;
        m_gradePoints.Add(grade);
    }
}

CString CLjsjbTable::Number(double value) const {
    return DL::ConvertDoubleToString(value, m_nPrecision);
}

CString CLjsjbTable::StakeText(double stake) const {
    CString letter;
    return m_stakeFormat.StakeToDimStr(m_brokenChain.AdjustStake(stake, letter), nullptr, nullptr, nullptr);
}

bool CLjsjbTable::ComputeRows() {
    CollectCurves();
    CollectProfileRecords();
    CArray<LJSJB_STRUCT, const LJSJB_STRUCT&>& rows = reporttables::SubgradeDesignTableRows();
    rows.RemoveAll();
    m_listedStakes.RemoveAll();
    for (INT_PTR i = 0; i < m_dialogStakes.GetSize(); ++i) {
        m_listedStakes.Add(m_dialogStakes[i]);
        LJSJB_STRUCT row;
        row.m_text[0] = StakeText(m_dialogStakes[i]);
        rows.Add(row);
    }
    WriteRemarks();
    const int count = static_cast<int>(m_listedStakes.GetSize());
    acedSetStatusBarProgressMeter(L"正在计算，ESC取消", 0, count > 0 ? count - 1 : 0);
    for (int i = 0; i < count; ++i) {
        acedSetStatusBarProgressMeterPos(i);
        if (acedUsrBrk()) {
            acedRestoreStatusBar();
            return false;
        }
        ComputeRow(m_listedStakes[i], rows[i]);
    }
    acedRestoreStatusBar();
    return true;
}

double CLjsjbTable::ThicknessAt(double stake) const {
    if (!m_bThicknessFromSections) return m_dThickness;
    // The last standard section at or before the stake; none before the first.
    const double tol = DL::GetDoublePrec(-1);
    const HDM::CSesData* found = nullptr;
    for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
        if (m_sections[i].m_dStake > stake + tol) break;
        found = &m_sections[i];
    }
    if (found == nullptr) return 0;
    double thickness = 0;
    if (found->m_LeftBlkArr.GetSize() > 0) thickness = found->m_LeftBlkArr[0].m_dThick;
    if (found->m_RightBlkArr.GetSize() > 0) thickness = std::max(thickness, found->m_RightBlkArr[0].m_dThick);
    return thickness;
}

bool CLjsjbTable::SectionAt(double stake, HDM::CSesData& section) const {
    if (HDM::CHdmDataFile::FindSesData(m_sections, section, stake) < 0) return false;
    HDM::FindCgData(section, m_supers);
    double leftRise = 0, rightRise = 0;
    HDM::FindJkData(section, m_nWidenType, m_widens, leftRise, rightRise);
    return true;
}

bool CLjsjbTable::EdgeHeights(double stake, double& left, double& centre, double& right) const {
    HDM::CSesData section;
    if (!SectionAt(stake, section)) return false;
    int position = 0;
    if (!HDM::CalSupDesignLinePos(m_nDesignLinePos, m_supers, section, position)) return false;
    AcArray<AcGePoint2d> leftPoints, rightPoints;
    section.GetFacePtArr(AcGePoint2d(0, 0), leftPoints, true, 1, 1, false);
    section.GetFacePtArr(AcGePoint2d(0, 0), rightPoints, false, 1, 1, false);
    if (leftPoints.isEmpty() || rightPoints.isEmpty()) return false;
    const double c = leftPoints.first().y;
    const double l = leftPoints.last().y;
    const double r = rightPoints.last().y;
    double base = c;
    switch (position) {
    case 11:
        left = 0;
        centre = c - l;
        right = r - l;
        return true;
    case 12:
        left = l - r;
        centre = c - r;
        right = 0;
        return true;
    case 0: {
        AcArray<AcGePoint2d> extension;
        section.GetKcdExtendPtArr(AcGePoint2d(0, 0), extension, false, 1, 1);
        if (m_nOnDivider == 0 && extension.length() == 2) base = extension.first().y;
        break;
    }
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

bool CLjsjbTable::SlopeAt(double stake, HDM::CHdrData& result) const {
    const INT_PTR count = m_slopes.GetSize();
    if (count == 0) return false;
    if (stake < m_slopes[0].m_dStake - kLjsjbSlopeTol || stake > m_slopes[count - 1].m_dStake + kLjsjbSlopeTol)
        return false;
    const int exact = HDM::FindHdrData(m_slopes, stake);
    if (exact >= 0) {
        result = m_slopes[exact];
        return true;
    }
    for (INT_PTR i = 0; i + 1 < count; ++i) {
        const HDM::CHdrData& a = m_slopes[i];
        const HDM::CHdrData& b = m_slopes[i + 1];
        if (!(a.m_dStake - kLjsjbSlopeTol < stake && stake < b.m_dStake + kLjsjbSlopeTol)) continue;
        result = a;
        result.m_dStake = stake;
        const double sa = a.m_dStake, sb = b.m_dStake;
        const bool nearerB = std::fabs(sb - stake) <= std::fabs(sa - stake);
        auto side = [&](const HDM::CHdrUnitArray& ua, const HDM::CHdrUnitArray& ub, HDM::CHdrUnitArray& out) {
            bool compatible = ua.GetSize() == ub.GetSize();
            for (INT_PTR u = 0; compatible && u < ua.GetSize(); ++u) {
                if (ua[u].m_slpData.m_nComType != ub[u].m_slpData.m_nComType) compatible = false;
                const INT_PTR points = std::min(ua[u].m_outline.GetSize(), ub[u].m_outline.GetSize());
                for (INT_PTR k = 0; compatible && k < points; ++k)
                    if (ua[u].m_outline[k].m_dHigh * ub[u].m_outline[k].m_dHigh < -kLjsjbOppositeHeights)
                        compatible = false;
            }
            if (!compatible) {
                out.Copy(nearerB ? ub : ua);
                return;
            }
            out.Copy(ua);
            if (std::fabs(sa - sb) < kLjsjbSameResult) return;
            for (INT_PTR u = 0; u < out.GetSize(); ++u) {
                const INT_PTR points = std::min(ua[u].m_outline.GetSize(), ub[u].m_outline.GetSize());
                for (INT_PTR k = 0; k < points; ++k) {
                    const HDM::CDist_High& pa = ua[u].m_outline[k];
                    const HDM::CDist_High& pb = ub[u].m_outline[k];
                    out[u].m_outline[k].m_dDist = ((stake - sa) * pb.m_dDist + (sb - stake) * pa.m_dDist) / (sb - sa);
                    out[u].m_outline[k].m_dHigh = ((stake - sa) * pb.m_dHigh + (sb - stake) * pa.m_dHigh) / (sb - sa);
                }
            }
        };
        side(a.m_leftUnits, b.m_leftUnits, result.m_leftUnits);
        side(a.m_rightUnits, b.m_rightUnits, result.m_rightUnits);
        return true;
    }
    return false;
}

void CLjsjbTable::WriteUnits(const HDM::CHdrUnitArray& units, bool left, LJSJB_STRUCT& row) const {
    const int side = left ? 0 : 1;
    CString& slope = row.m_text[15 + side];
    CString& bermWidth = row.m_text[17 + side];
    CString& bermGrade = row.m_text[19 + side];
    CString& gutter = row.m_text[21 + side];
    for (INT_PTR u = 0; u < units.GetSize(); ++u) {
        const HDM::CHdrUnit& unit = units[u];
        const HDM::CSlpData& data = unit.m_slpData;
        switch (data.m_nComType) {
        case HDM::CSlpData::kShoulder:
        case HDM::CSlpData::kFixedHeight:
        case HDM::CSlpData::kFree:
        case HDM::CSlpData::kFixedWidth:
            if (unit.m_outline.GetSize() > 0 && std::fabs(unit.m_outline[0].m_dHigh) > kLjsjbFlatUnit)
                slope = Number(std::fabs(unit.m_outline[0].m_dDist) / unit.m_outline[0].m_dHigh);
            break;
        case HDM::CSlpData::kRectDitch:
            gutter.Empty();
            row.m_text[23] = L"矩形边沟";
            row.m_text[24] = Number(data.m_dValue3);
            row.m_text[25] = Number(data.m_dValue4);
            row.m_text[26] = L"∞";
            break;
        case HDM::CSlpData::kTrapDitch:
            gutter = Number(data.m_dValue9);
            row.m_text[23] = L"梯形边沟";
            row.m_text[24] = Number(data.m_dValue6);
            row.m_text[25] = Number(data.m_dValue7);
            row.m_text[26] = Number(data.m_dValue8);
            break;
        case HDM::CSlpData::kBerm:
            bermWidth = Number(data.m_dValue14);
            if (data.m_dValue15 != 0) bermGrade = Number(100 / data.m_dValue15);
            break;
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

void CLjsjbTable::ComputeRow(double stake, LJSJB_STRUCT& row) {
    double ground = 0;
    m_ground.ZdmCalZrElev(stake, ground);
    row.m_text[1] = Number(ground);
    double grade = 0, design = 0;
    m_design.ZdmCalSjElev(stake, grade, false);
    row.m_text[2] = Number(grade);
    const double dy = m_design.ZdmCalDeltaY(stake);
    m_design.ZdmCalSjElev(stake, design, true);
    row.m_text[5] = Number(design);
    if (std::fabs(dy) >= kLjsjbNoCorrection) row.m_text[dy > 0 ? 3 : 4] = Number(std::fabs(dy));

    // A top within the displayed decimals of the ground is at the ground.
    double h = design - ThicknessAt(stake) - ground;
    if (std::fabs(h) < DL::GetDoublePrec(m_nPrecision + 1)) h = 0;
    if (h < 0) row.m_text[7] = Number(-h);
    if (h > 0) row.m_text[6] = Number(h);

    HDM::CSesData section;
    if (SectionAt(stake, section)) {
        double left = 0, right = 0;
        section.GetRoadWid(left, right);
        row.m_text[8] = Number(left);
        row.m_text[9] = Number(right);
    }
    double leftEdge = 0, centre = 0, rightEdge = 0;
    if (EdgeHeights(stake, leftEdge, centre, rightEdge)) {
        row.m_text[10] = Number(leftEdge);
        row.m_text[11] = Number(centre);
        row.m_text[12] = Number(rightEdge);
        if (h > 0) row.m_text[13] = Number(h + centre);
        if (h < 0) row.m_text[14] = Number(-h - centre);
    }

    HDM::CHdrData result;
    if (!SlopeAt(stake, result)) return;
    double leftSlope = 0, rightSlope = 0;
    if (result.Get_fp_Width(leftSlope, rightSlope)) {
        double leftRoad = 0, rightRoad = 0;
        HDM::CSesData at;
        if (SectionAt(result.m_dStake, at)) at.GetRoadWid(leftRoad, rightRoad);
        row.m_text[27] = Number(leftSlope + leftRoad);
        row.m_text[28] = Number(rightSlope + rightRoad);
    }
    WriteUnits(result.m_leftUnits, true, row);
    WriteUnits(result.m_rightUnits, false, row);
}

int CLjsjbTable::ListedPosition(double stake, bool& listed) const {
    const double tol = DL::GetDoublePrec(-1);
    listed = false;
    for (INT_PTR i = 0; i < m_listedStakes.GetSize(); ++i) {
        if (std::fabs(m_listedStakes[i] - stake) <= tol) {
            listed = true;
            return static_cast<int>(i);
        }
        if (m_listedStakes[i] > stake) return static_cast<int>(i);
    }
    return static_cast<int>(m_listedStakes.GetSize());
}

void CLjsjbTable::WriteRemarks() {
    CArray<LJSJB_STRUCT, const LJSJB_STRUCT&>& rows = reporttables::SubgradeDesignTableRows();
    int position = 0, onDivider = 0;
    if (!DL::GetDesignLinePos(position, onDivider)) position = m_nDesignLinePos;
    const double tol = DL::GetDoublePrec(-1);
    for (INT_PTR s = 0; s < m_supers.GetSize(); ++s) {
        const CgJk::RoadSuper& record = m_supers[s];
        if (record.m_rows.GetSize() == 0) continue;
        if (record.m_startStake < m_dFirstStake - tol || record.m_endStake > m_dLastStake + tol) continue;
        CString rotation;
        if (position == 0) rotation = L"超高绕路基中线旋转";
        if (position == 2) rotation = L"超高绕中分带边缘旋转";
        const double control = record.m_rows[0].m_stake;
        if (position == 1) {
            // The record's own edge: the left or the right roadbed edge.
            HDM::CSesData section;
            int resolved = 0;
            if (HDM::CHdmDataFile::FindSesData(m_sections, section, control) >= 0 &&
                HDM::CalSupDesignLinePos(1, m_supers, section, resolved))
                rotation = resolved == 12 ? L"超高绕路基右边线旋转" : L"超高绕路基左边线旋转";
        }
        bool listed = false;
        const int k = ListedPosition(control, listed);
        if (listed)
            rows[k].m_text[29] = L"超高段:" + StakeText(record.m_startStake) + L"~" + StakeText(record.m_endStake);
        if (k + 1 < rows.GetSize()) rows[k + 1].m_text[29] = rotation;
    }
    for (INT_PTR w = 0; w < m_widens.GetSize(); ++w) {
        const CgJk::RoadWiden& record = m_widens[w];
        if (record.m_rows.GetSize() == 0) continue;
        if (record.m_startStake < m_dFirstStake - tol || record.m_endStake > m_dLastStake + tol) continue;
        bool listed = false;
        const int k = ListedPosition(record.m_rows[0].m_stake, listed);
        if (listed) rows[k].m_text[29] = StakeText(record.m_startStake) + L"~" + StakeText(record.m_endStake) + L"加宽";
    }
}
