/*
 * Sends File commands and the close message to a started main window, then checks what the file
 * dialogs were asked and what the editor kept. The fixture starts the program with a recording
 * driver in place; a test queues its answer, sends the command and reads the recorded requests.
 * Answers have to be queued before the command that asks for them, because the command returns
 * only when its dialog is done.
 */
#include "apptest.h"

#include "ui/driver.h"

#include <vector>

namespace {

// The scripted driver, keeping what each file dialog was opened with.
class RecordingDriver : public ui::ScriptedDriver {
public:
    // The request is stored before the script answers it, so a cancelled dialog is recorded too.
    std::optional<std::vector<std::wstring>> AskFiles(const ui::FileDialogRequest& request) override {
        requests.push_back(request);
        return ui::ScriptedDriver::AskFiles(request);
    }
    std::vector<ui::FileDialogRequest> requests;
};

class DocCommandTest : public LevelsheetAppTest {
protected:
    void SetUp() override {
        LevelsheetAppTest::SetUp();
        platform::Interaction::Instance().Reset();
        previous = ui::SetDriver(&driver);
        platform::Interaction::Instance().Push(L"cancel"); // the new document's stake list
        ASSERT_TRUE(App().InitInstance());
    }
    void TearDown() override {
        App().m_editor.modified = false;
        // An empty path makes the close ask about saving even when nothing is modified, so a path
        // is filled in to let the window go without a question.
        if (App().m_editor.curPath.IsEmpty()) App().m_editor.curPath = L"T:\\P\\kept.bghn";
        App().m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
        App().m_pMainWnd = nullptr;
        g_hMainWnd = nullptr;
        // The close may still use the driver, and the driver is a member of this fixture, so the
        // old one returns after the close and before the fixture is destroyed.
        ui::SetDriver(previous);
        LevelsheetAppTest::TearDown();
    }
    void Command(UINT id) { App().m_pMainWnd->SendMessage(WM_COMMAND, id, 0); }

    RecordingDriver driver;
    ui::UiDriver* previous = nullptr;
};

TEST_F(DocCommandTest, SaveWithoutAPathProposesTheRoadInTheProject) {
    suitetest::WriteText(L"T:\\Proj\\a.bghn", kGround);
    App().OpenCommandLineFile(L"T:\\Proj\\a.bghn");
    // Without a path Save has to ask for a name, and it proposes road R1 in the project folder,
    // not the a.bghn opened above.
    App().m_editor.curPath.Empty();
    App().m_editor.modified = true;
    g_strRoadName = L"R1";
    g_strPrjFolder = L"T:\\Proj";
    platform::Interaction::Instance().Push(L"file T:\\Proj\\R1.bghn");
    Command(ID_FILE_SAVE);
    ASSERT_EQ(driver.requests.size(), 1u);
    EXPECT_FALSE(driver.requests[0].open);
    EXPECT_EQ(driver.requests[0].fileName, L"R1");
    EXPECT_EQ(driver.requests[0].initialDir, L"T:\\Proj");
    EXPECT_EQ(driver.requests[0].defaultExtension, L"bghn");
    EXPECT_EQ(std::wstring(App().GetCurFilePath().GetString()), L"T:\\Proj\\R1.bghn");
    EXPECT_FALSE(App().m_editor.modified);
    Bghn::HDMDataArray back;
    ASSERT_TRUE(back.InitFromBghnFile(L"T:\\Proj\\R1.bghn", nullptr));
    EXPECT_EQ(back.GetSize(), 2);

    // Open starts in the project folder too; Cancel there changes nothing.
    platform::Interaction::Instance().Push(L"cancel");
    Command(ID_FILE_OPEN);
    ASSERT_EQ(driver.requests.size(), 2u);
    EXPECT_TRUE(driver.requests[1].open);
    EXPECT_EQ(driver.requests[1].initialDir, L"T:\\Proj");
    EXPECT_EQ(std::wstring(App().GetCurFilePath().GetString()), L"T:\\Proj\\R1.bghn");
    // Nothing left in the queue shows that the Open dialog did take the cancel.
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

TEST_F(DocCommandTest, CloseWithoutAPathAsksAndCancelKeepsTheProgram) {
    App().m_editor.curPath.Empty();
    App().m_editor.modified = false;
    platform::Interaction::Instance().Push(L"cancel");
    App().m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(Shown(L"保存数据吗?"));
    ASSERT_NE(App().m_pMainWnd, nullptr);
    EXPECT_TRUE(::IsWindow(App().m_pMainWnd->GetSafeHwnd()));
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

} // namespace
