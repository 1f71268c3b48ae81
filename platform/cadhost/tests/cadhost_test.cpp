#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "cadhost/session.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"
#include "testing/oracle.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class CadHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        acedClearCommandLineText();
        dir = std::filesystem::temp_directory_path() / ("cadhost-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        options.echo = false;
    }
    void TearDown() override {
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
        std::filesystem::remove_all(dir);
    }
    std::wstring eval(const wchar_t* text) {
        resbuf* rb = nullptr;
        if (acedEvaluateLisp(text, &rb) != RTNORM) return L"<error>";
        std::wstring s = rb && rb->restype == RTSTR     ? rb->resval.rstring
                         : rb && rb->restype == RTSHORT ? std::to_wstring(rb->resval.rint)
                                                        : L"?";
        acutRelRb(rb);
        return s;
    }
    static bool output(const std::wstring& part) {
        return std::wstring(acedCommandLineText()).find(part) != std::wstring::npos;
    }
    // Opens the bytes as a drawing in the console host and answers how many
    // entities it holds (-1 when the count cannot be read).
    long entitiesAfterOpening(const std::string& bytes, const char* name) {
        const std::string file = (dir / name).string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        cadhost::Options open = options;
        open.open = std::wstring(file.begin(), file.end());
        EXPECT_EQ(cadhost::RunScript(L"(setq n (sslength (ssget \"X\")))\n", open), 0);
        resbuf* n = nullptr;
        if (acedEvaluateLisp(L"n", &n) != RTNORM || n == nullptr) return -1;
        const long count = n->restype == RTLONG    ? n->resval.rlong
                           : n->restype == RTSHORT ? n->resval.rint
                                                   : -1;
        acutRelRb(n);
        return count;
    }
    std::filesystem::path dir;
    cadhost::Options options;
};

TEST_F(CadHostTest, RunsCommandsLispAndAnswers) {
    const wchar_t* script = LR"(; comment lines are skipped
LINE
0,0
10,0

(defun c:twocircles (/ p)
  (setq p (getpoint "Centre: "))
  (command "circle" p 1.0 "circle" p 2.0)
  (princ))
twocircles
5,5
CIRCLE 20,20 3
(setq count 0 e (entnext))
(while e (setq count (1+ count) e (entnext e)))
)";
    EXPECT_EQ(cadhost::RunScript(script, options), 0);
    EXPECT_TRUE(cadhost::Failures().empty());
    EXPECT_EQ(eval(L"count"), L"4");
    EXPECT_TRUE(output(L"Centre: 5,5"));
    EXPECT_TRUE(output(L"Command: CIRCLE 20,20 3"));
}

// A LISP expression typed at the command line, over several lines, is one
// step for U with the layer it made; the command before it stays.
TEST_F(CadHostTest, UTakesBackTheLastLispExpressionWhole) {
    const wchar_t* script = LR"(CIRCLE 500000,3000000 2
(progn
  (entmake '((0 . "CIRCLE") (8 . "KERB") (10 500010.0 3000000.0 0.0) (40 . 1.0)))
  (entmake '((0 . "CIRCLE") (8 . "KERB") (10 500020.0 3000000.0 0.0) (40 . 1.0))))
U
(setq count 0 e (entnext))
(while e (setq count (1+ count) e (entnext e)))
(setq kerb (if (tblsearch "LAYER" "KERB") "kept" "gone"))
)";
    EXPECT_EQ(cadhost::RunScript(script, options), 0);
    EXPECT_EQ(eval(L"count"), L"1");
    EXPECT_EQ(eval(L"kerb"), L"gone");
}

// A module that answers a change of the drawing when the command or the
// LISP expression that made it ends: a circle appended gets a line beside
// it (as the plan sheets answer a label changed).
class CircleFollower : public AcDbDatabaseReactor, public AcEditorReactor {
public:
    CircleFollower() { acedEditor->addReactor(this); }
    ~CircleFollower() override {
        acedEditor->removeReactor(this);
        if (m_db != nullptr) m_db->removeReactor(this);
    }
    void objectAppended(const AcDbDatabase*, const AcDbObject* object) override {
        if (!m_answering && AcDbCircle::cast(object) != nullptr) m_circles = true;
    }
    void goodbye(const AcDbDatabase*) override { m_db = nullptr; }
    void commandWillStart(const wchar_t*) override { Watch(); }
    void lispWillStart(const wchar_t*) override { Watch(); }
    void commandEnded(const wchar_t*) override { Answer(); }
    void lispEnded() override { Answer(); }

private:
    void Watch() {
        if (m_db != nullptr) return;
        m_db = acdbCurDwg();
        m_db->addReactor(this);
    }
    void Answer() {
        if (!m_circles) return;
        m_circles = false;
        m_answering = true;
        AcDbBlockTableRecord* model = nullptr;
        if (acdbOpenObject(model, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite) == Acad::eOk) {
            auto* line = new AcDbLine(AcGePoint3d(500000, 2999990, 0), AcGePoint3d(500010, 2999990, 0));
            if (model->appendAcDbEntity(line) == Acad::eOk)
                line->close();
            else
                delete line;
            model->close();
        }
        m_answering = false;
    }
    AcDbDatabase* m_db = nullptr;
    bool m_circles = false, m_answering = false;
};

// What a module does as it hears that a typed command or LISP expression
// ended is part of that step: U takes back the circle and the line that
// answered it together, REDO brings both back (a command that a typed
// expression runs was part of the expression's step already). A LISP
// command typed by its name ends as a command does, whether or not it runs
// a command itself.
TEST_F(CadHostTest, WhatModulesDoAsAStepEndsGoesBackWithIt) {
    const struct {
        const char* what;
        const wchar_t* step;
    } rows[] = {
        {"a typed command", L"CIRCLE 500000,3000000 2"},
        {"a typed expression", L"(entmake '((0 . \"CIRCLE\") (10 500000.0 3000000.0 0.0) (40 . 2.0)))"},
        {"a command a typed expression runs", L"(command \"circle\" \"500000,3000000\" 2)"},
        {"a LISP command typed by its name",
         L"(defun c:ee () (entmake '((0 . \"CIRCLE\") (10 500000.0 3000000.0 0.0) (40 . 2.0))) (princ))\nEE"},
        {"a LISP command that runs a command",
         L"(defun c:ee () (command \"circle\" \"500000,3000000\" 2) (princ))\nEE"},
    };
    const std::wstring count = L"(setq n 0 e (entnext))\n(while e (setq n (1+ n) e (entnext e)))\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        CircleFollower follower;
        // (ZOOM ends as a command and changes nothing U takes back.)
        const std::wstring script = std::wstring(row.step) + L"\nZOOM E\n" + count + L"(setq drawn n)\nU\n" +
                                    count + L"(setq undone n)\nREDO\n" + count + L"(setq redone n)\n";
        ASSERT_EQ(cadhost::RunScript(script, options), 0);
        EXPECT_EQ(eval(L"(itoa drawn)"), L"2") << "the circle and the line that answered it";
        EXPECT_EQ(eval(L"(itoa undone)"), L"0");
        EXPECT_EQ(eval(L"(itoa redone)"), L"2");
    }
}

// A module's step that switches undo recording on for itself (to go back to
// a mark of its own should it fail) and leaves it as it found it: a circle.
void CircleRecordedForItself() {
    AcDbDatabase* db = acdbCurDwg();
    const bool recording = db->undoRecording();
    db->disableUndoRecording(false);
    acedCommand(RTSTR, L"circle", RTSTR, L"500020,3000000", RTSTR, L"1", RTNONE);
    db->disableUndoRecording(!recording);
}

// With undo turned off (UNDO Control None) U says so and changes nothing:
// the line drawn before and moved after stays where it was moved. What was
// recorded before is let go, so that once undo is on again U finds nothing
// to take back, neither the line nor the part of a module's step recorded
// while undo was off.
TEST_F(CadHostTest, UWithUndoOffChangesNothing) {
    ASSERT_EQ(acedRegCmds->addCommand(L"CADHOSTTEST", L"ZZOWNUNDO", L"ZZOWNUNDO", 0, CircleRecordedForItself),
              Acad::eOk);
    const struct {
        const char* what;
        const wchar_t* steps; // after the move
        const wchar_t* said;
        const wchar_t* entities;
    } rows[] = {
        {"U", L"U\n", L"Undo is off", L"1"},
        {"REDO after U", L"U\nREDO\n", L"Nothing to redo", L"1"},
        {"U once undo is on again", L"UNDO\nAll\nU\n", L"Nothing to undo", L"1"},
        {"U once undo is on again after a step recorded for itself", L"ZZOWNUNDO\nUNDO\nAll\nU\n",
         L"Nothing to undo", L"2"},
    };
    const std::wstring drawn = L"LINE\n500000,3000000\n500010,3000000\n\nUNDO\nControl\nNone\n"
                               L"MOVE\nL\n\n0,0\n5,0\n";
    const std::wstring read = L"(setq x (rtos (cadr (assoc 10 (entget (entnext)))) 2 3))\n"
                              L"(setq n 0 e (entnext))\n(while e (setq n (1+ n) e (entnext e)))\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_EQ(cadhost::RunScript(drawn + row.steps + read, options), 0);
        EXPECT_EQ(eval(L"x"), L"500005.000") << "the line where it was moved";
        EXPECT_EQ(eval(L"(itoa n)"), row.entities);
        EXPECT_TRUE(output(row.said)) << platform::WideToUtf8(acedCommandLineText());
    }
    acedRegCmds->removeGroup(L"CADHOSTTEST");
}

