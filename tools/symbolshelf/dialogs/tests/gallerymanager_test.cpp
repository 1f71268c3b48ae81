// The gallery management dialog by the UI driver over gallery folders the
// test makes: the libraries of each mode, paging and reopening, new and
// deleted libraries, deleted blocks and the refusals.
#include "shelftest.h"

#include "symbolshelf/dialogs/gallerymanager.h"

#include "drafting/entcreate.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/framedialogs.h"
#include "testkit/dialogsteps.h"
#include "testkit/install.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/files.h"

#include <functional>
#include <map>

namespace {

namespace step = suitetest::step;

constexpr const wchar_t* kUserRoot = L"T:\\shelf\\user";
constexpr const wchar_t* kSystemRoot = L"T:\\shelf\\system";

class ManagerDriver : public ui::ScriptedDriver {
public:
    std::map<int, std::function<void(CSymbolshelfDlg&)>> actions;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        auto* dialog = dynamic_cast<CSymbolshelfDlg*>(session.window);
        if (dialog == nullptr) return;
        const int step = m_step++;
        if (auto found = actions.find(step); found != actions.end()) found->second(*dialog);
    }

private:
    int m_step = 0;
};

std::vector<std::wstring> Lines(const CListBox& list) {
    std::vector<std::wstring> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        lines.push_back(std::wstring(text.GetString()) + L"/" + std::to_wstring(list.GetItemData(i)));
    }
    return lines;
}

