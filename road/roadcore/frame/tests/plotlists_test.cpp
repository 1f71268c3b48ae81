// The plot dialogs' lists: devices, paper sizes and style tables as the
// host's plot settings validator knows them, asked for the active layout.
#include "frame_test.h"

#include "roadcore/frame/plotlists.h"

#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbplotsetval.h"
#include "mfc/collections.h"

#include <vector>

namespace {

using frametest::BlankDrawingTest;

std::vector<CString> Items(const CStringArray& names) {
    std::vector<CString> out;
    for (int i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i]);
    return out;
}

CString ActiveDevice() {
    AcDbLayoutManager* manager = acdbLayoutManager();
    AcDbObjectPointer<AcDbLayout> layout(manager->findLayoutNamed(manager->findActiveLayout(true).kwszPtr()),
                                         AcDb::kForRead);
    const wchar_t* device = L"?";
    if (layout.openStatus() == Acad::eOk) layout->getPlotCfgName(device);
    return device;
}

class PlotListsTest : public BlankDrawingTest {
protected:
    void SetUp() override {
        BlankDrawingTest::SetUp();
        v->clearConfiguration();
        AcArray<AcDbPlotSettingsValidator::Media> media;
        media.append({L"ISO_A3_(420.00_x_297.00_MM)", L"ISO A3 (420.00 x 297.00 毫米)"});
        media.append({L"ISO_A1_(841.00_x_594.00_MM)", L"ISO A1 (841.00 x 594.00 毫米)"});
        v->addPlotDevice(L"Sheets.pc3", media);
        v->addPlotDevice(L"Bare.pc3", AcArray<AcDbPlotSettingsValidator::Media>());
        v->addPlotStyleTable(L"acad.ctb");
        v->addPlotStyleTable(L"道路.ctb");
    }
    void TearDown() override {
        v->clearConfiguration();
        BlankDrawingTest::TearDown();
    }

    AcDbPlotSettingsValidator* v = acdbPlotSettingsValidator();
};

TEST_F(PlotListsTest, DevicesAndStyleTablesReplaceTheArraysContent) {
    CStringArray names;
    names.Add(L"stale");
    ASSERT_TRUE(DL::EnumAllPrinters(names));
    EXPECT_EQ(Items(names), (std::vector<CString>{L"Sheets.pc3", L"Bare.pc3", kPdfPlotDevice}));
    ASSERT_TRUE(DL::EnumAllPlotStyles(names));
    EXPECT_EQ(Items(names), (std::vector<CString>{L"acad.ctb", L"道路.ctb"}));
    // Without configured devices the host's PDF device is left.
    v->clearConfiguration();
    ASSERT_TRUE(DL::EnumAllPrinters(names));
    EXPECT_EQ(Items(names), std::vector<CString>{kPdfPlotDevice});
}

TEST_F(PlotListsTest, PaperSizesComePairedAndTheLayoutKeepsItsDevice) {
    {
        AcDbLayoutManager* manager = acdbLayoutManager();
        AcDbObjectPointer<AcDbLayout> layout(
            manager->findLayoutNamed(manager->findActiveLayout(true).kwszPtr()), AcDb::kForWrite);
        ASSERT_EQ(layout.openStatus(), Acad::eOk);
        ASSERT_EQ(v->setPlotCfgName(layout.object(), L"Bare.pc3"), Acad::eOk);
    }
    CStringArray canonical, local;
    ASSERT_TRUE(DL::EnumAllForms(L"Sheets.pc3", canonical, local));
    EXPECT_EQ(Items(canonical),
              (std::vector<CString>{L"ISO_A3_(420.00_x_297.00_MM)", L"ISO_A1_(841.00_x_594.00_MM)"}));
    EXPECT_EQ(Items(local),
              (std::vector<CString>{L"ISO A3 (420.00 x 297.00 毫米)", L"ISO A1 (841.00 x 594.00 毫米)"}));
    EXPECT_EQ(ActiveDevice(), CString(L"Bare.pc3"));

    ASSERT_TRUE(DL::EnumAllForms(L"Bare.pc3", canonical, local)); // a device without sizes
    EXPECT_TRUE(canonical.IsEmpty());
    EXPECT_TRUE(local.IsEmpty());
}

TEST_F(PlotListsTest, UnknownDeviceIsFalseWithBothArraysEmptyAndTraced) {
    frametest::TraceLines trace;
    CStringArray canonical, local;
    canonical.Add(L"stale");
    local.Add(L"stale");
    EXPECT_FALSE(DL::EnumAllForms(L"Missing.pc3", canonical, local));
    EXPECT_TRUE(canonical.IsEmpty());
    EXPECT_TRUE(local.IsEmpty());
    EXPECT_TRUE(trace.Has(L"\n function setPlotCfgName Error:3"));
    EXPECT_EQ(ActiveDevice(), CString(L""));
    // The layout was closed on that path: it opens for write again.
    EXPECT_TRUE(DL::EnumAllForms(L"Sheets.pc3", canonical, local));
    EXPECT_EQ(canonical.GetSize(), 2);
}

} // namespace
