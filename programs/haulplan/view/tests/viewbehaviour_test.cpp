// What the view does with the job: the frame it paints, clicks handed to
// the model, undo, the display mode, the own-segment allocation, printing
// and the table commands.
#include "viewtest.h"

#include "commonkit/folders.h"
#include "commonkit/regkey.h"
#include "roadstore/excelbase.h"
#include "ui/docview.h"

#include <algorithm>
#include <filesystem>

using haultest::OnCut;
using haultest::OnFill;
using haultest::Segment;
using viewtest::ViewTest;

namespace {

using Primitives = std::vector<platform::gl::RecordedPrimitive>;

// The primitives drawn by `draw` on a context of its own.
template <typename Draw>
Primitives DrawnAlone(Draw draw) {
    // The new window has to exist before draw() runs, so that the drawing calls land in its
    // recording and not in the view's. The primitives are returned by value and outlive the
    // window.
    haultest::GlWindow alone;
    EXPECT_TRUE(alone.ready);
    draw();
    return alone.Frame().primitives;
}

// Compares mode, vertex count, x, y and colour with exact equality. That works because both sides
// come from the same drawing code run on the same state, so no rounding differs. Depth is not
// looked at.
bool SameVertices(const platform::gl::RecordedPrimitive& a, const platform::gl::RecordedPrimitive& b) {
    if (a.mode != b.mode || a.vertices.size() != b.vertices.size()) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        const auto &u = a.vertices[i], &v = b.vertices[i];
        if (u.x != v.x || u.y != v.y || u.red != v.red || u.green != v.green || u.blue != v.blue) return false;
    }
    return true;
}

// Whether `frame` holds exactly the parts, one after the other.
::testing::AssertionResult IsSequence(const Primitives& frame, const std::vector<std::pair<const char*, Primitives>>& parts) {
    // The index runs on across the parts, so each part must start where the one before it ended.
    // With parts of 3 and 2 primitives, the second part's first is compared with frame[3], and a
    // frame of 6 fails with "1 primitives more". An empty part matches anywhere, so callers should
    // check that a part has content.
    std::size_t at = 0;
    for (const auto& [name, part] : parts) {
        for (std::size_t i = 0; i < part.size(); ++i, ++at) {
            if (at >= frame.size()) return ::testing::AssertionFailure() << "the frame ends inside the " << name;
            if (!SameVertices(frame[at], part[i]))
                return ::testing::AssertionFailure() << "primitive " << at << " is not the " << name << "' " << i;
        }
    }
    if (at != frame.size()) return ::testing::AssertionFailure() << frame.size() - at << " primitives more";
    return ::testing::AssertionSuccess();
}

class ViewJobTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Two segments with cut and two needing fill, at K2 (the grid holds
        // the stakes from -10 km to 10 km).
        window.Model().BuildScene({Segment(2000, 2020, 300, 0), Segment(2020, 2050, 0, 100),
                                   Segment(2050, 2080, 200, 0), Segment(2080, 2100, 0, 150)});
        // The sink copies each published list into the fixture. It is set after BuildScene and
        // before the drag, so the count need not be zero when a test body starts; tests that count
        // read the value just before the action and compare the difference.
        window.Model().SetHaulListSink([this](const std::vector<HaulRecord>& r) {
            ++published;
            shown = r;
        });
        // Look at the job: a drag puts stake 2050 in the view's centre.
        window.MiddleDrag(CPoint(2450, 300), CPoint(400, 300));
    }

    int published = 0;
    std::vector<HaulRecord> shown;
};

