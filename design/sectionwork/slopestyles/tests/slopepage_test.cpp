// The slope style page in a sheet on a host window: styles loaded from
// records, components added from the library with the gutter-forced rule,
// ordered and deleted, the preview's colours, the step menu and the custom
// components that leave the library.
#include "sectionwork/slopestyles/slopepage.h"

#include "sectionwork/slopes/stepslope.h"
#include "sectionwork/slopestyles/slopelibrary.h"

#include "sectionwork/calc/slopefields.h"

#include "slopestoretest.h"

#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/acgs.h"
#include "ui/driver.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace step = suitetest::step;
using Page = CSlopePropertyPage;

// Drives two slope pages, fill and cut, in a property sheet on a plain popup window. The fixture
// fills one library, hands its module pointers to both pages and makes a stub owner pass added and
// removed components on to the library and the pages. Tests load records by type code, act through
// scripted dialog steps or WM_COMMAND messages, and then read the style list, the property grid,
// the preview's drawables or the saved records. Type codes are not library indexes: the graded
// slope is code 14 but stands at index 13 in the library.
class SlopePageHost : public CWnd {
public:
    SlopePageHost() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 700, 500}, nullptr, 0); }
    ~SlopePageHost() override { DestroyWindow(); }
};

// The dialog's side of the pages: the library and both pages' lists.
class SlopePageOwnerStub : public CSlopePageOwner {
public:
    void AddCustomSlope(CCustomSlope* slope) override {
        library->AddCustomSlope(slope);
        for (Page* p : pages)
            p->AddLibraryItem(slope);
    }
    // The pages hold plain pointers to the library's modules, so they drop their items before the
    // library gives up the component. Adding runs the other way round, library first.
    void RemoveCustomSlope(int index) override {
        for (Page* p : pages)
            p->RemoveLibraryItem(index);
        library->RemoveCustomSlope(index);
    }
    void EnableFlash(bool on) override { flashCalls.push_back(on); }
    CSlopeModuleLibrary* library = nullptr;
    std::vector<Page*> pages;
    std::vector<bool> flashCalls;
};

// Sets the component type alone and leaves the other fields as constructed. The cast lets a test
// pass a code that has no component class, such as 20.
HDM::CSlpData SlopeRecord(int type) {
    HDM::CSlpData record;
    record.m_nComType = static_cast<HDM::CSlpData::ComType>(type);
    return record;
}

