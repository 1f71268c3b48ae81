// Stake definition: the interactive definition (stakes from the base point,
// both directions, rings, gaps, replacing an old code), the programmatic
// one with its labels, removal, and the LISP functions.
#include "projectroad.h"
#include "testkit/dialogsteps.h"

#include "roadcore/model/definestake.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakecodedlg.h"
#include "roadcore/model/stakedef.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"

#include "base/interaction.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cstdio>

namespace {

namespace step = suitetest::step;

using modeltest::P;
using DefineStakeRows = std::vector<std::wstring>;

// A 90° arc of length 20 continuing the line (0,0)–(30,0).
const double kArcRadius = 40 / ge::kPi;

std::wstring At(const AcGePoint3d& p) {
    wchar_t text[96];
    std::swprintf(text, 96, L"%.9f,%.9f", p.x, p.y);
    return text;
}

class DefineStakeTest : public modeltest::ProjectRoadTest {
protected:
    void TearDown() override {
        roadmodel::SetStakeLabeller({});
        ProjectRoadTest::TearDown();
    }
    AcDbObjectId ChainArc() { return Arc(P(30, kArcRadius), kArcRadius, -90, 0); }
    static AcGePoint3d ArcPoint(double degrees) {
        const double a = degrees * ge::kPi / 180;
        return P(30 + kArcRadius * std::cos(a), kArcRadius + kArcRadius * std::sin(a));
    }
    // The record's stakes as "from,to" (or "none") and its direction (0 when none).
    static std::wstring Stakes(AcDbObjectId piece, const wchar_t* code = L"K", bool junction = false) {
        double values[3] = {};
        CString app = CDefineStake::GetStakeAppName(code, junction);
        if (!KV::EntGetData(piece, 1010, values, app)) return L"none";
        wchar_t text[64];
        std::swprintf(text, 64, L"%.3f,%.3f", values[0], values[1]);
        return text;
    }
    static int StakeDirection(AcDbObjectId piece, const wchar_t* code = L"K") {
        int direction = 0;
        if (!KV::EntGetData(piece, 1070, direction, CDefineStake::GetStakeAppName(code, false))) return 0;
        return direction;
    }
    static std::wstring Select(std::initializer_list<AcDbObjectId> ids) {
        std::wstring steps;
        for (AcDbObjectId id : ids)
            steps += Pick(id) + L"\n";
        return steps + L"\n"; // Enter ends the selection
    }
};

TEST_F(DefineStakeTest, StakesRunFromTheBasePointEitherWay) {
    const struct {
        std::wstring base;
        const wchar_t* stake;
        const wchar_t* direction;
        const wchar_t* line;
        const wchar_t* arc;
    } cases[] = {
        {At(ArcPoint(-45)), L"1000", L"", L"960.000,990.000", L"990.000,1010.000"},
        {At(P(0, 0)), L"100", L"S", L"70.000,100.000", L"50.000,70.000"},
        {At(P(0, 0)), L"", L"", L"0.000,30.000", L"30.000,50.000"}, // Enter: 0.0
    };
    for (const auto& c : cases) {
        Roads({{L"A", L"旧路"}});
        const AcDbObjectId line = Line(P(0, 0), P(30, 0));
        const AcDbObjectId arc = ChainArc();
        HhqxGlobe::SetRoadInfo(line, L"一号路", 40, 7);
        Script(Select({line, arc}) + c.base + L"\n" + c.stake + L"\n" + c.direction +
               step::Lines({L"", step::Set(CInputStakeDlg::IDC_CODE, L"K"), L"ok"}));
        {
            CDefineStake definer;
            ASSERT_TRUE(definer.Define(false)) << c.base;
            EXPECT_FALSE(definer.m_idArrow.isNull()) << "the arrow shows while the definer lives";
        }
        EXPECT_EQ(Stakes(line), c.line) << c.base;
        EXPECT_EQ(Stakes(arc), c.arc) << c.base;
        EXPECT_EQ(StakeDirection(line), 0) << "no direction on a road of two pieces";
        EXPECT_EQ(Colour(line), 256);
        CString name;
        ASSERT_TRUE(KV::EntGetData(arc, 1000, name, L"DOZI_K"));
        EXPECT_EQ(name, L"一号路");
        EXPECT_EQ(StoredRoads(), (DefineStakeRows{L"K=一号路", L"A=旧路"})) << "the new code is the main stake";
        for (AcDbObjectId id : {line, arc})
            KV::Erase(id);
    }
}

TEST_F(DefineStakeTest, ARoadOfOnePieceKeepsItsDirection) {
    Roads({});
    const AcDbObjectId line = Line(P(0, 0), P(30, 0));
    const struct {
        const wchar_t* direction;
        const wchar_t* stakes;
        int value;
    } cases[] = {{L"", L"1000.000,1030.000", 1}, {L"S", L"970.000,1000.000", -1}};
    bool again = false; // the second run replaces K: Enter confirms
    for (const auto& c : cases) {
        Script(Select({line}) + (again ? L"\n" : L"") + At(P(0, 0)) + L"\n1000\n" + c.direction +
               step::Lines({L"", step::Set(CInputStakeDlg::IDC_CODE, L"K"),
                            step::Uncheck(CInputStakeDlg::IDC_MAIN), L"ok"}));
        CDefineStake definer;
        ASSERT_TRUE(definer.Define(false));
        EXPECT_EQ(Stakes(line), c.stakes);
        EXPECT_EQ(StakeDirection(line), c.value);
        again = true;
    }
    EXPECT_EQ(StoredRoads(), DefineStakeRows{L"K="});
}

TEST_F(DefineStakeTest, EnterNumbersTheStakesFromTheRoadsStartAsDrawnWhicheverWayItRuns) {
    // Two pieces drawn one after the other from the road's start, picked in
    // either order, the base at the start, stake 0 and Enter: the chain and
    // its arrow run from the start, the stakes grow along the road.
    const struct {
        AcGePoint3d start, middle, end;
        bool secondFirst;
    } cases[] = {
        {P(0, 0), P(30, 0), P(60, 0), false},   // east
        {P(60, 0), P(30, 0), P(0, 0), false},   // west
        {P(60, 0), P(30, 0), P(0, 0), true},    // west, the later piece picked first
        {P(48, 36), P(24, 18), P(0, 0), false}, // south-west
        {P(0, 60), P(0, 30), P(0, 0), true},    // south
    };
    for (const auto& c : cases) {
        Roads({});
        const AcDbObjectId first = Line(c.start, c.middle);
        const AcDbObjectId second = Line(c.middle, c.end);
        Script((c.secondFirst ? Select({second, first}) : Select({first, second})) + At(c.start) +
               step::Lines({L"", L"0", L"", step::Set(CInputStakeDlg::IDC_CODE, L"K"), L"ok"}));
        const std::wstring where = At(c.start) + L" to " + At(c.end);
        {
            CDefineStake definer;
            ASSERT_TRUE(definer.Define(false)) << where;
            ASSERT_EQ(definer.m_arrSptIdEpt.GetSize(), 2) << where;
            EXPECT_TRUE(definer.m_arrSptIdEpt[definer.m_nBaseIndex].spt.isEqualTo(
                c.start, AcGeTol(modeltest::kPointTol, modeltest::kPointTol)))
                << where << ": the arrow's piece runs from the start";
        }
        EXPECT_EQ(Stakes(first), L"0.000,30.000") << where;
        EXPECT_EQ(Stakes(second), L"30.000,60.000") << where;
        for (AcDbObjectId id : {first, second})
            KV::Erase(id);
    }
}

TEST_F(DefineStakeTest, ABaseAtTheEndOfARingPieceMovesToTheNext) {
    Roads({});
    const AcDbObjectId sides[] = {Line(P(0, 0), P(10, 0)), Line(P(10, 0), P(10, 10)),
                                  Line(P(10, 10), P(0, 10)), Line(P(0, 10), P(0, 0))};
    Script(Select({sides[0], sides[1], sides[2], sides[3]}) + At(P(10, 0)) +
           step::Lines({L"", L"0", L"", step::Set(CInputStakeDlg::IDC_CODE, L"R"), L"ok"}));
    CDefineStake definer;
    ASSERT_TRUE(definer.Define(false));
    ASSERT_EQ(definer.m_arrSptIdEpt.GetSize(), 4);
    EXPECT_EQ(definer.m_nBaseIndex, 0);
    const SptIdEpt& first = definer.m_arrSptIdEpt[0];
    EXPECT_TRUE(first.spt.isEqualTo(P(10, 0), AcGeTol(1e-6, 1e-6))) << "the ring starts at the base";
    EXPECT_EQ(Stakes(first.id, L"R"), L"0.000,10.000");
    EXPECT_EQ(Stakes(definer.m_arrSptIdEpt[3].id, L"R"), L"30.000,40.000");
    EXPECT_TRUE(definer.m_arrSptIdEpt[3].ept.isEqualTo(P(10, 0), AcGeTol(1e-6, 1e-6)));
}

TEST_F(DefineStakeTest, RedefiningARoadAsksOnceAndClearsItsCodeEverywhere) {
    Roads({{L"A", L"甲路"}, {L"C", L"丙路"}});
    const AcDbObjectId a1 = Line(P(0, 0), P(30, 0));
    const AcDbObjectId a2 = Line(P(30, 0), P(60, 0));
    const AcDbObjectId elsewhere = Line(P(0, 100), P(30, 100));
    ASSERT_TRUE(DL::WriteStakeDef(a1, L"A", L"甲路", 0, 30, 0, false));
    ASSERT_TRUE(DL::WriteStakeDef(a2, L"A", L"甲路", 30, 60, 0, false));
    ASSERT_TRUE(DL::WriteStakeDef(elsewhere, L"A", L"甲路", 60, 90, 0, false));

    // Confirming the removal and then leaving at the base point keeps the
    // old definition and the old code.
    Script(Select({a1, a2}) + L"\n<esc>");
    {
        CDefineStake definer;
        EXPECT_FALSE(definer.Define(false));
    }
    EXPECT_EQ(Stakes(a1, L"A"), L"0.000,30.000");
    EXPECT_EQ(Stakes(elsewhere, L"A"), L"60.000,90.000");
    EXPECT_EQ(StoredRoads(), (DefineStakeRows{L"A=甲路", L"C=丙路"}));

    // The old code may be given again; it is asked for once.
    Script(Select({a1, a2}) + L"\n" + At(P(0, 0)) +
           step::Lines({L"", L"500", L"", step::Set(CInputStakeDlg::IDC_CODE, L"A"),
                        step::Uncheck(CInputStakeDlg::IDC_MAIN), L"ok"}));
    {
        CDefineStake definer;
        ASSERT_TRUE(definer.Define(false));
    }
    int asked = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"确定要取消桩号代号为A的桩号定义吗") != std::wstring::npos) ++asked;
    EXPECT_EQ(asked, 2) << "once in each run";
    EXPECT_EQ(Stakes(a1, L"A"), L"500.000,530.000");
    EXPECT_EQ(Stakes(elsewhere, L"A"), L"none") << "the old definition is gone from the whole drawing";
    EXPECT_EQ(StoredRoads(), (DefineStakeRows{L"C=丙路", L"A="}));
}

