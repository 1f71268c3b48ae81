// The text height dialog and kv_changetextheight, driven by the script.
#include "drafting_test.h"
#include "testkit/dialogsteps.h"

#include "drafting/textheightdlg.h"

#include "base/resources.h"

#include <vector>

using draftingtest::DraftingTest;

namespace {

namespace step = suitetest::step;

// Drives the modal text height dialog by a script: the answers are queued in platform::Interaction
// first, then DoModal or the LISP call consumes them, and the transcript is searched for titles
// and refusals. A probe subclass records the state of the controls while the window exists, since
// they cannot be read after DoModal returns.
class TextHeightTest : public DraftingTest {
protected:
    static void Steps(std::initializer_list<const wchar_t*> steps) {
        for (const wchar_t* s : steps)
            platform::Interaction::Instance().Push(s);
    }
    static bool Shown(const std::wstring& part) {
        for (const auto& line : platform::Interaction::Instance().Transcript())
            if (line.find(part) != std::wstring::npos) return true;
        return false;
    }
};

// What the dialog shows once it has opened.
class ProbeDialog : public DlgChangeTextHeight {
public:
    CString heightText;
    // The starting values differ from what the test expects, so a probe whose OnInitDialog never
    // ran cannot pass. -2 also differs from -1, which a combo box returns when nothing is
    // selected.
    int basePoint = -2;
    bool heightChecked = false, heightEnabled = false, scaleEnabled = true;

protected:
    BOOL OnInitDialog() override {
        // The base class has to run first: it fills the controls that are read below.
        BOOL result = DlgChangeTextHeight::OnInitDialog();
        GetDlgItemText(IDC_HEIGHT, heightText);
        basePoint = m_cbBasePoint.GetCurSel();
        heightChecked = IsDlgButtonChecked(IDC_MODE_HEIGHT) != 0;
        heightEnabled = GetDlgItem(IDC_HEIGHT)->IsWindowEnabled() != 0;
        scaleEnabled = GetDlgItem(IDC_SCALE)->IsWindowEnabled() != 0;
        return result;
    }
};

TEST_F(TextHeightTest, OpensWithTheInitialHeightAndTheHeightMode) {
    ProbeDialog dialog;
    dialog.m_strInitHeight = L"2.5";
    Steps({L"cancel"});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Shown(L"[dialog 1001] 修改文字高度"));
    EXPECT_EQ(dialog.heightText, L"2.5");
    // Combo box indexes count from 0, so this is the second entry.
    EXPECT_EQ(dialog.basePoint, 1);
    EXPECT_TRUE(dialog.heightChecked);
    EXPECT_TRUE(dialog.heightEnabled);
    EXPECT_FALSE(dialog.scaleEnabled);
}

TEST_F(TextHeightTest, LispCallReturnsTheChoice) {
    // One scripted call. The result list holds the base point, T for height mode or nil for scale
    // mode, the number of the chosen mode with six decimals, and the state of the MTEXT box: "2.5"
    // left unchanged gives ("左下" T "2.500000" nil).
    struct Row {
        const wchar_t* call;
        std::vector<std::wstring> steps;
        const wchar_t* result;
        const wchar_t* message; // a refusal shown on the way, or null
    };
    // In rows with a refusal, "ok" presses the button, "OK" answers the message box, and the
    // dialog is still open for the steps that follow. In the fifth row the height 4 is typed but
    // not returned, because scale mode was chosen after it.
    const Row rows[] = {
        {L"(kv_changetextheight \"2.5\")", {L"ok"}, L"(\"左下\" T \"2.500000\" nil)", nullptr},
        {L"(kv_changetextheight \"3\")",
         {step::Choose(DlgChangeTextHeight::IDC_BASEPOINT, L"中心"),
          step::Click(DlgChangeTextHeight::IDC_MODE_SCALE), step::Set(DlgChangeTextHeight::IDC_SCALE, L"0.5"),
          step::Check(DlgChangeTextHeight::IDC_MTEXT), L"ok"},
         L"(\"中心\" nil \"0.500000\" T)",
         nullptr},
        {L"(kv_changetextheight \"3\")", {L"cancel"}, L"nil", nullptr},
        // Without a string the field shows 0, which is refused.
        {L"(kv_changetextheight 7)", {L"ok", L"OK", L"cancel"}, L"nil", L"文字高度必须为正数!"},
        {L"(kv_changetextheight)",
         {step::Set(DlgChangeTextHeight::IDC_HEIGHT, L"4"), step::Click(DlgChangeTextHeight::IDC_MODE_SCALE),
          step::Set(DlgChangeTextHeight::IDC_SCALE, L"0"), L"ok", L"OK",
          step::Set(DlgChangeTextHeight::IDC_SCALE, L"2"), L"ok"},
         L"(\"左下\" nil \"2.000000\" nil)",
         L"比例系数必须为正数!"},
        {L"(kv_changetextheight \"1\")",
         {step::Click(DlgChangeTextHeight::IDC_MODE_SCALE), step::Click(DlgChangeTextHeight::IDC_MODE_HEIGHT),
          step::Set(DlgChangeTextHeight::IDC_HEIGHT, L"-1"), L"ok", L"OK", L"cancel"},
         L"nil",
         L"文字高度必须为正数!"},
    };
    for (const Row& r : rows) {
        // Shown searches the whole transcript, so a refusal left from an earlier row would be
        // taken for one of this row.
        platform::Interaction::Instance().Reset();
        for (const std::wstring& s : r.steps)
            platform::Interaction::Instance().Push(s);
        // The call has to put back the resource module that was current before it, after a cancel
        // as well as after an accepted choice.
        HINSTANCE resources = platform::CurrentResourceModule();
        EXPECT_EQ(Eval(r.call), r.result) << platform::WideToUtf8(r.call);
        EXPECT_EQ(platform::CurrentResourceModule(), resources) << platform::WideToUtf8(r.call);
        if (r.message) {
            EXPECT_TRUE(Shown(r.message)) << platform::WideToUtf8(r.message);
        }
        // A step left over means that a dialog or message box the script counted on did not
        // appear, or closed too early.
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << platform::WideToUtf8(r.call);
    }
}

} // namespace