TEST_F(ViewJobTest, EachFrameDrawsTheRulersThenTheSceneThenTheGridWithTheDepthTestOn) {
    window.Move(400, 300);
    window.Move(400, 300); // the canvas knows the rectangle the frame shows
    const platform::gl::Frame frame = window.LastFrame();

    // The canvas still holds the rectangle and cursor of the last move, so drawing it again by
    // itself repeats what the frame contains. The frame was copied above, before these extra
    // contexts come into being.
    const CEaCanvas& canvas = *view->GetCanvas();
    const Primitives rulers = DrawnAlone([&] { canvas.DrawRulers(); });
    const Primitives scene = DrawnAlone([&] { window.doc.GetScene()->ShowOnScreen(); });
    const Primitives grid = DrawnAlone([&] { canvas.DrawGrid(); });
    ASSERT_FALSE(rulers.empty());
    ASSERT_FALSE(scene.empty());
    EXPECT_TRUE(IsSequence(frame.primitives, {{"rulers", rulers}, {"scene", scene}, {"grid", grid}}));
    for (const auto& p : frame.primitives) ASSERT_TRUE(p.depthTest);
    // A white background, and the pan as the frame's translation.
    EXPECT_EQ(frame.clearColor[0], 1);
    EXPECT_EQ(frame.clearColor[3], 1);
}

TEST_F(ViewJobTest, ALeftClickSelectsThenAllocatesAndRefillsTheOperationList) {
    CAllocationManager& model = window.Model();
    const CGePoint3d cut = OnCut(2000, 2020, 5), fill = OnFill(2020, 2050);
    window.ClickAt(cut.x, cut.y);
    ASSERT_EQ(model.GetSelection().size(), 1u);
    EXPECT_EQ(model.GetSelection()[0]->GetRecord().start, 2000);
    EXPECT_TRUE(model.GetHaulRecords().empty());
    const int before = published;

    // The first click only selects, which is why there are no haul records yet. This second click,
    // on a fill, completes the pair. The sink may run more than once on the way, so the check
    // below asks for more calls and not for exactly one.
    window.ClickAt(fill.x, fill.y);
    ASSERT_FALSE(model.GetHaulRecords().empty());
    EXPECT_GT(published, before);
    ASSERT_EQ(shown.size(), model.GetHaulRecords().size());
    EXPECT_EQ(shown[0].source, L"(2000.000~2020.000)");
    EXPECT_EQ(shown[0].target, L"(2020.000~2050.000)");
}

TEST_F(ViewJobTest, ARightButtonReleaseClearsTheSelection) {
    CAllocationManager& model = window.Model();
    const CGePoint3d a = OnCut(2000, 2020, 5);
    window.ClickAt(a.x, a.y);
    ASSERT_EQ(model.GetSelection().size(), 1u);
    const CPoint p = window.PixelOf(a.x, a.y);
    // The press and the release are sent separately to pin down which of the two clears the
    // selection. A handler moved to the press would fail the check between them.
    window.Send(WM_RBUTTONDOWN, p.x, p.y, MK_RBUTTON);
    EXPECT_EQ(model.GetSelection().size(), 1u) << "the press does nothing";
    window.Send(WM_RBUTTONUP, p.x, p.y);
    EXPECT_TRUE(model.GetSelection().empty());
    for (CDbAllocationDig* item : model.GetCutItems()) EXPECT_NE(item->GetHighlightState(), 2);
}

TEST_F(ViewJobTest, BecomingTheActiveViewRefillsTheOperationList) {
    ASSERT_TRUE(window.Model().ReplayAllocation(2000, 2020, 2020, 2050, 0));
    shown.clear();
    const int before = published;
    // The view is taken out first so that setting it again is a real change of the active view.
    // Both calls together may publish just once. The list was emptied before, so what is shown
    // afterwards comes from this refill.
    window.frame->SetActiveView(nullptr);
    window.frame->SetActiveView(view);
    EXPECT_EQ(published, before + 1);
    EXPECT_EQ(shown.size(), window.Model().GetHaulRecords().size());
    view->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(published, before + 2);
}

TEST_F(ViewJobTest, UndoTakesBackTheLastAllocationAndRepaints) {
    CAllocationManager& model = window.Model();
    ASSERT_TRUE(model.ReplayAllocation(2000, 2020, 2020, 2050, 0));
    ASSERT_TRUE(model.ReplayAllocation(2050, 2080, 2080, 2100, 0));
    const std::size_t both = model.GetHaulRecords().size();
    const unsigned frames = window.Frames();
    // One undo must remove the second allocation and leave the first, publish the shortened list
    // and paint exactly one frame. The record count is only required to drop, not to reach a fixed
    // number.
    window.Command(CHaulplanView::ID_EDIT_UNDO);
    EXPECT_LT(model.GetHaulRecords().size(), both);
    EXPECT_EQ(shown.size(), model.GetHaulRecords().size()) << "the operation list follows";
    EXPECT_EQ(window.Frames(), frames + 1);
}

