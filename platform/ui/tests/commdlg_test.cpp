/*
 * Runs the file, folder and colour dialogs and popup menus with queued text steps in place of a
 * user. Steps go into the shared platform::Interaction, the modal call takes them in order, and
 * the test then compares the result with the values the dialog reports, the transcript or the
 * recorded script errors. The queue and the error list outlive a single dialog, so they must be in
 * a known state before each case. Most cases leave that to a ui::ScriptGuard, while those that
 * expect script errors reset and clear both by hand.
 */
#include "base/interaction.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "testing/scriptguard.h"
#include "ui/commdlg.h"
#include "ui/gdi.h"
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Pairs of description and pattern separated by bars, here two entries, with a double bar closing
// the list.
const wchar_t* kFilter = L"桩号文件(*.sl)|*.sl|所有文件(*.*)|*.*||";

TEST(FileDialog, AnsweredByAScriptStep) {
    struct Case {
        const wchar_t* step;
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* ext;
        const wchar_t* title;
    };
    // The title loses only the last extension, so a.b.sl has the title a.b. The default extension
    // handed to the dialog below is added only to a name that has none.
    const Case cases[] = {
        {L"file C:\\路线\\主线", L"C:\\路线\\主线.sl", L"主线.sl", L"sl", L"主线"}, // default extension added
        {L"file D:\\data\\k0.txt", L"D:\\data\\k0.txt", L"k0.txt", L"txt", L"k0"},  // own extension kept
        {L"file rel\\a.b.sl", L"rel\\a.b.sl", L"a.b.sl", L"sl", L"a.b"},
    };
    for (const auto& c : cases) {
        ui::ScriptGuard guard({c.step});
        CFileDialog dlg(TRUE, L"sl", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.step;
        EXPECT_EQ(dlg.GetPathName(), c.path);
        EXPECT_EQ(dlg.GetFileName(), c.name);
        EXPECT_EQ(dlg.GetFileExt(), c.ext);
        EXPECT_EQ(dlg.GetFileTitle(), c.title);
        // Code may read the path from the OPENFILENAME structure instead of the accessor, so both
        // must agree.
        EXPECT_STREQ(dlg.m_ofn.lpstrFile, c.path);
        auto transcript = platform::Interaction::Instance().Transcript();
        // An ASSERT, because the next line indexes the transcript and must not run on an empty
        // one.
        ASSERT_GE(transcript.size(), 2u);
        EXPECT_EQ(transcript[0], std::wstring(L"[file dialog] 打开 (") + kFilter + L")");
    }
}

TEST(FileDialog, CancelDryRunAndMultipleFiles) {
    {
        ui::ScriptGuard guard({L"cancel"});
        CFileDialog dlg(FALSE, L"sl", L"新建.sl", OFN_OVERWRITEPROMPT, kFilter);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // A cancelled dialog reports no path, not even the file name it was opened with.
        EXPECT_EQ(dlg.GetPathName(), L"");
    }
    {
        // With no step queued the dialog ends as cancelled, and the guard is told to expect that.
        ui::ScriptGuard guard({}, /*expectDryRun=*/true);
        CFileDialog dlg(TRUE);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    {
        // A bar separates the files within one step. That is accepted here because of
        // OFN_ALLOWMULTISELECT; the last block gives the same step without the flag.
        ui::ScriptGuard guard({L"file C:\\a.sl|C:\\b.sl"});
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, kFilter);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        std::vector<std::wstring> files;
        // GetNextPathName moves pos on by itself and leaves it null after the last file, so the
        // loop has no step of its own.
        for (POSITION pos = dlg.GetStartPosition(); pos;)
            files.push_back(dlg.GetNextPathName(pos).str());
        EXPECT_EQ(files, (std::vector<std::wstring>{L"C:\\a.sl", L"C:\\b.sl"}));
    }
    {
        // Several files for a dialog that takes one is a script error.
        platform::Interaction::Instance().Reset();
        // The list must be empty beforehand for the count of one below to mean this dialog's
        // error, and it is cleared again afterwards so that later tests start without it.
        ui::ClearScriptErrors();
        platform::Interaction::Instance().Push(L"file C:\\a.sl|C:\\b.sl");
        CFileDialog dlg(TRUE);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(ui::ScriptErrors().size(), 1u);
        ui::ClearScriptErrors();
    }
}

// A save dialog with OFN_OVERWRITEPROMPT asks before it takes a file that
// exists: Yes takes it, No asks for another (or a cancel); without the flag,
// for a new file and in an open dialog nothing is asked.
TEST(FileDialog, ASaveAsksBeforeReplacingAFileOnlyWithTheFlag) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("commdlg-replace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before any dialog looks for it.
    std::ofstream(folder / "old.sl") << "K0+000\n";
    // Steps and expected results both use the path form UnmapPath gives, since that is what the
    // dialog is handed and reports back.
    const std::wstring old = platform::UnmapPath((folder / "old.sl").string());
    const std::wstring fresh = platform::UnmapPath((folder / "new.sl").string());
    // A directory whose name ends like a file, for the row which shows that mere existence of the
    // name does not raise the question.
    std::filesystem::create_directories(folder / "dir.sl");
    const std::wstring dir = platform::UnmapPath((folder / "dir.sl").string());
    const std::wstring question = old + L" 已存在。\n要替换它吗?";
    const struct {
        const char* what;
        BOOL open;
        DWORD flags;
        std::vector<std::wstring> steps;
        INT_PTR result;
        std::wstring path;
        bool asked;
    } rows[] = {
        {"yes replaces", FALSE, OFN_OVERWRITEPROMPT, {L"file " + old, L"yes"}, IDOK, old, true},
        {"no asks again", FALSE, OFN_OVERWRITEPROMPT, {L"file " + old, L"no", L"file " + fresh}, IDOK, fresh, true},
        {"no, then cancel", FALSE, OFN_OVERWRITEPROMPT, {L"file " + old, L"no", L"cancel"}, IDCANCEL, L"", true},
        {"a new file", FALSE, OFN_OVERWRITEPROMPT, {L"file " + fresh}, IDOK, fresh, false},
        {"a folder of that name is no file to replace", FALSE, OFN_OVERWRITEPROMPT, {L"file " + dir}, IDOK, dir,
         false},
        {"without the flag", FALSE, OFN_HIDEREADONLY, {L"file " + old}, IDOK, old, false},
        {"an open dialog", TRUE, OFN_OVERWRITEPROMPT, {L"file " + old}, IDOK, old, false},
    };
    for (const auto& row : rows) {
        ui::ScriptGuard guard;
        // The steps are built from paths known only at run time, so they are pushed one by one
        // after the guard is set up.
        for (const std::wstring& step : row.steps)
            platform::Interaction::Instance().Push(step);
        CFileDialog dlg(row.open, L"sl", nullptr, row.flags, kFilter);
        EXPECT_EQ(dlg.DoModal(), row.result) << row.what;
        // The path is the one finally accepted: the second file after a No, and empty after a
        // cancel even though a file had been named earlier.
        EXPECT_EQ(dlg.GetPathName().str(), row.path) << row.what;
        const auto transcript = platform::Interaction::Instance().Transcript();
        // The whole transcript is searched for the question, with the save dialog's caption in
        // front, so its place among the other lines does not matter.
        const bool asked = std::any_of(transcript.begin(), transcript.end(), [&](const std::wstring& line) {
            return line.find(L"另存为: " + question) != std::wstring::npos;
        });
        EXPECT_EQ(asked, row.asked) << row.what;
        // Catches a dialog that returns too early. In the "no asks again" row, ending at the "no"
        // would leave the second file step in the queue.
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << row.what << ": every step taken";
    }
    // Reached after a failed row too, because the loop uses EXPECT and not ASSERT.
    std::filesystem::remove_all(folder);
}

TEST(FileDialog, FilterEntryChosenBeforeTheFile) {
    // The first two entries share the pattern *.jd, so the file name cannot tell which was chosen;
    // only nFilterIndex can. This string closes with one bar, unlike kFilter.
    const wchar_t* filter = L"A(*.jd)|*.jd|B(*.jd)|*.jd|C(*.pm)|*.pm|";
    struct Case {
        std::vector<std::wstring> steps;
        INT_PTR result;
        // Counted from 1. A choice counts only if the dialog ends with IDOK, so "filter 2"
        // followed by "cancel" still reports 1.
        DWORD index; // after the dialog
        std::size_t errors;
    };
    const Case cases[] = {
        {{L"file C:\\a.jd"}, IDOK, 1, 0},              // the entry selected at opening
        {{L"filter 2", L"file C:\\a.jd"}, IDOK, 2, 0}, // chosen, then the file
        {{L"filter 3", L"filter 1", L"file C:\\a.jd"}, IDOK, 1, 0},
        {{L"filter 2", L"cancel"}, IDCANCEL, 1, 0},        // cancelled: unchanged
        {{L"filter 4", L"file C:\\a.jd"}, IDCANCEL, 1, 1}, // no such entry
        {{L"filter x", L"file C:\\a.jd"}, IDCANCEL, 1, 1},
    };
    for (const auto& c : cases) {
        // Cleared before and after every row: a row that ends in an error may leave its file step
        // queued, and the next dialog would take it.
        platform::Interaction::Instance().Reset();
        ui::ClearScriptErrors();
        for (const auto& step : c.steps)
            platform::Interaction::Instance().Push(step);
        CFileDialog dlg(TRUE, L"jd", nullptr, OFN_HIDEREADONLY, filter);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.steps.front();
        EXPECT_EQ(dlg.m_ofn.nFilterIndex, c.index) << c.steps.front();
        EXPECT_EQ(ui::ScriptErrors().size(), c.errors) << c.steps.front();
        ui::ClearScriptErrors();
        platform::Interaction::Instance().Reset();
    }
}

TEST(FolderBrowser, ReturnsThePathAndTheName) {
    // Two steps for two calls of SHBrowseForFolder: the first returns a folder, the second is
    // cancelled. The trailing backslash of the step does not appear in the resulting path.
    ui::ScriptGuard guard({L"folder D:\\工程\\一号路\\", L"cancel"});
    // BROWSEINFO carries no length for this buffer, so it must hold MAX_PATH characters.
    wchar_t name[MAX_PATH] = {};
    BROWSEINFO bi{};
    bi.lpszTitle = L"选择工程目录";
    bi.pszDisplayName = name;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST list = SHBrowseForFolder(&bi);
    ASSERT_NE(list, nullptr);
    wchar_t path[MAX_PATH] = {};
    EXPECT_TRUE(SHGetPathFromIDList(list, path));
    EXPECT_STREQ(path, L"D:\\工程\\一号路");
    EXPECT_STREQ(name, L"一号路");
    // The caller owns the returned list and has to free it. The cancelled call below returns null,
    // which leaves nothing to free.
    ILFree(list);
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
}

TEST(ColorDialog, ReturnsTheChosenColour) {
    {
        // The step gives red, green and blue as decimal numbers, in that order.
        ui::ScriptGuard guard({L"color 255,0,128"});
        CColorDialog dlg(RGB(1, 2, 3));
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 128));
    }
    {
        ui::ScriptGuard guard({L"cancel"});
        CColorDialog dlg(RGB(1, 2, 3));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // After a cancel the dialog still reports the colour it was opened with.
        EXPECT_EQ(dlg.GetColor(), RGB(1, 2, 3));
    }
}

