/*
 * Runs the ready-made prompt functions against scripted answers: yes or no, an entity pick, a pick
 * or handle, and waiting for Enter. A test queues its answers first, calls the function, then
 * checks the result, the output arguments or the text on the command line. Reading that text also
 * empties it, so a read before the call drops what earlier prompts wrote.
 */
#include "editorkit/promptfuncs.h"

#include "base/codepage.h"
#include "dbframe/messages.h"
#include "edkfixture.h"

namespace {

using namespace Tarvel;
using edktest::At;
using edktest::kX;
using edktest::kY;

class PromptFunctionsTest : public edktest::EditorTest {};

TEST_F(PromptFunctionsTest, YesNoTakesTheDefaultOnEnterAndKeepsTheAnswerOnEsc) {
    struct Row {
        const char* what;
        bool withDefault;
        bool defaultYes;
        std::vector<std::wstring> answers;
        CAcUiPrBase::Status status;
        bool answer; // starts as the opposite of the expected one when chosen
        const wchar_t* shown;
    };
    const Row rows[] = {
        {"Enter with default no",
         true,
         false,
         {L""},
         CAcUiPrBase::kNormal,
         false,
         L"\n删除? [是(Y)/否(N)] <N>: "},
        {"Enter with default yes", true, true, {L""}, CAcUiPrBase::kNormal, true, L"[是(Y)/否(N)] <Y>: "},
        {"typed no over default yes", true, true, {L"n"}, CAcUiPrBase::kNormal, false, L""},
        {"Esc", true, true, {L"<esc>"}, CAcUiPrBase::kCancel, true, L""},
        {"without default Enter is refused",
         false,
         false,
         {L"", L"y"},
         CAcUiPrBase::kNormal,
         true,
         L"\n删除? [是(Y)/否(N)]: "},
        {"without default Esc", false, false, {L"<esc>"}, CAcUiPrBase::kCancel, true, L""},
    };
    for (const Row& row : rows) {
        suitetest::CommandLineText();
        Answers(row.answers);
        // A row that chooses starts from the wrong answer, so the function must write it; an Esc
        // row starts from the listed answer, which must stay.
        const bool start = row.status == CAcUiPrBase::kNormal ? !row.answer : row.answer;
        bool answer = start;
        // The trailing blanks and the tab are trimmed: the expected text has one space before the
        // bracket.
        const CAcUiPrBase::Status status = row.withDefault ? yesNoPrompt(L"删除?  \t", answer, row.defaultYes)
                                                           : yesNoPromptNoDefault(L"删除?  ", answer);
        EXPECT_EQ(status, row.status) << row.what;
        EXPECT_EQ(answer, row.answer) << row.what;
        EXPECT_NE(suitetest::CommandLineText().find(row.shown), std::wstring::npos) << row.what;
        EXPECT_EQ(Pending(), 0u) << row.what;
    }
}

TEST_F(PromptFunctionsTest, SelectEntityGivesTheWorldPickPointOrLeavesTheOutputs) {
    const AcDbObjectId line = AddLine(0, 0, 10, 0);
    resbuf* lines = acutBuildList(RTDXF0, L"LINE", 0);
    AcDbObjectId id;
    AcGePoint3d point(1, 2, 3);
    Answers({L""});
    EXPECT_EQ(selectEntity(L"选择直线", lines, id, point), CAcUiPrBase::kNone);
    EXPECT_TRUE(id.isNull());
    // The point still holds its starting mark, so Enter wrote no output.
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(1, 2, 3)));
    Answers({At(4, 0)});
    EXPECT_EQ(selectEntity(L"选择直线", lines, id, point), CAcUiPrBase::kNormal);
    EXPECT_EQ(id, line);
    // At(4, 0) is an offset from the survey point, and the result comes back in full world
    // coordinates.
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(kX + 4, kY, 0)));
    acutRelRb(lines);
}

TEST_F(PromptFunctionsTest, AnEntityIsPickedOrNamedByItsHandle) {
    const AcDbObjectId line = AddLine(0, 0, 10, 0);
    const CString handle = objIdToHandleStr(line);
    AcDbObjectId id;
    Answers({At(5, 0)});
    EXPECT_TRUE(selectEntityOrHandle(id));
    EXPECT_EQ(id, line);
    // Emptied so that the second success cannot pass on the id of the first.
    id = AcDbObjectId();
    // Enter at the pick leads to the handle prompt, which takes the second answer.
    Answers({L"", handle.GetString()});
    EXPECT_TRUE(selectEntityOrHandle(id));
    EXPECT_EQ(id, line);
    Answers({L"<esc>"});
    EXPECT_FALSE(selectEntityOrHandle(id));
}

TEST_F(PromptFunctionsTest, AHandleThatNamesNothingIsWarnedAbout) {
    // A warning box is expected here, so the fixture's check for them is turned off; IDOK answers
    // the box.
    m_checkMessageBoxes = false;
    AcDbObjectId id;
    Answers({L"", L"FFFFF", L"IDOK"});
    EXPECT_FALSE(selectEntityOrHandle(id));
    EXPECT_TRUE(id.isNull());
    EXPECT_NE(LastBox().find(L"无法找到此句柄!"), std::wstring::npos) << platform::WideToUtf8(LastBox());
}

TEST_F(PromptFunctionsTest, PressEnterToContinueShowsItsPrompt) {
    suitetest::CommandLineText();
    Answers({L""});
    EXPECT_EQ(pressEnterToContinue(), RTNORM);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n按 <回车> 继续..."), std::wstring::npos);
    Answers({L"<esc>"});
    EXPECT_EQ(pressEnterToContinue(L"\n下一页"), RTCAN);
}

} // namespace
