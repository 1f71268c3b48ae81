// The message palette: its group tree and list, the group remembered per
// drawing, the buttons a selection allows, sorting, the tree shown or hidden
// across reloads, the pop-up choice, and the commands on the listed
// messages (delete, zoom to, blink with area outlines, the blink timer).
#include "roadcore/update/msgpalette.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/update/dynupdate.h"
#include "roadcore/update/messages.h"

#include "drafting/layerinfo.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/adsdef.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/app.h"
#include "win/time.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A table entity as the table module draws it: found by its DXF name.
class MsgTestTable : public AcDbPolyline {
public:
    ACRX_DECLARE_MEMBERS(MsgTestTable);
};
ACRX_DXF_DEFINE_MEMBERS(MsgTestTable, AcDbPolyline, 23, 3, 0, VORLTABLE, "roadcore tests")

namespace {

constexpr double kE = 500000.0;
constexpr double kN = 3000000.0;
// Near 3000000 neighbouring doubles lie about 5e-10 apart, so 1e-6 absorbs rounding in the view
// arithmetic and still catches a real offset.
constexpr double kViewTol = 1e-6;

using Page = CMsgPaletteChildDlg;

class MsgPaletteTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The runtime class registry outlives a single test, so the class is registered once per
        // process and not in each SetUp.
        static bool registered = false;
        if (!registered) {
            MsgTestTable::rxInit();
            acrxBuildClassHierarchy();
            registered = true;
        }
        FreeMessageData();
        CWinApp* app = acedGetAcadWinApp();
        // Only the pointer is kept, and TearDown puts it back; in between, profile reads and
        // writes go to the test's own file.
        m_oldProfile = app->m_pszProfileName;
        app->m_pszProfileName = kProfile;
        // With -1 the next TipRecordType() reads the profile, so no choice from an earlier test is
        // carried over in the static member.
        CDynUpdateContent::m_nTipRecordType = -1;
        // A fixed starting tick makes elapsed times depend on Advance() alone and not on how fast
        // the test runs.
        m_tick = 100000;
        platform::SetTickCountBase(m_tick);
    }
    // The palette goes first, before the messages it lists are freed, and the host's own profile
    // name comes back last of the test's changes to the application.
    void TearDown() override {
        DestroyMessagePalette();
        FreeMessageData();
        acedGetAcadWinApp()->m_pszProfileName = m_oldProfile;
        CDynUpdateContent::m_nTipRecordType = -1;
        DrawingTest::TearDown();
    }

    static constexpr const wchar_t* kProfile = L"T:\\kit\\host.ini";

    // Creates the palette when there is none, so a call after DestroyMessagePalette() yields a new
    // page. A reference kept from before the destruction must not be used again.
    static Page& P() {
        Page* page = MessagePalettePage(GetMessagePaletteSet(true));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // A failed ASSERT in here leaves this helper but not the test that called it, so later checks
    // of the rows may fail as a consequence.
    static void Add(const wchar_t* group, const wchar_t* text, bool bind = false,
                    const AcDbObjectIdArray* ids = nullptr, const AcArray<AcDbExtents>* areas = nullptr,
                    const CStringArray* layouts = nullptr) {
        ASSERT_TRUE(RDMsgWnd::AddMsg(RDMsgWnd::MSG_INFO, group, text, bind, ids, areas, layouts));
    }
    // The texts of the listed rows, top to bottom.
    static std::vector<std::wstring> Rows() {
        std::vector<std::wstring> rows;
        // Column 3 holds the message text; column 1, which the sorting test overwrites, holds the
        // time.
        CListCtrl& list = P().List();
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.emplace_back(list.GetItemText(i, 3).GetString());
        return rows;
    }
    static std::vector<std::wstring> Groups() {
        std::vector<std::wstring> groups;
        CTreeCtrl& tree = P().Tree();
        // Walks the children of the root only, so the root's own text is not among the groups,
        // while the unnamed group shows up as an empty string.
        for (HTREEITEM i = tree.GetChildItem(tree.GetRootItem()); i; i = tree.GetNextSiblingItem(i))
            groups.emplace_back(tree.GetItemText(i).GetString());
        return groups;
    }
    static std::wstring Selected() {
        CTreeCtrl& tree = P().Tree();
        HTREEITEM item = tree.GetSelectedItem();
        return item ? tree.GetItemText(item).GetString() : L"<none>";
    }
    static void SelectRows(std::initializer_list<int> rows) {
        CListCtrl& list = P().List();
        // Index -1 addresses all rows. Clearing them first means exactly the given rows end up
        // selected, and an empty list leaves none.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // False for a control that does not exist as well as for a disabled one, so expecting false
    // does not prove that the button is there.
    static bool Enabled(int id) {
        CWnd* item = P().GetDlgItem(id);
        return item && item->IsWindowEnabled();
    }
    // The tick count and the window timers move on together.
    void Advance(UINT ms) {
        // The tick count moves before the clock, so that a timer handler run by AdvanceClock
        // already reads the new time. In the other order it would measure the elapsed time too
        // short.
        m_tick += ms;
        platform::SetTickCountBase(m_tick);
        platform::AdvanceClock(ms);
    }

    // A table entity (a closed rectangle) with its corners, in model space.
    AcDbObjectId Table(double x0, double y0, double x1, double y1) {
        auto* table = new MsgTestTable;
        table->addVertexAt(0, AcGePoint2d(x0, y0));
        table->addVertexAt(1, AcGePoint2d(x1, y0));
        table->addVertexAt(2, AcGePoint2d(x1, y1));
        table->addVertexAt(3, AcGePoint2d(x0, y1));
        table->setClosed(true);
        return Append(table);
    }
    // The database owns the entity once it is appended, and both objects are closed again here, so
    // callers go on with the returned id and must not use the pointer.
    AcDbObjectId Append(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    // A message about one table's area in model space, bound to the drawing.
    void AreaMessage(const wchar_t* text, const AcDbExtents& area, const wchar_t* layout = L"Model") {
        AcArray<AcDbExtents> areas;
        areas.append(area);
        CStringArray layouts;
        layouts.Add(layout);
        Add(L"更新", text, true, nullptr, &areas, &layouts);
    }
    // The lower left and upper right corners of what the view shows. When screenpt fails, the
    // ASSERT returns early and the four outputs keep their old values.
    static void Visible(double& x0, double& y0, double& x1, double& y1) {
        ads_point lo, hi;
        ASSERT_EQ(CadView::screenpt(lo, hi), RTNORM);
        x0 = lo[0];
        y0 = lo[1];
        x1 = hi[0];
        y1 = hi[1];
    }
    // The polylines on the outline layer that are not erased.
    std::vector<AcDbObjectId> OnOutlineLayer() {
        return suitetest::EntitiesOf<AcDbPolyline>(Db(), Page::kOutlineLayer);
    }

    LPCTSTR m_oldProfile = nullptr;
    DWORD m_tick = 0;
};

TEST_F(MsgPaletteTest, TheTreeHoldsOneItemPerGroupAndSelectingOneListsItsMessages) {
    Add(L"路 A", L"a");
    Add(L"路 a", L"b");
    Add(nullptr, L"c");
    EXPECT_FALSE(RDMsgWnd::ShowMsgWnd(false)); // nothing made by hiding
    RDMsgWnd::ShowMsgWnd(true);
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"路 A", L""}));
    EXPECT_EQ(Selected(), Page::kRootText);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // One row is already selected after loading, without any click.
    EXPECT_EQ(P().List().GetSelectedCount(), 1u);

    struct Case {
        const wchar_t* group;
        std::wstring selected;
        std::vector<std::wstring> rows;
    };
    // The order of the cases matters: "nowhere" names no group and is expected to keep the
    // selection the case before it made.
    const Case cases[] = {
        {L"路 a", L"路 A", {L"a", L"b"}},
        {L"nowhere", L"路 A", {L"a", L"b"}}, // unchanged
        {L"", L"", {L"a", L"b", L"c"}},      // the group without a name lists all
        {L"消息查看器", Page::kRootText, {L"a", L"b", L"c"}},
    };
    for (const Case& c : cases) {
        RDMsgWnd::SelectGroup(c.group);
        EXPECT_EQ(Selected(), c.selected) << c.selected;
        EXPECT_EQ(Rows(), c.rows) << c.selected;
    }
    // The last case ended at the root, where all three messages are listed, so the status counts
    // 3.
    CString status;
    P().GetDlgItemText(Page::IDC_STATUS, status);
    EXPECT_EQ(status, L"3个消息");
}

