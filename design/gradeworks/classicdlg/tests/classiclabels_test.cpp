// The classic sketch's labels on its design line: the plan curves' main
// points named as in the sketch design, the grade labels and the curve
// end marks.
#include "classictest.h"

#include "roadcore/frame/stakedimtext.h"

#include "drafting/entcreate.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;
namespace sketch = gradeworks::sketch;

// Draws the sketch on the three-point design 1000, 1240, 1480 and compares the labels on it with
// values worked out from that design. Some cases read the texts and marks back from their layers.
// Others call the dialog's label methods directly and follow the records in m_arrStakeLabels to
// the texts they refer to by object id. Each case starts from Sketched and destroys the dialog at
// its end.
class ClassicLabelTest : public SqxDlgTest {
protected:
    // The texts of a layer from left to right.
    std::vector<std::wstring> TextsLeftToRight(const wchar_t* layer) {
        // Sorting the pairs orders by x first and by the text itself when two share an x, so the
        // result does not depend on the order in which the entities are visited.
        std::vector<std::pair<double, std::wstring>> found;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& text) { found.emplace_back(text.position().x, text.textStringConst()); },
            suitetest::EntityFilter().Layer(layer));
        std::sort(found.begin(), found.end());
        std::vector<std::wstring> texts;
        for (const auto& [x, text] : found) texts.push_back(text);
        return texts;
    }
};

TEST_F(ClassicLabelTest, TheMainPointsAreNamedAsInTheSketchDesign) {
    struct Named {
        double stake;
        const wchar_t* name;
    };
    // The flag is true for an arc and false for a spiral. QZ is halfway along an arc, such as
    // (1140 + 1240) / 2 = 1190. Where two arcs touch, the shared stake gets the single label GQ
    // instead of a YZ and a ZY.
    const struct {
        const char* label;
        std::vector<ZDM::EntStake> elements;
        std::vector<Named> expected;
    } rows[] = {
        {"a lone arc", {{1100, 1200, true}}, {{1100, L"ZY"}, {1150, L"QZ"}, {1200, L"YZ"}}},
        {"spiral, arc, spiral",
         {{1100, 1140, false}, {1140, 1240, true}, {1240, 1280, false}},
         {{1100, L"ZH"}, {1140, L"HY"}, {1190, L"QZ"}, {1240, L"YH"}, {1280, L"HZ"}}},
        {"two touching arcs",
         {{1100, 1200, true}, {1200, 1300, true}},
         {{1100, L"ZY"}, {1150, L"QZ"}, {1200, L"GQ"}, {1250, L"QZ"}, {1300, L"YZ"}}},
    };
    CSqxDlg& dialog = Sketched();
    CStakeDimBaseSet dims;
    dims.GetSet();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // One dialog serves all rows, so the elements of the previous row are removed first. The
        // labels already drawn are not erased here: the exact comparison below requires the
        // drawing call to replace them.
        dialog.m_arrEntStakes.RemoveAll();
        for (const ZDM::EntStake& element : row.elements) dialog.m_arrEntStakes.Add(element);
        dialog.DrawCurveElementLabels();
        std::vector<std::wstring> expected;
        // The points are listed by rising stake, which is the left to right order of the texts.
        for (const Named& point : row.expected)
            expected.push_back(dims.StakeToDimStr(point.stake, nullptr, nullptr, point.name).GetString());
        EXPECT_EQ(TextsLeftToRight(L"纵草图-平曲线标注"), expected);
        // One line belongs to each label.
        EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"纵草图-平曲线标注").size(), expected.size());
    }
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicLabelTest, EachSegmentIsLabelledWithItsGradeAndEachCurveMarkedAtBothEnds) {
    Sketched();
    // 1000 100 → 1240 104 → 1480 101, a curve of radius 3000 at 1240.
    EXPECT_EQ(TextsLeftToRight(L"纵草图-设计线"),
              (std::vector<std::wstring>{L"1.667%\n240.000m", L"-1.250%\n240.000m"}));
    int marks = 0;
    // Colour and vertex count separate the end marks from the curve's own polyline on the same
    // layer. One curve gives two marks.
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(), [&](const AcDbPolyline& line) { marks += line.colorIndex() == 90 && line.numVerts() == 4 ? 1 : 0; },
        suitetest::EntityFilter().Layer(L"纵草图-竖曲线"));
    EXPECT_EQ(marks, 2);
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicLabelTest, AStakeLabelIsAddedOnceInStakeOrder) {
    CSqxDlg& dialog = Sketched();
    const INT_PTR before = dialog.m_arrStakeLabels.GetSize();
    // 1240 is already labelled, so the call must refuse it and leave the array as it was.
    EXPECT_FALSE(dialog.AddStakeLabel(1240));
    EXPECT_EQ(dialog.m_arrStakeLabels.GetSize(), before);
    // The later stake is added first, so the order checked below cannot come from the order of the
    // calls.
    ASSERT_TRUE(dialog.AddStakeLabel(1475.5));
    ASSERT_TRUE(dialog.AddStakeLabel(1012.25));
    // The strict comparison rules out duplicates as well as wrong order.
    for (INT_PTR i = 1; i < dialog.m_arrStakeLabels.GetSize(); ++i)
        EXPECT_LT(dialog.m_arrStakeLabels[i - 1].m_dStake, dialog.m_arrStakeLabels[i].m_dStake);
    EXPECT_DOUBLE_EQ(dialog.m_arrStakeLabels[dialog.m_arrStakeLabels.GetSize() - 1].m_dStake, 1480);
    // Looked up after both additions, because an insertion shifts the indexes behind it.
    const int added = dialog.FindStakeLabel(1012.25);
    ASSERT_GE(added, 0);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, dialog.m_arrStakeLabels[added].m_idStakeText, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(text->textStringConst(), L"1012.25");
    // The text must be closed before the label is removed, since an object still open for reading
    // cannot be opened for writing to erase it.
    text->close();
    EXPECT_TRUE(dialog.RemoveStakeLabel(1012.25));
    EXPECT_FALSE(dialog.RemoveStakeLabel(1012.25));
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicLabelTest, AnUpdateMakesTheElevationRowsAndTextsTheUserErased) {
    CSqxDlg& dialog = Sketched();
    const int first = dialog.FindStakeLabel(1000);
    ASSERT_GE(first, 0);
    // The elevation rows are off at first, so the record has no design text to start with.
    EXPECT_TRUE(dialog.m_arrStakeLabels[first].m_idDesignText.isNull());
    KV::Erase(dialog.m_arrStakeLabels[first].m_idStakeText);
    dialog.m_bBiaoGao = TRUE;
    // With both ends at 1000 only this one label is updated: its erased stake text and its three
    // elevation texts are made anew.
    dialog.UpdateStakeLabels(1000, 1000);
    const sketch::StakeLabelRecord& label = dialog.m_arrStakeLabels[first];
    for (const AcDbObjectId& id : {label.m_idStakeText, label.m_idDesignText, label.m_idGroundText, label.m_idFillCutText}) {
        // Reset for each id, so that a failed open leaves null and nothing is closed.
        AcDbText* text = nullptr;
        EXPECT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
        if (text != nullptr) text->close();
    }
    // Labels outside the range stay as they were.
    EXPECT_TRUE(dialog.m_arrStakeLabels[dialog.FindStakeLabel(1240)].m_idDesignText.isNull());
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

} // namespace
