// The earthwork calculation table's rows and their output.
#include "reporttables/earthwork/tfjsbtable.h"

#include "reporttables/office/officeexport.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"

#include <cmath>

namespace {

// Lines per table, station lines and closing station lines of A0 to A4.
struct TfjsbLineCounts {
    int lines, stations, closing;
};
constexpr TfjsbLineCounts kTfjsbLineCounts[] = {{75, 74, 73}, {46, 45, 44}, {33, 32, 31}, {23, 22, 21}, {23, 22, 21}};
constexpr double kTfjsbKilometre = 1000.0;
constexpr double kTfjsbColumn = 30.0;
constexpr double kTfjsbSplitColumn = 35.0;

} // namespace

CTfjsbTable::CTfjsbTable() {
    GetSet();
    int scale = 1000;
    if (DL::GetDrawingScale(scale) && scale > 0) m_dScale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) height = 2.5;
    m_dTextHeight = height * m_dScale;
    int decimals = 3;
    if (DL::GetDimPrec(decimals)) m_nPrecision = decimals;
}

void CTfjsbTable::SetSheetSize(int size) {
    m_nSheetSize = size;
    if (size < 0 || size > 4) return;
    m_nLinesPerTable = kTfjsbLineCounts[size].lines;
    m_nStationLines = kTfjsbLineCounts[size].stations;
    m_nClosingLines = kTfjsbLineCounts[size].closing;
}

bool CTfjsbTable::GetStationAreas(const HDM::CEwkData& record, double& fill, double& cut) const {
    fill = 0;
    cut = 0;
    if (m_nTableType == kTotal) {
        for (int part = 0; part < 6; ++part) {
            fill += record.m_dFillArea[part];
            cut += record.m_dCutArea[part];
        }
    } else if (m_nTableType >= kFastLanes && m_nTableType <= kSideSlopes) {
        fill = record.m_dFillArea[m_nTableType - 1];
        cut = record.m_dCutArea[m_nTableType - 1];
    } else if (m_nTableType == kClearing) {
        if (m_bSplit) {
            fill = record.m_dClearFill;
            cut = record.m_dClearCut;
        } else {
            cut = record.m_dClearFill + record.m_dClearCut;
        }
    }
    return true;
}

bool CTfjsbTable::AtKilometre(double stake) const {
    CString letter;
    const double remainder = std::fmod(std::fabs(m_brokenChain.AdjustStake(stake, letter)), kTfjsbKilometre);
    const double p = DL::GetDoublePrec(-1);
    return remainder < p || kTfjsbKilometre - remainder < p;
}

CString CTfjsbTable::StakeText(double stake) const {
    CString letter;
    return StakeToDimStr(m_brokenChain.AdjustStake(stake, letter), nullptr, nullptr, nullptr);
}

CString CTfjsbTable::Number(double value) const {
    return DL::ConvertDoubleToString(value, m_nPrecision);
}

bool CTfjsbTable::BuildRows() {
    m_rows.RemoveAll();
    const INT_PTR n = m_records.GetSize();
    if (n < 1) return false;
    const double p = DL::GetDoublePrec(-1);
    const auto inRange = [&](double stake) { return stake >= m_dRangeStart - p && stake <= m_dRangeEnd + p; };
    double fillTotal = 0;
    double cutTotal = 0;
    double fillKm = 0;
    double cutKm = 0;
    double fillBefore = 0;
    double cutBefore = 0;
    GetStationAreas(m_records[0], fillBefore, cutBefore);
    for (INT_PTR i = 1; i < n; ++i) {
        const HDM::CEwkData& before = m_records[i - 1];
        const HDM::CEwkData& here = m_records[i];
        double fill = 0;
        double cut = 0;
        GetStationAreas(here, fill, cut);
        const double length = here.m_dStake - before.m_dStake;
        double v = 0;
        double w = 0;
        if ((here.m_bValid && inRange(here.m_dStake)) || (before.m_bValid && inRange(before.m_dStake))) {
            v = (fillBefore + fill) * length / 2;
            w = (cutBefore + cut) * length / 2;
        }
        reporttables::TFJSB_STRUCT row;
        row.m_text[0] = StakeText(before.m_dStake);
        row.m_text[1] = Number(fillBefore);
        row.m_text[2] = Number(cutBefore);
        row.m_text[3] = Number(v);
        row.m_text[4] = Number(w);
        fillTotal += v;
        cutTotal += w;
        if (AtKilometre(before.m_dStake) && before.m_dStake - m_dRangeStart > p) {
            row.m_nFlag = 1;
            row.m_text[5] = Number(fillKm);
            row.m_text[6] = Number(cutKm);
            fillKm = v;
            cutKm = w;
        } else {
            row.m_nFlag = 0;
            fillKm += v;
            cutKm += w;
        }
        m_rows.Add(row);
        fillBefore = fill;
        cutBefore = cut;
    }
    reporttables::TFJSB_STRUCT closing;
    closing.m_text[0] = StakeText(m_records[n - 1].m_dStake);
    closing.m_text[1] = Number(fillBefore);
    closing.m_text[2] = Number(cutBefore);
    closing.m_text[3] = Number(fillTotal);
    closing.m_text[4] = Number(cutTotal);
    closing.m_text[5] = Number(fillKm);
    closing.m_text[6] = Number(cutKm);
    closing.m_nFlag = 1;
    m_rows.Add(closing);
    return true;
}

bool CTfjsbTable::Run() {
    const double width = m_nTableType == kClearing && m_bSplit ? kTfjsbSplitColumn : kTfjsbColumn;
    m_columnWidths.RemoveAll();
    for (int i = 0; i < 5; ++i)
        m_columnWidths.Add(width);
    const double p = DL::GetDoublePrec(-1);
    for (INT_PTR i = m_records.GetSize() - 1; i >= 0; --i) {
        const double stake = m_records[i].m_dStake;
        if (stake > m_dRangeEnd + p || stake < m_dRangeStart - p) m_records.RemoveAt(i);
    }
    if (!BuildRows()) return false;
    switch (m_nOutputType) {
    case 0:
        return m_bKmSubtotals ? DrawWithKmSubtotals() : DrawPlain();
    case 1:
        return ExportToWord();
    case 2:
        return ExportToExcel();
    default:
        return true;
    }
}

bool CTfjsbTable::Export(bool word) {
    reporttables::EarthworkTableRows().Copy(m_rows);
    reporttables::EarthworkTableRowCount() = static_cast<int>(m_rows.GetSize());
    TfjsbOutputOptions& options =
        word ? reporttables::EarthworkWordOptions() : reporttables::EarthworkExcelOptions();
    options.m_nTableType = m_nTableType;
    options.m_bKmSubtotals = m_bKmSubtotals;
    options.m_bSplit = m_bSplit;
    return reporttables::RunOfficeExport(L"", reporttables::kExportEarthwork, word);
}

bool CTfjsbTable::ExportToWord() {
    return Export(true);
}

bool CTfjsbTable::ExportToExcel() {
    return Export(false);
}
