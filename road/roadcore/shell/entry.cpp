// The road library's shell: start-up (application information, commands,
// host frame title, welcome line, user settings files, the vertical-curve
// switch), the drafting defaults every drawing receives as it loads, the
// commands of the groups "ROADCORE" and "KV", and the unload.
#include "roadcore/curves/alignchoice.h"
#include "roadcore/curvetools/stakelabeller.h"
#include "roadcore/frame/aboutdlg.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/blinker.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/framedialogs.h"
#include "roadcore/frame/frameicons.h"
#include "roadcore/frame/mousetip.h"
#include "roadcore/frame/preview.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/startup.h"
#include "roadcore/update/brokenchainsync.h"
#include "roadcore/update/dynupdate.h"
#include "roadcore/update/messages.h"
#include "roadcore/update/msgpalette.h"
#include "roadcore/update/restorepoints.h"
#include "roadlisp.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"
#include "hostui/hostwnd.h"
#include "hostui/palette.h"
#include "modulekit/entry.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"

#include "db/dbdict.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "mfc/collections.h"
#include "rx/dynlinker.h"
#include "win/cursor.h"
#include "win/files.h"

#include <cstdlib>
#include <cwchar>

int g_nVerticalCurveFormula = 1;

namespace {

HINSTANCE g_hRoadcoreInstance = nullptr;

constexpr const wchar_t* kGroup = L"ROADCORE";
constexpr const wchar_t* kSharedGroup = L"KV";
constexpr int kDefaultScale = 1000;
constexpr double kDefaultTextHeight = 2.5;

// ---------------------------------------------------------------------------
// Start-up

// Titles of the two editions.
const wchar_t* ShortProductName() {
    return g_pVorlAppInfo != nullptr && g_pVorlAppInfo->IsProductQEL() ? L"Tarvel交通设施"
                                                                       : L"Tarvel市政道路";
}

// The edition's icon, large and small, on the host's frame.
void SetFrameIcon() {
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (frame == nullptr) return;
    HICON icon = LoadIcon(g_hRoadcoreInstance, MAKEINTRESOURCE(roadframe::EditionIcon(g_pVorlAppInfo)));
    if (icon == nullptr) return;
    frame->SetIcon(icon, TRUE);
    frame->SetIcon(icon, FALSE);
    frame->UpdateWindow();
}

void SetFrameTitle() {
    KV::SetSoftType(static_cast<KV_SOFTTYPE>(1));
    CString title;
    title.Format(L"%s %s", ShortProductName(), g_pVorlAppInfo->Release());
    title.TrimRight();
    if (CMDIFrameWnd* frame = acedGetAcadFrame()) frame->SetWindowText(title);
}

// A line of CopyFileList.txt names a file below the settings folder: no
// drive, no root and no ".." step out of it.
bool IsPlainSettingsName(const CString& line) {
    if (line.IsEmpty() || line[0] == L'\\' || line[0] == L'/' || line.Find(L':') >= 0) return false;
    CString padded = L"\\" + line + L"\\";
    padded.Replace(L'/', L'\\');
    return padded.Find(L"\\..\\") < 0;
}

// Copies the user settings files that the user's folder still lacks.
void CopyMissingUserFiles() {
    const CString sys = g_pVorlAppInfo->SysSettingsDir(), user = g_pVorlAppInfo->UserSettingsDir();
    if (sys.IsEmpty() || user.IsEmpty()) return;
    CStringArray lines;
    CString list;
    list.Format(L"%s\\CopyFileList.txt", sys.GetString());
    if (KV::ReadTextFileToStringArray(list, lines, true, nullptr, nullptr) != 0) return;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& name = lines[i];
        if (!IsPlainSettingsName(name)) {
            DebugPrintf(L"\nUnexpect CopyFileList line:%s", name.GetString());
            continue;
        }
        CString from, to;
        from.Format(L"%s\\%s", sys.GetString(), name.GetString());
        to.Format(L"%s\\%s", user.GetString(), name.GetString());
        CopyFile(from, to, TRUE); // a file the user has is never replaced
    }
}

