// The exports by name: each builds the updater of its kind for the road of
// the change and runs it. Nothing a C++ exception does leaves them: the
// update it came from answers false.
#include "scheduleui/update/updateexports.h"

#include "scheduleui/update/tableframes.h"
#include "scheduleui/update/tableupdater.h"

#include "setupdesk/project/newproject.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/update/dynupdate.h"
#include "roadcore/update/restorepoints.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "modulekit/guard.h"

namespace {

using scheduleui::CTableUpdater;

// The files each kind's updater is given.
enum class ScheduleUiFiles { kNone, kEarthwork, kSubgradeDesign, kBrokenChain, kWidening, kDesignProfile };

// Fills one CTableUpdater and runs it once. The table kind and the file choice are fixed by each
// export, while dataKind is the caller's own value, handed on through SetDataKind. A null update
// answers false here, so the code below can dereference it without another test.
bool RunTableUpdate(int tableKind, ScheduleUiFiles files, const wchar_t* stakeCode, CDynUpdate* update, int dataKind) {
    if (update == nullptr) return false;
    bool result = false;
    // The lambda writes to result by reference, and only its last statement does so. An early
    // return or an exception before that point therefore leaves the answer false.
    modulekit::Guard(L"scheduleui", [&] {
        CString project;
        DL::GetCurPrjName(project);
        CTableUpdater updater(tableKind);
        // A null stake code becomes an empty string, so the comparison with each table's StakeCode
        // always has a string to work on.
        const CString code = stakeCode != nullptr ? stakeCode : L"";
        updater.SetStakeCode(code);
        // Project and stake code together select the tables: RegenerateTables closes and skips any
        // table where either one differs.
        updater.SetPrjName(project);
        updater.SetDataKind(dataKind);
        updater.SetUpdate(update);
        CDynUpdateContent& content = update->Content();
        CString path;
        switch (files) {
        case ScheduleUiFiles::kNone: break;
        case ScheduleUiFiles::kEarthwork: updater.AddFile(content.EwkFilePath); break;
        case ScheduleUiFiles::kSubgradeDesign:
            // The data file the editor that started the update kept.
            updater.AddFile(update->BackUpFiles().isEmpty() ? CString() : update->BackUpFiles()[0].m_strFilePath);
            // One match among the listed paths is enough, since SubgradeDsgnKind::Matches stops at
            // the first of the table's files it finds in the list.
            updater.AddFile(content.BgzFilePath);
            updater.AddFile(content.HdrFilePath);
            break;
        case ScheduleUiFiles::kBrokenChain:
            // The road's files are named by its stake code only when it
            // can stand as a file name.
            if (!setupdesk::IsPlainFileName(code) || g_pVorlAppInfo == nullptr) return;
            // With project directory D:\P and stake code K1 the path is D:\P\K1.dl. The return
            // above leaves only the lambda, so Run is skipped and the export answers false.
            path.Format(L"%s\\%s.dl", g_pVorlAppInfo->CurPrjDir(), code.GetString());
            updater.AddFile(path);
            break;
        case ScheduleUiFiles::kWidening:
            // If no path is found the list stays empty, and RegenerateTables answers false for a
            // kind with kNeedsFile set before it opens any table.
            if (CProjManager::GetFilePath(CProjManager::eJk, code, path, true)) updater.AddFile(path);
            break;
        case ScheduleUiFiles::kDesignProfile:
            if (CProjManager::GetFilePath(CProjManager::eBgs, code, path, true)) updater.AddFile(path);
            break;
        }
        // Must come after the setters and AddFile calls, because the run reads the project, road,
        // files and update from the updater.
        result = updater.Run();
    });
    return result;
}

} // namespace

bool _UpdateHorzCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    // No file is listed because kinds built on RoadKind match whatever changed.
    return RunTableUpdate(kHCurveTable, ScheduleUiFiles::kNone, stakeCode, update, kind);
}
bool _UpdateInterCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kInterCurveTable, ScheduleUiFiles::kNone, stakeCode, update, kind);
}
bool _UpdateStakeCoordTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kStkCoordTable, ScheduleUiFiles::kNone, stakeCode, update, kind);
}
bool _UpdateRoadWidenTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kWidenTable, ScheduleUiFiles::kWidening, stakeCode, update, kind);
}
bool _UpdateVertCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kVCurveTable, ScheduleUiFiles::kDesignProfile, stakeCode, update, kind);
}
bool _UpdateEwkTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    // The earthwork path only narrows the choice: a table is redrawn when its own related file,
    // made absolute, equals that path, ignoring case.
    return RunTableUpdate(kEwkTable, ScheduleUiFiles::kEarthwork, stakeCode, update, kind);
}
bool _UpdateSubgradeEWKTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kSubgradeEwkTable, ScheduleUiFiles::kEarthwork, stakeCode, update, kind);
}
bool _UpdateSubgradeDsgnTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kSubgradeTable, ScheduleUiFiles::kSubgradeDesign, stakeCode, update, kind);
}
bool _UpdateSlopeAreaTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kSlopeAreaTable, ScheduleUiFiles::kEarthwork, stakeCode, update, kind);
}
bool _UpdateSlopeWorksTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kSlopeWorksTable, ScheduleUiFiles::kEarthwork, stakeCode, update, kind);
}
bool _UpdateLandUseTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    // Land use tables whose data source type is 1 are left as drawn even when project and road
    // match.
    return RunTableUpdate(kLandStkTable, ScheduleUiFiles::kNone, stakeCode, update, kind);
}
bool _UpdateBCStakeTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return RunTableUpdate(kBCStakeTable, ScheduleUiFiles::kBrokenChain, stakeCode, update, kind);
}

bool _UpdateTableBorder(int frameType, const wchar_t* frameName) {
    bool result = true;
    // Needs no CDynUpdate, project or stake code; the frame type and name go straight to
    // UpdateTableFrames.
    modulekit::Guard(L"scheduleui", [&] { result = scheduleui::UpdateTableFrames(frameType, frameName); });
    return result;
}