// The three commands must stay consecutive, because MenuOwner handles them as one range from
// ID_COPY to ID_PROPS.
enum : UINT { IDR_POPUP = 501, ID_COPY = 32771, ID_DELETE = 32772, ID_PROPS = 32773 };

// A namespace-scope object, so the menu is registered before any test runs and LoadMenu can find
// it by id.
const platform::ResourceRegistration kMenus({
    .menus =
        {{IDR_POPUP,
          {{L"弹出",
            0,
            MF_POPUP,
            {{L"复制(&C)", ID_COPY}, {L"", 0, MF_SEPARATOR}, {L"删除", ID_DELETE}, {L"属性", ID_PROPS}}}}}},
});

class MenuOwner : public CWnd {
public:
    // Holds only commands that arrive as messages; a choice made with TPM_RETURNCMD comes back as
    // a return value and is not listed here.
    std::vector<UINT> commands;
    void OnCommandRange(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
ON_COMMAND_RANGE(ID_COPY, ID_PROPS, &MenuOwner::OnCommandRange)
END_MESSAGE_MAP()

TEST(Menu, LoadedFromResourcesAndTrackedByTheScript) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, L"Owner", L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_POPUP));
    // The loaded menu is the bar, and its entry 0 is the popup. The popup belongs to menu, which
    // must stay alive while this pointer is used.
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // The separator counts as an item, so the positions are 0 copy, 1 separator, 2 delete and 3
    // properties.
    EXPECT_EQ(popup->GetMenuItemCount(), 4);
    EXPECT_EQ(popup->GetMenuItemID(2), ID_DELETE);
    popup->EnableMenuItem(ID_DELETE, MF_BYCOMMAND | MF_GRAYED);
    // The return value is the state before the call, so the check itself is confirmed by the next
    // line.
    EXPECT_EQ(popup->CheckMenuItem(ID_PROPS, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(popup->GetMenuState(ID_PROPS, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    popup->AppendMenu(MF_STRING, 32774, L"刷新");
    {
        // One step for each of the three TrackPopupMenu calls. The second finds its item by text
        // without the (&C) part of the label.
        ui::ScriptGuard guard({L"menu 32773", L"menu =复制", L"cancel"});
        EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, 0, 0, &owner),
                  static_cast<BOOL>(ID_PROPS));
        EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner));
        EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
        // Only the middle call, made without TPM_RETURNCMD, sent a WM_COMMAND to the owner.
        EXPECT_EQ(owner.commands, (std::vector<UINT>{ID_COPY}));
    }
    {
        // A greyed command cannot be chosen.
        platform::Interaction::Instance().Reset();
        ui::ClearScriptErrors();
        // 32772 is ID_DELETE, greyed further up. Naming it counts as a script error and the call
        // returns 0, just as after a cancel.
        platform::Interaction::Instance().Push(L"menu 32772");
        EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
        EXPECT_EQ(ui::ScriptErrors().size(), 1u);
        ui::ClearScriptErrors();
    }
    CMenu built;
    ASSERT_TRUE(built.CreatePopupMenu());
    built.AppendMenu(MF_STRING, 1, L"一");
    built.AppendMenu(MF_STRING, 2, L"二");
    // The 0 is a position, not a command id. Deleting the first item moves the second to position
    // 0, where it is read back below.
    EXPECT_TRUE(built.DeleteMenu(0, MF_BYPOSITION));
    CString text;
    built.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"二");
    owner.DestroyWindow();
}

