// The graded slope, the intercepting ditch and the user-defined component:
// their steps, gutters and segments through the grid, the record and XML.
#include "slopetest.h"

#include "sectionwork/calc/slopefields.h"
#include "sectionwork/slopes/customslope.h"
#include "sectionwork/slopes/ditchslope.h"
#include "sectionwork/slopes/stepslope.h"

#include "mfc/exceptions.h"
#include "ui/propgrid.h"

#include <cmath>

namespace {

using slopetest::SlopeTest;

// Builds components in code or from XML text, passes them through the grid, the record or XML, and
// compares the outcome with the source or with written-out values. Each test makes its own
// objects, so none depends on another's order. Where reading is expected to raise a message box,
// the answer is scripted beforehand and the texts shown are checked afterwards. Numbers are
// compared exactly, so changing an input may call for new expected values, above all where text
// keeps three decimals.
TEST_F(SlopeTest, NewGradedSlopeHasOneStepAndACloneItsSourcesSteps) {
    CStepSlope graded;
    ASSERT_EQ(graded.Steps.size(), 1u);
    EXPECT_EQ(graded.Steps[0].Height, 1.0);
    EXPECT_EQ(graded.Steps[0].Grade, 1.0);
    EXPECT_EQ(graded.Steps[0].PlatformType, 0);
    EXPECT_EQ(graded.Steps[0].Shoulder.GetName(), L"平台");
    CShoulder wide;
    wide.SetValues(3, 2);
    graded.AddStep(4, 0.75, wide, 0, 0);
    graded.AddStep(2, 1.25, CTrapeGutter(), 0.5, 0.25);
    graded.AddStep(1, 1, CFreeSlope(), 0, 0); // no platform kind: a shoulder step
    SlopeModulePtr clone(graded.Clone());
    const auto& steps = static_cast<CStepSlope&>(*clone).Steps;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1].Shoulder.Width, 3);
    // AddStep and the step's assignment both set the strip's name again, so it holds after the
    // clone as well.
    EXPECT_EQ(steps[1].Shoulder.GetName(), L"平台") << "whatever shoulder it came from";
    EXPECT_EQ(steps[2].PlatformType, 2);
    EXPECT_EQ(steps[2].RightDist, 0.25);
    EXPECT_EQ(steps[3].PlatformType, 0);

    graded.SwapSteps(0, 2);
    EXPECT_EQ(graded.Steps[0].PlatformType, 2);
    // With four steps the valid indexes are 0 to 3, so these are the nearest bad values on either
    // side.
    for (int bad : {-1, 4}) {
        try {
            graded.SetPlatformType(bad, 1);
            ADD_FAILURE() << bad;
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
}

// Takes one step of each platform type through the record and back, then through XML and back.
TEST_F(SlopeTest, GradedSlopeStepsThroughRecordAndXml) {
    CStepSlope graded;
    // Removes the step the constructor adds, so the indexes below match the order of the AddStep
    // calls.
    graded.Steps.clear();
    graded.AddStep(2, 0, CShoulder(), 0, 0); // vertical
    CRectGutter rect;
    rect.SetValues(0.4, 0.6, 0.8);
    graded.AddStep(3, 1.5, rect, 0.5, 0.75);
    CTrapeGutter trape;
    // Five different values, so a mix-up between two fields would show.
    trape.SetValues(1, 2, 3, 4, 5);
    graded.AddStep(1, 2, trape, 0.25, 0.5);

    const HDM::CSlpData record = graded.ToSlpData();
    const HDM::CStepSlpArray& steps = slp::Steps(record);
    ASSERT_EQ(steps.GetSize(), 3);
    // Grade 0 has no finite inverse; the record must hold the replacement ratio instead of an
    // infinity.
    EXPECT_TRUE(std::isfinite(slp::Ratio(steps[0])));
    EXPECT_EQ(slp::PlatformWidth(steps[0]), 1.0);
    // A width of -1 is how the record tells a gutter from a strip.
    EXPECT_EQ(slp::PlatformWidth(steps[1]), -1);
    EXPECT_TRUE(slp::IsRect(slp::Gully(steps[1])));
    EXPECT_EQ(slp::BottomW(slp::Gully(steps[1])), 0.8);
    EXPECT_FALSE(slp::IsRect(slp::Gully(steps[2])));
    // Grade 2 runs 2 out for each 1 of height, so its rise over run is 0.5.
    EXPECT_EQ(slp::Ratio(steps[2]), 0.5);
    CStepSlope back;
    back.FromSlpData(record);
    ASSERT_EQ(back.Steps.size(), 3u);
    EXPECT_EQ(back.Steps[0].Grade, 0.0) << "a vertical step stays vertical";
    EXPECT_EQ(back.Steps[1].Grade, 1.5);
    EXPECT_EQ(back.Steps[2].TrapeGutter.OutsideGrade, 5);
    // Comparing whole records also covers fields not checked one by one above.
    EXPECT_EQ(back.ToSlpData(), record);

    // A record step of width 0 with a trapezoidal gully, and one whose ratio
    // is level.
    HDM::CSlpData odd = record;
    // A width of 0 is not above 0, so the step is read as a gutter, and the cleared rectangle flag
    // then makes it type 2.
    slp::PlatformWidth(slp::Steps(odd)[0]) = 0;
    slp::IsRect(slp::Gully(slp::Steps(odd)[0])) = false;
    // A ratio of 0 lies below the level limit of 1e-8 and is read as grade 1 instead of being
    // inverted.
    slp::Ratio(slp::Steps(odd)[1]) = 0;
    back.FromSlpData(odd);
    EXPECT_EQ(back.Steps[0].PlatformType, 2);
    EXPECT_EQ(back.Steps[1].Grade, 1.0);

    const std::wstring text = XmlOf(graded);
    // Fixes the order of the attributes as well as their three decimals.
    EXPECT_NE(text.find(L"<Step Height=\"2.000\" Grade=\"0.000\" LeftDist=\"0.000\" RightDist=\"0.000\" "
                        L"PlatformType=\"0\">"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"<Slope Name=\"平台\" IsFree=\"1\" Width=\"1.000\""), std::wstring::npos);
    SlopeModulePtr read = ReadBack(text);
    // Equality works because the inputs have at most two decimals, so the three written to XML
    // lose nothing.
    EXPECT_EQ(read->ToSlpData(), record);
    EXPECT_EQ(XmlOf(*read), text);
}

// The middle step has type 3, which is out of range. The last one is valid, and so shows that
// reading stops there instead of skipping the bad step.
TEST_F(SlopeTest, GradedPlatformTypeAboveTwoInXmlKeepsTheEarlierSteps) {
    Script(L"ok");
    SlopeModulePtr read = ReadBack(
        L"<Root><Slope Name=\"分级放坡\" IsFree=\"1\" MinSlopeH=\"0.7\">"
        L"<Step Height=\"2\" Grade=\"1\" PlatformType=\"1\"><Slope Name=\"矩形边沟\" IsFree=\"0\" BottomW=\"0.3\"/></Step>"
        L"<Step Height=\"3\" Grade=\"1\" PlatformType=\"3\"/>"
        L"<Step Height=\"4\" Grade=\"1\" PlatformType=\"0\"/></Slope></Root>");
    const auto& graded = static_cast<CStepSlope&>(*read);
    ASSERT_EQ(graded.Steps.size(), 1u);
    // The height and grade come before a nested Slope element, whose values must reach the
    // rectangular gutter.
    EXPECT_EQ(graded.Steps[0].RectGutter.BottomW, 0.3);
    // The minimum height is read before the steps, so the stop does not affect it.
    EXPECT_EQ(graded.MinSlopeH, 0.7);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 分级放坡平台类型错误，不能大于2。"});
}

TEST_F(SlopeTest, GradedSlopeGridStepsAndAnUnknownPlatformText) {
    CXTPPropertyGrid grid;
    CStepSlope graded;
    graded.AddStep(2, 1.5, CRectGutter(), 0.5, 0.75);
    graded.AddStep(3, 1, CShoulder(), 0, 0);
    graded.SetPropertyGrid(&grid);
    graded.FillPropertyGrid();
    CXTPPropertyGridItem* category = grid.GetCategory(0);
    // The component type, the minimum height and three steps.
    ASSERT_EQ(category->GetChildCount(), 5);
    EXPECT_EQ(category->GetChild(1)->GetCaption(), L"最小坡高(m)");
    CXTPPropertyGridItem* second = category->GetChild(3);
    EXPECT_EQ(second->GetCaption(), L"第2级");
    EXPECT_EQ(second->GetItemData(), 1u);
    EXPECT_TRUE(second->GetReadOnly());
    CXTPPropertyGridItem* type = second->GetChild(2);
    EXPECT_EQ(type->GetValue(), L"矩形边沟");
    EXPECT_EQ(type->GetConstraints()->GetCurrent(), 1);
    // A rectangular gutter shows three values, with a margin before and after them.
    ASSERT_EQ(type->GetChildCount(), 5);
    EXPECT_EQ(type->GetChild(0)->GetCaption(), L"左边距(m)");
    EXPECT_EQ(type->GetChild(4)->GetCaption(), L"右边距(m)");
    // The sign is dropped on reading, so 0.9 is expected below.
    type->GetChild(4)->Edit(L"-0.9");
    // This belongs to the third step, which is dropped on reading and leaves two.
    category->GetChild(4)->GetChild(2)->SetValue(L"台阶"); // no platform of that name
    graded.ReadPropertyGrid();
    ASSERT_EQ(graded.Steps.size(), 2u);
    EXPECT_EQ(graded.Steps[1].PlatformType, 1);
    EXPECT_EQ(graded.Steps[1].RightDist, 0.9);
    EXPECT_EQ(graded.Steps[1].LeftDist, 0.5);
}

TEST_F(SlopeTest, DitchIsForcedKeepsBothGuttersAndRefusesTypeTwo) {
    CXTPPropertyGrid grid;
    CIntercepWatertDitch ditch;
    EXPECT_FALSE(ditch.IsFree());
    ditch.RectGutter.SetValues(0.5, 0.6, 0.7);
    ditch.TrapeGutter.SetValues(1, 2, 3, 4, 5);
    ditch.SetPropertyGrid(&grid);
    ditch.FillPropertyGrid();
    CXTPPropertyGridItem* category = grid.GetCategory(0);
    EXPECT_FALSE(category->GetChild(0)->Edit(L"自由组件")) << "read-only";
    CXTPPropertyGridItem* type = category->GetChild(4);
    EXPECT_EQ(type->GetCaption(), L"沟类型");
    EXPECT_EQ(type->GetChildCount(), 3);
    // The style page's switch of the gutter: type, then the gutter's items.
    ASSERT_TRUE(type->Edit(L"梯形边沟"));
    // The type is set before the items are rebuilt, so that AddGutterItems works with the new
    // choice.
    ditch.SetDitchType(type->GetConstraints()->GetCurrent());
    // Removing a child moves the others up, so the first one is taken until none is left.
    while (type->GetChildCount())
        type->GetChild(0)->Remove();
    ditch.AddGutterItems(type);
    ditch.ReadPropertyGrid();
    EXPECT_FALSE(ditch.IsFree());
    EXPECT_EQ(ditch.DitchType, 1);
    EXPECT_EQ(ditch.TrapeGutter.OutsideGrade, 5);
    // The rectangular values survive although the trapezoidal gutter was the one shown and read.
    EXPECT_EQ(ditch.RectGutter.BottomW, 0.7);
    ditch.SetDitchType(0);
    EXPECT_EQ(ditch.ToSlpData().m_bFlag3, true);
    EXPECT_EQ(slp::RectOutsideH(ditch.ToSlpData()), 0.6);

    // A record with a trapezoidal ditch takes the type-2 fields.
    HDM::CSlpData record;
    record.m_nComType = HDM::CSlpData::kInterceptDitch;
    slp::DitchIsRect(record) = false;
    slp::TrapeBottomW(record) = 2.5;
    CIntercepWatertDitch fromRecord;
    fromRecord.FromSlpData(record);
    EXPECT_EQ(fromRecord.DitchType, 1);
    EXPECT_EQ(fromRecord.TrapeGutter.BottomW, 2.5);

    Script(L"ok");
    SlopeModulePtr read = ReadBack(L"<Root><Slope Name=\"截水沟\" IsFree=\"0\" ExDist=\"3\" Grade=\"0\" "
                                   L"ExpandByGrade=\"1\" DitchType=\"2\"/></Root>");
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Tarvel提示: 截水沟边沟类型错误，不能大于1。"});
    // The message does not change the value: DitchType still holds the 2 that was read.
    EXPECT_EQ(static_cast<CIntercepWatertDitch&>(*read).DitchType, 2);
}

TEST_F(SlopeTest, CustomSegmentsThroughGridRecordAndXml) {
    CCustomSlope custom;
    custom.SetName(L"山脚");
    custom.AddLine(2, -1);
    custom.AddArc(3, 1.5, 0.1234, 1.98765);
    const HDM::CSlpData record = custom.ToSlpData();
    EXPECT_EQ(slp::CustomName(record), L"山脚");
    CCustomSlope back;
    back.FromSlpData(record);
    EXPECT_EQ(back.GetName(), L"山脚");
    // The record carries the segments without rounding, so they compare equal here, unlike after
    // XML below.
    EXPECT_EQ(back.Segments, custom.Segments);

    SlopeModulePtr read = ReadBack(XmlOf(custom));
    const auto& segments = static_cast<CCustomSlope&>(*read).Segments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(read->GetName(), L"山脚");
    // 0.1234 is written as 0.123 and 1.98765 as 1.988.
    EXPECT_EQ(slp::ArcSAng(segments[1]), 0.123) << "three decimals";
    EXPECT_EQ(slp::ArcEAng(segments[1]), 1.988);

    CXTPPropertyGrid grid;
    custom.SetPropertyGrid(&grid);
    custom.FillPropertyGrid();
    CXTPPropertyGridItem* category = grid.GetCategory(0);
    // The component type and two segments.
    ASSERT_EQ(category->GetChildCount(), 3);
    EXPECT_EQ(category->GetChild(1)->GetCaption(), L"第1段");
    EXPECT_EQ(category->GetChild(2)->GetValue(), L"圆弧");
    EXPECT_FALSE(category->GetChild(2)->GetChild(0)->Edit(L"4")) << "segments are read-only";
    // Setting the value from code works on the item even though an edit by the user is refused.
    category->GetChild(2)->GetChild(2)->SetValue(L"-0.5");
    custom.ReadPropertyGrid();
    ASSERT_EQ(custom.Segments.size(), 2u);
    // Heights are read with their sign, since a line may fall; the arc's start angle of -0.5 below
    // comes back as 0.5.
    EXPECT_EQ(slp::Height(custom.Segments[0]), -1) << "a rise keeps its sign";
    EXPECT_EQ(slp::ArcSAng(custom.Segments[1]), 0.5) << "arc values are made positive";
}

} // namespace
