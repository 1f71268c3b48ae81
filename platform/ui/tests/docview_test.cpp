#include "ui/docview.h"

#include "base/codepage.h"
#include "base/resources.h"
#include "testing/scriptguard.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "ui/program.h"
#include "base/interaction.h"
#include "win/printers.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

// A named namespace: the test programs are built in unity batches.
namespace docview_test {

constexpr UINT IDR_TEXT = 210;     // the single-document template
constexpr UINT IDR_ROAD = 310;     // the multiple-document template
constexpr UINT IDR_MDIFRAME = 311; // the MDI main frame
constexpr UINT ID_EDIT_APPEND = 32800;

const platform::ResourceRegistration kDocViewResources({
    .strings = {{IDR_TEXT, L"文本程序\n文本\n文本\n文本文件(*.txt)\n.txt\nTest.Document\n文本文件"},
                {IDR_ROAD, L"\n路线\n路线\n路线文件(*.rd)\n.rd\nRoad.Document\n路线文件"},
                {IDR_MDIFRAME, L"多文档程序"}},
    .menus = {{IDR_TEXT,
               {{L"文件(&F)",
                 0,
                 MF_POPUP,
                 {{L"新建(&N)", ID_FILE_NEW},
                  {L"打开(&O)...", ID_FILE_OPEN},
                  {L"保存(&S)", ID_FILE_SAVE},
                  {L"最近的文件", ID_FILE_MRU_FILE1},
                  {L"退出(&X)", ID_APP_EXIT}}}}}},
});

std::wstring ReadText(const std::wstring& path) {
    std::ifstream in(platform::WideToUtf8(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return platform::Utf8ToWide(s.str());
}

void WriteText(const std::wstring& path, const std::wstring& text) {
    std::ofstream(platform::WideToUtf8(path), std::ios::binary) << platform::WideToUtf8(text);
}

// A document of one line of text, read and written as UTF-8.
class CTextDoc : public CDocument {
    DECLARE_DYNCREATE(CTextDoc)
public:
    std::wstring text;
    int saves = 0;
    BOOL OnNewDocument() override {
        text.clear();
        return CDocument::OnNewDocument();
    }
    BOOL OnOpenDocument(LPCTSTR path) override {
        if (!std::ifstream(platform::WideToUtf8(path))) return FALSE;
        text = ReadText(path);
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    BOOL OnSaveDocument(LPCTSTR path) override {
        WriteText(path, text);
        ++saves;
        SetModifiedFlag(FALSE);
        return TRUE;
    }

protected:
    void OnAppend() {
        text += L"改";
        SetModifiedFlag();
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
BEGIN_MESSAGE_MAP(CTextDoc, CDocument)
ON_COMMAND(ID_EDIT_APPEND, &CTextDoc::OnAppend)
END_MESSAGE_MAP()

class CTextView : public CScrollView {
    DECLARE_DYNCREATE(CTextView)
public:
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(200, 100), CSize(10, 20)); }
    void OnDraw(CDC* dc) override {
        auto* doc = static_cast<CTextDoc*>(GetDocument());
        dc->TextOut(10, 20, CString(doc ? doc->text.c_str() : L""));
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTextView, CScrollView)
BEGIN_MESSAGE_MAP(CTextView, CScrollView)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class CTextFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTextFrame)
};
IMPLEMENT_DYNCREATE(CTextFrame, CFrameWnd)

class CRoadChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CRoadChild)
};
IMPLEMENT_DYNCREATE(CRoadChild, CMDIChildWnd)

// The program: one template of either kind, the profile in the registry.
class CTestApp : public CWinApp {
public:
    explicit CTestApp(bool mdi) : CWinApp(L"文档测试"), m_mdi(mdi) {}
    BOOL InitInstance() override {
        SetRegistryKey(L"测试公司");
        LoadStdProfileSettings(4);
        if (m_mdi) {
            AddDocTemplate(new CMultiDocTemplate(IDR_ROAD, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CRoadChild),
                                                 RUNTIME_CLASS(CTextView)));
            auto* frame = new CMDIFrameWnd;
            if (!frame->LoadFrame(IDR_MDIFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
            m_pMainWnd = frame;
        } else {
            AddDocTemplate(new CSingleDocTemplate(IDR_TEXT, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CTextFrame),
                                                  RUNTIME_CLASS(CTextView)));
        }
        CCommandLineInfo info;
        ParseCommandLine(info);
        if (!ProcessShellCommand(info)) return FALSE;
        m_pMainWnd->DragAcceptFiles();
        m_pMainWnd->ShowWindow(SW_SHOW);
        return TRUE;
    }
    void Command(UINT id) { m_pMainWnd->SendMessage(WM_COMMAND, id); }
    CTextDoc* Doc() const {
        auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame)) frame = mdi->MDIGetActive();
        return frame ? static_cast<CTextDoc*>(frame->GetActiveDocument()) : nullptr;
    }
    CString Title(CWnd* w) const {
        CString text;
        w->GetWindowText(text);
        return text;
    }
    // Closes what is still open, as the end of the program does.
    ~CTestApp() override {
        if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) {
            CloseAllDocuments(TRUE);
            if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) m_pMainWnd->DestroyWindow();
        }
    }

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool m_mdi;
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/docview_test_XXXXXX";
        m_dir = ::mkdtemp(pattern);
        ::setenv("SUITE_REGISTRY_DIR", m_dir.c_str(), 1);
        platform::ResetRegistry();
        ui::SetCommandLine({});
        ui::SetPrintFile(L"");
    }
    void TearDown() override {
        ui::SetCommandLine({});
        platform::ResetRegistry();
        ::unsetenv("SUITE_REGISTRY_DIR");
        fs::remove_all(m_dir);
    }
    std::wstring Path(const wchar_t* name) const { return platform::Utf8ToWide(m_dir) + L"/" + name; }
    std::string m_dir;
};

