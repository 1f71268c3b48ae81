// Starting products: a configured product from its Product.Config (search
// paths, modules, queued LISP) and a legacy product from its registry values
// (profile, Acad.rx modules, start-up LISP).
#include "launchpad/starts/starts.h"

#include "lpfixture.h"

#include "testkit/drawing.h"
#include "testkit/planted.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/automation.h"
#include "hostui/profile.h"
#include "office/automation.h"
#include "rx/dynlinker.h"
#include "rx/rxregsvc.h"
#include "win/env.h"

#include <cstdlib>

namespace lptest {
namespace {

constexpr const wchar_t* kDemo = L"T:\\apps\\demo";

CString EnvPath() {
    // Zeroed, so that a variable that is not set reads as "".
    wchar_t value[4096] = {};
    ::GetEnvironmentVariable(L"Path", value, 4096);
    return value;
}

// Reads the property by the same route AddSupportPath takes, so it works only while no member on
// the way is made to fail.
CString SupportPath() {
    IDispatch* app = hostui::AcadApplicationObject();
    const _variant_t prefs = platform::office::Invoke(app, L"Preferences", DISPATCH_PROPERTYGET);
    const _variant_t files = platform::office::Invoke(prefs.pdispVal, L"Files", DISPATCH_PROPERTYGET);
    const _variant_t path = platform::office::Invoke(files.pdispVal, L"SupportPath", DISPATCH_PROPERTYGET);
    // The application is a raw pointer and is released by hand; the variants release the objects
    // they hold by themselves.
    app->Release();
    return path.vt == VT_BSTR && path.bstrVal ? CString(path.bstrVal) : CString();
}

// Counts the transcript lines that begin as a message box and contain `text`, so other output with
// the same words is left out.
int BoxesWith(const std::wstring& text) {
    int boxes = 0;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        if (line.starts_with(L"[msgbox") && line.find(text) != std::wstring::npos) ++boxes;
    return boxes;
}

class StartTest : public LoaderTest {
protected:
    // Each test begins with one new drawing, "C:\Windows" as its "Path", "T:\support" as its
    // support path, an empty command line and no kept LISP path. The expected values in the tests
    // are built on these.
    void SetUp() override {
        LoaderTest::SetUp();
        if (const char* build = std::getenv("SUITE_BUILD_DIR"))
            SandboxEnv().Set("SUITE_MODULE_PATH", std::string(build) + "/tests/launchpadmodules");
        SandboxEnv().Set("Path", "C:\\Windows");
        acDocManager->closeAll();
        ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        acedSetSupportPath(L"T:\\support");
        acedClearCommandLineText();
        // The kept path is a variable of the loader that outlives a test, hence it is emptied both
        // here and in TearDown.
        launchpad::ForgetLegacyStartupLisp();
    }
    void TearDown() override {
        // A module left loaded would make the next test's isModuleLoaded checks pass or fail for
        // the wrong reason. The unload is possible because the module unlocks itself when it is
        // initialised.
        if (acrxDynamicLinker->isModuleLoaded(L"lpstart")) acedArxUnload(L"lpstart");
        acedSetSupportPath(L"");
        acDocManager->closeAll();
        launchpad::ForgetLegacyStartupLisp();
        LoaderTest::TearDown();
    }
    // The demo product's folders and files: A, B and C exist.
    static void WriteDemo(const std::string& bootstrap) {
        // The small file is there to make the folder exist, since the loader passes over folders
        // that do not.
        for (const wchar_t* dir : {L"A", L"B", L"C"})
            suitetest::WriteBytes(std::wstring(kDemo) + L"\\" + dir + L"\\keep.txt", "");
        suitetest::WriteBytes(std::wstring(kDemo) + L"\\lisp\\a.lsp", "(setq lp-loaded \"a\")\n");
        // "B\" has a trailing backslash that must not reach "Path", "gone" is never created, and C
        // is listed for the support path only.
        suitetest::WriteBytes(std::wstring(kDemo) + L"\\Product.Config",
                              "<?xml version=\"1.0\"?>\n<Tarvel><Product ID=\"7\">\n"
                              "<Environment><DllSearchPath><Dir>A</Dir><Dir>B\\</Dir><Dir>gone</Dir></DllSearchPath>\n"
                              "<SupportPath><Dir>A</Dir><Dir>B</Dir><Dir>C</Dir></SupportPath></Environment>\n" +
                                  bootstrap + "</Product></Tarvel>\n");
    }
    // Runs what the starts queued; until this is called, no queued LISP has had an effect.
    static void RunQueued() { acDocManager->runQueued(); }
};

// Each list has its edge case: missing.arx comes before the real module to show that a failed load
// does not stop the next, none.lsp does not exist, and the expression has blanks and a line break
// around it.
constexpr const char* kBootstrap = "<Bootstrap>\n"
                                   "<ArxLoad><File>bin\\missing.arx</File><File>bin\\lpstart.arx</File></ArxLoad>\n"
                                   "<LispLoad><File>lisp\\a.lsp</File><File>lisp\\none.lsp</File></LispLoad>\n"
                                   "<LispExpr><Expr>  (princ \"ok\")\n</Expr></LispExpr>\n"
                                   "</Bootstrap>\n";

TEST_F(StartTest, AConfiguredStartExtendsThePathsLoadsItsModulesAndQueuesItsLisp) {
    WriteDemo(kBootstrap);
    // Given with a trailing backslash here and without one in the second start below; both must
    // produce the same entries.
    launchpad::ExecProductConfig(L"T:\\apps\\demo\\", 7);
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"lpstart"));
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"lpstart: loaded"), std::wstring::npos);
    // B has lost its backslash, "gone" is left out and C does not appear, as it belongs to the
    // support path.
    EXPECT_EQ(EnvPath(), L"C:\\Windows;T:\\apps\\demo\\A;T:\\apps\\demo\\B");
    EXPECT_EQ(SupportPath(), L"T:\\apps\\demo\\A;T:\\apps\\demo\\B;T:\\apps\\demo\\C;T:\\support");
    // The whole list is compared, so this also shows that none.lsp was passed over before its
    // trace.
    EXPECT_EQ(TracesStartingWith(L"KV::Load Lisp"),
              std::vector<std::wstring>{L"KV::Load Lisp \"(load \"T:/apps/demo/lisp/a.lsp\")\""});
    EXPECT_EQ(TracesStartingWith(L"KV::Exec Lisp Expr"),
              std::vector<std::wstring>{L"KV::Exec Lisp Expr (princ \"ok\")"});
    // Emptied so that the "ok" looked for below can only come from running the queue.
    acedClearCommandLineText();
    RunQueued();
    std::wstring printed, error;
    // The variable is set by a.lsp alone, so its value proves that the queued load found and ran
    // the file.
    ASSERT_TRUE(suitetest::EvalLisp(L"lp-loaded", &printed, &error)) << error;
    EXPECT_EQ(printed, L"\"a\"");
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"ok"), std::wstring::npos);

    // Again: no folder twice, the LISP queued again.
    platform::ClearDebugOutputLog();
    launchpad::ExecProductConfig(kDemo, 7);
    EXPECT_EQ(EnvPath(), L"C:\\Windows;T:\\apps\\demo\\A;T:\\apps\\demo\\B");
    EXPECT_EQ(SupportPath(), L"T:\\apps\\demo\\A;T:\\apps\\demo\\B;T:\\apps\\demo\\C;T:\\support");
    EXPECT_EQ(TracesStartingWith(L"KV::Load Lisp").size(), 1u);
    EXPECT_EQ(BoxesWith(L"配置文件"), 0);
}