TEST_F(MsgPaletteTest, EachDrawingGetsBackTheGroupSelectedInIt) {
    AcApDocument* first = acDocManager->curDocument();
    Add(L"g1", L"one");
    Add(L"g2", L"two");
    RDMsgWnd::ShowMsgWnd(true);
    RDMsgWnd::SelectGroup(L"g1");
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    // Nothing has been selected in the new drawing yet, so its first reload falls back to the root
    // and does not take over g1.
    RDMsgWnd::UpdateMsgWnd();
    EXPECT_EQ(Selected(), Page::kRootText);
    RDMsgWnd::SelectGroup(L"g2");
    // The last selection made was g2, but it belongs to the other drawing; getting g1 here shows
    // that the memory is per drawing and not simply the latest choice.
    acDocManager->setCurDocument(first);
    RDMsgWnd::UpdateMsgWnd();
    EXPECT_EQ(Selected(), L"g1");
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"one"}));
    RDMsgWnd::UpdateMsgWnd(); // the same drawing: the root again
    EXPECT_EQ(Selected(), Page::kRootText);
}

TEST_F(MsgPaletteTest, TheButtonsFollowTheSelectedRows) {
    AcDbObjectIdArray ids;
    // The layer table's id serves as a valid object id; the buttons are judged by what a message
    // carries, and nothing is zoomed or blinked here.
    ids.append(Db()->layerTableId());
    AcArray<AcDbExtents> areas;
    areas.append(AcDbExtents(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 50, kN + 20, 0)));
    Add(L"g", L"entities 1", true, &ids);
    Add(L"g", L"entities 2", true, &ids);
    Add(L"g", L"area", true, nullptr, &areas);
    Add(L"g", L"text");
    RDMsgWnd::ShowMsgWnd(true);
    struct Case {
        std::initializer_list<int> rows;
        bool remove, zoom, blink;
    };
    // Zoom needs exactly one row that has entities or an area, so rows 0 and 1 together turn it
    // off. Blink and select need entities: row 2, with only an area, allows zooming but neither of
    // these.
    const Case cases[] = {
        {{0}, true, true, true},   {{0, 1}, true, false, true}, {{2}, true, true, false},
        {{3}, true, false, false}, {{}, false, false, false},
    };
    for (const Case& c : cases) {
        SelectRows(c.rows);
        SCOPED_TRACE(c.rows.size() ? *c.rows.begin() : -1);
        EXPECT_EQ(Enabled(Page::IDC_DELETESELECTED), c.remove);
        EXPECT_EQ(Enabled(Page::IDC_ZOOM), c.zoom);
        EXPECT_EQ(Enabled(Page::IDC_BLINK), c.blink);
        EXPECT_EQ(Enabled(Page::IDC_SELECT), c.blink);
    }
    RDMsgWnd::RemoveAllMsg();
    RDMsgWnd::UpdateMsgWnd();
    // With the store emptied the list has no rows, so there is nothing left to delete.
    EXPECT_FALSE(Enabled(Page::IDC_DELETESHOWN));
}

