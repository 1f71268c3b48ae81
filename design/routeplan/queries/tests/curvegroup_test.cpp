// Splitting, merging and labelling curve groups through LISP: a basic curve
// (spiral, arc, spiral) laid out from IP rows at survey coordinates, its
// elements linked to labels, picks answered by handle.
#include "querytest.h"

#include "routeplan/curves/curvelabeltext.h"
#include "routeplan/queries/curvegrouplisp.h"

#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/interptlabel.h"

#include "dbframe/messages.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"

#include "base/interaction.h"
#include "db/dbdict.h"
#include "db/dbents.h"

namespace {

using namespace querytest;

class CurveGroups : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        const struct {
            const wchar_t* name;
            int (*handler)();
        } functions[] = {
            {L"splitcurve", SplitCurveFn}, {L"combinecurve", CombineCurveFn}, {L"dim_curve", DimCurveFn}};
        short code = kGroupCode;
        for (const auto& f : functions) {
            ASSERT_EQ(acedDefun(f.name, code), RTNORM);
            ASSERT_EQ(acedRegFunc(f.handler, code), RTNORM);
            ++code;
        }
    }
    void TearDown() override {
        for (short code = kGroupCode; code < kGroupCode + 3; ++code)
            acedRegFunc(nullptr, code);
        QueryTest::TearDown();
    }

    // A road with a basic curve at (500, 0) turning left; its curve record.
    HhQx::CQxData BasicCurve() {
        // The road of an earlier row goes first: the split looks at what
        // meets the curve's ends.
        for (INT_PTR i = 0; i < m_road.GetSize(); ++i)
            for (INT_PTR e = 0; e < m_road[i].m_qxdyArr.GetSize(); ++e)
                KV::Erase(m_road[i].m_qxdyArr[e].entId);
        m_road = Road({L"1 " + YX(500, 0) + L" 100000000 150 300 150 100000000"}, 1000, 400);
        EXPECT_EQ(m_road.GetSize(), 3);
        Draw(m_road);
        return m_road[1];
    }

    // Appended to model space and closed.
    static AcDbObjectId Add(AcDbEntity* entity) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        entity->close();
        return id;
    }

    static std::wstring Pick(AcDbObjectId id) {
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString());
    }

    static bool HasApp(AcDbObjectId id, const wchar_t* app) {
        OxData data(id);
        CStringArray names;
        data.GetAllAppName(names);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i].CompareNoCase(app) == 0) return true;
        return false;
    }

    static int Elements(AcDbObjectId id) {
        HhQx::CQxData curve;
        curve.GetQxData(id, false);
        return static_cast<int>(curve.m_qxdyArr.GetSize());
    }

    // A label of two texts tied by a group, linked from every element.
    static AcDbObjectIdArray LinkLabel(const HhQx::CQxData& curve) {
        AcDbObjectIdArray texts;
        for (int i = 0; i < 2; ++i) {
            texts.append(Add(new AcDbText(At(500, 50 + i * 5), L"label", AcDbObjectId::kNull, 2.5, 0)));
        }
        AcDbDictionary* groups = nullptr;
        EXPECT_EQ(
            acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(groups, AcDb::kForWrite),
            Acad::eOk);
        auto* group = new AcDbGroup(L"label");
        AcDbObjectId groupId;
        EXPECT_EQ(groups->setAt(L"*A", group, groupId), Acad::eOk);
        EXPECT_EQ(group->append(texts), Acad::eOk);
        group->close();
        groups->close();
        const CString handle = Tarvel::objIdToHandleStr(texts[0]);
        for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
            OxData data(curve.m_qxdyArr[i].entId);
            EXPECT_TRUE(data.SetxData(kCurveTableLinkApp, 1000, handle));
            EXPECT_TRUE(data.SetxData(kInterPtNumberApp, 1070, 1));
        }
        return texts;
    }

    static bool Erased(AcDbObjectId id) {
        bool erased = false;
        KV::IsErased(id, erased);
        return erased;
    }

    Curves m_road;
    static constexpr short kGroupCode = 7560;
};

