// The folder browser's callback and the messages the callback sends back.
#include "base/interaction.h"
#include "testing/scriptguard.h"
#include "ui/commdlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Travels from a test to Callback as an address in BROWSEINFO::lParam, so it has to outlive the
// Browse call. The fields below events are set before browsing and steer what the callback sends
// back.
struct Recorder {
    std::vector<std::wstring> events;
    std::wstring select; // selected at BFFM_INITIALIZED (a path)
    bool disableOk = false;
    bool okOnlyFor = false; // OK only for folders on drive E
};

int CALLBACK Callback(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
    auto* r = reinterpret_cast<Recorder*>(data);
    EXPECT_TRUE(::IsWindow(dialog));
    if (message == BFFM_INITIALIZED) {
        // Logged before anything is sent back: BFFM_SETSELECTIONW leads to a BFFM_SELCHANGED of
        // its own, and "init" has to stand first in the list.
        r->events.push_back(L"init");
        if (r->disableOk) ::SendMessageW(dialog, BFFM_ENABLEOK, 0, FALSE);
        if (!r->select.empty())
            ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(r->select.c_str()));
    } else if (message == BFFM_SELCHANGED) {
        // Starts empty so the event and the status text have a defined string even when the
        // conversion returns FALSE. Such an item is logged with two spaces, as "changed
        // (virtual)".
        wchar_t path[MAX_PATH] = {};
        BOOL real = SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path);
        r->events.push_back(L"changed " + std::wstring(path) + (real ? L"" : L" (virtual)"));
        ::SendMessageW(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
        // Decided anew at each selection: E:\Ok sends 1 and enables OK, while another drive or an
        // empty path sends 0 and disables it.
        if (r->okOnlyFor) ::SendMessageW(dialog, BFFM_ENABLEOK, 0, path[0] == L'E');
    }
    return 0;
}

// The caller owns the returned item list and frees it with ILFree. Null means that the dialog was
// cancelled or the choice refused.
LPITEMIDLIST Browse(Recorder& r, LPCITEMIDLIST root = nullptr) {
    wchar_t name[MAX_PATH] = {};
    BROWSEINFO info{};
    info.pidlRoot = root;
    info.pszDisplayName = name;
    info.lpszTitle = L"选择文件夹";
    info.lpfn = &Callback;
    info.lParam = reinterpret_cast<LPARAM>(&r);
    return SHBrowseForFolder(&info);
}

TEST(FolderBrowserTest, TheCallbackHearsTheOpeningAndEverySelection) {
    ui::ScriptGuard guard({L"folder E:\\Data\\"});
    Recorder r;
    r.select = L"D:\\Road";
    LPITEMIDLIST item = Browse(r);
    ASSERT_NE(item, nullptr);
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(item, path));
    EXPECT_STREQ(path, L"E:\\Data");
    ILFree(item);
    // D:\Road comes from the message sent at "init", E:\Data from the script's step, whose
    // trailing backslash is dropped.
    EXPECT_EQ(r.events, (std::vector<std::wstring>{L"init", L"changed D:\\Road", L"changed E:\\Data"}));
    ui::FolderBrowserView view = ui::LastFolderBrowser();
    EXPECT_EQ(view.title, L"选择文件夹");
    EXPECT_EQ(view.statuses, (std::vector<std::wstring>{L"D:\\Road", L"E:\\Data"}));
    EXPECT_EQ(view.selection, L"E:\\Data");
}

TEST(FolderBrowserTest, WithoutASelectionTheRootComesFirst) {
    ui::ScriptGuard guard({L"folder ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"});
    Recorder r;
    std::wstring root = L"C:\\Projects";
    LPITEMIDLIST item = Browse(r, reinterpret_cast<LPCITEMIDLIST>(root.c_str()));
    ASSERT_NE(item, nullptr);
    // Filled beforehand, so the empty string below shows that the failing call clears the buffer.
    wchar_t path[MAX_PATH] = L"x";
    EXPECT_FALSE(SHGetPathFromIDList(item, path)); // the computer has no path
    EXPECT_STREQ(path, L"");
    ILFree(item);
    EXPECT_EQ(r.events, (std::vector<std::wstring>{L"init", L"changed C:\\Projects", L"changed  (virtual)"}));
}

TEST(FolderBrowserTest, ADisabledOkRefusesTheChoice) {
    {
        ui::ScriptGuard guard({L"folder D:\\Road"});
        Recorder r;
        r.disableOk = true;
        EXPECT_EQ(Browse(r), nullptr);
        EXPECT_FALSE(ui::LastFolderBrowser().okEnabled);
        auto transcript = platform::Interaction::Instance().Transcript();
        bool refused = false;
        for (const auto& line : transcript)
            refused = refused || line.find(L"OK is disabled for D:\\Road") != std::wstring::npos;
        EXPECT_TRUE(refused);
    }
    ui::ScriptGuard guard({L"folder E:\\Ok"});
    Recorder r;
    r.disableOk = true;
    // The opening selection has an empty path, which keeps OK disabled; then E:\Ok arrives and
    // enables it before the choice is taken.
    r.okOnlyFor = true; // the callback enables OK again for the choice
    LPITEMIDLIST item = Browse(r);
    ASSERT_NE(item, nullptr);
    ILFree(item);
}

TEST(FolderBrowserTest, CancelTellsTheCallbackNothingMore) {
    ui::ScriptGuard guard({L"cancel"});
    Recorder r;
    EXPECT_EQ(Browse(r), nullptr);
    // The opening selection is reported with an empty path even without a root or a script step.
    // Cancelling adds no event after it.
    EXPECT_EQ(r.events, (std::vector<std::wstring>{L"init", L"changed "}));
}

} // namespace