// U after a step that sets the current layer or the space shown puts them
// back, as the save then holds them (read by ezdxf): a layer the step made
// goes and the layer current before it is current again, not "0".
TEST_F(CadHostTest, UPutsBackTheCurrentLayerAndTheSpaceShown) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    // (ezdxf adds the layer Defpoints as it reads.)
    const char* header =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "names = sorted(layer.dxf.name for layer in doc.layers if layer.dxf.name != 'Defpoints')\n"
        "print(doc.header['$CLAYER'], doc.header['$TILEMODE'], ' '.join(names))\n";
    const struct {
        const char* what;
        const wchar_t* step;
    } rows[] = {
        {"a layer made current as it is made", L"-LAYER M TABLE\n"},
        {"a layer set current", L"-LAYER S 0\n"},
        {"the current layer set from LISP", L"(setvar \"CLAYER\" \"0\")"},
        {"TILEMODE 0", L"(setvar \"TILEMODE\" 0)"},
        {"a layout made current", L"(setvar \"CTAB\" \"Layout1\")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        std::ofstream(dir / "header.py") << header;
        const std::filesystem::path saved = dir / "undone.dxf";
        const std::wstring script = L"-LAYER N KERB\n\n-LAYER S KERB\n\n" + std::wstring(row.step) +
                                    L"\nU\n(command \"saveas\" \"" + saved.wstring() + L"\")\n";
        ASSERT_EQ(cadhost::RunScript(script, options), 0);
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, dir / "header.py", saved.string(), out), 0) << out;
        EXPECT_EQ(out, "KERB 1 0 KERB\n");
    }
}

// The variables the drawing keeps, set from LISP, are saved in its header
// under their $ names (as ezdxf reads them) and are the drawing's again when
// it opens; the session's variables, and those a drawing keeps only while
// it is open, are not written into it.
TEST_F(CadHostTest, DrawingVariablesAreSavedInTheHeaderAndReadBack) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const struct {
        const char* name;
        const char* value;  // as LISP sets it
        const char* header; // the saved header's value, as ezdxf reads it
        const char* back;   // (getvar) once the drawing is opened again
    } rows[] = {
        {"CECOLOR", "\"3\"", "3", "\"3\""},
        {"CELTYPE", "\"BYBLOCK\"", "ByBlock", "\"BYBLOCK\""},
        {"TEXTSIZE", "3.5", "3.5", "3.5"},
        {"ORTHOMODE", "1", "1", "1"},
        {"INSBASE", "'(500000.0 3000000.0 12.5)", "500000.0 3000000.0 12.5", "'(500000.0 3000000.0 12.5)"},
        {"FILLETRAD", "2.5", "2.5", "2.5"},
        {"USERI4", "3", "3", "3"},       // drafting's dimension decimals
        {"USERR5", "4.5", "4.5", "4.5"}, // drafting's text height
        {"SORTENTS", "96", "96", "96"},
        {"DIMBLK", "\"_DOT\"", "_DOT", "\"_DOT\""},
        {"OSMODE", "0", "absent", "0"},             // the session's
        {"USERS1", "\"K0+120\"", "absent", "\"\""}, // the open drawing's only
    };
    std::ofstream(dir / "header.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "for name in sys.argv[2:]:\n"
           "    v = doc.header.get('$' + name, 'absent')\n"
           "    if isinstance(v, tuple): v = ' '.join(repr(float(c)) for c in v)\n"
           "    print(name, v)\n";
    const std::filesystem::path saved = dir / "variables.dxf";
    auto wide = [](const char* s) { return std::wstring(s, s + std::strlen(s)); };
    std::wstring script;
    std::string names, expected;
    for (const auto& row : rows) {
        script += L"(setvar \"" + wide(row.name) + L"\" " + wide(row.value) + L")\n";
        names += std::string(" ") + row.name;
        expected += std::string(row.name) + " " + row.header + "\n";
    }
    script += L"(command \"saveas\" \"" + saved.wstring() + L"\")\n";
    ASSERT_EQ(cadhost::RunScript(script, options), 0);
    std::string out;
    ASSERT_EQ(platform::test::RunPython(python, dir / "header.py", saved.string() + names, out), 0) << out;
    EXPECT_EQ(out, expected);

    acDocManager->closeAll();
    cadhost::Options open = options;
    open.open = saved.wstring();
    ASSERT_EQ(cadhost::RunScript(L"", open), 0);
    for (const auto& row : rows)
        EXPECT_EQ(eval((L"(vl-prin1-to-string (getvar \"" + wide(row.name) + L"\"))").c_str()),
                  eval((L"(vl-prin1-to-string " + wide(row.back) + L")").c_str()))
            << row.name;
}