class GalleryManagerTest : public shelftest::ShelfTest {
protected:
    void SetUp() override {
        ShelfTest::SetUp();
        m_previousDriver = ui::SetDriver(&m_driver);
        std::filesystem::create_directories(Native(kUserRoot));
        std::filesystem::create_directories(Native(kSystemRoot));
    }
    void TearDown() override {
        ui::SetDriver(m_previousDriver);
        ShelfTest::TearDown();
    }
    static void Folder(const std::wstring& path) {
        std::filesystem::create_directories(suitetest::Native(path));
    }
    static void Item(const std::wstring& folder, const std::wstring& name) {
        Folder(folder);
        suitetest::WriteText(folder + L"\\" + name + L".sld", L"slide");
        suitetest::WriteText(folder + L"\\" + name + L".dwg", L"drawing");
    }
    INT_PTR Run(CSymbolshelfDlg& dialog, const std::vector<std::wstring>& steps) {
        std::wstring text;
        for (const std::wstring& s : steps)
            text += s + L"\n";
        Script(text);
        return dialog.DoModal();
    }
    static void Prepare(CSymbolshelfDlg& d, int mode) {
        d.m_strUserDir = kUserRoot;
        d.m_strSysDir = kSystemRoot;
        d.m_nMode = mode;
    }
    static bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    static bool On(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    ManagerDriver m_driver;

private:
    ui::UiDriver* m_previousDriver = nullptr;
};

TEST_F(GalleryManagerTest, EachModeListsItsLibraries) {
    Folder(std::wstring(kUserRoot) + L"\\ubMine");
    Folder(std::wstring(kUserRoot) + L"\\other");
    for (const wchar_t* name : {L"树", L"无障碍", L"标志杆", L"人", L"道路详图"})
        Folder(std::wstring(kSystemRoot) + L"\\" + name);
    Folder(std::wstring(kSystemRoot) + L"\\无障碍\\坡道");
    Folder(std::wstring(kSystemRoot) + L"\\无障碍\\扶手");
    struct Case {
        int mode;
        std::vector<std::wstring> libraries;
        bool newOn;
    };
    const Case cases[] = {
        {0, {L"***Mine/2", L"人/1", L"树/1", L"道路详图/1"}, true},
        {1, {L"人/1"}, false},
        {2, {L"坡道/1"}, false},
        {3, {L"道路详图/1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m_driver = ManagerDriver();
        std::vector<std::wstring> libraries;
        bool newOn = !c.newOn, previewOn = true;
        m_driver.actions[0] = [&](CSymbolshelfDlg& d) {
            libraries = Lines(d.m_listLibraries);
            newOn = On(d, CSymbolshelfDlg::IDC_NEW_LIBRARY);
            previewOn = d.Preview().GetEnabled();
        };
        CSymbolshelfDlg dialog(nullptr, nullptr);
        Prepare(dialog, c.mode);
        EXPECT_EQ(Run(dialog, {L"cancel"}), IDCANCEL);
        std::vector<std::wstring> sortedGot = libraries, sortedWant = c.libraries;
        // The user libraries first, then the system ones in search order.
        ASSERT_FALSE(libraries.empty());
        if (c.mode == 0) {
            EXPECT_EQ(libraries.front(), L"***Mine/2");
        }
        std::sort(sortedGot.begin(), sortedGot.end());
        std::sort(sortedWant.begin(), sortedWant.end());
        EXPECT_EQ(sortedGot, sortedWant);
        EXPECT_EQ(newOn, c.newOn);
        EXPECT_FALSE(previewOn);
    }
}

// The installation's own gallery: the libraries every mode names, each
// holding blocks listed from their slide and drawing pairs.
TEST_F(GalleryManagerTest, TheShippedGalleryHoldsTheLibrariesOfModesOneToThree) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    const std::wstring shipped = L"T:\\Suite\\Dwglib";
    const struct {
        int mode;
        std::vector<std::wstring> libraries;
    } cases[] = {
        {1, {L"三维路灯/1", L"人/1", L"正面汽车/1", L"立面树/1"}},
        {2, {L"坡道/1", L"盲道/1"}},
        {3, {L"人行道详图/1", L"围墙围栅/1", L"地沟构造详图/1", L"坡道详图/1", L"沟道/1", L"路构造缝详图/1",
             L"路边构造详图/1", L"道路断面结构/1", L"道路详图/1", L"道路详图1/1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        m_driver = ManagerDriver();
        std::vector<std::wstring> libraries;
        std::vector<int> blocks;
        // Each library chosen in turn: its block list.
        for (std::size_t i = 0; i < c.libraries.size(); ++i)
            m_driver.actions[static_cast<int>(i)] = [&, i](CSymbolshelfDlg& d) {
                if (i == 0) libraries = Lines(d.m_listLibraries);
                blocks.push_back(d.m_listBlocks.GetCount());
            };
        CSymbolshelfDlg dialog(nullptr, nullptr);
        Prepare(dialog, c.mode);
        dialog.m_strSysDir = shipped.c_str();
        std::vector<std::wstring> steps;
        for (std::size_t i = 1; i < c.libraries.size(); ++i)
            steps.push_back(L"choose " + std::to_wstring(CSymbolshelfDlg::IDC_LIBRARIES) + L" " + std::to_wstring(i));
        steps.push_back(L"cancel");
        EXPECT_EQ(Run(dialog, steps), IDCANCEL);
        std::sort(libraries.begin(), libraries.end());
        std::vector<std::wstring> want = c.libraries;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(libraries, want);
        ASSERT_EQ(blocks.size(), c.libraries.size());
        for (int count : blocks)
            EXPECT_GE(count, 1);
    }
}

TEST_F(GalleryManagerTest, PagingAndReopeningOnTheSamePlace) {
    for (int i = 0; i < 25; ++i) {
        wchar_t name[16];
        std::swprintf(name, 16, L"b%02d", i);
        Item(std::wstring(kSystemRoot) + L"\\树", name);
    }
    int lastPageSlots = -1;
    bool nextOnLast = true;
    COLORREF slot1 = 0, slot2 = 1;
    m_driver.actions[0] = [&](CSymbolshelfDlg& d) {
        d.m_listBlocks.SetCurSel(13);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolshelfDlg::IDC_BLOCKS, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_listBlocks.m_hWnd));
        d.m_listBlocks.SetCurSel(12);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolshelfDlg::IDC_BLOCKS, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_listBlocks.m_hWnd));
        slot1 = d.Slot(1).GetBkColor();
        slot2 = d.Slot(2).GetBkColor();
    };
    m_driver.actions[1] = [&](CSymbolshelfDlg& d) {
        lastPageSlots = 0;
        for (int s = 1; s <= CSymbolshelfDlg::kSlots; ++s)
            lastPageSlots += d.Slot(s).GetEnabled() ? 1 : 0;
        nextOnLast = On(d, CSymbolshelfDlg::IDC_NEXT);
    };
    CSymbolshelfDlg dialog(nullptr, nullptr);
    Prepare(dialog, 0);
    EXPECT_EQ(Run(dialog, {step::Click(CSymbolshelfDlg::IDC_NEXT), L"cancel"}), IDCANCEL);
    EXPECT_EQ(slot1, CSymbolshelfDlg::kHighlight);
    EXPECT_EQ(slot2, 0u);
    EXPECT_EQ(lastPageSlots, 1);
    EXPECT_FALSE(nextOnLast);
    // Shown again, the same object opens where it was left.
    int selected = -1, page = -1;
    m_driver = ManagerDriver();
    m_driver.actions[0] = [&](CSymbolshelfDlg& d) {
        selected = d.m_listBlocks.GetCurSel();
        page = d.m_nPage;
    };
    EXPECT_EQ(Run(dialog, {L"cancel"}), IDCANCEL);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(selected, 24);
}

