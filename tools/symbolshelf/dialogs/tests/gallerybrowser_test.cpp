// The gallery browser by the UI driver over gallery folders the test makes:
// the list filled after showing, the items' rules, paging and highlighting,
// the north arrow's default, choosing, and the refusals.
#include "shelftest.h"

#include "symbolshelf/dialogs/gallerybrowser.h"

#include "drafting/entcreate.h"

#include "roadcore/frame/appinfo.h"

#include "base/codepage.h"
#include "roadcore/frame/framedialogs.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"
#include "win/files.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>

namespace {

namespace step = suitetest::step;

constexpr const wchar_t* kUser = L"T:\\gallery\\user";
constexpr const wchar_t* kSystem = L"T:\\gallery\\system";

class BrowserDriver : public ui::ScriptedDriver {
public:
    std::map<int, std::function<void(CShowGalleryDlg&)>> actions;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        auto* dialog = dynamic_cast<CShowGalleryDlg*>(session.window);
        if (dialog == nullptr) return;
        const int step = m_step++;
        if (auto found = actions.find(step); found != actions.end()) found->second(*dialog);
    }

private:
    int m_step = 0;
};

std::vector<std::wstring> Listed(CShowGalleryDlg& d) {
    std::vector<std::wstring> lines;
    for (int i = 0; i < d.m_listBlocks.GetCount(); ++i) {
        CString text;
        d.m_listBlocks.GetText(i, text);
        lines.push_back(std::wstring(text.GetString()) + L"/" +
                        std::to_wstring(d.m_listBlocks.GetItemData(i)));
    }
    return lines;
}

class GalleryBrowserTest : public shelftest::ShelfTest {
protected:
    void SetUp() override {
        ShelfTest::SetUp();
        m_previousDriver = ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(m_previousDriver);
        ShelfTest::TearDown();
    }
    // A block item: its slide and, unless told otherwise, its drawing.
    void Item(const std::wstring& root, const std::wstring& library, const std::wstring& name,
              bool drawing = true) {
        const std::wstring base = root + L"\\" + library + L"\\" + name;
        std::filesystem::create_directories(Native(root + L"\\" + library));
        suitetest::WriteText(base + L".sld", L"slide");
        if (drawing) suitetest::WriteText(base + L".dwg", L"drawing");
    }
    INT_PTR Run(CShowGalleryDlg& dialog, const std::vector<std::wstring>& steps) {
        std::wstring text;
        for (const std::wstring& s : steps)
            text += s + L"\n";
        Script(text);
        return dialog.DoModal();
    }
    static void Browse(CShowGalleryDlg& dialog, const wchar_t* library, bool edit = false) {
        dialog.m_strLibrary = library;
        dialog.m_strUserDir = kUser;
        dialog.m_strSysDir = kSystem;
        dialog.m_bEdit = edit;
    }
    static bool On(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }

    BrowserDriver m_driver;

private:
    ui::UiDriver* m_previousDriver = nullptr;
};

TEST_F(GalleryBrowserTest, TheListComesAfterShowingWithUserBlocksFirst) {
    Item(kUser, L"树", L"mine");
    Item(kSystem, L"树", L"pine");
    Item(kSystem, L"树", L"nodrawing", false);
    Item(kSystem, L"树", L"cleared");
    ASSERT_TRUE(SetFileAttributes(L"T:\\gallery\\system\\树\\cleared.sld", FILE_ATTRIBUTE_NORMAL));
    Item(kUser, L"只有用户", L"only");
    std::vector<std::wstring> before, after, userOnly;
    CString caption;
    bool defaultOn = true;
    m_driver.actions[0] = [&](CShowGalleryDlg& d) {
        before = Listed(d);
        d.GetWindowText(caption);
        defaultOn = On(d, CShowGalleryDlg::IDC_DEFAULT);
    };
    m_driver.actions[1] = [&](CShowGalleryDlg& d) { after = Listed(d); };
    CShowGalleryDlg dialog(nullptr, nullptr);
    Browse(dialog, L"树");
    EXPECT_EQ(Run(dialog, {L"wait 100", L"cancel"}), IDCANCEL);
    EXPECT_EQ(std::wstring(caption), L"树图库");
    EXPECT_FALSE(defaultOn);
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(after, (std::vector<std::wstring>{L"***mine/2", L"pine/1"}));

    m_driver = BrowserDriver();
    m_driver.actions[1] = [&](CShowGalleryDlg& d) { userOnly = Listed(d); };
    CShowGalleryDlg user(nullptr, nullptr);
    Browse(user, L"只有用户");
    EXPECT_EQ(Run(user, {L"wait 100", L"cancel"}), IDCANCEL);
    EXPECT_EQ(userOnly, std::vector<std::wstring>{L"***only/2"});
}

