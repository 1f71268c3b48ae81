// (zdm_drawscale), (zdm_cgt) and (zdm_dimzrxsjx): the scale symbol and its
// texts, the diagram band's argument messages, and the two line labels.
#include "gradetest.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "roadcore/frame/layers.h"
#include "base/codepage.h"
#include "ge/planegeom.h"
#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

class SheetDrawFnsTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        for (const wchar_t* layer : {L"纵断_表头", L"纵断_标注"})
            AddLayer(layer);
    }
    static void Polyline(std::initializer_list<AcGePoint2d> points) {
        auto* line = new AcDbPolyline();
        unsigned int i = 0;
        for (const AcGePoint2d& p : points)
            line->addVertexAt(i++, p);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToCurrentSpaceAndClose(line, id), Acad::eOk);
    }
};

TEST_F(SheetDrawFnsTest, ScaleSymbolCornerAndTexts) {
    ASSERT_TRUE(DL::SetTextHeight(3));
    EXPECT_EQ(Eval(L"(zdm_drawscale '(100.0 50.0 0.0) 30.0 1.0 1000 100)"), L"nil");
    const auto symbols = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵断_表头");
    ASSERT_EQ(symbols.size(), 1u);
    AcDbPolyline* symbol = nullptr;
    ASSERT_EQ(acdbOpenObject(symbol, symbols[0], AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(symbol->numVerts(), 5u);
    AcGePoint2d corner;
    symbol->getPointAt(2, corner);
    EXPECT_TRUE(corner.isEqualTo(AcGePoint2d(76, 54), AcGeTol(1e-9, 1e-9)));
    double startWidth = 0, endWidth = 0;
    symbol->getWidthsAt(0, startWidth, endWidth);
    EXPECT_DOUBLE_EQ(endWidth, 2);
    symbol->close();
    int seen = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        ++seen;
        EXPECT_NEAR(text.height(), 3, 1e-12);
        const std::wstring value = text.textStringConst();
        if (value == L"1 : 1000") {
            EXPECT_TRUE(text.alignmentPoint().isEqualTo(AcGePoint3d(82.5, 55, 0), AcGeTol(1e-9, 1e-9)));
            EXPECT_DOUBLE_EQ(text.rotation(), 0);
        } else {
            EXPECT_EQ(value, L"1 : 100");
            EXPECT_TRUE(text.alignmentPoint().isEqualTo(AcGePoint3d(75, 60.5, 0), AcGeTol(1e-9, 1e-9)));
            EXPECT_NEAR(text.rotation(), ge::kPi / 2, 1e-12);
        }
    }, suitetest::EntityFilter().Layer(L"纵断_表头"));
    EXPECT_EQ(seen, 2);
}

TEST_F(SheetDrawFnsTest, ScaleSymbolRefusesA2dPointSilently) {
    Printed();
    EXPECT_EQ(Eval(L"(zdm_drawscale '(100.0 50.0) 30.0 1.0 1000 100)"), L"nil");
    EXPECT_EQ(Eval(L"(zdm_drawscale '(100.0 50.0 0.0) 30 1.0 1000 100)"), L"nil");
    EXPECT_EQ(Printed(), L"");
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(SheetDrawFnsTest, DiagramBandNamesTheWrongArgument) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(zdm_cgt)", L"\n第一个参数应为二维点或三维点"},
        {L"(zdm_cgt '(0 0) 100 200.0 10.0 1 1 0 2)", L"\n 第二个参数应为实数起始桩号"},
        {L"(zdm_cgt '(0 0) 100.0 200.0)", L"\n第四个参数应为实数，该栏宽度"},
        {L"(zdm_cgt '(0 0) 100.0 200.0 10.0 1 \"1\" 0 2)", L"\n第六个参数应为实数,竖向比例"},
        {L"(zdm_cgt '(0 0) 100.0 200.0 10.0 1 1 0 2.0)", L"\n第八个参数应为整数,小数位保留位数"},
    };
    for (const auto& row : rows) {
        Printed();
        Eval(row.call);
        EXPECT_EQ(Printed(), row.message);
    }
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(SheetDrawFnsTest, DesignLineAboveIsLabelledAboveTheGroundLine) {
    const double x = 500000, y = 3000000;
    Polyline({{x, y + 10}, {x + 100, y + 12}}); // the ground line, first
    Polyline({{x, y + 15}, {x + 100, y + 14}}); // the design line, last
    // The two names inside one list: its opening bracket is passed over.
    Eval(L"(zdm_dimzrxsjx (list (entnext) (entlast)))");
    std::vector<std::pair<std::wstring, double>> labels;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        labels.emplace_back(text.textStringConst(),
                            (text.isDefaultAlignment() ? text.position() : text.alignmentPoint()).y);
    }, suitetest::EntityFilter().Layer(L"纵断_标注"));
    ASSERT_EQ(labels.size(), 2u);
    const double knee = 10 * std::sqrt(0.5);
    for (const auto& [text, at] : labels) {
        if (text == L"设计线")
            EXPECT_NEAR(at, y + 14.5 + knee + 0.5, 1e-6);
        else
            EXPECT_NEAR(at, y + 11 - knee + 0.5, 1e-6) << platform::WideToUtf8(text);
    }
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵断_标注").size(), 2u);
    // Each leader with its text in an anonymous group of its own.
    int groups = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        AcDbObjectIdArray holding;
        if (DL::GroupBelongTo(const_cast<AcDbText*>(&text), holding)) groups += holding.length();
    });
    EXPECT_EQ(groups, 2);
}

TEST_F(SheetDrawFnsTest, LineMissingTheProbeDrawsNothing) {
    const double x = 500000, y = 3000000;
    Polyline({{x, y + 10}, {x + 100, y + 12}});
    Polyline({{x + 200, y + 15}, {x + 300, y + 14}}); // beyond the ground line's middle
    EXPECT_EQ(Eval(L"(zdm_dimzrxsjx nil (entnext) (entlast))"), L"nil");
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbText>(Db()).empty());
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵断_标注").empty());
}

} // namespace
