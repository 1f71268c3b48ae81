// The schedules' export dialog, its worker's writer and the report of its end.
#include "schedules/office/modeldlg.h"

#include "schedules/office/excelfile.h"
#include "schedules/office/wordfile.h"
#include "schedules/styles/tablestyle.h"

#include "roadstore/curprj.h"

#include "drafting/officereport.h"

#include "base/resources.h"
#include "ed/acdocman.h"

#include <memory>
#include <mutex>
#include <utility>

namespace {

// Runs one table export behind a modal dialog. RunTableExport builds the dialog, whose constructor
// copies the rows and picks the writer; the work handed to SetWork produces a Word document or an
// Excel workbook, and the outcome is reported once the dialog is gone. The replaceable writer is
// shared by all exports and guarded by a lock.
const platform::ResourceRegistration kScheduleExportResources({.dialogs = {commonkit::OfficeExportDialogTemplate(
    schedules::CModelDlg::IDD, schedules::CModelDlg::IDC_STATUS, schedules::CModelDlg::IDC_TOTAL,
    schedules::CModelDlg::IDC_ROW)}});

std::mutex g_scheduleWriterLock;
// Built on first use, so it can be set during static initialisation; callers hold
// g_scheduleWriterLock for as long as they use the reference.
schedules::TableExportWriter& ScheduleWriterSlot() {
    static schedules::TableExportWriter writer;
    return writer;
}

} // namespace

namespace schedules {

void SetTableExportWriter(TableExportWriter writer) {
    const std::lock_guard<std::mutex> hold(g_scheduleWriterLock);
    ScheduleWriterSlot() = std::move(writer);
}

commonkit::OfficeExportOutcome WriteTableWorkbook(int type, bool word, HWND progress,
                                                  const TableExportInput& input) {
    if (word) return WriteTableDocument(type, progress, input);
    commonkit::OfficeExportOutcome outcome;
    ExcelFile file(type, progress, input);
    // On false the outcome goes back as constructed, and no file name is chosen.
    if (!file.ExportTable()) {
        file.Release();
        return outcome; // nothing to write
    }
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    const CString path =
        commonkit::FirstFreeFilePath(folder, CTableStyle::GetTableName(static_cast<TableType>(type)), L".xlsx");
    return SaveExportWorkbook(file, path);
}

CModelDlg::CModelDlg(const wchar_t* title, int tableType, bool word, const wchar_t* /*text*/, CWnd* parent,
                     TableExportInput input)
    : COfficeExportDlg(IDD, IDC_STATUS, IDC_TOTAL, IDC_ROW, parent), m_nTableType(tableType), m_bWord(word) {
    // Replaces the title the input came with; null becomes empty.
    input.title = title != nullptr ? title : L"";
    // The worker's own copy, alive while it runs.
    auto rows = std::make_shared<const TableExportInput>(std::move(input));
    if (tableType < 0 || tableType >= kNoTableKind) return; // starts nothing
    TableExportWriter writer;
    {
        // The writer is copied under the lock and called without it, so a later
        // SetTableExportWriter affects only dialogs built afterwards. An empty slot means
        // WriteTableWorkbook.
        const std::lock_guard<std::mutex> hold(g_scheduleWriterLock);
        writer = ScheduleWriterSlot() ? ScheduleWriterSlot() : TableExportWriter(&WriteTableWorkbook);
    }
    SetWork(
        [writer, tableType, word, rows](HWND progress) { return writer(tableType, word, progress, *rows); });
}

INT_PTR CModelDlg::DoModal() {
    // Makes this module's dialog template findable while the dialog runs; the push needs its
    // matching pop.
    acDocManager->pushResourceHandle(kScheduleExportResources.Module());
    const INT_PTR result = COfficeExportDlg::DoModal();
    acDocManager->popResourceHandle();
    return result;
}

bool RunTableExport(int type, bool word, const TableExportInput& input) {
    commonkit::OfficeExportOutcome outcome;
    {
        // The inner scope destroys the dialog before the report is shown, so the outcome is copied
        // out first.
        CModelDlg job(L"", type, word, nullptr, nullptr, input);
        job.DoModal();
        outcome = job.Outcome();
    }
    return ReportOfficeExport(outcome);
}

} // namespace schedules
