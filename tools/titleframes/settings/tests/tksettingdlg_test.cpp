// The frame settings dialog driven as the user does: rows of tkset.cfg
// shown, edited, compared with the saved ones and written; pretqcs.txt; the
// default title block restored.
#include "tftest.h"

#include "titleframes/settings/tksettingdlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/sandbox.h"

#include "drafting/hztk.h"
#include "makerlibs/slidebutton.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/aced.h"
#include "ui/driver.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <functional>

namespace {

using tftest::TitleFramesTest;
using Dlg = CTkSettingDlg;

// Rows A0 to A4 as drafting writes them; A4 has the ruler on and a strip.
const wchar_t* const kRows =
    L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
    L"(\"A1\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
    L"(\"A2\" \"0\" \"0\" \"0\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
    L"(\"A3\" \"1\" \"0\" \"1\" \"1\" \"3\" \"0.9\" \"5.0\" \"25.0\" \"1.0\")\r\n"
    L"(\"A4\" \"1\" \"1\" \"1\" \"0\" \"2\" \"0.7\" \"5.0\" \"25.0\" \"1.0\")\r\n";

// Runs m_atOpen inside the open dialog and then cancels it, so a test acts on live controls while
// Run waits in (settitleframes) and checks files and messages after it returns.
class TkSettingDlgTest : public TitleFramesTest {
protected:
    void SetUp() override {
        TitleFramesTest::SetUp();
        UseProject();
        m_path = std::wstring(CKvHztk::get_userdir()) + L"tkset.cfg";
        // Written before the dialog opens, so a test that needs other rows replaces the file
        // before calling Run.
        WriteText(m_path, kRows);
        m_driver.onOpen = [this](Dlg& dialog) {
            if (m_atOpen) m_atOpen(dialog);
            // A dialog still on screen after the test's actions is cancelled, since OK would make
            // (settitleframes) open it again.
            if (!dialog.m_hWnd || dialog.IsWindowVisible()) dialog.EndDialog(IDCANCEL);
        };
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // Withdrawn first, because the driver lives in the fixture that is being taken down.
        ui::SetDriver(nullptr);
        TitleFramesTest::TearDown();
    }
    static void Send(Dlg& dialog, int id, int code) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    // CheckDlgButton changes the mark without notifying the dialog, so the click is sent after it,
    // in the order of an automatic check box. The handler may set the mark back, as it does for
    // A4's ruler.
    static void Toggle(Dlg& dialog, int id) {
        dialog.CheckDlgButton(id, dialog.IsDlgButtonChecked(id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        Send(dialog, id, BN_CLICKED);
    }
    static void Choose(Dlg& dialog, int id, int row) {
        static_cast<CComboBox*>(dialog.GetDlgItem(id))->SetCurSel(row);
        Send(dialog, id, CBN_SELCHANGE);
    }
    static int Selected(const Dlg& dialog, int id) {
        return static_cast<const CComboBox*>(dialog.GetDlgItem(id))->GetCurSel();
    }
    static bool Checked(const Dlg& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }
    static bool Enabled(const Dlg& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }
    // Counts transcript lines that contain the text, not occurrences: a line with the text twice
    // adds 1. This lets a test prove that a message came exactly once.
    static int Count(const std::wstring& text) {
        int n = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) ++n;
        return n;
    }
    void Run() { EXPECT_EQ(Eval(L"(settitleframes)"), L"nil"); }

    // A path as the program under test sees it; the filesystem calls need it passed through Native
    // first.
    std::wstring m_path;
    suitetest::OnOpenDriver<Dlg> m_driver;
    // Called at each opening, so a second Run repeats it; left empty, the dialog is just
    // cancelled.
    std::function<void(Dlg&)> m_atOpen;
};

// A4's row has the ruler on and style 2, neither of which A4 supports. Choosing the size must
// correct both with a single message and leave the centre marks alone; setting either again by
// hand must be undone with a message of its own.
TEST_F(TkSettingDlgTest, A4GivesUpTheRulerAndTheStrips) {
    m_atOpen = [this](Dlg& dialog) {
        EXPECT_EQ(Selected(dialog, Dlg::IDC_SIZE), 2) << "A2 without a pretqcs.txt";
        // The message box is answered from the script, so its answer has to be queued before the
        // action that raises it.
        Script(L"ok");
        Choose(dialog, Dlg::IDC_SIZE, 4);
        EXPECT_FALSE(Checked(dialog, Dlg::IDC_RULER));
        EXPECT_EQ(Selected(dialog, Dlg::IDC_STYLE), 0);
        EXPECT_TRUE(Checked(dialog, Dlg::IDC_CENTRE));
        Script(L"ok");
        Choose(dialog, Dlg::IDC_STYLE, 1);
        EXPECT_EQ(Selected(dialog, Dlg::IDC_STYLE), 0);
        Script(L"ok");
        Toggle(dialog, Dlg::IDC_RULER);
        EXPECT_FALSE(Checked(dialog, Dlg::IDC_RULER));
    };
    Run();
    EXPECT_EQ(Count(L"对A4, 不支持上、下通栏图签样式, 并且不绘标尺线!"), 1);
    EXPECT_EQ(Count(L"A4暂不支持上下通栏式!"), 1);
    EXPECT_EQ(Count(L"A4不绘制标尺线!"), 1);
    // The corrections reach the dialog's controls, but the file still holds A4's ruler and style 2
    // because Save was not pressed.
    EXPECT_EQ(ReadText(m_path), kRows) << "nothing saved";
}

// Save depends on whether the edited rows differ from the saved ones, not on whether something was
// clicked: toggling the centre marks twice gives the old row again and disables the button.
TEST_F(TkSettingDlgTest, SaveIsOnlyOfferedForRealChanges) {
    m_atOpen = [](Dlg& dialog) {
        auto* preview = dynamic_cast<Tarvel::CSlideButton*>(dialog.GetDlgItem(Dlg::IDC_PREVIEW));
        // A failed ASSERT leaves only this lambda; the driver then still cancels the dialog, so
        // the run does not hang.
        ASSERT_NE(preview, nullptr) << "the slide preview over the placeholder";
        EXPECT_EQ(std::wstring(preview->GetSlideName()), L"T:\\Road\\commres\\image\\settq.sld");
        EXPECT_FALSE(Enabled(dialog, Dlg::IDC_SAVE));
        Toggle(dialog, Dlg::IDC_CENTRE);
        EXPECT_TRUE(Enabled(dialog, Dlg::IDC_SAVE));
        Toggle(dialog, Dlg::IDC_CENTRE);
        EXPECT_FALSE(Enabled(dialog, Dlg::IDC_SAVE)) << "changed back";
    };
    Run();
}

// The preview draws the shipped "settq.sld": its twenty vectors (the
// sheet, its frame, the title block, the countersign block and the marks),
// all inside the preview.
TEST_F(TkSettingDlgTest, ThePreviewDrawsTheTitleFrameSlide) {
    // The slide has to be in place before the dialog opens, and overwriting lets the copy succeed
    // if a file is already there.
    std::filesystem::copy_file(suitetest::SourceRoot() / "road/setupdesk/data/commres/Image/settq.sld",
                               suitetest::Native(L"T:\\Road\\commres\\image\\settq.sld"),
                               std::filesystem::copy_options::overwrite_existing);
    m_atOpen = [](Dlg& dialog) {
        auto* preview = dynamic_cast<Tarvel::CSlideButton*>(dialog.GetDlgItem(Dlg::IDC_PREVIEW));
        ASSERT_NE(preview, nullptr);
        // Drops the calls logged so far, so that the count covers this WM_PAINT alone.
        ui::ClearPaintLog(preview->m_hWnd);
        preview->SendMessage(WM_PAINT);
        CRect face;
        preview->GetClientRect(&face);
        int lines = 0;
        for (const std::wstring& call : ui::PaintLog(preview->m_hWnd)) {
            int x = 0, y = 0;
            // The result is 2 only when the call's name matched and both coordinates were read;
            // calls that are neither LineTo nor MoveTo are skipped.
            const bool line = std::swscanf(call.c_str(), L"LineTo(%d,%d)", &x, &y) == 2;
            if (!line && std::swscanf(call.c_str(), L"MoveTo(%d,%d)", &x, &y) != 2) continue;
            // A vector is one MoveTo and one LineTo, so only the latter is counted, while both end
            // points are checked against the preview's face.
            lines += line ? 1 : 0;
            EXPECT_TRUE(x >= 0 && x <= face.right && y >= 0 && y <= face.bottom) << platform::WideToUtf8(call);
        }
        EXPECT_EQ(lines, 20);
    };
    Run();
}

TEST_F(TkSettingDlgTest, EditsOfSeveralSizesAreSavedTogether) {
    m_atOpen = [this](Dlg& dialog) {
        Choose(dialog, Dlg::IDC_SIZE, 1);
        Toggle(dialog, Dlg::IDC_RULER);
        // Changing the size stores A1's edit in the working rows; it must neither be lost nor
        // written yet.
        Choose(dialog, Dlg::IDC_SIZE, 2);
        EXPECT_EQ(ReadText(m_path), kRows) << "A1's edit is kept unsaved";
        // A2 itself is unchanged at this point, so the button is on because of A1: the comparison
        // covers all rows, not just the shown one.
        EXPECT_TRUE(Enabled(dialog, Dlg::IDC_SAVE));
        Toggle(dialog, Dlg::IDC_COUNTERSIGN);
        Send(dialog, Dlg::IDC_SAVE, BN_CLICKED);
        EXPECT_FALSE(Enabled(dialog, Dlg::IDC_SAVE));
    };
    Run();
    const std::wstring text = ReadText(m_path);
    // The third item, the ruler, went from 0 to 1; in A2's row below it is the fourth, the
    // countersign block.
    EXPECT_NE(text.find(L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")"), std::wstring::npos)
        << text;
    EXPECT_NE(text.find(L"(\"A2\" \"0\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")"), std::wstring::npos)
        << text;
    EXPECT_NE(text.find(L"(\"A3\" \"1\" \"0\" \"1\" \"1\" \"3\" \"0.9\" \"5.0\" \"25.0\" \"1.0\")"), std::wstring::npos);
    // Reads the file again through drafting's own class, where index 1 is A1.
    CTkSettingFile drafting;
    CTkSettingFile::tagTkSetting a1;
    ASSERT_TRUE(drafting.GetTkSetting(1, a1));
    EXPECT_TRUE(a1.drawZoneMarks) << "drafting draws with what was saved";
}

// The upper and lower block buttons are enabled only for style 3, and the corner buttons only with
// a countersign block. A3 has both, A0 only the countersign block, and A2 neither.
TEST_F(TkSettingDlgTest, TheBlockChoiceFollowsTheStyle) {
    m_atOpen = [](Dlg& dialog) {
        const struct {
            int size, style;
            bool blocks, corner;
        } rows[] = {{3, 3, true, true}, {0, 0, false, true}, {2, 0, false, false}};
        for (const auto& row : rows) {
            Choose(dialog, Dlg::IDC_SIZE, row.size);
            EXPECT_EQ(Selected(dialog, Dlg::IDC_STYLE), row.style) << row.size;
            EXPECT_EQ(Enabled(dialog, Dlg::IDC_UPPER_BLOCK), row.blocks) << row.size;
            EXPECT_EQ(Enabled(dialog, Dlg::IDC_LOWER_BLOCK), row.blocks) << row.size;
            EXPECT_EQ(Enabled(dialog, Dlg::IDC_UPPER_LEFT), row.corner) << row.size;
        }
        // A2 is still shown, so this proves that a change of style alone enables the buttons,
        // without a change of size.
        Choose(dialog, Dlg::IDC_STYLE, 3);
        EXPECT_TRUE(Enabled(dialog, Dlg::IDC_UPPER_BLOCK));
    };
    Run();
}

// The file starts with a comment, has A3 before A0 and lacks the other sizes, so a lookup by
// position would show wrong values. The items "2" and "yes" count as on.
TEST_F(TkSettingDlgTest, RowsAreFoundByNameAndAnyItemButZeroIsOn) {
    WriteText(m_path, L";; settings\r\n"
                      L"(\"A3\" \"2\" \"0\" \"yes\" \"1\" \"3\" \"0.9\" \"5.0\" \"25.0\" \"1.0\")\r\n"
                      L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n");
    m_atOpen = [](Dlg& dialog) {
        Choose(dialog, Dlg::IDC_SIZE, 3);
        EXPECT_TRUE(Checked(dialog, Dlg::IDC_CENTRE)) << "\"2\" is on";
        EXPECT_FALSE(Checked(dialog, Dlg::IDC_RULER));
        EXPECT_TRUE(Checked(dialog, Dlg::IDC_COUNTERSIGN));
        EXPECT_TRUE(Checked(dialog, Dlg::IDC_LOWER_LEFT));
        EXPECT_EQ(Selected(dialog, Dlg::IDC_STYLE), 3);
        EXPECT_TRUE(Enabled(dialog, Dlg::IDC_SAVE)) << "the file lacks the shown A2's row";
        Choose(dialog, Dlg::IDC_SIZE, 1);
        // The row becomes 0 for the centre marks, then A3's 0, 1, 1 and 3 for ruler, countersign
        // block, corner and style.
        Toggle(dialog, Dlg::IDC_CENTRE);
        Send(dialog, Dlg::IDC_SAVE, BN_CLICKED);
    };
    Run();
    const std::wstring text = ReadText(m_path);
    // Saving keeps the text of an untouched row: "2" and "yes" are not rewritten as "1".
    EXPECT_NE(text.find(L"(\"A3\" \"2\" \"0\" \"yes\""), std::wstring::npos) << "an unchanged row stays as it was";
    EXPECT_NE(text.find(L"(\"A0\" \"1\" \"1\" \"1\""), std::wstring::npos) << text;
    // A1 has no row: the controls kept A3's values, then the centre marks went off.
    EXPECT_NE(text.find(L"(\"A1\" \"0\" \"0\" \"1\" \"1\" \"3\" \"1.00\" \"10.00\""), std::wstring::npos)
        << "a size without a row is appended: " << text;
    // A2 was never edited; being the size shown at the start is enough to give it a row.
    EXPECT_NE(text.find(L"(\"A2\" "), std::wstring::npos) << text;
}

TEST_F(TkSettingDlgTest, AnUnreadableFileEndsTheDialog) {
    std::filesystem::remove(Native(m_path));
    // A directory under the file's name makes opening fail. The file has to be removed first, as a
    // directory cannot be created over it.
    std::filesystem::create_directories(Native(m_path));
    Script(L"ok");
    Run();
    EXPECT_TRUE(Shown(L"不能打开图框配置文件" + m_path + L"!"));
}

TEST_F(TkSettingDlgTest, TheTitleBlockChoiceIsKeptPerProject) {
    titleframes::tagPreTq choice;
    choice.sheet = 3;
    choice.style = 3;
    // With style 3 this selects the upper block; the default is 1, so a value that was not stored
    // would show.
    choice.lowerBlock = 0;
    ASSERT_TRUE(titleframes::WritePreTq(choice));
    EXPECT_EQ(ReadText(L"T:\\prj\\pretqcs.txt"),
              L";; 记录上次使用的图签--pretqcs.txt\r\n"
              L";; (标准图幅 图签样式 下块还是上块)\r\n"
              L";; 标准图幅--A0, A1, A2, A3, A4\r\n"
              L";; 图签样式--0(通用式), 1(下通栏式), 2(上通栏式), 3(上下两块式)\r\n"
              L";; 下块还是上块--0(上块), 1(下块)\r\n"
              L";; \r\n"
              L"(\"A3\" \"3\" \"0\")\r\n");
    titleframes::tagPreTq read;
    ASSERT_TRUE(titleframes::ReadPreTq(read));
    EXPECT_EQ(read.sheet, 3);
    EXPECT_EQ(read.style, 3);
    EXPECT_EQ(read.lowerBlock, 0);
    m_atOpen = [](Dlg& dialog) {
        EXPECT_EQ(Selected(dialog, Dlg::IDC_SIZE), 3);
        EXPECT_TRUE(Checked(dialog, Dlg::IDC_UPPER_BLOCK));
    };
    Run();
    WriteText(L"T:\\prj\\pretqcs.txt", L"(\"B7\" \"1\" \"1\")\r\n");
    ASSERT_TRUE(titleframes::ReadPreTq(read));
    // B7 is no known size, yet the row counts as read and the sheet becomes the default A2. The
    // variable held 3 before, so the 2 is really set by the call.
    EXPECT_EQ(read.sheet, 2);
}

// Runs the same click twice: first without a standard drawing, when the user's file must survive
// the failed copy, then with one. Plain text serves as file content because the files are only
// copied and compared.
TEST_F(TkSettingDlgTest, TheDefaultTitleBlockReplacesTheUsersOnlyWhenItCopies) {
    const std::wstring user = std::wstring(CKvHztk::get_tq_path(false)) + L"vrtq_0.dwg";
    const std::wstring standard = std::wstring(CKvHztk::get_tq_path(true)) + L"vrtq_0.dwg";
    std::filesystem::create_directories(Native(user).parent_path());
    WriteText(user, L"users");
    m_atOpen = [this](Dlg& dialog) {
        Script(L"ok");
        Send(dialog, Dlg::IDC_TQ_DEFAULT, BN_CLICKED);
    };
    Run();
    EXPECT_TRUE(Shown(L"图签恢复失败!"));
    EXPECT_EQ(ReadText(user), L"users");
    std::filesystem::create_directories(Native(standard).parent_path());
    WriteText(standard, L"standard");
    Run();
    EXPECT_TRUE(Shown(L"图签恢复成功!"));
    EXPECT_EQ(ReadText(user), L"standard");
}

} // namespace