TEST_F(GalleryManagerTest, NewAndDeletedLibraries) {
    Folder(std::wstring(kSystemRoot) + L"\\树");
    std::vector<std::wstring> after;
    bool deleteOnSystem = true;
    m_driver.actions[0] = [&](CSymbolshelfDlg& d) {
        d.m_listLibraries.SetCurSel(0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolshelfDlg::IDC_LIBRARIES, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_listLibraries.m_hWnd));
        deleteOnSystem = On(d, CSymbolshelfDlg::IDC_DELETE_LIBRARY);
    };
    m_driver.actions[2] = [&](CSymbolshelfDlg& d) { after = Lines(d.m_listLibraries); };
    CSymbolshelfDlg dialog(nullptr, nullptr);
    Prepare(dialog, 0);
    // "A " (trimmed), then "a" (a duplicate), then ".." (changed: refused), then cancel.
    EXPECT_EQ(Run(dialog, {L"wait 1", step::Click(CSymbolshelfDlg::IDC_NEW_LIBRARY),
                           step::Set(CAskLibNameDlg::IDC_NAME, L"A "), L"ok",
                           step::Click(CSymbolshelfDlg::IDC_NEW_LIBRARY),
                           step::Set(CAskLibNameDlg::IDC_NAME, L"a"), L"ok", L"ok",
                           step::Set(CAskLibNameDlg::IDC_NAME, L".."), L"ok", L"ok", L"cancel", L"cancel"}),
              IDCANCEL);
    EXPECT_FALSE(deleteOnSystem);
    EXPECT_TRUE(std::filesystem::is_directory(Native(std::wstring(kUserRoot) + L"\\ubA")));
    EXPECT_NE(std::find(after.begin(), after.end(), L"***A/2"), after.end());
    EXPECT_TRUE(Transcribed(L"图库名称与已有图库重名，请重新输入！"));
    EXPECT_FALSE(std::filesystem::exists(Native(std::wstring(kUserRoot) + L"\\ub..")));

    // Deleting the user library removes its folder and its items.
    Item(std::wstring(kUserRoot) + L"\\ubA", L"x");
    m_driver = ManagerDriver();
    m_driver.actions[0] = [](CSymbolshelfDlg& d) {
        d.m_listLibraries.SetCurSel(d.m_listLibraries.FindStringExact(-1, L"***A"));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolshelfDlg::IDC_LIBRARIES, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_listLibraries.m_hWnd));
    };
    CSymbolshelfDlg again(nullptr, nullptr);
    Prepare(again, 0);
    EXPECT_EQ(Run(again, {step::Click(CSymbolshelfDlg::IDC_DELETE_LIBRARY), L"yes", L"cancel"}), IDCANCEL);
    EXPECT_TRUE(Transcribed(L"确实要删除此图库吗？"));
    EXPECT_FALSE(std::filesystem::exists(Native(std::wstring(kUserRoot) + L"\\ubA")));
}