// U after a step that set a variable the drawing keeps (from LISP, in a
// command, in a command defined in LISP) puts the value back, and the save
// holds it so (read by ezdxf); REDO sets it again.
TEST_F(CadHostTest, UPutsBackTheDrawingsVariablesTheStepSet) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const struct {
        const char* what;
        const wchar_t* before; // lines before the step
        const wchar_t* step;
        const wchar_t* name;
        const wchar_t* set;    // its value after the step (and after REDO)
        const wchar_t* undone; // its value after U
        const char* header;    // as ezdxf reads the save after U
    } rows[] = {
        {"the colour set from LISP", L"", L"(setvar \"CECOLOR\" \"3\")", L"CECOLOR", L"\"3\"", L"\"BYLAYER\"",
         "256"},
        {"the height TEXT asks for", L"", L"TEXT 500000,3000000 5 0 K0+120", L"TEXTSIZE", L"5.0", L"2.5",
         "2.5"},
        {"the radius FILLET takes", L"FILLET R 1.5\n", L"FILLET R 2.5", L"FILLETRAD", L"2.5", L"1.5", "1.5"},
        {"the linetype -LINETYPE sets", L"", L"-LINETYPE S BYBLOCK\n", L"CELTYPE", L"\"BYBLOCK\"",
         L"\"BYLAYER\"", "ByLayer"},
        {"a variable a command of LISP sets", L"(defun c:ht () (setvar \"USERR5\" 4.5) (princ))\n", L"HT",
         L"USERR5", L"4.5", L"0.0", "absent"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        std::ofstream(dir / "header.py") << "import sys, ezdxf\n"
                                            "doc = ezdxf.readfile(sys.argv[1])\n"
                                            "print(doc.header.get('$' + sys.argv[2], 'absent'))\n";
        const std::filesystem::path saved = dir / "undone.dxf";
        const std::wstring value = L"(vl-prin1-to-string (getvar \"" + std::wstring(row.name) + L"\"))";
        const std::wstring script = std::wstring(row.before) + row.step + L"\nU\n(setq undone " + value +
                                    L")\nREDO\n(setq redone " + value + L")\nU\n(command \"saveas\" \"" +
                                    saved.wstring() + L"\")\n";
        ASSERT_EQ(cadhost::RunScript(script, options), 0);
        EXPECT_EQ(eval(L"undone"), eval((L"(vl-prin1-to-string " + std::wstring(row.undone) + L")").c_str()));
        EXPECT_EQ(eval(L"redone"), eval((L"(vl-prin1-to-string " + std::wstring(row.set) + L")").c_str()));
        std::string out;
        const std::string name(row.name, row.name + std::wcslen(row.name));
        ASSERT_EQ(platform::test::RunPython(python, dir / "header.py", saved.string() + " " + name, out), 0)
            << out;
        EXPECT_EQ(out, std::string(row.header) + "\n");
    }
}

// A drawing another program wrote opens with its header's variables, and
// with the defaults of those its header lacks (as drawings saved before the
// host kept them).
TEST_F(CadHostTest, ADrawingOpensWithItsHeadersVariables) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::filesystem::path file = dir / "other.dxf";
    std::ofstream(dir / "write.py") << "import sys, ezdxf\n"
                                       "doc = ezdxf.new('R2007')\n"
                                       "doc.header['$FILLETRAD'] = 2.5\n"
                                       "doc.header['$USERI4'] = 3\n"
                                       "doc.header['$INSBASE'] = (500000.0, 3000000.0, 0.0)\n"
                                       "doc.header['$CECOLOR'] = 1\n"
                                       "for name in ('$USERR5', '$DIMTXT', '$MIRRTEXT'):\n"
                                       "    del doc.header[name]\n"
                                       "doc.saveas(sys.argv[1])\n";
    std::string out;
    ASSERT_EQ(platform::test::RunPython(python, dir / "write.py", file.string(), out), 0) << out;
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } rows[] = {
        {L"FILLETRAD", L"2.5"}, {L"USERI4", L"3"},   {L"INSBASE", L"'(500000.0 3000000.0 0.0)"},
        {L"CECOLOR", L"\"1\""}, {L"USERR5", L"0.0"}, {L"DIMTXT", L"2.5"},
        {L"MIRRTEXT", L"0"},
    };
    cadhost::Options open = options;
    open.open = file.wstring();
    ASSERT_EQ(cadhost::RunScript(L"", open), 0);
    for (const auto& row : rows)
        EXPECT_EQ(eval((L"(vl-prin1-to-string (getvar \"" + std::wstring(row.name) + L"\"))").c_str()),
                  eval((L"(vl-prin1-to-string " + std::wstring(row.value) + L")").c_str()))
            << std::string(row.name, row.name + std::wcslen(row.name));
}

TEST_F(CadHostTest, FailedLinesAreReportedAndTheHostGoesOn) {
    const wchar_t* script = LR"((car 1)
NOSUCHCOMMAND
(setq after 1)
)";
    EXPECT_EQ(cadhost::RunScript(script, options), 1);
    ASSERT_EQ(cadhost::Failures().size(), 2u);
    EXPECT_EQ(cadhost::Failures()[0], L"(car 1)");
    EXPECT_EQ(eval(L"after"), L"1");
    EXPECT_TRUE(output(L"; error: bad argument type"));
}

