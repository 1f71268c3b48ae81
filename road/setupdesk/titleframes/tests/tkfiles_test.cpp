// The wizard's files: the project's last sheet, the user's frame settings
// file, the slides and the drawings of user frames.
#include "titleframes_test.h"

#include "setupdesk/titleframes/tkfiles.h"
#include "setupdesk/titleframes/tksetting.h"

#include "roadstore/curprj.h"

#include "base/interaction.h"

#include <filesystem>

namespace {

using namespace titleframestest;
using setupdesk::TkSheetRecord;

const std::wstring kProject = L"T:\\Projects\\R1";
const std::wstring kPreTk = kProject + L"\\pretkcs.txt";
// The exact heading expected before the row, in the file's own language; the second line names the
// order of the fields.
const std::wstring kComments = L";; 上次使用图框配置文件--pretkcs.txt\r\n"
                               L";; (标准图幅 加长系数 长 宽 图签类型  图框方式)\r\n"
                               L";; 标准图幅--A0, A1, A2, A3, A4\r\n"
                               L";; 图签类型--0(通用式), 1(下通栏式), 2(上通栏式), 3(上下两块式)\r\n"
                               L";; 图框方式--0(横式), 1(立式)\r\n"
                               L";; \r\n";

class TkFilesTest : public TitleFrameTest {
protected:
    void SetUp() override {
        TitleFrameTest::SetUp();
        std::filesystem::create_directories(Native(kProject));
        // The project file is written before the project is made current.
        WriteText(kProject + L"\\R1.dlproj", L"<Project/>");
        ASSERT_TRUE(DL::SetCurPrj((kProject + L"\\R1.dlproj").c_str()));
    }
    void TearDown() override {
        // The current project outlives a case, so it is reset before the base fixture takes the
        // sandbox down.
        DL::ResetCurPrj();
        TitleFrameTest::TearDown();
    }
};

TEST_F(TkFilesTest, TheLastSheetIsWrittenWithItsCommentsAndReadBack) {
    EXPECT_EQ(std::wstring(setupdesk::GetPreTkFilePath().GetString()), kPreTk);
    TkSheetRecord sheet;
    sheet.name = L"A1";
    // Half a length more on an A1 sheet: 841 * 1.5 = 1261.5, with the height left at 594.
    sheet.lengthFactor = 0.5;
    sheet.width = 1261.5;
    sheet.height = 594;
    sheet.titleBlockType = 1;
    sheet.orientation = 0;
    ASSERT_TRUE(setupdesk::WritePreTkRecord(sheet));
    // The factor is written with three decimals, the sides with one and the two codes as whole
    // numbers, each in quotes.
    EXPECT_EQ(ReadText(kPreTk), kComments + L"(\"A1\" \"0.500\" \"1261.5\" \"594.0\" \"1\" \"0\")\r\n");
    TkSheetRecord back;
    // Starts with a different name, so that A1 below can have come just from the file.
    back.name = L"A4";
    ASSERT_TRUE(setupdesk::ReadPreTkRecord(back));
    EXPECT_EQ(back.name, CString(L"A1"));
    EXPECT_DOUBLE_EQ(back.lengthFactor, 0.5);
    EXPECT_DOUBLE_EQ(back.width, 1261.5);
    EXPECT_DOUBLE_EQ(back.height, 594);
    EXPECT_EQ(back.titleBlockType, 1);
    EXPECT_EQ(back.orientation, 0);
}

TEST_F(TkFilesTest, NoRowGivesTheDefaultSheet) {
    // A file with nothing but comments and no file at all must end the same way.
    for (bool present : {true, false}) {
        if (present)
            WriteText(kPreTk, kComments);
        else
            std::filesystem::remove(Native(kPreTk));
        TkSheetRecord sheet;
        // These values all differ from the default sheet, A2 with 594 x 420, so a member that was
        // not reset would show.
        sheet.name = L"A0";
        sheet.width = 1;
        sheet.orientation = 1;
        EXPECT_FALSE(setupdesk::ReadPreTkRecord(sheet)) << present;
        EXPECT_EQ(sheet.name, CString(L"A2"));
        EXPECT_DOUBLE_EQ(sheet.width, 594);
        EXPECT_DOUBLE_EQ(sheet.height, 420);
        EXPECT_EQ(sheet.orientation, 0);
    }
}

TEST_F(TkFilesTest, AProjectFolderThatCannotTakeTheFileIsTold) {
    // The project stays current but its folder is gone, so the file cannot be created.
    std::filesystem::remove_all(Native(kProject));
    TkSheetRecord sheet;
    // The message waits for an answer, so one is queued before the call.
    platform::Interaction::Instance().Push(L"OK");
    EXPECT_FALSE(setupdesk::WritePreTkRecord(sheet));
    EXPECT_TRUE(Shown(L"没有设置工程名!"));
}

TEST_F(TkFilesTest, TheUsersSettingsFileIsCopiedFromTheInstallationAndIsTheDrawersFile) {
    const std::wstring installed =
        L"; 安装的图框设置\r\n"
        L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
        L"(\"A1\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.4\" \"10.0\" \"25.0\" \"1.0\")\r\n"
        L"(\"A2\" \"1\" \"1\" \"1\" \"0\" \"3\" \"1.0\" \"10.0\" \"25.0\" \"1.0\")\r\n"
        L"(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n"
        L"(\"A4\" \"1\" \"0\" \"1\" \"0\" \"0\" \"1.0\" \"5.0\" \"25.0\" \"1.0\")\r\n";
    WriteText(L"T:\\Road\\User\\tkset.cfg", installed);
    // Asking for the path is what makes the copy: from the installation's User folder to the user
    // folder Using, with the comment line intact.
    const CString path = setupdesk::GetUserTkSetFilePath();
    EXPECT_EQ(path.CompareNoCase((kUser + L"tkset.cfg").c_str()), 0) << path.GetString();
    EXPECT_EQ(ReadText(kUser + L"tkset.cfg"), installed);
    // A row the drawer's file object writes is the row the wizard's path reads.
    setupdesk::CTkSettingFile file;
    EXPECT_EQ(file.GetPath().CompareNoCase(path), 0);
    setupdesk::CTkSettingFile::tagTkSetting a2;
    // Index 2 is the A2 row, the one row with a 3 in the title block field. Reading 3 therefore
    // proves that both the row and the field are right.
    ASSERT_TRUE(file.GetTkSetting(2, a2));
    EXPECT_EQ(a2.titleBlockType, 3);
    // The user's own copy is kept from then on.
    WriteText(L"T:\\Road\\User\\tkset.cfg", L"; 新版本\r\n");
    // A copy that exists already is not overwritten: the installed file has changed, yet the path
    // and the user's text stay as they were.
    EXPECT_EQ(setupdesk::GetUserTkSetFilePath(), path);
    EXPECT_EQ(ReadText(kUser + L"tkset.cfg"), installed);
}

TEST_F(TkFilesTest, SlidesAndUserFrameDrawings) {
    // The second number comes first in the file name, so {0, 1} gives "10" and {3, 0} gives "03".
    // The pair of -1 leads to the slide without digits.
    const std::pair<std::pair<int, int>, const wchar_t*> slides[] = {{{-1, -1}, L"settq.sld"},
                                                                     {{0, 0}, L"settq00.sld"},
                                                                     {{0, 1}, L"settq10.sld"},
                                                                     {{3, 0}, L"settq03.sld"},
                                                                     {{3, 1}, L"settq13.sld"}};
    for (const auto& [ab, file] : slides)
        EXPECT_EQ(setupdesk::GetTqSlidePath(ab.first, ab.second),
                  CString(L"T:\\Road\\Commres\\Image\\") + file)
            << file;
    // The size index picks the folder, 3 for A3, and the extension is added to the bare name.
    EXPECT_EQ(setupdesk::GetFrameDwgPath(L"道路A3", 3), CString(L"T:\\Road\\Using\\图框\\A3\\道路A3.dwg"));
    EXPECT_EQ(setupdesk::QuoteText(L"A1"), CString(L"\"A1\""));
}

} // namespace
