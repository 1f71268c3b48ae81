// The report tables' word-processor output: the curve, stake coordinate
// and earthwork writers on the page procedure, and the saved document.
#include "reporttables/office/wordfile.h"

#include "reporttables/shell/tablefiles.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/wordgroups.h"

#include <utility>

namespace reporttables {

CWordFile::CWordFile(HWND progress) : CWordPages(progress) {}

bool CWordFile::ReadTableData(int table) {
    if (table != kExportStakeCoordinates) return true;
    m_zzzbbRows.RemoveAll();
    if (::ReadZzzbbTableFile(m_strDataPath, m_zzzbbRows, &m_strFailure)) return true;
    m_zzzbbRows.RemoveAll();
    return false;
}

INT_PTR CWordFile::ExportRecords(int table) const {
    switch (table) {
    case kExportCurves:
        return CurveTableRows().GetSize();
    case kExportStakeCoordinates:
        return m_zzzbbRows.GetSize();
    case kExportEarthwork:
        return EarthworkTableRows().GetSize();
    default:
        return 0;
    }
}

bool CWordFile::HasWriter(int table) {
    return table == kExportCurves || table == kExportStakeCoordinates || table == kExportEarthwork;
}

int CWordFile::WriteTable(int table) {
    switch (table) {
    case kExportCurves:
        return WritePqxTable();
    case kExportStakeCoordinates:
        return WriteZzzbbTable();
    case kExportEarthwork:
        return WriteTfjsbTable();
    default:
        return -1;
    }
}

int CWordFile::WritePqxTable() {
    const auto& rows = CurveTableRows();
    PageWork work;
    work.tableName = L"平曲线表";
    work.templateFile = L"pqxb.docx";
    work.count = rows.GetSize();
    work.checkTemplate = false;
    work.fill = [this, &rows](Word::Table& table, INT_PTR first, int, int) {
        return commonkit::FillWordRows(
            table, first, rows.GetSize(),
            [&rows](INT_PTR record, long cell) { return rows[record].GetColumnText(static_cast<unsigned>(cell)); },
            [this] { Step(); });
    };
    return WritePages(work);
}

int CWordFile::WriteZzzbbTable() {
    const INT_PTR count = m_zzzbbRows.GetSize();
    PageWork work;
    work.tableName = L"逐桩坐标表";
    work.templateFile = L"zzzbb.docx";
    work.count = count;
    work.checkTemplate = false;
    // Four groups of four cells side by side, every row alike.
    work.fill = [this, count](Word::Table& table, INT_PTR first, int, int) {
        return commonkit::FillWordGroups(
            table, first, count, 4, 4,
            [this](INT_PTR record, long cell) { return m_zzzbbRows[record].GetColumnText(static_cast<unsigned>(cell)); },
            [this] { Step(); });
    };
    return WritePages(work);
}

int CWordFile::WriteTfjsbTable() {
    const auto& rows = EarthworkTableRows();
    const TfjsbOutputOptions& options = EarthworkWordOptions();
    const bool clearing = options.m_nTableType == 7 && options.m_bSplit;
    EarthworkWork work;
    work.km = options.m_bKmSubtotals;
    work.templateFile = work.km ? (clearing ? L"tfjsbqbkm.docx" : L"tfjsbkm.docx")
                                : (clearing ? L"tfjsbqb.docx" : L"tfjsb.docx");
    work.count = rows.GetSize();
    work.statisticsType = options.m_nTableType;
    work.keepTotalMark = true;
    work.checkTemplate = false;
    work.column = [&rows](INT_PTR row, int column) { return rows[row].GetColumnText(static_cast<unsigned>(column)); };
    work.kmFill = [&rows](INT_PTR row) { return rows[row].m_text[5]; };
    work.kmCut = [&rows](INT_PTR row) { return rows[row].m_text[6]; };
    work.kmEnd = [&rows](INT_PTR row) { return rows[row].m_nFlag == 1; };
    return WriteEarthworkPages(work);
}

ExportOutcome WriteTableDocument(int table, HWND progress) {
    ExportOutcome outcome;
    if (!CWordFile::HasWriter(table)) {
        outcome.failure = L"Word 格式的输出尚未提供。";
        return outcome;
    }
    CWordFile file(progress);
    file.m_strDataPath = ExportDataPath();
    try {
        if (!file.ReadTableData(table)) {
            outcome.failure = file.m_strFailure;
            return outcome;
        }
        const INT_PTR records = file.ExportRecords(table);
        if (records <= 0) return outcome;
        if (!file.StartWord()) {
            outcome.failure = L"无法启动Word!";
            return outcome;
        }
        file.m_strInstallDir = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
        file.m_pApp->PutVisible(VARIANT_FALSE);
        ::PostMessageW(progress, kExportMessage, static_cast<WPARAM>(records), kExportTotal);
        if (file.WriteTable(table) != 1) {
            outcome.failure = file.m_strFailure;
            file.CloseDocuments();
            return outcome;
        }
    } catch (...) {
        // Nothing is left open; the dialog tells the failure.
        file.CloseDocuments();
        throw;
    }
    return commonkit::SaveWordDocument(file, FreeExportPath(table, L".docx"));
}

} // namespace reporttables