// Save, Save As and Open in one document; the prompt before the one
// document is reused.
TEST_F(DocViewTest, SingleDocumentNewSaveSaveAsAndOpen) {
    WriteText(Path(L"旧.txt"), L"旧的");
    CTestApp app(false);
    {
        ui::ScriptGuard guard;
        ASSERT_TRUE(app.InitInstance());
    }
    CTextDoc* doc = app.Doc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), L"文本");
    EXPECT_EQ(app.Title(app.m_pMainWnd), L"文本 - 文本程序");
    {
        // Save without a path asks for one, proposing the title and extension.
        ui::ScriptGuard guard({L"file " + Path(L"一.txt")});
        app.Command(ID_EDIT_APPEND);
        EXPECT_TRUE(doc->IsModified());
        app.Command(ID_FILE_SAVE);
    }
    EXPECT_EQ(ReadText(Path(L"一.txt")), L"改");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), L"一.txt");
    EXPECT_EQ(app.Title(app.m_pMainWnd), L"一.txt - 文本程序");
    {
        // Save with a path asks nothing; Save As asks; its cancel keeps all.
        ui::ScriptGuard guard({L"cancel", L"file " + Path(L"二.txt")});
        app.Command(ID_EDIT_APPEND);
        app.Command(ID_FILE_SAVE);
        app.Command(ID_EDIT_APPEND);
        app.Command(ID_FILE_SAVE_AS);
        EXPECT_TRUE(doc->IsModified());
        app.Command(ID_FILE_SAVE_AS);
    }
    EXPECT_EQ(ReadText(Path(L"一.txt")), L"改改");
    EXPECT_EQ(ReadText(Path(L"二.txt")), L"改改改");
    EXPECT_EQ(doc->GetPathName(), Path(L"二.txt"));
    {
        // Open reuses the document after asking (No: the change is dropped).
        ui::ScriptGuard guard({L"file " + Path(L"旧.txt"), L"no"});
        app.Command(ID_EDIT_APPEND);
        app.Command(ID_FILE_OPEN);
    }
    EXPECT_EQ(app.Doc(), doc);
    EXPECT_EQ(doc->text, L"旧的");
    EXPECT_EQ(ReadText(Path(L"二.txt")), L"改改改");
    EXPECT_EQ(app.Title(app.m_pMainWnd), L"旧.txt - 文本程序");
    {
        // A file that cannot be opened leaves the document as it was.
        ui::ScriptGuard guard;
        EXPECT_EQ(app.OpenDocumentFile(Path(L"缺少.txt").c_str()), nullptr);
    }
    EXPECT_EQ(doc->GetPathName(), Path(L"旧.txt"));

    // The shell's file type of the template.
    app.RegisterShellFileTypes(TRUE);
    auto classesValue = [](const wchar_t* key) {
        wchar_t value[MAX_PATH] = {};
        LONG size = static_cast<LONG>(RegStringBytes(MAX_PATH));
        return ::RegQueryValue(HKEY_CLASSES_ROOT, key, value, &size) == ERROR_SUCCESS ? std::wstring(value)
                                                                                     : std::wstring();
    };
    EXPECT_EQ(classesValue(L".txt"), L"Test.Document");
    EXPECT_EQ(classesValue(L"Test.Document"), L"文本文件");
    EXPECT_NE(classesValue(L"Test.Document\\shell\\open\\command").find(L"\" \"%1\""), std::wstring::npos);
}

