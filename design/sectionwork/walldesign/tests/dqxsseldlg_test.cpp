// The wall type selection page in a sheet on a host window, over a size
// database built from text (roadstore's tests' copy) that the page copies
// from the installation: rows added, changed and deleted in the database,
// the derived sizes and slopes, the kinds' sets kept while switching, and
// the statements that fail or are refused.
#include "sectionwork/walldesign/dqxsseldlg.h"

#include "roadstore/stkcd.h"

#include "walldbtest.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"
#include "ui/propsheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using SelPage = CDqxsSelDlg;

// WS_VISIBLE matters here: IsWindowVisible is true for a control when its parent windows are
// visible too, so a hidden host would make the tests' visibility checks fail.
class DqxsSelHost : public CWnd {
public:
    DqxsSelHost() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 700, 500}, nullptr, 0); }
    ~DqxsSelHost() override { DestroyWindow(); }
};

class DqxsSelTest : public walldesigntest::WallDbTest {
protected:
    // The page and sheet go first, then the test's own connection, so neither is still on the
    // database when the base class's TearDown runs.
    void TearDown() override {
        Close();
        m_db.reset();
        WallDbTest::TearDown();
    }
    // The page opened in a sheet (the database copied to the user folder
    // on the way).
    SelPage& Open(bool expand = false, bool dingWei = true) {
        // Close must come before a second Open: assigning m_page deletes the former page, to which
        // a sheet still open would hold a pointer.
        m_page = std::make_unique<SelPage>();
        // Both flags are set before Create, because the page's controls are made there and the
        // tests then look at which of them are visible.
        m_page->m_bExpand = expand;
        m_page->m_bDingWei = dingWei;
        m_sheet = std::make_unique<CPropertySheet>();
        m_sheet->AddPage(m_page.get());
        // Create is modeless, so Open returns with the page live and the test drives it directly.
        // EXPECT stands here because an ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(m_sheet->Create(&m_host));
        return *m_page;
    }
    void Close() {
        // The order is the window, the sheet object, then the page, since the sheet keeps a plain
        // pointer to the page and does not own it. Calling this again, or before a first Open,
        // does nothing.
        if (m_sheet) m_sheet->DestroyWindow();
        m_sheet.reset();
        m_page.reset();
    }
    // A connection of the test's own to the user copy.
    CAdoForDL& Db() {
        // The connection is made on first use and kept until a test resets m_db; the next call
        // then opens the user copy anew.
        if (!m_db) {
            m_db = std::make_unique<CAdoForDL>();
            EXPECT_EQ(m_db->OpenAccess(m_user), 1);
        }
        return *m_db;
    }
    void Sql(const wchar_t* sql) {
        // Works before Open as well: it makes the user copy itself, and the page opened later
        // keeps that copy, so a test can prepare rows beforehand.
        std::filesystem::create_directories(Native(L"T:\\Road\\User"));
        // The copy is made when missing and not otherwise; replacing an existing one would lose
        // the changes made by the page or by earlier statements.
        if (!std::filesystem::exists(Native(m_user.GetString())))
            std::filesystem::copy_file(Native(L"T:\\Road\\Sys\\KvDtqSize.mdb"), Native(m_user.GetString()));
        // ExecuteSQL gives 0 on failure; the statement is then printed with the failure.
        EXPECT_NE(Db().ExecuteSQL(sql), 0) << platform::WideToUtf8(sql);
    }
    std::vector<std::wstring> Rows(const wchar_t* sql) {
        // The fields come back in one flat list, row after row: two rows of h, b1, b give six
        // strings, the second h at index 3.
        CStringArray values;
        Db().GetRecordFromDB(sql, DbParams{}, values);
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < values.GetSize(); ++i) out.push_back(values[i].GetString());
        return out;
    }
    static std::vector<std::wstring> Column(SelPage& page, int column) {
        std::vector<std::wstring> cells;
        for (int r = 0; r < page.m_list.GetItemCount(); ++r)
            cells.push_back(page.m_list.GetItemText(r, column).GetString());
        return cells;
    }
    static void Kind(SelPage& page, int type) {
        // Types count from 1 and combo entries from 0, so type 1 is entry 0. SetCurSel sends no
        // CBN_SELCHANGE, so the notification is sent by hand below; without it the page would not
        // switch.
        page.m_comboType.SetCurSel(type - 1);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(SelPage::IDC_DQ_TYPE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(page.m_comboType.m_hWnd));
    }
    static void Focus(SelPage& page, int row) {
        // Index -1 addresses the whole list, so the former selection is cleared and the given row
        // is left as the single selected and focused one.
        page.m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        page.m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The user's edit of a cell; `before` runs while the editor is open.
    static void EditCell(SelPage& page, int row, int column, const wchar_t* text,
                         const std::function<void()>& before = {}) {
        CRect r;
        // A failing ASSERT leaves this helper and not the test that called it; the caller's next
        // checks still run.
        ASSERT_TRUE(page.m_list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
        // The press lands 5 pixels inside the cell's top left corner, and the button-down alone
        // opens the editor.
        page.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
        ASSERT_NE(page.m_list.GetEditWnd(), nullptr);
        // Running here, between the opening of the editor and its commit, lets a test set other
        // controls that the commit will read.
        if (before) before();
        page.m_list.GetEditWnd()->SetWindowText(text);
        // EndEdit commits, so refusals, derived sizes and SQL statements happen inside this call;
        // a refused text leaves the cell as it was.
        page.m_list.EndEdit();
    }
    static CString Text(SelPage& page, int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }

    // Members are destroyed from the last to the first: the connection, the sheet, the page the
    // sheet points to, and the host window at the end.
    DqxsSelHost m_host;
    std::unique_ptr<SelPage> m_page;
    std::unique_ptr<CPropertySheet> m_sheet;
    std::unique_ptr<CAdoForDL> m_db;
};

TEST_F(DqxsSelTest, TheDatabaseIsCopiedFromTheInstallationAndItsSetsShown) {
    SelPage& page = Open();
    EXPECT_TRUE(std::filesystem::exists(Native(m_user.GetString())));
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"2000", L"3000"}));
    EXPECT_EQ(Column(page, 5), (std::vector<std::wstring>{L"150", L"200"})) << "YXS h2";
    // The kinds not on display are loaded at opening too, so their sets can be read without
    // switching the combo.
    EXPECT_EQ(page.Set(Dtq::kHZS).m_sizeArr.GetSize(), 1);
    EXPECT_DOUBLE_EQ(page.Set(Dtq::kFXS).m_dN1, 0.3);
    EXPECT_EQ(Text(page, SelPage::IDC_DQ_N1), L"0.25");
    EXPECT_TRUE(page.m_list.GetExtendedStyle() & LVS_EX_CHECKBOXES);
    EXPECT_TRUE(page.m_list.GetCheck(0));
    EXPECT_TRUE(page.GetDlgItem(SelPage::IDC_DQ_DINGWEI)->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(SelPage::IDC_DQ_MAXH)->IsWindowVisible());
    // The page is closed before its table is emptied, so the next Open has to read the rows again.
    Close();

    // An existing copy is never overwritten.
    Sql(L"DELETE FROM [YxSize]");
    m_db.reset();
    // Zero rows prove that the second Open read the existing user copy: a new copy from the
    // installation would bring back 2000 and 3000.
    EXPECT_EQ(Open().m_list.GetItemCount(), 0);
}

