// The draw-frame dialog driven as the user does, and "drawtitleframes"
// handing the choice back.
#include "tftest.h"

#include "titleframes/frames/tkdrawdlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "drafting/hztk.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using tftest::kE;
using tftest::kN;
using tftest::TitleFramesTest;
using Dlg = CTkDrawDlg;

// A test stores its steps in m_atOpen and then evaluates the LISP call. The modal dialog opens
// inside that call, the driver runs the steps on it, and a click or EndDialog in them lets the
// call return, after which the result can be checked.
class TkDrawDlgTest : public TitleFramesTest {
protected:
    // The base fixture comes first because UseProject builds on it; the project is needed since
    // the dialog saves its choice in the project folder.
    void SetUp() override {
        TitleFramesTest::SetUp();
        UseProject();
        m_driver.onOpen = [this](Dlg& dialog) {
            // Calling an empty std::function would throw, so a test without steps is passed over.
            if (m_atOpen) m_atOpen(dialog);
        };
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The registered pointer refers to a member of this fixture and must be gone before the
        // fixture is destroyed.
        ui::SetDriver(nullptr);
        TitleFramesTest::TearDown();
    }
    // The frame settings drafting reads, with the title-block style of
    // each size A0 to A4.
    static void Settings(const int (&styles)[5]) {
        // The style is the sixth quoted field of a line, the value that OnSizeClicked reads as
        // spareValue: {0, 2, 1, 3, 0} gives A1 the style 2.
        std::wstring text;
        for (int i = 0; i < 5; ++i)
            text += L"(\"A" + std::to_wstring(i) + L"\" \"1\" \"0\" \"1\" \"0\" \"" + std::to_wstring(styles[i]) +
                    L"\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n";
        WriteText(std::wstring(CKvHztk::get_userdir()) + L"tkset.cfg", text);
    }
    // Sends what a real button would send. SendMessage returns after the handler has finished, so
    // the controls can be examined on the next line.
    static void Click(Dlg& dialog, int id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    static void ChooseSize(Dlg& dialog, int id) {
        // The notification alone moves no radio mark, so the marks are set first, as a real click
        // would do.
        for (int other : {Dlg::IDC_A0, Dlg::IDC_A1, Dlg::IDC_A2, Dlg::IDC_A3, Dlg::IDC_A4})
            dialog.CheckDlgButton(other, other == id ? BST_CHECKED : BST_UNCHECKED);
        Click(dialog, id);
    }
    static void ChooseFactor(Dlg& dialog, int row) {
        // Selecting a row from code raises no selection message; the one below has to be sent for
        // OnFactorChanged to run.
        static_cast<CListBox*>(dialog.GetDlgItem(Dlg::IDC_FACTORS))->SetCurSel(row);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_FACTORS, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(Dlg::IDC_FACTORS)->m_hWnd));
    }
    static std::wstring Text(const Dlg& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return std::wstring(text);
    }
    static std::vector<std::wstring> Factors(const Dlg& dialog) {
        std::vector<std::wstring> rows;
        const auto* list = static_cast<const CListBox*>(dialog.GetDlgItem(Dlg::IDC_FACTORS));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString row;
            list->GetText(i, row);
            rows.emplace_back(row);
        }
        return rows;
    }
    static int Kind(const Dlg& dialog) {
        return static_cast<const CComboBox*>(dialog.GetDlgItem(Dlg::IDC_KIND))->GetCurSel();
    }

    suitetest::OnOpenDriver<Dlg> m_driver;
    std::function<void(Dlg&)> m_atOpen;
};

// Follows one session: A1 brings style 2 from the settings, factor 0.5 lengthens it to 1.5 * 841 =
// 1261.5, and A4 then drops the lengthening and has a single factor and no choice of orientation.
TEST_F(TkDrawDlgTest, ASizeTakesItsStyleAndAFactorLengthensIt) {
    Settings({0, 2, 1, 3, 0});
    m_atOpen = [](Dlg& dialog) {
        ChooseSize(dialog, Dlg::IDC_A1);
        EXPECT_EQ(Kind(dialog), 2) << "A1's style from the frame settings";
        EXPECT_EQ(Factors(dialog), (std::vector<std::wstring>{L"0.000", L"0.250", L"0.500", L"0.750", L"1.000",
                                                               L"1.250", L"1.500"}));
        // Changed by hand to 3, so that the later check can tell a kept style from one reloaded
        // out of the settings, which would be 2.
        static_cast<CComboBox*>(dialog.GetDlgItem(Dlg::IDC_KIND))->SetCurSel(3);
        ChooseFactor(dialog, 2);
        // The list is emptied and refilled on each change, so this shows that the row was found
        // again by its text.
        EXPECT_EQ(static_cast<CListBox*>(dialog.GetDlgItem(Dlg::IDC_FACTORS))->GetCurSel(), 2);
        EXPECT_EQ(Text(dialog, Dlg::IDC_LENGTH), L"1261.5");
        EXPECT_EQ(Text(dialog, Dlg::IDC_WIDTH), L"594.0");
        EXPECT_EQ(Kind(dialog), 3) << "a factor keeps the style";
        ChooseSize(dialog, Dlg::IDC_A4);
        EXPECT_EQ(Factors(dialog), std::vector<std::wstring>{L"0.000"});
        EXPECT_FALSE(dialog.GetDlgItem(Dlg::IDC_LANDSCAPE)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(Dlg::IDC_PORTRAIT)->IsWindowEnabled());
        EXPECT_EQ(Text(dialog, Dlg::IDC_LENGTH), L"297.0");
        EXPECT_EQ(Text(dialog, Dlg::IDC_WIDTH), L"210.0");
        Click(dialog, Dlg::IDC_CONFIRM);
    };
    // The third number is 1 although the stored line below still says 横式: the upright rule for A4
    // is applied to the answer, not to the file.
    EXPECT_EQ(Eval(L"(drawtitleframes T)"), L"(297.0 210.0 1 0 0)") << "A4 stands upright";
    EXPECT_NE(ReadText(L"T:\\prj\\pretkcs.txt").find(L"(\"A4\" \"0.000\" \"297.0\" \"210.0\" \"0\" \"横式\")"),
              std::wstring::npos);
}

