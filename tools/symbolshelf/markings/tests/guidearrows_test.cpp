// The guide-arrow dialog through the UI driver: the arrow and the speed
// class chosen, the arrow placed at the drawing's scale on its layer, the
// choice kept for the next showing, the double click, and the settings
// back after cancel.
#include "shelftest.h"

#include "symbolshelf/markings/guidearrows.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "roadcore/frame/drawsettings.h"
#include "testkit/dialoghooks.h"

#include "base/codepage.h"
#include "db/dbsymtb.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"

#include <functional>

namespace {

namespace step = suitetest::step;

using namespace shelftest;

// What each showing of the dialog offered when it opened.
struct Opened {
    // -1 is no valid choice, so a value that was not filled in can't pass for arrow 0 or speed 0.
    int arrow = -1;
    int speed = -1;
    std::vector<COLORREF> colours;
    std::wstring slide0;
};

// Plays the user of the dialog. A driver installed for the length of each test records what every
// showing offers as it opens, then calls the test's own hook if there is one. The queued steps
// work the controls and also answer the placing prompts between two showings, so their order has
// to follow the tool's: dialog, points, dialog again.
class GuideArrowTest : public ShelfTest {
protected:
    void SetUp() override {
        ShelfTest::SetUp();
        // Every arrow gets a block drawing, so a test may choose any index.
        for (int i = 0; i < CDXJTDlg::kArrowCount; ++i)
            WriteBlock(std::wstring(L"T:\\Road\\Commres\\Block\\") + CDXJTDlg::ArrowName(i) + L".dwg");
        // The scales expected by the cases hold for 1:500 only.
        ASSERT_TRUE(DL::SetDrawingScale(500));
        m_driver.onOpen = [this](CDXJTDlg& dialog) {
            Opened opened;
            opened.arrow = dialog.ChosenArrow();
            opened.speed = dialog.SpeedClass();
            for (int i = 0; i < CDXJTDlg::kArrowCount; ++i)
                opened.colours.push_back(dialog.ArrowButton(i)->GetBkColor());
            // Only the first button's slide is kept, as a sample of how the path is built.
            opened.slide0 = dialog.ArrowButton(0)->GetFileName().GetString();
            m_opened.push_back(opened);
            // Runs after the recording, so what a test changes here doesn't show in m_opened.
            if (m_atOpen) m_atOpen(dialog);
        };
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so the UI must let go of the pointer before the
        // fixture is destroyed.
        ui::SetDriver(nullptr);
        ShelfTest::TearDown();
    }
    // The dialog's stored choice, as another showing would read it.
    static void Store(const wchar_t* key, const wchar_t* value) {
        CAcUiDialog keeper;
        // The stored values are found by this dialog name; with another name the next showing
        // would not read them.
        keeper.SetDialogName(L"roadglyph:CDXJTDlg");
        keeper.SetDialogData(key, value);
    }
    std::wstring BlockName(const AcDbBlockReference& reference) {
        AcDbBlockTableRecord* record = nullptr;
        std::wstring name;
        if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
            const wchar_t* text = nullptr;
            record->getName(text);
            // The text belongs to the record and is copied before the close. The name stays empty
            // if the record can't be opened.
            name = text != nullptr ? text : L"";
            record->close();
        }
        return name;
    }

    suitetest::OnOpenDriver<CDXJTDlg> m_driver;
    std::vector<Opened> m_opened;
    std::function<void(CDXJTDlg&)> m_atOpen;
};

