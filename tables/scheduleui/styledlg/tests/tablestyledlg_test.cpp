// The table style dialog: its caption, OK and Apply into the style library
// (an empty column tree and a library that cannot be written keep it open),
// the preview's place remembered through OK, a preview that adds no layer;
// the columns, title and frame pages' edits; "StyleTest" and the creation
// dialogs' "出图设置".
#include "scheduleuitest.h"

#include "scheduleui/creation/widentabledlg.h"
#include "scheduleui/styledlg/tablestyledlg.h"

#include "schedules/styles/tablestyles.h"

#include "testkit/dialogsteps.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;
using scheduleui::CBorderSetPage;
using scheduleui::CDataPage;
using scheduleui::CInfoSetPage;
using scheduleui::CTableStyleDlg;
using scheduleui::StyleGridItem;

// The first item of the style's tree of the data type, null when none.
CTableItem* ItemOfType(const CTableStyle& style, int type) {
    // The walk starts at the item after the one GetData returns, so that top item's own type is
    // not compared. The result points into the style's tree and stays valid while the style keeps
    // the item.
    for (CTableItem* item = style.GetData()->GetNextItem(); item != nullptr; item = item->GetNextItem())
        if (item->m_type == type) return item;
    return nullptr;
}
// The first column (an item without children) of the style.
CTableItem* FirstColumn(const CTableStyle& style) {
    // Items with children are header cells over other columns; they are passed over until an item
    // with a count of 0 turns up.
    for (CTableItem* item = style.GetData()->GetNextItem(); item != nullptr; item = item->GetNextItem())
        if (item->ChildrenCount() == 0) return item;
    return nullptr;
}

// The fixture of the style dialog's tests. A script supplies the answers to the dialogs and
// message boxes, while m_driver gives a test the live dialog between steps, so that it can act on
// the pages directly and read their state before the window goes.
class TableStyleDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        // Several tests provoke message boxes on purpose and count them with BoxesSaying.
        m_checkMessageBoxes = false;
        // The driver is passed by address, so it has to be taken out again before the fixture,
        // which owns it, is destroyed.
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // The dialog on the kind's default style (changed first by `prepare`),
    // `first` run before the first step, the script's steps.
    void Run(TableType kind, const std::wstring& steps, const std::function<void(CTableStyleDlg&)>& first,
             const std::function<void(CTableStyle&)>& prepare = nullptr) {
        // The dialog takes over this style and deletes it, so nothing here frees it. `prepare` has
        // to run before the constructor gets the style, as the pages then open with the changed
        // values.
        CTableStyle* style = CTableStyle::CreateTableStyle(kind);
        ASSERT_NE(style, nullptr);
        if (prepare) prepare(*style);
        bool done = false;
        // The lambda holds references to Run's locals and parameters and is valid only until Run
        // returns. A test that opens another dialog afterwards has to set onStep again, as the
        // next Run does.
        m_driver.onStep = [&](CTableStyleDlg& dialog) {
            if (done) return;
            // Set before `first` is called: a step that arrives while `first` is still running,
            // for instance from a box it opened, returns at once instead of starting it a second
            // time.
            done = true;
            if (first) first(dialog);
        };
        Script(steps);
        CTableStyleDlg dialog(style);
        dialog.DoModal();
        // The expectations inside `first` count for nothing if no step came; this makes such a run
        // fail.
        EXPECT_TRUE(done);
    }
    // The message boxes since `from` that said the text.
    static int BoxesSaying(const std::wstring& text, std::size_t from) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        int boxes = 0;
        // `from` is a transcript length taken earlier, so lines written before it are left out.
        // The box marker and the text must stand in the same line, which counts once however often
        // it holds the text.
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(L"[msgbox") != std::wstring::npos && lines[i].find(text) != std::wstring::npos) ++boxes;
        return boxes;
    }
    static std::size_t TranscriptSize() { return platform::Interaction::Instance().Transcript().size(); }
    std::unique_ptr<CTableStyle> Library(TableType kind) {
        // Reloading shows what was written to the library rather than what a dialog still holds.
        // The caller owns the result, which is null when the library has no style of the kind.
        return std::unique_ptr<CTableStyle>(CTableStyles::GetInstance()->ReloadStyle(kind));
    }
    static void SelectItem(CDataPage& page, const CTableItem* item) {
        ASSERT_NE(item, nullptr);
        HTREEITEM node = page.FindNode(item);
        ASSERT_NE(node, nullptr);
        page.m_tree.SelectItem(node);
        // The grid shows the selected item, so grid edits after this call reach the wanted item
        // only if the selection really moved. A failed ASSERT leaves this helper alone; the
        // calling test goes on.
        ASSERT_EQ(page.SelectedItem(), item);
    }
    static bool LayerExists(AcDbDatabase* db, const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        // A layer table that cannot be opened counts as a missing layer.
        if (db->getLayerTable(layers, AcDb::kForRead) != Acad::eOk) return false;
        const bool has = layers->has(name);
        // An object left open for read would block a later open for write, so the table is closed
        // before the result is returned.
        layers->close();
        return has;
    }
    DialogDriver<CTableStyleDlg> m_driver;
};