// Closing the main frame with a modified document: Yes saves and closes,
// No closes without saving, Cancel keeps everything open.
TEST_F(DocViewTest, ClosingAsksToSaveAModifiedDocument) {
    struct Row {
        const wchar_t* answer;
        bool saved;
        bool closed;
    } rows[] = {{L"yes", true, true}, {L"no", false, true}, {L"cancel", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.answer));
        WriteText(Path(L"路.txt"), L"原");
        ui::SetCommandLine({Path(L"路.txt")});
        CTestApp app(false);
        ui::ScriptGuard guard({row.answer});
        ASSERT_TRUE(app.InitInstance());
        app.Command(ID_EDIT_APPEND);
        app.m_pMainWnd->SendMessage(WM_CLOSE);
        EXPECT_EQ(ReadText(Path(L"路.txt")), row.saved ? L"原改" : L"原");
        EXPECT_EQ(app.m_pMainWnd == nullptr, row.closed);
        const auto transcript = platform::Interaction::Instance().Transcript();
        ASSERT_FALSE(transcript.empty());
        EXPECT_NE(transcript.front().find(L"是否保存对“路.txt”的更改?"), std::wstring::npos)
            << platform::WideToUtf8(transcript.front());
        if (!row.closed) {
            EXPECT_TRUE(app.Doc()->IsModified());
        }
    }
}

// Two documents in two child frames, the active child, a second frame on
// one document and closing a child frame.
TEST_F(DocViewTest, MultipleDocumentsInChildFrames) {
    WriteText(Path(L"一号路.rd"), L"一");
    CTestApp app(true);
    {
        ui::ScriptGuard guard;
        ASSERT_TRUE(app.InitInstance());
        app.Command(ID_FILE_NEW);
    }
    auto* main = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
    ASSERT_NE(main, nullptr);
    std::vector<CMDIChildWnd*> children = main->ChildFrames();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(app.Title(children[0]), L"路线1");
    EXPECT_EQ(app.Title(children[1]), L"路线2");
    EXPECT_EQ(main->MDIGetActive(), children[1]);
    EXPECT_EQ(app.Title(main), L"多文档程序 - 路线2");

    // A file that cannot be opened leaves no document or frame behind.
    EXPECT_EQ(app.OpenDocumentFile(Path(L"缺少.rd").c_str()), nullptr);
    EXPECT_EQ(main->ChildFrames().size(), 2u);
    EXPECT_EQ(main->MDIGetActive(), children[1]);

    CDocument* opened = app.OpenDocumentFile(Path(L"一号路.rd").c_str());
    ASSERT_NE(opened, nullptr);
    children = main->ChildFrames();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(app.Title(children[2]), L"一号路.rd");
    // Opening it again answers the open document and activates its frame.
    main->MDIActivate(children[0]);
    EXPECT_EQ(main->MDIGetActive(), children[0]);
    EXPECT_EQ(app.OpenDocumentFile(Path(L"一号路.rd").c_str()), opened);
    EXPECT_EQ(main->MDIGetActive(), children[2]);

    // A second frame on the document numbers both.
    app.Command(ID_WINDOW_NEW);
    children = main->ChildFrames();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(app.Title(children[2]), L"一号路.rd:1");
    EXPECT_EQ(app.Title(children[3]), L"一号路.rd:2");
    EXPECT_EQ(children[3]->GetActiveDocument(), opened);
    {
        // Closing one of its two frames asks nothing; the other is unnumbered.
        ui::ScriptGuard guard;
        app.Command(ID_EDIT_APPEND);
        children[3]->SendMessage(WM_CLOSE);
    }
    children = main->ChildFrames();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(app.Title(children[2]), L"一号路.rd");
    EXPECT_EQ(main->MDIGetActive(), children[2]);
    {
        // Closing its last frame asks; Cancel keeps it, No closes it.
        ui::ScriptGuard guard({L"cancel", L"no"});
        children[2]->SendMessage(WM_CLOSE);
        EXPECT_EQ(main->ChildFrames().size(), 3u);
        children[2]->SendMessage(WM_CLOSE);
    }
    children = main->ChildFrames();
    ASSERT_EQ(children.size(), 2u);
    // The child activated before takes the place of the one that went.
    EXPECT_EQ(main->MDIGetActive(), children[0]);
    EXPECT_EQ(ReadText(Path(L"一号路.rd")), L"一");
}

