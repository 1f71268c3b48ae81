// The name and alignment dialogs answered through the UI driver.
#include "frame_test.h"
#include "testkit/dialogsteps.h"

#include "roadcore/curves/alignchoice.h"
#include "roadcore/frame/framedialogs.h"

#include "base/interaction.h"

#include <string>

namespace {

namespace step = suitetest::step;

// Drives the name and alignment dialogs with scripted answers and checks the result code, the
// values left in the dialog and the messages shown. Each case queues its script before DoModal,
// since the dialog takes its answers from there while it runs. Messages are looked for afterwards
// as substrings of the interaction transcript. The last case reaches the same alignment dialog
// through the chooser hook of the curve code.
class FrameDialogsTest : public frametest::BlankDrawingTest {
protected:
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

// A refused name keeps the dialog open, so those scripts go on: "OK" answers the message, then a
// new name or a cancel follows. The trimmed text stays in m_strName even after a cancel, as " .. "
// ending as ".." shows. The full-width colon in the third row is not among the refused characters,
// unlike the ASCII one.
TEST_F(FrameDialogsTest, ANameIsTrimmedAndABlankOrPathCharacterIsRefused) {
    const struct {
        std::wstring script;
        int mode;
        INT_PTR result;
        const wchar_t* name;
        const wchar_t* message;
    } cases[] = {
        {step::Lines({step::Set(CAskLibNameDlg::IDC_NAME, L"   "), L"ok", L"OK",
                      step::Set(CAskLibNameDlg::IDC_NAME, L"  道路  "), L"ok"}),
         CAskLibNameDlg::kLibraryName, IDOK, L"道路", L"名称不能为空！"},
        {step::Lines({step::Set(CAskLibNameDlg::IDC_NAME, L"a/b"), L"ok", L"OK", L"cancel"}),
         CAskLibNameDlg::kBlockName, IDCANCEL, L"a/b", L"名称不能包括下列字符：\n/\\:*?\"<>|"},
        {step::Lines({step::Set(CAskLibNameDlg::IDC_NAME, L"平面：一"), L"ok"}), CAskLibNameDlg::kBlockName,
         IDOK, L"平面：一", nullptr},
        // The name becomes a file name: no control character, not dots alone.
        {step::Lines({step::Set(CAskLibNameDlg::IDC_NAME, L"a\tb"), L"ok", L"OK", L"cancel"}),
         CAskLibNameDlg::kBlockName, IDCANCEL, L"a\tb", L"名称不能包括下列字符：\n/\\:*?\"<>|"},
        {step::Lines({step::Set(CAskLibNameDlg::IDC_NAME, L" .. "), L"ok", L"OK", L"cancel"}),
         CAskLibNameDlg::kBlockName, IDCANCEL, L"..", L"名称不能包括下列字符：\n/\\:*?\"<>|"},
        {step::Lines({step::Set(CAskLibNameDlg::IDC_NAME, L"a.b"), L"ok"}), CAskLibNameDlg::kBlockName, IDOK,
         L"a.b", nullptr},
    };
    for (const auto& c : cases) {
        Script(c.script);
        CAskLibNameDlg dialog;
        dialog.m_nMode = c.mode;
        EXPECT_EQ(dialog.DoModal(), c.result) << c.script;
        EXPECT_EQ(dialog.m_strName, c.name) << c.script;
        if (c.message) {
            EXPECT_TRUE(Shown(c.message)) << c.script;
        }
    }
}

// The first row counts as chosen until another is picked, so a bare ok gives 0. A double click on
// row 1 both chooses it and closes the dialog with IDOK.
TEST_F(FrameDialogsTest, AnAlignmentIsChosenByItsRow) {
    CStringArray names;
    names.Add(L"主线");
    names.Add(L"匝道A");
    names.Add(L"匝道B");
    const struct {
        std::wstring script;
        INT_PTR result;
        int index;
    } cases[] = {{L"ok", IDOK, 0},
                 {step::Lines({step::Choose(CSelPMAlignDlg::IDC_LIST, 2), L"ok"}), IDOK, 2},
                 {step::DblClick(CSelPMAlignDlg::IDC_LIST, 1), IDOK, 1},
                 {L"cancel", IDCANCEL, 0}};
    for (const auto& c : cases) {
        Script(c.script);
        CSelPMAlignDlg dialog;
        dialog.m_names.Copy(names);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.script;
        EXPECT_EQ(dialog.m_nIndex, c.index) << c.script;
    }
}

TEST_F(FrameDialogsTest, WithNoAlignmentOkAsksForOne) {
    // With an empty list ok cannot close the dialog; only the final cancel does.
    Script(L"ok\nOK\ncancel");
    CSelPMAlignDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Shown(L"请选择路线!"));
}

TEST_F(FrameDialogsTest, TheCurveKernelAsksThroughTheDialog) {
    // The hook is kept by the curve code beyond this case, so the previous chooser is saved and
    // put back at the end.
    HhQx::AlignmentChooser before = HhQx::SetAlignmentChooser(roadframe::ChooseAlignmentByDialog);
    CStringArray names;
    names.Add(L"K1");
    names.Add(L"K2");
    Script(step::Lines({step::Choose(CSelPMAlignDlg::IDC_LIST, 1), L"ok"}));
    EXPECT_EQ(HhQx::ChooseAlignment(names), 1);
    Script(L"cancel");
    // A cancel must come back as -1, because the dialog's own index stays 0 and would read as the
    // first alignment.
    EXPECT_EQ(HhQx::ChooseAlignment(names), -1);
    HhQx::SetAlignmentChooser(before);
}

} // namespace
