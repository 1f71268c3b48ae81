// The sheet-name chooser driven as the user does, over the project's
// papernamehistory.dat.
#include "tftest.h"

#include "titleframes/chooser/papername.h"

#include "testkit/dialoghooks.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using tftest::TitleFramesTest;
using Chooser = dlg_PaperNameEdit;

// Runs the real chooser modally and acts as its user from inside. A test puts its steps into
// m_atOpen and calls Run; DoModal opens the dialog, the driver runs the steps, and then cancels
// the dialog if they left it open, so that DoModal returns. List and selection are checked on the
// live dialog, the history file and the messages either there or after Run.
const std::wstring kHistory = L"T:\\prj\\papernamehistory.dat";

class PaperNameTest : public TitleFramesTest {
protected:
    void SetUp() override {
        TitleFramesTest::SetUp();
        m_driver.onOpen = [this](Chooser& dialog) {
            if (m_atOpen) m_atOpen(dialog);
            // Relies on EndDialog hiding the window: after a step that clicked OK the dialog is no
            // longer visible, and a second EndDialog would turn its IDOK into IDCANCEL.
            if (dialog.IsWindowVisible()) dialog.EndDialog(IDCANCEL);
        };
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so it has to be unregistered before the fixture
        // is destroyed.
        ui::SetDriver(nullptr);
        TitleFramesTest::TearDown();
    }
    INT_PTR Run(CString* chosen = nullptr) {
        Chooser dialog;
        const INT_PTR answer = dialog.DoModal();
        // Copied whatever the answer; after a cancel without an OK it is the empty string of a new
        // dialog.
        if (chosen != nullptr) *chosen = dialog.chosenName;
        return answer;
    }
    static void Click(Chooser& dialog, int id) {
        // Sends the message a real button sends to its parent, so the message map is tested along
        // with the handler.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    static std::vector<std::wstring> Names(const Chooser& dialog) {
        std::vector<std::wstring> names;
        const auto* list = static_cast<const CListBox*>(dialog.GetDlgItem(Chooser::IDC_NAMES));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString name;
            list->GetText(i, name);
            names.emplace_back(name);
        }
        return names;
    }
    static int Selected(const Chooser& dialog) {
        return static_cast<const CListBox*>(dialog.GetDlgItem(Chooser::IDC_NAMES))->GetCurSel();
    }

    suitetest::OnOpenDriver<Chooser> m_driver;
    std::function<void(Chooser&)> m_atOpen;
};

TEST_F(PaperNameTest, NamesAreAddedByWholeNameAndWrittenAtOnce) {
    UseProject();
    // The ";;" line gives no entry, and the first rewrite drops it from the file, as the ReadText
    // check below shows.
    WriteText(kHistory, L";; history\r\n(\"道路平面图\")\r\n(\"纵断面图\")\r\n");
    m_atOpen = [this](Chooser& dialog) {
        EXPECT_EQ(Names(dialog), (std::vector<std::wstring>{L"道路平面图", L"纵断面图"}));
        EXPECT_EQ(Selected(dialog), 0);
        dialog.SetDlgItemText(Chooser::IDC_NEW_NAME, L"道路");
        Click(dialog, Chooser::IDC_ADD);
        EXPECT_EQ(Selected(dialog), 2) << "a name an entry begins with is a new name";
        EXPECT_EQ(ReadText(kHistory), L"(\"道路平面图\")\r\n(\"纵断面图\")\r\n(\"道路\")\r\n");
        // The rows build on each other: the duplicate moves the selection from 2 to 1, and the
        // empty text leaves it at 1.
        const struct {
            const wchar_t* text;
            const wchar_t* message;
            int selected;
        } rows[] = {{L"纵断面图", L"图纸名称已存在!", 1}, {L"", L"编辑框为空, 请输入要添加的文本!", 1}};
        for (const auto& row : rows) {
            platform::Interaction::Instance().Reset();
            // The answer has to be queued before the click, because the click does not return
            // until the message box is closed.
            Script(L"ok");
            dialog.SetDlgItemText(Chooser::IDC_NEW_NAME, row.text);
            Click(dialog, Chooser::IDC_ADD);
            EXPECT_TRUE(Shown(row.message)) << row.text;
            EXPECT_EQ(Selected(dialog), row.selected) << row.text;
        }
        EXPECT_EQ(Names(dialog).size(), 3u);
    };
    Run();
}

