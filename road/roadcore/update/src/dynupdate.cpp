/*
 * Holds the choice of what to refresh after one kind of road design edit, along with what is
 * needed to undo and report that edit. GetDynUpdateContent starts a run: it resets the object,
 * reads the kind's switches from the user's DynUpdate.xml, clears those outside the kind's list
 * and takes undo copies of files the edit will change. Later calls save the drawing, show progress
 * and write log lines under the kind and stake code set at the start. Log lines go through the
 * process-wide g_sink, so none appear until SetDynUpdateLogSink has supplied callbacks. The object
 * owns its file buffers and wait dialog and frees both on reset and destruction.
 */
#include "roadcore/update/dynupdate.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "roadstore/curprj.h"

#include "base/hostconst.h"
#include "db/dbmain.h"
#include "hostui/hostwnd.h"
#include "makerlibs/busyindicator.h"
#include "mfc/collections.h"
#include "ui/app.h"
#include "win/files.h"
#include "xml/xmltree.h"

#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <vector>

// -1 means not read yet; TipRecordType replaces it with 0 or 1 on first use.
int CDynUpdateContent::m_nTipRecordType = -1;

// Reads the profile once and then answers from the cached value, so a later change in the profile
// goes unnoticed. Any non-zero entry counts as 1. A missing entry or a null application object
// gives 0, and that 0 is cached as well.
int CDynUpdateContent::TipRecordType() {
    if (m_nTipRecordType != -1) return m_nTipRecordType;
    CWinApp* app = acedGetAcadWinApp();
    m_nTipRecordType = app != nullptr && app->GetProfileInt(L"更新记录", L"提示记录", 0) != 0 ? 1 : 0;
    return m_nTipRecordType;
}

