// The program's start-up, command line, settings, about box, user manual,
// resources, and the documents' links to the main frame.
#include "apptest.h"

#include "haulplan/doc/ewhfile.h"
#include "haulplan/frame/minimap.h"

#include "base/resources.h"
#include "roadstore/zddata.h"
#include "ui/accel.h"
#include "ui/driver.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/resource.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

using hpapp::App;
using hpapp::HaulplanAppTest;
using haulplan::CMainFrame;

namespace {

// A job of two segments with one allocation between them and a spoil pit.
constexpr const wchar_t* kJob = L"土方数据\r\n1000.000 1020.000 100.000 0.000\r\n1020.000 1040.000 0.000 50.000\r\n"
                                L"土石比例\r\n弃土坑\r\n1170.000 1230.000 5000.000\r\n借土坑\r\n"
                                L"操作\r\n(1000.000~1020.000) (1020.000~1040.000) 0\r\n构造物\r\n";

// Looks for the text anywhere within a line, so a test can give just the part it cares about; an
// empty transcript contains nothing.
bool Contains(const std::vector<std::wstring>& lines, const std::wstring& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
}

// Reads the text of the live window, not the string resource it may have come from.
CString Caption(CWnd* window) {
    CString text;
    window->GetWindowText(text);
    return text;
}

std::vector<OperationListRow> OperationRows(CMainFrame& frame) {
    std::vector<OperationListRow> rows;
    frame.ReadOperationList(rows);
    return rows;
}

// The scene the overview map shows.
CDbDatabase* MapScene(CMainFrame& frame) {
    // Null stands both for a frame without a map window and for a map without a scene.
    CAllocationMiniMapWnd* map = frame.GetMiniMap();
    return map ? map->GetDatabase() : nullptr;
}

// Null when no child window is open or when the active one shows another kind of document.
CHaulplanDoc* ActiveDocument(CMainFrame& frame) {
    CMDIChildWnd* child = frame.MDIGetActive();
    return child ? dynamic_cast<CHaulplanDoc*>(child->GetActiveDocument()) : nullptr;
}

// An empty command line takes the new document route through OnFileNew, so there is one child
// frame, one document and no file path.
TEST_F(HaulplanAppTest, StartsWithOneEmptyDocumentUnderTheProgramsCaption) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Caption(frame), CString(L"Tarvel土石方调配1.0版"));
    ASSERT_EQ(Documents().size(), 1u);
    CHaulplanDoc* doc = Documents().front();
    // The name is the second field of the document type's string with the new document's number
    // after it.
    EXPECT_EQ(doc->GetTitle(), CString(L"haulplan1"));
    EXPECT_TRUE(doc->GetAllocationPath().IsEmpty());
    EXPECT_EQ(ActiveDocument(*frame), doc);
    EXPECT_EQ(frame->ChildFrames().size(), 1u);
    EXPECT_NE(dynamic_cast<CChildFrame*>(frame->ChildFrames().front()), nullptr);
    EXPECT_STREQ(App().m_pszRegistryKey, L"Local AppWizard-Generated Applications");
    // The caption stays the program's while the frame updates its commands.
    App().OnIdle(0);
    EXPECT_EQ(Caption(frame), CString(L"Tarvel土石方调配1.0版"));
}

// The start initialises OLE and enables control containment; the frame's
// window is of its own class "XTPMainFrame", registered with double clicks
// and the program's icon 128. Without OLE the start fails before any window.
TEST_F(HaulplanAppTest, TheStartInitialisesOleAndTheFrameHasItsOwnClass) {
    ui::ResetProgramChoices();
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ui::OleInitialized());
    EXPECT_TRUE(ui::ControlContainerEnabled());
    EXPECT_EQ(platform::WindowClassName(frame->GetSafeHwnd()), L"XTPMainFrame");
    WNDCLASS frameClass{};
    ASSERT_TRUE(GetClassInfo(AfxGetInstanceHandle(), L"XTPMainFrame", &frameClass));
    // Only the double click bit is compared, so the class may carry other styles.
    EXPECT_EQ(frameClass.style & CS_DBLCLKS, static_cast<UINT>(CS_DBLCLKS));
    platform::CursorInfo icon;
    ASSERT_TRUE(platform::GetCursorInfoOf(frameClass.hIcon, icon));
    EXPECT_TRUE(icon.icon);
    EXPECT_EQ(icon.size.cx, 32);
    // The window's class must hold the very icon handle found in the registration, not just one of
    // the same size.
    EXPECT_EQ(GetClassLongPtr(frame->GetSafeHwnd(), GCLP_HICON), reinterpret_cast<ULONG_PTR>(frameClass.hIcon));
    // The first start has to be closed and ended before the second half: ExitInstance is what ends
    // OLE, and the refusal below only matters to a start that must initialise it again.
    CloseProgram();
    App().ExitInstance();
    EXPECT_FALSE(ui::OleInitialized());

    // With OLE refused, InitInstance returns before it makes a frame. Start then gives null, the
    // number of windows stays as counted here, and the exit code is 1.
    ui::RefuseOleInit(true);
    const std::size_t windows = platform::AllWindows().size();
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(platform::AllWindows().size(), windows);
    EXPECT_EQ(App().ExitInstance(), 1);
    // The refusal would otherwise carry over to the later tests, which run in the same process.
    ui::RefuseOleInit(false);
}

