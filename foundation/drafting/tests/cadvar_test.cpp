// System variables, the command bracket, tolerances and drafting settings,
// the editor reactor and named records.
#include "drafting_test.h"

#include "drafting/arxtrace.h"
#include "drafting/arxutil.h"
#include "drafting/cadvar.h"
#include "drafting/editorreactor.h"
#include "drafting/settings.h"
#include "drafting/ucs.h"

#include "commonkit/debugtrace.h"

#include "db/dbsymtb.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <cmath>

using draftingtest::DraftingTest;

namespace {

// Runs the drafting helpers against a live host and drawing, and checks what they leave behind in
// system variables, layers, undo marks, records and windows. A test usually sets a variable, calls
// a helper directly or through Eval as Lisp, and reads the variable back. Helpers that open a
// message box need their answer queued with Push before the call, or nothing would be there to
// close it. Set0 and Set1 must be paired, and the reactor's on/off switch is shared state, so the
// tests that turn it on turn it off again before they end.
class CadVarTest : public DraftingTest {};

TEST_F(CadVarTest, TypedAccessors) {
    double p[3] = {1, 2, 3};
    EXPECT_EQ(KV::SetCADVar(L"USERI1", 70000), RTNORM); // the low 16 bits
    // 70000 does not fit in 16 bits; 70000 - 65536 = 4464 is what comes back.
    EXPECT_EQ(KV::GetCADIntVar(L"USERI1"), static_cast<short>(70000));
    EXPECT_EQ(KV::SetCADVar(L"USERR1", 2.5), RTNORM);
    EXPECT_EQ(KV::GetCADDblVar(L"USERR1"), 2.5);
    EXPECT_EQ(KV::SetCADVar(L"USERS1", L"text"), RTNORM);
    EXPECT_EQ(KV::GetCADStrVar(L"USERS1"), L"text");
    EXPECT_EQ(KV::SetCADVar(L"INSBASE", p), RTNORM);
    AcGePoint3d q = KV::GetCADPtVar(L"INSBASE");
    EXPECT_EQ(q.z, 3.0);
    int untouched = 42;
    // An unknown name leaves the caller's variable alone, whereas the accessors that return a
    // value fall back to -1 or an empty string.
    EXPECT_NE(KV::GetCADVar(L"NO_SUCH_VARIABLE", untouched), RTNORM);
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(KV::GetCADIntVar(L"NO_SUCH_VARIABLE"), -1);
    EXPECT_EQ(KV::GetCADStrVar(L"NO_SUCH_VARIABLE"), L"");
}

// Only the outermost Set1 restores. THICKNESS goes 2.0, 0.0 at the first Set0, 9.0 inside, still
// 9.0 after the inner Set1, and 2.0 after the outer one. If the inner Set0 or UndoM saved again
// over the first values, the user would get 0.0 back.
TEST_F(CadVarTest, NestedBracketGivesTheUserValuesBack) {
    KV::SetCADVar(L"CMDECHO", 1);
    KV::SetCADVar(L"THICKNESS", 2.0);
    KV::SetCADVar(L"ANGBASE", 0.5);
    KV::Set0();
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 0);
    EXPECT_EQ(KV::GetCADDblVar(L"THICKNESS"), 0.0);
    KV::UndoM(); // saves and neutralises again inside the bracket
    KV::Set0();
    KV::SetCADVar(L"THICKNESS", 9.0);
    KV::Set1(); // inner: nothing written back yet
    EXPECT_EQ(KV::GetCADDblVar(L"THICKNESS"), 9.0);
    KV::Set1();
    EXPECT_EQ(KV::GetCADDblVar(L"THICKNESS"), 2.0);
    EXPECT_EQ(KV::GetCADDblVar(L"ANGBASE"), 0.5);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    // The current layer is not among the restored values: the bracket ends with the common layer
    // current.
    EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), L"PP-COM");
}

TEST_F(CadVarTest, BracketThroughLisp) {
    KV::SetCADVar(L"ELEVATION", 4.0);
    Eval(L"(kv_set0)");
    EXPECT_EQ(KV::GetCADDblVar(L"ELEVATION"), 0.0);
    // The mark is set while ELEVATION is already 0, so the 4.0 checked below shows that it did not
    // replace the saved value.
    Eval(L"(kv_undom)");
    Eval(L"(kv_set1)");
    EXPECT_EQ(KV::GetCADDblVar(L"ELEVATION"), 4.0);
}