// The owner-drawn lists: lines as high as a menu check mark, the horizontal
// extent following the widest name as lines come (its width plus 3) and go
// (the scroll bar shown while a remaining name is wider than the list, and
// hidden when none is).
TEST_F(GalleryManagerTest, TheListsMeasureTheirLinesAndScrollOverTheWidestName) {
    const std::wstring longer = L"很长很长的用户图库名称很长很长的用户图库名称很长很长的用户图库名称",
                       shorter = L"较长的用户图库名称较长的用户图库名称较长的用户图库名称";
    Folder(std::wstring(kUserRoot) + L"\\ub" + longer);
    Folder(std::wstring(kUserRoot) + L"\\ub" + shorter);
    Folder(std::wstring(kSystemRoot) + L"\\树");
    const auto width = [](CListBox& list, const std::wstring& text) {
        CClientDC dc(&list);
        CFont* old = dc.SelectObject(list.GetFont());
        const int cx = dc.GetTextExtent(text.c_str()).cx;
        dc.SelectObject(old);
        return cx;
    };
    const auto choose = [](CSymbolshelfDlg& d, const std::wstring& shown) {
        d.m_listLibraries.SetCurSel(d.m_listLibraries.FindStringExact(-1, shown.c_str()));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolshelfDlg::IDC_LIBRARIES, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_listLibraries.m_hWnd));
    };
    const auto scrolls = [](CListBox& list) { return (list.GetStyle() & WS_HSCROLL) != 0; };
    int height = 0, blockHeight = 0, extent = 0, longest = 0, next = 0, listWidth = 0, extentAfter = 0;
    bool shownAtFirst = true, shownAfterOne = false, shownAtLast = true;
    m_driver.actions[0] = [&](CSymbolshelfDlg& d) {
        height = d.m_listLibraries.GetItemHeight(0);
        blockHeight = d.m_listBlocks.GetItemHeight(0);
        extent = d.m_listLibraries.GetHorizontalExtent();
        longest = width(d.m_listLibraries, L"***" + longer);
        next = width(d.m_listLibraries, L"***" + shorter);
        CRect client;
        d.m_listLibraries.GetClientRect(&client);
        listWidth = client.Width();
        shownAtFirst = scrolls(d.m_listLibraries);
        choose(d, L"***" + longer);
    };
    m_driver.actions[1] = [&](CSymbolshelfDlg& d) {
        shownAfterOne = scrolls(d.m_listLibraries);
        extentAfter = d.m_listLibraries.GetHorizontalExtent();
        choose(d, L"***" + shorter);
    };
    m_driver.actions[2] = [&](CSymbolshelfDlg& d) { shownAtLast = scrolls(d.m_listLibraries); };
    CSymbolshelfDlg dialog(nullptr, nullptr);
    Prepare(dialog, 0);
    EXPECT_EQ(Run(dialog, {step::Click(CSymbolshelfDlg::IDC_DELETE_LIBRARY), L"yes",
                           step::Click(CSymbolshelfDlg::IDC_DELETE_LIBRARY), L"yes", L"cancel"}),
              IDCANCEL);
    EXPECT_EQ(height, GetSystemMetrics(SM_CYMENUCHECK));
    EXPECT_EQ(blockHeight, GetSystemMetrics(SM_CYMENUCHECK));
    ASSERT_GT(next, listWidth) << "the names must be wider than the list";
    EXPECT_EQ(extent, longest + 3);
    EXPECT_FALSE(shownAtFirst) << "adding lines sets the extent only";
    EXPECT_TRUE(shownAfterOne);
    EXPECT_EQ(extentAfter, next);
    EXPECT_FALSE(shownAtLast);
}