// Three files take the two ways out of start-up: a proper job opens, while a missing file and one
// with nothing but a line break both end in the message from OpenDocumentFile and a failed start.
TEST_F(HaulplanAppTest, TheCommandLineFileOpensFirstOrStartUpFails) {
    suitetest::WriteText(L"T:\\Prj\\job.ewh", kJob);
    suitetest::WriteText(L"T:\\Prj\\empty.ewh", L"\r\n");
    struct Case {
        const wchar_t* path;
        bool starts;
    } cases[] = {
        {L"T:\\Prj\\job.ewh", true},
        {L"T:\\Prj\\missing.ewh", false},
        {L"T:\\Prj\\empty.ewh", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.path).GetString());
        // Drops the lines of earlier rounds, so that what is read after the start belongs to this
        // case alone.
        Shown();
        // Answers the failure message. It is queued only where a message is due, so no unused
        // answer is left for the next case.
        if (!c.starts) Steps({L"ok"});
        CMainFrame* frame = Start({c.path});
        const std::vector<std::wstring> shown = Shown();
        if (!c.starts) {
            EXPECT_EQ(frame, nullptr);
            EXPECT_TRUE(Contains(shown, std::wstring(L"Tarvel提示: 无法打开文件") + c.path));
            EXPECT_TRUE(Documents().empty());
            // Start has already closed the program after the failure, which also resets the main
            // window pointer.
            EXPECT_EQ(App().m_pMainWnd, nullptr);
            EXPECT_EQ(App().ExitInstance(), 1) << "the program ends as failed";
            continue;
        }
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(Documents().size(), 1u);
        CHaulplanDoc* doc = Documents().front();
        EXPECT_EQ(doc->GetAllocationPath(), CString(c.path));
        EXPECT_EQ(doc->GetTitle(), CString(L"job.ewh"));
        EXPECT_EQ(Caption(frame), CString(L"Tarvel土石方调配1.0版"));
        // Besides giving the exit code, the base class's ExitInstance writes the recent file list,
        // which the registry check further down reads.
        EXPECT_EQ(App().ExitInstance(), 0);
        // The replayed operation is in the operation list, and the overview
        // map has the scene.
        const std::vector<OperationListRow> rows = OperationRows(*frame);
        // The job file holds one operation line, with the source segment first and the target
        // second, so one row is expected with the two in that order.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].source, L"(1000.000~1020.000)");
        EXPECT_EQ(rows[0].target, L"(1020.000~1040.000)");
        EXPECT_EQ(MapScene(*frame), doc->GetScene());
        // The recent files are kept under the program's registry key.
        HKEY key = nullptr;
        // The path is built from the key set in InitInstance and the application name given to the
        // constructor; a change to either moves the list.
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER,
                               L"Software\\Local AppWizard-Generated Applications\\haulplan\\Recent File List", 0,
                               KEY_READ, &key),
                  ERROR_SUCCESS);
        wchar_t value[MAX_PATH] = {};
        // The registry counts its buffer in bytes while the array is measured in characters, hence
        // the conversion.
        DWORD size = RegStringBytes(MAX_PATH);
        EXPECT_EQ(RegQueryValueEx(key, L"File1", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size),
                  ERROR_SUCCESS);
        EXPECT_STREQ(value, c.path);
        RegCloseKey(key);
        // Closed within the loop so the next case starts without this frame and document; the
        // failing cases were closed by Start.
        CloseProgram();
    }
}