TEST_F(GalleryBrowserTest, PagesOfTwelve) {
    for (int i = 0; i < 25; ++i) {
        wchar_t name[16];
        std::swprintf(name, 16, L"b%02d", i);
        Item(kSystem, L"块", name);
    }
    int enabledOnLast = -1;
    bool nextOnLast = true, previousOnFirst = true;
    COLORREF slot1 = 0, slot12 = 1;
    m_driver.actions[1] = [&](CShowGalleryDlg& d) {
        previousOnFirst = On(d, CShowGalleryDlg::IDC_PREVIOUS);
        d.m_listBlocks.SetCurSel(11);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CShowGalleryDlg::IDC_BLOCKS, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_listBlocks.m_hWnd));
        d.m_listBlocks.SetCurSel(12);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CShowGalleryDlg::IDC_BLOCKS, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_listBlocks.m_hWnd));
        slot1 = d.Slot(1).GetBkColor();
        slot12 = d.Slot(12).GetBkColor();
    };
    m_driver.actions[2] = [&](CShowGalleryDlg& d) {
        enabledOnLast = 0;
        for (int s = 1; s <= CShowGalleryDlg::kSlots; ++s)
            enabledOnLast += d.Slot(s).GetEnabled() ? 1 : 0;
        nextOnLast = On(d, CShowGalleryDlg::IDC_NEXT);
    };
    CShowGalleryDlg dialog(nullptr, nullptr);
    Browse(dialog, L"块");
    EXPECT_EQ(Run(dialog, {L"wait 100", step::Click(CShowGalleryDlg::IDC_NEXT), L"cancel"}), IDCANCEL);
    EXPECT_FALSE(previousOnFirst);
    EXPECT_EQ(slot1, CShowGalleryDlg::kHighlight);
    EXPECT_EQ(slot12, 0u);
    EXPECT_EQ(enabledOnLast, 1);
    EXPECT_FALSE(nextOnLast);
}

TEST_F(GalleryBrowserTest, TheNorthArrowOpensOnTheDefaultAndSetsIt) {
    Item(kSystem, L"指北针", L"a");
    Item(kSystem, L"指北针", L"b");
    Item(kSystem, L"指北针", L"c");
    DL::SetZhiBeiZhenPath(L"T:\\gallery\\system\\指北针\\b.dwg");
    int opened = -1;
    m_driver.actions[1] = [&](CShowGalleryDlg& d) {
        opened = d.m_listBlocks.GetCurSel();
        d.m_listBlocks.SetCurSel(2);
    };
    CShowGalleryDlg dialog(nullptr, nullptr);
    Browse(dialog, L"指北针");
    EXPECT_EQ(Run(dialog, {L"wait 100", step::Click(CShowGalleryDlg::IDC_DEFAULT), L"cancel"}), IDCANCEL);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(std::wstring(DL::GetZhiBeiZhenPath()), L"T:\\gallery\\system\\指北针\\c.dwg");
}

TEST_F(GalleryBrowserTest, ChoosingAndRefusals) {
    Item(kUser, L"树", L"mine");
    Item(kSystem, L"树", L"pine");
    // OK gives the selected block's drawing.
    CShowGalleryDlg chosen(nullptr, nullptr);
    Browse(chosen, L"树");
    EXPECT_EQ(Run(chosen, {L"wait 100", L"ok"}), IDOK);
    EXPECT_EQ(std::wstring(chosen.m_strPath), L"T:\\gallery\\user\\树\\mine.dwg");

    // Without the edit switch adding and deleting stay off; with it a system
    // block is not deleted.
    bool addOff = false, deleteOff = false;
    m_driver = BrowserDriver();
    m_driver.actions[1] = [&](CShowGalleryDlg& d) {
        addOff = !On(d, CShowGalleryDlg::IDC_ADD);
        deleteOff = !On(d, CShowGalleryDlg::IDC_DELETE);
    };
    CShowGalleryDlg locked(nullptr, nullptr);
    Browse(locked, L"树");
    EXPECT_EQ(Run(locked, {L"wait 100", L"cancel"}), IDCANCEL);
    EXPECT_TRUE(addOff);
    EXPECT_TRUE(deleteOff);

    m_driver = BrowserDriver();
    m_driver.actions[1] = [](CShowGalleryDlg& d) { d.m_listBlocks.SetCurSel(1); };
    CShowGalleryDlg editing(nullptr, nullptr);
    Browse(editing, L"树", true);
    EXPECT_EQ(Run(editing, {L"wait 100", step::Click(CShowGalleryDlg::IDC_DELETE), L"ok", L"cancel"}),
              IDCANCEL);
    EXPECT_TRUE(Transcribed(L"该图块为非用户图块，不能删除!"));
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\gallery\\system\\树\\pine.dwg"));

    // A thumbnail whose drawing is gone: the damaged-block message, the dialog open.
    std::filesystem::remove(Native(L"T:\\gallery\\user\\树\\mine.dwg"));
    Item(kUser, L"树", L"other");
    m_driver = BrowserDriver();
    m_driver.actions[1] = [](CShowGalleryDlg& d) {
        for (int s = 1; s <= CShowGalleryDlg::kSlots; ++s) {
            if (d.Slot(s).GetFileName().Find(L"other") < 0) continue;
            std::filesystem::remove(suitetest::Native(L"T:\\gallery\\user\\树\\other.dwg"));
            MSG msg{d.Slot(s).m_hWnd, WM_LBUTTONDBLCLK, 0, 0, 0, {}};
            EXPECT_TRUE(static_cast<CWnd&>(d).PreTranslateMessage(&msg));
        }
    };
    CShowGalleryDlg damaged(nullptr, nullptr);
    Browse(damaged, L"树");
    EXPECT_EQ(Run(damaged, {L"wait 100", L"ok", L"cancel"}), IDCANCEL);
    EXPECT_TRUE(Transcribed(L"KV-VR信息: 图块已被损坏，请重新制作！"));
    EXPECT_TRUE(damaged.m_strPath.IsEmpty());
}