class SlopePageTest : public slopestoretest::SlopeStoreTest {
protected:
    // The order matters: the library is filled before its pointers are collected, and the pages
    // get library, owner and fill or cut side before the sheet creates any window.
    void SetUp() override {
        SlopeStoreTest::SetUp();
        m_library.InitSlopeModules();
        m_owner.library = &m_library;
        m_owner.pages = {&m_fill, &m_cut};
        std::vector<CSlopeModule*> modules;
        for (const SlopeModulePtr& m : m_library.Modules())
            modules.push_back(m.get());
        for (Page* p : m_owner.pages) {
            p->SetLibrary(modules);
            p->SetOwner(&m_owner);
            m_sheet.AddPage(p);
        }
        m_fill.m_nFillDig = 0;
        m_cut.m_nFillDig = 1;
        ASSERT_TRUE(m_sheet.Create(&m_host));
        // A property page gets its window when it is first activated. Visiting page 1 and
        // returning to page 0 gives both pages live controls and leaves the fill page in front.
        m_sheet.SetActivePage(1);
        m_sheet.SetActivePage(0);
        ASSERT_NE(m_fill.m_listLibrary.m_hWnd, nullptr);
    }
    void TearDown() override {
        m_sheet.DestroyWindow();
        SlopeStoreTest::TearDown();
    }
    // Runs one dialog step on the page. A step that fails is reported with its error text but does
    // not stop the test, so later checks may fail as a consequence.
    static void Apply(Page& page, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(page, text, &error)) << platform::WideToUtf8(error);
    }
    // The id must belong to a control on the page, as the result of GetDlgItem is used without a
    // null check.
    static bool Enabled(Page& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Replaces the fill page's style list with one component per known code. The records are
    // local, so a test that checks what LoadSlopes writes back into them has to call it directly.
    void Load(std::initializer_list<int> types) {
        HDM::CSlpDataArray records;
        for (int t : types)
            records.Add(SlopeRecord(t));
        m_fill.LoadSlopes(records, false);
    }
    std::vector<std::wstring> StyleNames() const {
        std::vector<std::wstring> names;
        for (const CSlopeModule* m : m_fill.Style())
            names.push_back(m->GetName().GetString());
        return names;
    }
    // Looks only at the direct children of the first category and gives null when the grid is
    // empty or no caption matches. Sub-items of a step are reached through GetChild on the step's
    // item. Tests look an item up again after the grid has been refilled instead of keeping the
    // pointer.
    CXTPPropertyGridItem* GridItem(const wchar_t* caption) {
        if (m_fill.m_grid.GetCategoryCount() == 0) return nullptr;
        CXTPPropertyGridItem* category = m_fill.m_grid.GetCategory(0);
        for (int i = 0; i < category->GetChildCount(); ++i)
            if (category->GetChild(i)->GetCaption() == caption) return category->GetChild(i);
        return nullptr;
    }

    // Members are destroyed in reverse order, so the library, declared first, outlives the pages
    // that point into it.
    CSlopeModuleLibrary m_library;
    SlopePageOwnerStub m_owner;
    SlopePageHost m_host;
    Page m_fill;
    Page m_cut;
    CPropertySheet m_sheet;
};

TEST_F(SlopePageTest, ARectangularGutterAddedWithTheCheckOnIsForced) {
    ASSERT_EQ(m_fill.m_listLibrary.GetCount(), CSlopeModuleLibrary::kBuiltInCount);
    Apply(m_fill, step::Choose(Page::IDC_SLOPE_LIBRARY, 1));
    ASSERT_EQ(m_library.Modules()[1]->GetName(), CString(L"矩形边沟"));
    ASSERT_NE(GridItem(L"组件类型"), nullptr);
    // The edit changes the library's own prototype, not a copy, and that state lasts for the rest
    // of the test.
    ASSERT_TRUE(GridItem(L"组件类型")->Edit(L"自由组件"));
    ASSERT_TRUE(m_library.Modules()[1]->IsFree()) << "the prototype shows a free component";
    EXPECT_TRUE(Enabled(m_fill, Page::IDC_SLOPE_ADD));
    Apply(m_fill, step::Click(Page::IDC_SLOPE_ADD));
    ASSERT_EQ(StyleNames(), std::vector<std::wstring>{L"矩形边沟"});
    // The prototype is free, yet the new component is forced: the check, on from the start,
    // overrides what was copied. The prototype itself stays free.
    EXPECT_FALSE(m_fill.Style()[0]->IsFree());
    ASSERT_NE(GridItem(L"组件类型"), nullptr);
    EXPECT_EQ(GridItem(L"组件类型")->GetValue(), CString(L"强制组件"));
    EXPECT_EQ(m_fill.StyleSelection(), 0);
    EXPECT_EQ(m_fill.LibrarySelection(), -1);

    // The check off: a new gutter stays as the prototype is.
    Apply(m_fill, step::Uncheck(Page::IDC_SLOPE_GUTTER_FORCED));
    // Adding moved the selection to the style list and left the library at -1, so the gutter has
    // to be chosen again before the second add.
    Apply(m_fill, step::Choose(Page::IDC_SLOPE_LIBRARY, 1));
    Apply(m_fill, step::Click(Page::IDC_SLOPE_ADD));
    ASSERT_EQ(m_fill.Style().size(), 2u);
    EXPECT_TRUE(m_fill.Style()[1]->IsFree());
}

