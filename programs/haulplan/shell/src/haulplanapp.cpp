/*
 * Registers the program's strings, menus and accelerator keys, and starts and ends the application
 * object. InitInstance makes the document template and the main frame, then lets the command line
 * open a file or make a new document. The template gives each document of the job class its links
 * to the frame as soon as it is created, so loading can already report to the frame. Those links
 * look the frame up on each call through the main window, which therefore has to be set before the
 * command line is handled. The start's outcome passes to ExitInstance through one flag, which
 * decides the exit code.
 */
#include "haulplan/shell/haulplanapp.h"

#include "aboutdlg.h"

#include "haulplan/dialogs/structuredlgs.h"
#include "haulplan/doc/haulplandoc.h"
#include "haulplan/frame/mainframe.h"
#include "haulplan/view/haulplanview.h"

#include "base/resources.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "ui/accel.h"
#include "win/msgbox.h"
#include "win/process.h"

namespace {

using haulplan::CMainFrame;

// The framework's commands the menus and accelerators give.
constexpr UINT kFileNew = 57600;
constexpr UINT kFileOpen = 57601;
constexpr UINT kFileClose = 57602;
constexpr UINT kFileSave = 57603;
constexpr UINT kFileSaveAs = 57604;
constexpr UINT kFilePrintSetup = 57606;
constexpr UINT kFilePrint = 57607;
constexpr UINT kFilePrintPreview = 57609;
constexpr UINT kEditCopy = 57634;
constexpr UINT kEditCut = 57635;
constexpr UINT kEditPaste = 57637;
constexpr UINT kEditUndo = 57643;
constexpr UINT kWindowArrange = 57649;
constexpr UINT kWindowCascade = 57650;
constexpr UINT kWindowTileHorizontal = 57651;
constexpr UINT kWindowTileVertical = 57652;
constexpr UINT kAppExit = 57665;
// The accelerators give this command and the next one (F6 and Shift+F6); the menus below do not
// list them.
constexpr UINT kNextPane = 57680;
constexpr UINT kPreviousPane = 57681;
// In MFC the two view commands have the same numbers as the bars they switch, which is how the
// framework's own handler finds the bar to show or hide.
constexpr UINT kViewToolbar = 59392;
constexpr UINT kViewStatusBar = 59393;
// The application title string.
constexpr UINT kAppTitle = 57344;

// Used twice: as the string resource of the main frame, and as the window text that InitInstance
// sets once a document is open.
constexpr const wchar_t* kCaption = L"Tarvel土石方调配1.0版";
constexpr const wchar_t* kMessageCaption = L"Tarvel提示";
// Under the installation folder.
constexpr const wchar_t* kUserManual = L"Help\\土石方调配.CHM";

using Item = platform::MenuItemTemplate;

// The id is 0, so the line stands for no command.
Item Separator() {
    return {L"", 0, MF_SEPARATOR};
}
// An item with an empty text that starts a new column of its menu.
Item ColumnBreak(UINT id) {
    return {L"", id, MF_MENUBARBREAK};
}

// Strings, menus and keys meet only through command numbers, so a renumbered command must change
// in all three. IDR_MAINFRAME names a string, a menu and the accelerator table alike, because
// LoadFrame looks them all up under one number. The document type's string is split at its line
// breaks into seven fields: the window title (empty), the document name "haulplan", the name for
// File New "haulplan", the filter name and the extension (both empty), then the registry type and
// its description, both "haulplan.Document". An empty field still needs its line break, or the
// later ones move up a place.
const platform::ResourceRegistration kResources({
    .strings =
        {
            {CHaulplanApp::IDR_MAINFRAME, kCaption},
            {kAppTitle, L"haulplan"},
            // A document name and a registry file type, no filter and no
            // extension: the program's own dialogs open and save ".ewh".
            {CHaulplanApp::IDR_HAULPLANTYPE, L"\nhaulplan\nhaulplan\n\n\nhaulplan.Document\nhaulplan.Document"},
            // The prompts: the text after the line break captions the
            // command's ribbon control (the main frame has those of the
            // file and window commands its ribbon shows).
            {kFilePrintPreview, L"显示整页\n打印预览"},
            {kAppExit, L"退出应用程序；提示保存文档\n退出"},
            {kEditUndo, L"撤消最后一步操作\n撤消"},
            {kEditCut, L"剪切所选内容，将其放入剪贴板\n剪切"},
            {kEditCopy, L"复制所选内容，将其放入剪贴板\n复制"},
            {kEditPaste, L"插入剪贴板内容\n粘贴"},
            {kViewToolbar, L"显示或隐藏工具栏\n显隐工具栏"},
            {kViewStatusBar, L"显示或隐藏状态栏\n显隐状态栏"},
            {CHaulplanApp::ID_ABOUT, L"关于我们"},
            {CHaulplanApp::ID_USER_MANUAL, L"用户手册"},
            {CHaulplanDoc::ID_DRAW, L"绘制"},
            {CHaulplanView::ID_SECTION_INPUT, L"逐桩数据录入"},
            {CHaulplanView::ID_FACTOR_INPUT, L"转换系数录入"},
            {CHaulplanView::ID_COMPOSITION_INPUT, L"土石成分录入"},
            {CHaulplanView::ID_BUILDING_INPUT, L"构造物数据录入"},
            {CHaulplanDoc::ID_IMPORT_EWK, L"土方结果文件(*.ewk)"},
            {CHaulplanDoc::ID_IMPORT_ZDDATA, L"纵断综合文件(*.zddata)"},
            {CHaulplanView::ID_DEFINE_SPOIL_PIT, L"定义弃土坑"},
            {CHaulplanView::ID_DEFINE_BORROW_PIT, L"定义借土坑"},
            {CHaulplanView::ID_CHANGE_SPOIL_PIT, L"改弃土坑容量"},
            {CHaulplanView::ID_CHANGE_BORROW_PIT, L"改借土坑容量"},
            {CHaulplanView::ID_DISTANCE_FIRST, L"运距优先"},
            {CHaulplanView::ID_FILL_FIRST, L"填料优先"},
            {CHaulplanView::ID_OWN_SEGMENT, L"本桩调配"},
            {CHaulplanView::ID_TABLE_QUANTITIES, L"土石方数量计算表"},
            {CHaulplanView::ID_TABLE_KILOMETRES, L"每公里土石方数量表"},
            {CHaulplanView::ID_TABLE_KILOMETRE_HAULS, L"每公里土石方运距统计表"},
            {CHaulplanView::ID_TABLE_HAUL_VOLUMES, L"土石方运量统计表"},
            {CHaulplanView::ID_TABLE_PITS, L"取土弃土场表"},
            {CHaulplanView::ID_CLASS_COLOURS, L"土石成分颜色"},
            {CHaulplanView::ID_SHOW_CLASSES, L"土石分显"},
            {CHaulplanView::ID_SHOW_TOTALS, L"总量显示"},
        },
    .menus =
        {
            {CHaulplanApp::IDR_MAINFRAME,
             {{L"文件(&F)",
               0,
               MF_POPUP,
               {{L"新建(&N)\tCtrl+N", kFileNew},
                {L"打开(&O)...\tCtrl+O", kFileOpen},
                Separator(),
                {L"打印设置(&R)...", kFilePrintSetup},
                Separator(),
                {L"退出(&X)", kAppExit}}},
              {L"查看(&V)", 0, MF_POPUP, {{L"工具栏(&T)", kViewToolbar}, {L"状态栏(&S)", kViewStatusBar}}},
              {L"窗口(&W)",
               0,
               MF_POPUP,
               {{L"垂直(&P)", kWindowTileVertical},
                {L"层叠(&C)", kWindowCascade},
                {L"平铺(&T)", kWindowTileHorizontal},
                {L"排列图标(&A)", kWindowArrange}}},
              {L"帮助(&H)",
               0,
               MF_POPUP,
               {{L"关于 土石方调配", CHaulplanApp::ID_ABOUT}, {L"用户手册", CHaulplanApp::ID_USER_MANUAL}}}}},
            {CHaulplanApp::IDR_HAULPLANTYPE,
             {{L"文件(&F)",
               0,
               MF_POPUP,
               {{L"新建(&N)\tCtrl+N", kFileNew},
                {L"打开(&O)...\tCtrl+O", kFileOpen},
                {L"关闭(&C)", kFileClose},
                {L"保存(&S)\tCtrl+S", kFileSave},
                {L"另存为(&A)...", kFileSaveAs},
                Separator(),
                {L"打印(&P)...\tCtrl+P", kFilePrint},
                {L"打印预览(&V)", kFilePrintPreview},
                {L"打印设置(&R)...", kFilePrintSetup},
                Separator(),
                {L"退出(&X)", kAppExit}}},
              {L"编辑(&E)",
               0,
               MF_POPUP,
               {{L"撤消(&U)\tCtrl+Z", kEditUndo},
                Separator(),
                {L"剪切(&T)\tCtrl+X", kEditCut},
                {L"复制(&C)\tCtrl+C", kEditCopy},
                {L"粘贴(&P)\tCtrl+V", kEditPaste}}},
              {L"查看(&V)", 0, MF_POPUP, {{L"工具栏(&T)", kViewToolbar}, {L"状态栏(&S)", kViewStatusBar}}},
              {L"帮助(&H)", 0, MF_POPUP, {{L"关于 haulplan(&A)...", CHaulplanApp::ID_ABOUT}}},
              {L"数据录入",
               0,
               MF_POPUP,
               {{L"绘制", CHaulplanDoc::ID_DRAW},
                ColumnBreak(32811),
                {L"逐桩数据录入", CHaulplanView::ID_SECTION_INPUT},
                {L"土石方数据录入", CHaulplanView::ID_FACTOR_INPUT},
                {L"土石方比例录入", CHaulplanView::ID_COMPOSITION_INPUT},
                {L"构造物数据录入", CHaulplanView::ID_BUILDING_INPUT},
                ColumnBreak(32775),
                {L"土方结果文件", CHaulplanDoc::ID_IMPORT_EWK},
                {L"纵断综合文件", CHaulplanDoc::ID_IMPORT_ZDDATA}}},
              {L"调配",
               0,
               MF_POPUP,
               {{L"定义弃土坑", CHaulplanView::ID_DEFINE_SPOIL_PIT},
                {L"定义取土坑", CHaulplanView::ID_DEFINE_BORROW_PIT},
                {L"改弃土坑容量", CHaulplanView::ID_CHANGE_SPOIL_PIT},
                {L"改借土坑容量", CHaulplanView::ID_CHANGE_BORROW_PIT},
                ColumnBreak(32789),
                {L"运距优先", CHaulplanView::ID_DISTANCE_FIRST},
                {L"填料优先", CHaulplanView::ID_FILL_FIRST},
                Separator(),
                {L"本桩调配", CHaulplanView::ID_OWN_SEGMENT}}},
              {L"出表",
               0,
               MF_POPUP,
               {{L"土石方数量计算表", CHaulplanView::ID_TABLE_QUANTITIES},
                ColumnBreak(155),
                {L"每公里土石方数量表", CHaulplanView::ID_TABLE_KILOMETRES},
                {L"每公里土石方运距统计表", CHaulplanView::ID_TABLE_KILOMETRE_HAULS},
                {L"土石方运量统计表", CHaulplanView::ID_TABLE_HAUL_VOLUMES},
                ColumnBreak(157),
                {L"取土弃土场表", CHaulplanView::ID_TABLE_PITS}}},
              {L"设置",
               0,
               MF_POPUP,
               {{L"土石成分颜色", CHaulplanView::ID_CLASS_COLOURS},
                {L"土石分显", CHaulplanView::ID_SHOW_CLASSES},
                {L"总量显示", CHaulplanView::ID_SHOW_TOTALS}}}}},
        },
    .binaries = {ui::AcceleratorResource(CHaulplanApp::IDR_MAINFRAME,
                                         {{FVIRTKEY | FCONTROL, 'N', kFileNew},
                                          {FVIRTKEY | FCONTROL, 'O', kFileOpen},
                                          {FVIRTKEY | FCONTROL, 'S', kFileSave},
                                          {FVIRTKEY | FCONTROL, 'P', kFilePrint},
                                          {FVIRTKEY | FCONTROL, 'Z', kEditUndo},
                                          {FVIRTKEY | FALT, VK_BACK, kEditUndo},
                                          {FVIRTKEY | FCONTROL, 'X', kEditCut},
                                          {FVIRTKEY | FSHIFT, VK_DELETE, kEditCut},
                                          {FVIRTKEY | FCONTROL, 'C', kEditCopy},
                                          {FVIRTKEY | FCONTROL, VK_INSERT, kEditCopy},
                                          {FVIRTKEY | FCONTROL, 'V', kEditPaste},
                                          {FVIRTKEY | FSHIFT, VK_INSERT, kEditPaste},
                                          {FVIRTKEY, VK_F6, kNextPane},
                                          {FVIRTKEY | FSHIFT, VK_F6, kPreviousPane}})},
});

// The cast gives null both when there is no main window and when it is of another class, so
// callers have a single test to make.
CMainFrame* MainFrame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// Every document reaches the main frame as it is when the document asks
// (null once the frame has gone), and edits the structures of a composite
// data file in the structure dialog.
void LinkDocument(CHaulplanDoc& doc) {
    HaulplanFrameLinks links;
    // Captures no frame pointer: the lookup inside each call is what lets a document outlast the
    // frame, and a call made after that simply does nothing.
    links.showHaulRecords = [](const std::vector<HaulRecord>& records) {
        if (CMainFrame* frame = MainFrame()) frame->RefreshOperationList(records);
    };
    links.clearOperationList = [] {
        if (CMainFrame* frame = MainFrame()) frame->ClearOperationList();
    };
    // The pointer is handed on as it is, so no copy of the scene is made on the way to the map.
    links.setMiniMapScene = [](CDbDatabase* scene) {
        if (CMainFrame* frame = MainFrame()) frame->SetMiniMapScene(scene);
    };
    doc.SetFrameLinks(std::move(links));
    // This function assigns the caller's list only after OK, and its result tells the caller which
    // way the dialog ended: false for Cancel, true once the edited structures are in place.
    doc.SetStructureEditor([](std::vector<BuildingRecord>& structures) {
        CEaBuildingDataInputDlg dialog(structures, AfxGetMainWnd());
        if (dialog.DoModal() != IDOK) return false;
        structures = dialog.GetBuildings();
        return true;
    });
}

// The template links each document it makes before it is opened or made new.
class CHaulplanDocTemplate : public CMultiDocTemplate {
public:
    using CMultiDocTemplate::CMultiDocTemplate;
    // The framework calls this both for a new document and for an opened file, before either is
    // filled. That makes it the one place where the links can be set early enough for a file's
    // stored operations to show in the frame's list while the file loads.
    CDocument* CreateNewDocument() override {
        CDocument* doc = CMultiDocTemplate::CreateNewDocument();
        // A null from the base class fails the cast too, so it is returned unlinked and the caller
        // still sees the failure.
        if (auto* job = dynamic_cast<CHaulplanDoc*>(doc)) LinkDocument(*job);
        return doc;
    }
};

} // namespace