TEST_F(DefineStakeTest, AGapShowsTheChainPartAndNoChangesNothing) {
    Roads({});
    const AcDbObjectId a = Line(P(0, 0), P(30, 0));
    const AcDbObjectId b = Line(P(40, 0), P(70, 0));
    Script(Select({a, b}) + L"N");
    CDefineStake definer;
    EXPECT_FALSE(definer.Define(false));
    EXPECT_TRUE(Shown(L"选择集不连续!"));
    EXPECT_TRUE(Shown(L"要定义红色显示部分的桩号吗(Y/N)? <回车定义Y>:"));
    EXPECT_EQ(Colour(a), 256);
    EXPECT_EQ(Colour(b), 256);
    EXPECT_EQ(Stakes(a), L"none");
    EXPECT_EQ(StoredRoads(), DefineStakeRows{});
}

TEST_F(DefineStakeTest, CancellingTheCodeWritesNothing) {
    Roads({{L"A", L"甲路"}});
    const AcDbObjectId a = Line(P(0, 0), P(30, 0));
    Script(Select({a}) + At(P(0, 0)) + L"\n10\n\ncancel");
    CDefineStake definer;
    EXPECT_FALSE(definer.Define(false));
    EXPECT_EQ(Stakes(a), L"none");
    EXPECT_EQ(StoredRoads(), DefineStakeRows{L"A=甲路"});
}

