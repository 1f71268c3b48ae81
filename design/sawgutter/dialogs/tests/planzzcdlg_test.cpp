// Drawing a gutter result on the plan of the road K1 (due east): where the
// gullies and watersheds stand and how they turn, their tags and labels, the
// options and the questions about the files.
#include "guttertest.h"

#include "sawgutter/dialogs/planzzcdlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "base/codepage.h"
#include "ge/planegeom.h"

#include <functional>

namespace {

using guttertest::GutterTest;
using guttertest::kRoadStart;
using sawgutter::CDrawZZCOnPlaneDlg;

// The result file most tests type into the dialog. SetUp writes a good one before each test, and
// two of the tests overwrite it with broken or far-off contents before they open the dialog.
constexpr const wchar_t* kResult = L"T:\\Prj\\K1.jg";

// Each test gets a drawing with the road K1, a block library and a good result file, then drives
// the real modal dialog through m_driver. What was drawn is judged from the drawing's entities,
// what was said from Printed and Shown.
class PlanDrawTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        AddRoad(L"K1");
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock, L"3型雨水口"});
        // Two points lie on the road, at 50 and 70, and a third at 450 lies past its end. The
        // distance block puts them at -7.5 from the centre line, which for a road running east
        // comes out as +7.5 in y.
        suitetest::WriteText(kResult, L"VORL71&K1&1\r\n分段起始\r\n50 10.5 雨水口\r\n70 10.6 分水点\r\n450 10.2 雨水口\r\n"
                                      L"分段结束\r\n与中心线距离开始\r\n0 -7.5\r\n400 -7.5\r\n与中心线距离结束\r\n");
        // The driver goes in after everything else is ready, and the one it replaces is kept so
        // that TearDown can put it back.
        m_previous = ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The earlier driver returns before the base class tears down, since m_driver dies with
        // this fixture and must not stay installed.
        ui::SetDriver(m_previous);
        GutterTest::TearDown();
    }
    // Opens a fresh dialog and lets `act` work on it once it is open. `act` has to end the dialog,
    // by an accepted OK or by EndDialog, because DoModal returns only then. As every call makes a
    // new dialog, options seen in a second Run come from what the first one stored.
    INT_PTR Run(std::function<void(CDrawZZCOnPlaneDlg&)> act) {
        CDrawZZCOnPlaneDlg dialog;
        m_driver.onOpen = std::move(act);
        return dialog.DoModal();
    }
    // SendMessage returns only after the OK handler has run, boxes included, so a test can look at
    // the dialog's state on the next line.
    static void Ok(CDrawZZCOnPlaneDlg& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); }
    static void Click(CDrawZZCOnPlaneDlg& dialog, UINT id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }
    // Collects the entities that carry extended data under the plan's application name, which is
    // how drawn symbols are told from the road and other contents of the drawing.
    std::vector<AcDbObjectId> Tagged() {
        std::vector<AcDbObjectId> ids;
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            // The chain returned by xData belongs to the caller. It can therefore be tested after
            // the entity is closed, and it has to be released for each entity.
            resbuf* data = entity->xData(sawgutter::kPlaneApp);
            entity->close();
            if (data != nullptr) ids.push_back(id);
            acutRelRb(data);
        }
        return ids;
    }
    suitetest::OnOpenDriver<CDrawZZCOnPlaneDlg> m_driver;
    ui::UiDriver* m_previous = nullptr;
};

TEST_F(PlanDrawTest, GulliesAndWatershedsStandBesideTheRoadTaggedAndTurned) {
    // The returned text is dropped: the call clears what was printed earlier, so that the next
    // Printed holds this run's messages.
    Printed();
    Run([&](CDrawZZCOnPlaneDlg& dialog) {
        dialog.Files()->GetChild(0)->Edit(kResult);
        // Watersheds have to be switched on here, while gullies are drawn without touching their
        // box.
        dialog.CheckDlgButton(CDrawZZCOnPlaneDlg::IDC_DRAW_SHED, BST_CHECKED);
        Ok(dialog);
    });
    const std::wstring printed = Printed();
    // One point off the road is reported by its stake and skipped. The run goes on and still ends
    // with the message that drawing is done.
    EXPECT_NE(printed.find(L"\n桩号450.000处的雨水口或分水点不在道路上，未绘制。"), std::wstring::npos);
    EXPECT_NE(printed.find(L"\n绘制完毕。"), std::wstring::npos);
    const std::vector<AcDbObjectId> tagged = Tagged();
    ASSERT_EQ(tagged.size(), 2u) << "a gully and a watershed; the one beyond the road is left out";
    int gullies = 0, sheds = 0;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& block) {
        ++gullies;
        EXPECT_NEAR(block.position().x, kRoadStart.x + 50, 1e-6);
        EXPECT_NEAR(block.position().y, kRoadStart.y + 7.5, 1e-6) << "left of the road: north";
        // The road runs at angle 0, so the half turn alone gives pi.
        EXPECT_NEAR(block.rotation(), ge::kPi, 1e-9) << "the road's angle and a half turn";
    });
    suitetest::ForEachEntity<AcDbCircle>(Db(), [&](const AcDbCircle& circle) {
        ++sheds;
        EXPECT_NEAR(circle.center().y, kRoadStart.y + 7.5, 1e-6);
        EXPECT_EQ(circle.radius(), 1.0);
        EXPECT_EQ(circle.colorIndex(), 5);
    });
    EXPECT_EQ(gullies, 1);
    EXPECT_EQ(sheds, 1);
}

