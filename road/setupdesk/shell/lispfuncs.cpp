// The module's LISP functions. Each reads its own arguments; the table's
// codes are the row positions (1 to 29), which the suite's menus rely on.
#include "shell.h"
#include "commonkit/rowfile.h"

#include "setupdesk/borders/bordersetup.h"
#include "setupdesk/project/dockpane.h"
#include "setupdesk/project/mainfiles.h"
#include "setupdesk/project/newproject.h"
#include "setupdesk/settings/cmdmanager.h"
#include "setupdesk/settings/coordrelation.h"
#include "setupdesk/settings/dimset.h"
#include "setupdesk/settings/generalset.h"
#include "setupdesk/settings/layermanage.h"
#include "setupdesk/settings/settingmana.h"
#include "setupdesk/titleframes/borderguide.h"
#include "setupdesk/titleframes/tkguide.h"
#include "setupdesk/tools/drawtools.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/modulecalls.h"
#include "roadstore/curprj.h"

#include "base/crt.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "hostui/hostwnd.h"
#include "hostui/palette.h"
#include "ui/commdlg.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace setupdesk::shell {
namespace {

using modulekit::IsText;

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kTestProjectName = L"测试工程";

CWnd* HostFrame() {
    return acedGetAcadFrame();
}

// The first argument when it is a text, else null.
const wchar_t* TextArg() {
    // The pointer refers to the text inside the argument list; nothing is copied.
    const resbuf* rb = acedGetArgs();
    return IsText(rb) ? rb->resval.rstring : nullptr;
}

int RetBool(bool value) {
    // T or nil is the value the LISP caller sees. The C++ result is RTNORM in both cases, so a nil
    // answer does not count as a failed call.
    value ? acedRetT() : acedRetNil();
    return RTNORM;
}

// --- Dialogs of the settings ------------------------------------------------

int SettingManageFn() {
    CString list;
    list.Format(L"%s\\sys\\SettingMana.xml", g_pVorlAppInfo ? g_pVorlAppInfo->Location() : L"");
    // The dialog opens only when its list file exists; otherwise the message names the full path
    // that was tried.
    if (KV::IsExist(list)) {
        // Makes this module's resources current until the end of the scope, so it has to be
        // declared before the dialog is constructed. The other dialog functions here rely on the
        // same order.
        CAcModuleResourceOverride resources;
        CSettingManaDlg(HostFrame()).DoModal();
        return RTNORM;
    }
    CString text;
    text.Format(L"缺少配置文件\"%s\",请确认正确安装本软件或者与Tarvel客服人员联系.", list.GetString());
    MessageBox(nullptr, text, kCaption, MB_OK | MB_ICONERROR);
    return RTNORM;
}

int CommandManageFn() {
    const resbuf* rb = acedGetArgs();
    // Without a numeric first argument the kind stays 1. The value sits in a union, so the type
    // code decides whether rint or rlong may be read.
    int kind = 1;
    if (rb && (rb->restype == RTSHORT || rb->restype == RTLONG))
        kind = rb->restype == RTSHORT ? rb->resval.rint : static_cast<int>(rb->resval.rlong);
    CAcModuleResourceOverride resources;
    CCmdManagerDlg(kind, HostFrame()).DoModal();
    return RTNORM;
}

int LayerManageFn() {
    // Declared first and therefore released last: the document stays locked for as long as the
    // modal dialog can change the drawing.
    AcAxDocLock lock;
    CAcModuleResourceOverride resources;
    CLayerManageDlg(HostFrame()).DoModal();
    return RTNORM;
}

int GeneralSetFn() {
    AcAxDocLock lock;
    CAcModuleResourceOverride resources;
    CGeneralSetDlg(HostFrame(), nullptr).DoModal();
    return RTNORM;
}

int DimSetFn() {
    CAcModuleResourceOverride resources;
    CDimSetDlg(HostFrame(), nullptr).DoModal();
    return RTNORM;
}

int CoordSetFn() {
    CAcModuleResourceOverride resources;
    CCoordRelation(HostFrame(), nullptr).DoModal();
    return RTNORM;
}

int EntityDataDelFn() {
    CAcModuleResourceOverride resources;
    CEntityDataDelDlg(HostFrame(), nullptr).DoModal();
    return RTNORM;
}

int ReplaceTextStyleFn() {
    return setupdesk::ReplaceTextStyle(nullptr);
}

int RotateDrawingFn() {
    return setupdesk::RotateDrawing();
}

// --- Projects ---------------------------------------------------------------

int NewProjectFn() {
    // Nil is set before anything can fail, so each early return answers nil, and only a later
    // RetBool replaces it. The other project functions that start this way depend on the same
    // order.
    acedRetNil();
    if (!g_pDockPane) return RTNORM;
    const wchar_t* path = TextArg();
    if (!path) {
        // T only for a project made; a cancelled dialog is said so (a
        // project file that cannot be made is named by the pane).
        CString why;
        if (g_pDockPane->NewProject(true, &why)) return RetBool(true);
        if (!why.IsEmpty()) acutPrintf(L"\n没有新建工程：%s。", why.GetString());
        return RTNORM;
    }
    // The folder of a project named by its file is made when missing.
    CString folder = path;
    const int slash = std::max(folder.ReverseFind(L'\\'), folder.ReverseFind(L'/'));
    // For "T:\Prj\A1\A1.dlproj" this makes "T:\Prj\A1" along with missing parents. The result is
    // ignored because a folder that already exists is reported as an error too; whether the
    // project file can be made is decided by the next call.
    if (slash > 0) SHCreateDirectoryEx(nullptr, folder.Left(slash), nullptr);
    if (!g_pDockPane->CreateProjectFile(path, kTestProjectName)) return RTNORM;
    g_pDockPane->AddProjectEntry(path);
    return RetBool(true);
}

int OpenProjectFn() {
    if (g_pDockPane) g_pDockPane->OpenProject();
    return RTNORM;
}

int ProjectManageFn() {
    // A toggle: the pane is hidden when visible and shown when not.
    if (g_pDockPane) ShowPane(!g_pDockPane->IsWindowVisible());
    return RTNORM;
}

int SaveProjectFn() {
    acedRetNil();
    if (!g_pDockPane) return RTNORM;
    const resbuf* rb = acedGetArgs();
    // No argument is allowed and passes null to the pane, but an argument that is not a text
    // answers nil and saves nothing.
    if (rb && !IsText(rb)) return RTNORM;
    return RetBool(g_pDockPane->SaveProject(rb ? rb->resval.rstring : nullptr));
}

int LoadProjectFn() {
    acedRetNil();
    const wchar_t* path = TextArg();
    if (!g_pDockPane || !path) return RTNORM;
    // A file that is not there leaves the project open before as it is,
    // and the answer says so.
    if (!g_pDockPane->OpenProject(path)) {
        acutPrintf(L"\n工程没有打开：工程文件“%s”不存在。", path);
        return RTNORM;
    }
    return RetBool(true);
}

int SetProjectRootFn() {
    acedRetNil();
    const wchar_t* folder = TextArg();
    if (!g_pDockPane || !folder) return RTNORM;
    return RetBool(g_pDockPane->LoadAllProjects(folder));
}

int AddToProjectFn() {
    acedRetNil();
    // No argument at all is a wrong call: told, and the expression fails.
    if (!acedGetArgs()) {
        modulekit::LispArgs(nullptr, L"kv_addtoproject").String(L"path");
        modulekit::FailCall();
        return RTERROR;
    }
    const wchar_t* path = TextArg();
    if (!g_pDockPane || !path) return RTNORM;
    // T when the file is in the project now; nil, the file named, when the
    // project cannot take it (the pane says why) or none is open.
    const ProjectAddition added = g_pDockPane->PutFileInProject(path, true);
    // Only this outcome is reported here. A file that was already listed counts as success just
    // like one added now.
    if (added == ProjectAddition::kNoProject) acutPrintf(L"\n文件“%s”没有添加到当前工程：没有打开的工程。", path);
    return RetBool(added == ProjectAddition::kAdded || added == ProjectAddition::kAlreadyListed);
}

int AddDataFileFn() {
    if (const wchar_t* path = TextArg(); path && g_pDockPane) g_pDockPane->AddFileToProject(path, true);
    return RTNORM;
}

int CheckDrawingProjectFn() {
    acedRetNil();
    if (!g_pDockPane || !curDoc()) return RTNORM;
    const CString drawing = curDoc()->fileName();
    // A drawing that was never saved has a bare name such as "Drawing1.dwg", so a name without any
    // folder separator is taken as unsaved and cannot be put in a project.
    if (drawing.Find(L'\\') < 0 && drawing.Find(L'/') < 0) {
        MessageBox(HostFrame()->GetSafeHwnd(), L"文件尚未保存，请先保存文件！", kCaption,
                   MB_OK | MB_ICONINFORMATION);
        return RTNORM;
    }
    if (g_pDockPane->IsDrawingInProject(drawing)) return RetBool(true);
    if (KV::MsgBox(HostFrame()->GetSafeHwnd(), L"当前图形不属于当前工程，要设置工程名吗？", MB_YESNO) !=
        IDYES)
        return RTNORM;
    CFileDialog dialog(TRUE, L"dlproj", nullptr, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       L"Tarvel市政道路工程文件(*.dlproj)|*.dlproj||", HostFrame());
    // The dialog structure stores only a pointer to the starting folder, so this string must live
    // until DoModal has returned.
    const CString root = g_pVorlAppInfo ? CString(g_pVorlAppInfo->ProjRootDir()) : CString();
    dialog.m_ofn.lpstrTitle = L"打开工程";
    dialog.m_ofn.lpstrInitialDir = root.GetString();
    if (dialog.DoModal() != IDOK) return RTNORM;
    // The order matters: the chosen project has to be open before the drawing is added, and the
    // addition has to be made before the project is saved. The pane is then asked again, so T
    // means that the drawing really is listed and not merely that the steps ran.
    g_pDockPane->ReloadProject(dialog.GetPathName());
    g_pDockPane->AddFileToProject(drawing, true);
    g_pDockPane->SaveProject();
    return RetBool(g_pDockPane->IsDrawingInProject(drawing));
}

int ProjectProDealFn() {
    // The pane is tested inside the callbacks, when they run, so a missing pane makes them answer
    // false instead of being dereferenced.
    return setupdesk::LispProjectProDeal([] { return g_pDockPane && g_pDockPane->OpenProject(); },
                                         [] { return g_pDockPane && g_pDockPane->NewProject(false); });
}

int ManageMainFileFn() {
    return setupdesk::LispManageMainFile(g_pDockPane);
}

int SetStakeCodesFn() {
    return setupdesk::LispSetStakeCodes(g_pDockPane);
}

int SearchAttributeFn() {
    return RTNORM;
}

int SetDynamicQueryFn() {
    // The presence of an argument switches the query on, not its value; a call without arguments
    // switches it off.
    if (g_pDockPane) g_pDockPane->SetDynamicQuery(acedGetArgs() != nullptr);
    return RTNORM;
}

// --- Borders ----------------------------------------------------------------

// The palette of the border setup palette set; null before its first use.
CBorderSetupPalette* BorderPalette() {
    // The cast also gives null when the active palette is of another type, so callers have a
    // single check to make.
    return g_pBorderPaletteSet ? dynamic_cast<CBorderSetupPalette*>(g_pBorderPaletteSet->GetActivePalette())
                               : nullptr;
}

int BorderSetupFn() {
    CMDIFrameWnd* frame = acedGetAcadFrame();
    // The set is built once; later calls only show it again.
    if (!g_pBorderPaletteSet) {
        CAcModuleResourceOverride resources;
        // The pointer owns the set until every step has succeeded. The global is assigned only at
        // the end, so a failed attempt leaves it null and the next call starts afresh.
        auto set = std::make_unique<CAdUiPaletteSet>();
        if (!set->Create(L"设置图框", WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 450), frame, 0x2E))
            return RTNORM;
        auto* palette = new CBorderSetupPalette;
        // AddPalette runs only if Create succeeded, and a negative index means that it failed. The
        // set does not own the palette, so on failure it is deleted here by hand, before the set's
        // window goes.
        if (!palette->Create(WS_CHILD | WS_VISIBLE, L"设置图框", set.get(), 1) ||
            set->AddPalette(palette) < 0) {
            delete palette;
            set->DestroyWindow();
            return RTNORM;
        }
        set->EnableDocking(CBRS_ALIGN_ANY);
        g_pBorderPaletteSet = set.release();
    }
    if (frame) frame->ShowControlBar(g_pBorderPaletteSet, TRUE, FALSE);
    return RTNORM;
}