TEST_F(CurveGroups, SplitFollowsTheAnswer) {
    const struct {
        const wchar_t* answer;
        bool splits;
    } rows[] = {{L"y", true}, {L"YES", true}, {L"", true}, {L"No", false}, {L"n", false}};
    for (const auto& row : rows) {
        const HhQx::CQxData curve = BasicCurve();
        LinkLabel(curve);
        const AcDbObjectId arc = curve.m_qxdyArr[1].entId;
        Script(Pick(arc));
        Script(row.answer);
        Eval(L"(splitcurve)");
        EXPECT_EQ(Elements(arc), row.splits ? 1 : 3) << (&row - rows);
        for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
            EXPECT_EQ(HasApp(curve.m_qxdyArr[i].entId, kCurveTableLinkApp), !row.splits) << (&row - rows);
            EXPECT_EQ(HasApp(curve.m_qxdyArr[i].entId, kInterPtNumberApp), !row.splits) << (&row - rows);
        }
    }
}

TEST_F(CurveGroups, SplitRefusesWhatIsNoCurve) {
    AcDbObjectId circle;
    ASSERT_TRUE(KV::CreateCircle(At(10, 10), AcGeVector3d::kZAxis, 5, circle));
    // A circle is not offered by the pick's filter; Esc ends it.
    Script(Pick(circle) + L"\n<esc>");
    m_expectDry = true;
    EXPECT_TRUE(Call(L"(splitcurve)").IsNil());
    EXPECT_FALSE(Erased(circle));
}

TEST_F(CurveGroups, CombineMergesSplitElementsAgain) {
    const HhQx::CQxData curve = BasicCurve();
    Script(Pick(curve.m_qxdyArr[1].entId) + L"\ny");
    Eval(L"(splitcurve)");
    ASSERT_EQ(Elements(curve.m_qxdyArr[0].entId), 1);
    LinkLabel(curve);

    std::wstring picks;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        picks += Pick(curve.m_qxdyArr[i].entId) + L"\n";
    Script(picks);
    Script(L"");
    Eval(L"(combinecurve)");
    EXPECT_NE(Printed().find(L"合并曲线完成"), std::wstring::npos);
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        EXPECT_EQ(Elements(curve.m_qxdyArr[i].entId), 3) << i;
        EXPECT_FALSE(HasApp(curve.m_qxdyArr[i].entId, kCurveTableLinkApp)) << i;
        EXPECT_FALSE(HasApp(curve.m_qxdyArr[i].entId, kInterPtNumberApp)) << i;
    }
}

TEST_F(CurveGroups, CombineRefusesAndKeepsTheLabels) {
    // Three single arcs: more arcs than a curve takes.
    HhQx::CQxData arcs;
    AcDbObjectIdArray ids;
    for (int i = 0; i < 3; ++i) {
        const AcDbObjectId id = Add(new AcDbArc(At(100 * i, 0), 50, 0, 3));
        ids.append(id);
        HhQx::CQxdy element;
        element.entId = id;
        arcs.m_qxdyArr.Add(element);
    }
    const AcDbObjectIdArray label = LinkLabel(arcs);
    m_checkMessageBoxes = false;
    Script(Pick(ids[0]) + L"\n" + Pick(ids[1]) + L"\n" + Pick(ids[2]));
    Script(L"");
    Script(L"ok"); // the refusal's message
    Eval(L"(combinecurve)");
    EXPECT_EQ(Printed().find(L"合并曲线完成"), std::wstring::npos);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(HasApp(ids[i], kCurveTableLinkApp)) << i;
        EXPECT_FALSE(HasApp(ids[i], L"KVVRHHQX-1")) << i;
    }
    EXPECT_FALSE(Erased(label[0]));
}

