// Text widths in a drawing's text styles, and its unit strings.
#include "dbframe/textunits.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

namespace {

class TextUnits : public suitetest::DrawingTest {
protected:
    AcDbObjectId AddStyle(const wchar_t* name, double widthFactor) {
        AcDbTextStyleTable* table = nullptr;
        EXPECT_EQ(Db()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbTextStyleTableRecord;
        record->setName(name);
        record->setXScale(widthFactor);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        record->close();
        table->close();
        return id;
    }
};

TEST_F(TextUnits, WidthFactorAboveZeroReplacesTheStylesOwn) {
    const AcDbObjectId plain = AddStyle(L"Plain", 1.0);
    const AcDbObjectId wide = AddStyle(L"Wide", 1.5);
    double base = 0, doubled = 0, own = 0, ignored = 0;
    ASSERT_EQ(Tarvel::getTextWidth(L"K0+100", 3.0, base, plain, 0.0), Acad::eOk);
    EXPECT_GT(base, 0.0);
    ASSERT_EQ(Tarvel::getTextWidth(L"K0+100", 3.0, doubled, plain, 2.0), Acad::eOk);
    EXPECT_DOUBLE_EQ(doubled, 2 * base);
    ASSERT_EQ(Tarvel::getTextWidth(L"K0+100", 3.0, own, wide, 0.0), Acad::eOk);
    EXPECT_DOUBLE_EQ(own, 1.5 * base);
    ASSERT_EQ(Tarvel::getTextWidth(L"K0+100", 3.0, ignored, wide, -1.0), Acad::eOk);
    EXPECT_DOUBLE_EQ(ignored, own);
}

TEST_F(TextUnits, ByNameAndTheCurrentStyle) {
    AddStyle(L"Wide", 2.0);
    double current = 0, byName = 0;
    ASSERT_EQ(Tarvel::getTextWidthByStyleName(L"路面", 2.0, current, nullptr, 1.0), Acad::eOk);
    ASSERT_EQ(Tarvel::getTextWidthByStyleName(L"路面", 2.0, byName, L"Wide", 0.0), Acad::eOk);
    EXPECT_DOUBLE_EQ(byName, 2 * current);
    double untouched = -1;
    EXPECT_EQ(Tarvel::getTextWidthByStyleName(L"x", 2.0, untouched, L"NoSuchStyle", 1.0), Acad::eKeyNotFound);
    EXPECT_EQ(untouched, -1);
}

TEST_F(TextUnits, AnErasedOrNullStyleLeavesTheWidthUnwritten) {
    const AcDbObjectId gone = AddStyle(L"Gone", 1.0);
    AcDbObject* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, gone, AcDb::kForWrite), Acad::eOk);
    record->erase();
    record->close();
    double width = -1;
    EXPECT_NE(Tarvel::getTextWidth(L"x", 2.0, width, gone, 1.0), Acad::eOk);
    EXPECT_NE(Tarvel::getTextWidth(L"x", 2.0, width, AcDbObjectId(), 1.0), Acad::eOk);
    EXPECT_EQ(width, -1);
}

TEST_F(TextUnits, UnitStringsFollowTheDrawingsSettings) {
    Db()->setLunits(1);
    Db()->setLuprec(2);
    EXPECT_EQ(Tarvel::distanceToString(1234.5), CString(L"1.23E+03"));
    Db()->setLunits(2);
    Db()->setLuprec(3);
    EXPECT_EQ(Tarvel::distanceToString(1234.5, Db()), CString(L"1234.500"));
    Db()->setAunits(1);
    Db()->setAuprec(4);
    EXPECT_EQ(Tarvel::angleToString(0.5), CString(L"28d38'52\""));
}

} // namespace
