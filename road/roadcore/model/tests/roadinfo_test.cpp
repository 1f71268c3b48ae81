// Road information: the record, the walk over a picked road's pieces, the
// editor's start values and writes, and the question before the standards
// check.
#include "projectroad.h"

#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakedef.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"

#include "roadstore/stkcd.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "db/dbmain.h"
#include "ed/aced.h"

#include <filesystem>

namespace {

namespace step = suitetest::step;

using modeltest::P;

class RoadInfoTest : public modeltest::ProjectRoadTest {
protected:
    static void Name(AcDbObjectId piece, const wchar_t* name, double speed = 40, int grade = 7) {
        HhqxGlobe::SetRoadInfo(piece, name, speed, grade);
    }
    static std::wstring NameOf(AcDbObjectId piece) {
        CString name;
        if (!KV::EntGetData(piece, 1000, name, RoadPub::kRoadInfoApp)) return L"<none>";
        return name.GetString();
    }
    // Picks the piece, renames the road in the dialog; the result.
    bool Rename(AcDbObjectId piece, const wchar_t* name, AcDbObjectId& last) {
        Script(Pick(piece) + step::Lines({L"", step::Set(CChangeRoadInfoDlg::IDC_NAME, L"")}) + name +
               L"\nok");
        return RoadPub::ChangeRoadInfo(nullptr, last);
    }
};

TEST_F(RoadInfoTest, TheRecordHoldsNameSpeedAndGradeAndIsRewrittenInPlace) {
    const AcDbObjectId piece = Line(P(0, 0), P(10, 0));
    HhqxGlobe::SetRoadInfo(piece, L"主线", 60, 3);
    HhqxGlobe::SetRoadInfo(piece, L"辅路", 40, 8);
    CString name;
    double speed = 0;
    int grade = 0;
    ASSERT_TRUE(KV::EntGetData(piece, 1000, name, RoadPub::kRoadInfoApp));
    ASSERT_TRUE(KV::EntGetData(piece, 1040, speed, RoadPub::kRoadInfoApp));
    ASSERT_TRUE(KV::EntGetData(piece, 1070, grade, RoadPub::kRoadInfoApp));
    EXPECT_EQ(name, L"辅路");
    EXPECT_EQ(speed, 40);
    EXPECT_EQ(grade, 8);
}

TEST_F(RoadInfoTest, JoinedPiecesOfTheSameNameChangeTogetherAndOthersStay) {
    const AcDbObjectId staked = Line(P(-10, 0), P(0, 0));
    const AcDbObjectId a = Line(P(0, 0), P(10, 0));
    const AcDbObjectId b = Line(P(20, 0), P(10, 0)); // drawn against the road
    const AcDbObjectId c = Line(P(20, 0), P(30, 0));
    const AcDbObjectId other = Line(P(30, 0), P(40, 0));
    for (AcDbObjectId id : {staked, a, b, c})
        Name(id, L"甲路");
    Name(other, L"乙路");
    ASSERT_TRUE(DL::WriteStakeDef(staked, L"K", L"甲路", 0, 10, 1, false));

    AcDbObjectId last;
    ASSERT_TRUE(Rename(b, L"丙路", last));
    EXPECT_FALSE(last.isNull());
    EXPECT_EQ(NameOf(a), L"丙路");
    EXPECT_EQ(NameOf(b), L"丙路");
    EXPECT_EQ(NameOf(c), L"丙路");
    EXPECT_EQ(NameOf(other), L"乙路");
    EXPECT_EQ(NameOf(staked), L"甲路");
    int grade = -1;
    ASSERT_TRUE(KV::EntGetData(a, 1070, grade, RoadPub::kRoadInfoApp));
    EXPECT_EQ(grade, 7) << "the grade of the first piece with one is kept";
}

TEST_F(RoadInfoTest, AClosedRoadIsWalkedOnce) {
    const AcDbObjectId sides[] = {Line(P(0, 0), P(10, 0)), Line(P(10, 0), P(10, 10)),
                                  Line(P(10, 10), P(0, 10)), Line(P(0, 10), P(0, 0))};
    for (AcDbObjectId id : sides)
        Name(id, L"环路");
    AcDbObjectId last;
    ASSERT_TRUE(Rename(sides[2], L"新环路", last));
    for (AcDbObjectId id : sides)
        EXPECT_EQ(NameOf(id), L"新环路");
}

TEST_F(RoadInfoTest, AStakedRoadChangesEveryPieceAndTheDatabaseName) {
    Roads({{L"A", L"旧路"}, {L"K", L"主线"}});
    const AcDbObjectId near = Line(P(0, 0), P(10, 0));
    const AcDbObjectId far = Line(P(50, 50), P(60, 50)); // not joined
    const AcDbObjectId loose = Line(P(10, 0), P(20, 0)); // joined, not staked
    for (AcDbObjectId id : {near, far, loose})
        Name(id, L"旧路");
    ASSERT_TRUE(DL::WriteStakeDef(near, L"A", L"旧路", 0, 10, 0, false));
    ASSERT_TRUE(DL::WriteStakeDef(far, L"A", L"旧路", 10, 20, 0, false));

    AcDbObjectId last;
    Script(Pick(near) + step::Lines({L"", step::Set(CChangeRoadInfoDlg::IDC_NAME, L"新路"), L"ok"}));
    ASSERT_TRUE(RoadPub::ChangeRoadInfo(nullptr, last));
    EXPECT_EQ(NameOf(near), L"新路");
    EXPECT_EQ(NameOf(far), L"新路");
    EXPECT_EQ(NameOf(loose), L"旧路");
    CString staked;
    ASSERT_TRUE(KV::EntGetData(far, 1000, staked, L"DOZI_A"));
    EXPECT_EQ(staked, L"新路");
    EXPECT_EQ(StoredRoads(), (std::vector<std::wstring>{L"A=新路", L"K=主线"}));
}

// The stake-code database is renamed first: a write it refuses (here: the
// database is gone) changes no piece, so drawing and database still agree.
TEST_F(RoadInfoTest, AStakedRoadWhoseDatabaseRefusesTheNewNameKeepsItsOldOne) {
    Roads({{L"A", L"旧路"}});
    const AcDbObjectId piece = Line(P(0, 0), P(10, 0));
    Name(piece, L"旧路");
    ASSERT_TRUE(DL::WriteStakeDef(piece, L"A", L"旧路", 0, 10, 0, false));
    std::filesystem::remove(suitetest::Native(L"T:\\Prj\\kv_stkcd.mdb"));

    AcDbObjectId last;
    Script(Pick(piece) + step::Lines({L"", step::Set(CChangeRoadInfoDlg::IDC_NAME, L"新路"), L"ok"}));
    EXPECT_FALSE(RoadPub::ChangeRoadInfo(nullptr, last));
    EXPECT_EQ(NameOf(piece), L"旧路");
    CString staked;
    ASSERT_TRUE(KV::EntGetData(piece, 1000, staked, L"DOZI_A"));
    EXPECT_EQ(staked, L"旧路");
}

TEST_F(RoadInfoTest, APieceWithoutRecordStartsEmptyAsMainRoadAt60) {
    const AcDbObjectId piece = Line(P(0, 0), P(10, 0));
    // OK with the empty name is refused first: the name starts empty.
    Script(Pick(piece) +
           step::Lines({L"", L"ok", L"OK", step::Set(CChangeRoadInfoDlg::IDC_NAME, L"新路"), L"ok"}));
    AcDbObjectId last;
    ASSERT_TRUE(RoadPub::ChangeRoadInfo(nullptr, last));
    EXPECT_EQ(last, piece);
    EXPECT_TRUE(Shown(L"道路名称不能为空!"));
    double speed = 0;
    int grade = -1;
    ASSERT_TRUE(KV::EntGetData(piece, 1040, speed, RoadPub::kRoadInfoApp));
    ASSERT_TRUE(KV::EntGetData(piece, 1070, grade, RoadPub::kRoadInfoApp));
    EXPECT_EQ(speed, 60);
    EXPECT_EQ(grade, RoadPub::kMainRoad);
}

TEST_F(RoadInfoTest, PickingAndDialogRefusals) {
    const AcDbObjectId piece = Line(P(0, 0), P(10, 0));
    const AcDbObjectId edge = Line(P(0, 5), P(10, 5), nullptr);
    Name(piece, L"甲路");
    const struct {
        std::wstring script;
        const wchar_t* message;
    } cases[] = {
        {L"", nullptr},                                             // Enter
        {L"<esc>", nullptr},                                        // Esc
        {Pick(edge) + L"\n<esc>", L"没选中指定中心线实体,请重选!"}, // no centre line
        {Pick(piece) + L"\ncancel", nullptr},                       // dialog cancelled
        {Pick(piece) +
             step::Lines({L"", step::Set(CChangeRoadInfoDlg::IDC_SPEED, L"0"), L"ok", L"OK", L"cancel"}),
         L"车速值必须为正数"}, // speed 0
    };
    for (const auto& c : cases) {
        Script(c.script);
        AcDbObjectId last = piece;
        EXPECT_FALSE(RoadPub::ChangeRoadInfo(nullptr, last)) << c.script;
        EXPECT_TRUE(last.isNull()) << c.script;
        if (c.message != nullptr) {
            EXPECT_TRUE(Shown(c.message)) << c.script;
        }
    }
    EXPECT_EQ(NameOf(piece), L"甲路");
}

TEST_F(RoadInfoTest, AnEntityArgumentSkipsThePick) {
    const AcDbObjectId piece = Line(P(0, 0), P(10, 0));
    resbuf arg{};
    arg.restype = RTENAME;
    ASSERT_EQ(acdbGetAdsName(arg.resval.rlname, piece), Acad::eOk);
    Script(step::Lines({step::Set(CChangeRoadInfoDlg::IDC_NAME, L"北路"), L"ok"}));
    AcDbObjectId last;
    ASSERT_TRUE(RoadPub::ChangeRoadInfo(&arg, last));
    EXPECT_EQ(NameOf(piece), L"北路");
}

TEST_F(RoadInfoTest, AnotherGradeProposesItsDefaultSpeed) {
    RoadPub::RdGradeList grades;
    CAdoForDL db;
    db.AllowShowCntErr(false);
    RoadPub::GetRoadGradeList(grades, db);
    ASSERT_GT(grades.GetSize(), 2);
    const struct {
        std::wstring script;
        double speed;
        const wchar_t* grade;
    } cases[] = {
        {L"ok", 45, L"主干路"},
        {step::Lines({step::Choose(CChangeRoadInfoDlg::IDC_GRADE, 2), L"ok"}), grades[2].defaultSpeed,
         grades[2].name},
    };
    for (const auto& c : cases) {
        Script(c.script);
        CChangeRoadInfoDlg dialog;
        dialog.SetData(RoadPub::kMainRoad, L"甲路", 45, L"K");
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.script;
        CString name;
        double speed = 0;
        RoadPub::RoadGrade grade = RoadPub::kMainRoad;
        dialog.GetData(name, speed, grade);
        EXPECT_EQ(name, L"甲路");
        EXPECT_EQ(speed, c.speed) << c.script;
        EXPECT_EQ(RoadPub::ConvertToGradeName(grade), c.grade) << c.script;
    }
}

TEST_F(RoadInfoTest, GivenGradeAndSpeedAskNothing) {
    RoadPub::RoadGrade grade = RoadPub::kThirdClassHighway;
    int speed = 60, choice = 5;
    CSetRoadInfo ask;
    EXPECT_TRUE(ask.GetRoadInfo(grade, speed, choice));
    EXPECT_EQ(choice, 5);

    HhQx::CQxData curve;
    HhQx::CQxdy element;
    element.entId = Line(P(0, 0), P(10, 0));
    curve.m_qxdyArr.Add(element);
    element.entId = Line(P(10, 0), P(20, 0));
    curve.m_qxdyArr.Add(element);
    CArray<HhQx::CQxData, HhQx::CQxData&> curves;
    EXPECT_FALSE(ask.GetRoadInfo(curves, L"一号路", grade, speed, choice)) << "no curves";
    curves.Add(curve);
    EXPECT_TRUE(ask.GetRoadInfo(curves, L"一号路", grade, speed, choice));
    EXPECT_FALSE(Shown(L"[dialog 234]"));
    for (INT_PTR k = 0; k < curve.m_qxdyArr.GetSize(); ++k) {
        EXPECT_EQ(NameOf(curve.m_qxdyArr[k].entId), L"一号路");
        double stored = 0;
        ASSERT_TRUE(KV::EntGetData(curve.m_qxdyArr[k].entId, 1040, stored, RoadPub::kRoadInfoApp));
        EXPECT_EQ(stored, 60);
    }
}

TEST_F(RoadInfoTest, AMissingGradeAsksAndOkGivesTheChoice) {
    RoadPub::RoadGrade grade = RoadPub::kHighwayRamp;
    int speed = -1, choice = -1;
    Script(step::Lines({step::Choose(CSetRoadInfoDlg::IDC_THIRD, 1), L"ok"}));
    EXPECT_TRUE(CSetRoadInfo().GetRoadInfo(grade, speed, choice));
    EXPECT_TRUE(Shown(L"[dialog 234]"));
    EXPECT_EQ(grade, RoadPub::kHighwayRamp);
    EXPECT_GT(speed, 0) << "the highest allowed speed when -1 is none of them";
    EXPECT_EQ(choice, 1) << "the ramp end type is open on a highway ramp in mode 1";

    Script(L"cancel");
    speed = -1;
    EXPECT_FALSE(CSetRoadInfo().GetRoadInfo(grade, speed, choice));
}

// Records what the third list shows when OK is pressed.
class ThirdListProbe : public CSetRoadInfoDlg {
public:
    CString text, label;
    bool enabled = true;

protected:
    void OnOK() override {
        m_comboThird.GetWindowText(text);
        GetDlgItem(IDC_THIRD_LABEL)->GetWindowText(label);
        enabled = m_comboThird.IsWindowEnabled() != FALSE;
        CSetRoadInfoDlg::OnOK();
    }
};

TEST_F(RoadInfoTest, ACityRampInAColdAreaKeepsTwoPercentDisabled) {
    suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[全局出图设置]\r\n绘图比例=1000\r\n");
    const struct {
        int cold;
        int grade;
        int mode;
        const wchar_t* label;
        const wchar_t* text;
        bool enabled;
    } cases[] = {
        {1, RoadPub::kCityRamp, 0, L"超高横坡:", L"坡度=2%", false},
        {0, RoadPub::kCityRamp, 0, L"超高横坡:", L"坡度=2%", true},
        {0, RoadPub::kMainRoad, 0, L"路拱坡度:", L"坡度≤2%", false},
        {0, RoadPub::kSecondClassHighway, 0, L"路拱坡度:", L"坡度≤2%", true},
        {0, RoadPub::kMainRoad, 1, L"出入类型:", L"出口", false},
    };
    for (const auto& c : cases) {
        DL::SetColdArea(c.cold);
        Script(L"ok");
        ThirdListProbe dialog;
        dialog.m_nGrade = c.grade;
        dialog.m_nMode = c.mode;
        dialog.m_nSpeed = 40;
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.grade;
        EXPECT_EQ(dialog.label, c.label) << c.grade;
        EXPECT_EQ(dialog.text, c.text) << c.grade;
        EXPECT_EQ(dialog.enabled, c.enabled) << c.grade;
        EXPECT_EQ(dialog.m_nGrade, c.grade);
        EXPECT_EQ(dialog.m_nThird, 0);
    }
}

} // namespace