TEST_F(MsgPaletteTest, ATimeColumnClickSortsUpThenDownAndARefreshListsInStoreOrder) {
    Add(L"g", L"first");
    Add(L"g", L"second");
    Add(L"g", L"third");
    RDMsgWnd::ShowMsgWnd(true);
    CListCtrl& list = P().List();
    // Messages added in quick succession can share the same second, so distinct times are written
    // into the rows. Sorted upwards they give third (:01), first (:02), second (:03).
    const wchar_t* times[] = {L"10:00:02", L"10:00:03", L"10:00:01"};
    for (int i = 0; i < 3; ++i)
        list.SetItemText(i, 1, times[i]);
    P().SortByColumn(1);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"third", L"first", L"second"}));
    HDITEM item{};
    item.mask = HDI_FORMAT;
    list.GetHeaderCtrl()->GetItem(1, &item);
    EXPECT_EQ(item.fmt & 0x0400, 0x0400); // the up arrow
    // The same column again turns the direction round instead of sorting upwards once more.
    P().SortByColumn(1);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"second", L"first", L"third"}));
    // The reload fills the list from the store again, which drops both the sort order and the
    // times written into the rows.
    RDMsgWnd::UpdateMsgWnd();
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"first", L"second", L"third"}));
}

TEST_F(MsgPaletteTest, TheTreeStaysHiddenOrShownAcrossReloads) {
    // The tree starts out shown, so the first toggle hides it and the second shows it again; shown
    // is the state expected after the toggle.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        P().ToggleTree();
        // The fallback 9 is neither of the two stored values, so an entry that was not written
        // cannot pass.
        EXPECT_EQ(acedGetAcadWinApp()->GetProfileInt(L"消息查看器", L"显示组", 9), shown ? 1u : 0u);
        // A palette built anew can know the state only from the profile.
        DestroyMessagePalette();
        Page& page = P();
        EXPECT_EQ(page.Tree().IsWindowVisible() != FALSE, shown);
        EXPECT_EQ(page.IsDlgButtonChecked(Page::IDC_SHOWTREE) == BST_CHECKED, shown);
    }
}