TEST_F(ViewTest, TheDisplayModeCommandsColourTheCutAndCheckTheirItems) {
    struct Case {
        UINT command;
        int mode;
    } const cases[] = {{CHaulplanView::ID_SHOW_TOTALS, 1}, {CHaulplanView::ID_SHOW_CLASSES, 0}};
    // The view starts by showing classes, so the totals command comes first in the table: that way
    // both commands change the mode, and neither passes by leaving things as they were.
    EXPECT_TRUE(view->ShowsClasses());
    for (const Case& c : cases) {
        window.Command(c.command);
        EXPECT_EQ(window.Model().GetDisplayMode(), c.mode);
        EXPECT_EQ(view->ShowsClasses(), c.mode == 0);
        for (UINT item : {CHaulplanView::ID_SHOW_CLASSES, CHaulplanView::ID_SHOW_TOTALS}) {
            CCmdUI state;
            state.m_nID = item;
            int checked = -1;
            // Stands in for a menu item: DoUpdate sends it to the view's update handler, and the
            // overridden SetCheck keeps the value. If the handler does not call SetCheck, checked
            // stays -1 and matches neither expected value.
            struct Probe : CCmdUI {
                int* checked;
                void SetCheck(int check) override { *checked = check; }
            } probe;
            probe.m_nID = item;
            probe.checked = &checked;
            ASSERT_TRUE(probe.DoUpdate(view, FALSE));
            // The item must be checked exactly when it stands for the current mode. In mode 1 the
            // classes item gives true == false, so 0, and the totals item gives false == false, so
            // 1.
            EXPECT_EQ(checked, (item == CHaulplanView::ID_SHOW_CLASSES) == (c.mode == 0) ? 1 : 0) << item;
        }
    }
}

TEST(OwnSegmentTest, AnItemWithNeitherACutNorAFillPartIsPassedOver) {
    suitetest::Sandbox sandbox;
    haultest::GlWindow gl;
    ASSERT_TRUE(gl.ready);
    CDbDatabase scene;
    CAllocationManager model(&scene);
    model.BuildScene({Segment(2000, 2020, 300, 100), Segment(2020, 2050, 50, 80)});
    std::vector<CDbAllocationOneStake*> items = model.GetOneStakeItems();
    ASSERT_EQ(items.size(), 2u);
    CDbAllocationOneStake empty; // never created: no parts
    // Mixes the two entries to be passed over with the two real ones, and lists the real ones in
    // reverse stake order. The result 2 counts allocations, not entries, and the haul order shows
    // that the chosen order is followed.
    const std::vector<CDbAllocationOneStake*> chosen = {&empty, items[1], nullptr, items[0]};
    EXPECT_EQ(CHaulplanView::AllocateOwnSegments(model, chosen), 2);
    const std::vector<HaulRecord> hauls = model.GetHaulRecords();
    ASSERT_EQ(hauls.size(), 2u);
    // In the chosen order, each within its own segment.
    EXPECT_EQ(hauls[0].source, L"(2020.000~2050.000)");
    EXPECT_EQ(hauls[0].target, hauls[0].source);
    EXPECT_EQ(hauls[1].source, L"(2000.000~2020.000)");
    EXPECT_EQ(hauls[1].kind, kHaulOwnSegment);
}

TEST_F(ViewJobTest, PrintAndPreviewDrawTheSameFrameOnThePrintContext) {
    window.Move(400, 300);
    window.Move(400, 300);
    const Primitives screen = window.LastFrame().primitives;
    for (UINT command : {UINT(ID_FILE_PRINT_PREVIEW), UINT(ID_FILE_PRINT)}) {
        ui::SetPrintFile(L"T:\\print.prn");
        window.Command(command);
        ASSERT_NE(view->GetPrintContext(), nullptr) << command;
        const Primitives printed = platform::gl::LastFrame(view->GetPrintContext()).primitives;
        // With a single part, IsSequence demands the whole frame: the same primitives, in the same
        // order, with none left over. The screen's primitives were copied before the loop, so both
        // commands are held against the same picture.
        EXPECT_TRUE(IsSequence(printed, {{"screen frame", screen}})) << command;
        // The screen's context is current again, and paints as before.
        EXPECT_EQ(wglGetCurrentContext(), view->GetRenderingContext());
    }
}

