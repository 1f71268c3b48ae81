// The road-based dialogs driven as the user does: the new stake code and
// its checks, the grade-point files of the junction roads with the road
// file they write, the board sizes and the corner elevation files.
#include "junctionwork/stakes/stakedlgs.h"

#include "junctionwork/stakes/junctionstakes.h"

#include "junctiontest.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using junctionwork::CBgJsDlg;
using junctionwork::CBkhfDlg;
using junctiontest::kX0;
using junctiontest::kY0;

class StakeDialogsTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        KV::CreateLayer(L"RROAD", L"Continuous", 7, false);
    }
    static int Shown(const wchar_t* text) {
        int n = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) ++n;
        return n;
    }
    // A ridge line of the junction road `code`.
    static void Ridge(const wchar_t* app, const wchar_t* road, double y) {
        AcDbObjectId id;
        auto* line = new AcDbLine(AcGePoint3d(kX0, kY0 + y, 0), AcGePoint3d(kX0 + 50, kY0 + y, 0));
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        line->setLayer(L"RROAD");
        acdbRegApp(app);
        ads_point range = {0, 50, 0};
        resbuf* data = acutBuildList(1001, app, 1000, road, 1010, range, 1070, static_cast<short>(1), 0);
        line->setXData(data);
        acutRelRb(data);
        line->close();
    }
};

TEST_F(StakeDialogsTest, NewStakeCodeChecks) {
    Ridge(L"JCKZH_B7", L" 支路 ", 0);
    const struct {
        const wchar_t* code;
        const wchar_t* name;
        const wchar_t* refusal; // null: closes
    } rows[] = {
        {L"A12", L"主路", nullptr},
        {L" A123 ", L"主路", nullptr},
        {L"A1234", L"主路", L"桩号代号不能超过四个字符! 请重输!"},
        {L"A-1", L"主路", L"桩号代号只能由英文字母和数字组成! 请重输!"},
        {L"A中", L"主路", L"桩号代号只能由英文字母和数字组成! 请重输!"},
        {L"b7", L"主路", L"输入的桩号代号不能与已有桩号代号重复! 请重输!"},
        {L"", L"主路", L"桩号代号不能为空! 请重输!"},
        {L"A9", L"  ", L"道路名称不能为空! 请重输!"},
    };
    for (const auto& row : rows) {
        const int before = row.refusal != nullptr ? Shown(row.refusal) : 0;
        if (row.refusal == nullptr) {
            Script(step::Lines({step::Set(210, row.code), step::Set(211, row.name), L"ok"}));
            std::wstring code(row.code);
            code.erase(0, code.find_first_not_of(L' '));
            code.erase(code.find_last_not_of(L' ') + 1);
            EXPECT_EQ(Eval(L"(dljck_newstake)"), L"(\"" + code + L"\" \"主路\")") << row.code;
        } else {
            Script(step::Lines({step::Set(210, row.code), step::Set(211, row.name), L"ok", L"OK", L"cancel"}));
            EXPECT_EQ(Eval(L"(dljck_newstake)"), L"nil") << row.code;
            EXPECT_EQ(Shown(row.refusal) - before, 1) << row.code;
        }
    }
}

