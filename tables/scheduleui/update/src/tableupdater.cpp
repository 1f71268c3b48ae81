// The updater object, its dispatch by table kind, the handling of tables
// whose rows could not be computed, the selection of a kind's tables and
// the layout guard.
#include "scheduleui/update/tableupdater.h"

#include "schedules/pages/tablepage.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/wrapperstore.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dblayout.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

namespace scheduleui {
namespace {

// Shared by all guards. The CLayoutGuard constructor may change it to the Chinese name, and it
// then stays so for later guards.
CString g_modelLayoutName = L"Model";

// The kind's name in the messages of a failed table.
const wchar_t* FailedKindName(TableType type) {
    switch (type) {
    case kBCStakeTable: return L"总里程及断链桩号表";
    case kEwkTable: return L"土方计算表";
    case kHCurveTable: return L"平曲线表";
    case kInterCurveTable: return L"立交曲线表";
    case kLandStkTable: return L"占地面积表";
    case kSlopeAreaTable: return L"边坡面积表";
    case kSlopeWorksTable: return L"护坡工程量表";
    case kStkCoordTable: return L"逐桩坐标表";
    case kSubgradeEwkTable: return L"路基土石方计算表";
    case kSubgradeTable: return L"路基设计表";
    case kVCurveTable: return L"竖曲线表";
    case kWidenTable: return L"路面加宽表";
    case kCtrlPntTable: return L"道路控制点坐标表";
    // An unlisted kind gives an empty name, so the message is still shown, just without a kind.
    default: return L"";
    }
}

} // namespace

CTableUpdater::CTableUpdater(int tableKind) : m_nTableKind(tableKind) {}

void CTableUpdater::SetFiles(const CStringArray& files) {
    // Append adds at the end, so without this a second call would keep the files of the first.
    m_files.RemoveAll();
    m_files.Append(files);
}

bool CTableUpdater::Run() {
    // Held until the chosen update has returned, so the whole run is under one document lock.
    AcAxDocLock lock;
    switch (m_nTableKind) {
    case kBCStakeTable: return UpdateBCStakeTables();
    case kEwkTable: return UpdateEwkTables();
    case kHCurveTable: return UpdateHorzCurveTables();
    case kInterCurveTable: return UpdateInterCurveTables();
    case kLandStkTable: return UpdateLandUseTables();
    case kSlopeAreaTable: return UpdateSlopeAreaTables();
    case kSlopeWorksTable: return UpdateSlopeWorksTables();
    case kStkCoordTable: return UpdateStakeCoordTables();
    case kSubgradeEwkTable: return UpdateSubgradeEwkTables();
    case kSubgradeTable: return UpdateSubgradeDsgnTables();
    case kVCurveTable: return UpdateVertCurveTables();
    case kWidenTable: return UpdateRoadWidenTables();
    // Kinds without an update here end in false, among them kCtrlPntTable, although FailedKindName
    // has a name for it.
    default: return false;
    }
}

// True means the result was a failure and has been dealt with, false that the table can be treated
// as computed. The caller keeps deleteIt and interactive across its tables: with three tables of
// result 2, the first asks, and a Yes erases the other two without asking.
bool CTableUpdater::HandleFailedTable(int result, CBaseTableEntity& table, bool& deleteIt, bool& interactive) {
    if (result != 1 && result != 2 && result != 3) return false;
    const wchar_t* name = FailedKindName(table.GetTableType());
    // A computing error never erases the table. It leaves interactive as it was, so later failures
    // can still report or ask.
    if (result == 1) {
        if (interactive) acutPrintf(L"计算出错，更新%s失败!", name);
        return true;
    }
    if (interactive) {
        CString question;
        question.Format(result == 2 ? L"更新文件不存在，是否删除%s" : L"读取文件错误，是否删除%s", name);
        CWnd* frame = acedGetAcadFrame();
        // Without a main window nobody can be asked, and the answer counts as No, so the table
        // stays.
        const int answer = frame != nullptr ? frame->MessageBox(question, L"Tarvel提示", MB_YESNO | MB_ICONQUESTION)
                                            : IDNO;
        deleteIt = answer == IDYES;
        // One question covers the rest of the run. It also silences later messages for result 1.
        interactive = false;
    }
    // A table that cannot be raised to write is kept, yet still reported as handled.
    if (!deleteIt || table.UpgradeOpen() != Acad::eOk) return true;
    // The key is built from the table's id before the erase, and then serves to remove the record
    // that goes with the table.
    const CString key = TablePub::GUIDToStr(table.GetId());
    table.Erase();
    CBaseTableEntity::EraseRcd(key);
    return true;
}

bool SelectTableEntities(const wchar_t* appName, AcDbObjectIdArray& ids) {
    // Matches entities that carry extended data of this application: -3 opens the extended data
    // part, 1001 holds the application name, and 0 ends the list.
    modulekit::RbChain filter(acutBuildList(-3, 1001, appName, 0));
    // The whole drawing: "all" would see the current space only, and the
    // tables of the other layouts would keep their old rows.
    Tarvel::CAcSelSet selection;
    if (selection.filterOnlySelect(filter.get()) == Tarvel::CAcSelSet::kSelected) selection.asArray(ids);
    if (ids.isEmpty()) return false;
    Tarvel::getOwnerEntities(ids);
    return true;
}

CLayoutGuard::CLayoutGuard(bool refresh) : m_bRefresh(refresh) {
    AcDbLayoutManager* layouts = acdbLayoutManager();
    if (layouts != nullptr) {
        // The Chinese name is taken only when no layout is called "Model" and the Chinese one
        // exists.
        if (!layouts->layoutExists(L"Model") && layouts->layoutExists(L"模型")) g_modelLayoutName = L"模型";
        m_strLayout = layouts->findActiveLayout(true);
    }
}

CLayoutGuard::~CLayoutGuard() {
    // The name is empty when the constructor found no layout manager, and then there is nothing to
    // restore.
    if (AcDbLayoutManager* layouts = acdbLayoutManager(); layouts != nullptr && !m_strLayout.IsEmpty())
        layouts->setCurrentLayout(m_strLayout);
    // Comes after the layout is restored, so the flush works on the user's layout and not on the
    // last table's.
    if (m_bRefresh && acdbHostApplicationServices()->workingDatabase() != nullptr) Tarvel::flushGraphicsQueue();
}

void CLayoutGuard::SwitchTo(const wchar_t* layout) {
    AcDbLayoutManager* layouts = acdbLayoutManager();
    if (layouts == nullptr) return;
    // A null or empty name stands for the model layout.
    const CString name = layout != nullptr && *layout != L'\0' ? CString(layout) : g_modelLayoutName;
    layouts->setCurrentLayout(name);
}

const CString& CLayoutGuard::ModelLayoutName() {
    return g_modelLayoutName;
}

} // namespace scheduleui
