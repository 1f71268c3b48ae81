// The road section sketch: board edge layers and colours, the two board
// forms converted, the edge steps SetRdRoadData gives, the vertical scales,
// and what the control draws (recorded on its paint log).
#include "frame_test.h"

#include "roadcore/standards/sectionsketch.h"

#include "ui/gdi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

HDM::CBlkData Board(int type, double width, double slope = -1.5) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    return board;
}

CRdSesData Layout(std::initializer_list<CBkData::BkType> left, std::initializer_list<CBkData::BkType> right) {
    CRdSesData layout;
    for (CBkData::BkType type : left) {
        CBkData bk;
        bk.m_nType = type;
        bk.m_dWidth = 3.5;
        layout.m_leftBks.Add(bk);
    }
    for (CBkData::BkType type : right) {
        CBkData bk;
        bk.m_nType = type;
        bk.m_dWidth = 3.5;
        layout.m_rightBks.Add(bk);
    }
    return layout;
}

std::vector<std::wstring> Names(const CStringArray& names) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].GetString());
    return out;
}
std::vector<int> Ints(const CArray<int, int>& values) {
    std::vector<int> out;
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        out.push_back(values[i]);
    return out;
}

using enum CBkData::BkType;

TEST(SectionSketchLayers, EachBoardEdgeGetsTheLayerOfWhatLiesBeyondIt) {
    struct Case {
        const char* name;
        CRdSesData layout;
        std::vector<std::wstring> left, right;
        std::vector<int> leftColors, rightColors;
    } cases[] = {
        {"four boards",
         Layout({kFast, kGreen, kSlow, kWalk}, {kFast, kWalk}),
         {L"Road-1", L"Road-1", L"Road", L"Xroad"},
         {L"Road", L"Xroad"},
         {75, 75, 7, 252},
         {7, 252}},
        {"the last lane is Road even before a green belt",
         Layout({kFast, kSlow}, {kFast, kGreen}),
         {L"Road", L"Road"},
         {L"Road", L"Road-1"},
         {7, 7},
         {7, 75}},
        {"lone green belt", Layout({kGreen}, {kGreen, kWalk}), {L"Road"}, {L"Road", L"Xroad"}, {7}, {7, 252}},
        {"no lane on the right beyond the left one",
         Layout({kWalk, kFast}, {kGreen}),
         {L"Xroad", L"Road"},
         {L"Road-1"},
         {252, 7},
         {75}},
    };
    for (const Case& c : cases) {
        CStringArray left, right;
        EXPECT_TRUE(roadsketch::GetRoadLayer(c.layout, left, right));
        EXPECT_EQ(Names(left), c.left) << c.name;
        EXPECT_EQ(Names(right), c.right) << c.name;
        CArray<int, int> leftColors, rightColors;
        leftColors.Add(99);
        EXPECT_TRUE(roadsketch::GetRoadColor(c.layout, leftColors, rightColors));
        EXPECT_EQ(Ints(leftColors), c.leftColors) << c.name;
        EXPECT_EQ(Ints(rightColors), c.rightColors) << c.name;
    }
}

TEST(SectionSketchConvert, BoardsTurnIntoTheOtherFormAndBack) {
    HDM::CSesData section;
    section.m_nRoadType = 3;
    section.m_nSymmetric = 1;
    section.m_LeftBlkArr.Add(Board(HDM::kFastLane, 7.5, -2));
    section.m_LeftBlkArr[0].m_bTwoWay = true;
    section.m_LeftBlkArr.Add(Board(HDM::kGreenBelt, 2));
    section.m_LeftBlkArr.Add(Board(HDM::kSlowLane, 3.5));
    section.m_RightBlkArr.Add(Board(HDM::kSidewalk, 3));
    section.m_RightBlkArr.Add(Board(HDM::kShoulder, 0.75));
    section.m_RightBlkArr.Add(Board(HDM::kSlope, 4));

    CRdSesData layout = Layout({kWalk}, {}); // replaced, not added to
    roadsketch::ConvertData(section, layout);
    EXPECT_EQ(layout.m_nLayoutType, 3);
    EXPECT_EQ(layout.m_nSymmetry, 1);
    ASSERT_EQ(layout.m_leftBks.GetSize(), 3);
    ASSERT_EQ(layout.m_rightBks.GetSize(), 3);
    const CBkData::BkType leftTypes[] = {kFast, kGreen, kSlow};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.m_leftBks[i].m_nType, leftTypes[i]);
        EXPECT_EQ(layout.m_rightBks[i].m_nType, kWalk);
    }
    EXPECT_EQ(layout.m_leftBks[0].m_dWidth, 7.5);
    EXPECT_EQ(layout.m_leftBks[0].m_dCrossSlope, -2);
    EXPECT_EQ(layout.m_leftBks[0].m_nSpare, 1);

    section.m_LeftBlkArr[2].m_dThick = 0.6;
    HDM::CSesData back;
    back.m_LeftBlkArr.Add(Board(HDM::kSlope, 9));
    roadsketch::ConvertRevData(layout, back);
    EXPECT_EQ(back.m_nRoadType, 3);
    ASSERT_EQ(back.m_LeftBlkArr.GetSize(), 3);
    EXPECT_EQ(back.m_LeftBlkArr[0].m_nType, HDM::kFastLane);
    EXPECT_TRUE(back.m_LeftBlkArr[0].m_bTwoWay);
    EXPECT_EQ(back.m_LeftBlkArr[1].m_nType, HDM::kGreenBelt);
    EXPECT_EQ(back.m_LeftBlkArr[2].m_dThick, 0) << "a new board's values";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back.m_RightBlkArr[i].m_nType, HDM::kSidewalk) << "shoulders and slopes too";
}

