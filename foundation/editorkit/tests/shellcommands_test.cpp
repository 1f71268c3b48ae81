// The module's commands, driven by scripted answers in a drawing with
// editorkit loaded.
#include "dbframe/civilvars.h"
#include "dbframe/messages.h"
#include "dbframe/stream.h"
#include "dbframe/wrapper.h"
#include "dbframe/wrapperrel.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "ed/acedcmd.h"
#include "makerlibs/corelib.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Tarvel::CCivilEntity;

// A framework entity drawn as a line from its position.
class ShellTestWrapper : public Tarvel::CCivilEntity {
    DECLARE_DYNCREATE(ShellTestWrapper)

public:
    CString AppName() const override { return L"classShellTestWrapper"; }
    CString SubEntityAppName() const override { return L"classShellTestWrapperSubEntity"; }
    // Draws from the current position, so wrappers placed at different positions give separate
    // lines that a selection can find.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) override {
        const AcGePoint3d p = GetPosition();
        stream->Line(p, p + AcGeVector3d(10.0, 5.0, 0.0));
        return Acad::eOk;
    }
};
// Completes the declaration macro in the class. The base is written without its namespace, which
// the using declaration above makes possible.
IMPLEMENT_DYNCREATE(ShellTestWrapper, CCivilEntity)

class ShellCommands : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"editorkit"}; }
    // The product key is set before the base class loads the modules, so settings that commands
    // store, such as DynUpdate, go under a key of the test's own.
    void SetUp() override {
        corelib::GetCoreApplication()->SetProductKey(L"Software\\Tarvel\\EdkShellTest");
        DrawingTest::SetUp();
        ASSERT_TRUE(ModulesLoaded());
    }
    // Debug mode is held outside the drawing and would carry over into the next test. The product
    // key is cleared last, after the base class has finished with the modules.
    void TearDown() override {
        corelib::SetDebugMode(false);
        DrawingTest::TearDown();
        corelib::GetCoreApplication()->SetProductKey(L"");
    }
    // Returns the variables opened for reading. The caller has to close them, which is why Scale
    // and Precision copy the value first.
    static Tarvel::CCivilDbVarsDwgSetup* DwgSetup() {
        return Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead);
    }
    static double Scale() {
        Tarvel::CCivilDbVarsDwgSetup* vars = DwgSetup();
        const double value = vars->GetDrawingScale();
        vars->close();
        return value;
    }
    static int Precision() {
        Tarvel::CCivilDbVarsDwgSetup* vars = DwgSetup();
        const int value = vars->GetPrecision();
        vars->close();
        return value;
    }
    // The answers one a line ("" is Enter); none for a command that asks nothing.
    int Run(const wchar_t* command, const wchar_t* answers = nullptr) {
        if (answers) Script(answers);
        // Drops what was printed earlier, so that a test reading the command line after Run finds
        // the output of this command.
        suitetest::CommandLineText();
        return acedRunCommand(command);
    }
    // The offset dx keeps several wrappers apart. The local wrapper ends with the function while
    // its entity stays in the database, to be reached by the returned id.
    AcDbObjectId AddWrapper(double dx) {
        ShellTestWrapper wrapper;
        wrapper.SetPosition(AcGePoint3d(500000.0 + dx, 3000000.0, 0.0));
        EXPECT_EQ(wrapper.AddToDatabase(Db()), Acad::eOk);
        EXPECT_EQ(wrapper.Close(), Acad::eOk);
        return wrapper.GetObjectId();
    }
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(Native(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(ShellCommands, TheDrawingScaleIsAskedWithItsDefaultAndMustBePositive) {
    struct Row {
        const wchar_t* answers;
        double scale;
    };
    // The rows run in order on one drawing: the Enter in the second keeps the 500 of the first. In
    // the third, 0 and -5 are refused before 250 is taken. Escape leaves 250, and the command
    // still returns RTNORM.
    const Row rows[] = {
        {L"500", 500.0},
        {L"", 500.0},           // Enter keeps the default
        {L"0\n-5\n250", 250.0}, // refused, asked again
        {L"<esc>", 250.0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Run(L"KvSetDrawingScale", r.answers), RTNORM) << platform::WideToUtf8(r.answers);
        EXPECT_EQ(Scale(), r.scale) << platform::WideToUtf8(r.answers);
    }
}

TEST_F(ShellCommands, ThePrecisionAsksAgainAfterANegativeNumber) {
    ASSERT_EQ(Run(L"KvSetPrecision", L"-1\n3"), RTNORM);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(Precision(), 3);
    // Counts how often the prompt was printed: once for the refused -1 and once for the 3.
    size_t asked = 0;
    for (size_t at = printed.find(L"小数点后保留位数"); at != std::wstring::npos;
         at = printed.find(L"小数点后保留位数", at + 1))
        ++asked;
    EXPECT_EQ(asked, 2u) << platform::WideToUtf8(printed);
}

TEST_F(ShellCommands, TheDebugModeAndTheDynamicUpdateAreSwitched) {
    ASSERT_EQ(Run(L"KvSetDebugMode", L"Y"), RTNORM);
    EXPECT_TRUE(corelib::GetDebugMode());
    ASSERT_EQ(Run(L"KvEnableDynUpdate", L"N"), RTNORM);
    EXPECT_FALSE(Tarvel::isDynUpdate());
    // Starts at 7, a value the switch does not store, so the 0 below must have been read from the
    // registry.
    unsigned stored = 7;
    ASSERT_TRUE(
        corelib::RegReadDword(HKEY_CURRENT_USER, L"Software\\Tarvel\\EdkShellTest", L"DynUpdate", stored));
    EXPECT_EQ(stored, 0u);                             // persists
    ASSERT_EQ(Run(L"KvEnableDynUpdate", L""), RTNORM); // Enter keeps it
    EXPECT_FALSE(Tarvel::isDynUpdate());
}

TEST_F(ShellCommands, XmlOutWritesTheSelectedWrappersAndReportsAFailedExport) {
    AddWrapper(0.0);
    AddWrapper(50.0);
    std::filesystem::create_directories(Native(L"T:\\out"));
    // ALL selects everything, the empty line ends the selection, and the third answer gives the
    // file to write.
    ASSERT_EQ(Run(L"KvXmlOut", L"ALL\n\nfile T:\\out\\walls.xml"), RTNORM);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"找到 2 个"), std::wstring::npos) << platform::WideToUtf8(printed);
    const std::string xml = Bytes(L"T:\\out\\walls.xml");
    EXPECT_NE(xml.find("XmlDatabase"), std::string::npos);
    // The count relies on the class name appearing once for each object. An export that named it
    // twice would give 4 here.
    size_t objects = 0;
    for (size_t at = xml.find("ShellTestWrapper"); at != std::string::npos;
         at = xml.find("ShellTestWrapper", at + 1))
        ++objects;
    EXPECT_EQ(objects, 2u) << xml;

    // The folder does not exist. The command still ends with RTNORM, so the failure shows only in
    // the printed message.
    ASSERT_EQ(Run(L"KvXmlOut", L"ALL\n\nfile T:\\missing\\folder\\walls.xml"), RTNORM);
    EXPECT_NE(suitetest::CommandLineText().find(L"未能输出 XML 文件"), std::wstring::npos);
}