TEST_F(TableStyleDlgTest, TheCaptionNamesTheStyleAndTheColumnsPageComesFirst) {
    // The name is set in the last argument, before the dialog exists, so the expected caption does
    // not depend on the default style's own name.
    Run(kStkCoordTable, L"cancel\n", [](CTableStyleDlg& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, L"表格样式 - X");
        ASSERT_EQ(dialog.GetTab()->GetTabCount(), 3);
        EXPECT_EQ(dialog.GetTab()->GetTabName(0), L"数据内容");
        EXPECT_EQ(dialog.GetTab()->GetTabName(1), L"文本设置");
        EXPECT_EQ(dialog.GetTab()->GetTabName(2), L"图框设置");
        EXPECT_EQ(dialog.GetActiveTab(), CTableStyleDlg::kColumnsPage);
    }, [](CTableStyle& style) { style.SetName(L"X"); });
}

TEST_F(TableStyleDlgTest, AStyleWithoutColumnsIsNotSavedAndTheDialogShowsTheColumnsPage) {
    const std::size_t from = TranscriptSize();
    // The start values are the opposite of what is expected, or out of range, so the checks fail
    // if the lambda never ran.
    int activeAfter = -1;
    bool stillOpen = false, left = true;
    Run(
        kStkCoordTable, L"ok\nok\nok\ncancel\n",
        [&](CTableStyleDlg& dialog) {
            // Leaving the columns page is refused because the tree is empty. The refusal shows a
            // box, which takes the script's first "ok"; Apply and OK below use up the other two,
            // and "cancel" finally closes the dialog.
            left = dialog.SetActiveTab(CTableStyleDlg::kFramePage) != FALSE;
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CTableStyleDlg::IDC_APPLY, BN_CLICKED), 0);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            activeAfter = dialog.GetActiveTab();
            stillOpen = ::IsWindow(dialog.GetSafeHwnd()) != FALSE;
        },
        [](CTableStyle& style) { style.GetData()->DeleteAllChild(); });
    EXPECT_FALSE(left) << "the columns page is not left";
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(activeAfter, CTableStyleDlg::kColumnsPage);
    EXPECT_EQ(BoxesSaying(L"表中没有数据", from), 3) << "leaving the page, Apply, OK";
    // Neither Apply nor OK may write a style without columns, so the library still has none.
    EXPECT_EQ(Library(kStkCoordTable), nullptr);
}

