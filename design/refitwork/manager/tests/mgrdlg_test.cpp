// The rebuild manager through the UI driver on areas, curves and units of
// the area fixture: the rows it shows and their "*", deleting at OK only,
// the edits written at OK, and locating an object.
#include "areatest.h"
#include "mgrsteps.h"

#include "refitwork/manager/mgrdlg.h"
#include "refitwork/marks/quantitylabel.h"
#include "refitwork/objects/areahatch.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "testkit/dialoghooks.h"
#include "testkit/shipped.h"

#include "base/codepage.h"
#include "db/dbdict.h"
#include "ed/grdraw.h"
#include "ui/driver.h"
#include "win/window.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace {

using areatest::At;
using areatest::Saved;
using Mgr = refitwork::CRRMgrDlg;
using mgrsteps::ChooseType;

// Longer than a blink's half period at the default rate.
constexpr UINT kBlinkPeriod = 1000;

// Each test gets a fresh drawing of three areas, two curves and two units with known tags. Run
// opens the dialog modally and hands it to a callback, so what a test reads from the list has to
// be copied out there; the saved drawing is examined after Run returns.
class MgrTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        // Three decimals are what the expected texts rely on: the circle's 18.8496 has to read
        // 18.850.
        ASSERT_TRUE(DL::SetDimPrec(3));
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Home\\Settings\\setupdesk.mdb"));
        CopyShippedMarkLibrary();
        // Areas: closedA hatched (actual 50), closedB labelled (12), a third overridden (actual 30 of 24).
        Tag(m_closedA, L"RRArea", rebuildtest::kPaveId, 50.0, 0);
        // The hatch is made by the module's own function and entered as the tag's first 1005
        // handle; the second one, index 1, is the label group's.
        AcDbObjectId hatch;
        ASSERT_TRUE(refitwork::HatchArea(m_closedA, L"SOLID", 1, 0, hatch));
        OxData(m_closedA).SetxData(L"RRArea", 1005, HandleOf(hatch).c_str(), 0);
        m_hatch = hatch;
        // The tag has to be there before the label is drawn: the label's text is the actual
        // quantity, and its group's handle is kept in the tag.
        Tag(m_closedB, L"RRArea", rebuildtest::kWalkId, 12.0, 0);
        ASSERT_TRUE(refitwork::CRRProjectLabel().LabelObject(m_closedB, At(62, 1), At(70, 10)));
        // A rectangle of 6 by 4, so the measured 24 differs from the tagged 30 and the row carries
        // a "*" from the start.
        m_third = Polyline({At(0, -30), At(6, -30), At(6, -26), At(0, -26)}, true);
        Tag(m_third, L"RRArea", rebuildtest::kPaveId, 30.0, 1);
        // Curves: a line of 10 and the circle r 3.
        m_line = Post(new AcDbLine(At(0, -40), At(10, -40)));
        Tag(m_line, L"RRCurve", rebuildtest::kKerbId, 10.0, 0);
        // 6π is the circumference 2πr for r = 3, so this curve starts without a marker.
        Tag(m_circle, L"RRCurve", rebuildtest::kKerbId, 6 * std::numbers::pi, 0);
        // A unit's tag ends after the type's identifier. It has no 1070 or 1040, which is why both
        // quantity columns of its row are empty.
        for (double x : {200.0, 210.0}) {
            const AcDbObjectId unit = Post(new AcDbBlockReference(At(x, 0), suitetest::EmptyBlock(Db(), L"默认标记")));
            ASSERT_TRUE(suitetest::SetXData(unit, acutBuildList(1001, L"RRUnit", 1000, L"检查井", 1000,
                                                                 rebuildtest::kWellId, 0)));
            m_units.push_back(unit);
        }
    }
    void TearDown() override {
        // Run clears the driver itself when it returns normally; this covers a test that left it
        // early, before the base fixture is taken down.
        ui::SetDriver(nullptr);
        AreaTest::TearDown();
    }
    // Writes name, type identifier, flag and actual quantity in that order, so the identifier is
    // entry 1 of the saved list. The name "旧" is no catalogue name: a row that shows 路面 must have
    // got it through the identifier.
    static void Tag(AcDbObjectId id, const wchar_t* app, const wchar_t* typeId, double actual, int flag) {
        ASSERT_TRUE(suitetest::SetXData(id, acutBuildList(1001, app, 1000, L"旧", 1000, typeId, 1070, flag, 1040,
                                                          actual, 0)));
    }
    // The steps are queued before DoModal, because the call does not return until one of them ends
    // the dialog. Its result is that ending, IDOK or IDCANCEL.
    INT_PTR Run(std::function<void(Mgr&)> onOpen, const std::wstring& steps) {
        auto driver = std::make_shared<suitetest::OnOpenDriver<Mgr>>();
        driver->onOpen = std::move(onOpen);
        ui::SetDriver(driver.get());
        Script(steps);
        Mgr dialog;
        const INT_PTR result = dialog.DoModal();
        // The driver was installed as a raw pointer and dies with this function, so it is taken
        // out before the return.
        ui::SetDriver(nullptr);
        return result;
    }
    // Joins the first five columns of the class on show, in list order: number with marker, kind,
    // type, measured quantity and actual quantity, as in "3*|多段线|路面|24.000|30.000".
    static std::vector<std::wstring> Rows(Mgr& d) {
        std::vector<std::wstring> rows;
        for (int r = 0; r < d.m_list.GetItemCount(); ++r) {
            std::wstring row;
            for (int c = 0; c < 5; ++c)
                row += std::wstring(c ? L"|" : L"") + d.m_list.GetItemText(r, c).GetString();
            rows.push_back(row);
        }
        return rows;
    }
    // The item data is an index into the vector of the class, not a row number, so the lookup
    // still works after sorting. The kind (0 areas, 1 curves, otherwise units) must be the class
    // on show, or the index is applied to the wrong vector. Gives -1 for an object that is not
    // listed.
    static int RowOf(Mgr& d, AcDbObjectId id, int kind) {
        for (int r = 0; r < d.m_list.GetItemCount(); ++r) {
            const size_t index = static_cast<size_t>(d.m_list.GetItemData(r));
            const AcDbObjectId at = kind == 0 ? d.m_areas[index].id : kind == 1 ? d.m_curves[index].id : d.m_units[index].id;
            if (at == id) return r;
        }
        return -1;
    }
    // Two results can be compared byte for byte to show that the drawing did not change; each name
    // is a file of its own in the project folder.
    std::string Dxf(const wchar_t* name) {
        const std::wstring path = std::wstring(L"T:\\Prj\\") + name + L".dxf";
        EXPECT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
        return suitetest::ReadBytes(path);
    }

    // The saved drawing without its viewport table: a save of the drawing on
    // screen writes the view it is shown in, which a zoom changes.
    std::string DxfContents(const wchar_t* name) {
        // The cut runs from the table's name up to its ENDTAB, which stays. Without a VPORT table
        // both searches give npos and the text is returned whole.
        std::string text = Dxf(name);
        const std::size_t table = text.find("  2\nVPORT\n");
        const std::size_t end = text.find("ENDTAB\n", table);
        if (table != std::string::npos && end != std::string::npos) text.erase(table, end - table);
        return text;
    }

    AcDbObjectId m_hatch, m_third, m_line;
    std::vector<AcDbObjectId> m_units;
};

