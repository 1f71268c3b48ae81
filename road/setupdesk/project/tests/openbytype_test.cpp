// Opening a data file by the module its extension is bound to in
// ProjManage.ini: the table, the module rules and their refusals, drawings
// and other files.
#include "apptest.h"

#include "setupdesk/project/openbytype.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "office/excel.h"
#include "rx/dynlinker.h"
#include "win/debugout.h"
#include "win/process.h"

#include <cstdlib>

namespace {

using projecttest::InstalledProjectTest;
using setupdesk::FileTypeTable;

constexpr const wchar_t* kIni = L"T:\\Suite\\User\\ProjManage.ini";
// The full path that an entry of bin\dataopener.arx leads to: relative modules are looked up below
// the installation folder.
constexpr const wchar_t* kModule = L"T:\\Suite\\bin\\dataopener.arx";

class OpenByTypeTest : public InstalledProjectTest {
protected:
    void SetUp() override {
        InstalledProjectTest::SetUp();
        // The former value is kept as an optional, because a variable that was unset has to be
        // unset again afterwards, not left empty.
        if (const char* before = std::getenv("SUITE_MODULE_PATH")) m_before = before;
        setenv("SUITE_MODULE_PATH", SETUPDESK_TEST_MODULES, 1);
        // Opened reads the whole log, so calls made by an earlier test have to be dropped.
        platform::ClearDebugOutputLog();
    }
    void TearDown() override {
        // A test may leave the module loaded on purpose. The next one must start without it, or
        // the rule for modules already loaded would apply there.
        if (acrxDynamicLinker->isModuleLoaded(kModule)) acrxUnloadModule(kModule);
        if (m_before) {
            setenv("SUITE_MODULE_PATH", m_before->c_str(), 1);
        } else {
            unsetenv("SUITE_MODULE_PATH");
        }
        InstalledProjectTest::TearDown();
    }
    // Writes the file afresh and reads it back through the real loader, so the table holds just
    // the entries given. Lines have to end in a carriage return and line feed, as the callers pass
    // them.
    FileTypeTable Table(const std::wstring& section) {
        Write(kIni, platform::WideToAnsi(L"[FileType]\r\n" + section));
        FileTypeTable table;
        setupdesk::LoadFileTypeTable(kIni, table);
        return table;
    }
    // The paths the test opener was called with.
    static std::vector<std::wstring> Opened() {
        // The log also holds other traces, such as those of the table loader, so lines are picked
        // by their prefix. It is seven characters long, and substr(7) leaves the path.
        std::vector<std::wstring> out;
        for (const std::wstring& line : platform::DebugOutputLog())
            if (line.rfind(L"opened:", 0) == 0) out.push_back(line.substr(7));
        return out;
    }
    std::optional<std::string> m_before;
};

TEST_F(OpenByTypeTest, TheTableSplitsAtTheFirstCommaAndTracesItsEntries) {
    const FileTypeTable table = Table(L"cgx=bin\\dataopener.arx,OpenTestData\r\nhdx=OpenHdm\r\nzz=a,b,c\r\n");
    ASSERT_EQ(table.size(), 3u);
    // Entries are matched by extension, so their order in the table is not tested. The size check
    // above keeps a lost or extra entry from going unnoticed.
    for (const auto& entry : table) {
        if (entry.extension.CompareNoCase(L"cgx") == 0) {
            EXPECT_EQ(entry.module, L"bin\\dataopener.arx");
            EXPECT_EQ(entry.function, L"OpenTestData");
        } else if (entry.extension.CompareNoCase(L"hdx") == 0) {
            EXPECT_EQ(entry.module, L"");
            EXPECT_EQ(entry.function, L"OpenHdm");
        } else {
            // Only the first comma divides: a,b,c gives module a and function b,c. Without a
            // comma, as for hdx, the whole text is the function and the module stays empty.
            EXPECT_EQ(entry.module, L"a");
            EXPECT_EQ(entry.function, L"b,c");
        }
    }
    bool tracedFile = false;
    // The loader is expected to trace the full name of the file it reads.
    for (const std::wstring& line : platform::DebugOutputLog())
        tracedFile |= line == std::wstring(L"工程配置文件名:") + kIni;
    EXPECT_TRUE(tracedFile);

    FileTypeTable none;
    EXPECT_FALSE(setupdesk::LoadFileTypeTable(L"T:\\Suite\\User\\missing.ini", none));
    EXPECT_TRUE(none.empty());
}

TEST_F(OpenByTypeTest, AHostModuleLoadedForTheCallIsUnloadedOneAlreadyLoadedStays) {
    const FileTypeTable table = Table(L"cgx=bin\\dataopener.arx,OpenTestData\r\n");
    // Extension in capitals, key in small letters.
    EXPECT_EQ(setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\R1.CGX"), 0);
    // Capitals in the extension do not hinder the match, and the path reaches the opener as it was
    // given.
    EXPECT_EQ(Opened(), std::vector<std::wstring>{L"T:\\Roads\\P\\R1.CGX"});
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(kModule));

    // Loaded ahead of the call, so the call does not own the module and must leave it in place.
    ASSERT_TRUE(acrxLoadModule(kModule, false));
    // A loaded module is recognised by its file name alone, regardless of folder and case; 2 means
    // that it was there already.
    EXPECT_EQ(setupdesk::LoadArxIfNeeded(L"T:\\Other\\DATAOPENER.ARX"), 2);
    platform::ClearDebugOutputLog();
    setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\R2.cgx");
    EXPECT_EQ(Opened(), std::vector<std::wstring>{L"T:\\Roads\\P\\R2.cgx"});
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(kModule));
}

