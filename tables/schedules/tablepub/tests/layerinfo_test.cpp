// The layer and frame settings records: their defaults, the drawing lookups
// of the layer record and their drawing records.
#include "schedulestest.h"

#include "schedules/tablepub/layerinfo.h"
#include "schedules/tablepub/tablepub.h"

#include "db/dbfiler.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

namespace {

using schedulestest::kX;
using schedulestest::kY;

// Exercises the settings records against the fixture's drawing and through in-memory filers. The
// layer tests change or open real layer table records and compare them with CLayerInfo, in both
// directions: settings taken from a layer, and a layer made from settings. The record tests write
// the fields to one filer and read them from a second one, complete or cut short. Layer table
// records have to be closed between steps, so that the code under test can open them itself.
class LayerInfoTest : public schedulestest::SchedulesTest {
protected:
    // The record comes back open in the asked mode and the caller closes it. A failed lookup is
    // only noted as a test failure here, so callers still assert that the pointer is not null.
    AcDbLayerTableRecord* OpenLayer(const wchar_t* name, AcDb::OpenMode mode) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* layer = nullptr;
        EXPECT_EQ(table->getAt(name, layer, mode), Acad::eOk);
        table->close();
        return layer;
    }
};

TEST_F(LayerInfoTest, TheDefaultRecordTakesLayerZerosSettings) {
    AcDbLayerTableRecord* zero = OpenLayer(L"0", AcDb::kForWrite);
    ASSERT_NE(zero, nullptr);
    AcCmColor green;
    green.setColorIndex(3);
    zero->setColor(green);
    zero->setLineWeight(AcDb::kLnWt050);
    zero->setIsLocked(true);
    // An object open for write cannot be opened for read as well, so layer zero is closed before
    // the records below look it up.
    zero->close();

    const CLayerInfo info;
    EXPECT_EQ(info.Name, CString(L"0"));
    EXPECT_EQ(info.Color.colorIndex(), 3);
    EXPECT_EQ(info.LW, AcDb::kLnWt050);
    EXPECT_TRUE(info.Locked);
    EXPECT_FALSE(info.Frozen);
    EXPECT_EQ(info.LineType.CompareNoCase(L"Continuous"), 0);

    // With false the drawing is not consulted: colour 7 and unlocked, although layer zero is green
    // and locked by now.
    const CLayerInfo plain(L"道路_表格", false);
    EXPECT_EQ(plain.Color.colorIndex(), 7);
    EXPECT_EQ(plain.LW, AcDb::kLnWtByLwDefault);
    EXPECT_EQ(plain.LineType, CString(L"CONTINUOUS"));
    EXPECT_FALSE(plain.Locked);
    // A layer the drawing lacks leaves the record as it was.
    CLayerInfo missing(L"0", true);
    // The name changes even though the lookup finds nothing; the other settings stay, here colour
    // 3 from layer zero.
    missing.SetLayer(L"道路_表格", true);
    EXPECT_EQ(missing.Name, CString(L"道路_表格"));
    EXPECT_EQ(missing.Color.colorIndex(), 3);
}

TEST_F(LayerInfoTest, ANewLayerWhoseLinetypeIsMissingIsContinuous) {
    CLayerInfo info(L"道路_表格", false);
    info.LineType = L"DASHED_NOT_LOADED";
    info.Color.setColorIndex(5);
    const AcDbObjectId id = info.LayerId();
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(info.LayerId(), id); // found the second time
    AcDbLayerTableRecord* layer = OpenLayer(L"道路_表格", AcDb::kForRead);
    ASSERT_NE(layer, nullptr);
    // Only the linetype falls back; the colour asked for, 5, still reaches the new layer.
    EXPECT_EQ(layer->linetypeObjectId(), TablePub::GetLineTypeId(L"Continuous"));
    EXPECT_EQ(layer->color().colorIndex(), 5);
    layer->close();
}

TEST_F(LayerInfoTest, RecordsReadBackAsWritten) {
    CLayerInfo layer(L"道路_表格", false);
    layer.LineType = L"HIDDEN";
    layer.Color.setColorIndex(4);
    layer.LW = AcDb::kLnWt030;
    layer.Frozen = true;
    layer.Off = true;
    // The four distances all differ, so two fields swapped between writing and reading would show.
    CBorderSet margins;
    margins.UpDist = 11;
    margins.DownDist = 12;
    margins.TableDist = 13;
    margins.BoderDist = 14;
    CBorderData frame;
    frame.borderType = 1;
    frame.drawArea = AcDbExtents(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 400, kY + 270, 0));
    frame.insertPt = AcGePoint3d(kX - 10, kY - 5, 0);
    frame.height = 594;
    frame.width = 841;

    // The three records share one stream, so they have to be read in the order in which they were
    // written.
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(layer.DwgOutFields(&out), Acad::eOk);
    ASSERT_EQ(margins.DwgOutFields(&out), Acad::eOk);
    ASSERT_EQ(frame.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    // The targets start with other values than those written, such as the name "x", so a match can
    // only come from the stream.
    CLayerInfo layerBack(L"x", false);
    CBorderSet marginsBack;
    CBorderData frameBack;
    ASSERT_EQ(layerBack.DwgInFields(&in), Acad::eOk);
    ASSERT_EQ(marginsBack.DwgInFields(&in), Acad::eOk);
    ASSERT_EQ(frameBack.DwgInFields(&in), Acad::eOk);
    EXPECT_EQ(layerBack.Name, layer.Name);
    EXPECT_EQ(layerBack.LineType, layer.LineType);
    EXPECT_EQ(layerBack.Color.colorIndex(), 4);
    EXPECT_EQ(layerBack.LW, AcDb::kLnWt030);
    EXPECT_TRUE(layerBack.Frozen && layerBack.Off && !layerBack.Locked);
    EXPECT_TRUE(marginsBack == margins);
    EXPECT_EQ(frameBack.borderType, 1);
    EXPECT_TRUE(frameBack.drawArea.maxPoint().isEqualTo(AcGePoint3d(kX + 400, kY + 270, 0)));
    EXPECT_TRUE(frameBack.insertPt.isEqualTo(frame.insertPt));
    EXPECT_DOUBLE_EQ(frameBack.height, 594);
    EXPECT_DOUBLE_EQ(frameBack.width, 841);
}

TEST_F(LayerInfoTest, AFrameRecordCutShortStopsAtItsFirstMissingField) {
    const CBorderData fresh;
    EXPECT_EQ(fresh.borderType, 3);
    EXPECT_DOUBLE_EQ(fresh.height, 279.0);
    EXPECT_DOUBLE_EQ(fresh.width, 420.0);
    EXPECT_TRUE(fresh.drawArea.isEmpty());

    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    // The stream holds the frame type and a single point, so reading runs out before the height.
    out.writeInt32(2);
    out.writePoint3d(AcGePoint3d(kX, kY, 0));
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CBorderData cut;
    EXPECT_NE(cut.DwgInFields(&in), Acad::eOk);
    // Fields read before the end keep their new value, 2 instead of 3, while the height stays at
    // its default of 279.
    EXPECT_EQ(cut.borderType, 2);
    EXPECT_DOUBLE_EQ(cut.height, 279.0);
}

} // namespace