TEST_F(MgrTest, TheRowsShowKindsTypesQuantitiesAndTheirMarker) {
    std::vector<std::wstring> areas, curves, units;
    Run(
        [&](Mgr& d) {
            // No ShowClass is needed for the areas, since the dialog opens on them.
            areas = Rows(d);
            d.ShowClass(1);
            curves = Rows(d);
            d.ShowClass(2);
            units = Rows(d);
        },
        L"cancel");
    EXPECT_EQ(areas, (std::vector<std::wstring>{L"1|多段线|路面|50.000|50.000", L"2|多段线|人行道|12.000|12.000",
                                                L"3*|多段线|路面|24.000|30.000"}));
    // The circle is listed first although SetUp tagged it after the line, so the rows do not
    // follow the order of tagging.
    EXPECT_EQ(curves, (std::vector<std::wstring>{L"1|圆|Kerb|18.850|18.850", L"2|线段|Kerb|10.000|10.000"}));
    EXPECT_EQ(units, (std::vector<std::wstring>{L"1|默认标记|检查井||", L"2|默认标记|检查井||"}));
}

// The marker cannot be a comparison of the shown texts: 50.0009 would round to 50.001 at three
// decimals and still gets none, while a difference of 0.001 either way from the measured 50 does.
TEST_F(MgrTest, TheMarkerFollowsTheActualQuantityByOneRuleAlsoAfterSorting) {
    const struct {
        double actual;
        bool marked;
    } kCases[] = {{50.0009, false}, {50.001, true}, {49.999, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.actual);
        // Only the quantity is changed and the tag's flag stays 0, so a marker here comes from the
        // difference alone.
        OxData(m_closedA).SetxData(L"RRArea", 1040, c.actual, 0);
        std::wstring first, afterSort;
        Run(
            [&](Mgr& d) {
                first = d.m_list.GetItemText(RowOf(d, m_closedA, 0), 0).GetString();
                // The list is sorted first, then the dialog receives the notification a click on
                // the column header sends. The header fields are filled in because MFC finds the
                // handler by control and code.
                d.m_list.SortColumn(Mgr::kActualColumn, 1, 0);
                NMLISTVIEW click{};
                click.hdr.hwndFrom = d.m_list.GetSafeHwnd();
                click.hdr.idFrom = Mgr::IDC_LIST;
                click.hdr.code = LVN_COLUMNCLICK;
                click.iSubItem = Mgr::kActualColumn;
                d.SendMessage(WM_NOTIFY, Mgr::IDC_LIST, reinterpret_cast<LPARAM>(&click));
                // Looked up again, since ordering by 12, 30 and about 50 can move the row.
                const int row = RowOf(d, m_closedA, 0);
                afterSort = d.m_list.GetItemText(row, 0).GetString();
                EXPECT_EQ(d.m_list.GetItemText(0, 0).Left(1), L"1") << "numbered in the new order";
            },
            L"cancel");
        EXPECT_EQ(first.back() == L'*', c.marked);
        EXPECT_EQ(afterSort.back() == L'*', c.marked) << "the marker stays with its row";
    }
    // The circle's marker: only an actual length other than 2πr.
    OxData(m_circle).SetxData(L"RRCurve", 1040, 19.0, 0);
    std::wstring circle;
    Run(
        [&](Mgr& d) {
            d.ShowClass(1);
            circle = d.m_list.GetItemText(RowOf(d, m_circle, 1), 0).GetString();
        },
        L"cancel");
    EXPECT_EQ(circle.back(), L'*');
}

