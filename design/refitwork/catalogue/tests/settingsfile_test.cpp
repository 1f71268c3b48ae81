// Finding the user copy of a settings file: restored from the first shipped
// copy there is, never over a user copy, false when there is none.
#include "rebuildtest.h"

#include "refitwork/catalogue/settingsfile.h"

#include "testkit/tracelines.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using rebuildtest::kUserXml;

// Runs the settings file locator against files laid down in the sandbox. Each table row writes a
// choice of copies, calls LocateSettingsFile and checks the result, the path handed back and the
// user copy's text. Every copy in a row holds a text of its own, so the text that ends up in the
// user copy tells which copy it came from. The last test covers LocateRebuildSettings, where a
// failed search must also reach the user as a message.
constexpr const wchar_t* kSystemCopy = L"T:\\Road\\User\\RoadRebuild.xml";
constexpr const wchar_t* kSysCopy = L"T:\\Road\\sys\\RoadRebuild.xml";
constexpr const wchar_t* kModuleCopy = L"T:\\Road\\VedUdedIzaduzo\\sys\\RoadRebuild.xml";

class LocateTest : public rebuildtest::RebuildTest {};

TEST_F(LocateTest, TheUserCopyComesFromTheFirstShippedCopyAndIsNeverReplaced) {
    // Which copies exist (the text each holds), and which one the user copy
    // then holds (nullopt: none, the locator fails).
    const struct {
        const char* name;
        const wchar_t* user;
        const wchar_t* system;
        const wchar_t* sys;
        const wchar_t* module;
        std::optional<std::wstring> found;
    } kCases[] = {
        {"system folder first", nullptr, L"S", L"L1", L"L2", L"S"},
        {"then sys under the install", nullptr, nullptr, L"L1", L"L2", L"L1"},
        {"then the module's sys", nullptr, nullptr, nullptr, L"L2", L"L2"},
        {"an edited user copy stays", L"U", L"S", L"L1", L"L2", L"U"},
        {"no copy anywhere", nullptr, nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The rows share one sandbox, and a row that succeeds leaves a user copy behind. Without
        // this removal that copy would win in the next row and hide the shipped copies under test.
        for (const wchar_t* path : {kUserXml, kSystemCopy, kSysCopy, kModuleCopy})
            std::filesystem::remove(Native(path));
        const std::pair<const wchar_t*, const wchar_t*> copies[] = {
            {kUserXml, c.user}, {kSystemCopy, c.system}, {kSysCopy, c.sys}, {kModuleCopy, c.module}};
        for (const auto& [path, text] : copies)
            if (text != nullptr) suitetest::WriteText(path, text);
        CString path;
        EXPECT_EQ(refitwork::LocateSettingsFile(L"RoadRebuild.xml", path), c.found.has_value());
        if (c.found) {
            EXPECT_EQ(std::wstring(path.GetString()), kUserXml);
            EXPECT_EQ(suitetest::ReadText(kUserXml), *c.found);
        } else {
            EXPECT_FALSE(suitetest::NativeExists(kUserXml));
        }
    }
    // Later changes of the system copy are not seen.
    std::filesystem::remove(Native(kUserXml));
    suitetest::WriteText(kSystemCopy, L"S");
    CString path;
    ASSERT_TRUE(refitwork::LocateSettingsFile(L"RoadRebuild.xml", path));
    // The first call has made the user copy with the text S. The second call finds that copy and
    // keeps it, so the S2 written here must not reach it.
    suitetest::WriteText(kSystemCopy, L"S2");
    ASSERT_TRUE(refitwork::LocateSettingsFile(L"RoadRebuild.xml", path));
    EXPECT_EQ(suitetest::ReadText(kUserXml), L"S");
}

TEST_F(LocateTest, CallersShowTheBrokenInstallMessageWhenNothingIsFound) {
    CString path;
    m_checkMessageBoxes = false;
    Script(L"ok");
    EXPECT_FALSE(refitwork::LocateRebuildSettings(path));
    bool shown = false;
    // The transcript can hold other lines too, so the message is searched for inside each line,
    // and one hit is enough.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"Tarvel提示: 系统文件被破坏,请重新安装软件!") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

} // namespace