namespace {

namespace px = platform::xml;

// Each callback in it may be unset, so callers test one before using it.
CDynUpdateLogSink g_sink;

// Indexed by EDataType, so the order must follow the enum: entry 0 belongs to eDaoXian. The same
// names are the Function values in the settings file, so changing one cuts the kind off from what
// was saved under the old name.
const wchar_t* const kNames[] = {
    L"导线法设计",     L"线转道路",       L"路幅变宽",         L"定义喇叭口",       L"定义右转车道",
    L"定义港湾停靠站", L"定义路边停车场", L"绿化带编辑",       L"通道设计",         L"标准横断面定义",
    L"道路桥涵定义",   L"编辑道路桥涵",   L"修改纵断自然标高", L"修改纵断设计标高", L"纵断综合数据定义",
    L"超高加宽设计",   L"生成超高图文件", L"修改横断自然标高", L"边坡参数定义",     L"换土厚度定义",
    L"挖台阶处理",     L"边坡自动设计",   L"编辑土方结果文件", L"图框设置",         L"断链定义",
};

// The switches in their stored order, by attribute name.
struct DynUpdateSwitch {
    const wchar_t* key;
    // A pointer to member lets one loop read or write the same switch in whichever content object
    // it is given.
    BOOL CDynUpdateContent::*member;
};
// Loading, saving and AdjustValue all walk this table. A switch left out would be neither stored
// nor cleared for the kinds that do not use it.
const DynUpdateSwitch kDynUpdateSwitches[] = {
    {L"BackUpDwg", &CDynUpdateContent::BackUpDwg},
    {L"BgzFile", &CDynUpdateContent::BgzFile},
    {L"BghnFile", &CDynUpdateContent::BghnFile},
    {L"TransectResult", &CDynUpdateContent::TransectResult},
    {L"ZdmjFile", &CDynUpdateContent::ZdmjFile},
    {L"StakeDimElev", &CDynUpdateContent::StakeDimElev},
    {L"ProfileView", &CDynUpdateContent::ProfileView},
    {L"TransectView", &CDynUpdateContent::TransectView},
    {L"SlopeLine", &CDynUpdateContent::SlopeLine},
    {L"LandUseView", &CDynUpdateContent::LandUseView},
    {L"RoadDim", &CDynUpdateContent::RoadDim},
    {L"HorzCurveTable", &CDynUpdateContent::HorzCurveTable},
    {L"InterCurveTable", &CDynUpdateContent::InterCurveTable},
    {L"StakeCoordTable", &CDynUpdateContent::StakeCoordTable},
    {L"BCStakeTable", &CDynUpdateContent::BCStakeTable},
    {L"RoadWidenTable", &CDynUpdateContent::RoadWidenTable},
    {L"VertCurveTable", &CDynUpdateContent::VertCurveTable},
    {L"SubgradeDsgnTable", &CDynUpdateContent::SubgradeDsgnTable},
    {L"LandUseTable", &CDynUpdateContent::LandUseTable},
    {L"EWKTable", &CDynUpdateContent::EWKTable},
    {L"SubgradeEWKTable", &CDynUpdateContent::SubgradeEWKTable},
    {L"SlopeAreaTable", &CDynUpdateContent::SlopeAreaTable},
    {L"SlopeWorksTable", &CDynUpdateContent::SlopeWorksTable},
};
// Handled apart from the table because its value is 0, 1 or 2 and not a flag.
constexpr const wchar_t* kStakeListKey = L"EwkFileStakeListType";

using M = BOOL CDynUpdateContent::*;
// What the section results feed.
const M kSectionSet[] = {
    &CDynUpdateContent::TransectResult,   &CDynUpdateContent::ZdmjFile,
    &CDynUpdateContent::TransectView,     &CDynUpdateContent::SlopeLine,
    &CDynUpdateContent::LandUseView,      &CDynUpdateContent::SubgradeDsgnTable,
    &CDynUpdateContent::LandUseTable,     &CDynUpdateContent::EWKTable,
    &CDynUpdateContent::SubgradeEWKTable, &CDynUpdateContent::SlopeAreaTable,
    &CDynUpdateContent::SlopeWorksTable,
};

// An empty path counts as missing, which is how the empty results of UserXml and SystemXml drop
// out.
bool DynUpdateExists(const CString& path) {
    return !path.IsEmpty() && KV::IsExist(path);
}

// Gives an empty path while the application info is not set; SaveDynUpDateContent then refuses to
// save and GetDynUpdateContent keeps the defaults.
CString UserXml() {
    CString path;
    if (g_pVorlAppInfo) path.Format(L"%s\\DynUpdate.xml", g_pVorlAppInfo->UserSettingsDir());
    return path;
}

CString SystemXml() {
    CString path;
    if (g_pVorlAppInfo) path.Format(L"%s\\Sys\\DynUpdate.xml", g_pVorlAppInfo->Location());
    return path;
}

// Makes the user's copy from the system copy when it is missing.
void EnsureUserXml(const CString& user) {
    const CString system = SystemXml();
    if (DynUpdateExists(user) || !DynUpdateExists(system)) return;
    // TRUE makes CopyFile fail instead of overwriting a file that has appeared since the check.
    CopyFile(system, user, TRUE);
}

std::wstring SettingPath(CDynUpdate::EDataType kind) {
    return L"Setting[@Function=" +
           px::XPathLiteral(static_cast<const wchar_t*>(CDynUpdate::GetFunctionType(kind))) + L"]";
}

// A null document passes through as null, so a failed load and a file without UpdateStatus look
// the same to the callers.
px::NodePtr Root(const px::NodePtr& document) {
    if (!document) return nullptr;
    px::NodePtr root = document->FirstElement(L"UpdateStatus");
    return root;
}

// Only these spellings count. Anything else, such as "yes" or "1 ", returns the fallback, so a
// damaged attribute leaves the default in place.
BOOL ReadBool(const std::wstring& text, BOOL fallback) {
    if (text == L"1" || text == L"true" || text == L"TRUE" || text == L"True") return TRUE;
    if (text == L"0" || text == L"false" || text == L"FALSE" || text == L"False") return FALSE;
    return fallback;
}

// A tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 gives 2024年1月. The
// text must stay free of blanks, because BaseName finds the stamp by the last blank, and of
// colons, which Windows does not allow in file names.
CString Stamp(const std::tm& t) {
    CString text;
    text.Format(L"%d年%d月%d日%d时%d分%d秒", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                t.tm_sec);
    return text;
}

std::tm Now() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

// The drawing's name without the stamp of an earlier backup at its end.
CString BaseName(const CString& title) {
    CString name = title;
    name.Trim();
    // For example "A 2024年5月6日7时8分9秒" is cut at the last blank and leaves "A". The marks are
    // searched for inside the last word, so a stamp ending in _2 is recognised too. One stamp is
    // removed per call; a last word lacking any of the four marks leaves the name whole.
    const int blank = name.ReverseFind(L' ');
    if (blank < 0) return name;
    const CString last = name.Mid(blank + 1);
    for (const wchar_t* mark : {L"月", L"日", L"时", L"分"})
        if (last.Find(mark) < 0) return name;
    name = name.Left(blank);
    name.Trim();
    return name;
}

} // namespace

