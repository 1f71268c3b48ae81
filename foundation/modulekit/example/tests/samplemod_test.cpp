// samplemod in a cadhost session: its command and LISP functions, undo of a
// change to a note, the notes through DXF with and without the module, and a
// clean unload.
#include "cadhost/session.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbdict.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kModule = L"samplemod.arx";

struct Note {
    std::wstring text;
    double x = 0, y = 0, height = 0;
};

// (sample_getnote key) through acedInvoke; false when it answered nil.
bool GetNote(const wchar_t* key, Note& note) {
    resbuf* args = acutBuildList(RTSTR, L"sample_getnote", RTSTR, key, 0);
    resbuf* result = nullptr;
    int rc = acedInvoke(args, &result);
    acutRelRb(args);
    bool found = false;
    const resbuf* first = result && result->restype == RTLB ? result->rbnext : result;
    if (rc == RTNORM && first && first->restype == RTSTR && first->rbnext && first->rbnext->rbnext) {
        note.text = first->resval.rstring;
        note.x = first->rbnext->resval.rpoint[0];
        note.y = first->rbnext->resval.rpoint[1];
        note.height = first->rbnext->rbnext->resval.rreal;
        found = true;
    }
    acutRelRb(result);
    return found;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SampleModTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        acedClearCommandLineText();
        m_dir = fs::temp_directory_path() / ("samplemod-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // The drawings holding notes go before the module.
        acDocManager->closeAll();
        if (acrxDynamicLinker->isModuleLoaded(kModule)) acedArxUnload(kModule);
        platform::Interaction::Instance().Reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::wstring File(const char* name) const { return (m_dir / name).wstring(); }
    static bool Printed(const std::wstring& part) {
        return std::wstring(acedCommandLineText()).find(part) != std::wstring::npos;
    }

    fs::path m_dir;
};

TEST_F(SampleModTest, CommandAndLispInASessionAndUndoOfAChangedNote) {
    cadhost::Options options;
    options.echo = false;
    options.modules = {kModule};
    const std::wstring script = L"SAMPLENOTE\nK1\nbridge deck\n500000.5,3000000.25\n"
                                L"SAMPLENOTE\nK1\npier cap\n500010,3000010\n"
                                L"U\n"
                                L"(sample_setnote \"K2\" \"abutment\" '(500020.0 3000020.0) 4.0)\n";
    ASSERT_EQ(cadhost::RunScript(script, options), 0) << platform::WideToUtf8(acedCommandLineText());
    Note k1, k2;
    ASSERT_TRUE(GetNote(L"K1", k1));
    EXPECT_EQ(k1.text, L"bridge deck"); // the change was undone
    EXPECT_DOUBLE_EQ(k1.x, 500000.5);
    EXPECT_DOUBLE_EQ(k1.y, 3000000.25);
    EXPECT_DOUBLE_EQ(k1.height, 2.5);
    ASSERT_TRUE(GetNote(L"K2", k2));
    EXPECT_EQ(k2.text, L"abutment");
    EXPECT_DOUBLE_EQ(k2.height, 4.0);
    EXPECT_FALSE(GetNote(L"K3", k2));
}

TEST_F(SampleModTest, BadArgumentsPrintTheStandardMessagesAndAnswerNil) {
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxLoad(kModule), RTNORM);
    struct Case {
        const wchar_t* expr;
        const wchar_t* message;
    } cases[] = {
        {L"(sample_setnote)", L"\nError:sample_setnote 没输入参数."},
        {L"(sample_setnote \"K\")", L"\nError:sample_setnote 输入参数错(text)."},
        {L"(sample_setnote \"K\" \"t\" \"here\")", L"\nError:sample_setnote 输入参数错(point)."},
        {L"(sample_setnote \"K\" \"t\" '(1.0 2.0) \"tall\")", L"\nError:sample_setnote 输入参数错(height)."},
        {L"(sample_setnote \"K\" \"t\" '(1.0 2.0) -1)", L"\nError:sample_setnote 输入参数错(height)."},
        {L"(sample_getnote 1)", L"\nError:sample_getnote 输入参数错(key)."},
    };
    for (const Case& c : cases) {
        acedClearCommandLineText();
        resbuf* value = nullptr;
        EXPECT_EQ(acedEvaluateLisp(c.expr, &value), RTNORM) << platform::WideToUtf8(c.expr);
        EXPECT_EQ(value, nullptr) << platform::WideToUtf8(c.expr);
        acutRelRb(value);
        EXPECT_EQ(std::wstring(acedCommandLineText()), c.message) << platform::WideToUtf8(c.expr);
    }
    Note note;
    EXPECT_FALSE(GetNote(L"K", note));
}