TEST_F(TkDrawDlgTest, TheButtonsAnswerInReturnMode) {
    // Confirm and cut return the same default A2 and differ in the last number. The row with a
    // layer and a drag flag shows that these do not alter the list.
    const struct {
        const wchar_t* call;
        int button;
        const wchar_t* result;
    } rows[] = {
        {L"(drawtitleframes T)", Dlg::IDC_CONFIRM, L"(594.0 420.0 0 0 0)"},
        {L"(drawtitleframes T)", Dlg::IDC_CUT, L"(594.0 420.0 0 0 1)"},
        {L"(drawtitleframes T)", IDCANCEL, L"nil"},
        {L"(drawtitleframes T \"FRAME\" 0)", Dlg::IDC_CONFIRM, L"(594.0 420.0 0 0 0)"},
    };
    for (const auto& row : rows) {
        // Starts as false, so a dialog that never opens fails the check too.
        bool shown = false;
        m_atOpen = [&](Dlg& dialog) {
            shown = dialog.GetDlgItem(Dlg::IDC_CONFIRM)->IsWindowVisible() &&
                    dialog.GetDlgItem(Dlg::IDC_CUT)->IsWindowVisible();
            if (row.button == IDCANCEL) dialog.EndDialog(IDCANCEL);
            else Click(dialog, row.button);
        };
        // Set to 1 beforehand, because the function silences command echo while it runs and has to
        // restore the caller's value.
        Eval(L"(setvar \"CMDECHO\" 1)");
        EXPECT_EQ(Eval(row.call), row.result) << row.call << " " << row.button;
        EXPECT_TRUE(shown) << row.call;
        EXPECT_EQ(Eval(L"(getvar \"CMDECHO\")"), L"1") << row.call;
    }
}

// Takes both limits on both sides, then a step outside each with the other side valid, so a
// refusal can be traced to one field. Text that is not a number is refused earlier, in
// ui::FieldNumber, with its own message.
TEST_F(TkDrawDlgTest, SizesOutsideTheRangeKeepTheDialogOpen) {
    const struct {
        const wchar_t* length;
        const wchar_t* width;
        bool accepted;
        const wchar_t* refused = L"幅面尺寸不合理,请重新输入";
    } rows[] = {{L"100", L"3000", true}, {L"3000", L"100", true}, {L"99.9", L"420", false},
                {L"594", L"3000.1", false}, {L"abc", L"420", false, L"Please enter a number."},
                {L"1.2.3", L"420", false, L"Please enter a number."}};
    for (const auto& row : rows) {
        // Removed for each row, so that a file found later was written by this row.
        std::filesystem::remove(Native(L"T:\\prj\\pretkcs.txt"));
        bool ended = false;
        m_atOpen = [&](Dlg& dialog) {
            dialog.SetDlgItemText(Dlg::IDC_LENGTH, row.length);
            dialog.SetDlgItemText(Dlg::IDC_WIDTH, row.width);
            // A refusal shows a message box inside the click, and its answer must be queued
            // beforehand.
            if (!row.accepted) Script(L"ok");
            Click(dialog, Dlg::IDC_CONFIRM);
            ended = !dialog.IsWindowVisible() || std::filesystem::exists(Native(L"T:\\prj\\pretkcs.txt"));
            // After a refusal the dialog is still open and would keep the modal call from
            // returning.
            if (!ended) dialog.EndDialog(IDCANCEL);
        };
        const std::wstring result = Eval(L"(drawtitleframes T)");
        EXPECT_EQ(result != L"nil", row.accepted) << row.length << " " << row.width;
        EXPECT_EQ(std::filesystem::exists(Native(L"T:\\prj\\pretkcs.txt")), row.accepted) << row.length;
        // Works both ways: an accepted row must not have shown the message either.
        EXPECT_EQ(Shown(row.refused), !row.accepted) << row.length;
        // Shown has to speak for the current row alone, so the recorded interaction is cleared
        // between rows.
        platform::Interaction::Instance().Reset();
    }
}