TEST_F(DqxsSelTest, WithoutTheDatabaseTheLossIsToldAndThePageIsEmpty) {
    std::filesystem::remove(Native(L"T:\\Road\\Sys\\KvDtqSize.mdb"));
    // The answer is queued before Open because the message box comes up while the page is being
    // opened.
    platform::Interaction::Instance().Push(L"ok");
    SelPage& page = Open();
    EXPECT_TRUE(Told(L"sys下挡土墙尺寸数据库已丢失!"));
    EXPECT_EQ(page.m_list.GetItemCount(), 0);
}

TEST_F(DqxsSelTest, AddingToAnEmptyTableGives2000Then3000AndTheNextFreeThousand) {
    // Run before Open, so the page starts on an empty table.
    Sql(L"DELETE FROM [YxSize]");
    SelPage& page = Open();
    // With no last row to count from, the first row gets 2000; the second gets 2000 + 1000 = 3000.
    page.OnAddRow();
    page.OnAddRow();
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"2000", L"3000"}));
    // A new row reaches the database at once, with its h set and its widths at 0.
    EXPECT_EQ(Rows(L"SELECT h, b1, b FROM [YxSize] ORDER BY h"),
              (std::vector<std::wstring>{L"2000", L"0", L"0", L"3000", L"0", L"0"}));
    // The last row's h plus 1000 is taken: the next free thousand.
    EditCell(page, 0, 0, L"4000");
    // The last row has 3000, and 3000 + 1000 = 4000 is now held by row 0, so the search goes on to
    // 5000. The new row is appended; the list is not sorted by h.
    page.OnAddRow();
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"4000", L"3000", L"5000"}));
}