void SetDynUpdateLogSink(const CDynUpdateLogSink& sink) {
    g_sink = sink;
}

CDynUpdate::CDynUpdate() : m_files(0, 8) {
    SetInit();
}

CDynUpdate::CDynUpdate(EDataType kind, const wchar_t* stakeCode, const CDynUpdateContent& content)
    : m_files(0, 8) {
    SetInit();
    m_kind = kind;
    m_stakeCode = stakeCode ? stakeCode : L"";
    m_content = content;
}

CDynUpdate::~CDynUpdate() {
    FreeFileUndoDataArray();
    CloseWaitDlg();
    // The drawing backup is removed from disk when the update it was made for has not started;
    // once m_started is set, the file stays.
    if (!m_started && m_content.BackUpDwg && DynUpdateExists(m_dwgBackup)) DeleteFile(m_dwgBackup);
}

// Both constructors run this as well as GetDynUpdateContent, so m_wait must already be null or
// valid by then, since CloseWaitDlg deletes it.
void CDynUpdate::SetInit() {
    m_content.SetDefault();
    FreeFileUndoDataArray();
    m_kind = eNone;
    m_stakeCode.Empty();
    m_desc.Empty();
    m_dwgBackup.Empty();
    m_logGroup.Empty();
    CloseWaitDlg();
    m_logged = m_warned = m_started = false;
}

// The buffers are released through FreeData, so it has to run on each record before the array is
// emptied; shortening the array first would lose the pointers.
void CDynUpdate::FreeFileUndoDataArray() {
    for (int i = 0; i < m_files.length(); ++i)
        m_files[i].FreeData();
    m_files.setLogicalLength(0);
}

// A kind outside 0 to eDuanLian gives an empty name, which SaveDynUpDateContent takes as nothing
// to save.
CString CDynUpdate::GetFunctionType(EDataType kind) {
    const int k = static_cast<int>(kind);
    if (k < 0 || k > static_cast<int>(eDuanLian)) return CString();
    return kNames[k];
}

// Appends to types and reports whether it is non-empty, so pass an empty array: leftover entries
// would give true for a kind without files. The values are CProjManager::EFileType held as int,
// and GetDynUpdateContent casts them back.
bool CDynUpdate::GetModifyFileTypes(EDataType kind, AcArray<int>& types) {
    using P = CProjManager;
    switch (kind) {
    case eDaoXian:
        types.append(P::eTjd);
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
        types.append(P::eHdm);
        break;
    case eQiaoHanDingYi:
    case eQiaoHanBianJi:
    case eZongDuanZongHe:
        types.append(P::eZdData);
        break;
    case eZongDuanZiRan:
        types.append(P::eBgz);
        break;
    case eZongDuanSheJi:
        types.append(P::eBgs);
        break;
    case eChaoGaoJiaKuan:
        types.append(P::eCg);
        types.append(P::eJk);
        types.append(P::eCgt);
        break;
    case eChaoGaoTu:
        types.append(P::eCgt);
        break;
    case eHengDuanZiRan:
        types.append(P::eBghn);
        break;
    case eBianPoCanShu:
        types.append(P::eSpd);
        break;
    case eHuanTu:
        types.append(P::eHthn);
        break;
    case eWaTaiJie:
        types.append(P::eWtj);
        break;
    case eBianPoZiDong:
        types.append(P::eHdr);
        break;
    case eTuFangJieGuo:
        types.append(P::eEwk);
        break;
    default:
        break;
    }
    return !types.isEmpty();
}