TEST_F(CadVarTest, TextHeightAndDecimalsLiveInTheDrawing) {
    // Zero is not a usable height, so the getter falls back to 3.5 and also writes that into the
    // drawing, as the next two checks show.
    KV::SetCADVar(L"USERR5", 0.0);
    EXPECT_EQ(KV::GetTextHigh(), 3.5);
    EXPECT_EQ(KV::GetCADDblVar(L"USERR5"), 3.5);
    EXPECT_FALSE(KV::SetTextHigh(0.0));
    // The same repair for the decimals: a stored 6 is read as 3 and overwritten with 3. The
    // setters refuse bad input instead, here a height of 0 and a count of -1.
    KV::SetCADVar(L"USERI4", 6);
    EXPECT_EQ(KV::GetBZXSW(), 3);
    EXPECT_EQ(KV::GetCADIntVar(L"USERI4"), 3);
    EXPECT_FALSE(KV::SetBZXSW(-1));
    EXPECT_EQ(Eval(L"(kv_settexthigh 5)"), L"T");
    EXPECT_EQ(Eval(L"(kv_gettexthigh)"), L"5.0");
}

TEST(Angles, NormalisingAndTextDirections) {
    EXPECT_DOUBLE_EQ(KV::MakeAngleIn2PI(-ge::kPi / 2), 3 * ge::kPi / 2);
    EXPECT_DOUBLE_EQ(KV::MakeAngleIn2PI(7), 7 - 2 * ge::kPi);
    // A full turn stays a full turn and is not folded to 0, so the upper end of the range is
    // included.
    EXPECT_DOUBLE_EQ(KV::MakeAngleIn2PI(2 * ge::kPi), 2 * ge::kPi);
    struct Case {
        double angle, right, top;
    } cases[] = {{ge::kPi, 0, ge::kPi / 2}, {0, 0, ge::kPi / 2}, {ge::kPi / 2, ge::kPi / 2, ge::kPi}};
    // An angle of 180 degrees gives right 0 and top 90, the same pair as angle 0, so text on a
    // line drawn backwards still reads upright. The -1 start values show that both outputs are
    // written.
    for (const Case& c : cases) {
        double right = -1, top = -1;
        KV::GetRightTopAngles(c.angle, right, top);
        EXPECT_NEAR(right, c.right, 1e-12) << c.angle;
        EXPECT_NEAR(top, c.top, 1e-12) << c.angle;
    }
    EXPECT_NEAR(KV::TransAngleInPI(-ge::kPi / 4), 3 * ge::kPi / 4, 1e-12);
    // The point (5, 5) drops onto the line from a to b at (5, 0). The foot is written to out even
    // though the call returns false.
    double p[3] = {5, 5, 0}, a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, out[3];
    EXPECT_FALSE(KV::Qtyd(p, a, b, out));
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(out[1], 0.0);
}

// A distance equal to the tolerance does not count as equal. 0.5 is exact in binary, so rounding
// cannot blur this boundary case.
TEST_F(CadVarTest, PointToleranceIsStrict) {
    KV::SetPointEQ(0.5);
    EXPECT_FALSE(KV::IsPointEQ(AcGePoint3d(0, 0, 0), AcGePoint3d(0.5, 0, 0)));
    EXPECT_TRUE(KV::IsPointEQ(AcGePoint3d(0, 0, 0), AcGePoint3d(0.4, 0, 0)));
    KV::SetVectorEQ(0.01);
    EXPECT_EQ(KV::GetVectorEQ(), 0.01);
}