TEST_F(TableStyleDlgTest, ApplyThenCancelKeepsTheAppliedStyle) {
    // The second title is typed after Apply and then cancelled. Finding it in the library would
    // mean that Cancel saves too; finding neither would mean that Apply waits for OK.
    Run(kStkCoordTable,
        step::Lines({step::Set(CDataPage::IDC_TITLE, L"已应用"), step::Click(CTableStyleDlg::IDC_APPLY),
                     step::Set(CDataPage::IDC_TITLE, L"未应用"), L"cancel"}) +
            L"\n",
        nullptr);
    const auto saved = Library(kStkCoordTable);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Title(), L"已应用");
}

TEST_F(TableStyleDlgTest, TheShownPreviewIsRememberedAfterOkNotAfterCancel) {
    // The order of the runs matters, as each opens in the state the one before left behind.
    // Hidden, toggled and OK gives shown; shown, toggled and Cancel stays shown; shown, toggled
    // and OK gives hidden, which the last run finds.
    const struct {
        const char* what;
        const wchar_t* end;
        bool shownAtOpening; // before the toggle
    } runs[] = {
        {"first opening: hidden; shown and OK", L"ok", false},
        {"shown; hidden and Cancel", L"cancel", true},
        {"still shown; hidden and OK", L"ok", true},
        {"hidden", L"cancel", false},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        // Starts as the wrong answer, so a run that never reached the lambda fails.
        bool shown = !run.shownAtOpening;
        CString button;
        Run(kStkCoordTable, step::Lines({step::Click(CTableStyleDlg::IDC_TOGGLE_PREVIEW), run.end}) + L"\n",
            [&](CTableStyleDlg& dialog) {
                // Read before the script's toggle step, so this is the state at opening. The
                // button names what a press would do: "隐藏图示" while the preview is shown.
                shown = dialog.PreviewShown();
                button = ControlText(dialog, CTableStyleDlg::IDC_TOGGLE_PREVIEW);
            });
        EXPECT_EQ(shown, run.shownAtOpening);
        EXPECT_EQ(button, run.shownAtOpening ? L"隐藏图示" : L"显示图示");
    }
}

TEST_F(TableStyleDlgTest, ALibraryThatCannotBeWrittenKeepsTheDialogOpenWithAMessage) {
    // A folder where the library file should be.
    suitetest::fs::create_directories(suitetest::Native(CTableStyles::LibraryPath().GetString()));
    const std::size_t from = TranscriptSize();
    int steps = 0;
    // Set directly instead of through Run, because this test needs the number of steps and the
    // result of DoModal.
    m_driver.onStep = [&](CTableStyleDlg&) { ++steps; };
    // The first "ok" presses OK, the second answers the message that the library cannot be saved,
    // and "cancel" closes the dialog that stayed open. The box's answer is not a step of the
    // dialog, hence 2 steps for three lines.
    Script(L"ok\nok\ncancel\n");
    CTableStyleDlg dialog(CTableStyle::CreateTableStyle(kStkCoordTable));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(steps, 2) << "the dialog took the cancel after the message";
    EXPECT_EQ(BoxesSaying(L"无法保存", from), 1);
}

