// The view with the main frame's status bar and its own dialogs: the
// coordinate and principle boxes, the current-item window, the busy flag
// while an input dialog is open, and the pit capacity commands.
#include "viewtest.h"

#include "haulplan/dialogs/colourdlg.h"
#include "haulplan/dialogs/latestinfodlg.h"
#include "haulplan/dialogs/pitdlg.h"
#include "haulplan/view/viewframe.h"

#include "testkit/dialogsteps.h"
#include "ui/app.h"
#include "ui/driver.h"

#include <functional>
#include <optional>

using haultest::OnCut;
using haultest::Segment;
using viewtest::ViewTest;

namespace {

namespace step = suitetest::step;

// The main window as the views' frame, keeping what they show in its
// status bar's boxes.
class StatusBoxesFrame : public CWnd, public HaulplanViewFrame {
public:
    struct Point {
        float x, y, z;
    };
    CKVListCtrl* GetOperationList() override { return nullptr; }
    void SetMiniMapScene(CDbDatabase*) override {}
    void SetCursorText(float x, float y, float z) override { cursor = Point{x, y, z}; }
    void SetPrincipleText(int flag) override { principle = flag; }

    // Both stay empty until the view reports something, so a test can tell a missing report from a
    // reported zero.
    std::optional<Point> cursor;
    std::optional<int> principle;
};

// The program's main frame is the recording frame, for the life of the test.
class StatusBarTest : public ViewTest {
protected:
    // The view's window is created by the base first; then the recording frame becomes the
    // application's main window. That pointer is the only link made here between the view and the
    // frame that records its reports.
    void SetUp() override {
        ViewTest::SetUp();
        app.m_pMainWnd = &frame;
    }
    // The frame is a member of this class and is destroyed before the base's window and view.
    // Clearing the pointer here keeps the application from referring to a frame that is already
    // gone.
    void TearDown() override { app.m_pMainWnd = nullptr; }
    void ExpectCursor(float x, float y, float z) const {
        // A failed ASSERT leaves only this helper, not the test that called it, but that is enough
        // to keep the lines below from reading an empty optional.
        ASSERT_TRUE(frame.cursor.has_value());
        EXPECT_FLOAT_EQ(frame.cursor->x, x);
        EXPECT_FLOAT_EQ(frame.cursor->y, y);
        EXPECT_FLOAT_EQ(frame.cursor->z, z);
    }