TEST_F(GalleryBrowserTest, AnEmptyLibraryTellsThatNoBlockIsChosen) {
    // Nothing listed, so nothing selected: choosing or setting the default
    // says so instead of calling a block damaged, and the dialog stays open.
    const struct {
        const char* what;
        const wchar_t* library;
        std::wstring press;
    } cases[] = {
        {"OK", L"树", L"ok"},
        {"the default north arrow", L"指北针", step::Click(CShowGalleryDlg::IDC_DEFAULT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(Native(std::wstring(kSystem) + L"\\" + c.library));
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        m_driver = BrowserDriver();
        CShowGalleryDlg dialog(nullptr, nullptr);
        Browse(dialog, c.library);
        EXPECT_EQ(Run(dialog, {L"wait 100", c.press, L"ok", L"cancel"}), IDCANCEL);
        const std::vector<std::wstring> transcript = platform::Interaction::Instance().Transcript();
        const std::vector<std::wstring> lines(transcript.begin() + static_cast<std::ptrdiff_t>(before),
                                              transcript.end());
        const auto told = [&lines](const wchar_t* text) {
            return std::any_of(lines.begin(), lines.end(),
                               [text](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
        };
        EXPECT_TRUE(told(L"KV-VR信息: 没有选择图块，请先选择一个图块！"));
        EXPECT_FALSE(told(L"图块已被损坏"));
        EXPECT_TRUE(dialog.m_strPath.IsEmpty());
    }
}

TEST_F(GalleryBrowserTest, AUserBlockIsDeletedAfterTheQuestion) {
    Item(kUser, L"树", L"mine");
    Item(kSystem, L"树", L"pine");
    std::vector<std::wstring> left;
    m_driver.actions[2] = [&](CShowGalleryDlg& d) { left = Listed(d); };
    CShowGalleryDlg dialog(nullptr, nullptr);
    Browse(dialog, L"树", true);
    EXPECT_EQ(Run(dialog, {L"wait 100", step::Click(CShowGalleryDlg::IDC_DELETE), L"yes", L"cancel"}),
              IDCANCEL);
    EXPECT_TRUE(Transcribed(L"确实要删除此图块吗？"));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\gallery\\user\\树\\mine.dwg"));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\gallery\\user\\树\\mine.sld"));
    EXPECT_EQ(left, std::vector<std::wstring>{L"pine/1"});
}

TEST_F(GalleryBrowserTest, AddingEndsTheBrowserWithTheAddedFlag) {
    Item(kSystem, L"树", L"pine");
    AcDbObjectId line;
    ASSERT_TRUE(KV::CreateLine(shelftest::P(0, 0), shelftest::P(5, 0), line));
    CShowGalleryDlg dialog(nullptr, nullptr);
    Browse(dialog, L"树", true);
    EXPECT_EQ(Run(dialog, {L"wait 100", step::Click(CShowGalleryDlg::IDC_ADD),
                           step::Set(CAskLibNameDlg::IDC_NAME, L"new"), L"ok", shelftest::At(0, 0),
                           shelftest::At(-10, -10), shelftest::At(10, 10)}),
              IDOK);
    EXPECT_EQ(dialog.m_nAdded, 1);
    EXPECT_TRUE(dialog.m_strPath.IsEmpty());
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\gallery\\user\\树\\new.dwg"));
}

} // namespace