TEST_F(DqxsSelTest, ChangingHMovesTheRowFoundByTheOldHAndADuplicateHIsRefused) {
    SelPage& page = Open();
    EditCell(page, 0, 0, L"2500");
    // Still two rows, and the changed one keeps its other sizes: the statement updated the row
    // whose h was 2000 and did not insert a new one.
    EXPECT_EQ(Rows(L"SELECT h, b1, b, b2, h1, h2 FROM [YxSize] ORDER BY h"),
              (std::vector<std::wstring>{L"2500", L"500", L"900", L"0", L"0", L"150", L"3000", L"600", L"1200",
                                         L"200", L"800", L"200"}));
    // 3000 belongs to the other row. As h identifies a row in the table, the edit is refused
    // before the list or the database changes.
    EditCell(page, 0, 0, L"3000");
    EXPECT_TRUE(Tipped(L"墙高不能重复"));
    EXPECT_EQ(page.m_list.GetItemText(0, 0), L"2500");
    EXPECT_EQ(Rows(L"SELECT h FROM [YxSize] ORDER BY h"), (std::vector<std::wstring>{L"2500", L"3000"}));
}

TEST_F(DqxsSelTest, AHeavyShelfWallRefusesAnHBelowItsStepsAndAStepAboveItsH) {
    // The steps add up to 2500 + 1500 = 4000, within the wall's h of 6000. The typed h of 2000
    // lies below them, and the typed h1 of 7000 lies above h.
    Sql(L"UPDATE [HzSize] SET h1 = 2500, h4 = 1500");
    SelPage& page = Open();
    Kind(page, Dtq::kHZS);
    EditCell(page, 0, 0, L"2000");
    EXPECT_EQ(page.m_list.GetItemText(0, 0), L"6000");
    EditCell(page, 0, 1, L"7000"); // h1
    EXPECT_EQ(page.m_list.GetItemText(0, 1), L"2500");
    EXPECT_EQ(Rows(L"SELECT h, h1 FROM [HzSize]"), (std::vector<std::wstring>{L"6000", L"2500"}));
}

TEST_F(DqxsSelTest, RaisingAnInclinedWallLowersItsTopWidthByTheSlopes) {
    Sql(L"UPDATE [FxSize] SET h = 3000, b1 = 1000");
    SelPage& page = Open();
    Kind(page, Dtq::kFXS);
    // The slopes are put in while the editor is open, so the commit works with 0.25 and 0.05. The
    // wall grows by 4000 − 3000 = 1000, and b1 falls by 1000 · (0.25 + 0.05) = 300, from 1000 to
    // 700.
    EditCell(page, 0, 0, L"4000", [&page] {
        page.m_editN[1].SetWindowText(L"0.25");
        page.m_editN[2].SetWindowText(L"0.05");
    });
    EXPECT_EQ(page.m_list.GetItemText(0, 1), L"700");
    EXPECT_EQ(Rows(L"SELECT h, b1 FROM [FxSize]"), (std::vector<std::wstring>{L"4000", L"700"}));
}

TEST_F(DqxsSelTest, EachKindKeepsItsRowsDepthAndSlopesWhileAnotherIsShown) {
    SelPage& page = Open();
    // Depth and slope are typed into the controls and not saved by the test; the switch of kind
    // has to store them before the other kind's values replace them.
    page.SetDlgItemText(SelPage::IDC_DQ_DEPTH, L"1500");
    page.m_editN[0].SetWindowText(L"0.15");
    Kind(page, Dtq::kHZS);
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"6000"}));
    Kind(page, Dtq::kYXS);
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"2000", L"3000"}));
    EXPECT_EQ(Text(page, SelPage::IDC_DQ_DEPTH), L"1500");
    EXPECT_EQ(Text(page, SelPage::IDC_DQ_N0), L"0.15");
    // SaveDtqData gathers the kind on display into m_DtqData, with the depth text 1500 turned into
    // a number.
    page.SaveDtqData();
    EXPECT_EQ(page.m_DtqData.m_nType, Dtq::kYXS);
    EXPECT_EQ(page.m_DtqData.m_nMaiShen, 1500);
    EXPECT_EQ(page.m_DtqData.m_sizeArr.GetSize(), 2);
}

