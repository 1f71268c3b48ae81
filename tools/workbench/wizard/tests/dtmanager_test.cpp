// The wizard's state: the source-file list, the target folder and the
// files' names, and the questions a worker hands to the frame.
#include "wizardfixture.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "mfc/exceptions.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

class DTManagerTest : public wizardtest::WizardTest {};

TEST_F(DTManagerTest, TheFileListNeverEmpties) {
    CDTManager& m = GetDTManager();
    EXPECT_EQ(m.GetFileCount(), 1);
    EXPECT_TRUE(m.GetFile(0).IsEmpty());
    m.SetFile(0, L"a");
    m.AddFile(L"b");
    m.RemoveFile(0);
    EXPECT_EQ(m.GetFileCount(), 1);
    EXPECT_EQ(std::wstring(m.GetFile(0)), L"b");
    m.RemoveFile(0);
    EXPECT_EQ(m.GetFileCount(), 1);
    EXPECT_TRUE(m.GetFile(0).IsEmpty());
    for (const int index : {-1, 1}) {
        bool thrown = false;
        try {
            m.SetFile(index, L"x");
        } catch (CInvalidArgException* e) {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown) << index;
    }
}

TEST_F(DTManagerTest, TheTargetFolderLosesOneTrailingBackslash) {
    struct Case {
        const wchar_t* given;
        const wchar_t* kept;
        const wchar_t* file;
    };
    const Case cases[] = {
        {L"D:\\out\\", L"D:\\out", L"D:\\out\\road.bghn"},
        {L"D:\\out", L"D:\\out", L"D:\\out\\road.bghn"},
        {L"", L"", L"\\road.bghn"},
    };
    CDTManager& m = GetDTManager();
    m.SetRoadName(L"road");
    for (const Case& c : cases) {
        m.SetSavePath(c.given);
        EXPECT_EQ(std::wstring(m.GetSavePath()), c.kept);
        EXPECT_EQ(std::wstring(m.OutFilePath(L"bghn")), c.file);
    }
}

TEST_F(DTManagerTest, AQuestionWithNobodyToShowItGetsTheEscapeAnswer) {
    CDTManager& m = GetDTManager();
    m.BeginServing();
    int answer = 0;
    std::thread worker([&] { answer = m.AskUser(L"日志?", L"Tarvel提示", MB_YESNO); });
    while (!m.HasQuestion())
        std::this_thread::yield();
    m.StopServing();
    worker.join();
    EXPECT_EQ(answer, IDNO);
    // Later questions are not waited on either.
    std::thread later([&] { answer = m.AskUser(L"继续?", L"Tarvel提示", MB_OKCANCEL); });
    later.join();
    EXPECT_EQ(answer, IDCANCEL);
}

// The frame still shows a question when serving stops: the asker leaves with
// the Esc answer, and the box's late answer goes to nobody else: a worker of
// the next run asking meanwhile is neither answered by it nor kept waiting
// once that run stops.
TEST_F(DTManagerTest, AnAnswerShownTooLateReachesNoLaterQuestion) {
    CDTManager& m = GetDTManager();
    std::promise<void> shown;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    platform::Interaction& io = platform::Interaction::Instance();
    io.SetLiveSource([&, released](std::wstring_view consumer, std::wstring_view) -> std::optional<std::wstring> {
        if (consumer != L"msgbox") return std::nullopt;
        shown.set_value();
        released.wait();
        return L"IDYES";
    });
    m.BeginServing();
    int first = 0;
    std::thread asker([&] { first = m.AskUser(L"第一问?", L"Tarvel提示", MB_YESNO); });
    while (!m.HasQuestion())
        std::this_thread::yield();
    std::thread frame([&] { m.ServeQuestion(nullptr); });
    shown.get_future().wait();
    m.StopServing();
    asker.join();
    EXPECT_EQ(first, IDNO);

    m.BeginServing();
    int second = 0;
    std::thread later([&] { second = m.AskUser(L"第二问?", L"Tarvel提示", MB_YESNO); });
    while (!m.HasQuestion())
        std::this_thread::yield();
    release.set_value();
    frame.join();
    EXPECT_TRUE(m.HasQuestion()); // still waiting for its own box
    m.StopServing();
    later.join();
    io.SetLiveSource(nullptr);
    EXPECT_EQ(second, IDNO);
}

TEST_F(DTManagerTest, ResettingKeepsTheChoicesAndClearsTheResults) {
    CDTManager& m = GetDTManager();
    m.SetElevMode(1);
    m.SetCompany(3);
    m.SetProgress(50);
    m.SetFinished(true);
    m.SetAddToProject(true);
    m.AddOutFile(L"a");
    m.ResetState();
    EXPECT_EQ(m.GetProgress(), 0);
    EXPECT_FALSE(m.IsFinished());
    EXPECT_FALSE(m.IsAddToProject());
    EXPECT_EQ(m.GetOutFiles().GetSize(), 1);
    m.ResetResults();
    EXPECT_EQ(m.GetOutFiles().GetSize(), 0);
    EXPECT_EQ(m.GetElevMode(), 1);
    EXPECT_EQ(m.GetCompany(), 3);
}

} // namespace
