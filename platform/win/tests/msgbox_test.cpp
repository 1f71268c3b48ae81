// Message boxes answered by the interaction script.
#include "base/interaction.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/msgbox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The script and the list of errors belong to the whole process, so they are cleared before and
// after each test.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        platform::ClearMessageBoxErrors();
    }
    void TearDown() override {
        platform::Interaction::Instance().Reset();
        platform::ClearMessageBoxErrors();
    }
};

TEST_F(MessageBoxTest, AnswersFromTheScript) {
    struct Case {
        UINT style;
        std::optional<std::wstring> step; // nullopt: the script is dry
        int expected;
        bool error;
    };
    // A step may give a button by its label, its ID name or its number, as 6 for IDYES. When the
    // script is dry or the answer fits no button, the box ends as with Esc: Cancel where there is
    // one, No for yes/no, OK for a lone OK, Abort for abort/retry/ignore.
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION, L"是", IDYES, false},
        {MB_YESNO, L"no", IDNO, false},
        {MB_YESNO, L"IDNO", IDNO, false},
        {MB_YESNO, L"6", IDYES, false},
        {MB_YESNO, L"IDOK", IDNO, true}, // not a button: an error, then Esc
        {MB_YESNO, L"maybe", IDNO, true},
        {MB_YESNO, std::nullopt, IDNO, false},
        {MB_OK, L"ok", IDOK, false},
        {MB_OK, L"", IDOK, false},
        {MB_OK, std::nullopt, IDOK, false},
        {MB_OKCANCEL, L"Cancel", IDCANCEL, false},
        {MB_OKCANCEL | MB_DEFBUTTON2, L"", IDCANCEL, false}, // Enter: the default button
        {MB_YESNOCANCEL, L"否", IDNO, false},
        {MB_YESNOCANCEL, std::nullopt, IDCANCEL, false},
        {MB_RETRYCANCEL, L"IDRETRY", IDRETRY, false},
        {MB_ABORTRETRYIGNORE, L"ignore", IDIGNORE, false},
        {MB_ABORTRETRYIGNORE, std::nullopt, IDABORT, false},
    };
    auto& io = platform::Interaction::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " step " << (c.step ? *c.step : L"(dry)"));
        // SetUp runs once per test, not per case, so each case clears the script and the errors
        // itself.
        io.Reset();
        platform::ClearMessageBoxErrors();
        if (c.step) io.Push(*c.step);
        EXPECT_EQ(MessageBox(nullptr, L"保存修改吗?", L"提示", c.style), c.expected);
        // Running dry is recorded apart from errors: a missing step is no error, and a wrong step
        // does not count as dry.
        EXPECT_EQ(io.RanDry(), !c.step.has_value());
        EXPECT_EQ(platform::MessageBoxErrors().size(), c.error ? 1u : 0u);
        // A step that fits no button is used up as well.
        EXPECT_EQ(io.Pending(), 0u);
    }
}

// The style is logged as one number: 0x4 for yes/no, 0x20 for the question icon and 0x2000 for
// task modal add up to 0x2024.
TEST_F(MessageBoxTest, RecordsCaptionTextStyleAndAnswer) {
    auto& io = platform::Interaction::Instance();
    io.Push(L"yes");
    // Not a button of a yes/no box, so an error line naming the allowed buttons comes between the
    // box and its answer.
    io.Push(L"IDCANCEL");
    EXPECT_EQ(MessageBox(nullptr, L"删除此桩号?", L"Tarvel提示", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL),
              IDYES);
    EXPECT_EQ(MessageBox(nullptr, L"x", L"c", MB_YESNO), IDNO);
    MessageBeep(MB_ICONASTERISK);
    auto transcript = io.Transcript();
    // Two lines for the first box, three for the second with its error, one for the beep.
    ASSERT_GE(transcript.size(), 6u);
    EXPECT_EQ(transcript[0], L"[msgbox 0x00002024] Tarvel提示: 删除此桩号?");
    EXPECT_EQ(transcript[1], L"  -> IDYES");
    EXPECT_EQ(transcript[2], L"[msgbox 0x00000004] c: x");
    EXPECT_NE(transcript[3].find(L"[msgbox error]"), std::wstring::npos);
    EXPECT_NE(transcript[3].find(L"IDYES/IDNO"), std::wstring::npos);
    EXPECT_EQ(transcript[4], L"  -> IDNO");
    EXPECT_EQ(transcript.back(), L"[beep 0x00000040]");
}

TEST_F(MessageBoxTest, AfxFormsUseTheProgramTitleAndStringTable) {
    // The numeric form of AfxMessageBox looks its text up in the string table, so the string has
    // to be registered before the call.
    platform::RegisterResources(platform::ExecutableModule(), {.strings = {{9001, L"数据已保存"}}});
    platform::SetMessageBoxTitle(L"道路");
    auto& io = platform::Interaction::Instance();
    io.Push(L"OK");
    EXPECT_EQ(AfxMessageBox(9001u, MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(AfxMessageBox(L"直接文本"), IDOK); // dry: Esc on an OK box is OK
    EXPECT_EQ(MessageBox(nullptr, L"t", nullptr, MB_OK), IDOK);
    auto transcript = io.Transcript();
    EXPECT_EQ(transcript[0], L"[msgbox 0x00000040] 道路: 数据已保存");
    // Each box answered without an error takes two lines, so the second box starts at index 2.
    EXPECT_EQ(transcript[2], L"[msgbox 0x00000000] 道路: 直接文本");
    // One step was pushed for three boxes, so the last two ran dry.
    EXPECT_EQ(io.DryRuns().size(), 2u);
    platform::SetMessageBoxTitle(L"");
}

} // namespace