TEST_F(CadVarTest, WorldUcsChangesNothing) {
    AcGePoint3d p(1, 2, 3);
    EXPECT_EQ(KV::wcs2ucsPt3(p), p);
    EXPECT_EQ(KV::ucsAngleXZ(30), 30);
    EXPECT_EQ(KV::wcs2ucsAry(AcGePoint3dArray()).length(), 0);
    // The UCS is turned by 90 degrees, its X axis along world Y. World (0, 1, 0) therefore becomes
    // (1, 0, 0), and converting it back must return the world point.
    Db()->setUcs(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
    EXPECT_NEAR(KV::ucsAngleXZ(30), -60, 1e-9);
    AcGePoint3d u = KV::wcs2ucsPt3(AcGePoint3d(0, 1, 0));
    EXPECT_NEAR(u.x, 1, 1e-12);
    EXPECT_NEAR(KV::ucs2wcsPt3(u).y, 1, 1e-12);
}

TEST_F(CadVarTest, EditorReactorSwitchesSnapsForWholeListedNames) {
    KVEditorReactor* reactor = KV::EditorReactor();
    ASSERT_NE(reactor, nullptr);
    KV::SetCADVar(L"OSMODE", 37);
    reactor->commandWillStart(L"LINE"); // the switch is off
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);

    // Without an argument the Lisp call switches the reactor on; nil switches it off.
    Eval(L"(kv_enableeditorreactor)");
    struct Case {
        const wchar_t* command;
        bool listed;
    } cases[] = {{L"LINE", true}, {L"line", true}, {L"INS", false}, {L"LINES", false}, {L"PLINE", true}};
    for (const Case& c : cases) {
        reactor->commandWillStart(c.command);
        EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), c.listed ? 0 : 37) << platform::WideToUtf8(c.command);
        // Called for unlisted commands as well: with nothing saved at the start, the end must
        // leave OSMODE at 37.
        reactor->commandEnded(c.command);
        EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
    }
    reactor->commandWillStart(L"TEXT");
    // While the command runs, the value to be restored can be read from this Lisp variable,
    // although OSMODE itself is 0.
    EXPECT_EQ(Eval(L"kv_pub_osmode_value"), L"37");
    reactor->commandCancelled(L"TEXT");
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
    Eval(L"(kv_enableeditorreactor nil)");
    reactor->commandWillStart(L"LINE");
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
}

// The return value tells the cases apart: 1 for stored data, 2 for a null list, which empties the
// record, and -1 for a refusal. Names may have 31 characters; 32 are refused.
TEST_F(CadVarTest, NamedRecords) {
    resbuf* data = acutBuildList(1, L"a", 40, 1.5, 0);
    EXPECT_EQ(KV::SetXRecord(L"D", CString(L'x', 31), data), 1);
    resbuf* back = nullptr;
    EXPECT_TRUE(KV::GetXRecord(L"D", CString(L'x', 31), back));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rbnext->resval.rreal, 1.5);
    // The list handed out by GetXRecord belongs to the caller. The one given to SetXRecord stays
    // the caller's too, which is why data can be used again and is released here in the test.
    acutRelRb(back);

    platform::Interaction::Instance().Push(L"ok");
    EXPECT_EQ(KV::SetXRecord(CString(L'x', 32), L"R", data), -1);
    acutRelRb(data);

    platform::Interaction::Instance().Push(L"ok");
    resbuf* bad = acutBuildList(1, L"a", 40, 1.5, 0);
    bad->rbnext->rbnext = acutNewRb(RTSHORT);
    bad->rbnext->rbnext->restype = 20; // no value type
    EXPECT_EQ(KV::SetXRecord(L"D", L"R2", bad), -1);
    acutRelRb(bad);
    // The refused list still leaves a record behind, but an empty one: the lookup succeeds and
    // back, which held the released list, is set to null.
    EXPECT_TRUE(KV::GetXRecord(L"D", L"R2", back));
    EXPECT_EQ(back, nullptr);

    EXPECT_EQ(KV::SetXRecord(L"D", CString(L'x', 31), nullptr), 2);
    EXPECT_TRUE(KV::GetXRecord(L"D", CString(L'x', 31), back));
    EXPECT_EQ(back, nullptr);
}