void ReadVerticalCurveSwitch() {
    g_nVerticalCurveFormula = 1;
    if (*g_pVorlAppInfo->Location() == L'\0') return;
    CString path;
    path.Format(L"%s\\sys\\kvvrcfg.ini", g_pVorlAppInfo->Location());
    INISetting ini;
    ini.SetFilePath(path);
    g_nVerticalCurveFormula = KV::GetSettingInteger(ini, L"竖曲线公式", 1, L"竖曲线公式");
}

// ---------------------------------------------------------------------------
// Commands

// CMDECHO off while a value is asked, back as it was on every path.
class EchoOff {
public:
    EchoOff() {
        KV::GetCADVar(L"CMDECHO", m_echo);
        KV::SetCADVar(L"CMDECHO", 0);
    }
    ~EchoOff() { KV::SetCADVar(L"CMDECHO", m_echo); }

private:
    int m_echo = 1;
};

void AboutCommand() {
    roadframe::ShowAboutBox(g_hRoadcoreInstance);
}

void ScaleCommand() {
    EchoOff echo;
    int scale = kDefaultScale;
    if (!DL::GetDrawingScale(scale)) scale = kDefaultScale;
    acedInitGet(6, nullptr);
    CString prompt;
    prompt.Format(L"\n输入图纸比例<%d>:", scale);
    int value = scale;
    const int rc = acedGetInt(prompt, &value);
    if (rc != RTNORM && rc != RTNONE) return;
    if (rc == RTNONE) value = scale;
    DL::SetDrawingScale(value);
}

void TextHeightCommand() {
    EchoOff echo;
    double height = kDefaultTextHeight;
    if (!DL::GetTextHeight(height)) height = kDefaultTextHeight;
    acedInitGet(6, nullptr);
    CString prompt;
    prompt.Format(L"\n输入字高<%.3f>:", height);
    double value = height;
    const int rc = acedGetReal(prompt, &value);
    if (rc != RTNORM && rc != RTNONE) return;
    DL::SetTextHeight(rc == RTNONE ? height : value);
}

void DecimalsCommand() {
    EchoOff echo;
    int decimals = road::kDefaultDecimals;
    if (!DL::GetDimPrec(decimals)) decimals = road::kDefaultDecimals;
    acedInitGet(4, nullptr);
    CString prompt;
    prompt.Format(L"\n输入小数点后保留位数<%d>:", decimals);
    int value = decimals;
    const int rc = acedGetInt(prompt, &value);
    if (rc != RTNORM && rc != RTNONE) return;
    DL::SetDimPrec(rc == RTNONE ? decimals : value);
}

void DataUndoCommand() {
    CUndoManager::DataUndo();
}

void ShowRecordCommand() {
    CAdUiPaletteSet* set = GetMessagePaletteSet(true);
    if (set != nullptr && !set->IsWindowVisible()) RDMsgWnd::ShowMsgWnd(true);
}

// Lists an entity's extended records; false when the command ends.
bool ListRecords(const ads_name name) {
    AcDbObjectId id;
    AcDbObject* object = nullptr;
    if (acdbGetObjectId(id, name) != Acad::eOk || acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n打开实体失败!");
        return false;
    }
    const AcDbObjectId dictId = object->extensionDictionary();
    object->close();
    if (dictId.isNull()) {
        acutPrintf(L"\n实体没有扩展记录!");
        return true;
    }
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n打开扩展字典失败!");
        return false;
    }
    acutPrintf(L"\n字典中的扩展记录名如下:");
    bool goOn = true;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; goOn && !it->done(); it->next()) {
        const CString entry = it->name();
        acutPrintf(L"\n(\"扩展记录名:%s\")", entry.GetString());
        AcDbObjectId recordId;
        if (dict->getAt(entry, recordId) != Acad::eOk) {
            acutPrintf(L"\n指定的扩展字典名没有找到!");
            continue;
        }
        AcDbXrecord* record = nullptr;
        if (acdbOpenObject(record, recordId, AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n打开实体失败!");
            goOn = false;
            break;
        }
        resbuf* data = nullptr;
        record->rbChain(&data);
        record->close();
        modulekit::RbChain owned(data);
        KV::printResbufChain(owned.get());
        acutPrintf(L"\n---------------------");
    }
    delete it;
    dict->close();
    return goOn;
}