TEST_F(PaperNameTest, LetterCaseDoesNotMakeANewName) {
    UseProject();
    WriteText(kHistory, L"(\"Plan A\")\r\n(\"Profile\")\r\n");
    m_atOpen = [this](Chooser& dialog) {
        Script(L"ok");
        dialog.SetDlgItemText(Chooser::IDC_NEW_NAME, L"PROFILE");
        Click(dialog, Chooser::IDC_ADD);
        EXPECT_EQ(Selected(dialog), 1);
    };
    Run();
    EXPECT_TRUE(Shown(L"图纸名称已存在!"));
    // The stored spelling stays; the refused name neither replaces it nor adds a line.
    EXPECT_EQ(ReadText(kHistory), L"(\"Plan A\")\r\n(\"Profile\")\r\n");
}

TEST_F(PaperNameTest, DeletingSelectsTheNextOrTheFirst) {
    UseProject();
    WriteText(kHistory, L"(\"一\")\r\n(\"二\")\r\n(\"三\")\r\n");
    m_atOpen = [this](Chooser& dialog) {
        static_cast<CListBox*>(dialog.GetDlgItem(Chooser::IDC_NAMES))->SetCurSel(2);
        Click(dialog, Chooser::IDC_DELETE);
        EXPECT_EQ(Names(dialog), (std::vector<std::wstring>{L"一", L"二"}));
        EXPECT_EQ(Selected(dialog), 0) << "the last one went: the first is selected";
        EXPECT_EQ(ReadText(kHistory), L"(\"一\")\r\n(\"二\")\r\n");
        // Index 0 is selected, so this removes "一" and "二" moves up to 0; the next click empties
        // the list.
        Click(dialog, Chooser::IDC_DELETE);
        EXPECT_EQ(Selected(dialog), 0);
        Click(dialog, Chooser::IDC_DELETE);
        EXPECT_TRUE(Names(dialog).empty());
        Script(L"ok");
        Click(dialog, Chooser::IDC_DELETE);
        EXPECT_TRUE(Shown(L"列表框已空!"));
        Script(L"ok");
        Click(dialog, IDOK);
        EXPECT_TRUE(Shown(L"请选择一个图纸名称。"));
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
    };
    // IDCANCEL comes from the driver's closing cancel, which shows that the refused OK did not end
    // the dialog.
    EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(PaperNameTest, TheChosenNameComesBackAndQuotesSurvive) {
    UseProject();
    m_atOpen = [](Chooser& dialog) {
        dialog.SetDlgItemText(Chooser::IDC_NEW_NAME, L"K1+200 \"A\" 匝道\\B");
        Click(dialog, Chooser::IDC_ADD);
        Click(dialog, IDOK);
    };
    CString chosen;
    EXPECT_EQ(Run(&chosen), IDOK);
    EXPECT_EQ(std::wstring(chosen), L"K1+200 \"A\" 匝道\\B");
    // In the file each inner quote and the backslash carry one more backslash; the doubling seen
    // here beyond that belongs to the C++ literal.
    EXPECT_EQ(ReadText(kHistory), L"(\"K1+200 \\\"A\\\" 匝道\\\\B\")\r\n");
    // The second dialog is a new object and knows the name from the file alone, so this checks
    // that reading undoes the escapes that writing put in.
    m_atOpen = [](Chooser& dialog) {
        EXPECT_EQ(Names(dialog), std::vector<std::wstring>{L"K1+200 \"A\" 匝道\\B"});
        Click(dialog, IDOK);
    };
    EXPECT_EQ(Run(&chosen), IDOK);
    EXPECT_EQ(std::wstring(chosen), L"K1+200 \"A\" 匝道\\B");
}

TEST_F(PaperNameTest, WithoutAProjectNothingIsWritten) {
    m_atOpen = [](Chooser& dialog) {
        EXPECT_TRUE(Names(dialog).empty());
        dialog.SetDlgItemText(Chooser::IDC_NEW_NAME, L"平面图");
        Click(dialog, Chooser::IDC_ADD);
        EXPECT_EQ(Names(dialog), std::vector<std::wstring>{L"平面图"});
    };
    Run();
    EXPECT_TRUE(Shown(L"没有设置工程名, 图纸名称不能保存!"));
    // If an empty project folder were simply joined with the name, the result would be a relative
    // path and the file would land in the working directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "papernamehistory.dat"));
}

} // namespace