TEST_F(MsgPaletteTest, ThePopUpChoiceIsStoredAndReadByTheDynamicUpdate) {
    Page& page = P();
    EXPECT_EQ(page.IsDlgButtonChecked(Page::IDC_NOPOPUP), BST_UNCHECKED);
    // CheckDlgButton changes the box without notifying the page, so the click message has to be
    // sent separately for the choice to be stored.
    page.CheckDlgButton(Page::IDC_NOPOPUP, BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::IDC_NOPOPUP, BN_CLICKED), 0);
    EXPECT_EQ(CDynUpdateContent::m_nTipRecordType, 1);
    EXPECT_EQ(acedGetAcadWinApp()->GetProfileInt(L"更新记录", L"提示记录", 0), 1u);
    CDynUpdateContent::m_nTipRecordType = -1; // a new session reads the profile
    EXPECT_EQ(CDynUpdateContent::TipRecordType(), 1);
    DestroyMessagePalette();
    EXPECT_EQ(P().IsDlgButtonChecked(Page::IDC_NOPOPUP), BST_CHECKED);
}

TEST_F(MsgPaletteTest, DeletingShownMessagesAtTheRootKeepsOtherDrawingsMessages) {
    AcApDocument* first = acDocManager->curDocument();
    Add(L"g", L"mine", true);
    Add(L"g", L"unbound");
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    // Bound to the second drawing, and therefore the one message that deleting at the root from
    // the first drawing must leave.
    Add(L"h", L"other", true);
    acDocManager->setCurDocument(first);
    RDMsgWnd::ShowMsgWnd(true);

    RDMsgWnd::SelectGroup(L"h");
    // The answer is queued before the call, because DeleteShown asks its question while it runs.
    // "no" must leave the list as it was.
    Script(L"no");
    P().DeleteShown();
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"other"}));
    RDMsgWnd::SelectGroup(L"消息查看器");
    // At the root with the first drawing current, "mine" and "unbound" go while "other" stays, so
    // g loses its tree item and h keeps its own.
    Script(L"yes");
    P().DeleteShown();
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"other"}));
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"h"}));
}

TEST_F(MsgPaletteTest, DeletingTheLastMessageOfAGroupRemovesItsTreeItem) {
    Add(L"g1", L"a");
    Add(L"g2", L"b");
    Add(L"g1", L"c");
    RDMsgWnd::ShowMsgWnd(true);
    // Row 1 is "b", the only message of g2. The rows a, b, c become a, c, and index 1 then belongs
    // to c.
    SelectRows({1});
    P().DeleteSelected();
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"a", L"c"}));
    EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"g1"}));
    EXPECT_EQ(P().List().GetNextItem(-1, LVNI_SELECTED), 1); // the row now at the deleted index
    SelectRows({0, 1});
    P().DeleteSelected();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Groups().empty());
    EXPECT_EQ(Selected(), Page::kRootText);
}

