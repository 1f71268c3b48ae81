// samplemod in the host: its command and LISP functions in a console host
// session, undo of a change to a note, the notes through DXF with and without
// the module, and the module kept while notes exist, then unloaded cleanly.
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "db/dbdict.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const wchar_t* kModule = L"samplemod";

struct Note {
    std::wstring text;
    double x = 0, y = 0, height = 0;
};

// (sample_getnote key) through acedInvoke; false when it answered nil or the
// function is not there.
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

// The note K1 of the drawing as a proxy, when it is one.
const AcDbProxyObject* ProxyK1(AcDbObject*& held) {
    AcDbDictionary* named = nullptr;
    if (acdbCurDwg()->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectId notesId;
    Acad::ErrorStatus es = named->getAt(L"SAMPLE_NOTES", notesId);
    named->close();
    AcDbDictionary* notes = nullptr;
    if (es != Acad::eOk || acdbOpenObject(notes, notesId, AcDb::kForRead) != Acad::eOk) return nullptr;
    es = notes->getAt(L"K1", held, AcDb::kForRead);
    notes->close();
    return es == Acad::eOk ? AcDbProxyObject::cast(held) : nullptr;
}

class SampleModSessionTest : public suitetest::KitTest {};

TEST_F(SampleModSessionTest, CommandAndLispInASessionAndUndoOfAChangedNote) {
    const std::wstring script = L"SAMPLENOTE\nK1\nbridge deck\n500000.5,3000000.25\n"
                                L"SAMPLENOTE\nK1\npier cap\n500010,3000010\n"
                                L"U\n"
                                L"(car (sample_getnote \"K1\"))\n"
                                L"(sample_setnote \"K2\" \"abutment\" '(500020.0 3000020.0) 4.0)\n"
                                L"(caddr (sample_getnote \"K2\"))\n"
                                L"(sample_getnote \"K3\")\n"
                                L"QUIT\n";
    suitetest::HostRun run = suitetest::RunHostScript(script, {kModule}, m_root);
    std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0) << platform::WideToUtf8(printed);
    EXPECT_NE(printed.find(L"\n\"bridge deck\""), std::wstring::npos) << "the change was not undone";
    EXPECT_EQ(printed.find(L"\"pier cap\""), std::wstring::npos);
    EXPECT_NE(printed.find(L"\n4.0"), std::wstring::npos);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"samplemod.arx"));
}

class SampleModTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {kModule}; }
};

TEST_F(SampleModTest, BadArgumentsPrintTheStandardMessagesAndAnswerNil) {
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
        EXPECT_EQ(Eval(c.expr), L"nil") << platform::WideToUtf8(c.expr);
        EXPECT_EQ(Printed(), c.message) << platform::WideToUtf8(c.expr);
    }
    Note note;
    EXPECT_FALSE(GetNote(L"K", note));
}

TEST_F(SampleModTest, TheModuleStaysWhileADrawingHoldsItsNotes) {
    Eval(L"(sample_setnote \"K1\" \"deck\" '(1.0 2.0))");
    EXPECT_EQ(acedArxUnload(L"samplemod.arx"), RTERROR);
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"samplemod.arx"));
    Note note;
    EXPECT_TRUE(GetNote(L"K1", note)); // nothing was taken away
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"SAMPLENOTE"), nullptr);
}

class SampleModFileTest : public suitetest::KitTest {};

TEST_F(SampleModFileTest, NotesSurviveDxfAndTravelAsProxiesWhileTheModuleIsAway) {
    const std::wstring first = (m_root / "notes.dxf").wstring(),
                       second = (m_root / "notes-proxy.dxf").wstring();
    {
        suitetest::Drawing drawing({kModule});
        ASSERT_TRUE(drawing.Ok()) << drawing.Error();
        std::wstring printed;
        ASSERT_TRUE(suitetest::EvalLisp(
            L"(sample_setnote \"K1\" \"桥面 deck\" '(500000.125 3000000.5 12.75) 3.5)", &printed));
        ASSERT_EQ(drawing.Db()->saveAs(first.c_str()), Acad::eOk);
        std::string text = suitetest::ReadBytes(first);
        EXPECT_NE(text.find("SAMPLENOTE"), std::string::npos);
        EXPECT_NE(text.find("SampleNote"), std::string::npos);
        // Read back with the module.
        ASSERT_EQ(acDocManager->appContextOpenDocument(first.c_str()), Acad::eOk);
        Note note;
        ASSERT_TRUE(GetNote(L"K1", note));
        EXPECT_EQ(note.text, L"桥面 deck");
        EXPECT_DOUBLE_EQ(note.x, 500000.125);
        EXPECT_DOUBLE_EQ(note.height, 3.5);
    }
    // The module went with its class, functions and command.
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"samplemod.arx"));
    EXPECT_EQ(acrxClassDictionary->at(L"SampleNote"), nullptr);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"SAMPLENOTE"), nullptr);
    {
        // Without it the note is a proxy, written back unchanged.
        suitetest::Drawing drawing;
        ASSERT_EQ(acDocManager->appContextOpenDocument(first.c_str()), Acad::eOk);
        Note note;
        EXPECT_FALSE(GetNote(L"K1", note)); // no such function now
        AcDbObject* held = nullptr;
        const AcDbProxyObject* proxy = ProxyK1(held);
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"SAMPLENOTE");
        held->close();
        ASSERT_EQ(acdbCurDwg()->saveAs(second.c_str()), Acad::eOk);
    }
    {
        // With the module again the note is whole.
        suitetest::Drawing drawing({kModule});
        ASSERT_TRUE(drawing.Ok()) << drawing.Error();
        ASSERT_EQ(acDocManager->appContextOpenDocument(second.c_str()), Acad::eOk);
        Note note;
        ASSERT_TRUE(GetNote(L"K1", note));
        EXPECT_EQ(note.text, L"桥面 deck");
        EXPECT_DOUBLE_EQ(note.y, 3000000.5);
        EXPECT_DOUBLE_EQ(note.height, 3.5);
    }
}

} // namespace
