// Texts at the drawing's defaults, text and dimension styles, the entity
// pick with keywords and LISP text queued on the command line.
#include "frame_test.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "mfc/collections.h"

namespace {

constexpr double kTextsE = 500000.0, kTextsN = 3000000.0;

class TextsTest : public frametest::BlankDrawingTest {
protected:
    static AcDbText* Open(AcDbObjectId id) {
        AcDbText* text = nullptr;
        EXPECT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
        return text;
    }
};

TEST_F(TextsTest, JustificationGivesTheHostModesAndOutOfRangeIsBottomCentre) {
    const struct {
        int justify, horizontal, vertical;
    } rows[] = {{0, 0, 3}, {1, 1, 3}, {2, 2, 3}, {3, 0, 2}, {4, 1, 2}, {5, 2, 2},
                {6, 0, 1}, {7, 1, 1}, {8, 2, 1}, {9, 1, 1}, {-1, 1, 1}};
    for (const auto& r : rows) {
        int h = -1, v = -1;
        DL::JustifyModes(r.justify, h, v);
        EXPECT_EQ(h, r.horizontal) << r.justify;
        EXPECT_EQ(v, r.vertical) << r.justify;
    }
    const AcDbObjectId id = DL::Text(L"K0+100", AcGePoint3d(kTextsE, kTextsN, 7), 2.0, DL::kMidCenter, 0.5);
    AcDbText* text = Open(id);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(text->verticalMode(), AcDb::kTextVertMid);
    EXPECT_EQ(text->alignmentPoint(), AcGePoint3d(kTextsE, kTextsN, 0)) << "taken in the XY plane";
    EXPECT_DOUBLE_EQ(text->rotation(), 0.5);
    text->close();
}

TEST_F(TextsTest, ValuesAreWrittenWithSixDecimals) {
    AcDbText* text = Open(DL::Text(12.5, AcGePoint2d(kTextsE, kTextsN), 2.0, DL::kBottomLeft, 0.0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(CString(text->textStringConst()), CString(L"12.500000"));
    text->close();
}

TEST_F(TextsTest, TheShortFormTakesTheDrawingScaleAndThreeMillimetres) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    AcDbText* text = Open(DL::Text(L"x", AcGePoint2d(kTextsE, kTextsN), DL::kBottomCenter));
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->height(), 1.5);
    text->close();
}

TEST_F(TextsTest, CreateTextIsLeftOutOfTheDrawing) {
    AcDbText* text = DL::CreateText(L"a", AcGePoint3d(kTextsE, kTextsN, 0), 2.5, DL::kTopRight, 0.0, L"0");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->objectId().isNull());
    EXPECT_DOUBLE_EQ(text->widthFactor(), 1.0);
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextRight);
    delete text;
}

TEST_F(TextsTest, DimensionStyleIsMadeOnceAtTheDrawingsTextHeight) {
    const AcDbObjectId made = DL::GetDimStyleID(L"ROADDIM");
    ASSERT_FALSE(made.isNull());
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, made, AcDb::kForWrite), Acad::eOk);
    EXPECT_DOUBLE_EQ(style->dimtxt(), 2.5);
    EXPECT_DOUBLE_EQ(style->dimasz(), 0.75);
    EXPECT_EQ(style->dimtad(), 1);
    style->setDimtxt(9.0);
    style->close();
    EXPECT_EQ(DL::GetDimStyleID(L"ROADDIM"), made);
    ASSERT_EQ(acdbOpenObject(style, made, AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(style->dimtxt(), 9.0) << "an existing style is not changed";
    style->close();
}

TEST_F(TextsTest, TextStylesAreAppendedAndLongTextsMeasured) {
    CStringArray names;
    names.Add(L"earlier");
    EXPECT_EQ(DL::GetAllTextStyle(names), 1);
    ASSERT_GE(names.GetSize(), 2);
    EXPECT_EQ(names[0], CString(L"earlier"));
    double shortWidth = 0, longWidth = 0;
    ASSERT_TRUE(DL::GetTextWidth(L"12", 2.5, shortWidth));
    const CString longText(L'8', 3000);
    ASSERT_TRUE(DL::GetTextWidth(longText, 2.5, longWidth));
    EXPECT_GT(longWidth, 1000 * shortWidth);
}

class PickTest : public TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        auto* line = new AcDbLine(AcGePoint3d(kTextsE, kTextsN, 0), AcGePoint3d(kTextsE + 10, kTextsN, 0));
        ASSERT_EQ(KV::addToCurrentSpace(line), Acad::eOk);
        m_line = line->objectId();
        line->close();
    }
    AcDbObjectId m_line;
};