TEST_F(CurveGroups, CombineListsAnArcPickedTwiceOnce) {
    const AcDbObjectId arc = Add(new AcDbArc(At(0, 0), 50, 0, 1));
    m_checkMessageBoxes = false;
    Script(Pick(arc) + L"\n" + Pick(arc));
    Script(L"");
    Script(L"ok"); // one unit: nothing to merge
    Eval(L"(combinecurve)");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"曲线总数1,滤掉1"), std::wstring::npos);
    EXPECT_EQ(printed.find(L"已选择曲线数2"), std::wstring::npos);
}

TEST_F(CurveGroups, CombineSplitsAPickedGroupOnlyOnYes) {
    // A segment of a three-element group: "Y" splits the group and lists the
    // segment; "N", Enter and a cancel leave the group whole.
    const struct {
        const wchar_t* answer;
        bool splits;
    } rows[] = {{L"Y", true}, {L"N", false}, {L"", false}, {L"<esc>", false}};
    for (const auto& row : rows) {
        const HhQx::CQxData curve = BasicCurve();
        m_checkMessageBoxes = false;
        m_expectDry = true;
        Script(Pick(curve.m_qxdyArr[1].entId));
        Script(row.answer);
        Script(L"<esc>");
        Eval(L"(combinecurve)");
        EXPECT_EQ(Elements(curve.m_qxdyArr[1].entId), row.splits ? 1 : 3) << (&row - rows);
        const std::wstring printed = Printed();
        EXPECT_NE(printed.find(row.splits ? L"已选择曲线数1" : L"已选择曲线数0"), std::wstring::npos)
            << (&row - rows);
        platform::Interaction::Instance().Reset();
    }
}

TEST_F(CurveGroups, DimCurveErasesTheOldLabelAndGivesTheNewOne) {
    const HhQx::CQxData curve = BasicCurve();
    const AcDbObjectIdArray old = LinkLabel(curve);
    SetEntity(curve.m_qxdyArr[1].entId);
    const Value v = Call(L"(dim_curve 1 \"x\" e)");
    CStringArray texts;
    AcGePoint3d position;
    ASSERT_TRUE(BuildCurveAnnotationTexts(curve, texts, position));
    ASSERT_EQ(v.items.size(), 2u);
    ASSERT_EQ(v[0].items.size(), static_cast<size_t>(texts.GetSize()));
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        EXPECT_EQ(v[0][i].text, std::wstring(texts[i].GetString())) << i;
    EXPECT_LT(v[1].point.distanceTo(AcGePoint3d(position.x, position.y, 0)), 1e-9);
    EXPECT_TRUE(Erased(old[0]));
    EXPECT_TRUE(Erased(old[1]));
}

TEST_F(CurveGroups, DimCurveOnAnUnlabelledCurveErasesNothing) {
    const HhQx::CQxData curve = BasicCurve();
    const AcDbObjectId text = Add(new AcDbText(At(0, 5), L"other", AcDbObjectId::kNull, 2.5, 0));
    SetEntity(curve.m_qxdyArr[0].entId);
    EXPECT_EQ(Call(L"(dim_curve e)").items.size(), 2u);
    EXPECT_FALSE(Erased(text));
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        EXPECT_FALSE(Erased(curve.m_qxdyArr[i].entId)) << i;
}

TEST_F(CurveGroups, DimCurveWithoutACurveIsNil) {
    AcDbObjectId circle;
    ASSERT_TRUE(KV::CreateCircle(At(10, 10), AcGeVector3d::kZAxis, 5, circle));
    SetEntity(circle);
    const struct {
        const wchar_t* call;
    } rows[] = {{L"(dim_curve)"}, {L"(dim_curve 1 2)"}, {L"(dim_curve e)"}};
    for (const auto& row : rows)
        EXPECT_TRUE(Call(row.call).IsNil()) << (&row - rows);
}

} // namespace