class SectionSketchTest : public frametest::BlankDrawingTest {
protected:
    void SetUp() override {
        BlankDrawingTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, L"SketchParent", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400),
                                    nullptr, 0));
        ASSERT_TRUE(sketch.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 1000));
    }
    void TearDown() override {
        sketch.DestroyWindow();
        parent.DestroyWindow();
        BlankDrawingTest::TearDown();
    }
    std::vector<std::wstring> Paint() {
        ui::ClearPaintLog(sketch.GetSafeHwnd());
        sketch.SendMessage(WM_PAINT);
        return ui::PaintLog(sketch.GetSafeHwnd());
    }
    static int Count(const std::vector<std::wstring>& calls, const std::wstring& start) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::wstring& c) { return c.rfind(start, 0) == 0; }));
    }
    static bool Has(const std::vector<std::wstring>& calls, const std::wstring& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    static HDM::CSesData Section() {
        HDM::CSesData section;
        section.m_LeftBlkArr.Add(Board(HDM::kFastLane, 7.5));
        section.m_LeftBlkArr.Add(Board(HDM::kSidewalk, 2.5, 2));
        section.m_RightBlkArr.Add(Board(HDM::kFastLane, 7.5));
        section.m_RightBlkArr.Add(Board(HDM::kSidewalk, 2.5, 2));
        return section;
    }
    CWnd parent;
    CPictureStatic sketch;
};

