// The rule pages: change tracking through cell edits, deletions of loaded,
// modified and new rows, and the rows menu over the list only.
#include "routeplan/superelevation/rulepages.h"

#include "testkit/kittest.h"

#include "base/interaction.h"
#include "ui/commctrl.h"
#include "ui/driver.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

class RulePagesTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        sheet.AddPage(&cg);
        sheet.AddPage(&jk);
        ASSERT_TRUE(sheet.Create(&host));
        sheet.SetActivePage(1);
        sheet.SetActivePage(0);
        ASSERT_NE(cg.List().m_hWnd, nullptr);
        ASSERT_NE(jk.List().m_hWnd, nullptr);
        for (const wchar_t* id : {L"1", L"2", L"3"})
            cg.AddRow({id, L"2500", L"1500", L"2"});
        for (int id = 1; id <= 3; ++id)
            cg.m_loadedRows[id] = _Road_Super_{L"2", L"2500", L"1500", L"2", L"0"};
    }
    void TearDown() override {
        sheet.DestroyWindow();
        KitTest::TearDown();
    }
    // The end of a cell edit as the list sends it; null text: none delivered.
    void EndEdit(CRulePage& page, int row, int column, const wchar_t* text) {
        NMLVDISPINFO info{};
        info.hdr.hwndFrom = page.List().m_hWnd;
        info.hdr.idFrom = static_cast<UINT_PTR>(page.ListId());
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.iItem = row;
        info.item.iSubItem = column;
        std::wstring buffer = text ? text : L"";
        info.item.pszText = text ? buffer.data() : nullptr;
        page.SendMessage(WM_NOTIFY, static_cast<WPARAM>(page.ListId()), reinterpret_cast<LPARAM>(&info));
    }
    void Select(CRulePage& page, std::initializer_list<int> rows) {
        for (int r = 0; r < page.List().GetItemCount(); ++r)
            page.List().SetItemState(r, 0, LVIS_SELECTED);
        for (int r : rows)
            page.List().SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::vector<int> Modified(const CRulePage& page) {
        std::vector<int> ids;
        for (const auto& [id, same] : page.ModifiedIds())
            ids.push_back(same);
        return ids;
    }
    Host host;
    CCgPage cg;
    CJkPage jk;
    CPropertySheet sheet;
};

TEST_F(RulePagesTest, EditsAndDeletionsAreTrackedByRowId) {
    struct Step {
        const wchar_t* what;
        int row, column;
        const wchar_t* text; // an edit; null with row -1: delete `row`
        std::vector<int> modified, deleted;
    } steps[] = {
        {L"the same text again", 0, 1, L"2500", {}, {}},
        {L"no text delivered", 0, 1, nullptr, {}, {}},
        {L"a changed cell", 1, 2, L"1600", {2}, {}},
        {L"another row", 2, 3, L"3", {2, 3}, {}},
    };
    for (const Step& s : steps) {
        EndEdit(cg, s.row, s.column, s.text);
        EXPECT_EQ(Modified(cg), s.modified) << s.what;
        EXPECT_EQ(cg.DeletedIds(), s.deleted) << s.what;
    }
    EXPECT_EQ(cg.List().GetItemText(1, 2), L"1600");

    // A modified loaded row deleted: among the deleted, no longer modified.
    Select(cg, {1});
    cg.OnDeleteRows();
    EXPECT_EQ(cg.DeletedIds(), std::vector<int>{2});
    EXPECT_EQ(Modified(cg), std::vector<int>{3});
    // Ids stay as loaded: the row of id 3 is now the second row.
    ASSERT_EQ(cg.List().GetItemCount(), 2);
    EXPECT_EQ(cg.RowId(1), 3);

    // A new row deleted again records id 0, which no loaded row has.
    cg.OnNewRow();
    ASSERT_EQ(cg.List().GetItemCount(), 3);
    EXPECT_EQ(cg.List().GetItemText(2, 0), L"＋");
    EXPECT_EQ(cg.RowId(2), 0);
    EndEdit(cg, 2, 1, L"900");
    Select(cg, {2});
    cg.OnDeleteRows();
    EXPECT_EQ(cg.DeletedIds(), (std::vector<int>{2, 0}));
    EXPECT_EQ(cg.m_loadedRows.count(0), 0u);

    cg.ResetTracking();
    EXPECT_TRUE(cg.DeletedIds().empty());
    EXPECT_TRUE(cg.ModifiedIds().empty());
    EXPECT_TRUE(cg.m_loadedRows.empty());
}

TEST_F(RulePagesTest, TheRowsMenuOpensOverTheListOnly) {
    jk.AddRow({L"1", L"普通车", L"200", L"150", L"0.5"});
    jk.AddRow({L"2", L"普通车", L"150", L"100", L"0.7"});
    Select(jk, {0});
    Script(L"menu 32772");
    jk.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(jk.List().m_hWnd), MAKELPARAM(50, 50));
    EXPECT_EQ(jk.List().GetItemCount(), 1) << "删除 went through the list";
    EXPECT_EQ(jk.DeletedIds(), std::vector<int>{1}) << "and its delete notification";

    Script(L"menu 32771");
    jk.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(jk.List().m_hWnd), MAKELPARAM(50, 50));
    ASSERT_EQ(jk.List().GetItemCount(), 2);
    EXPECT_EQ(jk.List().GetItemText(1, 0), L"＋");

    // Elsewhere nothing opens: the script step stays.
    Script(L"menu 32771");
    jk.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(jk.m_hWnd), MAKELPARAM(50, 50));
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 1u);
    EXPECT_EQ(jk.List().GetItemCount(), 2);
    platform::Interaction::Instance().Reset();
}

} // namespace