TEST_F(GuideArrowTest, TheChosenArrowIsPlacedAtTheScaleOfItsClass) {
    struct Case {
        std::wstring speed;
        double scale; // at 1:500
    } cases[] = {{step::Check(CDXJTDlg::IDC_SPEED_LOW), 0.5},
                 {step::Check(CDXJTDlg::IDC_SPEED_MIDDLE), 1.0},
                 {step::Check(CDXJTDlg::IDC_SPEED_HIGH), 1.5}};
    for (const Case& c : cases) {
        const std::string what = platform::WideToUtf8(c.speed);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        Fresh();
        // Each arrow takes two points. Esc then ends the placing, the dialog comes back, and
        // cancel closes it for good.
        Steps({step::Click(CDXJTDlg::IDC_ARROW_FIRST + 3), c.speed, L"ok", At(10, 20), At(20, 20), L"<esc>",
               L"cancel"});
        Eval(L"(Traffic_DaoXiangArrow)");
        int placed = 0;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
            ++placed;
            // The number in the name is not the index plus one: index 3 gives bx_dxjt3, while the
            // slide of index 0 is bx_dxjt1. ArrowName holds the mapping.
            EXPECT_EQ(BlockName(reference), L"bx_dxjt3") << what;
            EXPECT_TRUE(reference.position().isEqualTo(P(10, 20), AcGeTol(kNear, kNear))) << what;
            EXPECT_DOUBLE_EQ(reference.scaleFactors().sx, c.scale) << what;
            EXPECT_DOUBLE_EQ(reference.scaleFactors().sy, c.scale) << what;
            EXPECT_DOUBLE_EQ(reference.scaleFactors().sz, c.scale) << what;
            EXPECT_EQ(std::wstring(reference.layer()), symbolshelf::kArrowLayer) << what;
        });
        // Without this count the checks in the callback would pass unseen when nothing was placed.
        EXPECT_EQ(placed, 1) << what;
        EXPECT_TRUE(Said(L"请点取导向箭头放置点:")) << what;
        EXPECT_FALSE(platform::Interaction::Instance().RanDry()) << what;
    }
}

// What the drag showed goes with it: the saved drawing and the arrow's
// block know only the arrows placed.
TEST_F(GuideArrowTest, OnlyThePlacedArrowsStayInTheDrawing) {
    const struct {
        const char* what;
        // Two points make one arrow, so the four points of the second case give 2.
        std::vector<std::wstring> placing;
        std::size_t placed;
    } cases[] = {
        {"the drag cancelled at once", {L"<esc>"}, 0},
        {"two arrows, then Esc", {At(10, 20), At(20, 20), At(30, 20), At(40, 20), L"<esc>"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        Fresh();
        std::vector<std::wstring> steps = {step::Click(CDXJTDlg::IDC_ARROW_FIRST + 3), L"ok"};
        steps.insert(steps.end(), c.placing.begin(), c.placing.end());
        steps.push_back(L"cancel");
        Steps(steps);
        Eval(L"(Traffic_DaoXiangArrow)");
        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\arrows.dxf"), Acad::eOk);
        // Built without the default drawing, as dxfIn needs an empty database to read into.
        AcDbDatabase saved(false, true);
        ASSERT_EQ(saved.dxfIn(L"T:\\Prj\\arrows.dxf"), Acad::eOk);
        EXPECT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(&saved, symbolshelf::kArrowLayer).size(),
                  c.placed);
        // Together with the count on the arrow layer this shows that no reference was left on
        // another layer.
        EXPECT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(&saved).size(), c.placed);
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* arrow = nullptr;
        AcDbObjectIdArray references;
        // The block may be absent when nothing was placed; the id list then stays empty and its
        // length is 0, as that case expects.
        if (table->getAt(L"bx_dxjt3", arrow, AcDb::kForRead) == Acad::eOk) {
            arrow->getBlockReferenceIds(references);
            arrow->close();
        }
        table->close();
        EXPECT_EQ(static_cast<std::size_t>(references.length()), c.placed)
            << "references of the arrow's block";
    }
}

