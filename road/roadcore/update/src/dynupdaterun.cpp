// The run of a dynamic update: pending updates, the steps of each kind, the
// calls into the modules that own the dependants, and the restore point.
#include "roadcore/update/dynupdate.h"
#include "roadcore/update/stakedimupdate.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "mfc/collections.h"
#include "win/module.h"
#include "win/msgbox.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace {

// An update waiting for "(DL_DynUpdate)" with the CMDECHO it put back.
struct Waiting {
    std::unique_ptr<CDynUpdate> update;
    std::optional<short> echo;
};
// Oldest first.
std::deque<Waiting>& Pending() {
    static std::deque<Waiting> pending;
    return pending;
}

std::optional<short> ReadEcho() {
    short echo = 0;
    if (Tarvel::getSysVar(L"CMDECHO", echo) != 0) return std::nullopt;
    return echo;
}

void PutEchoBack(const std::optional<short>& echo) {
    if (echo) KV::SetCADVar(L"CMDECHO", static_cast<int>(*echo));
}

bool UpdateRunExists(const CString& path) {
    return !path.IsEmpty() && KV::IsExist(path);
}

// Puts the active layout back when the run ends, however it ends.
class LayoutKeeper {
public:
    LayoutKeeper() {
        if (AcDbLayoutManager* lm = Manager()) {
            m_name = lm->findActiveLayout(true);
            lm->setCurrentLayout(L"Model");
        }
    }
    ~LayoutKeeper() {
        if (AcDbLayoutManager* lm = Manager(); lm && !m_name.isEmpty())
            lm->setCurrentLayout(m_name.kwszPtr());
    }
    LayoutKeeper(const LayoutKeeper&) = delete;
    LayoutKeeper& operator=(const LayoutKeeper&) = delete;

private:
    static AcDbLayoutManager* Manager() {
        return acdbCurDwg() ? acdbHostApplicationServices()->layoutManager() : nullptr;
    }
    AcString m_name;
};

void AddIfExists(AcArray<CFileUndoData>& list, const CString& path) {
    if (!UpdateRunExists(path)) return;
    CFileUndoData data(path);
    if (data.m_bValid)
        list.append(data);
    else
        data.FreeData();
}

CString RangeText(const CDynUpdateStakeRange& range, const CString& stakeCode) {
    if (!range.m_restricted) return L"整路更新";
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    CString text;
    for (int i = 0; i < range.m_ranges.length(); ++i) {
        if (i) text += L", ";
        text += chain.GetBCStake(range.m_ranges[i].m_start, false) + L"~" +
                chain.GetBCStake(range.m_ranges[i].m_end, false);
    }
    return text;
}

} // namespace

int CDynUpdate::PendingCount() {
    return static_cast<int>(Pending().size());
}

void CDynUpdate::UpDate(const wchar_t* description) {
    AcAxDocLock lock;
    m_started = true;
    m_desc = description ? description : L"";
    short active = 0;
    if (Tarvel::getSysVar(L"CMDACTIVE", active) != 0) active = 0;
    const std::optional<short> echo = ReadEcho();
    KV::SetCADVar(L"CMDECHO", 0);
    if (active != 0) {
        UpdateImplent();
        PutEchoBack(echo);
        return;
    }
    Pending().push_back({std::unique_ptr<CDynUpdate>(Clone()), echo});
    DL::RunLspCmd(L"(DL_DynUpdate)");
}

bool CDynUpdate::RunPending() {
    if (Pending().empty()) return false;
    Waiting waiting = std::move(Pending().front());
    Pending().pop_front();
    waiting.update->UpdateImplent();
    PutEchoBack(waiting.echo);
    return true;
}

int CDynUpdate::LispRunPending() {
    RunPending();
    acedRetNil();
    return RTNORM;
}