TEST_F(CadVarTest, IniListsThroughLisp) {
    draftingtest::WriteText(L"T:\\data\\a.ini", L"[OLD]\r\nK=1\r\n");
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\a.ini" "Sect" "A" 1.5 "B" 2 "C" "x"))"), L"T");
    // The real was stored as text with four decimals, and the section is found whatever its case.
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\a.ini" "SECT" "A" "C"))"), LR"~((("A" "1.5000") ("C" "x")))~");
    // A key without a value is reported on the command line, yet the call still returns T. A key
    // that is not a string, as in the later call with 1 and 2, gives nil.
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\a.ini" "Sect" "D"))"), L"T");
    EXPECT_NE(Printed().find(L"参数个数不配对！"), std::wstring::npos);
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\a.ini" "Sect" 1 2))"), L"nil");
    // With no key named, the items of the section go: A then reads as an empty string.
    EXPECT_EQ(Eval(LR"((kv_deliniitem "T:\\data\\a.ini" "Sect"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\a.ini" "SECT" "A"))"), LR"~((("A" "")))~");
    EXPECT_TRUE(KV::IsLoadedArx(L"drafting"));
    EXPECT_TRUE(KV::IsLoadedArx(L"DRAFTING.arx"));
}

// The command-line trace stays silent with only the CAD switch on and prints once the EXE switch
// is on as well. The dialog does not follow its switches.
TEST_F(CadVarTest, TraceFollowsTheSwitches) {
    SetDSCommandLineToEXE(false);
    SetDSCommandLineToCAD(true);
    DebugARXPrintf(5);
    EXPECT_EQ(Printed(), L"");
    SetDSCommandLineToEXE(true);
    DebugARXPrintf(5);
    EXPECT_EQ(Printed(), L"\n 调试信息.整数：[5] ");
    SetDSCommandLineToCAD(false);
    SetDSCommandLineToEXE(false);
    SetDSDialogToEXE(false);
    SetDSDialogToCAD(false);
    platform::Interaction::Instance().Push(L"ok");
    DebugARXMsgBox(2.5); // shown although both switches are off
    // The queued answer is used up, which proves that the box really appeared.
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

} // namespace

#include "commonkit/inisetting.h"

namespace {

TEST_F(CadVarTest, SystemFilesMustExist) {
    draftingtest::WriteText(L"T:\\data\\present.txt", L"x");
    // The path has blanks around it and B has no value; neither makes the check fail. Only a named
    // file that does not exist does, as C shows below.
    draftingtest::WriteText(L"T:\\data\\sys.ini", L"[SystemFiles]\r\nA= T:\\data\\present.txt \r\nB=\r\n");
    ASSERT_TRUE(KV::SysINI().SetFilePath(L"T:\\data\\sys.ini"));
    EXPECT_TRUE(KV::CheckSystemFiles());
    draftingtest::WriteText(L"T:\\data\\sys.ini",
                            L"[SystemFiles]\r\nA=T:\\data\\present.txt\r\nC=T:\\data\\gone.txt\r\n");
    ASSERT_TRUE(KV::SysINI().SetFilePath(L"T:\\data\\sys.ini"));
    EXPECT_FALSE(KV::CheckSystemFiles());
    EXPECT_TRUE(KV::IsDL());
}

} // namespace

#include "drafting/entcreate.h"

#include "commonkit/strtools.h"

#include "base/interaction.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"

#include <algorithm>