// The recent files live in the program's registry key: a restart finds
// them, shows them in the menu and opens them by their commands.
TEST_F(DocViewTest, RecentFilesAreKeptAcrossARestart) {
    for (const wchar_t* name : {L"甲.txt", L"乙.txt", L"丙.txt"})
        WriteText(Path(name), L"内容");
    {
        CTestApp app(false);
        ui::ScriptGuard guard;
        ASSERT_TRUE(app.InitInstance());
        for (const wchar_t* name : {L"甲.txt", L"乙.txt", L"甲.txt", L"丙.txt"})
            ASSERT_NE(app.OpenDocumentFile(Path(name).c_str()), nullptr);
    }
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\测试公司\\文档测试\\Recent File List", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    wchar_t value[MAX_PATH] = {};
    DWORD size = RegStringBytes(MAX_PATH);
    EXPECT_EQ(::RegQueryValueEx(key, L"File1", nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_EQ(std::wstring(value), Path(L"丙.txt"));

    CTestApp app(false);
    ui::ScriptGuard guard;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    ASSERT_EQ(app.m_pRecentFileList->Count(), 3);
    EXPECT_EQ((*app.m_pRecentFileList)[0], Path(L"丙.txt"));
    EXPECT_EQ((*app.m_pRecentFileList)[1], Path(L"甲.txt"));
    EXPECT_EQ((*app.m_pRecentFileList)[2], Path(L"乙.txt"));
    // The menu shows them once the list changes; entry 3 opens 乙.
    app.Command(ID_FILE_MRU_FILE1 + 2);
    EXPECT_EQ(app.Doc()->GetPathName(), Path(L"乙.txt"));
    CMenu* file = app.m_pMainWnd->GetMenu()->GetSubMenu(0);
    CString text;
    file->GetMenuString(ID_FILE_MRU_FILE1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, L"&1 " + CString(Path(L"乙.txt").c_str()));
    file->GetMenuString(ID_FILE_MRU_FILE1 + 2, text, MF_BYCOMMAND);
    EXPECT_EQ(text, L"&3 " + CString(Path(L"甲.txt").c_str()));
    EXPECT_EQ(file->GetMenuItemID(file->GetMenuItemCount() - 1), ID_APP_EXIT);
}

// The standard parsing of the command line, and a program's own parser
// that sees every argument.
TEST_F(DocViewTest, CommandLineIsParsedInTheFrameworksWay) {
    struct Row {
        std::vector<std::wstring> args;
        int command;
        const wchar_t* file;
        BOOL splash;
    } rows[] = {
        {{}, CCommandLineInfo::FileNew, L"", TRUE},
        {{L"路线.txt"}, CCommandLineInfo::FileOpen, L"路线.txt", FALSE},
        {{L"/p", L"路线.txt"}, CCommandLineInfo::FilePrint, L"路线.txt", FALSE},
        {{L"/dde"}, CCommandLineInfo::FileDDE, L"", TRUE},
        {{L"-nologo"}, CCommandLineInfo::FileNew, L"", FALSE},
        {{L"一.txt", L"二.txt"}, CCommandLineInfo::FileOpen, L"一.txt", FALSE},
        {{L"/tmp/路线.txt"}, CCommandLineInfo::FileOpen, L"/tmp/路线.txt", FALSE},
        {{L"/p", L"C:\\路线\\一.txt"}, CCommandLineInfo::FilePrint, L"C:\\路线\\一.txt", FALSE},
    };
    CTestApp app(false);
    for (const Row& row : rows) {
        ui::SetCommandLine(row.args);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, row.command);
        EXPECT_EQ(info.m_strFileName, row.file);
        EXPECT_EQ(info.m_bShowSplash, row.splash);
    }

    struct CLastParam : CCommandLineInfo {
        std::vector<std::wstring> seen;
        void ParseParam(const wchar_t* param, BOOL flag, BOOL last) override {
            seen.push_back(std::wstring(flag ? L"switch " : L"") + param + (last ? L" (last)" : L""));
            CCommandLineInfo::ParseParam(param, flag, last);
        }
    } mine;
    ui::SetCommandLine({L"设置.xml", L"-其它.xml"});
    app.ParseCommandLine(mine);
    EXPECT_EQ(mine.seen, (std::vector<std::wstring>{L"设置.xml", L"switch 其它.xml (last)"}));
    EXPECT_EQ(mine.m_strFileName, L"设置.xml");
}

// The print set-up's printers in these tests: each job is kept with the
// page it carried.
class JobPrinters : public platform::PrintService {
public:
    std::optional<std::vector<platform::PrintDestination>> Destinations() override { return list; }
    bool PrintFile(const std::wstring& destination, const std::string& file, const std::wstring& title,
                   std::wstring& error) override {
        std::ifstream in(file, std::ios::binary);
        std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        jobs.push_back(destination + L"|" + title + L"|" + platform::Utf8ToWide(page));
        if (refuse) error = L"纸张用完";
        return !refuse;
    }
    std::optional<std::vector<platform::PrintDestination>> list;
    std::vector<std::wstring> jobs;
    bool refuse = false;
};

// A print goes to the printer the print set-up chose while the service has
// it, else to the service's default printer, else to a file; a printer
// refusing the job is said in a box.
TEST_F(DocViewTest, APrintGoesToTheChosenPrinterElseTheDefaultElseAFile) {
    JobPrinters printers;
    platform::PrintService* previous = platform::SetPrintService(&printers);
    WriteText(Path(L"桩号.txt"), L"K0+100");
    ui::SetCommandLine({Path(L"桩号.txt")});
    CTestApp app(false);
    {
        ui::ScriptGuard guard;
        ASSERT_TRUE(app.InitInstance());
    }
    const std::vector<platform::PrintDestination> two = {{L"HP_LaserJet_5", L"", L"", false},
                                                         {L"Plotter-A0", L"", L"", true}};
    const std::wstring page = L"TextOut(10,20,\"K0+100\")\n";
    struct Case {
        const char* what;
        std::optional<std::vector<platform::PrintDestination>> printers;
        const wchar_t* chosen;
        std::wstring printer; // empty: the file
    } cases[] = {
        {"the chosen printer", two, L"hp_laserjet_5", L"HP_LaserJet_5"},
        {"a chosen printer that is gone", two, L"Gone", L"Plotter-A0"},
        {"none chosen", two, L"", L"Plotter-A0"},
        {"no default printer", std::vector<platform::PrintDestination>{{L"HP_LaserJet_5", L"", L"", false}}, L"",
         L""},
        {"no print service", std::nullopt, L"HP_LaserJet_5", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printers.list = c.printers;
        printers.jobs.clear();
        app.m_strPrinterName = c.chosen;
        fs::remove(platform::WideToUtf8(Path(L"桩号.txt.prn")));
        app.Command(ID_FILE_PRINT_DIRECT);
        if (c.printer.empty()) {
            EXPECT_TRUE(printers.jobs.empty());
            EXPECT_EQ(ui::LastPrintFile(), Path(L"桩号.txt") + L".prn");
            EXPECT_EQ(ui::LastPrinterName(), L"");
            EXPECT_EQ(ReadText(Path(L"桩号.txt.prn")), page);
        } else {
            EXPECT_EQ(printers.jobs, std::vector<std::wstring>{c.printer + L"|桩号.txt|" + page});
            EXPECT_EQ(ui::LastPrinterName(), c.printer);
            EXPECT_EQ(ui::LastPrintFile(), L"");
            EXPECT_FALSE(fs::exists(platform::WideToUtf8(Path(L"桩号.txt.prn"))));
        }
    }
    printers.list = two;
    printers.refuse = true;
    app.m_strPrinterName = L"";
    {
        ui::ScriptGuard guard({L"ok"});
        app.Command(ID_FILE_PRINT_DIRECT);
    }
    bool told = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        told = told || line.find(L"无法打印到 Plotter-A0：纸张用完") != std::wstring::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(ui::LastPrinterName(), L"");
    platform::SetPrintService(previous);
}

// The preview shows the page as it would be printed and prints nothing.
TEST_F(DocViewTest, ThePreviewShowsThePageWithoutPrinting) {
    WriteText(Path(L"桩号.txt"), L"K0+100");
    ui::SetCommandLine({Path(L"桩号.txt")});
    CTestApp app(false);
    ui::ScriptGuard guard;
    ASSERT_TRUE(app.InitInstance());
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    EXPECT_EQ(ui::LastPrintPreview(), (std::vector<std::wstring>{L"TextOut(10,20,\"K0+100\")"}));
    EXPECT_FALSE(fs::exists(platform::WideToUtf8(Path(L"桩号.txt.prn"))));
}

// A file named on the command line is opened; "/p" prints it to a file and
// ends the program; "/dde" starts as a plain start; a file that cannot be
// opened ends the program.
TEST_F(DocViewTest, ShellCommandsOpenAndPrint) {
    WriteText(Path(L"桩号.txt"), L"K0+100");
    {
        ui::SetCommandLine({Path(L"桩号.txt")});
        CTestApp app(false);
        ui::ScriptGuard guard;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.Doc()->text, L"K0+100");
        EXPECT_EQ(app.Title(app.m_pMainWnd), L"桩号.txt - 文本程序");
    }
    {
        ui::SetCommandLine({L"/p", Path(L"桩号.txt")});
        CTestApp app(false);
        ui::ScriptGuard guard;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(ui::LastPrintFile(), Path(L"桩号.txt") + L".prn");
        // The page is drawn from its origin, whatever the view's scrolling.
        EXPECT_EQ(ReadText(Path(L"桩号.txt.prn")), L"TextOut(10,20,\"K0+100\")\n");
    }
    {
        // A DDE start makes a new document as a plain start does.
        ui::SetCommandLine({L"/dde"});
        CTestApp app(false);
        ui::ScriptGuard guard;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.Doc()->GetTitle(), L"文本");
    }
    {
        ui::SetCommandLine({Path(L"没有.txt")});
        CTestApp app(false);
        ui::ScriptGuard guard;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_pMainWnd, nullptr);
    }
}