// The command ZZDLG shows an empty dialog.
void DialogCommand() {
    CDialog dialog(4711);
    dialog.DoModal();
}

TEST_F(CadHostTest, ADialogStepTheDialogCannotTakeIsReportedAndTheHostGoesOn) {
    ASSERT_EQ(acedRegCmds->addCommand(L"CADHOSTTEST", L"ZZDLG", L"ZZDLG", 0, DialogCommand), Acad::eOk);
    EXPECT_EQ(cadhost::RunScript(L"ZZDLG\nclick 999\n(setq after 1)\n", options), 1);
    ASSERT_EQ(cadhost::Failures().size(), 1u);
    EXPECT_NE(cadhost::Failures()[0].find(L"dialog step "), std::wstring::npos);
    EXPECT_NE(cadhost::Failures()[0].find(L"click 999: no control 999"), std::wstring::npos);
    EXPECT_EQ(eval(L"after"), L"1");
    // A later run starts without the earlier run's dialog failures.
    EXPECT_EQ(cadhost::RunScript(L"ZZDLG\nok\n", options), 0);
    acedRegCmds->removeGroup(L"CADHOSTTEST");
}

// <ESC> cancels a prompt; at the command prompt it cancels nothing and
// fails no line, so a script can follow every call with Esc presses.
TEST_F(CadHostTest, EscCancelsAPromptAndIsHarmlessAtTheCommandPrompt) {
    const wchar_t* script = LR"((setq p (getpoint "Where: "))
<ESC>
<ESC>
^C
(setq after 1)
)";
    // The cancelled prompt ends its expression, as Esc does in the host;
    // the Esc presses at the command prompt fail nothing.
    EXPECT_EQ(cadhost::RunScript(script, options), 1);
    ASSERT_EQ(cadhost::Failures().size(), 1u);
    EXPECT_EQ(cadhost::Failures()[0], L"(setq p (getpoint \"Where: \"))");
    EXPECT_EQ(eval(L"after"), L"1");
    EXPECT_FALSE(output(L"Unknown command"));
}

TEST_F(CadHostTest, ScriptEndingInsideACommandFails) {
    EXPECT_EQ(cadhost::RunScript(L"LINE\n0,0\n", options), 1);
    EXPECT_FALSE(cadhost::Failures().empty());
}

TEST_F(CadHostTest, QuitEndsAndSavesDxf) {
    std::string file = (dir / "out.dxf").string();
    std::wstring wfile(file.begin(), file.end());
    std::wstring script = L"CIRCLE 0,0 5\nSAVEAS\n" + wfile + L"\nQUIT\nCIRCLE 1,1 1\n";
    EXPECT_EQ(cadhost::RunScript(script, options), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The drawing opens again with its circle.
    acDocManager->closeAll();
    platform::Interaction::Instance().Reset();
    cadhost::Options open = options;
    open.open = wfile;
    EXPECT_EQ(cadhost::RunScript(L"(setq r (cdr (assoc 40 (entget (entlast)))))\n", open), 0);
    resbuf* r = nullptr;
    ASSERT_EQ(acedEvaluateLisp(L"r", &r), RTNORM);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->resval.rreal, 5.0);
    acutRelRb(r);
}

// The command ZZBOX shows a Yes/No message box and keeps its answer.
int gBoxAnswer = 0;
void BoxCommand() {
    gBoxAnswer = MessageBox(nullptr, L"删除这条路线?", L"提示", MB_YESNO | MB_ICONQUESTION);
}

bool Transcribed(const std::wstring& part) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(part) != std::wstring::npos) return true;
    return false;
}