bool CDynUpdate::UpdateImplent() {
    AcAxDocLock lock;
    LayoutKeeper layout;
    AcArray<CFileUndoData> list(0, 8);
    try {
        m_content.StakeRange.AddjustStakeRange();
        DebugPrintf(L"测试使用(稍后去除)，功能: %s，更新范围: %s",
                    static_cast<const wchar_t*>(GetFunctionType(m_kind)),
                    static_cast<const wchar_t*>(RangeText(m_content.StakeRange, m_stakeCode)));
        if (m_content.EwkFileStakeListType == 0 && !CProjManager::FileExist(CProjManager::eSl, m_stakeCode))
            m_content.EwkFileStakeListType = 1;

        if (m_content.BgzFile) AddIfExists(list, m_content.BgzFilePath);
        if (m_content.BghnFile) AddIfExists(list, m_content.BghnFilePath);
        if (m_content.TransectResult) {
            AddIfExists(list, m_content.HdrFilePath);
            AddIfExists(list, m_content.EwkFilePath);
            if (m_content.ZdmjFile) AddIfExists(list, m_content.ZdmjFilePath);
        }
        if (m_kind >= eLuFuBianKuan && m_kind <= eTongDao) {
            CString project;
            DL::GetCurPrjDir(project);
            for (const wchar_t* ext : {L"hdm", L"lst"}) {
                CString temp;
                temp.Format(L"%s\\Temp\\%s.%s", static_cast<const wchar_t*>(project),
                            static_cast<const wchar_t*>(m_stakeCode), ext);
                AddIfExists(list, temp);
            }
        }
        for (int i = 0; i < m_files.length(); ++i)
            list.append(m_files[i]);
        m_files.setLogicalLength(0);

        RunSteps();

        if (!list.isEmpty() || (m_content.BackUpDwg && UpdateRunExists(m_dwgBackup))) {
            SetTipMsg(L"动态更新：\n正在生成 备份文件");
            CUndoManager::AddOneRecord(m_desc, m_stakeCode, list, m_dwgBackup);
            list.setLogicalLength(0);
        }
        CloseWaitDlg();
        if (AcDbDatabase* db = acdbCurDwg()) {
            if (AcDbTransactionManager* tm = db->transactionManager()) {
                tm->queueForGraphicsFlush();
                tm->flushGraphics();
            }
            acedUpdateDisplay();
        }
    } catch (...) {
        // The files already kept still make a restore point, so that what
        // the steps changed before the error can be brought back.
        if (!list.isEmpty() || (m_content.BackUpDwg && UpdateRunExists(m_dwgBackup)))
            CUndoManager::AddOneRecord(m_desc, m_stakeCode, list, m_dwgBackup);
        CloseWaitDlg();
        ::MessageBox(nullptr, L"动态更新程序出错", L"Tarvel提示", MB_OK | MB_ICONERROR);
        return false;
    }
    ShowUpdateRecord();
    return true;
}

template <class Fn> bool CDynUpdate::DynUpdateFunction(const roadupdate::Step<Fn>& step) {
    const wchar_t* module = step.module;
    const wchar_t* name = step.name;
    HMODULE handle = LoadLibrary(module);
    if (handle == nullptr) {
        DebugPrintf(L"\nUnexpect load arx failed...:%s", module);
        return false;
    }
    const std::string narrow = platform::WideToAnsi(name);
    FARPROC proc = GetProcAddress(handle, narrow.c_str());
    if (proc == nullptr) {
        DebugPrintf(L"\nUnexpect proc address failed...:%s::%s", module, name);
        FreeLibrary(handle);
        return false;
    }
    bool result = false;
    const Fn call = reinterpret_cast<Fn>(proc);
    try {
        if constexpr (std::is_invocable_v<Fn, const wchar_t*, CDynUpdate*, int>)
            result = call(m_stakeCode, this, static_cast<int>(m_kind));
        else
            result = call(m_stakeCode, this);
    } catch (...) {
        CString text;
        text.Format(L"模块:%s 函数:%s调用崩溃，请查找原因", module, name);
        DebugPrintf(L"\n%s", static_cast<const wchar_t*>(text));
        return false;
    }
    FreeLibrary(handle);
    return result;
}

