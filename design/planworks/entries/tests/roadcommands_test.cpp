// delroad through scripted picks: "U" before any deletion, and a road whose
// stake code holds a wildcard character taking only its own stake marks
// and labels.
#include "plantest.h"

#include "planworks/entries/roadcommands.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "drafting/oxdata.h"

#include <string>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;

class DelRoadTest : public plantest::PlanTest {
protected:
    // An automatic stake label of the code on "VR-ZH-DIM".
    AcDbObjectId StakeLabel(const AcGePoint3d& at, const wchar_t* code) {
        const AcDbObjectId id = Line(at, at + AcGeVector3d(0, 5, 0), L"VR-ZH-DIM");
        OxData data(id);
        EXPECT_TRUE(data.SetxData((std::wstring(L"AUTO_STK_") + code).c_str(), 1000, L"0"));
        return id;
    }
    // Names are compared whole and without regard to case, and a "*" in the name is an ordinary
    // character here.
    static bool HasApp(AcDbObjectId id, const wchar_t* app) {
        OxData data(id);
        CStringArray names;
        data.GetAllAppName(names);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i].CompareNoCase(app) == 0) return true;
        return false;
    }
};

TEST_F(DelRoadTest, AStepBackBeforeAnyDeletionSaysAllIsBack) {
    // The "U" comes before any road is picked, so there is nothing to step back to; the empty
    // lines then end the command.
    Script(L"U\n\n");
    planworks::DelRoadFn();
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 已全部回退!"), std::wstring::npos);
}

TEST_F(DelRoadTest, AWildcardInTheStakeCodeTakesOnlyItsOwnMarksAndLabels) {
    // Read as a pattern, "K*" would match "K1" too. The second road, 200 away with its own label,
    // therefore shows whether the code was taken literally.
    const AcDbObjectId star = StakedAxis(P(0, 0), P(100, 0), 0, 100, L"K*");
    const AcDbObjectId k1 = StakedAxis(P(0, 200), P(100, 200), 0, 100, L"K1");
    AddLayer(L"VR-ZH-DIM");
    const AcDbObjectId starLabel = StakeLabel(P(50, 0), L"K*");
    const AcDbObjectId k1Label = StakeLabel(P(50, 200), L"K1");
    // Makes sure the mark is stored under the raw code, so the deletion below really has a
    // wildcard name to deal with.
    ASSERT_TRUE(HasApp(star, L"DOZI_K*"));
    // Picks the middle of the first road's axis, (50, 0), and the empty line after it ends the
    // picking.
    Script(std::to_wstring(kE + 50) + L"," + std::to_wstring(kN) + L"\n\n");
    planworks::DelRoadFn();
    EXPECT_TRUE(HasApp(k1, L"DOZI_K1")) << "the other road keeps its stake marks";
    AcDbObjectPointer<AcDbLine> kept(k1Label, AcDb::kForRead);
    EXPECT_EQ(kept.openStatus(), Acad::eOk) << "the other road's label stays";
    kept.close();
    // An erased object can't be opened for read in the ordinary way, so a failed open stands for
    // the deletion.
    AcDbObjectPointer<AcDbLine> gone(starLabel, AcDb::kForRead);
    EXPECT_NE(gone.openStatus(), Acad::eOk) << "the road's own label is erased";
}

TEST(DelRoadFilters, WildcardsAreEscapedWithTheBackquote) {
    // Both "*" and "." get a backquote in front, while letters, digits and the underscore pass
    // through; a code without wildcards, such as "K1", comes back unchanged.
    EXPECT_EQ(std::wstring(planworks::EscapeWildcards(L"AUTO_STK_K*1.a").GetString()), L"AUTO_STK_K`*1`.a");
    EXPECT_EQ(std::wstring(planworks::EscapeWildcards(L"K1").GetString()), L"K1");
}

} // namespace
