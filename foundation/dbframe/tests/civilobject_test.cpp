// Display components filed and read back, their defaults and versions.
#include "dbframe/civilobject.h"

#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Files display components to memory and reads them back, through whole records, hand-written ones
// and ones patched byte by byte. RoundTrip moves a component through a memory filer and ExpectSame
// compares two components through their getters. A record starts with two 32-bit versions followed
// by the visible flag, and the tests that build or skip part of a record depend on that order.
// Writing and reading share one position in a filer, so a filer that was written to is rewound
// before it is read.
class DisplayComponentTest : public suitetest::DrawingTest {
protected:
    // The component filed into a memory filer, read back into `into`.
    Acad::ErrorStatus RoundTrip(const Tarvel::CDisplayComponent& from, Tarvel::CDisplayComponent& into) {
        AcDbMemoryDwgFiler filer(Db());
        // An ASSERT cannot be used in a function that returns a value, so a failed write is
        // reported here and the read still runs, its status going to the caller.
        EXPECT_EQ(from.DwgOutFields(&filer), Acad::eOk);
        // The write leaves the position at the end of the record; without the rewind the read
        // would start past the data.
        filer.seek(0, 0);
        return into.DwgInFields(&filer);
    }
    static void ExpectSame(const Tarvel::CDisplayComponent& a, const Tarvel::CDisplayComponent& b) {
        EXPECT_EQ(a.IsVisible(), b.IsVisible());
        EXPECT_EQ(a.GetLayerId(), b.GetLayerId());
        EXPECT_EQ(a.GetColor(), b.GetColor());
        EXPECT_EQ(a.GetLinetypeId(), b.GetLinetypeId());
        EXPECT_EQ(a.GetLineWeight(), b.GetLineWeight());
        EXPECT_EQ(a.GetLinetypeScale(), b.GetLinetypeScale());
        // The type is the return value and the id comes back through the argument. Both ids start
        // null, so they still compare equal when a type carries no id.
        AcDbObjectId ida, idb;
        EXPECT_EQ(a.GetPlotStyleName(ida), b.GetPlotStyleName(idb));
        EXPECT_EQ(ida, idb);
    }
};

TEST_F(DisplayComponentTest, DefaultsAreByBlockInTheWorkingDrawing) {
    Tarvel::CDisplayComponent component;
    EXPECT_TRUE(component.IsVisible());
    EXPECT_EQ(component.GetLayerId(), Db()->layerZero());
    EXPECT_TRUE(component.GetColor().isByBlock());
    EXPECT_EQ(component.GetLinetypeId(), Db()->byBlockLinetype());
    EXPECT_EQ(component.GetLineWeight(), AcDb::kLnWtByBlock);
    EXPECT_EQ(component.GetLinetypeScale(), 1.0);
    AcDbObjectId plotStyle;
    EXPECT_EQ(component.GetPlotStyleName(plotStyle), AcDb::kPlotStyleNameByBlock);
    EXPECT_TRUE(plotStyle.isNull());
    // SetByLayer first moves the values away from their defaults, so the comparison shows that
    // SetByBlock with null brings all the compared ones back.
    component.SetByLayer();
    component.SetByBlock(nullptr);
    ExpectSame(component, Tarvel::CDisplayComponent());
}

TEST_F(DisplayComponentTest, FiledAndReadBackEqual) {
    Tarvel::CDisplayComponent byDefault, read;
    ASSERT_EQ(RoundTrip(byDefault, read), Acad::eOk);
    ExpectSame(byDefault, read);

    Tarvel::CDisplayComponent set, into;
    set.SetVisible(0);
    set.SetColorIndex(3);
    set.SetLineWeight(AcDb::kLnWt025);
    set.SetLinetypeScale(2.5);
    // Checked before the read, so that the kLnWt025 found afterwards can only have come from the
    // record.
    ASSERT_EQ(into.GetLineWeight(), AcDb::kLnWtByBlock);
    ASSERT_EQ(RoundTrip(set, into), Acad::eOk);
    ExpectSame(set, into);
    EXPECT_EQ(into.GetLineWeight(), AcDb::kLnWt025);
    EXPECT_EQ(into.GetColorIndex(), 3);
}

TEST_F(DisplayComponentTest, ByLayerStoresNullIdsAndReadsThemBack) {
    Tarvel::CDisplayComponent byLayer, into;
    byLayer.SetByLayer();
    ASSERT_EQ(RoundTrip(byLayer, into), Acad::eOk);
    // A new component starts on layer zero with the by-block linetype, so null ids here show that
    // the read replaced both.
    EXPECT_TRUE(into.GetLayerId().isNull());
    EXPECT_TRUE(into.GetLinetypeId().isNull());
    EXPECT_EQ(into.GetLineWeight(), AcDb::kLnWtByLayer);
    EXPECT_TRUE(into.GetColor().isByLayer());
    AcDbObjectId plotStyle;
    EXPECT_EQ(into.GetPlotStyleName(plotStyle), AcDb::kPlotStyleNameByLayer);
}