TEST_F(SampleModTest, NotesSurviveDxfAndTravelAsProxiesWhileTheModuleIsAway) {
    const std::wstring first = File("notes.dxf"), second = File("notes-proxy.dxf");
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxLoad(kModule), RTNORM);
    ASSERT_EQ(
        acedEvaluateLisp(L"(sample_setnote \"K1\" \"桥面 deck\" '(500000.125 3000000.5 12.75) 3.5)", nullptr),
        RTNORM);
    ASSERT_EQ(acdbCurDwg()->saveAs(first.c_str()), Acad::eOk);
    std::string text = ReadFile(m_dir / "notes.dxf");
    EXPECT_NE(text.find("SAMPLENOTE"), std::string::npos);
    EXPECT_NE(text.find("SampleNote"), std::string::npos);

    // Read back with the module.
    acDocManager->closeAll();
    ASSERT_EQ(acDocManager->appContextOpenDocument(first.c_str()), Acad::eOk);
    Note note;
    ASSERT_TRUE(GetNote(L"K1", note));
    EXPECT_EQ(note.text, L"桥面 deck");
    EXPECT_DOUBLE_EQ(note.x, 500000.125);
    EXPECT_DOUBLE_EQ(note.height, 3.5);

    // The module goes with its class, functions and command.
    acDocManager->closeAll();
    ASSERT_EQ(acedArxUnload(kModule), RTNORM);
    EXPECT_EQ(acrxClassDictionary->at(L"SampleNote"), nullptr);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"SAMPLENOTE"), nullptr);

    // Without it the note is a proxy, written back unchanged.
    ASSERT_EQ(acDocManager->appContextOpenDocument(first.c_str()), Acad::eOk);
    EXPECT_FALSE(GetNote(L"K1", note)); // no such function now
    {
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(acdbCurDwg()->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
        AcDbObjectId notesId;
        ASSERT_EQ(named->getAt(L"SAMPLE_NOTES", notesId), Acad::eOk);
        named->close();
        AcDbDictionary* notes = nullptr;
        ASSERT_EQ(acdbOpenObject(notes, notesId, AcDb::kForRead), Acad::eOk);
        AcDbObject* held = nullptr;
        ASSERT_EQ(notes->getAt(L"K1", held, AcDb::kForRead), Acad::eOk);
        notes->close();
        auto* proxy = AcDbProxyObject::cast(held);
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"SAMPLENOTE");
        held->close();
    }
    ASSERT_EQ(acdbCurDwg()->saveAs(second.c_str()), Acad::eOk);
    acDocManager->closeAll();

    // With the module again the note is whole.
    ASSERT_EQ(acedArxLoad(kModule), RTNORM);
    ASSERT_EQ(acDocManager->appContextOpenDocument(second.c_str()), Acad::eOk);
    ASSERT_TRUE(GetNote(L"K1", note));
    EXPECT_EQ(note.text, L"桥面 deck");
    EXPECT_DOUBLE_EQ(note.y, 3000000.5);
    EXPECT_DOUBLE_EQ(note.height, 3.5);
}

} // namespace

namespace {

TEST_F(SampleModTest, TheModuleStaysWhileADrawingHoldsItsNotes) {
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxLoad(kModule), RTNORM);
    ASSERT_EQ(acedEvaluateLisp(L"(sample_setnote \"K1\" \"deck\" '(1.0 2.0))", nullptr), RTNORM);
    EXPECT_EQ(acedArxUnload(kModule), RTERROR);
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(kModule));
    Note note;
    EXPECT_TRUE(GetNote(L"K1", note)); // nothing was taken away
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"SAMPLENOTE"), nullptr);

    acDocManager->closeAll();
    EXPECT_EQ(acedArxUnload(kModule), RTNORM);
}

} // namespace