TEST_F(OpenByTypeTest, ADecoratedOpenerNameCallsTheOpenerOfItsPlainName) {
    for (const wchar_t* value : {L"bin\\dataopener.arx,_OpenTestData@4", L"bin\\dataopener.dll,_OpenTestData@4"}) {
        // Both rounds expect the same path, so without clearing, the first call would be counted
        // in the second.
        platform::ClearDebugOutputLog();
        const FileTypeTable table = Table(std::wstring(L"cgx=") + value + L"\r\n");
        setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\R1.cgx");
        EXPECT_EQ(Opened(), std::vector<std::wstring>{L"T:\\Roads\\P\\R1.cgx"}) << value;
    }
    // A decorated name needs a leading underscore, a plain name, an at sign and then digits up to
    // the end. One underscore and the tail are taken off, so __OpenBdm@8 becomes _OpenBdm. Names
    // that do not fit are refused and come back unchanged.
    const struct {
        const wchar_t* name;
        bool opener;
        const wchar_t* exported;
    } rows[] = {
        {L"OpenBdm", true, L"OpenBdm"},       {L"_OpenBdm@4", true, L"OpenBdm"},
        {L"_OpenBdm@", false, L"_OpenBdm@"},  {L"_OpenBdm@4x", false, L"_OpenBdm@4x"},
        {L"OpenBdm@4", false, L"OpenBdm@4"},  {L"_Open;Bdm@4", false, L"_Open;Bdm@4"},
        {L"_@4", false, L"_@4"},              {L"__OpenBdm@8", true, L"_OpenBdm"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(setupdesk::IsOpenerName(row.name), row.opener) << row.name;
        EXPECT_EQ(std::wstring(setupdesk::OpenerExportName(row.name).GetString()), row.exported) << row.name;
    }
}

TEST_F(OpenByTypeTest, ASharedLibraryIsHeldForTheCallOnly) {
    const FileTypeTable table = Table(L"jkx=bin\\dataopener.dll,OpenTestData\r\n");
    setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\R1.jkx");
    EXPECT_EQ(Opened(), std::vector<std::wstring>{L"T:\\Roads\\P\\R1.jkx"});
    // The library must not turn up among the host's loaded modules after the call.
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(kModule));
}

TEST_F(OpenByTypeTest, EntriesThatLeadOutsideTheInstallationOrNameNoOpenerOpenNothing) {
    // A module path has to be relative and free of parent steps: bin\..\bin is refused although it
    // would end up inside the installation. A library also needs a valid function name, and the
    // file type must be a known kind of module.
    const wchar_t* values[] = {
        L"OpenTestData",                                // no comma: no module
        L"T:\\Suite\\bin\\dataopener.arx,OpenTestData", // absolute
        L"\\Suite\\bin\\dataopener.arx,OpenTestData",   // rooted
        L"..\\Suite\\bin\\dataopener.arx,OpenTestData", // climbs out
        L"bin\\..\\bin\\dataopener.dll,OpenTestData",   // climbs inside
        L"bin\\dataopener.arx,OpenTestData;x",          // not a name
        L"bin\\dataopener.dll,",                        // no name
        L"bin\\dataopener.txt,OpenTestData",            // no kind of module
        L"..\\..\\bin\\sh.exe,",                        // a program outside
    };
    for (const wchar_t* value : values) {
        platform::ClearDebugOutputLog();
        platform::ClearShellRequests();
        const FileTypeTable table = Table(std::wstring(L"cgx=") + value + L"\r\n");
        setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\R1.cgx");
        // Three checks for the three ways a refused entry could still take effect: the opener
        // runs, the module stays loaded, or the file falls through to the shell.
        EXPECT_TRUE(Opened().empty()) << value;
        EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(kModule)) << value;
        EXPECT_TRUE(platform::ShellRequests().empty()) << value;
    }
}

