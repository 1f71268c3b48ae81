// The plot settings validator: a layout's plot device checked against the
// host's devices, the lists it answers, the paper size, and both filed with
// the layout.
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbplotsetval.h"
#include "db/dxffile.h"
#include "win/printers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The system's printers, as the tests set them (none unless a test adds some).
class FakePrinters : public platform::PrintService {
public:
    // The list is copied on each call, so a change a test makes to it shows the next time the
    // service is asked. An empty list still comes back as a filled optional, which is an answer of
    // no printers rather than no answer.
    std::optional<std::vector<platform::PrintDestination>> Destinations() override { return list; }
    bool PrintFile(const std::wstring&, const std::string&, const std::wstring&,
                   std::wstring& error) override {
        // Printing fails with a plain message, so a test that reached it by mistake would get an
        // error and not a printed page.
        error = L"not in these tests";
        return false;
    }
    std::vector<platform::PrintDestination> list;
};

// The fixture gives each test the same small configuration: two devices, one with two paper sizes
// and one with none, and a single plot style table. Tests index the lists by position, so the
// order in which SetUp adds the devices matters.
class PlotSettingsValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old service is remembered because TearDown must put it back. The fake is a member of
        // the fixture, and a service pointer left on it would dangle once the test object is
        // destroyed.
        previousService = platform::SetPrintService(&printers);
        // Cleared before anything is added, so that the exact list lengths expected below do not
        // depend on what was configured earlier.
        v->clearConfiguration();
        AcArray<AcDbPlotSettingsValidator::Media> media;
        media.append({L"ISO_A3_(420.00_x_297.00_MM)", L"ISO A3 (420.00 x 297.00 mm)"});
        media.append({L"ISO_A4_(210.00_x_297.00_MM)", L"ISO A4 (210.00 x 297.00 mm)"});
        v->addPlotDevice(L"Plotter.pc3", media);
        v->addPlotDevice(L"Empty.pc3", AcArray<AcDbPlotSettingsValidator::Media>());
        v->addPlotStyleTable(L"monochrome.ctb");
    }
    void TearDown() override {
        v->clearConfiguration();
        platform::SetPrintService(previousService);
    }

    // Gives an id, not an open layout, so each test picks the open mode it needs.
    AcDbObjectId modelLayout(AcDbDatabase& db) { return acdbLayoutManager()->findLayoutNamed(L"Model", &db); }

    AcDbPlotSettingsValidator* v = acdbPlotSettingsValidator();
    FakePrinters printers;
    platform::PrintService* previousService = nullptr;
};

TEST_F(PlotSettingsValidatorTest, ListsAnswerTheConfigurationAsOfTheLastRefresh) {
    AcArray<const wchar_t*> names;
    // A leftover entry shows that the call replaces the array's contents instead of appending to
    // them.
    names.append(L"stale");
    ASSERT_EQ(v->plotDeviceList(names), Acad::eOk);
    EXPECT_EQ(names.length(), 0); // nothing refreshed yet
    // The devices were added in SetUp, yet they are listed only after this call. It takes a null
    // layout.
    v->refreshLists(nullptr);
    ASSERT_EQ(v->plotDeviceList(names), Acad::eOk);
    ASSERT_EQ(names.length(), 3);
    EXPECT_STREQ(names[0], L"Plotter.pc3");
    EXPECT_STREQ(names[1], L"Empty.pc3");
    EXPECT_STREQ(names[2], kPdfPlotDevice); // the host's own, last
    ASSERT_EQ(v->plotStyleSheetList(names), Acad::eOk);
    ASSERT_EQ(names.length(), 1);
    EXPECT_STREQ(names[0], L"monochrome.ctb");
}