TEST_F(TableStyleDlgTest, ThePreviewDrawsOnTheStyleLayerOnlyWhenTheDrawingHasIt) {
    // The missing layer has to come first: once AddLayer has run, the drawing keeps the layer for
    // the rest of the test.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "layer present" : "layer missing");
        if (present) AddLayer(L"表格预览层");
        // With both counts at -1 the later comparison would be -1 against 4, so a preview without
        // a table fails.
        int tables = 0, rows = -1, headerRows = -1, onStyleLayer = 0, entities = 0;
        Run(
            kStkCoordTable, L"cancel\n",
            [&](CTableStyleDlg& dialog) {
                // The preview is hidden at opening, and this click shows and builds it. The run
                // ends with Cancel, which does not remember the shown state, so the second round's
                // click shows it again instead of hiding it.
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CTableStyleDlg::IDC_TOGGLE_PREVIEW, BN_CLICKED), 0);
                headerRows = dialog.WorkingStyle()->GetHeaderRows();
                entities = static_cast<int>(dialog.PreviewEntities().size());
                for (const auto& entity : dialog.PreviewEntities()) {
                    // The preview mixes titles, tables and other entities; the cast gives null for
                    // whatever is not a table.
                    if (auto* table = CTableEntity::cast(entity.get())) {
                        ++tables;
                        rows = table->numRows();
                    }
                    if (entity->layer() == L"表格预览层") ++onStyleLayer;
                }
            },
            [](CTableStyle& style) {
                style.Layer().Name = L"表格预览层";
                // Rows by data together with 20 set rows tells the two rules apart: with 2 header
                // rows the table must have 7 rows, not 22.
                style.SetRowsByData(1);
                style.SetNumRows(20);
                // -1 means no frame, which leaves a single table to count.
                style.SetDrawBorder(-1);
            });
        // The preview must not create the layer it was asked to use: a layer missing before is
        // still missing afterwards.
        EXPECT_EQ(LayerExists(Db(), L"表格预览层"), present);
        EXPECT_GE(entities, 2) << "title and table";
        EXPECT_EQ(tables, 1);
        EXPECT_EQ(rows, headerRows + 5);
        // With the layer present every preview entity lies on it, titles included; without it none
        // does.
        EXPECT_EQ(onStyleLayer, present ? entities : 0);
    }
}

TEST_F(TableStyleDlgTest, AFramedPreviewAddsNeitherALayerNorABlockToTheDrawing) {
    // Counts the records of whichever symbol table `getTable` opens, or gives -1 when it cannot be
    // opened. The generic parameter lets layers and blocks share the loop.
    const auto count = [&](auto getTable) {
        int records = 0;
        AcDbSymbolTable* table = nullptr;
        if (getTable(table) != Acad::eOk) return -1;
        AcDbSymbolTableIterator* it = nullptr;
        table->newIterator(it);
        for (; !it->done(); it->step())
            ++records;
        // The iterator from newIterator belongs to the caller, and the table must be closed as
        // well.
        delete it;
        table->close();
        return records;
    };
    const auto layers = [&] {
        return count([&](AcDbSymbolTable*& t) {
            // getLayerTable needs a reference to a layer table pointer, to which the base class
            // pointer `t` cannot bind, so the table is opened through `l` and handed on.
            AcDbLayerTable* l = nullptr;
            const Acad::ErrorStatus es = Db()->getLayerTable(l, AcDb::kForRead);
            t = l;
            return es;
        });
    };
    const auto blocks = [&] {
        return count([&](AcDbSymbolTable*& t) {
            AcDbBlockTable* b = nullptr;
            const Acad::ErrorStatus es = Db()->getBlockTable(b, AcDb::kForRead);
            t = b;
            return es;
        });
    };
    // The installed suite's frame drawings.
    MakeRoads();
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    // Taken after the roads and the suite are set up, so that layers or blocks added by those
    // steps are not blamed on the preview.
    const int layersBefore = layers(), blocksBefore = blocks();
    int tables = 0;
    Run(
        kStkCoordTable, L"cancel\n",
        [&](CTableStyleDlg& dialog) {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CTableStyleDlg::IDC_TOGGLE_PREVIEW, BN_CLICKED), 0);
            for (const auto& entity : dialog.PreviewEntities())
                if (CTableEntity::cast(entity.get()) != nullptr) ++tables;
        },
        [](CTableStyle& style) { style.SetDrawBorder(3); });
    // How many tables stand side by side depends on the frame's draw area, but the layout gives at
    // least one. This also proves that a preview was built before the counts are compared.
    EXPECT_GE(tables, 1);
    EXPECT_EQ(layers(), layersBefore);
    EXPECT_EQ(blocks(), blocksBefore);
}

// ---------------------------------------------------------------------------
// The columns page