// Fills in the file paths, then turns off the switches the kind does not affect. Switches are only
// cleared here, so one the user turned off stays off. For example eDaoXian keeps its four tables
// and BackUpDwg, and the other 18 of the 23 switches become FALSE.
void CDynUpdate::AdjustValue(EDataType kind, const wchar_t* stakeCode, CDynUpdateContent& c) {
    const CString code = stakeCode ? stakeCode : L"";
    CProjManager::GetFilePath(CProjManager::eBgz, code, c.BgzFilePath, false);
    CProjManager::GetFilePath(CProjManager::eBghn, code, c.BghnFilePath, false);
    CProjManager::GetFilePath(CProjManager::eHdr, code, c.HdrFilePath, false);
    CProjManager::GetFilePath(CProjManager::eEwk, code, c.EwkFilePath, false);
    CProjManager::GetFilePath(CProjManager::eZdmj, code, c.ZdmjFilePath, false);
    // Type 0 takes the stakes from the stake list file, so without that file it falls back to 1.
    // Types 1 and 2 are left alone.
    if (c.EwkFileStakeListType == 0 && !CProjManager::FileExist(CProjManager::eSl, code))
        c.EwkFileStakeListType = 1;

    const int k = static_cast<int>(kind);
    // Kinds past eTuFangJieGuo keep their switches as loaded; the paths and the stake list type
    // above are still set for them.
    if (k < 0 || k > static_cast<int>(eTuFangJieGuo)) return;

    // The switches this kind keeps as they were.
    std::vector<M> keep;
    auto sectionSet = [&] { keep.insert(keep.end(), std::begin(kSectionSet), std::end(kSectionSet)); };
    switch (kind) {
    case eDaoXian:
        keep = {&CDynUpdateContent::HorzCurveTable, &CDynUpdateContent::InterCurveTable,
                &CDynUpdateContent::StakeCoordTable, &CDynUpdateContent::BCStakeTable};
        break;
    case eQiaoHanDingYi:
    case eQiaoHanBianJi:
        sectionSet();
        keep.push_back(&CDynUpdateContent::ProfileView);
        break;
    case eZongDuanZiRan:
        sectionSet();
        keep.insert(keep.end(), {&CDynUpdateContent::ProfileView, &CDynUpdateContent::BghnFile,
                                 &CDynUpdateContent::StakeDimElev});
        break;
    case eZongDuanSheJi:
        sectionSet();
        keep.insert(keep.end(), {&CDynUpdateContent::ProfileView, &CDynUpdateContent::StakeDimElev,
                                 &CDynUpdateContent::VertCurveTable});
        break;
    case eZongDuanZongHe:
        sectionSet();
        keep.insert(keep.end(), {&CDynUpdateContent::ProfileView, &CDynUpdateContent::RoadDim});
        break;
    case eChaoGaoJiaKuan:
        sectionSet();
        keep.insert(keep.end(), {&CDynUpdateContent::ProfileView, &CDynUpdateContent::RoadWidenTable});
        break;
    case eChaoGaoTu:
        keep.push_back(&CDynUpdateContent::ProfileView);
        break;
    case eHengDuanZiRan:
        sectionSet();
        keep.push_back(&CDynUpdateContent::BgzFile);
        // For this kind the elevation labels and the profile view hang on the ground elevation
        // file, so they survive only while BgzFile is on. The dialog applies the same condition to
        // kind 17.
        if (c.BgzFile)
            keep.insert(keep.end(), {&CDynUpdateContent::StakeDimElev, &CDynUpdateContent::ProfileView});
        break;
    case eTuFangJieGuo:
        keep = {&CDynUpdateContent::TransectView, &CDynUpdateContent::EWKTable,
                &CDynUpdateContent::SubgradeEWKTable, &CDynUpdateContent::SlopeAreaTable,
                &CDynUpdateContent::SlopeWorksTable};
        break;
    default:
        sectionSet();
        break; // 1-9, 18-21
    }
    // The backup choice does not depend on the kind, so it is kept for each of them.
    keep.push_back(&CDynUpdateContent::BackUpDwg);
    for (const DynUpdateSwitch& s : kDynUpdateSwitches) {
        bool kept = false;
        for (M m : keep)
            kept = kept || m == s.member;
        if (!kept) c.*s.member = FALSE;
    }
}