TEST_F(DefineStakeTest, AProgrammaticDefinitionRelabelsOnlyARoadThatHadLabels) {
    AcDbObjectIdArray labelled;
    roadmodel::SetStakeLabeller(
        {.autoDim = nullptr, .dimCurveStakes = [&labelled](const AcDbObjectIdArray& ids, bool) {
             labelled.append(ids);
             return true;
         }});
    const AcDbObjectId line = Line(P(0, 0), P(30, 0));
    const AcDbObjectId arc = ChainArc();
    AcDbObjectIdArray ids;
    ids.append(line);
    ids.append(arc);
    CArray<SptIdEpt, SptIdEpt&> pieces;
    ASSERT_TRUE(CRoadStake::SortSptEntEptArr(ids, pieces, false, false, true));

    EXPECT_FALSE(CDefineStake::Define(CArray<SptIdEpt, SptIdEpt&>(), 0, L"K", L"主线", false));
    ASSERT_TRUE(CDefineStake::Define(pieces, 100, L"K", L"主线", false));
    EXPECT_EQ(Stakes(line), L"100.000,130.000");
    EXPECT_EQ(Stakes(arc), L"130.000,150.000");
    EXPECT_TRUE(labelled.isEmpty()) << "a road without labels gets none";

    auto* label = new AcDbLine(P(0, 0), P(0, 5));
    label->setLayer(L"VR-ZH-DIM");
    AcDbObjectId labelId;
    ASSERT_EQ(KV::Append(label, labelId), Acad::eOk);
    label->close();
    ASSERT_TRUE(OxData(labelId).SetxData(L"AUTO_STK_K", 1040, 100.0));
    ASSERT_TRUE(CDefineStake::Define(pieces, 200, L"K", L"主线", false));
    EXPECT_EQ(Stakes(line), L"200.000,230.000");
    EXPECT_EQ(labelled.length(), 2);
    AcDbEntity* gone = nullptr;
    EXPECT_NE(acdbOpenObject(gone, labelId, AcDb::kForRead), Acad::eOk) << "the old labels are erased";
}