TEST_F(TableStyleDlgTest, AWidthOfTwoIsTakenAndSmallerOrNonNumericWidthsAreRefused) {
    const std::size_t from = TranscriptSize();
    double afterTwo = 0, afterSmall = 0, afterText = 0;
    CString shownAfterText;
    // The two "ok" lines answer the two refusals, 1.999 being too small and "abc" not a number;
    // "cancel" closes the dialog.
    Run(kStkCoordTable, L"ok\nok\ncancel\n", [&](CTableStyleDlg& dialog) {
        CDataPage& page = dialog.m_dataPage;
        // Taken from the working style, as the pages edit that copy and not the style handed to
        // Run.
        CTableItem* column = FirstColumn(*dialog.WorkingStyle());
        SelectItem(page, column);
        EXPECT_TRUE(page.EditGridItem(CDataPage::kWidth, L"2"));
        afterTwo = column->m_width;
        page.EditGridItem(CDataPage::kWidth, L"1.999");
        afterSmall = column->m_width;
        page.EditGridItem(CDataPage::kWidth, L"abc");
        afterText = column->m_width;
        // After a refusal the grid must show the stored width again, not the rejected text.
        shownAfterText = page.FindGridItem(CDataPage::kWidth)->value;
    });
    EXPECT_EQ(afterTwo, 2.0);
    EXPECT_EQ(afterSmall, 2.0);
    EXPECT_EQ(afterText, 2.0);
    EXPECT_EQ(shownAfterText, L"2");
    // Exactly one box per refused width also shows that 2, the lower limit itself, is accepted
    // without a message.
    EXPECT_EQ(BoxesSaying(L"最小列宽为2, 设置无效", from), 1);
    EXPECT_EQ(BoxesSaying(L"列宽不是数字, 设置无效", from), 1);
}

TEST_F(TableStyleDlgTest, ASubgradeCurveColumnTurnedVerticalGetsConvexAndConcaveSubColumns) {
    Run(kSubgradeTable, L"cancel\n", [&](CTableStyleDlg& dialog) {
        CDataPage& page = dialog.m_dataPage;
        CTableItem* strip = ItemOfType(*dialog.WorkingStyle(), 3);
        SelectItem(page, strip);
        // The choice index is the data type's number: the strip gets type 3 and with it the
        // sub-columns "左" and "右".
        ASSERT_TRUE(page.ChooseGridItem(CDataPage::kDataType, 3));
        ASSERT_EQ(strip->ChildrenCount(), 2);
        EXPECT_EQ(strip->GetChild(0)->Name(), L"左");
        EXPECT_EQ(strip->GetChild(1)->Name(), L"右");
        // Changing to type 5 has to replace the old pair, not add to it: the count stays 2 while
        // the names become "凸" and "凹".
        ASSERT_TRUE(page.ChooseGridItem(CDataPage::kDataType, 5));
        ASSERT_EQ(strip->ChildrenCount(), 2);
        EXPECT_EQ(strip->GetChild(0)->Name(), L"凸");
        EXPECT_EQ(strip->GetChild(1)->Name(), L"凹");
        // The same node handle is used again after the next change, so the strip's own node has to
        // survive while the nodes below it are rebuilt.
        HTREEITEM node = page.FindNode(strip);
        HTREEITEM first = page.m_tree.GetChildItem(node);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(page.m_tree.GetItemText(first), L"凸");
        EXPECT_EQ(page.m_tree.GetItemText(page.m_tree.GetNextSiblingItem(first)), L"凹");
        // No third node: the nodes of the former pair are gone from the tree as well as from the
        // style.
        EXPECT_EQ(page.m_tree.GetNextSiblingItem(page.m_tree.GetNextSiblingItem(first)), nullptr);
        ASSERT_TRUE(page.ChooseGridItem(CDataPage::kDataType, 6));
        EXPECT_EQ(strip->ChildrenCount(), 0);
        EXPECT_EQ(page.m_tree.GetChildItem(node), nullptr);
    });
}

