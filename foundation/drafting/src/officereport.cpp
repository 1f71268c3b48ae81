/*
 * A written table counts as success and is then opened through the shell; a failure is printed
 * only when it carries a message.
 */
#include "drafting/officereport.h"

#include "ed/aced.h"
#include "win/process.h"

bool ReportOfficeExport(const commonkit::OfficeExportOutcome& outcome) {
    if (!outcome.written) {
        if (!outcome.failure.IsEmpty()) acutPrintf(L"\n%s", outcome.failure.GetString());
        return false;
    }
    acutPrintf(L"\n表格已保存到：%s", outcome.path.GetString());
    ::ShellExecuteW(nullptr, L"open", outcome.path.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}