// The user's work folder, where the workbooks left to the user are kept.
constexpr const wchar_t* kWorkFolder = L"T:\\Work\\";

// The workbooks left to the user in the work folder, by file name.
std::vector<std::wstring> KeptWorkbooks() {
    std::vector<std::wstring> names;
    CString folder;
    // A work folder that cannot be read or does not exist yet counts as holding no workbooks. The
    // directory check has to come before the iteration, because directory_iterator throws on a
    // missing folder.
    if (!KV::GetWorkDir(folder)) return names;
    const auto native = suitetest::Native(folder.GetString());
    if (!std::filesystem::is_directory(native)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(native))
        if (entry.path().extension() == ".xlsx") names.push_back(entry.path().filename().wstring());
    // The iterator gives names in no specified order, so they are sorted to make the lists
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ViewJobTest, TheTableCommandsLeaveTheirWorkbooksToTheUser) {
    ASSERT_TRUE(KV::SetRegWorkDir(kWorkFolder));
    window.Model().DefineBorrowPit(1500, 800);
    std::vector<std::wstring> kept;
    std::wstring pitTable;
    // Each command must add exactly one file; one that overwrote an earlier workbook would leave
    // the count unchanged. The name not yet in kept is the new one, and pitTable ends up with the
    // name from the last command, so the pit table's id has to stay last.
    for (UINT id : {152u, 153u, 154u, 156u, 158u}) {
        window.Command(id);
        const std::vector<std::wstring> now = KeptWorkbooks();
        ASSERT_EQ(now.size(), kept.size() + 1) << id;
        for (const std::wstring& name : now)
            if (std::find(kept.begin(), kept.end(), name) == kept.end()) pitTable = name;
        kept = now;
    }
    EXPECT_TRUE(Boxes().empty());

    // The last one is the pit table.
    CExcelBase reader;
    ASSERT_TRUE(reader.RunExcel(false));
    reader.OpenWorkbook((kWorkFolder + pitTable).c_str(), false);
    EXPECT_EQ(std::wstring(reader.GetText(1, 1).GetString()), L"取土场表");
    // This is the capacity given to DefineBorrowPit above, which ties the workbook's content to
    // the model.
    EXPECT_EQ(std::wstring(reader.GetText(3, 4).GetString()), L"800");
    reader.ExitExcel();
}

TEST_F(ViewTest, WithoutStakeRecordsTheKilometreTableStartsNoSpreadsheet) {
    ASSERT_TRUE(KV::SetRegWorkDir(kWorkFolder));
    window.Command(CHaulplanView::ID_TABLE_KILOMETRES);
    EXPECT_TRUE(KeptWorkbooks().empty());
    // The pit table is written even though no pit is defined. It also shows that the work folder
    // is usable, so the empty folder after the kilometre command is that command's own doing.
    window.Command(CHaulplanView::ID_TABLE_PITS);
    EXPECT_EQ(KeptWorkbooks().size(), 1u);
}

TEST(ViewCreationTest, WithoutADeviceContextTheViewIsNotCreated) {
    suitetest::Sandbox sandbox;
    // An MFC frame window deletes itself once its window is destroyed, so it is made with new and
    // ended with DestroyWindow, without a delete.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 900, 700}));
    CHaulplanView view;
    // The refusal starts only after the frame exists, so it meets the view's creation and not the
    // frame's, and it is lifted before the checks and the clean-up.
    ui::RefuseClientDCs(1);
    EXPECT_FALSE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 800, 600}, frame, AFX_IDW_PANE_FIRST));
    ui::RefuseClientDCs(0);
    EXPECT_EQ(view.GetRenderingContext(), nullptr);
    EXPECT_EQ(view.GetInfoWindow(), nullptr);
    frame->DestroyWindow();
}

} // namespace