// Sends both help commands to the frame as a menu would, so their routing to the application
// object is tested along with the handlers.
TEST_F(HaulplanAppTest, AboutBoxAndUserManual) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    // The console driver lists what the about box shows.
    std::istringstream in("ok\n");
    std::ostringstream out;
    {
        ui::ConsoleDriver console(in, out);
        // The console exists only inside this block, so the earlier driver is kept to be put back
        // before the console is destroyed.
        ui::UiDriver* previous = ui::SetDriver(&console);
        frame->SendMessage(WM_COMMAND, CHaulplanApp::ID_ABOUT, 0);
        // If the earlier driver was this same console, null is set instead, so no pointer to a
        // destroyed object remains.
        ui::SetDriver(previous == &console ? nullptr : previous);
    }
    const std::vector<std::wstring> shown = Shown();
    // The transcript gives the dialog's number and caption, while the texts of its controls are
    // looked up in the console's output.
    EXPECT_TRUE(Contains(shown, L"[dialog 100] 关于 土石方调配"));
    const std::string listed = out.str();
    EXPECT_NE(listed.find("Tarvel土石方调配 1.0 版"), std::string::npos) << listed;
    EXPECT_NE(listed.find("确定"), std::string::npos) << listed;

    // The manual goes to the opener as one file; one the installation does
    // not hold is said to be not installed, and nothing is opened.
    const std::wstring manual = L"T:\\Suite\\Help\\土石方调配.CHM";
    EXPECT_EQ(CHaulplanApp::UserManualPath(), CString(manual.c_str()));
    // The first round writes the manual and the second removes it, so both start from a known
    // state whatever the installation brought along.
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        if (present)
            suitetest::WriteText(manual, L"手册");
        else
            std::filesystem::remove(suitetest::Native(manual));
        platform::ClearShellRequests();
        Shown();
        // Only the missing manual brings up a message box, which needs an answer ready.
        if (!present) Steps({L"ok"});
        frame->SendMessage(WM_COMMAND, CHaulplanApp::ID_USER_MANUAL, 0);
        const std::vector<platform::ShellRequest> requests = platform::ShellRequests();
        ASSERT_EQ(requests.size(), present ? 1u : 0u);
        if (present) {
            EXPECT_EQ(requests[0].verb, L"open");
            EXPECT_EQ(requests[0].file, manual);
            EXPECT_TRUE(requests[0].parameters.empty());
            EXPECT_EQ(requests[0].action, L"open");
        }
        // Checks both ways: the message must appear when the manual is missing and must stay away
        // when it is there.
        EXPECT_EQ(Contains(Shown(), L"Tarvel提示: 本软件没有安装用户手册\"" + manual + L"\"。"), !present);
    }
}

// Looks the resources up by number, as the framework does, and needs no running program for it.
TEST_F(HaulplanAppTest, MenusAcceleratorsAndCaptionsAreTheProgramsResources) {
    const platform::MenuTemplate* document = platform::FindMenuResource(nullptr, CHaulplanApp::IDR_HAULPLANTYPE);
    ASSERT_NE(document, nullptr);
    std::vector<std::wstring> popups;
    for (const platform::MenuItemTemplate& item : document->items) popups.push_back(item.text);
    EXPECT_EQ(popups, (std::vector<std::wstring>{L"文件(&F)", L"编辑(&E)", L"查看(&V)", L"帮助(&H)", L"数据录入",
                                                 L"调配", L"出表", L"设置"}));
    const platform::MenuTemplate* frameMenu = platform::FindMenuResource(nullptr, CHaulplanApp::IDR_MAINFRAME);
    ASSERT_NE(frameMenu, nullptr);
    ASSERT_FALSE(frameMenu->items.empty());
    EXPECT_EQ(frameMenu->items.front().text, L"文件(&F)");

    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(CHaulplanApp::IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    struct Key {
        const char* name;
        WORD key;
        bool control, shift, alt;
        WORD command;
    } keys[] = {
        {"Ctrl+N", 'N', true, false, false, 57600},     {"Ctrl+O", 'O', true, false, false, 57601},
        {"Ctrl+S", 'S', true, false, false, 57603},     {"Ctrl+P", 'P', true, false, false, 57607},
        {"Ctrl+Z", 'Z', true, false, false, 57643},     {"Alt+Backspace", VK_BACK, false, false, true, 57643},
        {"Ctrl+X", 'X', true, false, false, 57635},     {"Shift+Delete", VK_DELETE, false, true, false, 57635},
        {"Ctrl+C", 'C', true, false, false, 57634},     {"Ctrl+Insert", VK_INSERT, true, false, false, 57634},
        {"Ctrl+V", 'V', true, false, false, 57637},     {"Shift+Insert", VK_INSERT, false, true, false, 57637},
        {"F6", VK_F6, false, false, false, 57680},      {"Shift+F6", VK_F6, false, true, false, 57681},
        {"Z alone", 'Z', false, false, false, 0},
    };
    // Each key is tried with just the modifiers of its row. "Z alone" expects 0, which shows that
    // a missing Ctrl is enough to stop the undo command 57643.
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        // Cleared before and after each case, so a modifier held down for one row cannot change
        // the result of another.
        platform::ResetKeyboard();
        platform::SetKeyDown(VK_CONTROL, k.control);
        platform::SetKeyDown(VK_SHIFT, k.shift);
        platform::SetKeyDown(VK_MENU, k.alt);
        MSG msg{};
        // Windows reports a key pressed with Alt down as WM_SYSKEYDOWN, so Alt+Backspace has to
        // arrive in that form to count as the real key press.
        msg.message = k.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = k.key;
        EXPECT_EQ(ui::AcceleratorCommand(table, msg), k.command);
        platform::ResetKeyboard();
    }

    // The numbers are written out instead of taken from the classes' constants, so a changed id
    // fails here.
    struct Text {
        UINT id;
        const wchar_t* text;
    } texts[] = {
        {128, L"Tarvel土石方调配1.0版"}, {57344, L"haulplan"}, {32810, L"绘制"}, {32776, L"土方结果文件(*.ewk)"},
        {57664, L"关于我们"}, {32800, L"用户手册"}, {57609, L"显示整页\n打印预览"},
    };
    for (const Text& t : texts) {
        std::wstring text;
        EXPECT_TRUE(platform::LoadStringResource(t.id, text)) << t.id;
        EXPECT_EQ(text, t.text) << t.id;
    }
}