TEST_F(DqxsSelTest, TheFocusedSlopeOrTheEditedSizeIsThePreviewsLabel) {
    SelPage& page = Open();
    // The edit's focus notification is sent by hand; the label index equals the slope's number, so
    // N1 gives 1.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(SelPage::IDC_DQ_N1, EN_SETFOCUS),
                     reinterpret_cast<LPARAM>(page.m_editN[1].m_hWnd));
    EXPECT_EQ(page.m_preview.m_nActiveLabel, 1) << "1:N1";
    Kind(page, Dtq::kHZS);
    CRect r;
    ASSERT_TRUE(page.m_list.GetSubItemRect(0, 2, LVIR_BOUNDS, r)); // b1
    // Opening the editor is enough to move the label; nothing has been committed yet. For a size
    // the index is looked up by its name.
    page.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    EXPECT_EQ(page.m_preview.m_nActiveLabel, CDtqDrawingStatic::LabelIndex(L"b1"));
    page.m_list.EndEdit();
}

TEST_F(DqxsSelTest, TheDerivedValuesOfEachKindAreShownReadOnlyAndWrittenToTheSlopes) {
    struct Case {
        int type;
        int slope;            // the derived slope's edit index
        const wchar_t* shown; // its text
        int readOnlyCell;     // a derived cell, -1 none
        const wchar_t* cell;
    };
    // YXS 2000: N2 = h2 / b = 150 / 900; FXS 2500 with N2 0.2: b3 = 1050 − 0.2 · 720;
    // ZLS 1500: N3 = h2 / b = 100 / 800;
    // HZS: b3 = N3·h4 + b − b4 = 0.2 · 1200 + 2000 − 300.
    const Case cases[] = {
        {Dtq::kYXS, 2, L"0.167", -1, nullptr},
        {Dtq::kFXS, 3, L"0.092", 2, L"906"}, // N3 = 120 / 1300; b3 = (b − b2) − N2·(h1 + h2)
        {Dtq::kZLS, 3, L"0.125", 2, L"0"}, // b3 is 0 without a foot step (h1 0)
        {Dtq::kHZS, 1, nullptr, 5, L"1940"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SelPage& page = Open();
        Kind(page, c.type);
        Focus(page, 0);
        // RefreshWall derives from the focused row, so Focus has to come first.
        page.RefreshWall();
        EXPECT_TRUE(page.m_editN[c.slope].GetStyle() & ES_READONLY);
        // The HZS case gives no text: its slope is checked for being read-only, and its derived b3
        // is checked below.
        if (c.shown != nullptr) {
            CString text;
            page.m_editN[c.slope].GetWindowText(text);
            EXPECT_EQ(text, c.shown);
            const wchar_t* names[] = {L"N0", L"N1", L"N2", L"N3"};
            CString sql;
            sql.Format(L"SELECT [%s] FROM [PoDu] WHERE [DtqType] = '%s'", names[c.slope],
                       Dtq::TypeChange(c.type, true).GetString());
            // The table holds the same three decimals as the edit: 150 / 900 = 0.1666… is stored
            // as 0.167, not as the full quotient.
            EXPECT_EQ(Rows(sql), (std::vector<std::wstring>{c.shown}));
        }
        if (c.readOnlyCell >= 0) {
            EXPECT_EQ(page.m_list.GetItemText(0, c.readOnlyCell), c.cell);
            CRect r;
            ASSERT_TRUE(page.m_list.GetSubItemRect(0, c.readOnlyCell, LVIR_BOUNDS, r));
            // A derived cell does open an editor, so the check is on its ES_READONLY style and not
            // on a missing window.
            page.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
            ASSERT_NE(page.m_list.GetEditWnd(), nullptr);
            EXPECT_TRUE(page.m_list.GetEditWnd()->GetStyle() & ES_READONLY) << "a derived cell is not edited";
            page.m_list.EndEdit();
        }
        // The user copy stays between the cases with the slopes already written to it; this does
        // not disturb the next case, which reads another kind's row of PoDu.
        Close();
        m_db.reset();
    }
}

TEST_F(DqxsSelTest, AWallWithoutBaseWidthKeepsItsSlopes) {
    // N2 is h2 / b, so a base width of 0 has no quotient; the page must leave the slope at the
    // 0.05 it read, while the preview still receives b = 0.
    Sql(L"UPDATE [YxSize] SET b = 0 WHERE h = 2000");
    m_db.reset();
    SelPage& page = Open();
    Focus(page, 0);
    page.RefreshWall();
    CString n2;
    page.m_editN[2].GetWindowText(n2);
    EXPECT_EQ(n2, L"0.05") << "the slope read, not derived";
    EXPECT_DOUBLE_EQ(page.m_preview.m_DtqSize.b, 0);
}

TEST_F(DqxsSelTest, ExpansionModeHasNoCheckBoxesNorDepthHeightOrConnectionPoint) {
    // The connection point is still asked for by Open's second argument, so its hidden control
    // shows that expansion mode takes precedence.
    SelPage& page = Open(true);
    EXPECT_FALSE(page.m_list.GetExtendedStyle() & LVS_EX_CHECKBOXES);
    for (int id : {SelPage::IDC_DQ_DEPTH, SelPage::IDC_DQ_MAXH, SelPage::IDC_DQ_DINGWEI})
        EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible()) << id;
}