TEST_F(MsgPaletteTest, ZoomGoesToTheShownAreasGrownByTenAndHiddenAreasAreDropped) {
    // Starts with a small view some 5000 units away, so the later checks can hold only if the zoom
    // really moved it.
    ASSERT_EQ(CadView::CCadView::SetCurrentView(AcGePoint2d(kE - 5000, kN - 5000),
                                                AcGePoint2d(kE - 4900, kN - 4900), 1),
              1);
    Table(kE + 100, kN + 200, kE + 180, kN + 260);
    // The table is erased again right away: its message still has an area and a layout, but no
    // table is left inside that area.
    const AcDbObjectId gone = Table(kE + 1000, kN + 200, kE + 1080, kN + 260);
    AcDbEntity* erase = nullptr;
    ASSERT_EQ(acdbOpenObject(erase, gone, AcDb::kForWrite), Acad::eOk);
    erase->erase();
    erase->close();
    AreaMessage(L"shown", AcDbExtents(AcGePoint3d(kE + 90, kN + 190, 0), AcGePoint3d(kE + 190, kN + 270, 0)));
    AreaMessage(L"erased table",
                AcDbExtents(AcGePoint3d(kE + 990, kN + 190, 0), AcGePoint3d(kE + 1090, kN + 270, 0)));
    AreaMessage(L"other layout",
                AcDbExtents(AcGePoint3d(kE + 90, kN + 190, 0), AcGePoint3d(kE + 190, kN + 270, 0)), L"布局1");
    RDMsgWnd::ShowMsgWnd(true);

    for (int row : {1, 2}) { // nothing to show: no outline, the timer still runs
        SelectRows({row});
        P().Blink();
        EXPECT_TRUE(P().Outlines().isEmpty()) << row;
        EXPECT_TRUE(P().IsBlinking()) << row;
    }
    double x0, y0, x1, y1;
    // The area runs from 90 to 190 in x and from 190 to 270 in y. Grown by 10 on each side it
    // becomes 80 to 200 and 180 to 280, relative to kE and kN.
    SelectRows({0});
    P().ZoomTo();
    Visible(x0, y0, x1, y1);
    EXPECT_LE(x0, kE + 80 + kViewTol);
    EXPECT_LE(y0, kN + 180 + kViewTol);
    EXPECT_GE(x1, kE + 200 - kViewTol);
    EXPECT_GE(y1, kN + 280 - kViewTol);
    // The view keeps the proportions of its window, so the 120 by 100 box fits exactly in one
    // direction and has slack in the other. Requiring one tight direction rules out a view that is
    // merely large enough.
    const bool tightX = std::fabs(x0 - (kE + 80)) < kViewTol && std::fabs(x1 - (kE + 200)) < kViewTol;
    const bool tightY = std::fabs(y0 - (kN + 180)) < kViewTol && std::fabs(y1 - (kN + 280)) < kViewTol;
    EXPECT_TRUE(tightX || tightY) << x0 << " " << y0 << " " << x1 << " " << y1;

    // A double click zooms, then blinks.
    ASSERT_EQ(CadView::CCadView::SetCurrentView(AcGePoint2d(kE - 5000, kN - 5000),
                                                AcGePoint2d(kE - 4900, kN - 4900), 1),
              1);
    // The notification is built by hand as the list would send it to its parent, with the
    // double-clicked row in iItem.
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = P().List().m_hWnd;
    click.hdr.idFrom = Page::IDC_LIST;
    click.hdr.code = NM_DBLCLK;
    click.iItem = 0;
    P().SendMessage(WM_NOTIFY, Page::IDC_LIST, reinterpret_cast<LPARAM>(&click));
    Visible(x0, y0, x1, y1);
    EXPECT_LE(x0, kE + 80 + kViewTol);
    EXPECT_GE(x1, kE + 200 - kViewTol);
    // Limits the width to the left, so a view stretched to cover both the old place and the area
    // does not pass.
    EXPECT_GT(x0, kE - 100);
    EXPECT_EQ(P().Outlines().length(), 1);
    EXPECT_TRUE(P().IsBlinking());
}

TEST_F(MsgPaletteTest, AClosedDrawingsMessageNoLongerZooms) {
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* second = acDocManager->curDocument();
    AcDbObjectIdArray ids;
    ids.append(Db()->layerTableId());
    Add(L"g", L"closing", true, &ids);
    ASSERT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    acDocManager->setCurDocument(first);
    RDMsgWnd::ShowMsgWnd(true);
    SelectRows({0});
    // Closing the drawing took the entity ids from the message, so the row has its text and
    // nothing to zoom to.
    EXPECT_FALSE(Enabled(Page::IDC_ZOOM));
    // Called directly, since the command must cope with such a row even when its button is
    // disabled.
    P().Blink();
    EXPECT_TRUE(P().Outlines().isEmpty());
}

TEST_F(MsgPaletteTest, SavingTheDrawingStopsTheBlinkingAndErasesTheOutlines) {
    Table(kE + 100, kN + 200, kE + 180, kN + 260);
    AreaMessage(L"table", AcDbExtents(AcGePoint3d(kE + 90, kN + 190, 0), AcGePoint3d(kE + 190, kN + 270, 0)));
    RDMsgWnd::ShowMsgWnd(true);
    SelectRows({0});
    P().Blink();
    // The outline is a real entity of the drawing at this point, so it would be written to the
    // file if saving did not erase it first.
    ASSERT_EQ(OnOutlineLayer().size(), 1u);
    ASSERT_EQ(Db()->saveAs(L"T:\\saved.dwg"), Acad::eOk);
    EXPECT_FALSE(P().IsBlinking());
    EXPECT_TRUE(OnOutlineLayer().empty());
}