// clang-format off
bool CDynUpdate::UpdateHdrAndEwkFile() { return DynUpdateFunction(roadupdate::kUpdateHdrAndEwkFile); }
bool CDynUpdate::UpdateEwkFile() { return DynUpdateFunction(roadupdate::kUpdateEwkFile); }
bool CDynUpdate::UpdateZdmjFile() { return DynUpdateFunction(roadupdate::kUpdateZdmjFile); }
bool CDynUpdate::UpdateTransectView() { return DynUpdateFunction(roadupdate::kUpdateTransectView); }
bool CDynUpdate::UpdateSlopeLine() { return DynUpdateFunction(roadupdate::kUpdateSlopeLine); }
bool CDynUpdate::UpdateLandUseView() { return DynUpdateFunction(roadupdate::kUpdateLandUseView); }
bool CDynUpdate::UpdateProfileView() { return DynUpdateFunction(roadupdate::kUpdateProfileView); }
bool CDynUpdate::UpdateHorzCurveTable() { return DynUpdateFunction(roadupdate::kUpdateHorzCurveTable); }
bool CDynUpdate::UpdateInterCurveTable() { return DynUpdateFunction(roadupdate::kUpdateInterCurveTable); }
bool CDynUpdate::UpdateStakeCoordTable() { return DynUpdateFunction(roadupdate::kUpdateStakeCoordTable); }
bool CDynUpdate::UpdateRoadWidenTable() { return DynUpdateFunction(roadupdate::kUpdateRoadWidenTable); }
bool CDynUpdate::UpdateVertCurveTable() { return DynUpdateFunction(roadupdate::kUpdateVertCurveTable); }
bool CDynUpdate::UpdateEwkTable() { return DynUpdateFunction(roadupdate::kUpdateEwkTable); }
bool CDynUpdate::UpdateSubgradeEWKTable() { return DynUpdateFunction(roadupdate::kUpdateSubgradeEWKTable); }
bool CDynUpdate::UpdateSubgradeDsgnTable() { return DynUpdateFunction(roadupdate::kUpdateSubgradeDsgnTable); }
bool CDynUpdate::UpdateSlopeAreaTable() { return DynUpdateFunction(roadupdate::kUpdateSlopeAreaTable); }
bool CDynUpdate::UpdateSlopeWorksTable() { return DynUpdateFunction(roadupdate::kUpdateSlopeWorksTable); }
bool CDynUpdate::UpdateLandUseTable() { return DynUpdateFunction(roadupdate::kUpdateLandUseTable); }
bool CDynUpdate::UpdateBCStakeTable() { return DynUpdateFunction(roadupdate::kUpdateBCStakeTable); }
// clang-format on

bool CDynUpdate::UpdateStakeDimElevValue() {
    CString ground, design;
    CProjManager::GetFilePath(CProjManager::eBgz, m_stakeCode, ground, false);
    CProjManager::GetFilePath(CProjManager::eBgs, m_stakeCode, design, false);
    const bool hasGround = UpdateRunExists(ground), hasDesign = UpdateRunExists(design);
    if (!hasGround && !hasDesign) return false;
    CStakeDimBaseSet set;
    set.GetSet();
    if (!((set.m_bGroundElev == 1 && hasGround) || (set.m_bDesignElev == 1 && hasDesign))) return false;
    CDynUpdateStakeDim asStakeDim(*this);
    return CStakeDim().RefreshExist(m_stakeCode, asStakeDim, true);
}

bool CDynUpdate::UpdateStakeDim() {
    CDynUpdateStakeDim asStakeDim(*this);
    return CStakeDim().RefreshExist(m_stakeCode, asStakeDim, false);
}

void CDynUpdate::LandChain() {
    if (!m_content.ZdmjFile || !UpdateRunExists(m_content.ZdmjFilePath)) return;
    if (!UpdateZdmjFile()) return;
    if (m_content.LandUseView) UpdateLandUseView();
    if (m_content.LandUseTable) UpdateLandUseTable();
}

bool CDynUpdate::SectionChain(bool designTableFirst) {
    const bool eligible =
        m_content.TransectResult && UpdateRunExists(m_content.HdrFilePath) && UpdateRunExists(m_content.EwkFilePath);
    if (!eligible) return false;
    if (!UpdateHdrAndEwkFile()) return true;
    if (m_content.TransectView) UpdateTransectView();
    if (m_content.SlopeLine) UpdateSlopeLine();
    if (m_content.EWKTable) UpdateEwkTable();
    if (m_content.SubgradeEWKTable) UpdateSubgradeEWKTable();
    if (m_content.SlopeAreaTable) UpdateSlopeAreaTable();
    if (m_content.SlopeWorksTable) UpdateSlopeWorksTable();
    if (designTableFirst && m_content.SubgradeDsgnTable) UpdateSubgradeDsgnTable();
    LandChain();
    return true;
}