TEST_F(DefineStakeTest, TheLabelSettingsAskForLabelsRightAfterADefinition) {
    Roads({});
    AcDbObjectIdArray labelled;
    bool labellerWorks = true;
    roadmodel::SetStakeLabeller({.autoDim =
                                     [&](const AcDbObjectIdArray& ids, bool junction) {
                                         EXPECT_FALSE(junction);
                                         labelled.append(ids);
                                         return labellerWorks;
                                     },
                                 .dimCurveStakes = nullptr});
    const AcDbObjectId line = Line(P(0, 0), P(30, 0));
    const std::wstring steps =
        At(P(0, 0)) + step::Lines({L"", L"0", L"", step::Set(CInputStakeDlg::IDC_CODE, L"K"), L"ok"});
    Script(Select({line}) + steps);
    EXPECT_TRUE(CDefineStake().Define(false));
    EXPECT_TRUE(labelled.isEmpty()) << "the settings do not ask for it";

    ASSERT_TRUE(DL::SetIniVal(L"基本参数", L"1000 50 1 0 1 0 1 1 K 0 0 0 0 1 1 3", L"桩号标注设置"));
    labellerWorks = false;
    Script(Select({line}) + L"\n" + steps);
    EXPECT_FALSE(CDefineStake().Define(false)) << "the labeller could not be set up";
    EXPECT_EQ(labelled.length(), 1);
    EXPECT_EQ(Stakes(line), L"0.000,30.000") << "the records stay";
}