TEST_F(TableStyleDlgTest, InsertingAChildMakesTheColumnAHeaderCellAsWideAsItsChildren) {
    // 4099 is kInsertChild, picked from the menu that the add button opens during the SendMessage
    // below.
    Run(kStkCoordTable, L"menu 4099\ncancel\n", [&](CTableStyleDlg& dialog) {
        CDataPage& page = dialog.m_dataPage;
        CTableItem* column = FirstColumn(*dialog.WorkingStyle());
        SelectItem(page, column);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CDataPage::IDC_ADD, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(CDataPage::IDC_ADD)->GetSafeHwnd()));
        ASSERT_EQ(column->ChildrenCount(), 1);
        CTableItem* child = column->GetChild(0);
        EXPECT_EQ(page.SelectedItem(), child);
        // Inserting moved the selection to the child, so the column is selected again to get its
        // own grid.
        SelectItem(page, column);
        const StyleGridItem* width = page.FindGridItem(CDataPage::kWidth);
        ASSERT_NE(width, nullptr);
        // The width of a column with children follows from them, here from the single child, so
        // typing is refused and EditGridItem returns false for it.
        EXPECT_TRUE(width->readOnly);
        EXPECT_EQ(column->GetWidth(), child->GetWidth());
        EXPECT_EQ(page.FindGridItem(CDataPage::kDataType), nullptr) << "no data category";
        EXPECT_FALSE(page.EditGridItem(CDataPage::kWidth, L"50"));
    });
}

