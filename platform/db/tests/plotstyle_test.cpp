// An entity's plot style as a type and id, over the names this host keeps.
#include "db/dbents.h"

#include <gtest/gtest.h>

namespace {

TEST(PlotStyleType, NamesMapToTypesAndBack) {
    struct Row {
        AcDb::PlotStyleNameType type;
        const wchar_t* name;
    };
    for (const Row& row :
         {Row{AcDb::kPlotStyleNameByLayer, L"ByLayer"}, Row{AcDb::kPlotStyleNameByBlock, L"ByBlock"},
          Row{AcDb::kPlotStyleNameIsDictDefault, L"Normal"}}) {
        // A new line for each row keeps one row's style from hiding a failure in the next.
        AcDbLine line;
        ASSERT_EQ(line.setPlotStyleName(row.type), Acad::eOk);
        EXPECT_STREQ(line.plotStyleName().GetString(), row.name);
        AcDbObjectId id;
        EXPECT_EQ(line.getPlotStyleNameId(id), row.type);
        // The type alone says which style is meant for these three, so no id is given.
        EXPECT_TRUE(id.isNull());
    }
}

TEST(PlotStyleType, ByIdIsRefusedAndAnyOtherNameReadsAsById) {
    AcDbLine line;
    ASSERT_EQ(line.setPlotStyleName(L"Heavy"), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(line.getPlotStyleNameId(id), AcDb::kPlotStyleNameById);
    // This overload receives a type without an id, so by-id has nothing to point at. The refusal
    // leaves "Heavy" in place.
    EXPECT_EQ(line.setPlotStyleName(AcDb::kPlotStyleNameById), Acad::eInvalidInput);
    EXPECT_STREQ(line.plotStyleName().GetString(), L"Heavy");
}

} // namespace