TEST_F(MgrTest, DeletingTakesEffectAtOkOnlyWithTheHatchAndTheLabel) {
    const std::string before = Dxf(L"before");
    // Both runs use the same steps and differ only in how the dialog ends, so any change in the
    // drawing is owed to OK. The row left over is the third area, overridden and therefore "1*".
    const auto mark = [&](Mgr& d) {
        for (AcDbObjectId id : {m_closedA, m_closedB})
            d.m_list.SetItemState(RowOf(d, id, 0), LVIS_SELECTED, LVIS_SELECTED);
        d.DeleteSelected();
        EXPECT_EQ(d.m_list.GetItemCount(), 1);
        EXPECT_EQ(d.m_list.GetItemText(0, 0), L"1*") << "the numbers close up";
    };
    EXPECT_EQ(Run(mark, L"cancel"), IDCANCEL);
    // Comparing the whole file also covers the hatch, the label and its group, not just the two
    // outlines.
    EXPECT_EQ(Dxf(L"cancelled"), before);
    // Read while the area still exists, because its tag goes with it at OK.
    CString labelHandle;
    OxData(m_closedB).GetxData(L"RRArea", 1005, labelHandle, 1);
    EXPECT_EQ(Run(mark, L"ok"), IDOK);
    const std::vector<Saved> saved = SavedEntities();
    for (AcDbObjectId id : {m_closedA, m_closedB, m_hatch})
        EXPECT_EQ(ByHandle(saved, HandleOf(id)), nullptr);
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(),
                            [](const Saved& s) { return s.kind == L"AcDb3dPolyline" || s.kind == L"AcDbBlockReference"; }),
              2) << "the label's leader and block are gone; the two units stay";
    // The database can still resolve the handle of an erased object, so finding an id proves
    // nothing; it is the opening that must fail.
    AcDbObjectId group;
    if (Db()->getAcDbObjectId(group, false, AcDbHandle(labelHandle.GetString())) == Acad::eOk) {
        AcDbObject* object = nullptr;
        EXPECT_NE(acdbOpenObject(object, group, AcDb::kForRead), Acad::eOk) << "the group is erased too";
    }
}