TEST_F(GalleryManagerTest, BlocksAreDeletedOnlyWhenTheyAreTheUsers) {
    Item(std::wstring(kUserRoot) + L"\\树", L"mine");
    Item(std::wstring(kSystemRoot) + L"\\树", L"pine");
    std::vector<std::wstring> blocks;
    m_driver.actions[0] = [&](CSymbolshelfDlg& d) { blocks = Lines(d.m_listBlocks); };
    m_driver.actions[1] = [](CSymbolshelfDlg& d) {
        d.m_listBlocks.SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolshelfDlg::IDC_DELETE_BLOCK, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(CSymbolshelfDlg::IDC_DELETE_BLOCK)->m_hWnd));
    };
    m_driver.actions[2] = [](CSymbolshelfDlg& d) {
        d.m_listBlocks.SetCurSel(0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolshelfDlg::IDC_BLOCKS, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_listBlocks.m_hWnd));
    };
    CSymbolshelfDlg dialog(nullptr, nullptr);
    Prepare(dialog, 0);
    // The system block: the question, then the refusal; the user block: gone.
    EXPECT_EQ(Run(dialog, {L"wait 1", L"yes", L"ok", L"wait 1",
                           step::Click(CSymbolshelfDlg::IDC_DELETE_BLOCK), L"yes", L"cancel"}),
              IDCANCEL);
    EXPECT_EQ(blocks, (std::vector<std::wstring>{L"***mine/2", L"pine/1"}));
    EXPECT_TRUE(Transcribed(L"系统图块不能被删除"));
    EXPECT_TRUE(suitetest::NativeExists(std::wstring(kSystemRoot) + L"\\树\\pine.dwg"));
    EXPECT_FALSE(suitetest::NativeExists(std::wstring(kUserRoot) + L"\\树\\mine.dwg"));
    EXPECT_FALSE(suitetest::NativeExists(std::wstring(kUserRoot) + L"\\树\\mine.sld"));
}

TEST_F(GalleryManagerTest, InsertingAMissingDrawingSaysItIsDamaged) {
    Item(std::wstring(kSystemRoot) + L"\\树", L"pine");
    m_driver.actions[0] = [](CSymbolshelfDlg&) {
        std::filesystem::remove(suitetest::Native(std::wstring(kSystemRoot) + L"\\树\\pine.dwg"));
    };
    CSymbolshelfDlg dialog(nullptr, nullptr);
    Prepare(dialog, 0);
    EXPECT_EQ(Run(dialog, {step::Click(CSymbolshelfDlg::IDC_INSERT), L"ok", L"cancel"}), IDCANCEL);
    EXPECT_TRUE(Transcribed(L"KV-VR信息: 图块已被损坏，请重新制作！"));
}

TEST_F(GalleryManagerTest, NamesThatCannotBeFolders) {
    const struct {
        const wchar_t* name;
        bool plain;
    } cases[] = {{L"A", true},    {L"a.b", true},   {L".", false},    {L"..", false},
                 {L"...", false}, {L"a\\b", false}, {L"a\tb", false}, {L"a?", false}};
    for (const auto& c : cases)
        EXPECT_EQ(symbolshelf::IsPlainItemName(c.name), c.plain) << platform::WideToUtf8(c.name);
}