TEST_F(ShellCommands, ListPrintsEachSelectedWrapper) {
    AddWrapper(0.0);
    ASSERT_EQ(Run(L"KvList", L"ALL\n\n"), RTNORM);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"找到 1 个"), std::wstring::npos) << platform::WideToUtf8(printed);
}

TEST_F(ShellCommands, ObjRelShowPrintsThePickedObject) {
    const AcDbObjectId id = AddWrapper(0.0);
    const CString handle = Tarvel::objIdToHandleStr(id);
    // The object is picked by its handle and not by a point. The joined string is a temporary, but
    // it lives until the call has returned.
    ASSERT_EQ(Run(L"KvObjRelShow", (L"handle " + handle.str()).c_str()), RTNORM);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"\n\nObject <"), std::wstring::npos) << platform::WideToUtf8(printed);
    // The handle must stand directly before the closing bracket of the "Object <" heading.
    EXPECT_NE(printed.find(handle.str() + L">"), std::wstring::npos) << platform::WideToUtf8(printed);
}

TEST_F(ShellCommands, EveryCommandIsRegisteredUnderItsGroupAndNames) {
    struct Row {
        const wchar_t* global;
        const wchar_t* local;
        const wchar_t* group;
    };
    // The local names drop the Kv prefix, except for KvList. KvXmlOut alone is in the group
    // KVZEBAcadUi, so code that removes commands by group has to name both groups.
    const Row rows[] = {
        {L"KvList", L"KvList", L"editorkit"},
        {L"KvXmlOut", L"XmlOut", L"KVZEBAcadUi"},
        {L"KvObjRelShow", L"ObjRelShow", L"editorkit"},
        {L"KvSetDebugMode", L"SetDebugMode", L"editorkit"},
        {L"KvSetDrawingScale", L"SetDrawingScale", L"editorkit"},
        {L"KvSetTextHeight", L"SetTextHeight", L"editorkit"},
        {L"KvSetPrecision", L"SetPrecision", L"editorkit"},
        {L"KvDwgSetup", L"DwgSetup", L"editorkit"},
        {L"KvEnableDynUpdate", L"EnableDynUpdate", L"editorkit"},
    };
    for (const Row& r : rows) {
        AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(r.global);
        ASSERT_NE(cmd, nullptr) << platform::WideToUtf8(r.global);
        EXPECT_STREQ(cmd->localName(), r.local);
        EXPECT_STREQ(cmd->groupName(), r.group);
    }
    // Run without scripted answers: the command must finish without asking for any.
    EXPECT_EQ(Run(L"KvDwgSetup"), RTNORM);
}

} // namespace
