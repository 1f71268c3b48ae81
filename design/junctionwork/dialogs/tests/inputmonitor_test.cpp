// The corner elevation monitor, told of the entity under the cursor as the
// host tells it: junction names over boundaries, elevations over corner marks.
#include "junctionwork/dialogs/inputmonitor.h"

#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"

#include "junctiontest.h"

#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// Loads the module into a prepared drawing, so the monitor under test is the one the module
// installed itself. The helpers draw boundaries and circles with or without the records it reads.
class InputMonitorTest : public junctiontest::JunctionTest {
protected:
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKPT", L"PP-COM"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        // Comes after the base set-up, since the monitor goes to the drawing that is current at
        // the moment of loading.
        ASSERT_EQ(acedArxLoad(L"junctionwork"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        // Some tests unload the module themselves, so it is unloaded here only if it is still
        // there.
        if (acrxDynamicLinker->isModuleLoaded(L"junctionwork")) acedArxUnload(L"junctionwork");
        JunctionTest::TearDown();
    }
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        entity->setLayer(layer);
        entity->close();
        return id;
    }
    // Draws a square of 40 by 40. Without a name no record is written at all, which is not the
    // same as a record with an empty name.
    static AcDbObjectId Boundary(bool closed, const wchar_t* name) {
        auto* pline = new AcDbPolyline();
        const double corners[4][2] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
        pline->setClosed(closed);
        const AcDbObjectId id = Add(pline, L"PP-DL-JCKBJ");
        if (name != nullptr) {
            junctionwork::CCrosswayAttribute attribute;
            attribute.m_strName = name;
            // Add has closed the polyline, so it is opened again for writing the record.
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            attribute.WriteXdata(entity.object());
        }
        return id;
    }
    // Without an elevation the circle has no record, which separates the test of the layer from
    // the test of the data.
    static AcDbObjectId Circle(const wchar_t* layer, std::optional<double> elevation) {
        const AcDbObjectId id =
            Add(new AcDbCircle(AcGePoint3d(kX0 + 5, kY0 + 5, 0), AcGeVector3d::kZAxis, 0.25), layer);
        if (elevation) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            Tarvel::CAppXdata xdata(junctionwork::kCornerElevationApp);
            Tarvel::CXdataList list;
            list.appendReal(*elevation);
            // The list goes into the record under its tag first; only setXdata puts the record on
            // the entity.
            xdata.setList(junctionwork::kCornerElevationTag, list);
            xdata.setXdata(entity.object());
        }
        return id;
    }
};

TEST_F(InputMonitorTest, TheTooltipOverJunctionEntities) {
    AcApDocument* doc = acDocManager->curDocument();
    junctionwork::KVCrosswayInputPoint* monitor = junctionwork::InstalledInputPoint(doc);
    ASSERT_NE(monitor, nullptr);
    // Here added tells whether the monitor sets a text, even an empty one, and tip is what the
    // host should show in the end.
    const struct {
        const char* name;
        AcDbObjectId id;
        bool added;
        const wchar_t* tip;
    } cases[] = {
        {"a named boundary", Boundary(true, L"东环路口"), true, L"东环路口"},
        {"a boundary without attributes", Boundary(true, nullptr), true, L""},
        {"an open boundary", Boundary(false, L"东环路口"), false, L""},
        {"a corner holding 12.5", Circle(L"PP-DL-JCKPT", 12.5), true, L"角点标高:12.500000"},
        {"a corner without its record", Circle(L"PP-DL-JCKPT", std::nullopt), false, L""},
        {"a circle on another layer", Circle(L"PP-COM", 12.5), false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcArray<AcDbObjectId> picked;
        picked.append(c.id);
        // The entity is given by the picked list alone; the monitor does not use the two points.
        AcEdInputPoint input(doc, AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + 5, kY0 + 5, 0), picked);
        AcEdInputPointMonitorResult result;
        // A marker that tells a text set to empty, as for the boundary without attributes, from a
        // text not set at all.
        result.setAdditionalTooltipString(L"(unset)");
        EXPECT_EQ(monitor->monitorInputPoint(input, result), Acad::eOk);
        EXPECT_EQ(std::wstring(result.additionalTooltipString()), c.added ? c.tip : L"(unset)");
        // The host's tooltip built from its monitors.
        EXPECT_EQ(doc->inputPointManager()->monitor(input), c.tip);
    }
    const AcArray<AcDbObjectId> nothing;
    AcEdInputPointMonitorResult none;
    // With nothing picked the monitor returns early and the fresh result keeps its empty text.
    EXPECT_EQ(monitor->monitorInputPoint(AcEdInputPoint(doc, AcGePoint3d(), AcGePoint3d(), nothing), none),
              Acad::eOk);
    EXPECT_STREQ(none.additionalTooltipString(), L"");
    EXPECT_FALSE(monitor->excludeFromOsnapCalculation(nothing, 0));
}

TEST_F(InputMonitorTest, OnlyTheDrawingCurrentAtLoadHasTheMonitorUntilUnload) {
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* later = acDocManager->curDocument();
    ASSERT_NE(later, first);
    // A drawing opened after loading gets no monitor, neither in the module's map nor in its own
    // manager.
    EXPECT_EQ(junctionwork::InstalledInputPoint(later), nullptr);
    EXPECT_TRUE(later->inputPointManager()->monitors().empty());
    ASSERT_EQ(first->inputPointManager()->monitors().size(), 1u);
    // The later drawing is current now, yet the unload must take the monitor off the first one.
    ASSERT_EQ(acedArxUnload(L"junctionwork"), RTNORM);
    EXPECT_TRUE(first->inputPointManager()->monitors().empty());
    EXPECT_EQ(junctionwork::InstalledInputPoint(first), nullptr);
}

TEST_F(InputMonitorTest, TheMonitorGoesWithItsDrawing) {
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_NE(junctionwork::InstalledInputPoint(first), nullptr);
    // Opened before the first drawing is closed, so that one drawing remains.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acDocManager->closeDocument(first), Acad::eOk);
    // The entry must go when the drawing closes, not at the unload, since the document pointer is
    // no longer valid by then.
    EXPECT_EQ(junctionwork::InstalledInputPoint(first), nullptr);
    EXPECT_EQ(acedArxUnload(L"junctionwork"), RTNORM); // nothing left to remove
}

} // namespace