TEST_F(GalleryManagerTest, InsertPlacesAtTheDrawingScaleUntilCancelled) {
    struct Case {
        int mode;
        int scale;
        double factor;
    };
    const Case cases[] = {{0, 500, 0.5}, {2, 1000, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::wstring library = std::wstring(kSystemRoot) + (c.mode == 2 ? L"\\无障碍\\坡道" : L"\\树");
        Folder(library);
        suitetest::WriteText(library + L"\\pine.sld", L"slide");
        WriteBlock(library + L"\\pine.dwg");
        ASSERT_TRUE(DL::SetDrawingScale(c.scale));
        m_driver = ManagerDriver();
        CSymbolshelfDlg dialog(nullptr, nullptr);
        Prepare(dialog, c.mode);
        const size_t before = References().size();
        EXPECT_EQ(
            Run(dialog, {step::Click(CSymbolshelfDlg::IDC_INSERT), shelftest::At(10, 20), L"0", L"<esc>"}),
            IDOK);
        const std::vector<Placed> placed = References();
        ASSERT_EQ(placed.size(), before + 1);
        EXPECT_NEAR(placed.back().scale.sx, c.factor, shelftest::kNear);
        EXPECT_NEAR(placed.back().scale.sy, c.factor, shelftest::kNear);
    }
}

TEST_F(GalleryManagerTest, AnAddedBlockIsMadeAndListedWhenShownAgain) {
    Folder(std::wstring(kSystemRoot) + L"\\树");
    Item(std::wstring(kSystemRoot) + L"\\树", L"pine");
    AcDbObjectId line;
    ASSERT_TRUE(KV::CreateLine(shelftest::P(0, 0), shelftest::P(5, 0), line));
    CSymbolshelfDlg dialog(nullptr, nullptr);
    Prepare(dialog, 0);
    // A duplicate name first, then a fresh one; the slide's base point and window.
    EXPECT_EQ(Run(dialog,
                  {step::Click(CSymbolshelfDlg::IDC_ADD_BLOCK), step::Set(CAskLibNameDlg::IDC_NAME, L"PINE"),
                   L"ok", L"ok", step::Set(CAskLibNameDlg::IDC_NAME, L"new"), L"ok", shelftest::At(0, 0),
                   shelftest::At(-10, -10), shelftest::At(10, 10)}),
              IDOK);
    EXPECT_TRUE(Transcribed(L"图块名称与已有图块重名，请重新输入！"));
    EXPECT_TRUE(suitetest::NativeExists(std::wstring(kUserRoot) + L"\\树\\new.dwg"));
    EXPECT_TRUE(suitetest::NativeExists(std::wstring(kUserRoot) + L"\\树\\new.sld"));
    std::vector<std::wstring> blocks;
    m_driver = ManagerDriver();
    m_driver.actions[0] = [&](CSymbolshelfDlg& d) { blocks = Lines(d.m_listBlocks); };
    EXPECT_EQ(Run(dialog, {L"cancel"}), IDCANCEL);
    EXPECT_EQ(blocks, (std::vector<std::wstring>{L"***new/2", L"pine/1"}));
}

TEST_F(GalleryManagerTest, AFailedDeletionShowsItsCode) {
    Item(std::wstring(kUserRoot) + L"\\树", L"mine");
    Folder(std::wstring(kSystemRoot) + L"\\树");
    ASSERT_TRUE(
        SetFileAttributes((std::wstring(kUserRoot) + L"\\树\\mine.dwg").c_str(), FILE_ATTRIBUTE_READONLY));
    CSymbolshelfDlg dialog(nullptr, nullptr);
    Prepare(dialog, 0);
    EXPECT_EQ(Run(dialog, {step::Click(CSymbolshelfDlg::IDC_DELETE_BLOCK), L"yes", L"ok", L"cancel"}),
              IDCANCEL);
    EXPECT_TRUE(Transcribed(L"删除文件错误，错误码：5，请检查文件是否正被使用！"));
    EXPECT_TRUE(suitetest::NativeExists(std::wstring(kUserRoot) + L"\\树\\mine.sld"));
}

TEST_F(GalleryManagerTest, ANameWithAForbiddenCharacterAndASystemLibrary) {
    Folder(std::wstring(kSystemRoot) + L"\\树");
    m_driver.actions[0] = [](CSymbolshelfDlg& d) {
        // The delete button is off for a system library; its handler refuses too.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolshelfDlg::IDC_DELETE_LIBRARY, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(CSymbolshelfDlg::IDC_DELETE_LIBRARY)->m_hWnd));
    };
    CSymbolshelfDlg dialog(nullptr, nullptr);
    Prepare(dialog, 0);
    EXPECT_EQ(Run(dialog, {L"yes", L"ok", step::Click(CSymbolshelfDlg::IDC_NEW_LIBRARY),
                           step::Set(CAskLibNameDlg::IDC_NAME, L"A?"), L"ok", L"ok", L"cancel", L"cancel"}),
              IDCANCEL);
    EXPECT_TRUE(Transcribed(L"系统图库不能被删除"));
    EXPECT_TRUE(Transcribed(L"名称不能包括下列字符"));
    EXPECT_TRUE(std::filesystem::is_directory(Native(std::wstring(kSystemRoot) + L"\\树")));
    EXPECT_FALSE(std::filesystem::exists(Native(std::wstring(kUserRoot) + L"\\ubA?")));
}

} // namespace
