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
#include "mfc/collections.h"

#include <cmath>

using draftingtest::DraftingTest;

namespace {

class CadVarTest : public DraftingTest {};

TEST_F(CadVarTest, TypedAccessors) {
    double p[3] = {1, 2, 3};
    EXPECT_EQ(KV::SetCADVar(L"USERI1", 70000), RTNORM); // the low 16 bits
    EXPECT_EQ(KV::GetCADIntVar(L"USERI1"), static_cast<short>(70000));
    EXPECT_EQ(KV::SetCADVar(L"USERR1", 2.5), RTNORM);
    EXPECT_EQ(KV::GetCADDblVar(L"USERR1"), 2.5);
    EXPECT_EQ(KV::SetCADVar(L"USERS1", L"text"), RTNORM);
    EXPECT_EQ(KV::GetCADStrVar(L"USERS1"), L"text");
    EXPECT_EQ(KV::SetCADVar(L"INSBASE", p), RTNORM);
    AcGePoint3d q = KV::GetCADPtVar(L"INSBASE");
    EXPECT_EQ(q.z, 3.0);
    int untouched = 42;
    EXPECT_NE(KV::GetCADVar(L"NO_SUCH_VARIABLE", untouched), RTNORM);
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(KV::GetCADIntVar(L"NO_SUCH_VARIABLE"), -1);
    EXPECT_EQ(KV::GetCADStrVar(L"NO_SUCH_VARIABLE"), L"");
}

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
    EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), L"PP-COM");
}

TEST_F(CadVarTest, BracketThroughLisp) {
    KV::SetCADVar(L"ELEVATION", 4.0);
    Eval(L"(kv_set0)");
    EXPECT_EQ(KV::GetCADDblVar(L"ELEVATION"), 0.0);
    Eval(L"(kv_undom)");
    Eval(L"(kv_set1)");
    EXPECT_EQ(KV::GetCADDblVar(L"ELEVATION"), 4.0);
}

TEST_F(CadVarTest, TextHeightAndDecimalsLiveInTheDrawing) {
    KV::SetCADVar(L"USERR5", 0.0);
    EXPECT_EQ(KV::GetTextHigh(), 3.5);
    EXPECT_EQ(KV::GetCADDblVar(L"USERR5"), 3.5);
    EXPECT_FALSE(KV::SetTextHigh(0.0));
    KV::SetCADVar(L"USERI4", 6);
    EXPECT_EQ(KV::GetBZXSW(), 3);
    EXPECT_EQ(KV::GetCADIntVar(L"USERI4"), 3);
    EXPECT_FALSE(KV::SetBZXSW(-1));
    EXPECT_EQ(Eval(L"(kv_settexthigh 5)"), L"T");
    EXPECT_EQ(Eval(L"(kv_gettexthigh)"), L"5.0");
}

TEST(Angles, NormalisingAndTextDirections) {
    EXPECT_DOUBLE_EQ(KV::MakeAngleIn2PI(-M_PI / 2), 3 * M_PI / 2);
    EXPECT_DOUBLE_EQ(KV::MakeAngleIn2PI(7), 7 - 2 * M_PI);
    EXPECT_DOUBLE_EQ(KV::MakeAngleIn2PI(2 * M_PI), 2 * M_PI);
    struct Case {
        double angle, right, top;
    } cases[] = {{M_PI, 0, M_PI / 2}, {0, 0, M_PI / 2}, {M_PI / 2, M_PI / 2, M_PI}};
    for (const Case& c : cases) {
        double right = -1, top = -1;
        KV::GetRightTopAngles(c.angle, right, top);
        EXPECT_NEAR(right, c.right, 1e-12) << c.angle;
        EXPECT_NEAR(top, c.top, 1e-12) << c.angle;
    }
    EXPECT_NEAR(KV::TransAngleInPI(-M_PI / 4), 3 * M_PI / 4, 1e-12);
    double p[3] = {5, 5, 0}, a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, out[3];
    EXPECT_FALSE(KV::Qtyd(p, a, b, out));
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(out[1], 0.0);
}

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

    Eval(L"(kv_enableeditorreactor)");
    struct Case {
        const wchar_t* command;
        bool listed;
    } cases[] = {{L"LINE", true}, {L"line", true}, {L"INS", false}, {L"LINES", false}, {L"PLINE", true}};
    for (const Case& c : cases) {
        reactor->commandWillStart(c.command);
        EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), c.listed ? 0 : 37) << platform::WideToUtf8(c.command);
        reactor->commandEnded(c.command);
        EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
    }
    reactor->commandWillStart(L"TEXT");
    EXPECT_EQ(Eval(L"kv_pub_osmode_value"), L"37");
    reactor->commandCancelled(L"TEXT");
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
    Eval(L"(kv_enableeditorreactor nil)");
    reactor->commandWillStart(L"LINE");
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
}

TEST_F(CadVarTest, NamedRecords) {
    resbuf* data = acutBuildList(1, L"a", 40, 1.5, 0);
    EXPECT_EQ(KV::SetXRecord(L"D", CString(L'x', 31), data), 1);
    resbuf* back = nullptr;
    EXPECT_TRUE(KV::GetXRecord(L"D", CString(L'x', 31), back));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rbnext->resval.rreal, 1.5);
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
    EXPECT_TRUE(KV::GetXRecord(L"D", L"R2", back));
    EXPECT_EQ(back, nullptr);

    EXPECT_EQ(KV::SetXRecord(L"D", CString(L'x', 31), nullptr), 2);
    EXPECT_TRUE(KV::GetXRecord(L"D", CString(L'x', 31), back));
    EXPECT_EQ(back, nullptr);
}

TEST_F(CadVarTest, IniListsThroughLisp) {
    draftingtest::WriteText(L"T:\\data\\a.ini", L"[OLD]\r\nK=1\r\n");
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\a.ini" "Sect" "A" 1.5 "B" 2 "C" "x"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\a.ini" "SECT" "A" "C"))"), LR"~((("A" "1.5000") ("C" "x")))~");
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\a.ini" "Sect" "D"))"), L"T");
    EXPECT_NE(Printed().find(L"参数个数不配对！"), std::wstring::npos);
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\a.ini" "Sect" 1 2))"), L"nil");
    EXPECT_EQ(Eval(LR"((kv_deliniitem "T:\\data\\a.ini" "Sect"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\a.ini" "SECT" "A"))"), LR"~((("A" "")))~");
    EXPECT_TRUE(KV::IsLoadedArx(L"drafting"));
    EXPECT_TRUE(KV::IsLoadedArx(L"DRAFTING.arx"));
}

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
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
}

} // namespace

#include "commonkit/inisetting.h"

namespace {

TEST_F(CadVarTest, SystemFilesMustExist) {
    draftingtest::WriteText(L"T:\\data\\present.txt", L"x");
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
