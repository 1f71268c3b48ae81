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

// Turns the dialog's choices into finished table rows and sends them to the drawing or the office
// export. Creating the job reads the drawing settings and empties the module's rows and strips;
// Run then loads the files, computes the rows and picks the output. The rows live in the module,
// not in the job, so the sheets and the export read the same array. Its entries run parallel to
// m_listedStakes, and both must keep the same order and length.
void LjsjbMessage(const CString& text) {
    KV::MsgOk(acedGetAcadFrame() != nullptr ? acedGetAcadFrame()->GetSafeHwnd() : nullptr, text);
}

// The format must hold exactly one %s, which takes the path.
CString LjsjbFormat(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path.GetString());
    return text;
}

} // namespace

CLjsjbTable::CLjsjbTable() {
    int decimals = 3;
    // Each setting falls back to a default when it cannot be read, and the scale and text height
    // also when they are not positive.
    if (!DL::GetDimPrec(decimals)) decimals = 3;
    m_nPrecision = decimals;
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    m_dScale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height) || height <= 0) height = 2.5;
    // Stored already scaled: a drawing scale of 2000 gives m_dScale 2 and turns a height of 2.5
    // into 5. The row height below stays unscaled, so the two must not be treated alike.
    m_dTextHeight = height * m_dScale;
    m_dRowHeight = 8;
    m_dHeaderHeight = 5 * m_dRowHeight;
    m_stakeFormat.GetSet();
    if (!DL::GetWidenType(m_nWidenType)) m_nWidenType = 0;
    if (!DL::GetDesignLinePos(m_nDesignLinePos, m_nOnDivider)) m_nDesignLinePos = m_nOnDivider = 0;
    // The store is shared, so a new job drops the rows left by the one before.
    reporttables::SubgradeDesignTableRows().RemoveAll();
    reporttables::SubgradeDesignStrips().clear();
}

void CLjsjbTable::SetPaperSize(int paper) {
    static constexpr int kLjsjbRows[] = {69, 45, 28, 20, 20};
    // An unknown paper changes nothing. The paper and its row count are set together because the
    // template and the paging rely on both.
    if (paper < 0 || paper > 4) return;
    m_nPaperSize = paper;
    m_nRowsPerSheet = kLjsjbRows[paper];
}