TEST_F(TableStyleDlgTest, TheHeaderNameComesFromItsDialogAndDeletingTheLastColumnDisablesTheButtons) {
    // The name and the first "ok" go to the header name dialog, the second "ok" answers
    // CheckColumns' "表中没有数据" at the end, and "cancel" closes the style dialog. Deleting columns
    // takes no answer from the script.
    Run(kStkCoordTable, step::Lines({step::Set(scheduleui::CInputNameDlg::IDC_NAME, L"新表头"), L"ok", L"ok", L"cancel"}) + L"\n",
        [&](CTableStyleDlg& dialog) {
            CDataPage& page = dialog.m_dataPage;
            CTableItem* column = FirstColumn(*dialog.WorkingStyle());
            SelectItem(page, column);
            EXPECT_FALSE(page.EditGridItem(CDataPage::kHeaderName, L"typed")) << "a button-only item";
            ASSERT_TRUE(page.PressGridButton(CDataPage::kHeaderName));
            EXPECT_EQ(column->Name(), L"新表头");
            EXPECT_EQ(page.m_tree.GetItemText(page.m_tree.GetSelectedItem()), L"新表头");
            EXPECT_EQ(page.FindGridItem(CDataPage::kHeaderName)->value, L"新表头");
            // Every column deleted, one at a time.
            CTableItem* root = dialog.WorkingStyle()->GetData();
            // Delete works on the selected node, so the first remaining child is selected anew in
            // each pass. The loop ends because every press takes one child off the root.
            while (root->ChildrenCount() > 0) {
                SelectItem(page, root->GetChild(0));
                page.SendMessage(WM_COMMAND, MAKEWPARAM(CDataPage::IDC_DELETE, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(page.GetDlgItem(CDataPage::IDC_DELETE)->GetSafeHwnd()));
            }
            // The root item itself has no node, so the tree is empty once its children are gone.
            EXPECT_EQ(page.m_tree.GetRootItem(), nullptr);
            for (const int id : {CDataPage::IDC_DELETE, CDataPage::IDC_UP, CDataPage::IDC_DOWN})
                EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
            EXPECT_FALSE(page.CheckColumns());
        });
}

TEST_F(TableStyleDlgTest, MergingIsOfferedForTheEmptyColumnAndTheRemarksOnly) {
    // The stake coordinate table's types run 0 to 6, 6 its remarks.
    Run(kStkCoordTable, L"cancel\n", [&](CTableStyleDlg& dialog) {
        CDataPage& page = dialog.m_dataPage;
        SelectItem(page, FirstColumn(*dialog.WorkingStyle()));
        // Merging is expected for the two ends of the type list, 0 and 6. The `colours` flag is
        // checked through the alignment item: type 0 has merging without alignment, 1 and 3 the
        // reverse, 6 both.
        const struct {
            int type;
            bool merge, colours;
        } cases[] = {{0, true, false}, {1, false, true}, {3, false, true}, {6, true, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.type);
            // Choosing a type changes which items the grid has, so they are looked up afresh after
            // each choice.
            ASSERT_TRUE(page.ChooseGridItem(CDataPage::kDataType, c.type));
            EXPECT_EQ(page.FindGridItem(CDataPage::kMergeColumn) != nullptr, c.merge);
            EXPECT_EQ(page.FindGridItem(CDataPage::kAlignment) != nullptr, c.colours);
        }
    });
}

// ---------------------------------------------------------------------------
// The title and frame pages

TEST_F(TableStyleDlgTest, TheRowsUpDownStaysBetweenTwoAndAThousand) {
    Run(kStkCoordTable, L"cancel\n", [&](CTableStyleDlg& dialog) {
        CInfoSetPage& page = dialog.m_infoPage;
        // Sends the up-down control's notification by hand. SendMessage returns after the page has
        // handled it, so the style's row count can be read at once.
        const auto spin = [&](int delta) {
            NMUPDOWN change{};
            change.hdr.idFrom = CInfoSetPage::IDC_ROWS_SPIN;
            change.hdr.hwndFrom = page.m_spinRows.GetSafeHwnd();
            change.hdr.code = UDN_DELTAPOS;
            change.iDelta = delta;
            page.SendMessage(WM_NOTIFY, CInfoSetPage::IDC_ROWS_SPIN, reinterpret_cast<LPARAM>(&change));
            return dialog.WorkingStyle()->NumRows();
        };
        // One step is taken only within 2 to 1000: 999 goes to 1000 and 3 to 2, while 1000 and 2
        // stay. A delta of 2 leaves 20 as it is; as the case before left the style at 2, the
        // page's 20 must still have reached it.
        const struct {
            int start, delta, rows;
        } cases[] = {{999, 1, 1000}, {1000, 1, 1000}, {3, -1, 2}, {2, -1, 2}, {20, 2, 20}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.start);
            page.m_nRows = c.start;
            // Puts the start value into the edit control, so that the control and m_nRows agree
            // before the notification arrives.
            page.UpdateData(FALSE);
            EXPECT_EQ(spin(c.delta), c.rows);
        }
    });
}

TEST_F(TableStyleDlgTest, TheFrameTicksChooseAtMostOneSheetSize) {
    // -2 is neither a row nor the -1 for no frame, so a value that was never assigned cannot pass.
    int afterA3 = -2, afterUntick = -2;
    BOOL a1AfterA3 = TRUE;
    Run(
        kStkCoordTable, L"cancel\n",
        [&](CTableStyleDlg& dialog) {
            CBorderSetPage& page = dialog.m_borderPage;
            ASSERT_EQ(page.TickedRow(), 1);
            // SetCheck raises the list's item-changed notification just as a click does; the page
            // then stores row 3 and takes the tick off row 1.
            page.m_list.SetCheck(3, TRUE);
            afterA3 = dialog.WorkingStyle()->DrawBorder();
            a1AfterA3 = page.m_list.GetCheck(1);
            // Unticking the chosen row does not bring back the earlier one: the style ends up with
            // -1.
            page.m_list.SetCheck(3, FALSE);
            afterUntick = dialog.WorkingStyle()->DrawBorder();
        },
        [](CTableStyle& style) { style.SetDrawBorder(1); });
    EXPECT_EQ(afterA3, 3);
    EXPECT_FALSE(a1AfterA3);
    EXPECT_EQ(afterUntick, -1) << "no frame";
}