TEST_F(SlopePageTest, LoadedRecordsMakeTheirClassesAndUnknownCodesAreDropped) {
    HDM::CSlpDataArray records;
    // Code 20 has no class and is dropped, so the styles are 0, 6, 7 and 1 at places 0 to 3. The
    // caller's array keeps all five, which makes the gutter records[4] there but saved[3] after
    // saving.
    for (int t : {0, 20, 6, 7, 1})
        records.Add(SlopeRecord(t));
    m_fill.LoadSlopes(records, true);
    ASSERT_EQ(m_fill.Style().size(), 4u);
    {
        const auto& object = *m_fill.Style()[1]; // typeid of a named object evaluates no call
        EXPECT_EQ(typeid(object), typeid(CStraightUp));
    }
    {
        // Code 7 gives the same class as code 6 above; the two directions share CStraightUp.
        const auto& object = *m_fill.Style()[2]; // typeid of a named object evaluates no call
        EXPECT_EQ(typeid(object), typeid(CStraightUp));
    }
    EXPECT_TRUE(slp::IsForced(records[4])) << "the gutter record is marked forced in the caller's array";
    EXPECT_FALSE(slp::IsForced(records[0]));
    EXPECT_EQ(m_fill.StyleSelection(), 0);
    HDM::CSlpDataArray saved;
    m_fill.SaveSlopes(saved);
    ASSERT_EQ(saved.GetSize(), 4);
    EXPECT_EQ(slp::Type(saved[3]), HDM::CSlpData::kRectDitch);
    EXPECT_TRUE(slp::IsForced(saved[3]));
}

TEST_F(SlopePageTest, TheEndsCannotMoveOutAndTheOnlyEntryDeletedSelectsTheLibrary) {
    Load({0, 5, 6});
    const struct {
        int row;
        bool up, down;
    } rows[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& r : rows) {
        Apply(m_fill, step::Choose(Page::IDC_SLOPE_STYLE, r.row));
        EXPECT_EQ(Enabled(m_fill, Page::IDC_SLOPE_UP), r.up) << r.row;
        EXPECT_EQ(Enabled(m_fill, Page::IDC_SLOPE_DOWN), r.down) << r.row;
    }
    // The loop ended with row 2 selected, so code 6 moves up past code 5 and the order 0, 5, 6
    // becomes 0, 6, 5.
    Apply(m_fill, step::Click(Page::IDC_SLOPE_UP));
    HDM::CSlpDataArray saved;
    m_fill.SaveSlopes(saved);
    ASSERT_EQ(saved.GetSize(), 3);
    EXPECT_EQ(slp::Type(saved[1]), HDM::CSlpData::kUpStraight);
    EXPECT_EQ(slp::Type(saved[2]), HDM::CSlpData::kFree);

    // A second load replaces the list rather than adding to it; otherwise one deletion could not
    // empty it.
    Load({5});
    Apply(m_fill, step::Choose(Page::IDC_SLOPE_STYLE, 0));
    Apply(m_fill, step::Click(Page::IDC_SLOPE_DELETE));
    EXPECT_TRUE(m_fill.Style().empty());
    EXPECT_EQ(m_fill.m_listLibrary.GetCurSel(), 0);
    EXPECT_EQ(m_fill.LibrarySelection(), 0);
}