// A script answers a message box only with a line that names one of its
// buttons; any other line stays for what comes next, the box is taken as
// Esc, and the run reports it and fails.
TEST_F(CadHostTest, MessageBoxesTakeOnlyLinesNamingTheirButtons) {
    ASSERT_EQ(acedRegCmds->addCommand(L"CADHOSTTEST", L"ZZBOX", L"ZZBOX", 0, BoxCommand), Acad::eOk);
    const struct {
        const char* what;
        const wchar_t* script;
        int status;
        int answer;
        bool afterRan;
        const wchar_t* failure; // nullptr: none
    } rows[] = {
        {"answered by a button", L"ZZBOX\nYes\n(setq after 1)\n", 0, IDYES, true, nullptr},
        {"answered in Chinese, any case", L"ZZBOX\n否\n(setq after 1)\n", 0, IDNO, true, nullptr},
        {"a LISP line is no answer", L"ZZBOX\n(setq after 1)\n", 1, IDNO, true, L"message box not answered"},
        {"an empty line is no answer", L"ZZBOX\n\n(setq after 1)\n", 1, IDNO, true, L"message box not answered"},
        {"a button the box lacks", L"ZZBOX\nOK\n(setq after 1)\n", 1, IDNO, true, L"message box not answered"},
        {"the script ends at the box", L"ZZBOX\n", 1, IDNO, false, L"script ended at msgbox: 提示: 删除这条路线? [Yes/No]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        gBoxAnswer = 0;
        EXPECT_EQ(cadhost::RunScript(row.script, options), row.status);
        EXPECT_EQ(gBoxAnswer, row.answer);
        EXPECT_EQ(eval(L"(if after \"ran\" \"not\")"), row.afterRan ? L"ran" : L"not");
        eval(L"(setq after nil)");
        bool reported = false;
        for (const std::wstring& f : cadhost::Failures())
            if (row.failure && f.find(row.failure) != std::wstring::npos) reported = true;
        EXPECT_EQ(reported, row.failure != nullptr);
        if (!row.failure) {
            EXPECT_TRUE(cadhost::Failures().empty());
        }
        EXPECT_TRUE(Transcribed(L"[msgbox 0x00000024] 提示: 删除这条路线?"));
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
    // Outside a session a box takes the next step as before.
    platform::Interaction::Instance().Reset();
    platform::Interaction::Instance().Push(L"");
    EXPECT_EQ(MessageBox(nullptr, L"t", L"c", MB_YESNO), IDYES);
    acedRegCmds->removeGroup(L"CADHOSTTEST");
}

// QUIT on a changed drawing asks whether to save it; the next line answers.
TEST_F(CadHostTest, QuitOnAChangedDrawingAsks) {
    const std::string file = (dir / "asked.dxf").string();
    const std::wstring wfile(file.begin(), file.end());
    const struct {
        const char* what;
        std::wstring script;
        int status;
        bool ended;
        bool saved;
    } rows[] = {
        {"No discards", L"CIRCLE 0,0 5\nQUIT\nNo\n(setq after 1)\n", 0, true, false},
        {"Yes saves under the name asked", L"CIRCLE 0,0 5\nQUIT\nYes\n" + wfile + L"\n(setq after 1)\n", 0, true,
         true},
        {"Cancel goes on", L"CIRCLE 0,0 5\nQUIT\nCancel\n(setq after 1)\n", 0, false, false},
        {"no answer: cancelled and reported", L"CIRCLE 0,0 5\nQUIT\n(setq after 1)\n", 1, false, false},
        {"QUIT last ends without saving", L"CIRCLE 0,0 5\nQUIT\n", 0, true, false},
        {"an unchanged drawing does not ask", L"QUIT\n(setq after 1)\n", 0, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        std::filesystem::remove(file);
        EXPECT_EQ(cadhost::RunScript(row.script, options), row.status);
        EXPECT_EQ(eval(L"(if after \"ran\" \"not\")"), row.ended ? L"not" : L"ran");
        eval(L"(setq after nil)");
        EXPECT_EQ(std::filesystem::exists(file), row.saved);
    }
}

// HELP and ? list the host's commands and the loaded modules' commands and
// LISP functions.
TEST_F(CadHostTest, HelpListsTheCommands) {
    ASSERT_EQ(acedRegCmds->addCommand(L"CADHOSTTEST", L"ZZBOX", L"ZZBOX", 0, BoxCommand), Acad::eOk);
    for (const wchar_t* line : {L"HELP\n", L"?\n"}) {
        acedClearCommandLineText();
        EXPECT_EQ(cadhost::RunScript(line, options), 0);
        EXPECT_TRUE(output(L"Commands of the host:")) << acedCommandLineText();
        for (const wchar_t* name : {L" LINE", L" SVGOUT", L" UNDO", L" ZZBOX"})
            EXPECT_TRUE(output(name)) << name;
        EXPECT_FALSE(output(L"Press F1"));
    }
    acedRegCmds->removeGroup(L"CADHOSTTEST");
}

// SVGOUT draws on the drawing window's dark background, on which the
// standard colours read (yellow, white), each entity in its own colour.
TEST_F(CadHostTest, SvgOutDrawsOnTheDrawingWindowsBackground) {
    const std::string file = (dir / "look.svg").string();
    const std::wstring script =
        L"(entmake '((0 . \"LINE\") (62 . 2) (10 500000.0 3000000.0 0.0) (11 500010.0 3000000.0 0.0)))\n"
        L"(entmake '((0 . \"LINE\") (62 . 7) (10 500000.0 3000005.0 0.0) (11 500010.0 3000005.0 0.0)))\n"
        L"SVGOUT\n" + std::wstring(file.begin(), file.end()) + L"\n";
    ASSERT_EQ(cadhost::RunScript(script, options), 0);
    std::ifstream in(file);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("fill=\"#212830\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("#ffff00"), std::string::npos) << svg; // yellow stays yellow
    EXPECT_NE(svg.find("#ffffff"), std::string::npos) << svg; // colour 7 white on the dark ground
}

TEST_F(CadHostTest, StartupErrors) {
    cadhost::Options bad = options;
    bad.open = L"/no/such/drawing.dxf";
    EXPECT_EQ(cadhost::RunScript(L"", bad), 2);
    bad = options;
    bad.modules = {L"no-such-module.arx"};
    EXPECT_EQ(cadhost::RunScript(L"", bad), 2);
}

// A binary DXF file opens; a damaged one is refused with where its reading
// stopped.
TEST_F(CadHostTest, OpensBinaryDxfAndTellsWhereADamagedOneStopped) {
    std::string bin("AutoCAD Binary DXF\r\n\x1a\0", 22);
    auto code = [&bin](int c) {
        bin.push_back(static_cast<char>(c & 0xFF));
        bin.push_back(static_cast<char>(c >> 8));
    };
    auto str = [&](int c, const char* v) {
        code(c);
        bin += v;
        bin.push_back('\0');
    };
    auto real = [&](int c, double v) {
        code(c);
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        bin.append(b, sizeof b);
    };
    str(0, "SECTION");
    str(2, "ENTITIES");
    str(0, "CIRCLE");
    str(8, "0");
    real(10, 500000.0);
    real(20, 3000000.0);
    real(30, 0);
    real(40, 2.5);
    const std::size_t end = bin.size();
    str(0, "ENDSEC");
    str(0, "EOF");
    const std::string file = (dir / "binary.dxf").string();
    std::ofstream(file, std::ios::binary) << bin;
    cadhost::Options open = options;
    open.open = std::wstring(file.begin(), file.end());
    EXPECT_EQ(cadhost::RunScript(L"(setq r (cdr (assoc 40 (entget (entlast)))))\n", open), 0);
    resbuf* r = nullptr;
    ASSERT_EQ(acedEvaluateLisp(L"r", &r), RTNORM);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->resval.rreal, 2.5);
    acutRelRb(r);

    acDocManager->closeAll();
    platform::Interaction::Instance().Reset();
    acedClearCommandLineText();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bin.substr(0, end) + std::string("\x00\x09", 2);
    EXPECT_EQ(cadhost::RunScript(L"", open), 2);
    EXPECT_TRUE(output(L"The file is binary DXF, damaged at byte " + std::to_wstring(end) + L" (group 9, code 2304)"))
        << std::wstring(acedCommandLineText()).size();
    EXPECT_TRUE(output(L"Cannot open "));
}

// A drawing cut off inside its last line (text, or another program's
// binary file cut between two groups) opens with the line before it, and
// the user is told the last one was left out.
TEST_F(CadHostTest, ACutDrawingOpensWithItsWholeRecordsAndSaysWhatItLeftOut) {
    const std::string line = "  0\nLINE\n  8\n0\n 10\n500000\n 20\n3000000\n 11\n500010\n 21\n3000005\n";
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/platform/db/tests/data/binary-cut-after-start-x.dxf",
                     std::ios::binary);
    const std::string binary((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(binary.empty());
    const std::string files[] = {
        "  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nLINE\n  8\n0\n 10\n5000",
        binary,
    };
    for (const std::string& bytes : files) {
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
        acedClearCommandLineText();
        EXPECT_EQ(entitiesAfterOpening(bytes, "cut.dxf"), 1);
        EXPECT_TRUE(output(L"its last record, LINE, is not whole and is left out."))
            << std::wstring(acedCommandLineText()).size();
    }
}

// A drawing with records the reader leaves out (a circle without a radius,
// a layout among the entities) opens with the others, and the user is told
// how many were left out, of what kinds, and where the first is.
TEST_F(CadHostTest, ADrawingWithRecordsLeftOutSaysWhatItLeftOut) {
    const std::string bytes = "  0\nSECTION\n  2\nENTITIES\n"
                              "  0\nLINE\n  8\n0\n 10\n500000\n 20\n3000000\n 11\n500010\n 21\n3000005\n"
                              "  0\nCIRCLE\n  8\n0\n 10\n500000\n 20\n3000000\n 40\n0\n"
                              "  0\nLAYOUT\n  5\n40\n100\nAcDbPlotSettings\n  1\n\n"
                              "  0\nENDSEC\n  0\nEOF\n";
    EXPECT_EQ(entitiesAfterOpening(bytes, "leftout.dxf"), 1);
    EXPECT_TRUE(
        output(L"2 damaged or misplaced records or groups were left out (geometry their kind cannot have, a "
               L"text cut off or a point without its y, a record in a table, section or polyline of another "
               L"kind, a header variable's values past its first, groups after a record's extended data or "
               L"extended data its record refuses, a text's part of another class, a polyline's common group "
               L"outside its entity part, an integer past its code's width, an attribute's tag with a blank; the "
               L"first at line 26)."))
        << std::wstring(acedCommandLineText()).size();
}

// Layers whose names differ by a blank, made with entmake, are two layers
// after SAVEAS and the next opening, each line on its own; a drawing whose
// layers are named alike but for the case of their letters opens with them
// read as one, and says so.
TEST_F(CadHostTest, LayersNamedApartByABlankStayApartThroughASave) {
    const std::string file = (dir / "names.dxf").string();
    const std::wstring wfile(file.begin(), file.end());
    const std::wstring make =
        L"(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
        L"(2 . \"RD\") (70 . 0) (62 . 1) (6 . \"Continuous\")))\n"
        L"(setq made (entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
        L"(2 . \"RD \") (70 . 0) (62 . 3) (6 . \"Continuous\"))))\n"
        L"(entmake '((0 . \"LINE\") (8 . \"RD\") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0)))\n"
        L"(if made (entmake '((0 . \"LINE\") (8 . \"RD \") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))))\n"
        L"(command \"saveas\" \"" + wfile + L"\")\nQUIT\n";
    ASSERT_EQ(cadhost::RunScript(make, options), 0);
    acDocManager->closeAll();
    platform::Interaction::Instance().Reset();
    acedClearCommandLineText();
    cadhost::Options open = options;
    open.open = wfile;
    const std::wstring list =
        L"(setq l \"\" e (tblnext \"LAYER\" T))\n"
        L"(while e (if (wcmatch (strcase (cdr (assoc 2 e))) \"RD*\") (setq l (strcat l \"[\" (cdr (assoc 2 e)) "
        L"\"]\" (itoa (cdr (assoc 62 e)))))) (setq e (tblnext \"LAYER\")))\n"
        L"(setq s (ssget \"X\" (list (cons 0 \"LINE\"))) i 0 w \"\")\n"
        L"(while (and s (< i (sslength s))) (setq w (strcat w \"[\" (cdr (assoc 8 (entget (ssname s i)))) \"]\") "
        L"i (1+ i)))\n";
    ASSERT_EQ(cadhost::RunScript(list, open), 0);
    EXPECT_EQ(eval(L"l"), L"[RD]1[RD ]3");
    EXPECT_EQ(eval(L"w"), L"[RD][RD ]");

    acDocManager->closeAll();
    platform::Interaction::Instance().Reset();
    acedClearCommandLineText();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n"
           "  0\nLAYER\n  2\nRoad\n 70\n0\n 62\n4\n  6\nCONTINUOUS\n  0\nLAYER\n  2\nROAD\n 70\n0\n 62\n5\n  6\n"
           "CONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nROAD\n 10\n0\n 20\n"
           "0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
    ASSERT_EQ(cadhost::RunScript(L"(setq w (cdr (assoc 8 (entget (entlast)))))\n", open), 0);
    EXPECT_EQ(eval(L"w"), L"Road");
    EXPECT_TRUE(output(L"Two records are named alike and were read as one: LAYER \"ROAD\" as \"Road\"."))
        << std::wstring(acedCommandLineText());
}

// A centred text whose file gives no alignment point (as ezdxf writes one
// whose alignment point is its insertion point) opens with its insertion
// point as its alignment point, and SAVEAS writes it there, as ezdxf reads
// the save (it once stood at the origin in both); an INSERT of a block the
// drawing does not define opens with the name the file gives, which SAVEAS
// writes, and the user is told which block is missing.
TEST_F(CadHostTest, ATextWithoutItsAlignmentPointAndAnInsertOfNoBlockOpenAsTheFileHasThem) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/platform/db/tests/data/dxf-text-aligned-no-alignment-point.dxf",
                     std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    const std::string insert = "  0\nSECTION\n  2\nENTITIES\n"
                               "  0\nINSERT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nMARK\n"
                               " 10\n500000\n 20\n3000000\n 30\n0\n  0\nENDSEC\n  0\nEOF\n";
    const struct Row {
        const char* name;
        const std::string& bytes;
        const wchar_t* entity;  // what entget gives of the drawing's last entity
        const wchar_t* told;    // what the open says ("": nothing of this)
        const char* ezdxfReads; // of the save's last entity
    } rows[] = {
        {"aligned.dxf", text, L"TEXT 11:10.000,20.000,0.000", L"", "TEXT 10,20,0\n"},
        {"noblock.dxf", insert, L"INSERT 2:MARK",
         L"1 block reference names a block the drawing does not define (MARK): it draws nothing, and a save "
         L"keeps the name.",
         "INSERT MARK\n"},
    };
    const char* script = "import sys, ezdxf\n"
                         "e = list(ezdxf.readfile(sys.argv[1]).modelspace())[-1]\n"
                         "if e.dxftype() == 'TEXT':\n"
                         "    p = e.dxf.get('align_point', e.dxf.insert)\n"
                         "    print('TEXT %g,%g,%g' % (p.x, p.y, p.z))\n"
                         "else:\n"
                         "    print(e.dxftype(), e.dxf.name)\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        std::ofstream(dir / "last.py") << script;
        const std::filesystem::path file = dir / row.name, saved = dir / (std::string("saved-") + row.name);
        std::ofstream(file, std::ios::binary) << row.bytes;
        cadhost::Options open = options;
        open.open = file.wstring();
        const std::wstring list =
            L"(setq d (entget (entlast)) k (cdr (assoc 0 d)))\n"
            L"(if (= k \"TEXT\") (setq a (cdr (assoc 11 d)) s (strcat k \" 11:\" (rtos (car a) 2 3) \",\" "
            L"(rtos (cadr a) 2 3) \",\" (rtos (caddr a) 2 3))) (setq s (strcat k \" 2:\" (cdr (assoc 2 d)))))\n"
            L"(command \"saveas\" \"" + saved.wstring() + L"\")\n";
        ASSERT_EQ(cadhost::RunScript(list, open), 0);
        EXPECT_EQ(eval(L"s"), row.entity);
        if (*row.told)
            EXPECT_TRUE(output(row.told)) << std::wstring(acedCommandLineText());
        else
            EXPECT_FALSE(output(L"does not define")) << std::wstring(acedCommandLineText());
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, dir / "last.py", saved.string(), out), 0) << out;
        EXPECT_EQ(out, row.ezdxfReads);
    }
}