TEST_F(GuideArrowTest, ReopeningShowsTheLastChoice) {
    Steps({L"cancel"});
    Eval(L"(Traffic_DaoXiangArrow)");
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].arrow, 0) << "a fresh installation";
    EXPECT_EQ(m_opened[0].speed, 0);
    EXPECT_EQ(m_opened[0].colours[0], CDXJTDlg::kChosenColour);
    EXPECT_EQ(m_opened[0].slide0, std::wstring(g_pVorlAppInfo->SlideFileDir()) + L"\\bx_dxjt1.sld");

    // Cleared so that the indexes below count only the showings of the next call.
    m_opened.clear();
    // Of the two clicks the last one wins, so index 4 alone may carry the chosen colour when the
    // dialog returns.
    Steps({step::Click(CDXJTDlg::IDC_ARROW_FIRST + 1), step::Click(CDXJTDlg::IDC_ARROW_FIRST + 4),
           step::Check(CDXJTDlg::IDC_SPEED_HIGH), L"ok", L"<esc>", L"cancel"});
    Eval(L"(Traffic_DaoXiangArrow)");
    ASSERT_EQ(m_opened.size(), 2u) << "shown again after the placing";
    EXPECT_EQ(m_opened[1].arrow, 4);
    EXPECT_EQ(m_opened[1].speed, 2);
    for (int i = 0; i < CDXJTDlg::kArrowCount; ++i)
        EXPECT_EQ(m_opened[1].colours[i], i == 4 ? CDXJTDlg::kChosenColour : CDXJTDlg::kPlainColour) << i;

    // The two values are checked separately: 9 lies past the last arrow and reads as 0, while the
    // speed 1 stored with it is kept. -1 and 3 are both out of range and read as 0, 6 and 2 are
    // accepted, and text that is no number also gives 0.
    struct Case {
        const wchar_t* arrow;
        const wchar_t* speed;
        int arrowRead, speedRead;
    } stored[] = {{L"9", L"1", 0, 1}, {L"-1", L"3", 0, 0}, {L"6", L"2", 6, 2}, {L"x", L"", 0, 0}};
    for (const Case& c : stored) {
        Store(L"nArrowType", c.arrow);
        Store(L"nSpeedType", c.speed);
        m_opened.clear();
        // A stored value that is no number is named once, 0 used.
        if (std::wstring(c.arrow) == L"x")
            Steps({L"ok", L"cancel"});
        else
            Steps({L"cancel"});
        Eval(L"(Traffic_DaoXiangArrow)");
        ASSERT_EQ(m_opened.size(), 1u);
        EXPECT_EQ(m_opened[0].arrow, c.arrowRead) << platform::WideToUtf8(c.arrow);
        EXPECT_EQ(m_opened[0].speed, c.speedRead) << platform::WideToUtf8(c.speed);
    }
}

TEST_F(GuideArrowTest, ADoubleClickOnAnArrowActsAsOk) {
    int shown = 0;
    m_atOpen = [&](CDXJTDlg& dialog) {
        // Only the first showing gets the double click; on the second one it would start another
        // placing, for which no points are queued.
        if (shown++ > 0) return;
        MSG msg{};
        msg.hwnd = dialog.ArrowButton(0)->GetSafeHwnd();
        msg.message = WM_LBUTTONDBLCLK;
        // True means that the dialog consumed the message. It also stands in for OK, so the steps
        // below begin with the points.
        EXPECT_TRUE(dialog.PreTranslateMessage(&msg));
    };
    Steps({At(5, 5), At(6, 5), L"<esc>", L"cancel"});
    Eval(L"(Traffic_DaoXiangArrow)");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(Db()).size(), 1u);
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

TEST_F(GuideArrowTest, AfterCancelTheSettingsAreBackAsSetOneLeavesThem) {
    // The layer has to exist before CLAYER can name it.
    AddLayer(L"MINE");
    KV::SetCADVar(L"CLAYER", L"MINE");
    KV::SetCADVar(L"CECOLOR", L"3");
    KV::SetCADVar(L"CMDECHO", 0);
    Steps({L"ok", At(1, 1), At(2, 1), L"<esc>", L"cancel"});
    Eval(L"(Traffic_DaoXiangArrow)");
    CString layer, colour;
    // Starts at -1, so that a failed read can't pass for the expected 0.
    int echo = -1;
    KV::GetCADVar(L"CLAYER", layer);
    KV::GetCADVar(L"CECOLOR", colour);
    KV::GetCADVar(L"CMDECHO", echo);
    EXPECT_EQ(colour, CString(L"3"));
    EXPECT_EQ(layer, CString(L"PP-COM")) << "drafting's Set1 makes the common layer current";
    EXPECT_EQ(echo, 0) << "the echo saved comes back";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(Db(), symbolshelf::kArrowLayer).size(), 1u);
}

} // namespace