void ListRecordsCommand() {
    const wchar_t* prompts[2] = {L"请选择实体:", L"\n用户取消!"};
    for (;;) {
        ads_name ss;
        if (acedSSGet(L"_:$:S", prompts, nullptr, nullptr, ss) != RTNORM) return;
        std::int32_t count = 0;
        acedSSLength(ss, &count);
        bool goOn = count > 0;
        for (std::int32_t i = 0; goOn && i < count; ++i) {
            ads_name ent;
            if (acedSSName(ss, i, ent) == RTNORM) goOn = ListRecords(ent);
        }
        acedSSFree(ss);
        if (!goOn) return;
    }
}

// ---------------------------------------------------------------------------
// The drafting defaults of a drawing, from the settings file where the
// drawing lacks them.

// A setting's number: one that is no number is named, the default used.
int SettingInt(const CString& text, const wchar_t* def, const wchar_t* key) {
    return KV::SettingInteger(text, KV::SettingInteger(def, 0, key), key);
}
double SettingReal(const CString& text, const wchar_t* def, const wchar_t* key) {
    return KV::SettingNumber(text, KV::SettingNumber(def, 0.0, key), key);
}

// The settings file's values for the drawing defaults: the project copy,
// found (and made, or reported missing) once for the drawing, not once a
// value; the defaults without it.
class DefaultsSource {
public:
    CString Get(const wchar_t* key, const wchar_t* def, const wchar_t* section) {
        if (!m_looked) {
            m_looked = true;
            CString path;
            if (DL::FindWorkFile(path, L"KvVrCfg.ini")) {
                m_ini.SetFilePath(path);
                m_found = true;
            }
        }
        return m_found ? m_ini.GetSetting(key, def, section) : CString(def);
    }

private:
    INISetting m_ini;
    bool m_looked = false, m_found = false;
};

void ApplyDrawingDefaults() {
    constexpr const wchar_t* kGlobal = L"全局出图设置";
    constexpr const wchar_t* kWidths = L"路宽范围";
    DefaultsSource file;
    int i = 0;
    double d = 0;
    CString s;
    if (!DL::GetDrawingScale(i)) {
        const int scale = SettingInt(file.Get(L"绘图比例", L"1000", kGlobal), L"1000", L"绘图比例");
        DL::SetDrawingScale(scale > 0 ? scale : kDefaultScale);
    }
    const struct {
        bool (*get)(double&);
        bool (*set)(double);
        const wchar_t *key, *def, *section;
    } reals[] = {{DL::GetTextHeight, DL::SetTextHeight, L"文字大小", L"2.5", kGlobal},
                 {DL::GetTextWidthFactor, DL::SetTextWidthFactor, L"宽度因子", L"1", kGlobal}};
    const struct {
        bool (*get)(int&);
        bool (*set)(int);
        const wchar_t *key, *def;
    } ints[] = {{DL::GetDimPrec, DL::SetDimPrec, L"标注位数", L"3"},
                {DL::GetAngForm, DL::SetAngForm, L"角度格式", L"0"},
                {DL::GetAngPrec, DL::SetAngPrec, L"角度精度", L"0"}};
    for (const auto& r : reals)
        if (!r.get(d)) r.set(SettingReal(file.Get(r.key, r.def, r.section), r.def, r.key));
    for (const auto& n : ints)
        if (!n.get(i)) n.set(SettingInt(file.Get(n.key, n.def, kGlobal), n.def, n.key));
    if (!DL::GetTextStyle(s)) DL::SetTextStyle(file.Get(L"文字样式", L"hz", kGlobal));
    if (!DL::GetLRoadWidRange(d)) DL::SetLRoadWidRange(SettingReal(file.Get(L"中线左侧", L"50.0", kWidths), L"50.0", L"中线左侧"));
    if (!DL::GetRRoadWidRange(d)) DL::SetRRoadWidRange(SettingReal(file.Get(L"中线右侧", L"50.0", kWidths), L"50.0", L"中线右侧"));
}

// ---------------------------------------------------------------------------
// The module