namespace {

// Transcript lines of the command-line window since the last reset.
std::vector<std::wstring> CommandLineKeys() {
    // Searching with rfind from position 0 matches the prefix only at the start of a line.
    std::vector<std::wstring> keys;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[command line]", 0) == 0) keys.push_back(line);
    return keys;
}

TEST_F(CadVarTest, KeysTypedIntoTheDocumentWindow) {
    struct Case {
        const wchar_t* text;
        bool enter;
        std::vector<std::wstring> keys;
    } cases[] = {
        {L"", true, {L"[command line] enter"}},
        {L"ZOOM", true, {L"[command line] typed ZOOM", L"[command line] enter"}},
        {nullptr, true, {L"[command line] enter"}},
        {L"AB", false, {}},
    };
    // An empty or null text still presses Enter. Without Enter the text is left waiting and no key
    // line is logged, so AB has to be the last case for the clearing below to have something to
    // drop.
    for (const Case& c : cases) {
        platform::Interaction::Instance().Reset();
        EXPECT_TRUE(KV::SendMsgToAcad(c.text, c.enter));
        EXPECT_EQ(CommandLineKeys(), c.keys) << (c.text ? platform::WideToUtf8(c.text) : "null");
    }
    platform::Interaction::Instance().Reset();
    EXPECT_TRUE(KV::ClearAcadCmdLine()); // also drops the "AB" left typed
    EXPECT_EQ(CommandLineKeys(), (std::vector<std::wstring>{L"[command line] esc", L"[command line] esc"}));
}

TEST_F(CadVarTest, UndoMarksKeepTheUserVariables) {
    KV::SetCADVar(L"THICKNESS", 1.5);
    KV::SetCADVar(L"CMDECHO", 1);
    int before = KV::GetCADIntVar(L"UNDOMARKS");
    EXPECT_EQ(KV::GetCADIntVar(L"UNDOCTL"), 5); // no UNDO command is needed
    // ClearUNDO reports the number of marks and leaves it as it was, since one UndoM afterwards
    // gives before + 1.
    EXPECT_EQ(KV::ClearUNDO(), before);
    KV::UndoM();
    EXPECT_EQ(KV::GetCADIntVar(L"UNDOMARKS"), before + 1);
    KV::UndoMGE(); // undo on and no group open: no command, the echo stays
    EXPECT_EQ(KV::GetCADDblVar(L"THICKNESS"), 1.5);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    ASSERT_NE(KV::CadVarKeeper(), nullptr);
    // Depth 0 means that the helpers closed each bracket they opened; a leftover level would keep
    // a later Set1 from restoring.
    EXPECT_EQ(KV::CadVarKeeper()->Depth(), 0);
}

// The marks a program sets and goes back to are its own steps: with the
// user's echo on, the command line shows neither UNDO's prompts nor "Mark
// encountered", and the echo stays on.
TEST_F(CadVarTest, UndoMarksShowNothingOnTheCommandLine) {
    KV::SetCADVar(L"CMDECHO", 1);
    suitetest::CommandLineText();
    KV::UndoM();
    // Something must be drawn after the mark, so that going back to it has a visible effect.
    Eval(L"(entmake '((0 . \"CIRCLE\") (10 500000.0 3000000.0 0.0) (40 . 1.0)))");
    KV::UndoB();
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_EQ(shown.find(L"Enter the number of operations to undo"), std::wstring::npos) << platform::WideToUtf8(shown);
    EXPECT_EQ(shown.find(L"Mark encountered"), std::wstring::npos) << platform::WideToUtf8(shown);
    EXPECT_EQ(Eval(L"(entnext)"), L"nil"); // the circle was taken back
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

// UndoMGS opens an undo group and UndoMGE closes it: one U takes back
// everything between them. With undo turned off first, UndoMGS turns it on
// and opens the group without the host asking anything more, and the circle
// drawn while undo was off stays.
TEST_F(CadVarTest, UndoGroupOfTheHelpers) {
    // Counts by walking the drawing with entnext, which passes over erased entities, so a circle
    // taken back by U no longer counts. The result is text, as Eval returns it.
    auto count = [this] {
        return Eval(L"(setq n 0 e (entnext)) (while e (setq n (1+ n) e (entnext e))) n");
    };
    const struct Row {
        const char* name;
        bool undoOff;
    } rows[] = {{"undo on", false}, {"undo turned off", true}};
    for (const Row& row : rows) {
        // Both rows share one drawing, so what the previous row left is erased first.
        Eval(L"(setq e (entnext)) (while e (entdel e) (setq e (entnext)))");
        if (row.undoOff) {
            Eval(L"(command \"undo\" \"c\" \"none\")");
            ASSERT_EQ(KV::GetCADIntVar(L"UNDOCTL") & 1, 0) << row.name;
        }
        Eval(L"(command \"circle\" \"0,0\" \"1\")");
        KV::UndoMGS();
        EXPECT_EQ(Eval(L"(getvar \"CMDACTIVE\")"), L"0") << row.name;
        // Bit 1 says that undo is on and bit 8 that a group is open, so 9 asks for both at once.
        // After UndoMGE bit 8 must be gone.
        EXPECT_EQ(KV::GetCADIntVar(L"UNDOCTL") & 9, 9) << row.name;
        Eval(L"(command \"circle\" \"5,0\" \"1\")");
        Eval(L"(command \"circle\" \"9,0\" \"1\")");
        KV::UndoMGE();
        EXPECT_EQ(KV::GetCADIntVar(L"UNDOCTL") & 8, 0) << row.name;
        EXPECT_EQ(count(), L"3") << row.name;
        // Three circles stand here, one drawn before the group and two inside it. A single U
        // removes the two and leaves 1; had the group not held, 2 would remain.
        Eval(L"(command \"u\")");
        EXPECT_EQ(count(), L"1") << row.name;
    }
}

TEST_F(CadVarTest, CommonLayerIsMadeUsableAndCurrent) {
    // PP-COM off, frozen and locked: it is turned on, thawed, unlocked and
    // made current.
    Eval(L"(command \"LAYER\" \"M\" \"PP-COM\" \"\")");
    // Another layer has to be current first, because the host does not freeze the current layer.
    Eval(L"(command \"LAYER\" \"M\" \"WORK\" \"\")");
    Eval(L"(command \"LAYER\" \"OFF\" \"PP-COM\" \"F\" \"PP-COM\" \"LO\" \"PP-COM\" \"\")");
    // The bare pair is enough to trigger the layer repair; nothing needs to be drawn in between.
    KV::Set0();
    KV::Set1();
    EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), L"PP-COM");
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(table->getAt(L"PP-COM", layer, AcDb::kForRead), Acad::eOk);
    table->close();
    EXPECT_FALSE(layer->isOff());
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_FALSE(layer->isLocked());
    layer->close();
}