TEST_F(DefineStakeTest, TheSelectedPiecesAreFlattenedHeavyPolylinesToo) {
    Roads({});
    const AcDbObjectId line = Line(P(0, 0, 5), P(30, 0, 5));
    AcGePoint3dArray vertices;
    vertices.append(P(30, 0));
    vertices.append(P(60, 0));
    auto* heavy = new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 5);
    heavy->setLayer(L"Axis");
    AcDbObjectId heavyId;
    ASSERT_EQ(KV::Append(heavy, heavyId), Acad::eOk);
    heavy->close();
    Script(Select({line, heavyId}) + At(P(0, 0)) +
           step::Lines({L"", L"0", L"", step::Set(CInputStakeDlg::IDC_CODE, L"K"), L"ok"}));
    ASSERT_TRUE(CDefineStake().Define(false));
    AcDbObjectPointer<AcDbLine> flatLine(line, AcDb::kForRead);
    ASSERT_EQ(flatLine.openStatus(), Acad::eOk);
    EXPECT_EQ(flatLine->startPoint().z, 0);
    EXPECT_EQ(flatLine->endPoint().z, 0);
    flatLine.close();
    AcDbObjectPointer<AcDb2dPolyline> flatHeavy(heavyId, AcDb::kForRead);
    ASSERT_EQ(flatHeavy.openStatus(), Acad::eOk);
    EXPECT_EQ(flatHeavy->elevation(), 0);
    flatHeavy.close();
    EXPECT_EQ(Stakes(heavyId), L"30.000,60.000");
}

TEST_F(DefineStakeTest, AJunctionRidgeLineIsListedButItsRemovalKeepsTheList) {
    Roads({{L"K", L"主线"}});
    const AcDbObjectId ridge = Line(P(0, 0), P(30, 0), L"RRoad");
    const AcDbObjectId axis = Line(P(0, 10), P(30, 10));
    // The centre line is not on the ridge lines' layer: it is not selected.
    Script(Select({axis, ridge}) + At(P(0, 0)) +
           step::Lines({L"", L"0", L"", step::Set(CInputStakeDlg::IDC_CODE, L"J"),
                        step::Uncheck(CInputStakeDlg::IDC_MAIN), L"ok"}));
    ASSERT_TRUE(CDefineStake().Define(true));
    EXPECT_EQ(Stakes(ridge, L"J", true), L"0.000,30.000");
    EXPECT_EQ(Stakes(axis, L"J", true), L"none");
    EXPECT_EQ(StoredRoads(), (DefineStakeRows{L"K=主线", L"J="}));

    EXPECT_TRUE(CDefineStake::UnDefine(L"JCKZH_J", true, false, true));
    EXPECT_EQ(Stakes(ridge, L"J", true), L"none");
    EXPECT_EQ(StoredRoads(), (DefineStakeRows{L"K=主线", L"J="}));
}

TEST_F(DefineStakeTest, NamesOfTheTwoKinds) {
    EXPECT_EQ(CDefineStake::GetStakeAppName(L"A1", true), L"JCKZH_A1");
    EXPECT_EQ(CDefineStake::GetStakeCode(L"JCKZH_A1", true), L"A1");
    EXPECT_EQ(CDefineStake::GetStakeCode(L"JCKZH_A1", false), L"_A1");
    EXPECT_EQ(CDefineStake::GetLayer(true), L"RRoad");
    EXPECT_EQ(CDefineStake::GetStakeAppHead(false), L"DOZI_");
}