// The n-th (from 0) blank-separated item of a LISP-style list text, its
// quotes removed; empty past the end.
CString ListItem(const wchar_t* text, int n) {
    // For the text (2 "A 3") item 0 is 2 and item 1 is A 3: a blank inside quotes does not
    // separate. The outer parentheses are optional, and each is removed on its own.
    CString body = text;
    body.Trim();
    if (body.Left(1) == L"(") body = body.Mid(1);
    if (body.Right(1) == L")") body = body.Left(body.GetLength() - 1);
    int index = 0;
    for (int at = 0; at < body.GetLength();) {
        while (at < body.GetLength() && body[at] == L' ')
            ++at;
        if (at >= body.GetLength()) break;
        CString item;
        if (body[at] == L'"') {
            // A quote that is never closed takes the rest of the text as its item.
            const int close = body.Find(L'"', at + 1);
            const int end = close < 0 ? body.GetLength() : close;
            item = body.Mid(at + 1, end - at - 1);
            // Steps over the closing quote. After an unclosed one this lies one past the end,
            // which the loop conditions allow for.
            at = end + 1;
        } else {
            const int blank = body.Find(L' ', at);
            const int end = blank < 0 ? body.GetLength() : blank;
            item = body.Mid(at, end - at);
            at = end;
        }
        // The index advances for each item, an empty "" included. Such an item comes back as empty
        // text, just as a position past the end does, so the caller cannot tell the two apart.
        if (index++ == n) return item;
    }
    return CString();
}