TEST_F(MsgPaletteTest, SelectingMakesTheRowsEntitiesThePickFirstSet) {
    AcDbObjectIdArray first, second;
    first.append(Table(kE, kN, kE + 10, kN + 10));
    second.append(Table(kE + 20, kN, kE + 30, kN + 10));
    second.append(Table(kE + 40, kN, kE + 50, kN + 10));
    Add(L"g", L"one", true, &first);
    Add(L"g", L"two", true, &second);
    RDMsgWnd::ShowMsgWnd(true);
    SelectRows({0, 1});
    P().SelectEntities();
    resbuf* grips = nullptr;
    resbuf* picked = nullptr;
    ASSERT_EQ(acedSSGetFirst(&grips, &picked), RTNORM);
    ASSERT_NE(picked, nullptr);
    // One entity from the first row and two from the second make 3, so the set joins the rows and
    // does not keep just the last one.
    std::int32_t count = 0;
    acedSSLength(picked->resval.rlname, &count);
    EXPECT_EQ(count, 3);
    // The caller owns the result buffers of acedSSGetFirst and has to release both; the grip set
    // may be null.
    if (grips) acutRelRb(grips);
    acutRelRb(picked);
}

TEST_F(MsgPaletteTest, BlinkingOutlinesTheAreasOnTheLockedLayerAndTheTimerEndsIt) {
    Table(kE + 100, kN + 200, kE + 180, kN + 260);
    AreaMessage(L"table", AcDbExtents(AcGePoint3d(kE + 90, kN + 190, 0), AcGePoint3d(kE + 190, kN + 270, 0)));
    RDMsgWnd::ShowMsgWnd(true);
    // A polyline of the user's on the same layer.
    layerInfo(Page::kOutlineLayer, true);
    // It lies on the outline layer without being an outline, so clearing the layer wholesale would
    // be noticed at the end of each case.
    auto* mine = new AcDbPolyline;
    mine->addVertexAt(0, AcGePoint2d(kE, kN));
    mine->addVertexAt(1, AcGePoint2d(kE + 5, kN));
    mine->setLayer(Page::kOutlineLayer);
    const AcDbObjectId user = Append(mine);

    struct Case {
        const char* name;
        std::vector<UINT> blinkAfter; // ms after the first Blink (0 first)
        UINT stillAt, endedAt;        // ms after the first Blink
    };
    // One blink still runs after 3 s and has ended by 6 s. With a second blink at 2 s it still
    // runs at 6 s, which shows that the second call starts the time afresh, and it has ended by 9
    // s.
    const Case cases[] = {{"one blink", {0}, 3000, 6000}, {"two blinks 2 s apart", {0, 2000}, 6000, 9000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectRows({0});
        UINT now = 0;
        for (UINT at : c.blinkAfter) {
            // Moves the clock by the difference only: the blink times count from the first one, so
            // the second case advances 0 and then 2000.
            Advance(at - now);
            now = at;
            P().Blink();
        }
        // Still a single outline after the second blink, so a repeated call does not pile up
        // copies.
        ASSERT_EQ(P().Outlines().length(), 1);
        AcDbPolyline* outline = nullptr;
        ASSERT_EQ(acdbOpenObject(outline, P().Outlines()[0], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(outline->colorIndex(), 1);
        double width = 0;
        EXPECT_EQ(outline->getConstantWidth(width), Acad::eOk);
        EXPECT_DOUBLE_EQ(width, 1.5);
        EXPECT_TRUE(outline->isClosed());
        AcGePoint2d corner;
        outline->getPointAt(0, corner);
        // The first vertex is the top left corner of the message's area, 90 and 270, and not that
        // of the table inside it, 100 and 260.
        EXPECT_EQ(corner, AcGePoint2d(kE + 90, kN + 270));
        // Closed before time moves on, because an object still open for reading cannot be opened
        // for writing to erase it.
        outline->close();
        EXPECT_TRUE(layerInfo(Page::kOutlineLayer).IsLocked());

        Advance(c.stillAt - now);
        now = c.stillAt;
        EXPECT_TRUE(P().IsBlinking());
        Advance(c.endedAt - now);
        EXPECT_FALSE(P().IsBlinking());
        // Only the user's polyline is left, and the layer is locked again even though an entity on
        // it has just been erased.
        EXPECT_EQ(OnOutlineLayer(), (std::vector<AcDbObjectId>{user}));
        EXPECT_TRUE(layerInfo(Page::kOutlineLayer).IsLocked());
    }
}

} // namespace
