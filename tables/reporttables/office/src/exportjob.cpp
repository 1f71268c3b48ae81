// The office export job: the progress dialog, its worker and the report of
// its end on the command thread.
#include "reporttables/office/officeexport.h"

#include "reporttables/records/moduleinstance.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/curprj.h"
#include "roadstore/roadtol.h"

#include "drafting/officereport.h"

#include "commonkit/fileutil.h"
#include "commonkit/officejob.h"

#include "base/resources.h"
#include "ed/acdocman.h"

#include <mutex>

namespace {

// The template is built from the same four ids that the CModelDlg constructor passes to its base
// class, so both lists have to change together.
const platform::ResourceRegistration kModelDlgResources({.dialogs = {commonkit::OfficeExportDialogTemplate(
    CModelDlg::IDD, CModelDlg::IDC_STATUS, CModelDlg::IDC_TOTAL, CModelDlg::IDC_ROW)}});

// The writer the next export runs (the office writers unless a test set one).
std::mutex g_exportWriterLock;
// Takes no lock itself, so both users hold g_exportWriterLock for as long as they touch the
// reference.
reporttables::ExportWriter& ExportWriterSlot() {
    static reporttables::ExportWriter writer;
    return writer;
}

} // namespace

namespace reporttables {

CString& ExportDataPath() {
    static CString path;
    return path;
}

int& ExportDecimals() {
    static int decimals = 3;
    return decimals;
}

void SetExportWriter(ExportWriter writer) {
    const std::lock_guard<std::mutex> hold(g_exportWriterLock);
    ExportWriterSlot() = std::move(writer);
}

const wchar_t* ExportTableName(int table) {
    static constexpr const wchar_t* kNames[kExportTables] = {L"平曲线表",   L"逐桩坐标表",       L"土方计算表",
                                                             L"占地面积表", L"路基设计表",       L"路基土石方计算表",
                                                             L"边坡面积表"};
    // An index outside 0 to kExportTables - 1 gets the general name, so callers can build a file
    // name from the result without a null check.
    return table >= 0 && table < kExportTables ? kNames[table] : L"表格";
}

CString FreeExportPath(int table, const wchar_t* extension) {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    return commonkit::FirstFreeFilePath(folder, ExportTableName(table), extension);
}

bool RunOfficeExport(const CString& dataPath, int table, bool word) {
    // The module's resources stay on top while the dialog exists. The inner braces destroy the
    // dialog before the handle is popped, which is why the outcome is copied out first.
    acDocManager->pushResourceHandle(ModuleInstance());
    ExportOutcome outcome;
    {
        CModelDlg job(dataPath, table, word, nullptr);
        job.DoModal();
        outcome = job.Outcome();
    }
    acDocManager->popResourceHandle();
    return ReportOfficeExport(outcome);
}

} // namespace reporttables

CModelDlg::CModelDlg(const CString& dataPath, int table, bool word, CWnd* parent)
    : COfficeExportDlg(IDD, IDC_STATUS, IDC_TOTAL, IDC_ROW, parent), m_nExportTable(table), m_bWordTarget(word) {
    reporttables::ExportDataPath() = dataPath;
    // The drawing's decimals as the step of the rounding shows them.
    int decimals = road::kDefaultDecimals;
    // The drawing's setting is kept only if it can be read and gives the same step as
    // GetDoublePrec(-1); otherwise the default stands.
    if (!DL::GetDimPrec(decimals) || DL::GetDoublePrec(decimals) != DL::GetDoublePrec(-1))
        decimals = road::kDefaultDecimals;
    reporttables::ExportDecimals() = decimals;
    reporttables::ExportWriter writer;
    {
        const std::lock_guard<std::mutex> hold(g_exportWriterLock);
        // An empty slot means WriteOfficeTable. The writer is copied under the lock, so a later
        // SetExportWriter does not change this job.
        writer = ExportWriterSlot() ? ExportWriterSlot() : reporttables::ExportWriter(&reporttables::WriteOfficeTable);
    }
    // The work captures by value because it outlives this constructor. The data path and decimals
    // are not captured: they travel through ExportDataPath and ExportDecimals, so they must be set
    // before the work runs, and constructing another job overwrites them.
    SetWork([writer, table, word](HWND progress) { return writer(table, word, progress); });
}
