// The system files of a fresh installation at work: the borders of every
// sheet size placed from the shipped catalogue, the empty value stores
// taking their first values, the settings list, the line types the layer
// standard offers, a command of an unloaded module loading it, and every
// shipped drawing read back.
#include "testkit/drawing.h"
#include "testkit/install.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/valuestore.h"
#include "roadstore/curprj.h"
#include "setupdesk/settings/layermanage.h"
#include "setupdesk/settings/settingmana.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "ge/getol.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kSuite = L"T:\\Suite";

class ShippedDataTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        DL::ResetCurPrj(); // a fresh installation: no project yet
        ASSERT_TRUE(suitetest::InstallSuite(kSuite));
    }
};

TEST_F(ShippedDataTest, EverySheetSizeHasABorderInUseThatIsPlaced) {
    suitetest::Drawing drawing({L"roadcore"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    const AcGePoint3d base(500000.0, 3000000.0, 0.0);
    // Sheet sizes in millimetres, landscape.
    const struct {
        BorderType type;
        double width, height;
    } rows[] = {{A0, 1189, 841}, {A1, 841, 594}, {A2, 594, 420}, {A3, 420, 297}, {A4, 297, 210}};
    for (const auto& row : rows) {
        CBorderManager manager;
        ASSERT_TRUE(manager.SetBorderType(row.type, true, L"")) << row.type;
        EXPECT_NEAR(manager.GetWidth(), row.width, AcGeContext::gTol.equalPoint()) << row.type;
        EXPECT_NEAR(manager.GetHight(), row.height, AcGeContext::gTol.equalPoint()) << row.type;
        EXPECT_FALSE(manager.DrawBorder(base).isNull()) << row.type;
        // The drawing area lies inside the sheet.
        const AcDbExtents area = manager.GetDrawArea(base);
        EXPECT_GT(area.minPoint().x, base.x) << row.type;
        EXPECT_GT(area.minPoint().y, base.y) << row.type;
        EXPECT_LT(area.maxPoint().x, base.x + row.width) << row.type;
        EXPECT_LT(area.maxPoint().y, base.y + row.height) << row.type;
    }
    // The catalogue and its drawings were copied into the user's settings.
    EXPECT_TRUE(fs::is_regular_file(Native(L"T:\\Suite\\Using\\图框\\A3\\道路图框.dwg")));
}

TEST_F(ShippedDataTest, TheEmptyValueStoresTakeTheirFirstValues) {
    suitetest::Drawing drawing({L"roadcore"});
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    // A numbered default, written into a copy of the shipped store.
    ASSERT_TRUE(DL::SetDefVal(7u, 42));
    int number = 0;
    ASSERT_TRUE(DL::GetDefVal(7u, number));
    EXPECT_EQ(number, 42);
    // A named value of the work folder, which stands for the project.
    ASSERT_TRUE(DL::SetPrjVal(L"ENV_VR_TKCS", L"A3"));
    CString text;
    ASSERT_TRUE(DL::GetPrjVal(L"ENV_VR_TKCS", text));
    EXPECT_EQ(text, L"A3");
}

TEST_F(ShippedDataTest, TheSettingsListNamesSoftwareAndProjectGroups) {
    setupdesk::FunctionSetMap groups;
    ASSERT_TRUE(setupdesk::ReadSettingManaFile(L"T:\\Suite\\Sys\\SettingMana.xml", groups));
    ASSERT_TRUE(groups.count(L"图层标准"));
    EXPECT_EQ(groups[L"图层标准"].Type, 1);
    ASSERT_TRUE(groups.count(L"工程配置"));
    EXPECT_EQ(groups[L"工程配置"].Type, 2);
    for (const auto& [name, group] : groups)
        EXPECT_FALSE(group.Files.empty()) << platform::WideToUtf8(name.GetString());
}

TEST_F(ShippedDataTest, TheLayerStandardOffersTheHostsLineTypes) {
    std::vector<setupdesk::LinetypeDefinition> definitions;
    ASSERT_TRUE(setupdesk::ReadLinetypeFile(L"T:\\Suite\\Sys\\acadiso.lin", definitions));
    EXPECT_EQ(definitions.size(), static_cast<size_t>(acdbLinetypeCatalogueSize()));
    AcDbDatabase db(true, true);
    for (const setupdesk::LinetypeDefinition& d : definitions) {
        EXPECT_FALSE(d.dashes.empty()) << platform::WideToUtf8(d.name.GetString());
        EXPECT_EQ(acdbLoadLinetype(&db, d.name), Acad::eOk) << platform::WideToUtf8(d.name.GetString());
    }
}

TEST_F(ShippedDataTest, ACommandOfAModuleNotLoadedLoadsIt) {
    const suitetest::HostRun run = suitetest::RunHostScript(L"KVZZ\nQUIT\n", {L"editorkit"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const std::wstring& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

TEST_F(ShippedDataTest, EveryShippedDrawingReads) {
    int drawings = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(Native(kSuite))) {
        if (e.path().extension() != ".dwg") continue;
        ++drawings;
        AcDbDatabase db(false, true);
        EXPECT_EQ(db.readDwgFile(platform::UnmapPath(e.path().string()).c_str()), Acad::eOk) << e.path();
    }
    EXPECT_GT(drawings, 0);
}

} // namespace