TEST_F(CadHostTest, ParsesItsCommandLine) {
    const char* ok[] = {"cadhost", "--open", "a.dxf",    "--load", "m1.arx",
                        "--load",  "m2.arx", "--script", "s.scr"};
    cadhost::Options o;
    std::string error;
    ASSERT_TRUE(cadhost::ParseArgs(9, ok, o, error));
    EXPECT_EQ(o.open, L"a.dxf");
    ASSERT_EQ(o.modules.size(), 2u);
    EXPECT_EQ(o.modules[1], L"m2.arx");
    EXPECT_EQ(o.script, L"s.scr");
    const char* missing[] = {"cadhost", "--open"};
    EXPECT_FALSE(cadhost::ParseArgs(2, missing, o, error));
    const char* unknown[] = {"cadhost", "--bogus"};
    EXPECT_FALSE(cadhost::ParseArgs(2, unknown, o, error));
    EXPECT_NE(error.find("--bogus"), std::string::npos);
}

// An unattended run may limit the steps of each LISP expression; there is
// no limit unless asked.
TEST_F(CadHostTest, LispStepLimitForUnattendedRuns) {
    const char* steps[] = {"cadhost", "--lisp-steps", "5000"};
    cadhost::Options o;
    std::string error;
    ASSERT_TRUE(cadhost::ParseArgs(3, steps, o, error));
    EXPECT_EQ(o.lispSteps, 5000);
    EXPECT_EQ(cadhost::Options{}.lispSteps, 0);
    for (const char* bad : {"x", "-1", ""}) {
        const char* args[] = {"cadhost", "--lisp-steps", bad};
        EXPECT_FALSE(cadhost::ParseArgs(3, args, o, error)) << bad;
        EXPECT_NE(error.find("--lisp-steps"), std::string::npos);
    }
    o.echo = false;
    EXPECT_EQ(cadhost::RunScript(L"(while T)\n(setq after 1)\n", o), 1);
    EXPECT_TRUE(output(L"; error: evaluation limit exceeded"));
    EXPECT_EQ(eval(L"after"), L"1");
    // The next run without the option has none.
    acDocManager->closeAll();
    EXPECT_EQ(cadhost::RunScript(L"(setq n 0)\n(repeat 10000 (setq n (1+ n)))\n", options), 0);
    EXPECT_EQ(eval(L"(itoa n)"), L"10000");
}

