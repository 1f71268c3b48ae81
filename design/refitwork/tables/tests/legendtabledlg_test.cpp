// The legend table dialog through the UI driver: the types of the chosen
// kind (all, or those in the drawing), the columns it draws, the samples per
// row it remembers, and its refusal of an empty list.
#include "areatest.h"

#include "refitwork/tables/legendtabledlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"

#include <memory>

namespace {

using areatest::At;
using Legend = refitwork::CRRCreateLegendTableDlg;
namespace step = suitetest::step;

class LegendDlgTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        CopyShippedMarkLibrary();
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        AreaTest::TearDown();
    }
    void TagArea(AcDbObjectId id, const wchar_t* typeId) {
        ASSERT_TRUE(suitetest::SetXData(
            id, acutBuildList(1001, L"RRArea", 1000, L"x", 1000, typeId, 1070, 0, 1040, 1.0, 0)));
    }
    std::vector<std::wstring> Listed(Legend& d) {
        std::vector<std::wstring> names;
        for (int i = 0; i < d.m_types.GetCount(); ++i) {
            CString name;
            d.m_types.GetText(i, name);
            names.emplace_back(name.GetString());
            EXPECT_EQ(d.m_types.GetCheck(i), BST_CHECKED) << i;
        }
        return names;
    }
    INT_PTR Run(Legend& dialog, std::function<void(Legend&)> onOpen) {
        auto driver = std::make_shared<suitetest::OnOpenDriver<Legend>>();
        driver->onOpen = std::move(onOpen);
        ui::SetDriver(driver.get());
        const INT_PTR result = dialog.DoModal();
        ui::SetDriver(nullptr);
        return result;
    }
};

TEST_F(LegendDlgTest, ThePresentTypesAreListedOnceAndAnEmptyListIsRefused) {
    m_checkMessageBoxes = false;
    // No tagged object: the present list is empty and OK refused.
    Script(std::wstring(step::Lines({step::Click(Legend::IDC_PRESENT_ONLY),
                                     L"ok", L"OK", L"cancel"})));
    {
        Legend dialog;
        std::vector<std::wstring> all;
        Run(dialog, [&](Legend& d) { all = Listed(d); });
        EXPECT_EQ(all, (std::vector<std::wstring>{L"路面", L"人行道"}));
        EXPECT_TRUE(dialog.m_presentNames[0].empty());
    }
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 没有选择列表数据,无法出表!"));
    // Two areas of one type: listed once; the box remembered checked.
    TagArea(m_closedA, rebuildtest::kWalkId);
    TagArea(m_closedB, rebuildtest::kWalkId);
    Script(L"cancel");
    Legend dialog;
    std::vector<std::wstring> present;
    Run(dialog, [&](Legend& d) { present = Listed(d); });
    EXPECT_EQ(present, (std::vector<std::wstring>{L"人行道"}));
}

TEST_F(LegendDlgTest, TheTableHasTheChosenColumnsAndTheRememberedSamplesPerRow) {
    // The areas' kind, no number column, four per row, the table at (0, 60).
    Script(std::wstring(step::Lines({step::Choose(Legend::IDC_KIND, 0), step::Uncheck(Legend::IDC_SERIAL),
                                     step::Choose(Legend::IDC_PER_ROW, 3), L"ok"})) +
           L"\n" + areatest::Pick(0, 60));
    {
        Legend dialog;
        EXPECT_EQ(Run(dialog, {}), IDOK);
        std::vector<std::wstring> keys;
        for (const RRTableHeadCell& column : dialog.Style().columns)
            keys.emplace_back(column.key.GetString());
        EXPECT_EQ(keys, (std::vector<std::wstring>{L"图例", L"名称"}));
        EXPECT_EQ(dialog.Style().samplesPerRow, 4);
    }
    int titles = 0;
    std::vector<double> names;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        const std::wstring value = text.textStringConst();
        if (value == L"旧路补强图例表_面积类") ++titles;
        if (value == L"路面" || value == L"人行道") names.push_back(text.alignmentPoint().y);
    });
    EXPECT_EQ(titles, 1);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NEAR(names[0], names[1], 1e-9) << "side by side in one row";
    // Reopened: four per row remembered, the number column off.
    Script(L"cancel");
    Legend reopened;
    Run(reopened, [](Legend& d) {
        EXPECT_EQ(d.GetDlgItem(Legend::IDC_PER_ROW)->SendMessage(CB_GETCURSEL, 0, 0), 3);
        EXPECT_EQ(d.IsDlgButtonChecked(Legend::IDC_SERIAL), BST_UNCHECKED);
    });
}

} // namespace