// A host whose automation refuses a step of the support path: the path stays
// as it was, the refusal is traced, and a configured start goes on with its
// search path, modules and LISP.
TEST_F(StartTest, ARefusedSupportPathIsLeftAsItWasAndTheStartGoesOn) {
    WriteDemo(kBootstrap);
    // One row for each step AddSupportPath takes from the application to the property, so that
    // every failure point is passed through, from holding one object to holding all three.
    const struct {
        const wchar_t* type;
        const wchar_t* member;
    } rows[] = {{L"AcadApplication", L"Preferences"},
                {L"AcadPreferences", L"Files"},
                {L"AcadPreferencesFiles", L"SupportPath"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.member));
        platform::ClearDebugOutputLog();
        CStringArray folders;
        folders.Add(L"T:\\apps\\demo\\A");
        {
            const platform::office::FailingMember refused(row.type, row.member);
            EXPECT_FALSE(launchpad::AddSupportPath(folders));
        }
        EXPECT_EQ(SupportPath(), L"T:\\support");
        // The trace must name the object and the member that refused, and appear exactly once for
        // each row.
        const std::wstring traced =
            L"[launchpad] Com Error:" + std::wstring(row.type) + L" 拒绝了 " + row.member;
        EXPECT_EQ(TracesStartingWith(traced).size(), 1u);
    }
    {
        // The last step refused during a whole start: only the support path may be lacking
        // afterwards, as the checks below show.
        const platform::office::FailingMember refused(L"AcadPreferencesFiles", L"SupportPath");
        launchpad::ExecProductConfig(kDemo, 7);
    }
    EXPECT_EQ(SupportPath(), L"T:\\support");
    EXPECT_EQ(EnvPath(), L"C:\\Windows;T:\\apps\\demo\\A;T:\\apps\\demo\\B");
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"lpstart"));
    EXPECT_EQ(TracesStartingWith(L"KV::Exec Lisp Expr").size(), 1u);
}