// Two paths dropped on the main frame open two documents; a window that
// takes no files refuses the drop.
TEST_F(DocViewTest, DroppedFilesOpenAsDocuments) {
    WriteText(Path(L"甲.rd"), L"甲");
    WriteText(Path(L"乙.rd"), L"乙");
    CTestApp app(true);
    ui::ScriptGuard guard;
    ASSERT_TRUE(app.InitInstance());
    auto* main = static_cast<CMDIFrameWnd*>(app.m_pMainWnd);
    ASSERT_TRUE(ui::DropFiles(main->m_hWnd, {Path(L"甲.rd"), Path(L"乙.rd")}));
    std::vector<CMDIChildWnd*> children = main->ChildFrames();
    ASSERT_EQ(children.size(), 3u); // the new document of the start, then the two
    EXPECT_EQ(app.Title(children[1]), L"甲.rd");
    EXPECT_EQ(app.Title(children[2]), L"乙.rd");
    EXPECT_EQ(static_cast<CTextDoc*>(children[2]->GetActiveDocument())->text, L"乙");
    // A drop on the view reaches the frame that takes files.
    EXPECT_TRUE(ui::DropFiles(children[0]->GetActiveView()->m_hWnd, {Path(L"甲.rd")}));
    EXPECT_EQ(main->ChildFrames().size(), 3u);

    main->DragAcceptFiles(FALSE);
    EXPECT_FALSE(ui::DropFiles(main->m_hWnd, {Path(L"乙.rd")}));
}