int DrawBorderFn() {
    const wchar_t* text = TextArg();
    if (!text) return RTNORM;
    int type = 0, index = 0; // the LISP caller's "(type index)"
    // For "(1 3)" the type is 1 and the index 3. Unless both read as whole numbers the function
    // ends without drawing.
    if (!KV::ReadWholeInt(ListItem(text, 0), type) || !KV::ReadWholeInt(ListItem(text, 1), index)) return RTNORM;
    CBorderManager manager;
    // Prepared before the prompt, so that the user is not asked for a corner when the border
    // cannot be set up.
    if (!manager.InitPreview(static_cast<BorderType>(type), index, false)) return RTNORM;
    if (HWND active = GetActiveWindow()) SetFocus(active);
    ads_point corner;
    // Any answer other than a point, Esc included, ends the command with nothing drawn.
    if (acedGetPoint(nullptr, L"\n请点取图框左下角点", corner) != RTNORM) return RTCAN;
    manager.DrawBorder(AcGePoint3d(corner[0], corner[1], corner[2]));
    return RTNORM;
}

int BorderGuideFn() {
    CAcModuleResourceOverride resources;
    CBorderGuideDlg guide(HostFrame());
    const INT_PTR answer = guide.DoModal();
    if (answer == IDCANCEL) return RTCAN;
    // Closing the guide with OK is not enough: without a saved border the call fails, whereas a
    // cancel above is reported as RTCAN.
    if (answer != IDOK || !guide.m_bSaved) return RTERROR;
    // The guide works without the palette set and does not create it. When the panel exists, the
    // new name is stored before the refresh that adds the border to it.
    if (CBorderSetupPalette* palette = BorderPalette()) {
        palette->Panel().m_strBorderName = guide.m_strName;
        palette->Panel().RefreshPane(guide.Current().sheet, CBorderSetupPanelChildDlg::kAdded);
    }
    return RTNORM;
}