TEST_F(StartTest, AStartThatCannotReadItsConfigurationDoesNothingButSaySo) {
    // Two answers, one for each of the two message boxes the starts below bring up.
    Script(L"OK\nOK");
    m_checkMessageBoxes = false;
    launchpad::ExecProductConfig(L"T:\\apps\\none", 7);
    EXPECT_EQ(BoxesWith(L"错误：在目录 T:\\apps\\none 下没有发现配置文件！"), 1);
    // The Product and Tarvel elements are never closed, so the file exists but does not parse.
    // That takes the other early return, with a box of its own.
    suitetest::WriteBytes(L"T:\\apps\\bad\\Product.Config", "<?xml version=\"1.0\"?>\n<Tarvel><Product ID=\"7\">\n");
    launchpad::ExecProductConfig(L"T:\\apps\\bad", 7);
    EXPECT_EQ(BoxesWith(L"配置文件错误："), 1);
    // Both starts ended before the search paths, so the values are still those of SetUp.
    EXPECT_EQ(EnvPath(), L"C:\\Windows");
    EXPECT_EQ(SupportPath(), L"T:\\support");
}

TEST_F(StartTest, WithoutBootstrapOnlyTheSearchPathsGrow) {
    // The Product has no Bootstrap element at all: the queries for modules, files and expressions
    // select nothing, and that is no error.
    WriteDemo("");
    launchpad::ExecProductConfig(kDemo, 7);
    EXPECT_EQ(EnvPath(), L"C:\\Windows;T:\\apps\\demo\\A;T:\\apps\\demo\\B");
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"lpstart"));
    EXPECT_TRUE(TracesStartingWith(L"KV::Load Lisp").empty());
    EXPECT_TRUE(TracesStartingWith(L"KV::Exec Lisp Expr").empty());
}