TEST_F(SectionSketchTest, EdgeStepsFollowTheBoardTypesOnlyWhenAsked) {
    const CRdSesData layout = Layout({kFast, kGreen, kSlow, kWalk}, {kFast, kSlow, kWalk});
    ASSERT_TRUE(sketch.SetRdRoadData(layout, true, 0.2, 0.15));
    const double left[] = {0.2, -0.2, 0.15, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(sketch.m_SesData.m_LeftBlkArr[i].m_dCurbHeight, left[i]) << i;
    const double right[] = {0.2, 0.15, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(sketch.m_SesData.m_RightBlkArr[i].m_dCurbHeight, right[i]) << i;
    EXPECT_EQ(Ints(sketch.m_LeftColor), (std::vector<int>{75, 75, 7, 252}));

    ASSERT_TRUE(sketch.SetRdRoadData(layout, false, 0.2, 0.15));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sketch.m_SesData.m_LeftBlkArr[i].m_dCurbHeight, 0) << i;
}

TEST_F(SectionSketchTest, ASectionWithAnEmptySideIsRefusedAndKeepsTheColours) {
    ASSERT_TRUE(sketch.SetSesRoadData(Section()));
    HDM::CSesData oneSided = Section();
    oneSided.m_RightBlkArr.RemoveAll();
    EXPECT_FALSE(sketch.SetSesRoadData(oneSided));
    EXPECT_EQ(sketch.m_SesData.m_RightBlkArr.GetSize(), 0) << "copied all the same";
    EXPECT_EQ(Ints(sketch.m_RightColor), (std::vector<int>{7, 252}));
}

TEST_F(SectionSketchTest, ThePlanStripDrawsEachEdgeAndStopsWhenColoursDisagree) {
    ASSERT_TRUE(sketch.SetSesRoadData(Section()));
    std::vector<std::wstring> calls = Paint();
    EXPECT_EQ(calls.front(), L"FillSolidRect(0,0,400,300,#000000)") << calls.front();
    // Half width 200 - 12 - 2 = 186 pixels for 10 m.
    for (const wchar_t* line :
         {L"LineTo(200,250)", L"LineTo(61,250)", L"LineTo(15,250)", L"LineTo(339,250)", L"LineTo(385,250)"})
        EXPECT_TRUE(Has(calls, line)) << line;
    EXPECT_EQ(Count(calls, L"Polygon("), 1) << "the arrow";
    EXPECT_EQ(Count(calls, L"Ellipse("), 0) << "markers are off";

    sketch.m_LeftColor.RemoveAt(1);
    calls = Paint();
    EXPECT_EQ(Count(calls, L"LineTo("), 1) << "the centre line only";
}

TEST_F(SectionSketchTest, MarkersStandAtTheCarriagewaysLowEdges) {
    HDM::CSesData section = Section();
    section.m_LeftBlkArr[0].m_nMark1 = 3;
    section.m_RightBlkArr[0].m_dCrossSlope = 1.5;
    section.m_RightBlkArr[0].m_nMark1 = 4;
    ASSERT_TRUE(sketch.SetSesRoadData(section));
    sketch.m_bShowZZCIndex = true;
    const std::vector<std::wstring> calls = Paint();
    EXPECT_TRUE(Has(calls, L"Ellipse(51,240,71,260)")) << "the falling left lane: at its outer edge";
    EXPECT_TRUE(Has(calls, L"Ellipse(189,240,209,260)")) << "the rising right lane: at its inner edge";
    EXPECT_EQ(Count(calls, L"Ellipse("), 4);
}

TEST_F(SectionSketchTest, TheProfileLiesBelowTheClientWithoutThePipeBand) {
    ASSERT_TRUE(sketch.SetSesRoadData(Section()));
    sketch.m_bDrawHDM = true;
    CArray<GGGXData, const GGGXData&> pipes;
    for (const wchar_t* shape : {L"圆形", L"方形", L"", L"椭圆"}) {
        GGGXData pipe;
        pipe.m_strShape = shape;
        pipe.m_dDist = -5;
        pipe.m_dDepth = 1.5;
        pipes.Add(pipe);
    }
    sketch.SetGX(pipes);

    std::vector<std::wstring> calls = Paint();
    EXPECT_TRUE(Has(calls, L"MoveTo(200,260)")) << "the tick at the band's top";
    EXPECT_TRUE(Has(calls, L"LineTo(200,290)"));
    // 5 m left at 18.6 pixels a metre, 1.5 m deep at 35/3 pixels a metre.
    EXPECT_TRUE(Has(calls, L"Ellipse(103,297,111,305)"));
    EXPECT_TRUE(Has(calls, L"Rectangle(104,298,110,304)"));
    EXPECT_EQ(Count(calls, L"Ellipse("), 1) << "other shapes are not drawn";
    EXPECT_EQ(Count(calls, L"Rectangle("), 1);

    sketch.m_bShowGX = false;
    calls = Paint();
    EXPECT_TRUE(Has(calls, L"MoveTo(200,300)")) << "the origin 15 pixels below the client";
    EXPECT_TRUE(Has(calls, L"LineTo(200,330)"));
    EXPECT_EQ(Count(calls, L"Ellipse("), 0);
}

TEST_F(SectionSketchTest, ANarrowSectionDrawsOnlyTheBackgroundAndTitles) {
    HDM::CSesData section;
    section.m_LeftBlkArr.Add(Board(HDM::kFastLane, 0.05));
    section.m_RightBlkArr.Add(Board(HDM::kFastLane, 0.05));
    ASSERT_TRUE(sketch.SetSesRoadData(section));
    sketch.m_bDrawHDM = true;
    const std::vector<std::wstring> calls = Paint();
    EXPECT_EQ(Count(calls, L"LineTo("), 0);
    EXPECT_EQ(Count(calls, L"Polygon("), 1);
    EXPECT_EQ(Count(calls, L"DrawText("), 2);
}

TEST_F(SectionSketchTest, ScalesTakeHalfAMetreForAFlatSection) {
    HDM::CSesData flat;
    flat.m_LeftBlkArr.Add(Board(HDM::kFastLane, 7.5, 0));
    flat.m_RightBlkArr.Add(Board(HDM::kFastLane, 7.5, 0));
    sketch.SetSesRoadData(flat);
    EXPECT_DOUBLE_EQ(sketch.GetYScale(100), 200);
    EXPECT_DOUBLE_EQ(sketch.GetBPYScale(100), 100) << "flat slopes count as a flat section";

    sketch.m_LeftBP.append(AcGePoint3d(3, 1, 0));
    sketch.m_LeftBP.append(AcGePoint3d(2, 1.5, 0));
    sketch.m_RightBP.append(AcGePoint3d(4, -2, 0));
    EXPECT_DOUBLE_EQ(sketch.GetBPYScale(100), 50.0 / 2.5);
    EXPECT_DOUBLE_EQ(sketch.GetYScale(100), 100 / 2.5);
}

TEST_F(SectionSketchTest, SetNullEmptiesTheBoardsAndRepaints) {
    ASSERT_TRUE(sketch.SetSesRoadData(Section()));
    sketch.m_bShowGX = false;
    const int before = ui::RedrawCount(sketch.GetSafeHwnd());
    sketch.SetNull();
    EXPECT_TRUE(sketch.m_bShowGX);
    EXPECT_TRUE(sketch.m_SesData.m_LeftBlkArr.IsEmpty());
    EXPECT_TRUE(sketch.m_SesData.m_RightBlkArr.IsEmpty());
    EXPECT_GT(ui::RedrawCount(sketch.GetSafeHwnd()), before);
}

} // namespace