TEST_F(PlotSettingsValidatorTest, TheSystemsPrintersAreListedFirstAndCanBeTheLayoutsDevice) {
    // The second printer differs from the configured Plotter.pc3 in case alone. The names count as
    // the same, so the list holds 2 printers + 2 configured devices - 1 duplicate + the PDF device
    // = 4, and the printer's spelling is the one that stays.
    printers.list = {{L"HP_LaserJet_5", L"", L"", true}, {L"plotter.PC3", L"", L"", false}};
    v->refreshLists(nullptr);
    AcArray<const wchar_t*> names;
    ASSERT_EQ(v->plotDeviceList(names), Acad::eOk);
    ASSERT_EQ(names.length(), 4); // a configured device of a printer's name is listed once
    EXPECT_STREQ(names[0], L"HP_LaserJet_5");
    EXPECT_STREQ(names[1], L"plotter.PC3");
    EXPECT_STREQ(names[2], L"Empty.pc3");
    EXPECT_STREQ(names[3], kPdfPlotDevice);

    AcDbDatabase db(true, true);
    AcDbObjectPointer<AcDbLayout> layout(modelLayout(db), AcDb::kForWrite);
    ASSERT_EQ(layout.openStatus(), Acad::eOk);
    // The name is matched without regard to case, and the layout stores the spelling of the list,
    // as the read below shows.
    ASSERT_EQ(v->setPlotCfgName(layout.object(), L"hp_laserjet_5"), Acad::eOk);
    const wchar_t* device = nullptr;
    layout->getPlotCfgName(device);
    EXPECT_STREQ(device, L"HP_LaserJet_5");
    AcArray<const wchar_t*> media;
    // A printer that has no configured paper sizes answers eOk with an empty list. That differs
    // from a layout without a device, which gets eInvalidInput.
    ASSERT_EQ(v->canonicalMediaNameList(layout.object(), media), Acad::eOk);
    EXPECT_EQ(media.length(), 0);

    // A printer gone from the system is refused as a new device.
    printers.list.clear();
    EXPECT_EQ(v->setPlotCfgName(layout.object(), L"Gone_Printer"), Acad::eInvalidInput);
    v->refreshLists(nullptr);
    ASSERT_EQ(v->plotDeviceList(names), Acad::eOk);
    // With no printer hiding it, the configured Plotter.pc3 is listed again, beside Empty.pc3 and
    // the PDF device.
    EXPECT_EQ(names.length(), 3);
}

TEST_F(PlotSettingsValidatorTest, DeviceIsSetOnlyOnALayoutOpenForWriteAndKnownToTheHost) {
    AcDbDatabase db(true, true);
    const AcDbObjectId id = modelLayout(db);
    {
        // The inner scope closes the layout before it is opened again for write. An object still
        // open for read would refuse that second open.
        AcDbObjectPointer<AcDbLayout> layout(id, AcDb::kForRead);
        ASSERT_EQ(layout.openStatus(), Acad::eOk);
        EXPECT_EQ(v->setPlotCfgName(layout.object(), L"Plotter.pc3"), Acad::eNotOpenForWrite);
    }
    AcDbObjectPointer<AcDbLayout> layout(id, AcDb::kForWrite);
    ASSERT_EQ(layout.openStatus(), Acad::eOk);
    AcArray<const wchar_t*> media;
    EXPECT_EQ(v->canonicalMediaNameList(layout.object(), media), Acad::eInvalidInput); // no device yet
    // No refreshLists call comes before this, so setting a device does not wait for the lists to
    // be refreshed.
    ASSERT_EQ(v->setPlotCfgName(layout.object(), L"plotter.PC3"), Acad::eOk);
    EXPECT_EQ(v->setPlotCfgName(layout.object(), L"Unknown.pc3"), Acad::eInvalidInput);
    EXPECT_EQ(v->setPlotCfgName(nullptr, L"Plotter.pc3"), Acad::eInvalidInput);
    const wchar_t* device = nullptr;
    layout->getPlotCfgName(device);
    EXPECT_STREQ(device, L"Plotter.pc3"); // the host's spelling, kept after the refused change

    ASSERT_EQ(v->canonicalMediaNameList(layout.object(), media), Acad::eOk);
    ASSERT_EQ(media.length(), 2);
    EXPECT_STREQ(media[1], L"ISO_A4_(210.00_x_297.00_MM)");
    const wchar_t* local = nullptr;
    ASSERT_EQ(v->getLocaleMediaName(layout.object(), media[1], local), Acad::eOk);
    EXPECT_STREQ(local, L"ISO A4 (210.00 x 297.00 mm)");
    // The media name must be one of the device's own, otherwise there is no local name to give.
    EXPECT_EQ(v->getLocaleMediaName(layout.object(), L"Letter", local), Acad::eInvalidInput);
    // The name "none" takes the device away, and the layout then reads back an empty string.
    ASSERT_EQ(v->setPlotCfgName(layout.object(), L"none"), Acad::eOk);
    layout->getPlotCfgName(device);
    EXPECT_STREQ(device, L"");
}