// The alignment chooser in place before the library set its own.
HhQx::AlignmentChooser g_previousChooser = nullptr;

void Init(void* appId) {
    g_hRoadcoreInstance = static_cast<HINSTANCE>(appId);
    g_pVorlAppInfo = new CVorlAppInfo();
    g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
    if (!g_pVorlAppInfo->ReadAppInfo())
        DebugPrintf(L"\nUnexpect roadcore: no application information under %s", g_pVorlAppInfo->RegPath());

    const struct {
        const wchar_t* group;
        const wchar_t* name;
        int flags;
        AcRxFunctionPtr fn;
    } commands[] = {
        {kGroup, L"KVVRABOUT", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, AboutCommand},
        {kGroup, L"VRHTBL", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, ScaleCommand},
        {kGroup, L"VRWZDX", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, TextHeightCommand},
        {kGroup, L"VRBZWS", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, DecimalsCommand},
        {kGroup, L"DATAUNDO", ACRX_CMD_SESSION | ACRX_CMD_USEPICKSET, DataUndoCommand},
        {kGroup, L"SHOWRECORD", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, ShowRecordCommand},
        {kSharedGroup, L"KZJL", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, ListRecordsCommand},
    };
    for (const auto& c : commands)
        acedRegCmds->addCommand(c.group, c.name, c.name, c.flags, c.fn);

    struct ModuleResources {
        ModuleResources() { acDocManager->pushResourceHandle(g_hRoadcoreInstance); }
        ~ModuleResources() { acDocManager->popResourceHandle(); }
    } resources;
    SetFrameIcon();
    SetFrameTitle();
    acutPrintf(L"\n欢迎您使用%s!", ShortProductName());
    CopyMissingUserFiles();
    ReadVerticalCurveSwitch();
    g_previousChooser = HhQx::SetAlignmentChooser(roadframe::ChooseAlignmentByDialog);
    stakelabels::InstallLabeller();
    // The dynamic update's log goes to the message palette's store.
    CDynUpdateLogSink sink;
    sink.addMsg = [](int kind, const wchar_t* group, const wchar_t* text, bool bind,
                     const AcArray<AcDbObjectId>* ids, const AcArray<AcDbExtents>* areas,
                     CStringArray* layouts) {
        return RDMsgWnd::AddMsg(static_cast<RDMsgWnd::EMsgType>(kind), group, text, bind, ids, areas,
                                layouts);
    };
    sink.paletteVisible = [] { return IsPaletteSetVisible(GetMessagePaletteSet(false)); };
    sink.showGroup = [](const wchar_t* group) {
        RDMsgWnd::ShowMsgWnd(true);
        RDMsgWnd::SelectGroup(group);
    };
    SetDynUpdateLogSink(sink);
    roadupdate::InstallBrokenChainSync();
}

// Also after a partial Init.
void Unload() {
    stakelabels::RemoveLabeller();
    roadupdate::RemoveBrokenChainSync();
    SetDynUpdateLogSink(CDynUpdateLogSink{});
    HhQx::AlignmentChooser current = HhQx::SetAlignmentChooser(g_previousChooser);
    if (current != roadframe::ChooseAlignmentByDialog) HhQx::SetAlignmentChooser(current); // not ours: kept
    g_previousChooser = nullptr;
    roadframe::EndTwinkle();  // no tick may call into the unloaded library
    DestroyFollowMouseTip();  // its timer and mouse watch go with it
    roadframe::EndPreviews(); // no blink timer calls into the unloaded library
    acedRegCmds->removeGroup(kGroup);
    acedRegCmds->removeCmd(kSharedGroup, L"KZJL"); // the group is shared with other modules
    delete g_pVorlAppInfo;
    g_pVorlAppInfo = nullptr;
    DestroyMessagePalette();
    FreeMessageData();
    roadlisp::DropSharedStakeModels();
}

const modulekit::Module kModule{.name = L"roadcore",
                                .lisp = &roadlisp::kTable,
                                .init = Init,
                                .unload = Unload,
                                .loadDrawing = ApplyDrawingDefaults,
                                .unloadDrawing = roadlisp::DropSharedStakeModel};

} // namespace

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(kModule, msg, appId);
}