TEST_F(TableStyleDlgTest, ADistanceIsStoredAsItsNumberAndShownAsTyped) {
    Run(kStkCoordTable, L"cancel\n", [&](CTableStyleDlg& dialog) {
        CBorderSetPage& page = dialog.m_borderPage;
        const auto edit = [&](int row, int column, const wchar_t* text) {
            // pszText is a pointer to writable text, so the literal is copied into a buffer that
            // lives until SendMessage returns.
            std::wstring buffer(text);
            NMLVDISPINFO info{};
            info.hdr.idFrom = CBorderSetPage::IDC_SIZES;
            info.hdr.hwndFrom = page.m_list.GetSafeHwnd();
            info.hdr.code = LVN_ENDLABELEDIT;
            info.item.iItem = row;
            info.item.iSubItem = column;
            info.item.pszText = buffer.data();
            page.SendMessage(WM_NOTIFY, CBorderSetPage::IDC_SIZES, reinterpret_cast<LPARAM>(&info));
        };
        CTableStyle& style = *dialog.WorkingStyle();
        // Rows 0 to 4 are A0 to A4; column 1 holds the sheet name, column 2 the upper distance and
        // column 3 the lower one. Cell (2, 3) is therefore A2's lower distance.
        EXPECT_EQ(page.m_list.GetItemText(2, 3), L"20");
        edit(2, 3, L"20.50");
        EXPECT_EQ(style.A2Boder().DownDist, 20.5);
        // The style holds the number 20.5, while the cell keeps the typed "20.50" with its
        // trailing zero.
        EXPECT_EQ(page.m_list.GetItemText(2, 3), L"20.50");
        edit(4, 2, L"35");
        EXPECT_EQ(style.A4Boder().UpDist, 35.0);
        edit(0, 1, L"A9");
        EXPECT_EQ(page.m_list.GetItemText(0, 1), L"A0") << "the sheet name is not edited";
    });
}

// ---------------------------------------------------------------------------
// The entries

TEST_F(TableStyleDlgTest, StyleTestOpensTheLibrarysEarthworkStyleOrSaysThereIsNone) {
    // No style has been saved yet, so the command prints its message and opens no dialog; that is
    // why no script is needed before this call.
    Eval(L"(command \"StyleTest\")");
    EXPECT_NE(Printed().find(L"样式不存在"), std::wstring::npos);

    CTableStyle* style = CTableStyle::CreateTableStyle(kEwkTable);
    style->SetName(L"土方样式");
    ASSERT_TRUE(CTableStyles::GetInstance()->SaveStyle(style, true));
    CString caption;
    // The command creates the dialog itself, so Run cannot be used and the step handler is set
    // directly.
    m_driver.onStep = [&](CTableStyleDlg& dialog) { dialog.GetWindowText(caption); };
    Script(L"cancel\n");
    Eval(L"(command \"StyleTest\")");
    EXPECT_EQ(caption, L"表格样式 - 土方样式");
}

TEST_F(TableStyleDlgTest, TheStyleButtonOfACreationDialogEditsTheKindsLibraryStyle) {
    MakeRoads();
    // The steps cross two dialogs: the click opens the style dialog from the creation dialog, the
    // title and "ok" belong to the style dialog, and "cancel" closes the creation dialog.
    Script(step::Lines({step::Click(CWidenTableDlg::IDC_STYLE), step::Set(CDataPage::IDC_TITLE, L"加宽表"), L"ok",
                        L"cancel"}) +
           L"\n");
    Eval(L"(command \"CreateWidenTable\")");
    const auto saved = Library(kWidenTable);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Title(), L"加宽表");
    // Cancelling the creation dialog creates no pages, yet the style saved by the inner OK stays
    // in the library.
    EXPECT_TRUE(Pages().empty());
}

} // namespace
} // namespace scheduleuitest
