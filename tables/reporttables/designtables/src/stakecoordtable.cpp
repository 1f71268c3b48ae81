// The stake coordinate table: its rows, table file, sheets and export.
#include "reporttables/designtables/stakecoordtable.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/sheets/reportsheet.h"

#include "schedules/generators/stkcoordrows.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/brokenchain.h"

#include "ed/aced.h"
#include "ge/planpoint.h"

#include <cmath>
#include <numbers>

namespace {

// Rows of a column group by paper size A0 to A4.
constexpr int kZzzbbRowsPerGroup[] = {82, 55, 38, 25, 25};

} // namespace

CZzzbbTable::CZzzbbTable() {
    m_stakeFormat.GetSet();
}

CZzzbbTable::~CZzzbbTable() = default;

void CZzzbbTable::SetBorderType(int paper) {
    m_nBorderType = paper >= reporttables::kPaperA0 && paper <= reporttables::kPaperA4 ? paper : reporttables::kPaperA3;
    m_nRowsPerGroup = kZzzbbRowsPerGroup[m_nBorderType];
}

double CZzzbbTable::TableWidth() const {
    double width = 0;
    for (double column : m_dColumnWidths)
        width += column;
    return width;
}

double CZzzbbTable::ChainStake(double stake) const {
    if (m_pBrokenChain == nullptr) return stake;
    CString prefix;
    return m_pBrokenChain->AdjustStake(stake, prefix);
}

bool CZzzbbTable::GetStakeCoord(double stake, AcGePoint3d& survey, double& azimuth) const {
    return schedules::gen::StakeCoordinate(m_roadStake, stake, m_dOffset, survey, azimuth);
}

bool CZzzbbTable::MakeRowText(double stake, CString& text) const {
    schedules::gen::StakeCoordRules rules;
    rules.offset = m_dOffset;
    if (!DL::GetDimPrec(rules.decimals)) rules.decimals = 3;
    if (!DL::GetAngForm(rules.angleFormat)) rules.angleFormat = 0;
    if (!DL::GetAngPrec(rules.angleDecimals)) rules.angleDecimals = 0;
    rules.brokenChain = m_pBrokenChain;
    rules.stakeFormat = &m_stakeFormat;
    ZZZBB_STRUCT row;
    if (!schedules::gen::StakeCoordRow(m_roadStake, stake, rules, row)) return false;
    // The table file's fields hold no blank (surveyor's units write some).
    for (CString& field : row.m_text)
        field.Remove(L' ');
    text.Format(L"%s %s %s %s", row.m_text[0].GetString(), row.m_text[1].GetString(), row.m_text[2].GetString(),
                row.m_text[3].GetString());
    return true;
}

bool CZzzbbTable::WriteTempFile() {
    m_rows.RemoveAll();
    m_rowStakes.RemoveAll();
    for (INT_PTR i = 0; i < m_stakes.GetSize(); ++i) {
        CString row;
        if (!MakeRowText(m_stakes[i], row)) continue;
        m_rows.Add(row);
        m_rowStakes.Add(m_stakes[i]);
    }
    m_dataFile = std::make_unique<reporttables::CTableTempFile>(L"zzzbb_temp", L".dat");
    if (!m_dataFile->Ok() || !m_dataFile->WriteLines(m_rows)) {
        m_strDataPath.Empty();
        acutPrintf(L"\n逐桩坐标表的数据文件无法写入，没有输出。");
        return false;
    }
    m_strDataPath = m_dataFile->Path();
    return true;
}

bool CZzzbbTable::Output() {
    if (m_nOutputType == 0) return DrawTable();
    if (m_nOutputType == 1 || m_nOutputType == 2)
        return reporttables::RunOfficeExport(m_strDataPath, reporttables::kExportStakeCoordinates, m_nOutputType == 1);
    return true;
}

AcGePoint3d CZzzbbTable::GetGroupOrigin(const AcGePoint3d& centre) const {
    return AcGePoint3d(centre.x - TableWidth() / 2 * m_dScale,
                       centre.y + ((m_nRowsPerGroup * m_dRowHeight + m_dHeaderHeight) / 2 - m_dHeaderHeight) * m_dScale,
                       0);
}

void CZzzbbTable::DrawRows(const AcGePoint3d& origin, int& next) const {
    const double s = m_dScale;
    for (int r = 0; r < m_nRowsPerGroup && next < m_rows.GetSize(); ++r, ++next) {
        CString line = m_rows[next];
        line.Trim();
        const double y = origin.y - (r + 0.5) * m_dRowHeight * s;
        double x = origin.x + m_dColumnWidths[0] / 2 * s;
        int column = 0;
        int start = 0;
        for (CString word = line.Tokenize(L" \t", start); !word.IsEmpty() && column < 4;
             word = line.Tokenize(L" \t", start), ++column) {
            if (column > 0) x += (m_dColumnWidths[column - 1] + m_dColumnWidths[column]) / 2 * s;
            reporttables::CellText(word, AcGePoint3d(x, y, 0), m_dTextHeight, DL::kMidCenter);
        }
    }
}

bool CZzzbbTable::DrawTable() {
    if (m_rows.IsEmpty()) return false;
    CBorderManager border;
    CString block;
    AcGePoint3d corner;
    if (!reporttables::BeginPaperSheets(L"bl_zzzbb", m_nBorderType, block, corner, border)) return false;
    const reporttables::SheetSettings settings = reporttables::ReadSheetSettings();
    m_dScale = settings.scale;
    m_dTextHeight = settings.textHeight;
    const double s = m_dScale;
    reporttables::CSysVarHold snap(L"OSMODE");
    if (!m_strRoadName.IsEmpty()) border.SetRoadName(m_strRoadName);
    const int count = static_cast<int>(m_rows.GetSize());
    const int perSheet = 3 * m_nRowsPerGroup;
    const int pages = (count + perSheet - 1) / perSheet;
    const double width = TableWidth();
    int next = 0;
    for (int page = 1; next < count; ++page) {
        const int first = next;
        const AcDbObjectId frame = border.DrawBorder(corner);
        AcGePoint3d centre = border.GetCenterPt(corner);
        centre.y -= m_dRowHeight * s;
        reporttables::InsertTemplate(block, centre, s, true);
        reporttables::CellText(L"逐桩坐标表",
                               AcGePoint3d(centre.x, centre.y + m_nRowsPerGroup * m_dRowHeight * 0.5 * s +
                                                         m_dHeaderHeight * s, 0),
                               2 * m_dTextHeight, DL::kMidCenter);
        const AcGePoint3d left(centre.x - (width + m_dGroupGap) * s, centre.y, 0);
        const AcGePoint3d right(centre.x + (width + m_dGroupGap) * s, centre.y, 0);
        reporttables::InsertTemplate(block, left, s, true);
        reporttables::InsertTemplate(block, right, s, true);
        for (const AcGePoint3d& group : {left, centre, right})
            if (next < count) DrawRows(GetGroupOrigin(group), next);
        reporttables::RecordSheetFrame(border, corner, frame, page, pages, ChainStake(m_rowStakes[first]),
                                       ChainStake(m_rowStakes[next - 1]), m_strMainStakeCode, m_strRoadName, centre);
        corner.x += (border.GetWidth() + 20) * s;
    }
    return true;
}