TEST_F(SlopePageTest, ComponentsAreDrawnInTheirColoursEachFromTheLastOnesEnd) {
    Load({0, 5, 6});
    AcGsView* view = m_fill.m_preview.view();
    ASSERT_NE(view, nullptr);
    std::size_t entities = 0;
    // The chain starts at the origin; from then on each component's first curve must start where
    // the last curve of the one before it ended.
    AcGePoint3d previousEnd(0, 0, 0);
    for (std::size_t i = 0; i < m_fill.Style().size(); ++i) {
        const CSlopeModule& m = *m_fill.Style()[i];
        ASSERT_FALSE(m.GetPreviewEntities().empty()) << i;
        // The colour index is the place in the list plus one: 1, 2 and 3 for the three components
        // here.
        for (AcDbEntity* e : m.GetPreviewEntities())
            EXPECT_EQ(e->colorIndex(), i + 1) << i;
        auto* first = AcDbCurve::cast(m.GetPreviewEntities().front());
        ASSERT_NE(first, nullptr) << i;
        AcGePoint3d start, end;
        first->getStartPoint(start);
        EXPECT_TRUE(start.isEqualTo(previousEnd)) << i;
        auto* last = AcDbCurve::cast(m.GetPreviewEntities().back());
        ASSERT_NE(last, nullptr) << i;
        last->getEndPoint(end);
        previousEnd = end;
        entities += m.GetPreviewEntities().size();
    }
    // The sum must match exactly, so the view may hold nothing besides the components' own
    // entities.
    EXPECT_EQ(acgs::Drawables(view).size(), entities);

    // A flash step leaves the selected component out, the next shows it.
    Apply(m_fill, step::Choose(Page::IDC_SLOPE_STYLE, 1));
    m_fill.SetFlash(false);
    EXPECT_EQ(acgs::Drawables(view).size(), entities);
    m_fill.SetFlash(true);
    m_fill.FlashStep();
    // Row 1 is selected, so exactly the entities of that component are missing from the total.
    EXPECT_EQ(acgs::Drawables(view).size(), entities - m_fill.Style()[1]->GetPreviewEntities().size());
    m_fill.FlashStep();
    EXPECT_EQ(acgs::Drawables(view).size(), entities);
}

TEST_F(SlopePageTest, TheStepMenuActsOnTheStepOfTheSelectedItem) {
    Load({14});
    Apply(m_fill, step::Choose(Page::IDC_SLOPE_STYLE, 0));
    auto* graded = dynamic_cast<CStepSlope*>(m_fill.Style()[0]);
    ASSERT_NE(graded, nullptr);
    // Emptied first so that the step counts below depend on the menu commands alone.
    graded->Steps.clear();
    for (int i = 0; i < 2; ++i)
        m_fill.SendMessage(WM_COMMAND, Page::ID_STEP_ADD, 0);
    ASSERT_EQ(graded->Steps.size(), 2u);
    // The height of 5 marks this step so that it can be followed through the moves. Steps changed
    // directly do not reach the grid by themselves, hence the refill.
    graded->Steps[0].Height = 5;
    graded->FillPropertyGrid();
    // On the component's own item only "添加" acts.
    GridItem(L"组件类型")->Select();
    m_fill.SendMessage(WM_COMMAND, Page::ID_STEP_DOWN, 0);
    m_fill.SendMessage(WM_COMMAND, Page::ID_STEP_DELETE, 0);
    ASSERT_EQ(graded->Steps.size(), 2u);
    EXPECT_EQ(graded->Steps[0].Height, 5);
    // A sub-item of the second step: "上移" moves that step.
    CXTPPropertyGridItem* second = GridItem(L"第2级");
    ASSERT_NE(second, nullptr);
    second->GetChild(0)->Select();
    m_fill.SendMessage(WM_COMMAND, Page::ID_STEP_UP, 0);
    ASSERT_EQ(graded->Steps.size(), 2u);
    // The second step went up, which pushed the marked one from place 0 to 1. The selection
    // follows the moved step, now captioned 第1级.
    EXPECT_EQ(graded->Steps[1].Height, 5);
    ASSERT_NE(m_fill.m_grid.GetSelectedItem(), nullptr);
    EXPECT_EQ(m_fill.m_grid.GetSelectedItem()->GetCaption(), CString(L"第1级"));
    // Acts on the selected first step, the one just moved up, so the marked step is the one that
    // remains.
    m_fill.SendMessage(WM_COMMAND, Page::ID_STEP_DELETE, 0);
    ASSERT_EQ(graded->Steps.size(), 1u);
    EXPECT_EQ(graded->Steps[0].Height, 5);
}