// Item images: set by command (in a sub-menu too) or position, reported
// with the entries; a missing item is refused.
TEST(Menu, ItemsCarryTheirImages) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_POPUP));
    CBitmap plain, ticked;
    // The null pointer leaves the pixels undefined, which does not matter because only the handles
    // are compared.
    ASSERT_TRUE(plain.CreateBitmap(16, 15, 1, 32, nullptr));
    ASSERT_TRUE(ticked.CreateBitmap(16, 15, 1, 32, nullptr));
    EXPECT_TRUE(menu.SetMenuItemBitmaps(ID_COPY, MF_BYCOMMAND, &plain, &ticked));
    // A position counts within the very menu it is called on, so the popup has to be fetched
    // first. A command id, as in the line above, is found from the bar.
    EXPECT_TRUE(menu.GetSubMenu(0)->SetMenuItemBitmaps(3, MF_BYPOSITION, &plain, nullptr));
    EXPECT_FALSE(menu.SetMenuItemBitmaps(4711, MF_BYCOMMAND, &plain, nullptr));
    const std::vector<ui::MenuEntry> entries = ui::MenuEntries(menu.GetSubMenu(0)->GetSafeHmenu());
    // Four again: the item another test appended went into its own loaded copy of this menu.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].unchecked, static_cast<HBITMAP>(plain.m_hObject));
    EXPECT_EQ(entries[0].checked, static_cast<HBITMAP>(ticked.m_hObject));
    EXPECT_EQ(entries[2].unchecked, nullptr);
    EXPECT_EQ(entries[3].unchecked, static_cast<HBITMAP>(plain.m_hObject));
    EXPECT_EQ(entries[3].checked, nullptr);
}

} // namespace