// The file commands need entries of their own because CWinApp supplies these handlers without
// mapping them. The menus' 57600 is ID_FILE_NEW, so the menu item, Ctrl+N and a start without
// arguments all end in OnFileNew.
BEGIN_MESSAGE_MAP(CHaulplanApp, CWinApp)
ON_COMMAND(CHaulplanApp::ID_ABOUT, &CHaulplanApp::OnAbout)
ON_COMMAND(CHaulplanApp::ID_USER_MANUAL, &CHaulplanApp::OnUserManual)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CHaulplanApp::CHaulplanApp() : CWinApp(L"haulplan") {}

// Counts the start as failed from its first line and clears the flag only at the end, so each
// early return leaves it set for ExitInstance without further code.
BOOL CHaulplanApp::InitInstance() {
    m_startFailed = true;
    // Comes before any window is made, so a refused OLE start has nothing to take down.
    if (!AfxOleInit()) return FALSE;
    AfxEnableControlContainer();
    // Has to come before the settings are loaded, since it decides where they are kept: Software,
    // then this key, then the application name "haulplan" under the current user.
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    // Reads the recent file list, which holds up to 4 files.
    LoadStdProfileSettings(4);
    // One template for the life of the application object.
    if (!GetFirstDocTemplatePosition()) {
        // The application owns the template from here on. InitInstance can run again on the same
        // object, as the tests do, and without the check each run would add another template for
        // the same type.
        AddDocTemplate(new CHaulplanDocTemplate(IDR_HAULPLANTYPE, RUNTIME_CLASS(CHaulplanDoc),
                                                RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CHaulplanView)));
    }
    auto* frame = new CMainFrame;
    // Finds the frame's menu, keys and title under IDR_MAINFRAME.
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        // A frame whose window was never made is not deleted by its window.
        if (!frame->GetSafeHwnd()) delete frame;
        return FALSE;
    }
    // Must be set before the command line is handled: MainFrame() reaches the frame through it.
    // With it still null, a file opened at start-up would find no frame, and its operations and
    // scene would go nowhere.
    m_pMainWnd = frame;

    CCommandLineInfo info;
    ParseCommandLine(info);
    // No arguments mean a new document, a path means opening that file. On failure the frame is
    // left alone here, because the framework destroys the main window itself when InitInstance
    // returns FALSE.
    if (!ProcessShellCommand(info)) return FALSE;

    // The frame is shown only after a document is there, in the state the program was launched
    // with.
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    // Done after the document is opened, because the framework may write its own title while
    // opening it.
    frame->SetWindowText(kCaption);
    m_startFailed = false;
    return TRUE;
}