TEST_F(SlopePageTest, ARightClickOnTheGridShowsTheStepMenuOnTheClickedStep) {
    Load({14});
    Apply(m_fill, step::Choose(Page::IDC_SLOPE_STYLE, 0));
    auto* graded = dynamic_cast<CStepSlope*>(m_fill.Style()[0]);
    ASSERT_NE(graded, nullptr);
    graded->Steps.clear();
    // The answers are used up in this order, one per right click: two adds, a delete that is
    // refused, and the move up kept for the click on the second step further down.
    for (const wchar_t* choice : {L"menu 455", L"menu 455", L"menu 456", L"menu 457"})
        platform::Interaction::Instance().Push(choice);
    ui::ClearScriptErrors();
    // Off a step: "添加" adds, "删除" is greyed.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(GridItem(L"组件类型")->RightClick());
    ASSERT_EQ(graded->Steps.size(), 2u);
    // Copied before clearing, so that the one expected error is checked here and not left behind
    // for later steps.
    const std::vector<std::wstring> errors = ui::ScriptErrors();
    ui::ClearScriptErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(L"the command is disabled"), std::wstring::npos) << platform::WideToUtf8(errors[0]);
    // On a sub-item of the second step: "上移" moves that step, selected by the click.
    graded->Steps[1].Height = 5;
    graded->FillPropertyGrid();
    // Puts the selection off the steps, so that only the right click itself can select the second
    // step.
    GridItem(L"组件类型")->Select();
    CXTPPropertyGridItem* second = GridItem(L"第2级");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->GetChild(0)->RightClick());
    EXPECT_EQ(graded->Steps[0].Height, 5);
    ASSERT_NE(m_fill.m_grid.GetSelectedItem(), nullptr);
    EXPECT_EQ(m_fill.m_grid.GetSelectedItem()->GetCaption(), CString(L"第1级"));
}

TEST_F(SlopePageTest, ADeletedCustomComponentLeavesBothPagesAndTheGrid) {
    auto* custom = new CCustomSlope;
    custom->SetName(L"山脚");
    // Added through the owner, so the library and both pages' lists take the component at index
    // 15, right after the built-ins.
    m_owner.AddCustomSlope(custom);
    const int index = CSlopeModuleLibrary::kBuiltInCount;
    ASSERT_EQ(m_cut.m_listLibrary.GetCount(), index + 1);
    Apply(m_fill, step::Choose(Page::IDC_SLOPE_LIBRARY, 0));
    EXPECT_FALSE(Enabled(m_fill, Page::IDC_SLOPE_DELETE_CUSTOM)) << "a built-in";
    Apply(m_fill, step::Choose(Page::IDC_SLOPE_LIBRARY, index));
    EXPECT_TRUE(Enabled(m_fill, Page::IDC_SLOPE_DELETE_CUSTOM));
    // The no must keep both the component and its selection, because the next click acts on the
    // same entry without choosing it again.
    for (const wchar_t* answer : {L"no", L"yes"}) {
        Script(answer);
        Apply(m_fill, step::Click(Page::IDC_SLOPE_DELETE_CUSTOM));
    }
    EXPECT_EQ(m_fill.m_listLibrary.GetCount(), index);
    EXPECT_EQ(m_cut.m_listLibrary.GetCount(), index);
    EXPECT_EQ(m_library.Modules().size(), static_cast<std::size_t>(index));
    // The selection falls back to the entry above, the last built-in at 14, and the grid must show
    // that one instead of the deleted component.
    EXPECT_EQ(m_fill.LibrarySelection(), index - 1);
    ASSERT_GT(m_fill.m_grid.GetCategoryCount(), 0);
    EXPECT_EQ(m_fill.m_grid.GetCategory(0)->GetCaption(), m_library.Modules()[index - 1]->GetName());
}

} // namespace