CDynUpdateContent& CDynUpdate::GetDynUpdateContent(EDataType kind, const wchar_t* stakeCode) {
    // The reset comes first because it supplies the defaults that ReadBool falls back on and drops
    // the last run's undo copies. It also empties m_stakeCode, so stakeCode must not point into
    // that member.
    SetInit();
    m_kind = kind;
    m_stakeCode = stakeCode ? stakeCode : L"";

    const CString user = UserXml();
    EnsureUserXml(user);
    if (DynUpdateExists(user)) {
        const px::NodePtr setting = px::SelectFirst(
            Root(px::LoadFile(static_cast<const wchar_t*>(user), nullptr)), SettingPath(kind));
        if (setting) {
            for (const DynUpdateSwitch& s : kDynUpdateSwitches)
                if (const std::wstring* v = setting->Attribute(s.key))
                    m_content.*s.member = ReadBool(*v, m_content.*s.member);
            if (const std::wstring* v = setting->Attribute(kStakeListKey)) {
                // Other values leave the default type in place; for "2" the subtraction of
                // character codes gives 2.
                if (*v == L"0" || *v == L"1" || *v == L"2") m_content.EwkFileStakeListType = (*v)[0] - L'0';
            }
        }
    }
    // Must follow the loading, or a stored switch could turn on something this kind does not
    // affect.
    AdjustValue(kind, m_stakeCode, m_content);

    // No undo copy is taken here for eHengDuanZiRan, although GetModifyFileTypes names a file type
    // for it; a caller that wants one has to call SetBackUpFiles itself.
    if (kind != eHengDuanZiRan) {
        AcArray<int> types;
        if (GetModifyFileTypes(kind, types)) {
            AcArray<CProjManager::EFileType> fileTypes;
            for (int i = 0; i < types.length(); ++i)
                fileTypes.append(static_cast<CProjManager::EFileType>(types[i]));
            CStringArray paths, existing;
            CProjManager::GetFilePath(fileTypes, m_stakeCode, paths, true);
            for (int i = 0; i < paths.GetSize(); ++i)
                if (DynUpdateExists(paths[i])) existing.Add(paths[i]);
            SetBackUpFiles(existing);
        }
    }
    return m_content;
}

// Rewrites the Setting element of this kind alone and keeps those of other kinds as loaded.
// SelectAll has no attribute, so it is not remembered between runs.
bool CDynUpdate::SaveDynUpDateContent(EDataType kind, CDynUpdateContent& content) {
    const CString name = GetFunctionType(kind);
    const CString user = UserXml();
    if (name.IsEmpty() || user.IsEmpty()) return false;
    // g_pVorlAppInfo is not null here, because UserXml gives a non-empty path only when it is set.
    SHCreateDirectory(nullptr, g_pVorlAppInfo->UserSettingsDir());
    EnsureUserXml(user);

    px::NodePtr document, root;
    if (DynUpdateExists(user)) {
        document = px::LoadFile(static_cast<const wchar_t*>(user), nullptr);
        root = Root(document);
        // An existing file without a readable UpdateStatus root is left as it is and not replaced
        // by a new one.
        if (!root) return false;
    } else {
        document = px::Node::Make(px::kDocument);
        root = px::Node::Make(px::kElement, L"UpdateStatus");
        document->Append(root);
    }
    px::NodePtr setting = px::SelectFirst(root, SettingPath(kind));
    if (!setting) {
        setting = px::Node::Make(px::kElement, L"Setting");
        setting->SetAttribute(L"Function", static_cast<const wchar_t*>(name));
        root->Append(setting);
    }
    for (const DynUpdateSwitch& s : kDynUpdateSwitches)
        setting->SetAttribute(s.key, content.*s.member ? L"1" : L"0");
    setting->SetAttribute(kStakeListKey, std::to_wstring(content.EwkFileStakeListType));
    return px::SaveFile(*document, static_cast<const wchar_t*>(user));
}

void CDynUpdate::SetBackUpFile(const wchar_t* path) {
    CStringArray paths;
    paths.Add(path ? path : L"");
    SetBackUpFiles(paths);
}

// Replaces the earlier undo copies instead of adding to them, and skips missing files. The array
// takes over the buffer of a valid record, so only an invalid one is freed here.
void CDynUpdate::SetBackUpFiles(const CStringArray& paths) {
    FreeFileUndoDataArray();
    for (int i = 0; i < paths.GetSize(); ++i) {
        if (!DynUpdateExists(paths[i])) continue;
        CFileUndoData data(paths[i]);
        if (data.m_bValid)
            m_files.append(data);
        else
            data.FreeData();
    }
}