// Runs the base class's clean-up but drops its result: the exit code is 1 if InitInstance returned
// early and 0 if it ran to its end.
int CHaulplanApp::ExitInstance() {
    CWinApp::ExitInstance();
    return m_startFailed ? 1 : 0;
}

// Adds a message to the framework's opening and passes the result on unchanged, so a null still
// makes the command line's start fail.
CDocument* CHaulplanApp::OpenDocumentFile(LPCTSTR path) {
    CDocument* doc = CWinApp::OpenDocumentFile(path);
    // A null or empty path gets no message, as there is no name to show. The box has no owner if
    // the main window is not there.
    if (!doc && path && *path)
        MessageBox(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr,
                   (std::wstring(L"无法打开文件") + path).c_str(), kMessageCaption, MB_OK | MB_ICONWARNING);
    return doc;
}

// Returns an empty string when the installation folder is unknown, and does not check that the
// manual exists. The parts are joined without a separator, so the folder has to end in a
// backslash: "T:\Suite\" gives "T:\Suite\Help\土石方调配.CHM".
CString CHaulplanApp::UserManualPath() {
    CString folder;
    if (!KV::GetInstallDir(folder)) return CString();
    return folder + kUserManual;
}

void CHaulplanApp::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

// Checks in order of what can be told to the user: an unknown installation folder, then a manual
// that is not there, then an opener that refuses the file. The first two return before anything is
// started.
void CHaulplanApp::OnUserManual() {
    const CString manual = UserManualPath();
    if (manual.IsEmpty()) {
        MessageBox(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, L"找不到程序的安装目录,无法打开用户手册.",
                   kMessageCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    // The manual is the maker's own document, which the installation may
    // not hold: that is said as it is, not as a fault of the installation.
    if (!KV::IsExist(manual)) {
        MessageBox(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr,
                   (L"本软件没有安装用户手册\"" + manual + L"\"。").GetString(), kMessageCaption,
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    const HINSTANCE result = ShellExecute(nullptr, L"open", manual, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute returns a number dressed as a handle: above 32 it succeeded, otherwise it is an
    // error code, such as 2 for a file not found. INT_PTR keeps the full width of the handle for
    // the comparison.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        MessageBox(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, (L"无法打开用户手册" + manual).GetString(),
                   kMessageCaption, MB_OK | MB_ICONWARNING);
}