TEST_F(MgrTest, EditsAreWrittenAtOkAndALostTypeKeepsTheObjectsOwn) {
    // The catalogue loses 人行道; the areas' quantities change.
    std::wstring text = rebuildtest::CatalogueXml();
    // Cuts the whole element out, from its indentation to the line break after its closing tag, so
    // the rest of the catalogue stays well formed.
    const size_t from = text.find(L"    <AreaType><ID>" + std::wstring(rebuildtest::kWalkId));
    text.erase(from, text.find(L"</AreaType>", from) + std::wstring(L"</AreaType>\r\n").size() - from);
    WriteCatalogue(text);
    // Colour 3 is set on the object itself, so the checks at the end can tell "left alone" from
    // "type applied again". The entity is closed before the dialog runs, as it could not be opened
    // there while still open for writing.
    AcDbEntity* b = nullptr;
    ASSERT_EQ(acdbOpenObject(b, m_closedB, AcDb::kForWrite), Acad::eOk);
    b->setColorIndex(3);
    b->setLayer(L"RR-WALK");
    b->close();
    EXPECT_EQ(Run(
                  [&](Mgr& d) {
                      suitetest::EditListCell(d.m_list, RowOf(d, m_closedA, 0), Mgr::kActualColumn, L"48");
                      suitetest::EditListCell(d.m_list, RowOf(d, m_closedB, 0), Mgr::kActualColumn, L"13");
                  },
                  L"ok"),
              IDOK);
    const std::vector<Saved> saved = SavedEntities();
    const Saved* a = ByHandle(saved, HandleOf(m_closedA));
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->Find(L"RRArea", 1040, 0)->real, 48, 1e-12);
    // The flag was 0 in SetUp: typing 48 over a measured 50 makes the quantity an overridden one.
    EXPECT_EQ(a->Find(L"RRArea", 1070, 0)->real, 1);
    EXPECT_EQ(a->layer, L"RR-PAVE") << "the type re-applied";
    // 256 is the colour index for ByLayer.
    EXPECT_EQ(a->colour, 256);
    const std::wstring hatch = a->Find(L"RRArea", 1005, 0)->text;
    EXPECT_NE(hatch, HandleOf(m_hatch)) << "hatched anew";
    ASSERT_NE(ByHandle(saved, hatch), nullptr);
    const Saved* lost = ByHandle(saved, HandleOf(m_closedB));
    ASSERT_NE(lost, nullptr);
    // The new quantity is written even though the type is unknown; only the type's layer and
    // colour are not applied.
    EXPECT_NEAR(lost->Find(L"RRArea", 1040, 0)->real, 13, 1e-12);
    EXPECT_EQ(lost->xdata.at(L"RRArea")[1].text, rebuildtest::kWalkId) << "its identifier kept";
    EXPECT_EQ(lost->layer, L"RR-WALK");
    EXPECT_EQ(lost->colour, 3);
}

