// The module's entry point: the load and unload steps, and the key that
// shows and hides the project pane.
#include "shell.h"
#include "ui/dialog.h"

#include "setupdesk/project/dockpane.h"
#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/newproject.h"
#include "setupdesk/project/openbytype.h"
#include "setupdesk/project/projectcmds.h"
#include "setupdesk/tools/drawtools.h"

#include "commonkit/fileutil.h"
#include "commonkit/regkey.h"
#include "modulekit/entry.h"
#include "roadcore/frame/appinfo.h"

#include "base/comutil.h"
#include "base/crt.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/acui.h"
#include "ed/aceditor.h"
#include "hostui/hostwnd.h"
#include "hostui/palette.h"
#include "rx/dynlinker.h"
#include "win/module.h"

#include <algorithm>
#include <vector>

// Stays null until the border setup command first builds the set; Unload destroys it.
CAdUiPaletteSet* g_pBorderPaletteSet = nullptr;
HINSTANCE g_hResLib = nullptr;
COptionTabDlg* g_pOptionTabDlg = nullptr;
DocReactor* g_pDocReactor = nullptr;

namespace setupdesk::shell {
namespace {

constexpr WPARAM kBackQuoteKey = 0xC0;

HINSTANCE g_module = nullptr;
bool g_comStarted = false;

// The new-project dialog the pane's command shows: the project folder and
// name, and the drawing to make in it.
bool RunNewProjectDialog(CWnd* parent, bool newDrawing, setupdesk::NewProjectChoice& choice) {
    CNewProjDlg dialog(parent, nullptr);
    dialog.m_newDrawing = newDrawing ? 1 : 0;
    // On cancel the caller's choice is left untouched.
    if (dialog.DoModal() != IDOK) return false;
    // After OK the path is the project's own folder, "<folder>\<name>".
    const CString own = dialog.m_projectPath;
    // The later of the two separators splits the path: "T:\Prj\A1" gives the folder "T:\Prj".
    // ReverseFind gives -1 when there is none, and the path is then kept whole.
    const int slash = std::max(own.ReverseFind(L'\\'), own.ReverseFind(L'/'));
    choice.folder = slash > 0 ? own.Left(slash) : own;
    choice.name = dialog.m_projectName;
    choice.newDrawing = dialog.m_newDrawing != 0;
    choice.drawingName = dialog.m_drawingName;
    choice.textHeight = dialog.m_textHeight;
    choice.scale = 0; // the scale chosen from the dialog's list
    ui::ReadTypedInteger(dialog.m_scale, choice.scale);
    choice.dimPrecision = dialog.m_precision;
    return true;
}

void OpenDataFile(const wchar_t* path) {
    setupdesk::OpenFileByType(path, g_pDockPane);
}

bool IsQel() {
    return g_pVorlAppInfo && g_pVorlAppInfo->IsProductQEL();
}

// The pane exists for the road product and its traffic-facility edition.
bool HasPaneProduct() {
    return g_pVorlAppInfo && (g_pVorlAppInfo->IsProductVORL() || g_pVorlAppInfo->IsProductQEL());
}

void CreatePane() {
    if (!g_pDockPane) {
        auto* pane = new CDockPane;
        g_pDockPane = pane;
        // The global is cleared again when the window cannot be created, so the null checks
        // elsewhere are enough to tell whether there is a usable pane.
        if (!pane->Create(acedGetAcadFrame())) {
            delete pane;
            g_pDockPane = nullptr;
            return;
        }
    }
    CString shown;
    const bool read =
        KV::GetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath(), L"OpenProjectManage", shown);
    // This edition starts with the pane hidden whatever the registry says, and gets its stake code
    // database when the file is missing. The separator is added only when needed: "T:\Prj" and
    // "T:\Prj\" both give "T:\Prj\kv_stkcd.mdb".
    if (IsQel()) {
        ShowPane(false);
        CString database = g_pVorlAppInfo->ProjRootDir();
        if (!database.IsEmpty() && database.Right(1) != L"\\" && database.Right(1) != L"/") database += L"\\";
        database += L"kv_stkcd.mdb";
        if (!KV::IsExist(database)) g_pDockPane->CreateStakeCodeDatabase(database);
        return;
    }
    // Only the exact text "False" hides the pane; a missing value or other text shows it.
    ShowPane(!(read && shown == L"False"));
}

void Init(void* appId) {
    g_module = static_cast<HINSTANCE>(appId);
    // S_FALSE, meaning that COM was already started on this thread, counts as success too and
    // needs its own CoUninitialize.
    g_comStarted = SUCCEEDED(CoInitialize(nullptr));
    acedRegisterFilterWinMsg(PaneHotkeyFilter);
    setupdesk::SetNewProjectDialog(RunNewProjectDialog);
    setupdesk::SetDataFileOpener(OpenDataFile);
    acedRegisterExtendedTab(L"SETUPDESK.ARX", L"OptionsDialog");
    // Pushed before the pane and the options dialog are made, so that their resources are looked
    // up in this module. The local object below pops the handle on leaving Init.
    acDocManager->pushResourceHandle(g_module);
    struct PopResources {
        ~PopResources() { acDocManager->popResourceHandle(); }
    } pop;
    wchar_t found[MAX_PATH] = {};
    if (acedFindFile(L"roadimages.dll", found, MAX_PATH) == RTNORM) g_hResLib = LoadLibrary(found);
    if (HasPaneProduct()) CreatePane();
    if (!g_pDocReactor) {
        g_pDocReactor = new DocReactor;
        acedEditor->addDocManagerReactor(g_pDocReactor);
    }
    g_pOptionTabDlg = new COptionTabDlg(); // no parent, the module's own templates
}

void InitDialog(void* manager) {
    AddOptionsTab(static_cast<CAdUiTabExtensionManager*>(manager));
}

// Also after a partial Init.
void Unload() {
    // The hooks are taken back first, so that no key or dialog callback can reach the pane while
    // it is being deleted.
    acedRemoveFilterWinMsg(PaneHotkeyFilter);
    setupdesk::SetNewProjectDialog(nullptr);
    setupdesk::SetDataFileOpener(nullptr);
    delete g_pDockPane;
    g_pDockPane = nullptr;
    if (g_pOptionTabDlg && g_pOptionTabDlg->GetSafeHwnd()) g_pOptionTabDlg->DestroyWindow();
    delete g_pOptionTabDlg;
    g_pOptionTabDlg = nullptr;
    if (g_pBorderPaletteSet) {
        // The set does not own its palettes.
        std::vector<CAdUiPalette*> palettes;
        // The list has to be copied while the set still exists; the palettes themselves are
        // deleted after it.
        for (int i = 0; i < g_pBorderPaletteSet->GetPaletteCount(); ++i)
            palettes.push_back(g_pBorderPaletteSet->GetPalette(i));
        g_pBorderPaletteSet->DestroyWindow();
        delete g_pBorderPaletteSet;
        g_pBorderPaletteSet = nullptr;
        for (CAdUiPalette* palette : palettes)
            delete palette;
    }
    // Balances the successful CoInitialize of Init. Clearing the flag keeps a repeated Unload from
    // releasing COM twice.
    if (g_comStarted) CoUninitialize();
    g_comStarted = false;
    if (g_hResLib) FreeLibrary(g_hResLib);
    g_hResLib = nullptr;
    if (g_pDocReactor) {
        acedEditor->removeDocManagerReactor(g_pDocReactor);
        delete g_pDocReactor;
        g_pDocReactor = nullptr;
    }
}

const modulekit::Module kModule{
    .name = L"setupdesk", .lisp = &LispFunctions(), .init = Init, .unload = Unload, .initDialog = InitDialog};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

void ShowPane(bool show) {
    CMDIFrameWnd* frame = acedGetAcadFrame();
    // Does nothing without a pane or a frame, so callers need not check for either.
    if (g_pDockPane && frame) frame->ShowControlBar(g_pDockPane, show ? TRUE : FALSE, FALSE);
}

void AddOptionsTab(CAdUiTabExtensionManager* manager) {
    if (manager == nullptr || g_pOptionTabDlg == nullptr) return;
    // Narrower than HasPaneProduct: the traffic-facility edition gets a pane but no options tab.
    if (!g_pVorlAppInfo || !g_pVorlAppInfo->IsProductVORL()) return;
    manager->AddTab(g_module, COptionTabDlg::IDD, L"Tarvel市政道路", g_pOptionTabDlg);
}

bool PaneHotkeyFilter(MSG* msg) {
    // WM_SYSKEYDOWN arrives for keys pressed with Alt held, so the shortcut is Alt and the back
    // quote. Every path returns false, which leaves the message to the host as well.
    if (!msg || msg->message != WM_SYSKEYDOWN || msg->wParam != kBackQuoteKey) return false;
    if (!g_pDockPane || IsQel()) return false;
    ShowPane(!g_pDockPane->IsWindowVisible());
    return false;
}

} // namespace setupdesk::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(setupdesk::shell::ModuleDescription(), msg, appId);
}