TEST_F(CadVarTest, ZoomToExtentsWithAMargin) {
    double centre[3];
    KV::GetCADVar(L"VIEWCTR", centre);
    KV::SetCADVar(L"CMDECHO", 1);
    KV::ZoomE(); // an empty drawing: the view stays
    double after[3];
    KV::GetCADVar(L"VIEWCTR", after);
    EXPECT_EQ(after[0], centre[0]);
    AcDbObjectId id;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0), id));
    ASSERT_EQ(Db()->updateExt(true), Acad::eOk); // the host keeps the extents lazily
    Eval(L"(command \"KVZZ\")");
    KV::GetCADVar(L"VIEWCTR", after);
    // The line spans 100 by 50, so the centre must be (50, 25). A view height of exactly 50 would
    // fit it without any margin.
    EXPECT_NEAR(after[0], 50, 1e-6);
    EXPECT_NEAR(after[1], 25, 1e-6);
    EXPECT_GT(KV::GetCADDblVar(L"VIEWSIZE"), 50.0); // the margin
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

TEST_F(CadVarTest, RedrawEverySelectedEntity) {
    AcDbObjectId a, b;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), a));
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0), b));
    Eval(L"(setq ss (ssget \"X\"))");
    resbuf* ss = nullptr;
    ASSERT_EQ(acedGetSym(L"ss", &ss), RTNORM);
    // The selection set name in resval is only meaningful for this type. It lives in the resbuf,
    // so ss is released after the redraw.
    ASSERT_EQ(ss->restype, RTPICKS);
    // The log is emptied first so that only the records of this call are counted, one for each of
    // the two lines.
    ed::ClearTransientGraphics();
    KV::RedrawSS(ss->resval.rlname, 3);
    int highlighted = 0;
    for (const auto& r : ed::TransientLog())
        highlighted += r.kind == ed::TransientRecord::kRedraw && r.mode == 3;
    EXPECT_EQ(highlighted, 2);
    acutRelRb(ss);
    ed::ClearTransientGraphics();
}

// The width grows in proportion to the last argument: factor 2 gives twice the width of factor 1.
// A factor of -1 stands for the configured one, GetTextWidthFactor.
TEST_F(CadVarTest, TextWidthFromTheHostsTextBox) {
    double width = -1;
    ASSERT_TRUE(KV::GetTextWidth(L"AB", 2.0, width, 1.0));
    double wider = -1;
    ASSERT_TRUE(KV::GetTextWidth(L"AB", 2.0, wider, 2.0));
    EXPECT_NEAR(wider, 2 * width, 1e-9);
    EXPECT_GT(width, 0.0);
    double configured = -1;
    ASSERT_TRUE(KV::GetTextWidth(L"AB", 2.0, configured, -1.0));
    EXPECT_NEAR(configured, width * KV::GetTextWidthFactor(), 1e-9);
}