TEST_F(TkDrawDlgTest, WithoutReturnModeOnlyDrawAndCancelShow) {
    // The starting values are the opposite of what is expected, so the test fails if the steps
    // never run.
    bool confirm = true, cut = true, draw = false, cancel = false;
    m_atOpen = [&](Dlg& dialog) {
        confirm = dialog.GetDlgItem(Dlg::IDC_CONFIRM)->IsWindowVisible();
        cut = dialog.GetDlgItem(Dlg::IDC_CUT)->IsWindowVisible();
        draw = dialog.GetDlgItem(IDOK)->IsWindowVisible();
        cancel = dialog.GetDlgItem(IDCANCEL)->IsWindowVisible();
        dialog.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(Eval(L"(drawtitleframes)"), L"nil");
    EXPECT_FALSE(confirm);
    EXPECT_FALSE(cut);
    EXPECT_TRUE(draw);
    EXPECT_TRUE(cancel);
}

// The types are checked before the dialog is built, so it must not open at all, and command echo
// must be restored on this early way out as well.
TEST_F(TkDrawDlgTest, AWrongArgumentSaysSoAndGivesCmdechoBack) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(drawtitleframes T 5)", L"\n DrawTitleframes: 第二个参数为无效类型."},
        {L"(drawtitleframes T \"L\" \"x\")", L"\n DrawTitleframes: 第三个参数为无效类型."},
    };
    for (const auto& row : rows) {
        // Stays false unless the dialog opens; the step then also ends it, so a failure would not
        // leave the test waiting.
        bool opened = false;
        m_atOpen = [&](Dlg& dialog) {
            opened = true;
            dialog.EndDialog(IDCANCEL);
        };
        Eval(L"(setvar \"CMDECHO\" 1)");
        acedClearCommandLineText();
        EXPECT_EQ(Eval(row.call), L"nil") << row.call;
        EXPECT_NE(std::wstring(acedCommandLineText()).find(row.message), std::wstring::npos) << row.call;
        EXPECT_FALSE(opened) << row.call;
        EXPECT_EQ(Eval(L"(getvar \"CMDECHO\")"), L"1") << row.call;
    }
}

TEST_F(TkDrawDlgTest, TheScaleLabelAndTheDrawnFrameFollowTheDrawing) {
    SaveLineDrawing(std::wstring(CKvHztk::get_tq_path(false)) + L"vrtq_0.dwg");
    // The sides follow 420 * scale / 1000: 210 at 500 and 840 at 2000. A drawing without a scale
    // counts as 1:1000, and its row comes first because a scale once set stays with the drawing.
    const struct {
        int scale; // 0: none
        const wchar_t* label;
        double side; // drawing units of an A3's length
    } rows[] = {{0, L"1 ：1000", 420.0}, {500, L"1 ：500", 210.0}, {2000, L"1 ：2000", 840.0}};
    for (const auto& row : rows) {
        // Frames of the previous row are erased, as the extents measured below cover everything in
        // model space.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->erase();
            entity->close();
        }
        if (row.scale != 0) {
            ASSERT_TRUE(DL::SetDrawingScale(row.scale));
        }
        std::wstring label;
        m_atOpen = [&](Dlg& dialog) {
            label = Text(dialog, Dlg::IDC_SCALE);
            ChooseSize(dialog, Dlg::IDC_A3);
            // OnOK asks for the position during the click, so the input has to be ready before it.
            // The frame lands on this point, not at the (0, 0) that OnOK passes in.
            Script(L"drag 10,10\n500000,3000000");
            Click(dialog, IDOK);
        };
        // Outside return mode the answer is nil even after drawing, so success is read from the
        // entities.
        EXPECT_EQ(Eval(L"(drawtitleframes)"), L"nil");
        EXPECT_EQ(label, row.label);
        AcDbExtents all;
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents box;
            if (entity->getGeomExtents(box) == Acad::eOk) all.addExt(box);
            entity->close();
        }
        EXPECT_LT(all.minPoint().distanceTo(AcGePoint3d(kE, kN, 0)), road::kSamePoint) << row.scale;
        // The width keeps the A3 proportion: at 1:500 it is 210 * 297 / 420 = 148.5.
        EXPECT_LT(all.maxPoint().distanceTo(AcGePoint3d(kE + row.side, kN + row.side * 297.0 / 420.0, 0)),
                  road::kSamePoint)
            << row.scale << ": " << all.maxPoint().x << "," << all.maxPoint().y;
    }
}

} // namespace