// A folder counts as present only as a whole entry of the value as read.
TEST_F(StartTest, PathGetsTheFoldersThatAreNotAlreadyEntries) {
    for (const wchar_t* dir : {L"A", L"B", L"D"})
        suitetest::WriteBytes(std::wstring(kDemo) + L"\\" + dir + L"\\keep.txt", "");
    // A is an entry already, though in capitals and with a trailing backslash. "D\sub" and "Bx"
    // merely begin like D and B, so those two still have to be added.
    SandboxEnv().Set("Path", "C:\\Windows;T:\\APPS\\DEMO\\A\\;T:\\apps\\demo\\D\\sub;T:\\apps\\demo\\Bx");
    CStringArray folders;
    // B is listed twice and gets in twice, as each folder is compared with the value first read
    // and not with the one being built; "missing" does not exist and is left out.
    for (const wchar_t* f : {L"T:\\apps\\demo\\A", L"T:\\apps\\demo\\D", L"T:\\apps\\demo\\B",
                             L"T:\\apps\\demo\\B", L"T:\\apps\\demo\\missing"})
        folders.Add(f);
    EXPECT_TRUE(launchpad::AddDllSearchPath(folders));
    // The old value stays in front untouched, and the new entries follow in the order of the list.
    EXPECT_EQ(EnvPath(), L"C:\\Windows;T:\\APPS\\DEMO\\A\\;T:\\apps\\demo\\D\\sub;T:\\apps\\demo\\Bx"
                         L";T:\\apps\\demo\\D;T:\\apps\\demo\\B;T:\\apps\\demo\\B");

    // Both spellings are removed, so that no variable is left to answer for "Path" and the read
    // fails.
    SandboxEnv().Unset("Path");
    SandboxEnv().Unset("PATH");
    EXPECT_FALSE(launchpad::AddDllSearchPath(folders));

    struct Row {
        const wchar_t* folders;
        const wchar_t* folder;
        bool holds;
    };
    // In turn: another letter case and a trailing backslash match, a longer name does not, a
    // subfolder does not, blanks around an entry and a backslash on the wanted folder are ignored,
    // and an empty list holds nothing.
    const Row rows[] = {
        {L"C:\\a;D:\\App\\", L"d:\\app", true},   {L"D:\\AppData", L"D:\\App", false},
        {L"D:\\App\\x;E:\\", L"D:\\App", false}, {L" D:\\App ;", L"D:\\App\\", true},
        {L"", L"D:\\App", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(launchpad::HoldsFolder(r.folders, r.folder), r.holds) << r.folders << L" " << r.folder;
}

TEST_F(StartTest, SupportFoldersGoInFrontInListOrder) {
    for (const wchar_t* dir : {L"A", L"B", L"C"})
        suitetest::WriteBytes(std::wstring(kDemo) + L"\\" + dir + L"\\keep.txt", "");
    // "Bx" must not pass for B, while the lower-case "c" must pass for C.
    acedSetSupportPath(L"T:\\apps\\demo\\Bx;T:\\apps\\demo\\c");
    CStringArray folders;
    for (const wchar_t* f : {L"T:\\apps\\demo\\A", L"T:\\apps\\demo\\B", L"T:\\apps\\demo\\C", L"T:\\apps\\demo\\gone"})
        folders.Add(f);
    EXPECT_TRUE(launchpad::AddSupportPath(folders));
    // Walked from the end, "gone" does not exist and C is present, then B and after it A go in
    // front. The old entries keep their order and spelling.
    EXPECT_EQ(SupportPath(), L"T:\\apps\\demo\\A;T:\\apps\\demo\\B;T:\\apps\\demo\\Bx;T:\\apps\\demo\\c");
}

TEST_F(StartTest, LoadExpressionsKeepTheirPathInsideTheString) {
    EXPECT_EQ(launchpad::LoadExpression(L"D:\\Demo\\boot\\Acad2007.lsp"), L"(load \"D:/Demo/boot/Acad2007.lsp\")");
    // A path whose quotes would close the string and open a second expression. Each quote must
    // come out with a backslash before it, while the path's own backslashes become slashes.
    const CString odd = launchpad::LoadExpression(L"T:\\a\")(command \"erase\\b.lsp");
    EXPECT_EQ(odd, L"(load \"T:/a\\\")(command \\\"erase/b.lsp\")");
    // The host reads it as one string.
    std::wstring printed, error;
    // Quoting makes the host read the expression without running it. One list of LOAD and a single
    // string comes back, which shows that the path did not break out.
    ASSERT_TRUE(suitetest::EvalLisp(L"(quote " + std::wstring(odd.GetString()) + L")", &printed, &error)) << error;
    EXPECT_EQ(printed, L"(LOAD \"T:/a\\\")(command \\\"erase/b.lsp\")");
}

// The legacy product of the tests: profile "Demo", Acad.rx and start-up LISP
// in T:\legacy\boot.
launchpad::SOFTWARE LegacyDemo() {
    // Only names the files. A test writes the ones it needs, so many of the starts below also run
    // with the profile copy, Acad.rx or LISP absent.
    launchpad::SOFTWARE product;
    product.bLegacy = true;
    product.Command = L"DEMO";
    product.ProfileName = L"Demo";
    product.InstallDir = L"T:\\legacy";
    product.AcadRxPath = L"T:\\legacy\\boot\\Acad.rx";
    product.StartupLispPath = L"T:\\legacy\\boot\\Acad2007.lsp";
    product.ProfileFile = L"T:\\legacy\\KvApp0.arg";
    return product;
}

CString StoredProfile() {
    CString name;
    // The same unnamed value that UseProductProfile saves and writes back.
    launchpad::ReadRegString(HKEY_CURRENT_USER, CString(acrxProductKey()) + L"\\Profiles", L"", name);
    return name;
}

TEST_F(StartTest, ALegacyStartUsesTheProductsProfileForThisRunOnly) {
    suitetest::WriteBytes(L"T:\\legacy\\KvApp0.arg", "(\"Profiles\")\r\n");
    // Gives the start a profile to put back; the stored name must be "Before" again afterwards.
    ASSERT_EQ(acProfileManager->ProfileSetCurrent(L"Before"), Acad::eOk);
    launchpad::StartLegacyProduct(LegacyDemo());
    CString current;
    acProfileManager->ProfileGetCurrent(current);
    // The two differ on purpose: the running host uses "Demo", while the registry keeps the name
    // for its next run.
    EXPECT_EQ(current, L"Demo");
    EXPECT_EQ(StoredProfile(), L"Before");
    // Exactly one trace with this beginning: a failed import would have added a second one with
    // the error text.
    EXPECT_EQ(TracesStartingWith(L"KV::Import Profile:"), std::vector<std::wstring>{L"KV::Import Profile:Demo"});
    EXPECT_EQ(TracesStartingWith(L"KV::Current Profile"), std::vector<std::wstring>{L"KV::Current Profile Before"});

    // Present in another letter case: not imported again.
    platform::ClearDebugOutputLog();
    launchpad::SOFTWARE again = LegacyDemo();
    // The first start imported "Demo", so this name is found in the list by a comparison that
    // ignores letter case.
    again.ProfileName = L"DEMO";
    launchpad::StartLegacyProduct(again);
    EXPECT_TRUE(TracesStartingWith(L"KV::Import Profile:").empty());

    // Without a profile copy nothing is imported and the start goes on.
    platform::ClearDebugOutputLog();
    launchpad::SOFTWARE bare = LegacyDemo();
    // A name that is not in the list yet, together with an empty file, leads to the branch that
    // only traces.
    bare.ProfileName = L"Other";
    bare.ProfileFile.Empty();
    launchpad::StartLegacyProduct(bare);
    EXPECT_EQ(TracesStartingWith(L"KV::Import Profile:Other no profile file").size(), 1u);
    // The LISP path is stored after the profile step, so finding it here shows that the start went
    // on.
    EXPECT_EQ(launchpad::LegacyStartupLisp(), L"T:\\legacy\\boot\\Acad2007.lsp");
}

TEST_F(StartTest, AcadRxLinesLoadTheirModulesOrSayWhy) {
    // The search finds broken.arx in this folder, but it cannot be loaded; nowhere.arx is not
    // found at all. The two failures have different messages.
    acedSetSupportPath(L"T:\\found");
    suitetest::WriteBytes(L"T:\\found\\broken.arx", "not a module");
    // Lines of blanks and empty lines are passed over without a trace. The last line names the
    // first module again without its extension and must succeed because that module is loaded
    // already.
    suitetest::WriteBytes(L"T:\\legacy\\boot\\Acad.rx", "lpstart.arx\r\n   \r\n\r\nbroken.arx\r\nnowhere.arx\r\nlpstart\r\n");
    launchpad::StartLegacyProduct(LegacyDemo());
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"lpstart"));
    // Every line that is tried has its first trace, but only the two for lpstart are followed by
    // "Success!".
    EXPECT_EQ(TracesStartingWith(L"KV::Load Arx"),
              (std::vector<std::wstring>{L"KV::Load Arx \"lpstart.arx\"", L"KV::Load Arx \"lpstart.arx\" Success!",
                                         L"KV::Load Arx \"broken.arx\"", L"KV::Load Arx \"nowhere.arx\"",
                                         L"KV::Load Arx \"lpstart\"", L"KV::Load Arx \"lpstart\" Success!"}));
    const std::wstring printed = acedCommandLineText();
    // A module that was found is named by its full path, one that was not by the line as it stands
    // in Acad.rx.
    EXPECT_NE(printed.find(L"加载“T:\\found\\broken.arx”失败"), std::wstring::npos) << printed;
    EXPECT_NE(printed.find(L"ACAD.RX 错误: 无法找到文件“nowhere.arx”"), std::wstring::npos) << printed;
}