void CDynUpdate::RunSteps() {
    CDynUpdateContent& c = m_content;
    switch (m_kind) {
    case eDaoXian:
        if (c.HorzCurveTable) UpdateHorzCurveTable();
        if (c.InterCurveTable) UpdateInterCurveTable();
        if (c.StakeCoordTable) UpdateStakeCoordTable();
        if (c.BCStakeTable) UpdateBCStakeTable();
        break;
    case eXianZhuanDaoLu:
    case eLuFuBianKuan:
    case eLaBaKou:
    case eYouZhuanCheDao:
    case eGangWan:
    case eTingCheChang:
    case eLvHuaDai:
    case eTongDao:
    case eBiaoZhunHengDuan:
        SectionChain(false);
        if (c.SubgradeDsgnTable) UpdateSubgradeDsgnTable();
        break;
    case eQiaoHanDingYi:
    case eQiaoHanBianJi:
    case eZongDuanZongHe:
        if (m_kind == eZongDuanZongHe && c.RoadDim) UpdateRoadDim();
        if (c.ProfileView) UpdateProfileView();
        SectionChain(true);
        break;
    case eZongDuanZiRan:
        if (c.BghnFile && UpdateRunExists(c.BghnFilePath)) UpdateBghnFile();
        if (c.StakeDimElev) UpdateStakeDimElevValue();
        if (c.ProfileView) UpdateProfileView();
        SectionChain(false);
        if (c.SubgradeDsgnTable) UpdateSubgradeDsgnTable();
        break;
    case eZongDuanSheJi:
        if (c.StakeDimElev) UpdateStakeDimElevValue();
        if (c.ProfileView) UpdateProfileView();
        SectionChain(false);
        if (c.SubgradeDsgnTable) UpdateSubgradeDsgnTable();
        if (c.VertCurveTable) UpdateVertCurveTable();
        break;
    case eChaoGaoJiaKuan:
        if (c.ProfileView) UpdateProfileView();
        SectionChain(false);
        if (c.SubgradeDsgnTable) UpdateSubgradeDsgnTable();
        if (c.RoadWidenTable) UpdateRoadWidenTable();
        break;
    case eChaoGaoTu:
        if (c.ProfileView) UpdateProfileView();
        break;
    case eHengDuanZiRan: {
        const bool ground = c.BgzFile && UpdateRunExists(c.BgzFilePath);
        if (ground) {
            UpdateBgzFile();
            if (c.StakeDimElev) UpdateStakeDimElevValue();
            if (c.ProfileView) UpdateProfileView();
        }
        const bool section = SectionChain(false);
        if ((ground || section) && c.SubgradeDsgnTable) UpdateSubgradeDsgnTable();
        break;
    }
    case eBianPoCanShu:
    case eHuanTu:
    case eWaTaiJie:
        SectionChain(true);
        break;
    case eBianPoZiDong:
        if (c.TransectResult && UpdateRunExists(c.EwkFilePath) && UpdateEwkFile()) {
            if (c.EWKTable) UpdateEwkTable();
            if (c.SubgradeEWKTable) UpdateSubgradeEWKTable();
            if (c.SlopeAreaTable) UpdateSlopeAreaTable();
            if (c.SlopeWorksTable) UpdateSlopeWorksTable();
        }
        if (c.TransectView) UpdateTransectView();
        if (c.SlopeLine) UpdateSlopeLine();
        if (c.SubgradeDsgnTable) UpdateSubgradeDsgnTable();
        LandChain();
        break;
    case eTuFangJieGuo:
        if (c.TransectView) UpdateTransectView();
        if (c.EWKTable) UpdateEwkTable();
        if (c.SubgradeEWKTable) UpdateSubgradeEWKTable();
        if (c.SlopeAreaTable) UpdateSlopeAreaTable();
        if (c.SlopeWorksTable) UpdateSlopeWorksTable();
        break;
    default:
        break;
    }
}