// New rows belong at the end: one inserted in the middle would shift the code of each row after
// it.
constexpr modulekit::LispFunction kRows[] = {
    {L"dl_layermanage", LayerManageFn},     // 1
    {L"dl_settingmanage", SettingManageFn}, // 2
    {L"dl_commandmanage", CommandManageFn},
    {L"dl_pmdimset", DimSetFn},
    {L"dl_newproject", NewProjectFn}, // 5
    {L"dl_openproject", OpenProjectFn},
    {L"kv_coordset", CoordSetFn},
    {L"dl_projectmanage", ProjectManageFn},
    {L"dl_saveproject", SaveProjectFn},
    {L"dl_loadproject", LoadProjectFn}, // 10
    {L"dl_setprjrootdir", SetProjectRootFn},
    {L"kv_addtoproject", AddToProjectFn},
    {L"dl_curdrawingcheckproj", CheckDrawingProjectFn},
    {L"dl_tfbgbz_set", setupdesk::LispTfbgbzSet},  // 14
    {L"dl_projectprodeal", ProjectProDealFn},      // 15
    {L"pmxz", RotateDrawingFn},                    // 16
    {L"setupdesk_entitydatadel", EntityDataDelFn}, // 17
    {L"dl_searchattribute", SearchAttributeFn},
    {L"dl_generalset", GeneralSetFn},               // 19
    {L"setupdesk_setdtcxcheck", SetDynamicQueryFn}, // 20
    {L"dl_bordersetup", BorderSetupFn},
    {L"dl_drawborder", DrawBorderFn},
    {L"DL_BorderAdd", setupdesk::LispBorderAdd},          // 23
    {L"tool_replacetxtstyle", ReplaceTextStyleFn},        // 24
    {L"titleframes_DrawGuide", setupdesk::LispDrawGuide}, // 25
    {L"titleframes_Guide", BorderGuideFn},
    {L"dl_ManageMainFile", ManageMainFileFn},         // 27
    {roadframe::kLispSetStakeCodes, SetStakeCodesFn},     // 28, roadcore invokes it by name
    {roadframe::kLispAddDLFileToProject, AddDataFileFn}, // 29, roadcore invokes it by name
};
// Catches a row added or dropped by mistake, but not two rows that have changed places.
static_assert(std::size(kRows) == 29);

const modulekit::LispTable kTable(L"setupdesk", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kTable;
}

} // namespace setupdesk::shell