TEST_F(PlanDrawTest, NeitherKindIsRefusedAndOnlyWatershedsStoreTheGullyLabelsOff) {
    // These boxes are expected, so the test checks them itself through Shown.
    m_checkMessageBoxes = false;
    Run([&](CDrawZZCOnPlaneDlg& dialog) {
        dialog.Files()->GetChild(0)->Edit(kResult);
        dialog.CheckDlgButton(CDrawZZCOnPlaneDlg::IDC_DRAW_GULLY, BST_UNCHECKED);
        // The answer must be queued before Ok, because the box comes up and is answered inside
        // that call.
        Script(L"OK");
        Ok(dialog);
        // The refusal leaves the dialog open, so the same one can be corrected and accepted below.
        EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd()));
        dialog.CheckDlgButton(CDrawZZCOnPlaneDlg::IDC_DRAW_SHED, BST_CHECKED);
        Ok(dialog);
    });
    EXPECT_TRUE(Shown(L"绘制雨水口、绘制分水点，请至少选择一项。"));
    int gullies = 0;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference&) { ++gullies; });
    EXPECT_EQ(gullies, 0);
    // The second dialog reads back what the accepted run stored: with gullies off, both of their
    // label options are off as well, and watersheds stay on.
    Run([&](CDrawZZCOnPlaneDlg& dialog) {
        EXPECT_FALSE(dialog.IsDlgButtonChecked(CDrawZZCOnPlaneDlg::IDC_GULLY_STAKE));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(CDrawZZCOnPlaneDlg::IDC_GULLY_HEIGHT));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(CDrawZZCOnPlaneDlg::IDC_DRAW_SHED));
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(PlanDrawTest, AMissingFileIsAskedAboutTwiceAndARoadNotInTheDrawingStops) {
    m_checkMessageBoxes = false;
    // Missing: Yes, then the reader's error: Yes; nothing drawn.
    Script(L"Yes\nYes");
    // The path names no file, so both answers queued above are used up within the single Ok.
    Run([&](CDrawZZCOnPlaneDlg& dialog) {
        dialog.Files()->GetChild(0)->Edit(L"T:\\Prj\\none.jg");
        Ok(dialog);
    });
    EXPECT_TRUE(Shown(L"文件T:\\Prj\\none.jg不存在。"));
    // A file of another road: No stops and stores nothing.
    suitetest::WriteText(L"T:\\Prj\\K9.jg", L"VORL71&K9&1\r\n分段起始\r\n50 10.5 雨水口\r\n分段结束\r\n");
    Script(L"No");
    Run([&](CDrawZZCOnPlaneDlg& dialog) {
        dialog.Files()->GetChild(0)->Edit(L"T:\\Prj\\K9.jg");
        // A marker for the last part of the test: had the stopped run stored its options, the next
        // dialog would open with this box checked.
        dialog.CheckDlgButton(CDrawZZCOnPlaneDlg::IDC_REVERSE, BST_CHECKED);
        Ok(dialog);
    });
    EXPECT_TRUE(Shown(L"错误：在当前图形中找不到桩号代号为：K9的道路。"));
    // A new dialog shows the stored options, and the unchecked box proves that answering No left
    // them alone.
    Run([&](CDrawZZCOnPlaneDlg& dialog) {
        EXPECT_FALSE(dialog.IsDlgButtonChecked(CDrawZZCOnPlaneDlg::IDC_REVERSE)) << "nothing stored";
        dialog.EndDialog(IDCANCEL);
    });
}

