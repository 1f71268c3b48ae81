// The module shell: what loading editorkit sets up in the host, its LISP
// functions, the start-up clean-up and what unloading takes back.
#include "shell.h"
#include "startupclean.h"

#include "modulekit/startupclean.h"

#include "editorkit/blinker.h"
#include "editorkit/edservices.h"
#include "editorkit/productconfig.h"

#include "dbframe/services.h"

#include "commonkit/regkey.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "hostui/acui.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"
#include "testkit/drawing.h"
#include "win/env.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace editorkit::shell;
namespace fs = std::filesystem;

// Gives each test a kit whose local folder is T:\Local, the parent of the quarantine paths
// expected below, and takes editorkit out again afterwards.
class Shell : public suitetest::KitTest {
protected:
    // The company, software and version names make up the key SOFTWARE\Tarvel\Road\1 that SetUp
    // writes to. "Local,HKCU" names the value Local under it in HKEY_CURRENT_USER, so the two must
    // be changed together.
    std::optional<std::wstring> KitInitIni() const override {
        return L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1\r\n"
               L"[Software]\r\nInstallDir=Install,HKCU\r\nLocalDir=Local,HKCU\r\n";
    }
    // The registry value and the folder are in place before StartKit is called with the ini text
    // that refers to them.
    void SetUp() override {
        KitTest::SetUp();
        KV::SetRegStr(HKEY_CURRENT_USER, L"SOFTWARE\\Tarvel\\Road\\1", L"Local", L"T:\\Local");
        std::filesystem::create_directories(Native(L"T:\\Local"));
        StartKit(KitInitIni());
    }
    void TearDown() override {
        // Some tests unload the module themselves, so it is unloaded only if still there, and
        // before the base class takes the kit down.
        if (acrxDynamicLinker->isModuleLoaded(L"editorkit")) acedArxUnload(L"editorkit");
        KitTest::TearDown();
    }
    // Creates missing parent folders and writes in binary mode, so line ends and encodings reach
    // the disk exactly as given.
    static void WriteBytes(const std::wstring& path, const std::string& bytes) {
        const fs::path native = Native(path);
        fs::create_directories(native.parent_path());
        std::ofstream(native, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, so a comparison with non-empty content also shows
    // that the file exists.
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(Native(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A failed evaluation comes back as text starting with "error: ", which keeps it apart from a
    // function that answered nil.
    static std::wstring Lisp(const std::wstring& text) {
        std::wstring printed, error;
        return suitetest::EvalLisp(text, &printed, &error) ? printed : L"error: " + error;
    }
};

TEST_F(Shell, LoadingSetsUpTheServicesAndUnloadingTakesThemBack) {
    // Without this the last check would prove nothing: dbframe may go with editorkit only because
    // editorkit brought it in.
    ASSERT_FALSE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
    suitetest::Drawing drawing({L"editorkit"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
    EXPECT_NE(Tarvel::getApplicationUiServices(), nullptr);
    EXPECT_EQ(acrxServiceDictionary()->at(Tarvel::kApplicationUiServicesName),
              Tarvel::getApplicationUiServices());
    // While editorkit is loaded, the general accessor gives the host's implementation and not the
    // built-in one.
    EXPECT_EQ(Tarvel::getEditorServices(), Tarvel::getEditorServicesAcad());
    struct ClassRow {
        const wchar_t* name;
        const wchar_t* parent;
    };
    // Used twice: each class must be found with its parent after loading, and must be gone after
    // unloading.
    const ClassRow classes[] = {
        {L"CApplicationUiServices", L"AcRxService"},
        {L"CAppEditorServicesAcad", L"CAppEditorServices"},
        {L"CBaseEditorReactor", L"AcEditorReactor"},
        {L"CBaseDocumentReactor", L"AcApDocManagerReactor"},
        {L"CBaseInputPointMonitor", L"AcEdInputPointMonitor"},
    };
    for (const ClassRow& c : classes) {
        const AcRxClass* cls = acrxFindAcRxClass(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_STREQ(cls->parentName(), c.parent);
    }

    ASSERT_NE(acedRegCmds->lookupGlobalCmd(L"KvXmlOut"), nullptr);
    ASSERT_EQ(acedArxUnload(L"editorkit"), RTNORM);
    // KvXmlOut is registered in another command group than the other two, so unloading has to
    // remove both groups.
    for (const wchar_t* command : {L"KvList", L"KvXmlOut", L"KvEnableDynUpdate"})
        EXPECT_EQ(acedRegCmds->lookupGlobalCmd(command), nullptr) << platform::WideToUtf8(command);
    EXPECT_EQ(Tarvel::getApplicationUiServices(), nullptr);
    EXPECT_EQ(acrxServiceDictionary()->at(Tarvel::kApplicationUiServicesName), nullptr);
    for (const ClassRow& c : classes)
        EXPECT_EQ(acrxFindAcRxClass(c.name), nullptr) << c.name;
    // The function is no longer defined, so the call is an evaluation error and not nil.
    EXPECT_NE(Lisp(L"(KV_GetDrawingScale)").find(L"error"), std::wstring::npos);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"dbframe")); // loaded by editorkit, unloaded with it
}

// A module that loaded dbframe before editorkit keeps it when editorkit goes;
// the built-in editor services are back.
TEST_F(Shell, UnloadingLeavesADbframeLoadedBeforeAndReinstallsItsEditorServices) {
    // dbframe is listed first so that it is already loaded when editorkit arrives.
    suitetest::Drawing drawing({L"dbframe", L"editorkit"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    ASSERT_EQ(acedArxUnload(L"editorkit"), RTNORM);
    ASSERT_TRUE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
    EXPECT_NE(Tarvel::getEditorServices(), Tarvel::getEditorServicesAcad());
    // The answer is null although a drawing is open, which tells the built-in services from those
    // that ask the host.
    EXPECT_EQ(Tarvel::getEditorServices()->GetCurrentDatabase(), nullptr); // the built-in answer
}

TEST_F(Shell, TheDrawingScaleFunctions) {
    suitetest::Drawing drawing({L"editorkit"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    struct Row {
        const wchar_t* call;
        const wchar_t* printed;
    };
    // The rows share one drawing and run in this order, each set being read by the get after it.
    // An integer 500 comes back as the real 500.0. The four refused calls (zero, negative, text,
    // no argument) answer nil, and the last row shows that they left 250.5 alone.
    const Row rows[] = {
        {L"(KV_GetDrawingScale)", L"1000.0"}, // a new drawing's
        {L"(KV_SetDrawingScale 500)", L"T"},     {L"(KV_GetDrawingScale)", L"500.0"},
        {L"(KV_SetDrawingScale 250.5)", L"T"},   {L"(KV_GetDrawingScale)", L"250.5"},
        {L"(KV_SetDrawingScale 0)", L"nil"},     {L"(KV_SetDrawingScale -2.0)", L"nil"},
        {L"(KV_SetDrawingScale \"a\")", L"nil"}, {L"(KV_SetDrawingScale)", L"nil"},
        {L"(KV_GetDrawingScale)", L"250.5"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Lisp(r.call), r.printed) << r.call;
    EXPECT_NE(Lisp(L"(KV_GetTextHeight)"), L"nil");
    CString install = Tarvel::getApplicationServices()->GetInstallFolder();
    // The closing backslash is added before the doubling, so that it is doubled too. A folder
    // T:\App would be printed as "T:\\App\\".
    if (install.Right(1) != L"\\") install += L"\\";
    install.Replace(L"\\", L"\\\\"); // as LISP prints it
    EXPECT_EQ(Lisp(L"(KvGetInstallDir)"), L"\"" + install.str() + L"\"");
}

TEST_F(Shell, HighlightMakesAnEntityBlinkUntilUnhighlightOrUnload) {
    suitetest::Drawing drawing({L"editorkit"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    ASSERT_EQ(Lisp(L"(command \"LINE\" \"500000,3000000\" \"500010,3000005\" \"\")"), L"nil");
    // An argument that is no entity name must not start the timer.
    Lisp(L"(KvHighlight \"not an entity\")");
    EXPECT_FALSE(Tarvel::CEntityBlinker::IsTimerRunning());
    Lisp(L"(KvHighlight (entlast))");
    EXPECT_TRUE(Tarvel::CEntityBlinker::IsTimerRunning());
    Lisp(L"(KvUnhighlight (entlast))");
    EXPECT_FALSE(Tarvel::CEntityBlinker::IsTimerRunning());
    // Set blinking once more so that the unload happens with the timer running. A timer left
    // behind would call into code that is no longer loaded.
    Lisp(L"(KvHighlight (entlast))");
    ASSERT_EQ(acedArxUnload(L"editorkit"), RTNORM);
    EXPECT_FALSE(Tarvel::CEntityBlinker::IsTimerRunning());
}

TEST_F(Shell, APendingProfileSwitchIsWrittenAndTheVariableCleared) {
    // Set before the drawing is created, because the switch is carried out while editorkit loads.
    SandboxEnv().Set("KvCurrentProfileName", "道路设计");
    suitetest::Drawing drawing({L"editorkit"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    CString profile;
    ASSERT_TRUE(
        KV::GetRegStr(HKEY_CURRENT_USER, CString(hostui::HostRegistryKey()) + L"\\Profiles", L"", profile));
    EXPECT_EQ(profile, L"道路设计");
    wchar_t buffer[64];
    // A length of 0 means that no value is left to apply at the next start.
    EXPECT_EQ(GetEnvironmentVariable(kProfileVariable, buffer, 64), 0u);
}

// Deleting the virus's files by name along the whole search path took a
// designer's own logo.gif out of the project folder on every open. They are
// looked for in the host's start-up folders alone, known by their content
// (a compiled LISP application, or the virus's line), moved into the
// quarantine and named on the command line; a picture stays wherever it is.
TEST_F(Shell, OnlyTheVirusFilesOfTheStartupFoldersGoToTheQuarantine) {
    // Makes T:\CAD the host's folder; the start-up folders used below are this one and its Support
    // and Express folders.
    KV::SetRegStr(HKEY_LOCAL_MACHINE, hostui::HostRegistryKey(), L"AcadLocation", L"T:\\CAD\\");
    const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01";
    const std::string compiled = std::string("VRTLIB-1") + '\0' + "compiled";
    const std::string script = "(princ)\r\n" + platform::WideToAnsi(modulekit::kMaliciousLine) + "\r\n";
    // The project's folder is on the search path, as opening it makes it.
    SandboxEnv().Set("ACAD", "T:\\Prj;T:\\CAD\\Support");
    // Place and content must both match. The compiled acad.vlx in T:\Prj stays because that folder
    // is only on the search path, and the logo.gif in Support stays because its content is
    // harmless to the check. The last two rows match on both counts, one as a compiled application
    // and one by the line in its text. The bytes are references to the strings above, which must
    // outlive the rows.
    const struct {
        const wchar_t* path;
        const std::string& bytes;
        const wchar_t* quarantined; // "" when it stays
    } rows[] = {
        {L"T:\\Prj\\logo.gif", gif, L""},
        {L"T:\\Prj\\acad.vlx", compiled, L""},
        {L"T:\\CAD\\Support\\logo.gif", gif, L""},
        {L"T:\\CAD\\logo.gif", compiled, L"T:\\Local\\Quarantine\\logo.gif"},
        {L"T:\\CAD\\Express\\acad.vlx", script, L"T:\\Local\\Quarantine\\acad.vlx"},
    };
    // Everything is written before the drawing is created, since the clean-up runs during the
    // load.
    for (const auto& row : rows)
        WriteBytes(row.path, row.bytes);
    suitetest::Drawing drawing({L"editorkit"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    for (const auto& row : rows) {
        const bool moved = *row.quarantined != L'\0';
        EXPECT_EQ(suitetest::NativeExists(row.path), !moved) << fs::path(row.path);
        if (moved) EXPECT_EQ(Bytes(row.quarantined), row.bytes) << fs::path(row.path);
    }
    EXPECT_EQ(Bytes(L"T:\\Prj\\logo.gif"), gif);
    // At the next drawing's load the designer reads what moved where.
    WriteBytes(L"T:\\CAD\\Support\\acad.vlx", compiled);
    suitetest::CommandLineText();
    // The quarantine already has an acad.vlx from the Express folder. The second one must not
    // overwrite it, so it arrives as acad.vlx.1, and the message gives that name.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"CAD病毒文件 T:\\CAD\\Support\\acad.vlx 已移到 T:\\Local\\Quarantine\\acad.vlx.1"),
              std::wstring::npos)
        << printed;
}

// A cleaned support file was written back in the ANSI code page whatever it
// was read in; now the lines of other scripts survive in its own encoding.
TEST_F(Shell, ASupportFileLosesTheVirusLineInItsOwnEncoding) {
    // The two trailing spaces are the indent of the line to be removed, and the text after it
    // begins with that line's own end. The Chinese text makes the four encodings differ in their
    // bytes.
    const std::wstring before = L"(princ \"道路\")\r\n  ";
    const std::wstring after = L"\r\n(setq a 1) ; 注释\r\n";
    const std::wstring virus = std::wstring(modulekit::kMaliciousLine);
    std::wstring upper = virus;
    // The first copy is in upper case, so it is found only if the comparison ignores case.
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    struct Row {
        const char* name;
        std::string (*encode)(const std::wstring&);
    };
    // The plain UTF-8 row has no byte order mark, so its encoding has to be recognised from the
    // content. The marks of the other two must survive the cleaning.
    const Row rows[] = {
        {"ANSI", [](const std::wstring& t) { return platform::WideToAnsi(t); }},
        {"UTF-8", [](const std::wstring& t) { return platform::WideToUtf8(t); }},
        {"UTF-8 BOM", [](const std::wstring& t) { return "\xEF\xBB\xBF" + platform::WideToUtf8(t); }},
        {"UTF-16", [](const std::wstring& t) { return "\xFF\xFE" + platform::WideToUtf16LE(t); }},
    };
    const CString quarantine = QuarantineFolder();
    ASSERT_FALSE(quarantine.IsEmpty());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::wstring path = L"T:\\CAD\\Support\\ai_utils.lsp";
        // Holds the line twice, because one call removes one occurrence.
        const std::string original = r.encode(before + upper + after + virus + L"\r\n");
        WriteBytes(path, original);
        ASSERT_TRUE(CleanSupportFile(path.c_str(), quarantine));
        // The upper-case line is gone with its two spaces of indent and its line end, hence the
        // cut of 2 characters on either side. The second copy is still there.
        EXPECT_EQ(Bytes(path),
                  r.encode(before.substr(0, before.size() - 2) + after.substr(2) + virus + L"\r\n"));
        ASSERT_TRUE(CleanSupportFile(path.c_str(), quarantine)); // the second one at the next load
        EXPECT_EQ(Bytes(path), r.encode(before.substr(0, before.size() - 2) + after.substr(2)));
        // With nothing left to remove the call returns false.
        EXPECT_FALSE(CleanSupportFile(path.c_str(), quarantine));
    }
    // Each cleaning kept a copy of the file as it was.
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Local\\Quarantine\\ai_utils.lsp"));
    // All four encodings use the same path, and each is cleaned twice, which makes 8 copies: the
    // plain name first, then .1 to .7.
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Local\\Quarantine\\ai_utils.lsp.7"));
}

TEST_F(Shell, TheHostsSupportFilesAreCleanedAtLoadAndAtEachDrawingLoad) {
    KV::SetRegStr(HKEY_LOCAL_MACHINE, hostui::HostRegistryKey(), L"AcadLocation", L"T:\\CAD\\");
    const std::wstring line = std::wstring(modulekit::kMaliciousLine) + L"\r\n";
    // Three lines are written. The module's load and the open drawing's load take one each, which
    // leaves 1, and the new document further down takes the last.
    WriteBytes(L"T:\\CAD\\Express\\acetauto.lsp", platform::WideToAnsi(L"(a)\r\n" + line + line + line));
    WriteBytes(L"T:\\CAD\\Support\\ai_utils.lsp", "(b)\r\n");
    // One line at the module's load, one at the load of the open drawing.
    suitetest::Drawing drawing({L"editorkit"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    EXPECT_EQ(Bytes(L"T:\\CAD\\Express\\acetauto.lsp"), platform::WideToAnsi(L"(a)\r\n" + line));
    EXPECT_EQ(Bytes(L"T:\\CAD\\Support\\ai_utils.lsp"), "(b)\r\n"); // nothing to clean: not written
    // A copy is kept only of a file that is changed.
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Local\\Quarantine\\ai_utils.lsp"));
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    EXPECT_EQ(Bytes(L"T:\\CAD\\Express\\acetauto.lsp"), "(a)\r\n");
}

} // namespace

namespace {

TEST_F(Shell, InAConsoleHostSessionTheScaleFunctionsAnswer) {
    // QUIT ends the session, which is then expected to return status 0.
    const std::wstring script = L"(KV_GetDrawingScale)\n(KV_SetDrawingScale 500)\n(KV_GetDrawingScale)\n"
                                L"(KV_SetDrawingScale 0)\n(KV_SetDrawingScale \"a\")\nQUIT\n";
    suitetest::HostRun run = suitetest::RunHostScript(script, {L"editorkit"}, m_root);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0) << platform::WideToUtf8(printed);
    size_t at = 0;
    // The line break in front ties each answer to the start of a printed line, so that "T" is not
    // found inside a word.
    for (const wchar_t* answer : {L"\n1000.0", L"\nT", L"\n500.0", L"\nnil", L"\nnil"}) {
        at = printed.find(answer, at);
        ASSERT_NE(at, std::wstring::npos) << platform::WideToUtf8(answer) << platform::WideToUtf8(printed);
        // Moves past the match just found. Otherwise the second nil would be satisfied by the
        // first one.
        ++at;
    }
    // The end of the session must have unloaded the module too.
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"editorkit"));
}

} // namespace