// A scroll view paints with its origin moved by the scroll position, kept
// within the drawing; the scroll bars move it by lines and pages.
TEST_F(DocViewTest, ScrollViewPaintsShiftedByItsPosition) {
    WriteText(Path(L"图.txt"), L"图");
    ui::SetCommandLine({Path(L"图.txt")});
    CTestApp app(false);
    ui::ScriptGuard guard;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    frame->MoveWindow(0, 0, 500, 400);
    frame->RecalcLayout();
    auto* view = static_cast<CScrollView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTotalSize(), CSize(1000, 800));

    view->ScrollToPosition(CPoint(100, 50));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(100, 50));
    ui::ClearPaintLog(view->m_hWnd);
    view->SendMessage(WM_PAINT);
    EXPECT_EQ(ui::PaintLog(view->m_hWnd),
              (std::vector<std::wstring>{L"SetViewportOrg(-100,-50)", L"TextOut(10,20,\"图\")"}));

    struct Row {
        UINT message;
        UINT code;
        UINT pos;
        CPoint expected;
    } rows[] = {
        {WM_VSCROLL, SB_LINEDOWN, 0, CPoint(100, 70)},     {WM_VSCROLL, SB_PAGEDOWN, 0, CPoint(100, 170)},
        {WM_HSCROLL, SB_LINEUP, 0, CPoint(90, 170)},       {WM_HSCROLL, SB_THUMBTRACK, 300, CPoint(300, 170)},
        {WM_VSCROLL, SB_BOTTOM, 0, CPoint(300, 400)},      {WM_HSCROLL, SB_PAGEDOWN, 0, CPoint(500, 400)},
        {WM_HSCROLL, SB_THUMBPOSITION, 9000, CPoint(500, 400)}, {WM_VSCROLL, SB_TOP, 0, CPoint(500, 0)},
    };
    for (const Row& row : rows) {
        view->SendMessage(row.message, MAKEWPARAM(row.code, row.pos));
        EXPECT_EQ(view->GetScrollPosition(), row.expected) << row.message << " " << row.code;
    }
    view->ScrollToPosition(CPoint(-5, 9999));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 400)); // 800 high in a client 400 high
}

// A program run headless: the command line opens a file, the script drops
// two more and leaves through File > Exit, saving on the way.
TEST_F(DocViewTest, AProgramRunsItsScriptToTheEnd) {
    WriteText(Path(L"一.rd"), L"一");
    WriteText(Path(L"二.rd"), L"二");
    WriteText(Path(L"三.rd"), L"三");
    CTestApp app(true);
    ui::ScriptGuard guard({L"drop " + Path(L"二.rd") + L"|" + Path(L"三.rd"), L"command 32800",
                           L"command 57665", L"yes"});
    std::string one = platform::WideToUtf8(Path(L"一.rd"));
    char name[] = "docview_program";
    char* argv[] = {name, one.data()};
    EXPECT_EQ(ui::RunProgram(2, argv), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(ReadText(Path(L"三.rd")), L"三改");
    EXPECT_EQ(ReadText(Path(L"一.rd")), L"一");
}

} // namespace docview_test