TEST_F(DqxsSelTest, AFailingStatementIsToldAndTheCellKeepsItsText) {
    SelPage& page = Open();
    // The table is dropped behind the open page: its rows are already in the list, but the next
    // statement on them fails.
    Sql(L"DROP TABLE [YxSize]");
    platform::Interaction::Instance().Push(L"ok");
    EditCell(page, 0, 1, L"999");
    EXPECT_TRUE(Told(L"执行SQL语句失败!")) << "the connection tells";
    // The old 500 stays because the cell takes the new text after the statement has succeeded, not
    // before.
    EXPECT_EQ(page.m_list.GetItemText(0, 1), L"500");
    // The failing insert brings up its own message box, so a second answer is needed.
    platform::Interaction::Instance().Push(L"ok");
    page.OnAddRow();
    EXPECT_EQ(page.m_list.GetItemCount(), 2) << "no row without its database row";
}

TEST_F(DqxsSelTest, DeletingWithoutASelectionTipsAndDeletingARowRemovesItsDatabaseRow) {
    SelPage& page = Open();
    // The selection is cleared explicitly, so the test does not depend on what the page selects
    // when it opens.
    page.m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    page.OnDeleteRow();
    EXPECT_TRUE(Tipped(L"请选择要删除的行"));
    Focus(page, 0);
    page.OnDeleteRow();
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"3000"}));
    EXPECT_EQ(Rows(L"SELECT h FROM [YxSize]"), (std::vector<std::wstring>{L"3000"}));
}

TEST_F(DqxsSelTest, TheShippedSizesGiveDerivedSlopesTheEditsAccept) {
    const char* build = std::getenv("SUITE_BUILD_DIR");
    // The shipped database replaces the text-built one before Open, so it is the one the page
    // copies to the user folder. SUITE_BUILD_DIR has to name the build folder that holds it.
    std::filesystem::copy_file(std::filesystem::path(build) / "shipped" / "Sys" / "KvDtqSize.mdb",
                               Native(L"T:\\Road\\Sys\\KvDtqSize.mdb"),
                               std::filesystem::copy_options::overwrite_existing);
    SelPage& page = Open();
    // The loop relies on the kinds being numbered without gaps from kYXS to kHZS.
    for (int type = Dtq::kYXS; type <= Dtq::kHZS; ++type) {
        Kind(page, type);
        // Without this check an empty list would skip the inner loop and let the kind pass
        // untested.
        ASSERT_GT(page.m_list.GetItemCount(), 0) << type;
        for (int row = 0; row < page.m_list.GetItemCount(); ++row) {
            Focus(page, row);
            page.RefreshWall();
            for (CSuperEdit& edit : page.m_editN) {
                CString text;
                edit.GetWindowText(text);
                // An empty edit reads as 0 and so counts as within the range 0 to 1.
                const double slope = std::wcstod(text.GetString(), nullptr);
                EXPECT_TRUE(slope >= 0 && slope <= 1) << type << " row " << row << ": " << platform::WideToUtf8(text.GetString());
            }
        }
    }
}

} // namespace