TEST_F(OpenByTypeTest, AProgramEntryThatIsMissingShowsTheLaunchError) {
    // The text after the comma is empty, which is allowed for a program, unlike for a library.
    const FileTypeTable table = Table(L"txx=bin\\missing.exe,\r\n");
    Script(L"OK");
    setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\R1.txx");
    EXPECT_TRUE(Said(L"没有发现指定的文件！"));
    // After the failed launch the data file must not be passed on to the shell instead.
    EXPECT_TRUE(platform::ShellRequests().empty());
}

TEST_F(OpenByTypeTest, WithoutAnEntryADrawingOpensInTheHostAndIsActivatedTheSecondTime) {
    std::filesystem::create_directories(Native(L"T:\\Roads\\P"));
    {
        // The block ends the database before the drawing is opened, so only the saved file is
        // left.
        AcDbDatabase db(true, true);
        ASSERT_EQ(db.saveAs(L"T:\\Roads\\P\\plan.dwg"), Acad::eOk);
    }
    const FileTypeTable table;
    // Counted relative to the start, as the host may already have documents open.
    const int before = acDocManager->documentCount();
    setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\plan.dwg");
    ASSERT_EQ(acDocManager->documentCount(), before + 1);
    AcApDocument* plan = acDocManager->curDocument();
    EXPECT_EQ(CString(plan->fileName()).CompareNoCase(L"T:\\Roads\\P\\plan.dwg"), 0);

    AcDbDatabase other(true, true);
    ASSERT_EQ(other.saveAs(L"T:\\Roads\\P\\other.dwg"), Acad::eOk);
    // Opening a second drawing takes the first out of the foreground; only then can the next call
    // show that it activates it.
    setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\other.dwg");
    ASSERT_NE(acDocManager->curDocument(), plan);
    setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\PLAN.DWG");
    EXPECT_EQ(acDocManager->curDocument(), plan);
    // Two more than at the start, not three: PLAN.DWG was matched to the open plan.dwg regardless
    // of case.
    EXPECT_EQ(acDocManager->documentCount(), before + 2);
}

TEST_F(OpenByTypeTest, AnyOtherFileGoesToTheShellsOpen) {
    Write(L"T:\\Roads\\P\\notes.txt", "x");
    platform::ClearShellRequests();
    setupdesk::OpenFileByType(FileTypeTable(), L"T:\\Roads\\P\\notes.txt");
    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].verb, L"open");
    EXPECT_EQ(requests[0].file, L"T:\\Roads\\P\\notes.txt");
}

// A project received from elsewhere may list a program among its files:
// the shell would start it, so it is refused and named.
TEST_F(OpenByTypeTest, AFileThatWouldRunAsAProgramIsRefusedAndNamed) {
    // Covers capitals, a name without an extension, a shortcut, and a double extension, where the
    // last part decides: a.txt.js counts as a script, not as text.
    const wchar_t* files[] = {L"T:\\Roads\\P\\setup.exe", L"T:\\Roads\\P\\RUN.BAT", L"T:\\Roads\\P\\tool",
                              L"T:\\Roads\\P\\readme.lnk", L"T:\\Roads\\P\\a.txt.js"};
    for (const wchar_t* file : files) {
        Write(file, "x");
        platform::ClearShellRequests();
        Script(L"OK");
        setupdesk::OpenFileByType(FileTypeTable(), file);
        EXPECT_TRUE(platform::ShellRequests().empty()) << Native(file);
        EXPECT_TRUE(Said(std::wstring(L"工程中的文件") + file + L"是可以运行的程序,不能从工程中打开。")) << Native(file);
    }
}

TEST_F(OpenByTypeTest, AWorkbookGoesToTheSpreadsheetApplicationAndAMissingOneIsReported) {
    std::filesystem::create_directories(Native(L"T:\\Roads\\P"));
    {
        // The workbook is made through the same application interface. The block releases the
        // pointers before the file is opened again.
        Excel::_ApplicationPtr app;
        ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
        Excel::_WorkbookPtr book = app->Workbooks->Add();
        book->SaveAs(L"T:\\Roads\\P\\R1.xlsx");
        app->Quit();
    }
    // An entry for the extension does not matter: workbooks go first.
    const FileTypeTable table = Table(L"xlsx=bin\\dataopener.dll,OpenTestData\r\n");
    platform::ClearShellRequests();
    setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\R1.xlsx");
    // The entry for xlsx names a working opener, yet it must not be called, since the workbook
    // rule comes before the table.
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(platform::ShellRequests().empty());
    EXPECT_FALSE(Said(L"Excel"));

    Script(L"OK");
    // A failure inside the spreadsheet application has to end in a message and not leave the
    // function as an exception. The capitals show that .XLS is recognised as well.
    EXPECT_NO_THROW(setupdesk::OpenFileByType(table, L"T:\\Roads\\P\\none.XLS"));
    EXPECT_TRUE(Said(L"文件 \"T:\\Roads\\P\\none.XLS\" 不能在Excel中打开."));
}

} // namespace
