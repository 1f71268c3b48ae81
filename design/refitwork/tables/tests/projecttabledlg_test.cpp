// The quantity dialog through the UI driver on tagged objects of the area
// fixture: the rows it lists, the kinds it shows, the order it draws, its
// refusals, and the style it remembers.
#include "areatest.h"

#include "refitwork/tables/projecttabledlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"

#include <memory>

namespace {

using areatest::At;
using Dialog = refitwork::CRRCreateProjectTableDlg;
namespace step = suitetest::step;

class ProjectTableDlgTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        CopyShippedMarkLibrary();
        for (double area : {12.3, 4.5, 0.2})
            m_objects.push_back(Tagged(L"RRArea", rebuildtest::kWalkId, area));
        m_objects.push_back(Tagged(L"RRArea", rebuildtest::kPaveId, 1.0));
        m_objects.push_back(Tagged(L"RRCurve", rebuildtest::kKerbId, 7.5));
        for (int i = 0; i < 5; ++i)
            m_objects.push_back(Tagged(L"RRUnit", i % 2 == 0 ? rebuildtest::kWellId : L"{LAMP}", 0));
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        AreaTest::TearDown();
    }
    AcDbObjectId Tagged(const wchar_t* app, const wchar_t* id, double quantity) {
        const AcDbObjectId line = Post(new AcDbLine(At(0, -40), At(1, -40)));
        resbuf* chain = std::wstring(app) == L"RRUnit"
                            ? acutBuildList(1001, app, 1000, L"路灯", 1000, id, 0)
                            : acutBuildList(1001, app, 1000, L"x", 1000, id, 1070, 0, 1040, quantity, 0);
        EXPECT_TRUE(suitetest::SetXData(line, chain));
        return line;
    }
    // The list's rows as "name|quantity|unit".
    static std::vector<std::wstring> Listed(Dialog& dialog) {
        std::vector<std::wstring> rows;
        for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
            rows.push_back(std::wstring(dialog.m_list.GetItemText(i, Dialog::kNameColumn).GetString()) + L"|" +
                           dialog.m_list.GetItemText(i, Dialog::kQuantityColumn).GetString() + L"|" +
                           dialog.m_list.GetItemText(i, Dialog::kUnitColumn).GetString());
        return rows;
    }
    // Runs the dialog with `onOpen` acting on it first, then the script.
    INT_PTR Run(Dialog& dialog, std::function<void(Dialog&)> onOpen) {
        auto driver = std::make_shared<suitetest::OnOpenDriver<Dialog>>();
        driver->onOpen = std::move(onOpen);
        ui::SetDriver(driver.get());
        dialog.m_objects = m_objects;
        const INT_PTR result = dialog.DoModal();
        ui::SetDriver(nullptr);
        return result;
    }

    std::vector<AcDbObjectId> m_objects;
};

TEST_F(ProjectTableDlgTest, TheRowsAreSummedByTypeAndTheKindBoxesFilterThem) {
    std::vector<std::wstring> opened, withoutLengths, again;
    Script(L"cancel");
    Dialog dialog;
    Run(dialog, [&](Dialog& d) {
        opened = Listed(d);
        suitetest::EditListCell(d.m_list, 2, Dialog::kQuantityColumn, L"8.25");
        d.CheckDlgButton(Dialog::IDC_CURVES, BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Dialog::IDC_CURVES, BN_CLICKED), 0);
        withoutLengths = Listed(d);
        d.CheckDlgButton(Dialog::IDC_CURVES, BST_CHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Dialog::IDC_CURVES, BN_CLICKED), 0);
        again = Listed(d);
        for (int i = 0; i < d.m_list.GetItemCount(); ++i)
            EXPECT_TRUE(d.m_list.GetCheck(i)) << i;
    });
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"人行道|17.000|平方米", L"路面|1.000|平方米", L"Kerb|7.500|米",
                                                 L"检查井|3|个", L"路灯|2|个"}));
    EXPECT_EQ(withoutLengths, (std::vector<std::wstring>{L"人行道|17.000|平方米", L"路面|1.000|平方米",
                                                         L"检查井|3|个", L"路灯|2|个"}));
    EXPECT_EQ(again[2], L"Kerb|8.250|米") << "the edit kept";
}

