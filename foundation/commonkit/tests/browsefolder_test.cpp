#include "commonkit/browsefolder.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "testing/scriptguard.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const platform::ResourceRegistration kResources({.strings = {{5001, L"选择项目文件夹"}}});

// The open dialog: a window that records the steering messages it gets.
struct FakeDialog {
    FakeDialog() {
        hwnd = platform::CreateWindowHandle(
            L"#32770", L"浏览文件夹", nullptr, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                if (m == BFFM_SETSELECTIONW)
                    log.push_back(L"select " + std::to_wstring(w) + L" " +
                                  reinterpret_cast<const wchar_t*>(l));
                else if (m == BFFM_SETSTATUSTEXTW)
                    log.push_back(L"status " + std::wstring(reinterpret_cast<const wchar_t*>(l)));
                else if (m == BFFM_ENABLEOK)
                    log.push_back(L"ok " + std::to_wstring(l));
                return ::DefWindowProcW(h, m, w, l);
            });
    }
    ~FakeDialog() { ::DestroyWindow(hwnd); }
    HWND hwnd;
    std::vector<std::wstring> log;
};

class Steering : public CBrowseForFolder {
public:
    Steering() : CBrowseForFolder(nullptr, nullptr, CString(L"标题")) {}
    std::vector<std::wstring> events;

protected:
    void OnInit() const override {
        const_cast<Steering*>(this)->events.push_back(L"init");
        EnableOK(FALSE);
    }
    void OnSelChanged(LPCITEMIDLIST) const override {
        const_cast<Steering*>(this)->SetFlags(BIF_EDITBOX); // the dialog is open: no effect
        const_cast<Steering*>(this)->events.push_back(L"changed");
    }
};

TEST(BrowseFolderTest, TitlesComeFromTextsOrResources) {
    CBrowseForFolder browser(nullptr, nullptr, 5001);
    EXPECT_EQ(browser.GetTitle(), L"选择项目文件夹");
    EXPECT_FALSE(browser.SetTitle(0));
    EXPECT_FALSE(browser.SetTitle(4999));
    EXPECT_EQ(browser.GetTitle(), L"选择项目文件夹");
    browser.SetTitle(CString(L"路径"));
    EXPECT_EQ(browser.GetTitle(), L"路径");
    browser.SetFlags(BIF_RETURNONLYFSDIRS);
    EXPECT_EQ(browser.GetFlags(), BIF_RETURNONLYFSDIRS);
}

TEST(BrowseFolderTest, SelectFolderGivesTheChosenPathOrKeepsTheOldOne) {
    ui::ScriptGuard guard({L"folder D:\\Road\\项目\\", L"cancel"});
    CBrowseForFolder browser(nullptr, nullptr, CString(L"选择"));
    EXPECT_TRUE(browser.SelectFolder());
    EXPECT_EQ(browser.GetSelectedFolder(), L"D:\\Road\\项目");
    EXPECT_FALSE(browser.SelectFolder());
    EXPECT_EQ(browser.GetSelectedFolder(), L"D:\\Road\\项目");
}

TEST(BrowseFolderTest, TheHooksSteerTheOpenDialog) {
    FakeDialog dialog;
    CSBDestination destination;
    destination.SetInitialSelection(L"D:\\Road");
    CBrowseForFolder::BrowseCallbackProc(dialog.hwnd, BFFM_INITIALIZED, 0,
                                         reinterpret_cast<LPARAM>(&destination));
    std::wstring item = L"D:\\Road\\Sub";
    CBrowseForFolder::BrowseCallbackProc(dialog.hwnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item.c_str()),
                                         reinterpret_cast<LPARAM>(&destination));
    CBrowseForFolder::BrowseCallbackProc(dialog.hwnd, BFFM_SELCHANGED, 0,
                                         reinterpret_cast<LPARAM>(&destination));
    EXPECT_EQ(dialog.log, (std::vector<std::wstring>{L"select 1 D:\\Road", L"status D:\\Road",
                                                     L"status D:\\Road\\Sub", L"status "}));

    FakeDialog other;
    Steering steering;
    CBrowseForFolder::BrowseCallbackProc(other.hwnd, BFFM_INITIALIZED, 0,
                                         reinterpret_cast<LPARAM>(&steering));
    CBrowseForFolder::BrowseCallbackProc(other.hwnd, BFFM_SELCHANGED, 0, reinterpret_cast<LPARAM>(&steering));
    EXPECT_EQ(steering.events, (std::vector<std::wstring>{L"init", L"changed"}));
    EXPECT_EQ(steering.GetFlags(), 0u);
    EXPECT_EQ(other.log, (std::vector<std::wstring>{L"ok 0"}));
}

TEST(BrowseFolderTest, TheOpenDialogCallsTheHooksAndFollowsTheirSteering) {
    const std::wstring computer = L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
    ui::ScriptGuard guard({L"folder " + computer});
    CSBDestination destination;
    destination.SetInitialSelection(L"D:\\Road");
    // The computer has no file-system path: nothing is chosen, the status line empties.
    EXPECT_FALSE(destination.SelectFolder());
    EXPECT_EQ(destination.GetSelectedFolder(), L"");
    ui::FolderBrowserView view = ui::LastFolderBrowser();
    EXPECT_EQ(view.selections, (std::vector<std::wstring>{L"D:\\Road", computer}));
    EXPECT_EQ(view.statuses, (std::vector<std::wstring>{L"D:\\Road", L"D:\\Road", L""}));
    EXPECT_FALSE(view.open);
}

TEST(BrowseFolderTest, SetFlagsWhileOpenChangesNothingAndADisabledOkRefusesTheChoice) {
    ui::ScriptGuard guard({L"folder D:\\Road\\Sub", L"folder D:\\Road"});
    Steering steering; // its OnInit disables OK
    EXPECT_FALSE(steering.SelectFolder());
    EXPECT_EQ(steering.events, (std::vector<std::wstring>{L"init", L"changed", L"changed"}));
    EXPECT_EQ(steering.GetFlags(), 0u);
    EXPECT_FALSE(ui::LastFolderBrowser().okEnabled);

    // A browser whose hook enables OK again for folders on drive D.
    class OnlyD : public CBrowseForFolder {
    protected:
        void OnInit() const override { EnableOK(FALSE); }
        void OnSelChanged(LPCITEMIDLIST item) const override {
            wchar_t path[MAX_PATH] = {};
            EnableOK(SHGetPathFromIDList(item, path) && path[0] == L'D');
        }
    } onlyD;
    EXPECT_TRUE(onlyD.SelectFolder());
    EXPECT_EQ(onlyD.GetSelectedFolder(), L"D:\\Road");
    CString title = onlyD.GetTitle();
    EXPECT_TRUE(title.IsEmpty());
}

} // namespace