// A run that draws nothing says so rather than that it is done: a file in
// UTF-8 without its mark (named with its line, and gone on past with Yes),
// and a file whose every point lies beyond the road.
TEST_F(PlanDrawTest, ARunThatDrawsNothingSaysSo) {
    m_checkMessageBoxes = false;
    const std::wstring text = L"VORL71&K1&1\r\n分段起始\r\n50 10.5 雨水口\r\n70 10.6 分水点\r\n分段结束\r\n";
    const struct {
        const char* name;
        std::string bytes;
        const wchar_t* asked; // the question answered Yes, or nullptr
    } files[] = {
        {"UTF-8 without its mark", platform::WideToUtf8(text), L"第2行格式错误"},
        {"beyond the road", platform::WideToAnsi(L"VORL71&K1&1\r\n分段起始\r\n450 10.2 雨水口\r\n分段结束\r\n"),
         nullptr},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // Written as they are, with no conversion, over the good file from SetUp.
        suitetest::WriteBytes(kResult, file.bytes);
        // Only the badly encoded file raises a question; the other is well formed and merely has
        // its point at 450, past the road's end.
        if (file.asked) Script(L"Yes");
        Printed();
        Run([&](CDrawZZCOnPlaneDlg& dialog) {
            dialog.Files()->GetChild(0)->Edit(kResult);
            dialog.CheckDlgButton(CDrawZZCOnPlaneDlg::IDC_DRAW_SHED, BST_CHECKED);
            Ok(dialog);
        });
        if (file.asked) {
            EXPECT_TRUE(Shown(std::wstring(L"文件：“") + kResult + L"”中，" + file.asked));
        }
        const std::wstring printed = Printed();
        EXPECT_NE(printed.find(L"\n没有绘制任何雨水口或分水点。"), std::wstring::npos) << platform::WideToUtf8(printed);
        // The two closing messages exclude each other, so the usual one must be absent as well.
        EXPECT_EQ(printed.find(L"绘制完毕"), std::wstring::npos) << platform::WideToUtf8(printed);
        EXPECT_TRUE(Tagged().empty());
        // Blocks and circles are counted apart from the tags, so a symbol drawn without its tag
        // would be noticed too.
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbBlockReference>(Db()).empty());
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbCircle>(Db()).empty());
    }
}

// No word of a result file is read by its leading digits: a file whose
// stake, elevation or distance is no number (a letter O for a zero, "12OO",
// a stake text where the plain stake is written, "1e400", "nan", an empty
// field) is refused whole, the question names its line, and going on past
// it with Yes draws nothing of it, not a gully at the word's leading digits.
TEST_F(PlanDrawTest, AResultFileWithAWordThatIsNoNumberDrawsNothingAndNamesItsLine) {
    const struct {
        const wchar_t* points;  // the segment's lines
        const wchar_t* offsets; // the distance block's lines
        const wchar_t* named;   // after the file's name
    } rows[] = {
        {L"50 1O.5 雨水口\r\n70 10.6 分水点\r\n", L"0 -7.5\r\n", L"第3行有错:  高程 1O.5 表示有问题，该文件未读入。"},
        {L"50 10.5 雨水口\r\n7O 10.6 分水点\r\n", L"0 -7.5\r\n", L"第4行有错:  桩号 7O 表示有问题，该文件未读入。"},
        {L"12OO 10.5 雨水口\r\n", L"0 -7.5\r\n", L"第3行有错:  桩号 12OO 表示有问题，该文件未读入。"},
        {L"K0+050 10.5 雨水口\r\n", L"0 -7.5\r\n", L"第3行有错:  桩号 K0+050 表示有问题，该文件未读入。"},
        {L"50 1e400 雨水口\r\n", L"0 -7.5\r\n", L"第3行有错:  高程 1e400 表示有问题，该文件未读入。"},
        {L"50 10.5 雨水口\r\n", L"0 nan\r\n", L"第6行有错:  距离 nan 表示有问题，该文件未读入。"},
        {L"50 10.5 雨水口\r\n", L"0\r\n",
         L"第6行格式错误，请检查。\n标志文字应为“与中心线距离结束”，而当前文件中的标志文字为：“0”。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.named));
        suitetest::WriteText(kResult, std::wstring(L"VORL71&K1&1\r\n分段起始\r\n") + row.points +
                                          L"分段结束\r\n与中心线距离开始\r\n" + row.offsets + L"与中心线距离结束\r\n");
        // One answer is enough, since the file is given up at its first bad line.
        Script(L"Yes");
        Printed();
        Run([&](CDrawZZCOnPlaneDlg& dialog) {
            dialog.Files()->GetChild(0)->Edit(kResult);
            dialog.CheckDlgButton(CDrawZZCOnPlaneDlg::IDC_DRAW_SHED, BST_CHECKED);
            Ok(dialog);
        });
        EXPECT_TRUE(Shown(std::wstring(L"文件：“") + kResult + L"”中，" + row.named + L"\n\n是否忽略该错误并继续绘制？"));
        const std::wstring printed = Printed();
        // The second row has a sound gully at 50 ahead of its bad line, so an empty drawing shows
        // that the points already read are dropped too.
        EXPECT_NE(printed.find(L"\n没有绘制任何雨水口或分水点。"), std::wstring::npos) << platform::WideToUtf8(printed);
        EXPECT_TRUE(Tagged().empty());
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbBlockReference>(Db()).empty());
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbCircle>(Db()).empty());
    }
}

