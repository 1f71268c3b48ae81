// The adjustment dialog: the two methods' controls enabled in turn, the
// choices remembered on OK only, and the run modes of the choices.
#include "guttertest.h"

#include "sawgutter/dialogs/autoadjustdlg.h"

#include "testkit/dialoghooks.h"

#include <functional>

namespace {

using guttertest::GutterTest;
using sawgutter::CAutoAdJustDlg;

// Drives the adjustment dialog through a callback that runs once it is open. Clicks and commands
// are sent as messages, so the dialog's own handlers do the enabling and the storing. Each dialog
// is a new object, and what one of them shows from an earlier one can only come from choices kept
// outside it.
class AutoAdjustDlgTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        m_previous = ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The earlier driver returns before the fixture's own driver member is destroyed.
        ui::SetDriver(m_previous);
        GutterTest::TearDown();
    }
    INT_PTR Run(CAutoAdJustDlg& dialog, std::function<void(CAutoAdJustDlg&)> act) {
        m_driver.onOpen = std::move(act);
        return dialog.DoModal();
    }
    // The notification goes to the dialog and the button itself sees no click, so a change of the
    // method depends on the dialog's handler.
    static void Click(CAutoAdJustDlg& dialog, UINT id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }
    suitetest::OnOpenDriver<CAutoAdJustDlg> m_driver;
    ui::UiDriver* m_previous = nullptr;
};

TEST_F(AutoAdjustDlgTest, EachMethodEnablesItsOwnControls) {
    CAutoAdJustDlg dialog;
    Run(dialog, [&](CAutoAdJustDlg& open) {
        // A dialog opened without earlier choices starts with the grade method, so the gully box
        // is enabled and the level method's range edit is not.
        EXPECT_TRUE(open.GetDlgItem(CAutoAdJustDlg::IDC_MOVE_GULLY)->IsWindowEnabled());
        EXPECT_FALSE(open.GetDlgItem(CAutoAdJustDlg::IDC_MAX_RANGE)->IsWindowEnabled());
        Click(open, CAutoAdJustDlg::IDC_METHOD_LEVEL);
        EXPECT_FALSE(open.GetDlgItem(CAutoAdJustDlg::IDC_MOVE_GULLY)->IsWindowEnabled());
        EXPECT_TRUE(open.GetDlgItem(CAutoAdJustDlg::IDC_MAX_RANGE)->IsWindowEnabled());
        open.EndDialog(IDCANCEL);
    });
}

TEST_F(AutoAdjustDlgTest, TheChoicesAreRememberedOnOkOnly) {
    {
        CAutoAdJustDlg dialog;
        Run(dialog, [&](CAutoAdJustDlg& open) {
            Click(open, CAutoAdJustDlg::IDC_METHOD_LEVEL);
            open.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        });
    }
    {
        CAutoAdJustDlg dialog;
        Run(dialog, [&](CAutoAdJustDlg& open) {
            EXPECT_TRUE(open.IsDlgButtonChecked(CAutoAdJustDlg::IDC_METHOD_GRADE)) << "nothing stored by Cancel";
            Click(open, CAutoAdJustDlg::IDC_METHOD_LEVEL);
            // This marks one button and clears the others between the first and last id. It sends
            // no BN_CLICKED, unlike Click.
            open.CheckRadioButton(CAutoAdJustDlg::IDC_RANGE2_FAILING, CAutoAdJustDlg::IDC_RANGE2_HAND,
                                  CAutoAdJustDlg::IDC_RANGE2_HAND);
            open.GetDlgItem(CAutoAdJustDlg::IDC_MAX_RANGE)->SetWindowText(L"4.5");
            open.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        });
        EXPECT_EQ(dialog.Mode(), 4);
        // The window is gone by now, so Mode and Choice work from what the object took over at OK.
        const sawgutter::AdjustChoice choice = dialog.Choice(0.003);
        EXPECT_EQ(choice.method, 1);
        EXPECT_TRUE(choice.gullies);
        // The typed 4.5 comes back as a hundredth of it, 0.045; the tolerance absorbs the rounding
        // of the conversion.
        EXPECT_NEAR(choice.maxChange, 0.045, 1e-12);
    }
    {
        // The third object was not part of the OK above, so the method, the range and the text it
        // shows are the remembered ones.
        CAutoAdJustDlg dialog;
        Run(dialog, [&](CAutoAdJustDlg& open) {
            EXPECT_TRUE(open.IsDlgButtonChecked(CAutoAdJustDlg::IDC_METHOD_LEVEL));
            EXPECT_TRUE(open.IsDlgButtonChecked(CAutoAdJustDlg::IDC_RANGE2_HAND));
            CString text;
            open.GetDlgItem(CAutoAdJustDlg::IDC_MAX_RANGE)->GetWindowText(text);
            EXPECT_EQ(text, L"4.5");
            open.EndDialog(IDCANCEL);
        });
    }
}

} // namespace