TEST_F(CadVarTest, ReactorOnTheHostsEditor) {
    KVEditorReactor* reactor = KV::EditorReactor();
    ASSERT_NE(reactor, nullptr);
    EXPECT_TRUE(reactor->Attached());
    Eval(L"(kv_enableeditorreactor T)");
    KV::SetCADVar(L"OSMODE", 37);
    // LINE run by the host: the snaps are off while it runs and come back.
    Eval(L"(command \"LINE\" '(0 0) '(10 0) \"\")");
    EXPECT_EQ(Eval(L"kv_pub_osmode_value"), L"37");
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
    EXPECT_FALSE(reactor->RestorePending());
    // A command that is not listed leaves OSMODE alone.
    KV::SetCADVar(L"OSMODE", 5);
    Eval(L"(command \"CIRCLE\" '(0 0) 3)");
    // Still the 37 saved for LINE, although OSMODE was 5 when CIRCLE ran: an unlisted command
    // saves nothing.
    EXPECT_EQ(Eval(L"kv_pub_osmode_value"), L"37");
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 5);
    // U after a listed start drops the pending restore.
    reactor->commandWillStart(L"PLINE");
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 0);
    reactor->commandWillStart(L"U");
    reactor->commandEnded(L"U");
    // OSMODE stays 0 and the 5 from before PLINE is not written back, because the end of U finds
    // no restore pending.
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 0);
    // The switch outlives this test, and EditorReactorSwitchesSnapsForWholeListedNames expects it
    // to be off when it starts.
    Eval(L"(kv_enableeditorreactor nil)");
}

TEST_F(CadVarTest, ScreenHandedBetweenTheHostAndOwnWindows) {
    CWnd own;
    ASSERT_TRUE(own.CreateEx(0, nullptr, L"own", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
    HWND main = adsw_acadMainWnd();
    // Works like a modal dialog: the host's main window is disabled while the own window is shown
    // and in front. ShowCadWindows must follow, or the host would stay disabled.
    KV::ShowMyWindowsAsModal(&own);
    EXPECT_FALSE(::IsWindowEnabled(main));
    EXPECT_TRUE(own.IsWindowVisible());
    EXPECT_EQ(::GetForegroundWindow(), own.GetSafeHwnd());
    KV::ShowCadWindows(&own);
    EXPECT_TRUE(::IsWindowEnabled(main));
    EXPECT_FALSE(own.IsWindowVisible());
    EXPECT_EQ(::GetForegroundWindow(), main);
    KV::ShowMyWindowsAsModal(nullptr); // no own window: the host stays usable
    EXPECT_TRUE(::IsWindowEnabled(main));
    own.DestroyWindow();
}

} // namespace

namespace {

TEST_F(CadVarTest, ReactorCommandListFromTheSystemSettings) {
    draftingtest::WriteText(L"T:\\data\\sys.ini", L"[cmdreactor]\r\ncmd=arc, Circle\r\n");
    // The settings file has to be in place before the reactor is constructed, since the
    // constructor reads the list from it.
    ASSERT_TRUE(KV::SysINI().SetFilePath(L"T:\\data\\sys.ini"));
    KVEditorReactor reactor(false); // reads the list; not attached to the editor
    EXPECT_FALSE(reactor.Attached());
    EXPECT_EQ(KVEditorReactor::CommandList(), L"ARC, CIRCLE");
    KVEditorReactor::SetEnabled(true);
    KV::SetCADVar(L"OSMODE", 7);
    struct Case {
        const wchar_t* command;
        int osmodeWhileRunning;
    } cases[] = {{L"ARC", 0}, {L"CIRCLE", 0}, {L"LINE", 7}, {L"AR", 7}};
    // The configured list replaces the usual one, so LINE is no longer switched. AR is only the
    // beginning of ARC and does not match either. A failed command restores OSMODE just as an
    // ended or cancelled one does.
    for (const Case& c : cases) {
        reactor.commandWillStart(c.command);
        EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), c.osmodeWhileRunning) << platform::WideToUtf8(c.command);
        reactor.commandFailed(c.command);
        EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 7);
    }
    KVEditorReactor::SetEnabled(false);
}

} // namespace