// Changed: the type cell is the drop-down list a designer chooses in, with
// a second unit type in the catalogue to re-type the unit to.
TEST_F(MgrTest, TypeEntriesEmptyOrOfAnotherCaseAreIgnoredAndARetypedUnitDeletedGoesAtOk) {
    std::wstring text = rebuildtest::CatalogueXml();
    const std::wstring units = L"  </UnitTypes>";
    // Inserted just before the closing tag of the unit types, so it becomes the last of them.
    text.insert(text.find(units), L"    <UnitType><ID>{1A2B3C4D-0005-4a0b-8C0D-0E0F10111205}</ID><Name>其他</Name>"
                                  L"<LayerName>RR-WELL</LayerName><Color>ByBlock</Color><Mark>默认标记</Mark>"
                                  L"<InsertScale>1.0</InsertScale><Units>个</Units></UnitType>\r\n");
    WriteCatalogue(text);
    EXPECT_EQ(Run(
                  [&](Mgr& d) {
                      // The third area is already of type 路面. Neither choosing nothing nor
                      // choosing that same type again may count as an edit.
                      const int row = RowOf(d, m_third, 0);
                      ChooseType(d, row, nullptr);
                      ChooseType(d, row, L"路面");
                      EXPECT_EQ(d.m_list.GetItemText(row, Mgr::kTypeColumn), L"路面");
                      EXPECT_FALSE(d.m_areas[d.m_list.GetItemData(row)].modified);
                      d.ShowClass(2);
                      ChooseType(d, 0, L"其他");
                      EXPECT_EQ(d.m_list.GetItemText(0, Mgr::kTypeColumn), L"其他") << "re-typed";
                      EXPECT_TRUE(d.m_units[d.m_list.GetItemData(0)].modified);
                      // Makes sure that the first row is the unit whose handle is looked up after
                      // OK.
                      EXPECT_EQ(d.m_units[d.m_list.GetItemData(0)].id, m_units[0]);
                      // The unit now has both a pending type change and a pending deletion, and
                      // the deletion has to win.
                      d.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                      d.DeleteSelected();
                      EXPECT_EQ(d.m_list.GetItemCount(), 1);
                  },
                  L"ok"),
              IDOK);
    const std::vector<Saved> saved = SavedEntities();
    EXPECT_EQ(ByHandle(saved, HandleOf(m_units[0])), nullptr);
    const Saved* kept = ByHandle(saved, HandleOf(m_units[1]));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->xdata.at(L"RRUnit")[1].text, rebuildtest::kWellId) << "the other unit keeps its type";
    // Counted by tag and not by handle, since a unit drawn again would have a new handle and
    // escape the check above.
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const Saved& s) { return s.xdata.count(L"RRUnit") > 0; }),
              1)
        << "the deleted unit is not put back re-typed";
}

TEST_F(MgrTest, ADoubleClickOnTheNumberLocatesTheObject) {
    AcGePoint3d before = KV::GetCADPtVar(L"VIEWCTR");
    AcGePoint3d after;
    // Flashing: the blink's timer hides and shows the entity (recorded).
    size_t from = 0;
    // Looks only at records from index "from" on, so moving that index to the end of the log
    // forgets earlier redraws. An entity matches when both halves of its ads_name do.
    const auto flashing = [&](AcDbObjectId id) {
        ads_name name;
        if (acdbGetAdsName(name, id) != Acad::eOk) return false;
        const std::vector<ed::TransientRecord>& log = ed::TransientLog();
        for (size_t i = from; i < log.size(); ++i)
            if (log[i].kind == ed::TransientRecord::kRedraw && log[i].ent[0] == name[0] && log[i].ent[1] == name[1])
                return true;
        return false;
    };
    // Moving the clock only makes the timer due; its message is delivered when the queue is
    // pumped.
    const auto blink = [] {
        platform::AdvanceClock(kBlinkPeriod);
        ui::PumpMessages();
    };
    // Each starts at the value that fails the test, so a callback that never ran cannot pass it.
    bool flashedElsewhere = true, flashedObject = false, flashedHatch = false;
    Run(
        [&](Mgr& d) {
            const int row = RowOf(d, m_closedA, 0);
            NMITEMACTIVATE click{};
            click.hdr.hwndFrom = d.m_list.GetSafeHwnd();
            click.hdr.idFrom = Mgr::IDC_LIST;
            click.hdr.code = NM_DBLCLK;
            click.iItem = row;
            click.iSubItem = Mgr::kTypeColumn;
            d.SendMessage(WM_NOTIFY, Mgr::IDC_LIST, reinterpret_cast<LPARAM>(&click));
            EXPECT_TRUE(KV::GetCADPtVar(L"VIEWCTR").isEqualTo(before)) << "elsewhere: nothing";
            from = ed::TransientLog().size();
            blink();
            flashedElsewhere = flashing(m_closedA) || flashing(m_hatch);
            // The same notification on the same row; only the column differs from the one that did
            // nothing.
            click.iSubItem = Mgr::kNumberColumn;
            d.SendMessage(WM_NOTIFY, Mgr::IDC_LIST, reinterpret_cast<LPARAM>(&click));
            after = KV::GetCADPtVar(L"VIEWCTR");
            // Taken after the locating, so that redraws it makes itself are not mistaken for the
            // timer's.
            from = ed::TransientLog().size();
            blink();
            flashedObject = flashing(m_closedA);
            flashedHatch = flashing(m_hatch);
        },
        L"cancel");
    EXPECT_NEAR(after.x, areatest::kX0 + 45, 1e-6) << "the object's centre is the view's";
    EXPECT_NEAR(after.y, areatest::kY0 + 2.5, 1e-6);
    EXPECT_FALSE(flashedElsewhere);
    EXPECT_TRUE(flashedObject) << "the object flashes";
    EXPECT_TRUE(flashedHatch) << "and its hatch";
    // The dialog is closed by now; a timer still running would add records during this blink.
    from = ed::TransientLog().size();
    blink();
    EXPECT_FALSE(flashing(m_closedA) || flashing(m_hatch)) << "the flashing stops with the dialog";
}

