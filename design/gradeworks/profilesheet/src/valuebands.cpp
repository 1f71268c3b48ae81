// The bands of one value a stake: fill height, cut depth, the elevations on
// the vertical curves, the subgrade elevation and the free band (the design
// elevation shifted by the band's height difference).
#include "bandrow.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadstore/roadtol.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <cmath>

namespace gradeworks {

namespace {

// A vertical curve's ordinate above this (metres) puts a stake on the curve.
constexpr double kOnCurveOrdinate = 0.0001;

enum class FillOrCut { Fill, Cut };

// The fill height (positive) or cut depth (negative) at each pair of ground
// and design records, labelled where it is of the band's kind.
bool DrawFillOrCutBand(CZdmDraw& job, FillOrCut kind, double rowHeight, int digits, int zeroPad, double s0,
                       double sn, const std::vector<ZDM::CBgzData>& groundRecords,
                       const std::vector<ZDM::CBgsData>& designRecords, double textOffset, AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(job, rowHeight, s0, origin);
    const BandPen pen(job, kind == FillOrCut::Fill ? kTagFillHeightBand : kTagCutDepthBand);
    pen.BottomLine(row, sn);
    if (job.m_strDesignPath.IsEmpty()) return false;
    const double layer = job.m_Table.m_bFillCutWithLayer ? job.m_Set.m_dLayerThick : 0;
    const size_t n = std::min(groundRecords.size(), designRecords.size());
    std::vector<RowLabel> labels;
    for (size_t i = 0; i < n; ++i) {
        const double v = job.DesignOnCurve(designRecords[i]) - groundRecords[i].elevation - layer;
        const bool shown = kind == FillOrCut::Fill ? v > road::kSameElevation : v < -road::kSameElevation;
        if (shown) labels.push_back({groundRecords[i].stake, BandNumber(v, digits, zeroPad != 0), CString()});
    }
    pen.RowLabels(row, sn, labels, textOffset);
    return true;
}

} // namespace

bool CZdmDraw::DrawFillHeightBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                  const std::vector<ZDM::CBgzData>& groundRecords,
                                  const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                                  AcGePoint3d& origin) {
    return DrawFillOrCutBand(*this, FillOrCut::Fill, rowHeight, digits, zeroPad, s0, sn, groundRecords,
                             designRecords, textOffset, origin);
}

bool CZdmDraw::DrawCutDepthBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                const std::vector<ZDM::CBgzData>& groundRecords,
                                const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                                AcGePoint3d& origin) {
    return DrawFillOrCutBand(*this, FillOrCut::Cut, rowHeight, digits, zeroPad, s0, sn, groundRecords,
                             designRecords, textOffset, origin);
}

bool CZdmDraw::DrawVerticalCurveBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                     const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                                     AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagVerticalCurveBand);
    pen.BottomLine(row, sn);
    if (m_strDesignPath.IsEmpty()) return false;
    const bool pad = zeroPad != 0;
    auto onCurve = [&](const ZDM::CBgsData& record) {
        return std::fabs(m_DesignFile.ZdmCalDeltaY(record.stake)) > kOnCurveOrdinate;
    };
    // On a curve, or the stake just before or just after one.
    std::vector<RowLabel> labels;
    bool inCurve = false;
    for (size_t i = 0; i < designRecords.size(); ++i) {
        const ZDM::CBgsData& record = designRecords[i];
        bool labelled = true;
        if (onCurve(record)) {
            inCurve = true;
        } else if (inCurve) {
            inCurve = false;
        } else if (i + 1 < designRecords.size() && onCurve(designRecords[i + 1])) {
            inCurve = true;
        } else {
            labelled = false;
        }
        if (labelled) labels.push_back({record.stake, BandNumber(DesignOnCurve(record), digits, pad), CString()});
    }
    pen.RowLabels(row, sn, labels, textOffset);
    return true;
}

bool CZdmDraw::DrawSubgradeElevationBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                                         const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                                         AcGePoint3d& origin) {
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagSubgradeElevationBand);
    pen.BottomLine(row, sn);
    if (m_strDesignPath.IsEmpty()) return false;
    const bool pad = zeroPad != 0;
    const bool sections = !m_strSectionFile.IsEmpty();
    std::vector<RowLabel> labels;
    for (const ZDM::CBgsData& record : designRecords) {
        const double d = DesignOnCurve(record);
        double v = d - m_Set.m_dLayerThick;
        if (sections) {
            HDM::CSesData section;
            if (!HDM::GetSesDataBy_HDM_Cg_Jk(m_ElevTotal.m_designSections, m_ElevTotal.m_superelevation,
                                             m_ElevTotal.m_widening, record.stake, section,
                                             m_ElevTotal.m_nWidenKind)) {
                ReportMissingSection(record.stake);
                return false;
            }
            int resolved = m_ElevTotal.m_nDesignLinePos;
            if (!HDM::CalSupDesignLinePos(m_ElevTotal.m_nDesignLinePos, m_ElevTotal.m_superelevation, section,
                                          resolved))
                resolved = m_ElevTotal.m_nDesignLinePos;
            double bed = v;
            if (HDM::Cal_LJ_SJBG(d, bed, resolved, m_ElevTotal.m_nOnCentralDivider, section)) v = bed;
        }
        labels.push_back({record.stake, BandNumber(v, digits, pad), CString()});
    }
    pen.RowLabels(row, sn, labels, textOffset);
    return true;
}

void CZdmDraw::ReportMissingSection(double stake) {
    if (m_bMissingSectionReported) return;
    m_bMissingSectionReported = true;
    CString text;
    text.Format(L"数据错误:\n\n找不到桩号%.3f数据\n请检查标准断面定义结果数据文件(*.ses)中该桩数据!", stake);
    // An update runs without dialogs: its text goes to the command line.
    if (m_bUpdating) {
        acutPrintf(L"\n%s", text.GetString());
        return;
    }
    if (CWnd* frame = acedGetAcadFrame()) frame->MessageBox(text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
}

bool CZdmDraw::DrawBlankBand(double rowHeight, int digits, int zeroPad, double s0, double sn,
                             const std::vector<ZDM::CBgsData>& designRecords, double textOffset,
                             std::vector<double>& heights, AcGePoint3d& origin) {
    double difference = 0;
    if (!heights.empty()) {
        difference = heights.front();
        heights.erase(heights.begin());
    }
    UseBandLineLayer();
    const BandRowGeometry row = TakeBandRow(*this, rowHeight, s0, origin);
    const BandPen pen(*this, kTagBlankBand);
    pen.BottomLine(row, sn);
    if (m_strDesignPath.IsEmpty()) return false;
    const bool pad = zeroPad != 0;
    std::vector<RowLabel> labels;
    for (const ZDM::CBgsData& record : designRecords)
        labels.push_back({record.stake, BandNumber(DesignOnCurve(record) + difference, digits, pad), CString()});
    pen.RowLabels(row, sn, labels, textOffset);
    return true;
}

} // namespace gradeworks