// True means the update may go on, which includes the switch being off and this run's backup
// already being on disk. m_dwgBackup is set only after a successful write, so a failed call can be
// repeated.
bool CDynUpdate::BackUpDwg() {
    if (!m_content.BackUpDwg || DynUpdateExists(m_dwgBackup)) return true;
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return false;
    CString project;
    DL::GetCurPrjDir(project);
    // Without a project there is no backup folder (never "\BackUp" at the
    // root of the drive).
    if (project.IsEmpty()) return false;
    CString folder;
    folder.Format(L"%s\\BackUp", static_cast<const wchar_t*>(project));
    SHCreateDirectory(nullptr, folder);

    const CString stamp = Stamp(Now());
    const CString name = BaseName(KV::GetFileTitle(db->filename()));
    // A backup of the same second keeps the earlier one.
    CString path;
    path.Format(L"%s\\%s %s.dwg", static_cast<const wchar_t*>(folder), static_cast<const wchar_t*>(name),
                static_cast<const wchar_t*>(stamp));
    // If "A stamp.dwg" is taken, "A stamp_2.dwg" is tried next, then _3, until a free name is
    // found.
    for (int n = 2; DynUpdateExists(path); ++n)
        path.Format(L"%s\\%s %s_%d.dwg", static_cast<const wchar_t*>(folder),
                    static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(stamp), n);
    // Written as a copy: the drawing keeps its own file name.
    const Acad::ErrorStatus es = db->dxfOut(path);
    if (es != Acad::eOk) {
        DebugPrintf(L"备份文件错误,代码=%s", acadErrorStatusText(es));
        return false;
    }
    m_dwgBackup = path;
    return true;
}

void CDynUpdate::SetTipMsg(const wchar_t* text) {
    m_tip = text ? text : L"";
    // Created with the first message and reused for later ones until CloseWaitDlg.
    if (m_wait == nullptr) m_wait = new Tarvel::CWaitDlg(acedGetAcadFrame(), false);
    m_wait->Show(m_tip);
}

void CDynUpdate::CloseWaitDlg() {
    delete m_wait;
    m_wait = nullptr;
    m_tip.Empty();
}

void CDynUpdate::AddUpdateLog(int kind, const wchar_t* text, const AcArray<AcDbObjectId>* ids,
                              const AcArray<AcDbExtents>* areas, CStringArray* layouts) {
    // The title is built with the first message and kept until SetInit, so the messages of one run
    // share one group even when the clock moves on.
    if (m_logGroup.IsEmpty()) {
        const std::tm t = Now();
        wchar_t clock[16] = {};
        std::wcsftime(clock, 16, L"%H:%M:%S", &t);
        m_logGroup.Format(L"%s %s %s", static_cast<const wchar_t*>(m_stakeCode),
                          static_cast<const wchar_t*>(GetFunctionType(m_kind)), clock);
    }
    // Kinds 1 and 2 make ShowUpdateRecord show the group whatever the user's tip setting is.
    if (kind == 1 || kind == 2) m_warned = true;
    if (g_sink.addMsg)
        g_sink.addMsg(kind, m_logGroup, text, ids != nullptr || areas != nullptr, ids, areas, layouts);
    m_logged = true;
}

void CDynUpdate::ShowUpdateRecord() {
    if (!m_logged) return;
    const bool visible = g_sink.paletteVisible && g_sink.paletteVisible();
    // With tip setting 1 and no warning, the group is shown only if the palette is already open;
    // in the other cases it is shown regardless.
    if (m_warned || CDynUpdateContent::TipRecordType() != 1 || visible)
        if (g_sink.showGroup) g_sink.showGroup(m_logGroup);
}

// The wait dialog and its text are not carried over, so the copy opens its own at its first
// SetTipMsg.
CDynUpdate* CDynUpdate::Clone() const {
    auto* copy = new CDynUpdate(m_kind, m_stakeCode, m_content);
    copy->m_desc = m_desc;
    copy->m_dwgBackup = m_dwgBackup;
    copy->m_logGroup = m_logGroup;
    copy->m_logged = m_logged;
    copy->m_warned = m_warned;
    copy->m_started = m_started;
    for (int i = 0; i < m_files.length(); ++i) {
        CFileUndoData data = m_files[i];
        if (data.m_pData && data.m_nSize) {
            // Each object frees its own buffers, so the copy needs separate memory; a shared
            // pointer would be freed twice.
            data.m_pData = new unsigned char[data.m_nSize];
            std::memcpy(data.m_pData, m_files[i].m_pData, data.m_nSize);
        } else {
            // With no bytes to copy, null keeps the new record from holding the source's pointer.
            data.m_pData = nullptr;
        }
        copy->m_files.append(data);
    }
    return copy;
}