// Adding and deleting work on the grid through the commands, and after each deletion captions and
// ids must again run from 1 without a gap.
TEST_F(PlanDrawTest, FilesAreAddedAndDeletedAndRenumbered) {
    Run([&](CDrawZZCOnPlaneDlg& dialog) {
        CXTPPropertyGridItem* files = dialog.Files();
        ASSERT_EQ(files->GetChildCount(), 4);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDrawZZCOnPlaneDlg::ID_ADD_FILE, 0), 0);
        ASSERT_EQ(files->GetChildCount(), 5);
        EXPECT_EQ(files->GetChild(4)->GetCaption(), L"文件5");
        // Deletion acts on the selected item, so one is selected before each command. Taking out
        // the second of five moves the last three up.
        files->GetChild(1)->Select();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDrawZZCOnPlaneDlg::ID_DELETE_FILE, 0), 0);
        ASSERT_EQ(files->GetChildCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(files->GetChild(i)->GetCaption(), CString(L"文件") + std::to_wstring(i + 1).c_str());
            EXPECT_EQ(files->GetChild(i)->GetID(), static_cast<UINT>(i + 1));
        }
        // Removes the first item again and again until one is left, which leads up to the edge
        // case below.
        while (files->GetChildCount() > 1) {
            files->GetChild(0)->Select();
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDrawZZCOnPlaneDlg::ID_DELETE_FILE, 0), 0);
        }
        files->GetChild(0)->Select();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDrawZZCOnPlaneDlg::ID_DELETE_FILE, 0), 0);
        EXPECT_EQ(files->GetChildCount(), 1) << "the only item stays";
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace

namespace {

// Only gullies are drawn here and the one at 450 is off the road, so the drawing holds exactly one
// label: a three-point leader and two texts.
TEST_F(PlanDrawTest, AGullysLabelHangsOnALeaderSizedByItsTexts) {
    Run([&](CDrawZZCOnPlaneDlg& dialog) {
        dialog.Files()->GetChild(0)->Edit(kResult);
        Ok(dialog);
    });
    const AcGePoint3d p = kRoadStart + AcGeVector3d(50, 7.5, 0);
    std::vector<AcGePoint2d> leader;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        // Other polylines may stand in the drawing; the leader is picked out by its three
        // vertices. The check for exactly three points below also fails if a second such line
        // appears.
        if (line.numVerts() != 3) return;
        for (unsigned int i = 0; i < 3; ++i) {
            AcGePoint2d v;
            line.getPointAt(i, v);
            leader.push_back(v);
        }
    });
    ASSERT_EQ(leader.size(), 3u);
    std::vector<std::pair<std::wstring, AcGePoint3d>> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        // The alignment point is compared because it is the anchor of a justified text, whereas
        // its position depends on the text's extent.
        texts.emplace_back(text.textStringConst(), text.alignmentPoint());
    });
    ASSERT_EQ(texts.size(), 2u) << "the stake and the elevation";
    double height = 0;
    // Height and widths are asked from the same library at run time, so the expected lengths don't
    // hang on a particular font.
    DL::GetTextHeight(height);
    double w1 = 0, w2 = 0;
    for (const auto& [text, at] : texts) {
        double w = 0;
        DL::GetTextWidth(text.c_str(), height, w);
        (text.front() == L'(' ? w2 : w1) = w;
    }
    const double w = std::max(w1, w2);
    // The gap is a fifth of the wider text. With w = 10, d is 2: the leader's last point lies 5 +
    // 4 + 10 = 19 right of the gully, and both texts start at 7, one unit above and one below the
    // line.
    const double d = w / 5;
    EXPECT_NEAR(leader[0].x, p.x, 1e-6);
    EXPECT_NEAR(leader[1].x, p.x + 5, 1e-6);
    EXPECT_NEAR(leader[1].y, p.y + 5, 1e-6);
    EXPECT_NEAR(leader[2].x, p.x + 5 + 2 * d + w, 1e-6);
    for (const auto& [text, at] : texts) {
        EXPECT_NEAR(at.x, p.x + 5 + d, 1e-6) << platform::WideToUtf8(text);
        // The opening bracket marks the elevation, which goes under the leader; the stake goes
        // above it.
        EXPECT_NEAR(at.y, p.y + 5 + (text.front() == L'(' ? -d / 2 : d / 2), 1e-6) << platform::WideToUtf8(text);
    }
    const bool elevation = std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.first == L"(10.5)"; });
    EXPECT_TRUE(elevation);
}

} // namespace