TEST_F(DisplayComponentTest, NewerVersionsAreProxiesWithTheFieldsKept) {
    struct Row {
        const char* what;
        Adesk::UInt32 objectVersion, componentVersion;
    };
    // Each row puts one of the two versions one step too high: the component version at 2 where 1
    // is current, then the object version at 3 where 2 is current.
    for (const Row& row : {Row{"component version 2", 2, 2}, Row{"object version 3", 3, 1}}) {
        SCOPED_TRACE(row.what);
        AcDbMemoryDwgFiler filer(Db());
        filer.writeUInt32(row.objectVersion);
        filer.writeUInt32(row.componentVersion);
        // The flag says invisible while a new component is visible, so a reader that took it
        // before judging the versions would fail the last check.
        filer.writeBoolean(0);
        filer.seek(0, 0);
        Tarvel::CDisplayComponent into;
        EXPECT_EQ(into.DwgInFields(&filer), Acad::eMakeMeProxy);
        EXPECT_TRUE(into.IsVisible());
    }
}

TEST_F(DisplayComponentTest, NoVersionReaderAndTruncatedRecords) {
    Tarvel::CDisplayComponent set;
    set.SetLineWeight(AcDb::kLnWt050);
    AcDbMemoryDwgFiler filer(Db());
    set.DwgOutFields(&filer);
    // Each version is a 32-bit integer, so the fields begin at byte 4 + 4 = 8.
    filer.seek(8, 0); // past both versions
    Tarvel::CDisplayComponent into;
    ASSERT_EQ(into.DwgInFieldsNoVersion(&filer), Acad::eOk);
    EXPECT_EQ(into.GetLineWeight(), AcDb::kLnWt050);

    AcDbMemoryDwgFiler shortRecord(Db());
    // Versions 2 and 1 are both accepted, so the reader gets past them and runs out of data only
    // after the visible flag.
    shortRecord.writeUInt32(2);
    shortRecord.writeUInt32(1);
    shortRecord.writeBoolean(0);
    shortRecord.seek(0, 0);
    Tarvel::CDisplayComponent kept;
    EXPECT_NE(kept.DwgInFields(&shortRecord), Acad::eOk);
    // The record did hold a flag of 0, so a reader may not assign the fields one at a time as it
    // reads; they change only when the whole record is good.
    EXPECT_TRUE(kept.IsVisible());
}

// A lineweight or plot style type no component can have: the record is
// refused and the component keeps its values.
TEST_F(DisplayComponentTest, ImpossibleLineweightsAndPlotStyleTypesAreRefused) {
    auto bytes = [&](const Tarvel::CDisplayComponent& c) {
        AcDbMemoryDwgFiler filer(Db());
        c.DwgOutFields(&filer);
        // The buffer belongs to the filer, which ends with this call, so the bytes are copied out
        // with their length; they may contain zeros.
        return std::string(reinterpret_cast<const char*>(filer.buffer()), filer.size());
    };
    // Gives the offset of a field by comparing two records that differ in that field alone. Equal
    // records give their length, which is no valid offset.
    auto firstDifference = [](const std::string& a, const std::string& b) {
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return i;
    };
    Tarvel::CDisplayComponent plain, heavy, byLayer;
    // By block is stored as -2, bytes FE FF, and 211 as D3 00. The low bytes already differ, so
    // the first difference is the start of the 16-bit value and not its middle.
    heavy.SetLineWeight(AcDb::kLnWt211);
    byLayer.SetPlotStyleName(AcDb::kPlotStyleNameByLayer, AcDbObjectId());
    const std::string base = bytes(plain);
    const struct {
        const char* what;
        std::size_t at;
        Adesk::Int16 value;
        bool read;
    } rows[] = {{"lineweight 1000", firstDifference(base, bytes(heavy)), 1000, false},
                {"lineweight 211", firstDifference(base, bytes(heavy)), 211, true},
                {"plot style type 255", firstDifference(base, bytes(byLayer)), 255, false},
                {"plot style type 3", firstDifference(base, bytes(byLayer)), 3, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // An offset at the end would mean the two records were equal, and the copy below would
        // write outside the string.
        ASSERT_LT(row.at, base.size());
        std::string record = base;
        std::memcpy(&record[row.at], &row.value, 2);
        AcDbMemoryDwgFiler filer(Db());
        filer.setBuffer(record.data(), record.size());
        Tarvel::CDisplayComponent into;
        // Neither the plain record nor a patched one holds kLnWt050, so finding it after a refusal
        // shows that the component was left alone.
        into.SetLineWeight(AcDb::kLnWt050);
        EXPECT_EQ(into.DwgInFields(&filer) == Acad::eOk, row.read);
        if (!row.read) {
            EXPECT_EQ(into.GetLineWeight(), AcDb::kLnWt050);
        }
    }
}

TEST_F(DisplayComponentTest, SetLayerByName) {
    Tarvel::CDisplayComponent component;
    // A name that is not found must leave the layer the component had.
    EXPECT_EQ(component.SetLayer(L"NoSuchLayer", Db()), Acad::eKeyNotFound);
    EXPECT_EQ(component.GetLayerId(), Db()->layerZero());
    EXPECT_EQ(component.SetLayer(L"0", Db()), Acad::eOk);
    EXPECT_EQ(component.GetLayerId(), Db()->layerZero());
}

TEST(CivilObjectClasses, SchemasAndCreation) {
    // These are the current versions that the version rows above step over by one.
    EXPECT_EQ(Tarvel::CCivilObject::GetThisClass()->m_wSchema, 2u);
    EXPECT_EQ(Tarvel::CDisplayComponent::classCDisplayComponent.m_wSchema, 1u);
    // The class is found by its bare name, without the namespace it is declared in.
    CObject* made = CRuntimeClass::CreateObject("CDisplayComponent");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(Tarvel::CCivilObject::GetThisClass()));
    // CreateObject leaves the object to the caller, and the virtual destructor of CObject makes
    // deleting through the base pointer correct.
    delete made;
}

} // namespace