bool CLjsjbTable::Run() {
    // Comes before loading because the file readers are handed this broken chain.
    m_brokenChain.SetStakeCode(m_strStakeCode);
    if (!LoadData()) return false;
    if (!ComputeRows()) return false;
    // Kind 0 draws the sheets; 1 and 2 both go to the office export, which tells them apart by the
    // last argument. With another value the rows are computed but not put out.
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

// The standard sections and the slope results are required, and the job stops without them.
// Superelevation and widening are optional, but a file that exists and cannot be read stops the
// job too.
bool CLjsjbTable::LoadData() {
    m_design.Read(m_strDesignFile, &m_brokenChain);
    m_ground.Read(m_strGroundFile, &m_brokenChain);

    m_sections.RemoveAll();
    bool sectionsRead = false;
    if (KV::IsExist(m_strSectionFile)) {
        HDM::CHdmDataFile file;
        if (file.ReadSesFile(m_strSectionFile, &m_brokenChain)) {
            // The sections are taken over only when sorting succeeds; otherwise m_sections stays
            // empty and the load fails.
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
    // A path that is empty or names no file leaves the array empty and the load goes on.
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

// Fills the horizontal curves from the intersection point file if one is named, otherwise from the
// road's axis in the drawing. Without either source both arrays stay empty.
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
            // The road model is set from all the pieces, while the curve data above comes from the
            // first one.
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
        // A point without a radius, or whose range or K cannot be had, gets no curve record but
        // can still become a grade point.
        if (point.radius > 0 && m_design.BgsGetRange(i, from, to) && m_design.BgsGetK(i, k)) {
            double e = 0, t = 0;
            // A missing E or T is taken as zero, so the curve itself is kept.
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
        // The records describe the grade that leads to a point, and the first point has none
        // before it.
        if (i == 0) continue;
        double slope = 0;
        m_design.BgsGetPreSlp(i, slope);
        bpdData grade;
        grade.m_stake = point.stake;
        grade.m_stakeText = StakeText(point.stake);
        grade.m_elevation = point.elevation;
        // Measured between unadjusted stakes: points at 100 and 350 give 250, whatever their stake
        // texts say. The slope becomes a percentage, so 0.02 is stored as 2.
        grade.m_length = point.stake - points[i - 1].stake;
        grade.m_grade = slope * 100;
        m_gradePoints.Add(grade);
    }
}

CString CLjsjbTable::StakeText(double stake) const {
    CString letter;
    return DL::StakeToFullDimStr(m_stakeFormat, m_brokenChain.AdjustStake(stake, letter));
}

// Collects the curve and profile records first, since the strips are built from them, then makes a
// row for each stake, adds the remarks and fills in the cells. Answers false when the user breaks
// off, and Run then puts nothing out.
bool CLjsjbTable::ComputeRows() {
    CollectCurves();
    CollectProfileRecords();
    CArray<LJSJB_STRUCT, const LJSJB_STRUCT&>& rows = reporttables::SubgradeDesignTableRows();
    rows.RemoveAll();
    reporttables::SubgradeDesignStrips().clear();
    m_listedStakes.RemoveAll();
    for (INT_PTR i = 0; i < m_dialogStakes.GetSize(); ++i) {
        m_listedStakes.Add(m_dialogStakes[i]);
        LJSJB_STRUCT row;
        row.m_text[0] = StakeText(m_dialogStakes[i]);
        rows.Add(row);
    }
    // Needs all the rows in place, as it works on the whole array and the listed stakes together.
    // The strips and the row count are taken from the listed stakes after it.
    WriteRemarks();
    // The strips the sheets draw beside the stakes, for the office writers.
    AcGeDoubleArray rowStakes;
    for (INT_PTR i = 0; i < m_listedStakes.GetSize(); ++i)
        rowStakes.append(m_listedStakes[i]);
    reporttables::SubgradeDesignStrips() =
        schedules::SubgradeStrips(rowStakes, m_curves, m_verticalCurves, m_gradePoints, m_nPrecision);
    const int count = static_cast<int>(m_listedStakes.GetSize());
    // The meter runs to the last index; an empty list gives 0 instead of -1.
    acedSetStatusBarProgressMeter(L"正在计算，ESC取消", 0, count > 0 ? count - 1 : 0);
    for (int i = 0; i < count; ++i) {
        acedSetStatusBarProgressMeterPos(i);
        // The status bar has to be restored on this way out as well. Rows computed so far stay in
        // the module's store.
        if (acedUsrBrk()) {
            acedRestoreStatusBar();
            return false;
        }
        ComputeRow(m_listedStakes[i], rows[i]);
    }
    acedRestoreStatusBar();
    return true;
}

// Bundles the loaded data with the job's settings for the row calculation. A negative designLine
// means the position read when the job was created; zero or more replaces it.
schedules::gen::SubgradeRowData CLjsjbTable::RowData(int designLine) const {
    schedules::gen::SubgradeRowRules rules;
    rules.decimals = m_nPrecision;
    rules.widenType = m_nWidenType;
    rules.designLine = designLine >= 0 ? designLine : m_nDesignLinePos;
    rules.onMedianTop = m_nOnDivider != 0;
    rules.thicknessFromSections = m_bThicknessFromSections;
    rules.thickness = m_dThickness;
    rules.reportSheets = true;
    return schedules::gen::SubgradeRowData(m_design, m_ground, m_sections, m_slopes, m_supers, m_widens, rules);
}

double CLjsjbTable::ThicknessAt(double stake) const { return RowData().ThicknessAt(stake); }

bool CLjsjbTable::SectionAt(double stake, HDM::CSesData& section) const { return RowData().SectionAt(stake, section); }

bool CLjsjbTable::EdgeHeights(double stake, double& left, double& centre, double& right) const {
    return RowData().EdgeHeights(stake, left, centre, right);
}

bool CLjsjbTable::SlopeAt(double stake, HDM::CHdrData& result) const { return RowData().SlopeAt(stake, result); }

void CLjsjbTable::WriteUnits(const HDM::CHdrUnitArray& units, bool left, LJSJB_STRUCT& row) const {
    // Side 0 is left and 1 is right.
    RowData().UnitCells(units, left ? 0 : 1, row);
}

void CLjsjbTable::ComputeRow(double stake, LJSJB_STRUCT& row) {
    // One calculator serves both calls, so the profile and slope cells of a row rest on the same
    // rules.
    const schedules::gen::SubgradeRowData data = RowData();
    data.ProfileCells(stake, row);
    data.SlopeCells(stake, row);
}

void CLjsjbTable::WriteRemarks() {
    // The design line position as the settings hold it now.
    int position = 0, onDivider = 0;
    // If the setting cannot be read now, the position from the job's creation is used.
    if (!DL::GetDesignLinePos(position, onDivider)) position = m_nDesignLinePos;
    const schedules::gen::SubgradeRowData data = RowData(position);
    // Gives the remarks the same stake wording as the stake column, broken chain included.
    const auto stakeText = [this](double stake) { return StakeText(stake); };
    data.SuperelevationRemarks(reporttables::SubgradeDesignTableRows(), m_listedStakes, m_dFirstStake, m_dLastStake,
                               stakeText);
    data.WideningRemarks(reporttables::SubgradeDesignTableRows(), m_listedStakes, m_dFirstStake, m_dLastStake,
                         stakeText);
}