// An Acad.rx module the installation lacks, planted beside the drawing that
// is open: not loaded (the planted code never runs) and named as missing;
// the installation's module loads.
TEST_F(StartTest, AnAcadRxModuleBesideTheDrawingIsNotLoaded) {
    // Planted under both extensions, so that the test holds whichever file name the host would
    // look for.
    ASSERT_TRUE(suitetest::PlantLibrary(SandboxEnv(), L"T:\\received\\kvplanted.arx"));
    ASSERT_TRUE(suitetest::PlantLibrary(SandboxEnv(), L"T:\\received\\kvplanted.so"));
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // Saving the drawing there and opening it makes T:\received the folder of the current drawing,
    // where the planted module lies.
    ASSERT_EQ(db->dxfOut(L"T:\\received\\road.dxf"), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\received\\road.dxf"), Acad::eOk);
    suitetest::WriteBytes(L"T:\\legacy\\boot\\Acad.rx", "kvplanted.arx\r\nlpstart.arx\r\n");
    launchpad::StartLegacyProduct(LegacyDemo());
    // Checked apart from the loaded state below, as code could have run in a module that is no
    // longer loaded.
    EXPECT_FALSE(suitetest::PlantedCodeRan());
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"kvplanted"));
    // The line after the missing module is still read and loaded.
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"lpstart"));
    const std::wstring printed = acedCommandLineText();
    EXPECT_NE(printed.find(L"ACAD.RX 错误: 无法找到文件“kvplanted.arx”"), std::wstring::npos) << printed;
}