TEST_F(MgrTest, TheViewButtonStepsAsideForOnePointWhileTheUserZoomsAndComesBack) {
    // Taken without the viewport table, as the third case leaves another view behind.
    const std::string before = DxfContents(L"before");
    const std::wstring zoom = std::to_wstring(Mgr::IDC_ZOOM);
    // The answer ends the interaction, whatever it is; a transparent zoom in
    // between changes the view only.
    const struct {
        // The answers are fed in between the click on the button and the final "cancel"; an empty
        // one leaves a blank line, which is Enter.
        const char* name;
        std::wstring answers;
        bool zoomed;
    } kCases[] = {
        {"Enter", L"", false},
        {"a point", areatest::Pick(5, 5), false},
        {"a zoom, then Enter", L"'zoom\nc\n" + areatest::Pick(45, 2.5) + L"\n10\n", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The transcript grows over all cases, so each one searches only what was said after this
        // point.
        const size_t from = platform::Interaction::Instance().Transcript().size();
        // Every case starts from a window 140 wide and 40 high, so a view height of 10 can only
        // come from the zoom.
        CadView::CCadView::SetCurrentView(At(-10, -10), At(130, 30), 1);
        std::vector<std::wstring> rows;
        EXPECT_EQ(Run([&](Mgr& d) { rows = Rows(d); }, L"click " + zoom + L"\n" + c.answers + L"\ncancel"), IDCANCEL)
            << "the dialog came back for its next step";
        EXPECT_EQ(rows.size(), 3u);
        // Stepped aside, asked, and shown again, in this order.
        const std::vector<std::wstring> said = platform::Interaction::Instance().Transcript();
        auto at = said.begin() + static_cast<std::ptrdiff_t>(from);
        for (const wchar_t* line : {L"[editor command] begin 旧路改造综合管理", L"请使用鼠标或者视区工具调整视区",
                                    L"[editor command] complete 旧路改造综合管理"}) {
            // Each search starts at the previous hit, which is what checks the order.
            at = std::find_if(at, said.end(), [&](const std::wstring& s) { return s.find(line) != std::wstring::npos; });
            ASSERT_NE(at, said.end()) << platform::WideToUtf8(line);
        }
        double size = 0;
        ASSERT_EQ(KV::GetCADVar(L"VIEWSIZE", size), RTNORM);
        // VIEWSIZE is the view's height, here the 10 typed as the last answer of the zoom.
        EXPECT_EQ(size == 10, c.zoomed);
        if (c.zoomed) EXPECT_TRUE(KV::GetCADPtVar(L"VIEWCTR").isEqualTo(At(45, 2.5)));
        EXPECT_EQ(DxfContents(L"after"), before) << "nothing in the drawing changes";
    }
}

} // namespace