    CWinApp app{L"haulplan"};
    StatusBoxesFrame frame;
};

TEST_F(StatusBarTest, TheCoordinateBoxShowsTheWorldPointWithThePanAndTheHalfSpan) {
    // With no pan and a half span of 400, one pixel is one unit: x is the pixel less 400, y is 300
    // less the pixel, as the window's y grows downwards. Pixel (401, 299) therefore gives (1, 1).
    // The third number is the half span.
    struct Case {
        CPoint at;
        StatusBoxesFrame::Point shown;
    } const cases[] = {
        {{0, 0}, {-400, 300, 400}},
        {{400, 300}, {0, 0, 400}},
        {{401, 299}, {1, 1, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        window.Move(c.at.x, c.at.y);
        ExpectCursor(c.shown.x, c.shown.y, c.shown.z);
    }
    // A drag of (200, 100) pixels pans by (200, -100); the drag itself
    // leaves the box as it was.
    window.MiddleDrag(CPoint(200, 200), CPoint(400, 300));
    // Pixel (200, 200) before the pan is (200 - 400, 300 - 200) = (-200, 100). After it, the same
    // world point lies under pixel (400, 300), so the unchanged box is still right, and the move
    // that follows gives the same numbers.
    ExpectCursor(-200, 100, 400);
    window.Move(400, 300);
    ExpectCursor(-200, 100, 400);
    window.Wheel(-120);
    window.Move(0, 300);
    // The wheel step widens the half span to 450 and keeps the pan. The left edge is then -450 -
    // 200 = -650, and the middle row stays at 0 + 100.
    ExpectCursor(-650, 100, 450);
}

TEST_F(StatusBarTest, ThePrincipleCommandsSetTheModelSaySoAndShowItInTheBox) {
    struct Case {
        UINT command;
        int principle;
        const wchar_t* box;
    } const cases[] = {
        {CHaulplanView::ID_FILL_FIRST, 1, L"Tarvel提示: 调配原则已经定为填料优先"},
        {CHaulplanView::ID_DISTANCE_FIRST, 0, L"Tarvel提示: 调配原则已经定为运距优先"},
    };
    for (const Case& c : cases) {
        // The command shows a message box, so its answer has to be queued before the command is
        // sent. The second round again expects a single box, the one from its own command.
        platform::Interaction::Instance().Push(L"ok");
        window.Command(c.command);
        EXPECT_EQ(window.Model().GetPrinciple(), c.principle);
        EXPECT_EQ(Boxes(), std::vector<std::wstring>{c.box});
        EXPECT_EQ(frame.principle, c.principle);
    }
}

TEST_F(ViewTest, TheCurrentItemWindowSitsAtTheCornerAndShowsTheHoveredRecord) {
    CLatestInfoDlg* info = view->GetInfoWindow();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->IsWindowVisible());
    window.Move(10, 10);
    CRect placed, client;
    info->GetWindowRect(&placed);
    view->GetClientRect(&client);
    // GetWindowRect gives screen coordinates and GetClientRect gives client ones, so the view's
    // rectangle is converted before the corners are compared.
    view->ClientToScreen(&client);
    EXPECT_EQ(placed.TopLeft(), client.TopLeft());
    EXPECT_EQ(placed.Width(), CHaulplanView::kInfoWidth);
    EXPECT_EQ(placed.Height(), CHaulplanView::kInfoHeight);

    StakeAllocationRecord cut = Segment(20, 60, 300, 0);
    // The available cut differs from the segment's total of 300 on purpose: the window must show
    // what is left, rounded to three decimals, so 123.4567 becomes 123.457.
    cut.availableCut = 123.4567;
    window.Model().BuildScene({cut, Segment(60, 80, 0, 55.5)});
    // Reads the first category's values afresh at each call, in the order start, end, fill, cut,
    // as the two expected lists show. The second hover must replace all four.
    auto values = [&] {
        std::vector<std::wstring> shown;
        CXTPPropertyGridItem* category = info->m_grid.GetCategory(0);
        for (int i = 0; i < category->GetChildCount(); ++i) shown.emplace_back(category->GetChild(i)->GetValue().GetString());
        return shown;
    };
    const CGePoint3d onCut = OnCut(20, 60, 5);
    CPoint p = window.PixelOf(onCut.x, onCut.y);
    window.Move(p.x, p.y);
    EXPECT_EQ(values(), (std::vector<std::wstring>{L"20.000", L"60.000", L"0.000", L"123.457"}));
    p = window.PixelOf(70, -0.5);
    window.Move(p.x, p.y);
    EXPECT_EQ(values(), (std::vector<std::wstring>{L"60.000", L"80.000", L"55.500", L"0.000"}));
}

// Runs `during` while each dialog is open, then closes it as Esc does
// unless it has ended.
class ProbeDriver : public ui::ScriptedDriver {
public:
    // Installs itself as the driver for as long as it lives and remembers the one before. The
    // destructor puts that one back, or null if it was this same object, so no pointer to a
    // destroyed driver remains. Drivers that overlap must end in reverse order.
    explicit ProbeDriver(std::function<void(ui::ModalSession&)> during) : m_during(std::move(during)) {
        m_previous = ui::SetDriver(this);
    }
    ~ProbeDriver() override { ui::SetDriver(m_previous == this ? nullptr : m_previous); }
    // Does not call the base, so queued script lines play no part here. The callback may end the
    // dialog itself, as the own-segment test does with "ok"; otherwise Esc closes it and the
    // command can return.
    void RunModal(ui::ModalSession& session) override {
        ++opened;
        m_during(session);
        if (!session.ended()) session.escape();
    }
    int opened = 0;

private:
    std::function<void(ui::ModalSession&)> m_during;
    ui::UiDriver* m_previous = nullptr;
};

TEST_F(ViewTest, WhileAnInputDialogIsOpenTheViewPaintsNothing) {
    window.Model().BuildScene({Segment(20, 60, 300, 100), Segment(60, 80, 0, 55)});
    // Both pits must exist, because without them the two commands that change a capacity show a
    // message and open no dialog.
    window.Model().DefineSpoilPit(500, 1000);
    window.Model().DefineBorrowPit(700, 1000);
    const UINT busyCommands[] = {CHaulplanView::ID_SECTION_INPUT,     CHaulplanView::ID_FACTOR_INPUT,
                                 CHaulplanView::ID_COMPOSITION_INPUT, CHaulplanView::ID_BUILDING_INPUT,
                                 CHaulplanView::ID_DEFINE_SPOIL_PIT,  CHaulplanView::ID_DEFINE_BORROW_PIT,
                                 CHaulplanView::ID_CHANGE_SPOIL_PIT,  CHaulplanView::ID_CHANGE_BORROW_PIT,
                                 CHaulplanView::ID_CLASS_COLOURS};
    for (UINT command : busyCommands) {
        unsigned framesWhileOpen = 0;
        bool busy = false;
        ProbeDriver driver([&](ui::ModalSession& session) {
            busy = view->IsBusy();
            // Counted from inside the open dialog, so the figure covers just the requests sent
            // below and not a frame painted on the way in.
            const unsigned before = window.Frames();
            // The dialog dragged over the view, and every way the view is
            // asked to paint.
            session.window->MoveWindow(100, 100, 300, 200);
            session.window->SendMessage(WM_MOVING, 0, 0);
            view->SendMessage(WM_MOVING, 0, 0);
            view->SendMessage(WM_NCPAINT, 1, 0);
            view->SendMessage(WM_PAINT, 0, 0);
            window.Move(150, 150);
            framesWhileOpen = window.Frames() - before;
        });
        window.Command(command);
        EXPECT_EQ(driver.opened, 1) << command;
        EXPECT_TRUE(busy) << command;
        EXPECT_EQ(framesWhileOpen, 0u) << command;
        EXPECT_FALSE(view->IsBusy()) << command << ": every way out clears the flag";
        // One more paint request must give exactly one frame. This shows that the zero above came
        // from the busy flag and not from a view that had stopped painting altogether.
        const unsigned after = window.Frames();
        view->SendMessage(WM_PAINT, 0, 0);
        EXPECT_EQ(window.Frames(), after + 1) << command;
    }
}

TEST_F(ViewTest, ChangingAPitCapacityWithoutSuchAPitSaysSoAndOpensNoDialog) {
    struct Case {
        UINT command;
        const wchar_t* box;
    } const cases[] = {
        {CHaulplanView::ID_CHANGE_SPOIL_PIT, L"Tarvel提示: 没有定义弃土坑"},
        {CHaulplanView::ID_CHANGE_BORROW_PIT, L"Tarvel提示: 没有定义借土坑"},
    };
    for (const Case& c : cases) {
        platform::Interaction::Instance().Push(L"ok");
        window.Command(c.command);
        EXPECT_EQ(Boxes(), std::vector<std::wstring>{c.box});
        // This early way out must leave the flag clear too, since a flag left set would stop the
        // view from painting.
        EXPECT_FALSE(view->IsBusy());
    }
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ViewTest, ARefusedCapacityOpensThePitDialogAgain) {
    window.Model().BuildScene({Segment(20, 60, 300, 0)});
    window.Model().DefineSpoilPit(1200, 5000);
    // The pit defined at stake 1200 is addressed by its range, 30 units to either side: 1170 to
    // 1230. With 300 already in it, a capacity of 10 is refused and 8000 is accepted.
    ASSERT_TRUE(window.Model().ReplayAllocation(20, 60, 1170, 1230, 0)); // 300 m^3 into the pit
    auto& script = platform::Interaction::Instance();
    // Too small for what the pit holds: the model says so, the dialog
    // comes back; then a capacity it takes.
    for (const std::wstring& line :
         {step::Set(CPitsSettingDlg::IDC_VOLUME, L"10"), std::wstring(L"ok"), std::wstring(L"ok"),
          step::Set(CPitsSettingDlg::IDC_VOLUME, L"8000"), std::wstring(L"ok")})
        script.Push(line);
    // The script is used up in order: volume 10, "ok" for the dialog, "ok" for the model's
    // message, volume 8000, "ok" for the second dialog. The final 8000 differs from the 5000 the
    // pit began with, so it can only come from the second round.
    window.Command(CHaulplanView::ID_CHANGE_SPOIL_PIT);
    EXPECT_EQ(Dialogs().size(), 2u);
    std::vector<StakeAllocationRecord> pits;
    std::vector<double> capacities;
    window.Model().GetSpoilPits(pits, capacities);
    ASSERT_EQ(capacities.size(), 1u);
    EXPECT_EQ(capacities[0], 8000);
}

TEST_F(ViewTest, DefiningPitsGoesToTheModel) {
    auto& script = platform::Interaction::Instance();
    for (const std::wstring& line : {step::Set(CPitsSettingDlg::IDC_STAKE, L"1500"),
                                     step::Set(CPitsSettingDlg::IDC_VOLUME, L"2500"), std::wstring(L"ok")})
        script.Push(line);
    window.Command(CHaulplanView::ID_DEFINE_BORROW_PIT);
    std::vector<StakeAllocationRecord> pits;
    std::vector<double> capacities;
    window.Model().GetBorrowPits(pits, capacities);
    ASSERT_EQ(pits.size(), 1u);
    // The pit is kept as a range around the stake that was typed in, so its middle is compared and
    // not its start.
    EXPECT_EQ(pits[0].Middle(), 1500);
    EXPECT_EQ(capacities, std::vector<double>{2500});
}

TEST_F(ViewTest, TheColourDialogsChoiceColoursTheCut) {
    window.Model().BuildScene({Segment(20, 60, 300, 0)});
    // Switches to totals first, so that the cut is coloured with the one total colour rather than
    // by class.
    window.Command(CHaulplanView::ID_SHOW_TOTALS);
    auto& script = platform::Interaction::Instance();
    // Clicking the cell asks for a colour, the next line answers that question, and the last "ok"
    // closes the dialog. A COLORREF holds red in its lowest byte, so 255,0,0 is read back as
    // 0x0000FF.
    for (const std::wstring& line : {step::ClickCell(CSysColorSettingDlg::IDC_LIST, 0, 1),
                                     std::wstring(L"color 255,0,0"), std::wstring(L"ok")})
        script.Push(line);
    window.Command(CHaulplanView::ID_CLASS_COLOURS);
    EXPECT_EQ(window.Model().GetTotalColour(), COLORREF(0x0000FF));
    ASSERT_EQ(window.Model().GetCutItems().size(), 1u);
    for (COLORREF c : window.Model().GetCutItems()[0]->GetClassColours()) EXPECT_EQ(c, COLORREF(0x0000FF));
}

TEST_F(ViewTest, TheOwnSegmentDialogAllocatesTheChosenSegmentsWithinThemselves) {
    // The third segment has fill but no cut to move within itself, so it yields no haul, and only
    // two records are expected from three segments.
    window.Model().BuildScene({Segment(20, 60, 300, 100), Segment(60, 80, 40, 50), Segment(80, 90, 0, 10)});
    unsigned framesWhileOpen = 0;
    ProbeDriver driver([&](ui::ModalSession& session) {
        const unsigned before = window.Frames();
        view->SendMessage(WM_PAINT, 0, 0);
        framesWhileOpen = window.Frames() - before;
        // Accepts the dialog as it opens. This ends the session, so the driver does not send Esc,
        // which would cancel the allocation.
        ui::ApplyStep(session, L"ok");
    });
    window.Command(CHaulplanView::ID_OWN_SEGMENT);
    EXPECT_EQ(framesWhileOpen, 1u) << "this dialog does not stop the painting";
    const std::vector<HaulRecord> hauls = window.Model().GetHaulRecords();
    ASSERT_EQ(hauls.size(), 2u);
    for (const HaulRecord& h : hauls) {
        EXPECT_EQ(h.kind, kHaulOwnSegment);
        EXPECT_EQ(h.source, h.target);
    }
    EXPECT_EQ(hauls[0].source, L"(20.000~60.000)");
    EXPECT_EQ(hauls[1].source, L"(60.000~80.000)");
}

TEST_F(ViewTest, NewSectionsFromTheDialogAskBeforeTheyDiscardAllocations) {
    struct Case {
        const wchar_t* answer;
        bool rebuilt;
    } const cases[] = {{L"no", false}, {L"yes", true}};
    for (const Case& c : cases) {
        // Each answer gets a window and model of its own, because "yes" discards the allocation
        // that the check depends on.
        viewtest::ViewWindow w;
        ASSERT_NE(w.view, nullptr);
        CAllocationManager& model = w.Model();
        model.LoadSections({{20, 10, 0}, {40, 10, 0}, {60, 0, 10}, {80, 0, 10}});
        ASSERT_TRUE(model.ReplayAllocation(20, 40, 60, 80, 0));
        auto& script = platform::Interaction::Instance();
        // The first line accepts the section dialog with its rows unchanged, the second answers
        // the question about the existing allocation. "no" keeps the haul records and "yes"
        // empties them; the four section rows are there either way.
        for (const wchar_t* step : {L"ok", c.answer}) script.Push(step);
        w.Command(CHaulplanView::ID_SECTION_INPUT);
        EXPECT_EQ(model.GetHaulRecords().empty(), c.rebuilt) << c.answer;
        EXPECT_EQ(model.GetSectionRows().size(), 4u);
    }
}

} // namespace