TEST_F(PickTest, CodesOfThePick) {
    modulekit::RbChain lines(acutBuildList(RTSTR, L"LINE", 0));
    modulekit::RbChain circles(acutBuildList(RTSTR, L"CIRCLE", 0));
    lines->restype = circles->restype = 0; // the entity type group
    const struct {
        const wchar_t* answer;
        const resbuf* filter;
        int code;
    } rows[] = {{L"500005,3000000", lines.get(), 2},
                {L"500005,3000000", circles.get(), 0},
                {L"500005,3000050", lines.get(), 3},
                {L"<esc>", lines.get(), 4}};
    for (const auto& r : rows) {
        Script(r.answer);
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        EXPECT_EQ(DL::mentsel(L"\n选择:", keywords, r.filter, picked, at), r.code) << r.answer;
        if (r.code == 2) {
            EXPECT_EQ(picked, m_line);
        }
    }
    Script(L"Back");
    CString keywords = L"  Next Back ";
    AcDbObjectId picked;
    AcGePoint3d at;
    EXPECT_EQ(DL::mentsel(L"\n选择[Next/Back]:", keywords, lines.get(), picked, at), 1);
    EXPECT_EQ(keywords, CString(L"Back"));
}

TEST_F(PickTest, AZoomedOutPickTakesTheEntityNearestThePickedPoint) {
    // Zoomed out, the crossing window round the pick holds both lines; the
    // one under the pick point is taken, whichever the selection lists first.
    auto* other = new AcDbLine(AcGePoint3d(kTextsE, kTextsN + 3, 0), AcGePoint3d(kTextsE + 10, kTextsN + 3, 0));
    ASSERT_EQ(KV::addToCurrentSpace(other), Acad::eOk);
    const AcDbObjectId upper = other->objectId();
    other->close();
    ASSERT_EQ(CadView::CCadView::SetCurrentView(AcGePoint3d(kTextsE - 5000, kTextsN - 5000, 0),
                                                AcGePoint3d(kTextsE + 5000, kTextsN + 5000, 0), 1),
              1);
    ASSERT_GT(CadView::get_dd_ex(), 10.0);
    modulekit::RbChain lines(acutBuildList(RTDXF0, L"LINE", 0));
    const struct {
        const wchar_t* answer;
        AcDbObjectId expected;
    } rows[] = {{L"500005,3000002.9", upper}, {L"500005,3000000.1", m_line}};
    for (const auto& r : rows) {
        Script(r.answer);
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        EXPECT_EQ(DL::mentsel(L"\n选择:", keywords, lines.get(), picked, at), 2) << r.answer;
        EXPECT_EQ(picked, r.expected) << r.answer;
    }
}

TEST_F(TextsTest, QueuedLispRunsAndTheLayoutFilterNamesTheCurrentSpace) {
    DL::RunLspCmd(L"(setq roadcore_probe 42)");
    acDocManager->runQueued();
    EXPECT_EQ(Eval(L"roadcore_probe"), L"42");
    EXPECT_FALSE(DL::UnCompleteCMDExist(true));
    EXPECT_EQ(Printed().find(L"请先结束当前命令"), std::wstring::npos);
    modulekit::RbChain item(DL::MakeTrailCurSpace());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->restype, 410);
    EXPECT_EQ(CString(item->resval.rstring), CString(L"Model"));
}

} // namespace