// Follows one document through each link set by LinkDocument: operation list, map scene and
// structure editor.
TEST_F(HaulplanAppTest, DocumentsReachTheOperationListTheMapAndTheStructureDialog) {
    suitetest::WriteText(L"T:\\Prj\\job.ewh", kJob);
    CMainFrame* frame = Start({L"T:\\Prj\\job.ewh"});
    ASSERT_NE(frame, nullptr);
    CHaulplanDoc* doc = ActiveDocument(*frame);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OperationRows(*frame).size(), 1u);

    // "绘制" asks before it discards the allocation; No keeps it listed.
    Steps({L"no"});
    // SendMessage returns only when the command has finished, its question included, so the answer
    // must be queued beforehand.
    frame->SendMessage(WM_COMMAND, CHaulplanDoc::ID_DRAW, 0);
    EXPECT_EQ(OperationRows(*frame).size(), 1u);
    Steps({L"yes"});
    frame->SendMessage(WM_COMMAND, CHaulplanDoc::ID_DRAW, 0);
    EXPECT_TRUE(OperationRows(*frame).empty());
    EXPECT_TRUE(doc->GetAllocationManager()->GetHaulRecords().empty());
    // Both sides are asked afresh after the redraw, so the check holds whether the document kept
    // its scene or made a new one.
    EXPECT_EQ(MapScene(*frame), doc->GetScene());

    // The structures of a composite data file go through the structure
    // dialog: Cancel keeps the job's, OK takes the file's.
    ZDM::CXMLReadDZGZ data;
    ZDM::FormationData culvert;
    culvert.m_type = ZDM::FormationData::kBoxCulvert;
    culvert.m_startStake = 1100;
    culvert.m_endStake = 1110;
    // The centre lies halfway between the ends: (1100 + 1110) / 2 = 1105.
    culvert.m_centerStake = 1105;
    culvert.SeprateStrToSpanArr(CString(L"1*10"));
    data.m_formations.Add(culvert);
    data.m_stakeCode = L"K";
    ASSERT_TRUE(data.WriteFile(L"T:\\Prj\\road.zddata", nullptr));
    Shown();
    // The answers are used in order: the first picks the file in the open dialog, the second
    // closes the structure dialog that follows.
    Steps({L"file T:\\Prj\\road.zddata", L"cancel"});
    frame->SendMessage(WM_COMMAND, CHaulplanDoc::ID_IMPORT_ZDDATA, 0);
    EXPECT_TRUE(Contains(Shown(), L"[dialog 161]"));
    // After Cancel the editor returns false, and the job must still have no structures.
    EXPECT_TRUE(doc->GetAllocationManager()->GetBuildings().empty());
    // The same file is imported again, this time with OK, so the only difference is the editor's
    // result.
    Steps({L"file T:\\Prj\\road.zddata", L"ok"});
    frame->SendMessage(WM_COMMAND, CHaulplanDoc::ID_IMPORT_ZDDATA, 0);
    const std::vector<BuildingRecord> buildings = doc->GetAllocationManager()->GetBuildings();
    ASSERT_EQ(buildings.size(), 1u);
    EXPECT_EQ(buildings[0].type, 1);
    EXPECT_FALSE(buildings[0].canCross);

    // Closing the document takes its scene from the overview map.
    doc->SetModifiedFlag(FALSE);
    // The document was marked unmodified, so closing asks nothing and no answer is queued. The
    // framework deletes a closed document, so doc must not be used after this line.
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(MapScene(*frame), nullptr);
}

} // namespace
