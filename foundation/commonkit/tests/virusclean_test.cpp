/*
 * Plants start-up files in the folders of a sandboxed CAD host and checks which of them
 * KV::KillCadVirus moves to the quarantine folder. The fixture must install the suite and the host
 * and set the profile's support path first, because the searched folders come from there. Each
 * test then writes its files, runs the clean-up once and looks at the disk and, for files that
 * can't be moved, at the message box.
 */
#include "host_fixture.h"

#include "commonkit/virusclean.h"

#include "win/files.h"

namespace {

using hosttest::HostTest;
using kittest::NativeExists;
using kittest::WriteText;

// Holds all four words that mark a file, startup, undefine, explode and acadpath, the last in
// capitals because case does not matter.
const std::wstring kInfected = L"(defun s::startup ()\r\n  (command \"undefine\" \"explode\")\r\n"
                               L"  (setq p (findfile \"ACADPATH\")))\r\n";

class VirusCleanTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        InstallSuite();
        InstallHost(L"17.1", L"ACAD-1", L"T:\\CAD17\\", L"P1");
        // The empty entry and the mixed endings, with and without a backslash, must not keep
        // either support folder from being searched.
        Set(HKEY_CURRENT_USER, ProfileKey(L"17.1", L"ACAD-1", L"P1") + L"General", L"ACAD",
            L"T:\\Support1;;T:\\Support2\\");
    }
};

TEST_F(VirusCleanTest, InfectedStartupFilesAreQuarantinedOthersStay) {
    // A file is moved when three things hold: it is named acad.lsp or acadapp.lsp in any case, it
    // lies in a searched folder, and it contains all four words. Words on lines starting with //
    // do not count, and subfolders are searched one level deep, so Sub is reached and Deeper is
    // not.
    struct Case {
        const wchar_t* path;
        std::wstring text;
        bool infected;
    } cases[] = {
        {L"T:\\CAD17\\acad.lsp", kInfected, true},
        {L"T:\\Support1\\ACAD.LSP", L"STARTUP\r\nexplode\r\nUnDefine\r\nacadpath\r\n", true},
        {L"T:\\Support2\\AcadApp.Lsp", kInfected, true},
        {L"T:\\Road\\Sub\\acadapp.lsp", kInfected, true},                // a subfolder of the installation
        {L"T:\\Work\\acad.lsp", L"startup explode undefine\r\n", false}, // three of the four words
        {L"T:\\Road\\acad.lsp", L"// startup explode\r\n// undefine acadpath\r\n", false},
        {L"T:\\Road\\Sub\\Deeper\\acad.lsp", kInfected, false}, // not a searched folder
        {L"T:\\Support1\\other.lsp", kInfected, false},
    };
    for (const Case& c : cases)
        WriteText(c.path, c.text);
    // The read-only attribute must not stop the move.
    SetFileAttributes(L"T:\\Support1\\ACAD.LSP", FILE_ATTRIBUTE_READONLY);

    KV::KillCadVirus();
    for (const Case& c : cases)
        EXPECT_EQ(NativeExists(c.path), !c.infected) << kittest::fs::path(c.path);
    for (const wchar_t* moved :
         {L"T:\\Local\\Quarantine\\acad.lsp", L"T:\\Local\\Quarantine\\ACAD.LSP",
          L"T:\\Local\\Quarantine\\AcadApp.Lsp", L"T:\\Local\\Quarantine\\acadapp.lsp"})
        EXPECT_TRUE(NativeExists(moved)) << kittest::fs::path(moved);
    // The file is moved with its content unchanged, so it can still be examined or restored.
    EXPECT_EQ(kittest::ReadText(L"T:\\Local\\Quarantine\\acad.lsp"), kInfected);
}

TEST_F(VirusCleanTest, FilesThatCannotBeMovedAreListedOnce) {
    WriteText(L"T:\\Support1\\acad.lsp", kInfected);
    WriteText(L"T:\\Support2\\acadapp.lsp", kInfected);
    // The quarantine cannot be made: a file stands where its folder would be.
    WriteText(L"T:\\Local\\Quarantine", L"");
    // One answer is enough, because both files are listed in a single box.
    Script(L"OK");
    KV::KillCadVirus();
    auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(
        transcript[0].find(
            L"CAD病毒文件未能删除：\nT:\\Support1\\acad.lsp\nT:\\Support2\\acadapp.lsp\n\n请手动删除！"),
        std::wstring::npos);
    // A file that can't be moved stays in place and is not deleted instead.
    EXPECT_TRUE(NativeExists(L"T:\\Support1\\acad.lsp"));
}

TEST_F(VirusCleanTest, NothingInfectedShowsNothing) {
    WriteText(L"T:\\Support1\\acad.lsp", L"(princ)\r\n");
    KV::KillCadVirus(); // a message box would run the script dry
    EXPECT_TRUE(NativeExists(L"T:\\Support1\\acad.lsp"));
    // The quarantine folder is not created when there is nothing to put in it.
    EXPECT_FALSE(NativeExists(L"T:\\Local\\Quarantine"));
}

} // namespace