TEST_F(PlotSettingsValidatorTest, DeviceIsFiledWithTheLayoutInDxf) {
    std::string text;
    {
        AcDbDatabase db(true, true);
        AcDbObjectPointer<AcDbLayout> layout(modelLayout(db), AcDb::kForWrite);
        ASSERT_EQ(v->setPlotCfgName(layout.object(), L"Plotter.pc3"), Acad::eOk);
        // Closed before the drawing is written, so the writer does not meet a layout that is still
        // open for write.
        layout.close();
        ASSERT_EQ(acdbDxfWriteString(&db, text), Acad::eOk);
    }
    // Built without default contents, because the layouts are to come from the text being read.
    AcDbDatabase back(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&back, text.data(), text.size()), Acad::eOk);
    // Layout1 is checked too, to show that a device set on Model stays with that layout.
    for (const wchar_t* name : {L"Model", L"Layout1"}) {
        AcDbObjectPointer<AcDbLayout> layout(acdbLayoutManager()->findLayoutNamed(name, &back),
                                             AcDb::kForRead);
        ASSERT_EQ(layout.openStatus(), Acad::eOk) << name;
        const wchar_t* device = nullptr;
        layout->getPlotCfgName(device);
        // Going through std::wstring compares the text. Comparing the two pointers would depend on
        // how the literals are stored.
        EXPECT_STREQ(device, name == std::wstring(L"Model") ? L"Plotter.pc3" : L"") << name;
    }
}

TEST_F(PlotSettingsValidatorTest, PaperSizeIsKeptAsGivenAndFiledWithTheLayout) {
    std::string text;
    {
        AcDbDatabase db(true, true);
        AcDbObjectPointer<AcDbLayout> layout(modelLayout(db), AcDb::kForWrite);
        // Without a device any name is kept; a device takes only its own sizes.
        EXPECT_EQ(v->setCanonicalMediaName(layout.object(), L"Custom_800x600"), Acad::eOk);
        ASSERT_EQ(v->setPlotCfgName(layout.object(), L"Plotter.pc3"), Acad::eOk);
        // The very name accepted two steps earlier is refused now, because the layout has a device
        // whose list lacks it.
        EXPECT_EQ(v->setCanonicalMediaName(layout.object(), L"Custom_800x600"), Acad::eInvalidInput);
        EXPECT_EQ(v->setCanonicalMediaName(layout.object(), L"ISO_A3_(420.00_x_297.00_MM)"), Acad::eOk);
        EXPECT_EQ(v->setCanonicalMediaName(nullptr, L"x"), Acad::eInvalidInput);
        layout.close();
        // The layout is opened a second time, for read. The name is a valid one for the device, so
        // the open mode is the sole reason for the refusal.
        AcDbObjectPointer<AcDbLayout> reading(modelLayout(db), AcDb::kForRead);
        EXPECT_EQ(v->setCanonicalMediaName(reading.object(), L"ISO_A3_(420.00_x_297.00_MM)"),
                  Acad::eNotOpenForWrite);
        reading.close();
        ASSERT_EQ(acdbDxfWriteString(&db, text), Acad::eOk);
    }
    AcDbDatabase back(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&back, text.data(), text.size()), Acad::eOk);
    AcDbObjectPointer<AcDbLayout> layout(modelLayout(back), AcDb::kForRead);
    ASSERT_EQ(layout.openStatus(), Acad::eOk);
    const wchar_t* media = nullptr;
    layout->getCanonicalMediaName(media);
    EXPECT_STREQ(media, L"ISO_A3_(420.00_x_297.00_MM)");
}

} // namespace
