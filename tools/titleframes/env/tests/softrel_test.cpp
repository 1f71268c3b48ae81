// The module environment: folders from the installation and the project,
// the scale factor from the drawing, and the diagnostic command.
#include "tftest.h"

#include "titleframes/env/softrel.h"

#include "roadcore/frame/drawsettings.h"

#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using tftest::TitleFramesTest;
using titleframes::CSoftRel;

// Checks the environment through the CSoftRel getters, the free functions and the command, against
// the folders and the registry value the fixture sets up. The fixture starts without a current
// project: tests that need one call UseProject first, and leaving that call out is itself the case
// without a project. The drawing scale is set through DL::SetDrawingScale and read back by a
// CSoftRel built afterwards.
class SoftRelTest : public TitleFramesTest {};

TEST_F(SoftRelTest, TheFoldersComeFromTheInstallationAndTheProject) {
    UseProject();
    const CSoftRel env;
    CString usingDir, imageDir, projectDir;
    ASSERT_TRUE(env.UsingDir(usingDir));
    ASSERT_TRUE(env.ImageDir(imageDir));
    ASSERT_TRUE(env.ProjectDir(projectDir));
    // The fixture registers the install folder as T:\Road, without a closing backslash, so this
    // also checks that exactly one separator comes before "using".
    EXPECT_EQ(std::wstring(usingDir), L"T:\\Road\\using\\");
    EXPECT_EQ(std::wstring(imageDir), L"T:\\Road\\commres\\image\\");
    EXPECT_EQ(std::wstring(projectDir), L"T:\\prj\\");
    // The free functions build their own CSoftRel, so these lines compare separate readings with
    // the object held above.
    EXPECT_EQ(std::wstring(titleframes::GetUsingDir()), std::wstring(usingDir));
    EXPECT_EQ(std::wstring(titleframes::GetImageDir()), std::wstring(imageDir));
    EXPECT_EQ(std::wstring(titleframes::GetProjectDir()), std::wstring(projectDir));
    EXPECT_EQ(std::wstring(titleframes::ProjectFile(L"pretkcs.txt")), L"T:\\prj\\pretkcs.txt");
}

TEST_F(SoftRelTest, WithoutAProjectNoPerProjectFileIsNamed) {
    EXPECT_EQ(std::wstring(titleframes::GetProjectDir()), L"");
    EXPECT_EQ(std::wstring(titleframes::ProjectFile(L"pretkcs.txt")), L"");
    const wchar_t* const lines[] = {L"x"};
    // Passes the empty path straight to the writer, as a caller would that does not check for a
    // project.
    EXPECT_FALSE(titleframes::WriteProjectLines(titleframes::ProjectFile(L"pretkcs.txt"), lines, 1));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pretkcs.txt"));
}

TEST_F(SoftRelTest, TheScaleFactorIsTheDrawingScaleInThousands) {
    // Has to come before the loop, whose first SetDrawingScale gives the drawing a scale.
    EXPECT_DOUBLE_EQ(titleframes::GetScaleFactor(), 1.0) << "a drawing without a scale draws at 1:1000";
    const struct {
        int scale;
        double factor;
    } rows[] = {{500, 0.5}, {1000, 1.0}, {2000, 2.0}, {250, 0.25}};
    // The scale changes within one drawing, so a factor remembered from an earlier call would fail
    // from the second row on.
    for (const auto& row : rows) {
        ASSERT_TRUE(DL::SetDrawingScale(row.scale));
        EXPECT_DOUBLE_EQ(titleframes::GetScaleFactor(), row.factor) << row.scale;
    }
}

TEST_F(SoftRelTest, TheCommandPrintsFactorAndFolders) {
    UseProject();
    ASSERT_TRUE(DL::SetDrawingScale(500));
    // Clears earlier output, so that the text found below can only come from this command.
    acedClearCommandLineText();
    ASSERT_EQ(acedCommand(RTSTR, L"TEST_TITLEFRAMES", RTNONE), RTNORM);
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"\nCTBL=0.50, USER=T:\\Road\\using\\, GCM=T:\\prj\\"),
              std::wstring::npos)
        << acedCommandLineText();
}

TEST_F(SoftRelTest, WritingGoesThroughATemporaryFileInTheCodePage) {
    UseProject();
    const CString path = titleframes::ProjectFile(L"note.txt");
    // Covers Chinese text, a line that ends in a blank and a quoted item; the lines are written as
    // they are, each with CR LF added.
    const wchar_t* const lines[] = {L";; 图框", L";; ", L"(\"A2\")"};
    ASSERT_TRUE(titleframes::WriteProjectLines(path, lines, 3));
    EXPECT_EQ(ReadText(L"T:\\prj\\note.txt"), L";; 图框\r\n;; \r\n(\"A2\")\r\n");
    EXPECT_FALSE(std::filesystem::exists(Native(L"T:\\prj\\note.txt.tmp")));
    // An emoji has no form in the code page, so the conversion loses it and the write is refused.
    const wchar_t* const unsayable[] = {L"\U0001F600"};
    EXPECT_FALSE(titleframes::WriteProjectLines(path, unsayable, 1));
    EXPECT_EQ(ReadText(L"T:\\prj\\note.txt"), L";; 图框\r\n;; \r\n(\"A2\")\r\n") << "a failed write keeps the file";
    EXPECT_EQ(std::wstring(titleframes::QuoteString(L"A2")), L"\"A2\"");
}

} // namespace
