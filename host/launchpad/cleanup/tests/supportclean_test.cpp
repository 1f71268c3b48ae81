// The loader's support-file clean-up over folders the cases make: the
// virus's files moved into the loader's quarantine (never deleted), its line
// taken out of the host's start-up files in their own encoding, each step
// traced.
#include "launchpad/cleanup/supportclean.h"

#include "lpfixture.h"

#include "modulekit/startupclean.h"

#include "base/codepage.h"
#include "ed/aced.h"
#include "rx/rxregsvc.h"

namespace lptest {
namespace {

class CleanupTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        launchpad::WriteRegString(HKEY_LOCAL_MACHINE, acrxProductKey(), L"AcadLocation", L"T:\\CAD\\");
        acedSetSupportPath(L"T:\\s1;T:\\s2");
    }
    void TearDown() override {
        acedSetSupportPath(L"");
        LoaderTest::TearDown();
    }
    static std::string Bytes(const std::wstring& path) { return suitetest::ReadBytes(path); }
    static fs::path Quarantine() {
        return suitetest::Native(launchpad::LoaderQuarantineFolder().GetString());
    }
};

// The host's start-up folders are searched, not the search path; a file
// goes only when its content is the virus's, read-only and hidden ones too.
TEST_F(CleanupTest, TheVirusFilesOfTheStartupFoldersGoToTheQuarantineInOneRun) {
    const std::string compiled = std::string("VRTLIB-1") + '\0' + "one";
    suitetest::WriteBytes(L"T:\\CAD\\Support\\acad.vlx", compiled);
    suitetest::WriteBytes(L"T:\\CAD\\Express\\acad.vlx", "VRTLIB-1 two");
    suitetest::WriteBytes(L"T:\\CAD\\logo.gif", "VRTLIB-1 gif");
    SetFileAttributes(L"T:\\CAD\\logo.gif", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    suitetest::WriteBytes(L"T:\\CAD\\Express\\logo.gif", "GIF89a picture");
    suitetest::WriteBytes(L"T:\\s1\\acad.vlx", "VRTLIB-1 on the search path");
    launchpad::CleanMaliciousSupportFiles();
    for (const wchar_t* gone : {L"T:\\CAD\\Support\\acad.vlx", L"T:\\CAD\\Express\\acad.vlx", L"T:\\CAD\\logo.gif"})
        EXPECT_FALSE(suitetest::NativeExists(gone)) << fs::path(gone);
    for (const wchar_t* kept : {L"T:\\CAD\\Express\\logo.gif", L"T:\\s1\\acad.vlx"})
        EXPECT_TRUE(suitetest::NativeExists(kept)) << fs::path(kept);
    const fs::path q = Quarantine();
    EXPECT_EQ(suitetest::ReadBytes((q / "acad.vlx").wstring()), compiled);
    EXPECT_EQ(suitetest::ReadBytes((q / "acad.vlx.1").wstring()), "VRTLIB-1 two");
    EXPECT_EQ(suitetest::ReadBytes((q / "logo.gif").wstring()), "VRTLIB-1 gif");
    EXPECT_EQ(TracesStartingWith(L"KV::CAD病毒文件 T:\\CAD\\logo.gif 已移到 ").size(), 1u);
    EXPECT_EQ(TracesStartingWith(L"KV::CAD病毒文件").size(), 3u);
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"CAD病毒文件 T:\\CAD\\Support\\acad.vlx 已移到 "),
              std::wstring::npos);
    EXPECT_TRUE(q.wstring().find(L"localdata") != std::wstring::npos) << q;
}

TEST_F(CleanupTest, TheStartupFilesLoseTheLineInTheirOwnEncoding) {
    const std::wstring line = modulekit::kMaliciousLine;
    std::wstring shouted = line;
    for (wchar_t& c : shouted)
        c = static_cast<wchar_t>(std::towupper(c));
    // GBK with the line in capitals and blanks round it, twice.
    const std::string gbk = platform::WideToAnsi(L"(princ \"道路\")\r\n  " + shouted + L" \r\n" + line + L"\r\n");
    suitetest::WriteBytes(L"T:\\CAD\\Express\\acetauto.lsp", gbk);
    // UTF-8 with its mark and a character GBK lacks.
    const std::string utf8 = "\xEF\xBB\xBF" + platform::WideToUtf8(L"(princ \"\u00e9\u0101\")\n" + line + L"\n");
    suitetest::WriteBytes(L"T:\\CAD\\Support\\ai_utils.lsp", utf8);

    launchpad::CleanMaliciousSupportFiles();
    EXPECT_EQ(Bytes(L"T:\\CAD\\Express\\acetauto.lsp"), platform::WideToAnsi(L"(princ \"道路\")\r\n" + line + L"\r\n"));
    EXPECT_EQ(Bytes(L"T:\\CAD\\Support\\ai_utils.lsp"), "\xEF\xBB\xBF" + platform::WideToUtf8(L"(princ \"\u00e9\u0101\")\n"));
    const fs::path q = Quarantine();
    EXPECT_EQ(suitetest::ReadBytes((q / "acetauto.lsp").wstring()), gbk);
    EXPECT_EQ(suitetest::ReadBytes((q / "ai_utils.lsp").wstring()), utf8);

    // The second copy goes at the next run; then the file stays as it is.
    launchpad::CleanMaliciousSupportFiles();
    EXPECT_EQ(Bytes(L"T:\\CAD\\Express\\acetauto.lsp"), platform::WideToAnsi(L"(princ \"道路\")\r\n"));
    const std::string clean = Bytes(L"T:\\CAD\\Express\\acetauto.lsp");
    launchpad::CleanMaliciousSupportFiles();
    EXPECT_EQ(Bytes(L"T:\\CAD\\Express\\acetauto.lsp"), clean);
    EXPECT_EQ(suitetest::ReadBytes((q / "acetauto.lsp.1").wstring()), platform::WideToAnsi(L"(princ \"道路\")\r\n" + line + L"\r\n"));
    EXPECT_FALSE(fs::exists(q / "acetauto.lsp.2"));
}

TEST_F(CleanupTest, AFolderOrAMissingFilePassesSilently) {
    fs::create_directories(suitetest::Native(L"T:\\CAD\\Express\\acetauto.lsp"));
    launchpad::CleanMaliciousSupportFiles();
    EXPECT_TRUE(fs::is_directory(suitetest::Native(L"T:\\CAD\\Express\\acetauto.lsp")));
    EXPECT_TRUE(TracesStartingWith(L"KV::").empty());
    // Without the host's installation folder nothing is looked at there.
    launchpad::WriteRegString(HKEY_LOCAL_MACHINE, acrxProductKey(), L"AcadLocation", L"");
    EXPECT_TRUE(modulekit::HostStartupFiles().empty());
}

} // namespace
} // namespace lptest