TEST_F(StartTest, TheStartupLispIsQueuedWithStartupAndKeptWithoutAnAcadRx) {
    // Loading the file sets lp-boot, and only a call of the function it defines sets lp-startup,
    // so the two queued expressions can be told apart. No Acad.rx is written, which must not stop
    // the LISP.
    suitetest::WriteBytes(L"T:\\legacy\\boot\\Acad2007.lsp", "(setq lp-boot \"loaded\")\n(defun S::STARTUP () (setq lp-startup \"ran\"))\n");
    launchpad::StartLegacyProduct(LegacyDemo());
    // The trace shows the path alone, with slashes, unlike a configured start, which traces the
    // whole load expression.
    EXPECT_EQ(TracesStartingWith(L"KV::Load Lisp"),
              std::vector<std::wstring>{L"KV::Load Lisp \"T:/legacy/boot/Acad2007.lsp\""});
    RunQueued();
    std::wstring printed, error;
    ASSERT_TRUE(suitetest::EvalLisp(L"(list lp-boot lp-startup)", &printed, &error)) << error;
    // "ran" also proves the order: S::STARTUP was called after the file that defines it had been
    // loaded.
    EXPECT_EQ(printed, L"(\"loaded\" \"ran\")");
    EXPECT_EQ(launchpad::LegacyStartupLisp(), L"T:\\legacy\\boot\\Acad2007.lsp");
    launchpad::SOFTWARE other = LegacyDemo();
    // This file does not exist and the queue is not run again; what counts is that the latest
    // start replaces the kept path.
    other.StartupLispPath = L"T:\\other\\Acad2007.lsp";
    launchpad::StartLegacyProduct(other);
    EXPECT_EQ(launchpad::LegacyStartupLisp(), L"T:\\other\\Acad2007.lsp");
}

} // namespace
} // namespace lptest