// The folder of this test program (the test modules and the host program
// are built next to it).
std::string programFolder() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string path(exe, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.find_last_of('/'));
}

// Ctrl+C while a LISP loop runs ends that evaluation with "Function
// cancelled"; the script goes on with its next line.
TEST_F(CadHostTest, CtrlCCancelsARunningLispLoop) {
    std::string tests = programFolder();
    std::filesystem::path scr = dir / "loop.scr";
    std::filesystem::path started = dir / "started";
    std::filesystem::path after = dir / "after";
    {
        std::ofstream f(scr);
        f << "(progn (close (open \"" << started.string() << "\" \"w\")) (setq i 0) (while T (setq i (1+ i))))\n"
          << "(close (open \"" << after.string() << "\" \"w\"))\nQUIT\n";
    }
    std::string host = tests.substr(0, tests.find_last_of('/')) + "/bin/cadhost";
    std::filesystem::path out = dir / "out.txt";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FILE* o = std::freopen(out.string().c_str(), "w", stdout);
        if (o) ::dup2(::fileno(stdout), 2);
        ::execl(host.c_str(), host.c_str(), "--script", scr.string().c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Once the loop runs (the file it makes is there), Ctrl+C.
    for (int i = 0; i < 6000 && !std::filesystem::exists(started); ++i)
        ::usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(started));
    ::kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << text; // not ended by the signal
    EXPECT_EQ(WEXITSTATUS(status), 1) << text; // the loop's line failed
    EXPECT_NE(text.find("; error: Function cancelled"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(after)) << text;
}

// A module whose command and LISP function throw: each line fails, the
// host reports it and runs the rest of the script, the drawing is saved.
TEST_F(CadHostTest, ThrowingModuleDoesNotEndTheHost) {
    std::string tests = programFolder();
    setenv("SUITE_MODULE_PATH", (tests + "/edmodules").c_str(), 1);
    std::filesystem::path dxf = dir / "after.dxf";
    std::filesystem::path scr = dir / "throw.scr";
    {
        std::ofstream f(scr);
        f << "(edthrow_arm \"command\" \"std\")\n"
             "ZZTHROW\n"
             "(edthrow_arm \"function\" \"int\")\n"
             "(edthrow_fn)\n"
             "CIRCLE 500000,3000000 5\n"
             "SAVEAS\n"
          << dxf.string() << "\nQUIT\n";
    }
    std::string host = tests.substr(0, tests.find_last_of('/')) + "/bin/cadhost";
    std::string cmd = "'" + host + "' --load edthrow.arx --script '" + scr.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;    // not ended by a signal
    EXPECT_EQ(WEXITSTATUS(status), 1) << out; // two lines failed
    EXPECT_NE(out.find("; error: exception in command ZZTHROW: edthrow failed"), std::string::npos) << out;
    EXPECT_NE(out.find("; error: exception in function EDTHROW_FN: unknown exception"), std::string::npos)
        << out;
    EXPECT_NE(out.find("cadhost: failed: ZZTHROW"), std::string::npos) << out;
    // Both circles are in the saved drawing (the one ZZTHROW drew and the
    // one after it).
    std::ifstream in(dxf);
    ASSERT_TRUE(in) << out;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t circles = 0;
    for (size_t at = text.find("\nCIRCLE\n"); at != std::string::npos; at = text.find("\nCIRCLE\n", at + 1))
        ++circles;
    EXPECT_EQ(circles, 2u) << out;
}

// Runs bin/cadhost with the arguments and standard input; its output
// (standard output and error) and exit status.
int RunProgram(const std::string& args, const std::string& input, std::string& out) {
    std::string tests = programFolder();
    std::string host = tests.substr(0, tests.find_last_of('/')) + "/bin/cadhost";
    const std::string in = std::filesystem::temp_directory_path() / ("cadhost-in-" + std::to_string(getpid()));
    std::ofstream(in) << input;
    std::string cmd = "SUITE_MODULE_PATH='" + tests + "/edmodules' '" + host + "' " + args + " <'" + in + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    out.clear();
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    int status = pclose(p);
    std::filesystem::remove(in);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CadHostTest, HelpOptionTellsHowToRunAndAnswer) {
    std::string out;
    ASSERT_EQ(RunProgram("--help", "", out), 0) << out;
    for (const char* part : {"--open DRAWING", "--load MODULE", "--script FILE", "--quiet", "--lisp-steps N",
                             "evaluation limit exceeded", "Ctrl+C", "SUITE_MODULE_PATH",
                             "libMODULE.so", "ACAD", "set ID TEXT", "click ID", "file PATH", "Message boxes",
                             "TryAgain", "Exit status", "contextmenu [HANDLE]", "grip drag DX,DY"})
        EXPECT_NE(out.find(part), std::string::npos) << part;
    EXPECT_EQ(RunProgram("--bogus", "", out), 2);
    EXPECT_NE(out.find("cadhost --help"), std::string::npos) << out;
}

// HELP in the program lists a loaded module's command and LISP functions.
TEST_F(CadHostTest, HelpListsALoadedModule) {
    std::string out;
    ASSERT_EQ(RunProgram("--load edthrow.arx", "HELP\n", out), 0) << out;
    EXPECT_NE(out.find("Commands of edthrow"), std::string::npos) << out;
    EXPECT_NE(out.find("ZZTHROW"), std::string::npos) << out;
    EXPECT_NE(out.find("(edthrow_fn)"), std::string::npos) << out;
}

// At the terminal each prompt is printed once, and a message box shows its
// caption, text and buttons and asks until a button is named.
TEST_F(CadHostTest, TerminalPromptsArePrintedOnce) {
    std::string out;
    ASSERT_EQ(RunProgram("", "LINE\n500000,3000000\n500010,3000000\n\nCIRCLE 0,0 1\nQUIT\nmaybe\nno\n", out), 0)
        << out;
    EXPECT_EQ(out.find("command ("), std::string::npos) << out;
    EXPECT_EQ(out.find("prompt ("), std::string::npos) << out;
    size_t prompts = 0;
    for (size_t at = out.find("Specify first point:"); at != std::string::npos;
         at = out.find("Specify first point:", at + 1))
        ++prompts;
    EXPECT_EQ(prompts, 1u) << out;
    EXPECT_NE(out.find("[message box] cadhost"), std::string::npos) << out;
    EXPECT_NE(out.find("[Yes/No/Cancel]"), std::string::npos) << out;
    EXPECT_NE(out.find("answer with one of: Yes/No/Cancel"), std::string::npos) << out;
}

// In a script run by the program a box is printed in every mode, --quiet
// included, and an unanswered one fails the run.
TEST_F(CadHostTest, ScriptBoxesArePrintedAndUnansweredOnesFail) {
    std::filesystem::path scr = dir / "box.scr";
    std::ofstream(scr) << "CIRCLE 0,0 1\nQUIT\n(princ \"\\nFIRST LINE RAN\")\n";
    for (const char* mode : {"", "--quiet "}) {
        std::string out;
        EXPECT_EQ(RunProgram(std::string(mode) + "--script '" + scr.string() + "'", "", out), 1) << out;
        EXPECT_NE(out.find("[message box] cadhost"), std::string::npos) << mode << out;
        EXPECT_NE(out.find("Save changes to"), std::string::npos) << mode << out;
        if (*mode == 0) {
            EXPECT_NE(out.find("FIRST LINE RAN"), std::string::npos) << out;
        }
        EXPECT_NE(out.find("cadhost: failed: QUIT: message box not answered"), std::string::npos) << mode << out;
    }
}

// -GROUP from LISP's command and from typed lines, with the command's
// prefixes: each makes one group of the texts in the order given.
TEST_F(CadHostTest, GroupFromCommandAndFromTypedLines) {
    const wchar_t* script = LR"(TEXT 500000,3000000 2.5 0 道
(setq e1 (entlast))
TEXT 500000,2999997 2.5 0 路
(setq e2 (entlast))
TEXT 500000,2999994 2.5 0 口
(setq e3 (entlast))
(command "_.-group" "_c" "*" "a" e3 e1 e2 "")
._-GROUP
c
G1
two words
ALL

-group
c
G1
)";
    EXPECT_EQ(cadhost::RunScript(script, options), 1);
    // Only the second G1 failed.
    ASSERT_EQ(cadhost::Failures().size(), 1u);
    EXPECT_NE(cadhost::Failures()[0].find(L"-group"), std::wstring::npos);
    struct Made {
        std::wstring name, description;
        std::vector<std::wstring> texts;
    };
    std::vector<Made> made;
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbCurDwg()->getGroupDictionary(dict, AcDb::kForRead), Acad::eOk);
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next()) {
        AcDbGroup* g = nullptr;
        ASSERT_EQ(acdbOpenObject(g, it->objectId(), AcDb::kForRead), Acad::eOk);
        Made m{it->name(), g->description(), {}};
        AcDbObjectIdArray ids;
        g->allEntityIds(ids);
        for (const AcDbObjectId& id : ids) {
            AcDbText* t = nullptr;
            ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
            m.texts.push_back(t->textStringConst());
            t->close();
        }
        g->close();
        made.push_back(m);
    }
    delete it;
    dict->close();
    ASSERT_EQ(made.size(), 2u);
    std::sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.name < b.name; });
    EXPECT_EQ(made[0].name, L"*A1");
    EXPECT_EQ(made[0].description, L"a");
    EXPECT_EQ(made[0].texts, (std::vector<std::wstring>{L"口", L"道", L"路"}));
    EXPECT_EQ(made[1].name, L"G1");
    EXPECT_EQ(made[1].description, L"two words");
    EXPECT_EQ(made[1].texts.size(), 3u);
}

} // namespace