// The LISP functions in a drawing with the library loaded.
class DefineStakeLispTest : public DefineStakeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting", L"roadcore"}; }
};

TEST_F(DefineStakeLispTest, DlDefineStakeDefinesTheSelectedRoad) {
    Roads({{L"A", L"旧路"}});
    const AcDbObjectId line = Line(P(0, 0), P(30, 0));
    const AcDbObjectId arc = ChainArc();
    Script(Select({line, arc}) + At(ArcPoint(-45)) +
           step::Lines({L"", L"1000", L"", step::Set(CInputStakeDlg::IDC_CODE, L"K"), L"ok"}));
    EXPECT_EQ(Eval(L"(dl_definestake 0)"), L"nil");
    EXPECT_EQ(Stakes(line), L"960.000,990.000");
    EXPECT_EQ(Stakes(arc), L"990.000,1010.000");
    EXPECT_EQ(StoredRoads(), (DefineStakeRows{L"K=", L"A=旧路"}));

    (void)Printed();
    EXPECT_EQ(Eval(L"(dl_definestake \"K\")"), L"nil");
    EXPECT_NE(Printed().find(L"参数类型错误! Dl_DefineStake (int)"), std::wstring::npos);

    // By name: no question, the code leaves the database.
    EXPECT_EQ(Eval(L"(dl_undefinestake \"DOZI_K\")"), L"nil");
    EXPECT_EQ(Stakes(line), L"none");
    EXPECT_EQ(StoredRoads(), DefineStakeRows{L"A=旧路"});
}

TEST_F(DefineStakeLispTest, DlUndefineStakeAsksForThePickedRoad) {
    Roads({{L"K", L"主线"}, {L"A", L"匝道"}});
    const AcDbObjectId a = Line(P(0, 0), P(30, 0));
    const AcDbObjectId b = Line(P(30, 0), P(60, 0));
    ASSERT_TRUE(DL::WriteStakeDef(a, L"A", L"匝道", 0, 30, 0, false));
    ASSERT_TRUE(DL::WriteStakeDef(b, L"A", L"匝道", 30, 60, 0, false));
    Script(Pick(b) + L"\nN");
    EXPECT_EQ(Eval(L"(dl_undefinestake 0)"), L"nil");
    EXPECT_EQ(Stakes(a, L"A"), L"0.000,30.000") << "answered no";

    Script(Pick(b) + L"\nY");
    EXPECT_EQ(Eval(L"(dl_undefinestake 0)"), L"nil");
    EXPECT_EQ(Stakes(a, L"A"), L"none");
    EXPECT_EQ(Stakes(b, L"A"), L"none");
    EXPECT_EQ(StoredRoads(), DefineStakeRows{L"K=主线"});
}

TEST_F(DefineStakeLispTest, TheMainStakeAndClearingCodesThroughLisp) {
    Roads({{L"K", L"主线"}, {L"A", L"匝道"}});
    const AcDbObjectId road = Line(P(0, 0), P(30, 0));
    ASSERT_TRUE(DL::WriteStakeDef(road, L"C", L"三号路", 0, 30, 1, false));
    Script(step::Click(CDefineMainStakeDlg::IDC_PICK) + L"\n" + Pick(road) + L"\nok");
    EXPECT_EQ(Eval(L"(dl_setmainstake)"), L"nil");
    EXPECT_EQ(StoredRoads(), (DefineStakeRows{L"C=三号路", L"K=主线", L"A=匝道"}));

    Script(step::Lines({step::Click(CDelStakeDlg::IDC_DELETE), step::Click(CDelStakeDlg::IDC_DELETE),
                        step::Click(CDelStakeDlg::IDC_DELETE), L"cancel"}));
    EXPECT_EQ(Eval(L"(dl_clearstakecode)"), L"nil");
    EXPECT_EQ(StoredRoads(), DefineStakeRows{});
}

} // namespace