TEST_F(StakeDialogsTest, NewStakeListsEachRoadOnce) {
    Ridge(L"JCKZH_B7", L" 支路 ", 0);
    Ridge(L"JCKZH_B7", L"支路", 10);
    Ridge(L"JCKZH_C2", L"横路", 20);
    junctionwork::CDefineZhDlg dialog;
    Script(L"cancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(dialog.m_codes.GetSize(), 2);
    EXPECT_EQ(dialog.m_codes[0], L"B7");
    EXPECT_EQ(dialog.m_names[0], L"支路");
    EXPECT_EQ(dialog.m_codes[1], L"C2");
}

TEST_F(StakeDialogsTest, GradeFilePaths) {
    suitetest::WriteText(L"T:\\Prj\\J1.bgs", L"0 10\r\n");
    suitetest::WriteText(L"T:\\Prj\\other.bgs", L"0 10\r\n");
    suitetest::WriteText(L"T:\\Prj\\road.BGS", L"0 10\r\n");
    suitetest::WriteText(L"T:\\Prj\\road.bgs.bak", L"0 10\r\n");
    suitetest::WriteText(L"T:\\Prj\\JckZh.set", L"[交叉口桩号]\r\nJ1=T:\\Prj\\other.bgs\r\nJ2=T:\\Prj\\road.BGS\r\n"
                                                L"J3=T:\\Prj\\road.bgs.bak\r\nJ4=T:\\Prj\\gone.bgs\r\n");
    // The file named after the code comes before the road file's entry.
    Script(L"ok");
    EXPECT_EQ(Eval(L"(dljck_getbgspath \"J1\")"), L"\"T:\\\\Prj\\\\J1.bgs\"");
    Script(L"ok");
    EXPECT_EQ(Eval(L"(dljck_getbgspath \"J2\")"), L"\"T:\\\\Prj\\\\road.BGS\"");
    const struct {
        const wchar_t* code;
        const wchar_t* message;
    } refused[] = {{L"J3", L"标高文件文件的扩展名必须为:bgs!!!"}, {L"J4", L"标高文件的路径不能为空!!!"}};
    for (const auto& row : refused) {
        const int before = Shown(row.message);
        Script(step::Lines({L"ok", L"OK", L"cancel"}));
        EXPECT_EQ(Eval(std::wstring(L"(dljck_getbgspath \"") + row.code + L"\")"), L"nil") << row.code;
        EXPECT_EQ(Shown(row.message) - before, 1) << row.code;
    }
    const std::wstring ini = suitetest::ReadText(L"T:\\Prj\\JckZh.set");
    EXPECT_NE(ini.find(L"T:\\Prj\\J1.bgs"), std::wstring::npos);
    EXPECT_NE(ini.find(L"T:\\Prj\\road.bgs.bak"), std::wstring::npos); // refused rows change nothing
}

TEST_F(StakeDialogsTest, GradeFilePathArgumentsAreStakeCodes) {
    for (const wchar_t* call : {L"(dljck_getbgspath \"../x\")", L"(dljck_getbgspath 5)", L"(dljck_getbgspath)",
                                L"(dljck_getbgspath \"A*\")", L"(dljck_getbgspath \"ABCDE\")"}) {
        Printed();
        EXPECT_EQ(Eval(call), L"nil") << call;
        EXPECT_NE(Printed().find(L"\n 函数 <DlJck_GetBgsPath> 需要的第一个参数为桩号代号"), std::wstring::npos) << call;
    }
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\JckZh.set"));
}

TEST_F(StakeDialogsTest, CancelWritesNoRoadFile) {
    suitetest::WriteText(L"T:\\Prj\\J1.bgs", L"0 10\r\n");
    Script(L"cancel");
    EXPECT_EQ(Eval(L"(dljck_getbgspath \"J1\")"), L"nil");
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\JckZh.set"));
}

TEST_F(StakeDialogsTest, JunctionStakesAskTheirGradeFiles) {
    Ridge(L"JCKZH_J1", L"主路", 0);
    suitetest::WriteText(L"T:\\Prj\\J1.bgs", L"0 30\r\n50 31\r\n");
    auto* pline = new AcDbPolyline();
    const double corners[4][2] = {{-10, -10}, {60, -10}, {60, 30}, {-10, 30}};
    for (unsigned i = 0; i < 4; ++i) pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
    pline->setClosed(true);
    AcDbObjectId boundary;
    ASSERT_EQ(KV::Append(pline, boundary), Acad::eOk);
    pline->close();
    junctionwork::CCrossWayStake stakes(boundary);
    Script(L"cancel");
    EXPECT_FALSE(stakes.AskGradeFilePaths());
    Script(L"ok");
    ASSERT_TRUE(stakes.AskGradeFilePaths());
    double elev = 0;
    ASSERT_TRUE(stakes.GetRoadElevationAtStake(L"J1", 25, elev));
    EXPECT_NEAR(elev, 30.5, 1e-9);
}

TEST_F(StakeDialogsTest, BoardSizes) {
    const struct {
        int mode;
        std::wstring steps;
        bool ok;
    } rows[] = {
        {0, step::Lines({step::Set(1003, L"5"), step::Set(1004, L"3.5"), step::Set(1012, L"3.75"), L"ok"}), true},
        {0, step::Lines({step::Set(1003, L"120.0"), step::Set(1004, L"3.5"), step::Set(1012, L"3.75"), L"ok"}), true},
        {0, step::Lines({step::Set(1003, L"120.01"), step::Set(1004, L"3.5"), step::Set(1012, L"3.75"), L"ok", L"OK",
                         L"cancel"}),
         false},
        {0, step::Lines({step::Set(1003, L"5"), step::Set(1004, L"0"), step::Set(1012, L"3.75"), L"ok", L"OK",
                         L"cancel"}),
         false},
        {0, step::Lines({step::Set(1003, L"5"), step::Set(1004, L"20"), step::Set(1012, L"20.5"), L"ok", L"OK",
                         L"cancel"}),
         false},
        {4, step::Lines({step::Set(1003, L"5"), step::Set(1004, L"3.5"), step::Set(1012, L"3.75"), L"ok", L"OK",
                         L"cancel"}),
         false}, // the slow lanes are open and still 0
        {4, step::Lines({step::Set(1003, L"5"), step::Set(1004, L"3.5"), step::Set(1007, L"6"), step::Set(1008, L"2"),
                         step::Set(1012, L"3.75"), L"ok"}),
         true},
    };
    for (const auto& row : rows) {
        CBkhfDlg dialog;
        dialog.m_nMode = row.mode;
        Script(row.steps);
        EXPECT_EQ(dialog.DoModal() == IDOK, row.ok) << row.steps;
        if (row.ok) {
            EXPECT_EQ(dialog.m_dRFastLen, dialog.m_dLFastLen) << row.steps; // copied as typed
            EXPECT_EQ(dialog.m_nLFastForm, row.mode == 4 ? 0 : -1);
            EXPECT_EQ(dialog.m_nRSlowForm, row.mode == 4 ? 0 : -1);
        }
    }
    CBkhfDlg dialog;
    Script(step::Lines({step::Set(1003, L"6"), step::Set(1004, L"3"), step::Set(1012, L"3"), L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_dRFastLen, 6.0);
}

TEST_F(StakeDialogsTest, CornerElevationFiles) {
    suitetest::WriteText(L"T:\\Prj\\main.bgs", L"0 10\r\n");
    CBgJsDlg dialog;
    EXPECT_EQ(dialog.m_strFolder, L"T:\\Prj");
    EXPECT_EQ(dialog.m_strSes.Right(4), L".ses");
    Script(step::Lines({step::Click(CBgJsDlg::IDC_BROWSE_BGS), L"file T:\\Prj\\main.bgs", L"ok"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strBgs, L"T:\\Prj\\main.bgs");
    EXPECT_EQ(dialog.m_strCg.Right(3), L".cg");
}

} // namespace