TEST_F(ProjectTableDlgTest, TheTableFollowsTheListsOrderAndChecks) {
    // The second row moved down, the last unchecked; the table at (0, 0).
    Script(std::wstring(step::Lines({step::Choose(Dialog::IDC_LIST, 1), step::Click(Dialog::IDC_DOWN), L"ok"})) +
           L"\n" + areatest::Pick(0, 0));
    Dialog dialog;
    EXPECT_EQ(Run(dialog, [](Dialog& d) { d.m_list.SetCheck(4, FALSE); }), IDOK);
    std::vector<std::wstring> names;
    for (const areatest::Saved& s : SavedEntities())
        if (s.kind == L"AcDbText") names.push_back(s.handle);
    std::vector<std::pair<double, std::wstring>> column;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        const std::wstring value = text.textStringConst();
        if (value == L"人行道" || value == L"路面" || value == L"Kerb" || value == L"检查井" || value == L"路灯")
            column.emplace_back(-text.alignmentPoint().y, value);
    });
    std::sort(column.begin(), column.end());
    std::vector<std::wstring> order;
    for (const auto& [y, value] : column)
        order.push_back(value);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"人行道", L"Kerb", L"路面", L"检查井"}));
}

TEST_F(ProjectTableDlgTest, NoColumnOrNoRowIsRefusedAndTheDialogStaysOpen) {
    m_checkMessageBoxes = false;
    Script(L"ok\nOK\ncancel");
    {
        Dialog dialog;
        Run(dialog, [](Dialog& d) {
            for (int i = 0; i < d.m_list.GetItemCount(); ++i)
                d.m_list.SetCheck(i, FALSE);
        });
    }
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 没有选择列表数据,无法出表!"));
}

TEST_F(ProjectTableDlgTest, AStyleChangedAndCancelledIsRememberedAndAQuoteInACaptionRefused) {
    using Style = CRRCreateProjectTableStyleDlg;
    const quantitytables::TableStyleControls& controls = refitwork::kProjectTableStyle.controls;
    m_checkMessageBoxes = false;
    // The style dialog: the row height changed, every column unchecked, OK; the
    // quantity dialog cancelled.
    Script(std::wstring(step::Lines({step::Click(Dialog::IDC_STYLE), step::Set(controls.rowHeight, L"12.5"),
                                     step::Click(controls.all), L"ok", L"cancel"})));
    {
        Dialog dialog;
        Run(dialog, {});
    }
    Script(L"ok\nOK\ncancel");
    Dialog reopened;
    Run(reopened, [](Dialog& d) {
        EXPECT_EQ(d.Settings().style.rowHeight, 12.5);
        for (const RRTableHeadCell& column : d.Settings().style.columns)
            EXPECT_EQ(column.shown, 0) << platform::WideToUtf8(column.key.GetString());
    });
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 没有选择表头,无法出表!"));

    // A caption with "'" is refused and the cell keeps its text.
    auto styleDriver = std::make_shared<suitetest::OnOpenDriver<Style>>();
    styleDriver->onOpen = [](Style& s) { suitetest::EditListCell(s.m_columns, 0, 1, L"序'号"); };
    ui::SetDriver(styleDriver.get());
    Script(L"OK\nok");
    Style style(refitwork::kProjectTableStyle);
    style.m_style = refitwork::DefaultProjectTableSettings(L"Standard").style;
    EXPECT_EQ(style.DoModal(), IDOK);
    ui::SetDriver(nullptr);
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 表头名称中不能包含字符'"));
    EXPECT_EQ(style.m_style.columns[0].caption, L"序号");
}

} // namespace
