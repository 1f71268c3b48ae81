// The move dialog on a stored segment G120 W140 G160 over a level kerb top
// at 12: its range and disabled edits, the distance checks, the spin steps
// and their undoing, and a move into a gap of the kerb top line.
#include "guttertest.h"

#include "sawgutter/dialogs/movegullydlg.h"

#include "testkit/dialoghooks.h"

#include <functional>

namespace {

using guttertest::GutterTest;
using guttertest::SketchProbe;
using sawgutter::CMoveGullyDlg;

// Opens the move dialog on one symbol of a drawn and stored segment and works its edits and spins
// by sending the notifications the controls would send. While the dialog is open the tests read
// its distances, exposure and range. After it closes they read the segment again from the ruler
// with a new probe, so they see what was really stored and not the fixture's own copy.
class MoveGullyDlgTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        // The block library and the layer have to exist before LoadBlocks and DrawSegment use
        // them.
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock});
        AddLayer(sawgutter::kDesignLayer);
        MakeSketch(m_sketch); // 100 to 300
        ASSERT_TRUE(m_sketch.LoadBlocks());
        // The kerb line stops at 250 although the sketch runs to 300, which leaves the stretch
        // where a move has to be refused.
        Kerb(100, 250);
        ZDM::CZZCSegMent points;
        // Under the kerb top at 12, the gullies at 11.82 are exposed by 0.18 and the watershed at
        // 11.88 by 0.12.
        for (auto [stake, elevation, gully] : {std::tuple{120.0, 11.82, true}, {140.0, 11.88, false}, {160.0, 11.82, true}}) {
            ZDM::GullyOrShed point;
            point.stake = stake;
            point.second = elevation;
            point.gully = gully;
            points.points.push_back(point);
        }
        points.startStake = 120;
        points.endStake = 160;
        sawgutter::CZZCSegData record;
        // DrawSegment fills the record that is then added and saved; the dialog finds the segment
        // only through this stored record.
        m_sketch.DrawSegment(points, record);
        m_sketch.m_segments.push_back(record);
        ASSERT_TRUE(m_sketch.SaveSegments());
        m_previous = ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(m_previous);
        GutterTest::TearDown();
    }
    void Kerb(double from, double to) {
        auto* line = new AcDbPolyline();
        const AcGePoint3d a = m_sketch.ToDrawingPoint(from, 12), b = m_sketch.ToDrawingPoint(to, 12);
        line->addVertexAt(0, AcGePoint2d(a.x, a.y));
        line->addVertexAt(1, AcGePoint2d(b.x, b.y));
        AddTagged(m_sketch, line, sawgutter::kKerbLayer);
    }
    // Finds the symbol in a freshly loaded sketch, by its stake.
    AcDbObjectId SymbolAt(double stake) {
        SketchProbe read;
        EXPECT_TRUE(read.LoadFromRuler(m_sketch.GetRulerId()));
        AcDbObjectId symbol;
        int kind = 0;
        AcGePoint3d at;
        EXPECT_TRUE(read.FindPointSymbolAtStake(stake, symbol, kind, at)) << stake;
        return symbol;
    }
    INT_PTR Run(double stake, bool gully, std::function<void(CMoveGullyDlg&)> act) {
        CMoveGullyDlg dialog;
        // Kind, ruler and symbol are all set before DoModal, because the dialog works out its
        // range and distances when it opens.
        dialog.SetKind(gully);
        dialog.SetRulerId(m_sketch.GetRulerId());
        dialog.SetSymbolId(SymbolAt(stake));
        m_driver.onOpen = std::move(act);
        return dialog.DoModal();
    }
    static void Type(CMoveGullyDlg& dialog, UINT id, const wchar_t* text) {
        CWnd* edit = dialog.GetDlgItem(id);
        edit->SetWindowText(text);
        // SetWindowText moves no focus, so the notification that makes the dialog take over the
        // text is sent by hand.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
    }
    static void Spin(CMoveGullyDlg& dialog, UINT id, int delta) {
        // The header carries the spin's id and handle, by which the dialog's message map finds the
        // handler.
        NMUPDOWN change{};
        change.hdr.idFrom = id;
        change.hdr.hwndFrom = dialog.GetDlgItem(id)->GetSafeHwnd();
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = delta;
        dialog.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&change));
    }
    // The stored points' stakes and elevations.
    std::vector<std::pair<double, double>> Stored() {
        SketchProbe read;
        EXPECT_TRUE(read.LoadFromRuler(m_sketch.GetRulerId()));
        std::vector<std::pair<double, double>> out;
        for (const auto& segment : read.m_segments) {
            ZDM::CZZCSegMent points;
            read.ReadSegmentPoints(segment, points);
            points.SortDataArr();
            // Rounding to 0.001 lets the results be compared exactly after the way through drawing
            // coordinates.
            for (const auto& p : points.points)
                out.emplace_back(std::round(p.stake * 1000) / 1000, std::round(p.second * 1000) / 1000);
        }
        return out;
    }
    SketchProbe m_sketch;
    suitetest::OnOpenDriver<CMoveGullyDlg> m_driver;
    ui::UiDriver* m_previous = nullptr;
};

TEST_F(MoveGullyDlgTest, TheFirstPointOfTheFirstSegmentMovesFromTheSketchsStart) {
    Run(120, true, [&](CMoveGullyDlg& dialog) {
        // There is no point before 120, so the distance before is 0 and cannot be edited.
        EXPECT_FALSE(dialog.GetDlgItem(CMoveGullyDlg::IDC_BEFORE)->IsWindowEnabled());
        EXPECT_EQ(dialog.Before(), 0);
        // R = 140 - 100 + 0.001.
        EXPECT_NEAR(dialog.MoveRange(), 40.001, 1e-9);
        EXPECT_NEAR(dialog.Exposure(), 0.18, 1e-9);
        // The rows build on each other. 0.001 and 40 are taken; 0.0009 is too small and 40.001
        // reaches the range itself, so both leave the 40 of the second row.
        const struct {
            const wchar_t* text;
            double kept;
        } rows[] = {{L"0.001", 0.001}, {L"40", 40}, {L"0.0009", 40}, {L"40.001", 40}};
        for (const auto& row : rows) {
            Type(dialog, CMoveGullyDlg::IDC_AFTER, row.text);
            EXPECT_NEAR(dialog.After(), row.kept, 1e-9) << CStringA(row.text).GetString();
        }
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(MoveGullyDlgTest, TenExposureClicksDeepenThePointAndCancelRestoresIt) {
    Run(140, false, [&](CMoveGullyDlg& dialog) {
        // Each click adds 0.001 to the exposure: ten take it from 0.12 to 0.13 and lower the point
        // from 11.88 to 11.87.
        for (int i = 0; i < 10; ++i)
            Spin(dialog, CMoveGullyDlg::IDC_EXPOSURE_SPIN, 1);
        EXPECT_NEAR(dialog.Exposure(), 0.13, 1e-9);
        EXPECT_NEAR(dialog.Current().second, 11.87, 1e-9);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    // The stored 11.88 is back, so the clicks leave no trace after Cancel.
    EXPECT_EQ(Stored(), (std::vector<std::pair<double, double>>{{120, 11.82}, {140, 11.88}, {160, 11.82}}));
}

TEST_F(MoveGullyDlgTest, AnAfterDistanceMovesThePointBetweenItsNeighbours) {
    Run(140, false, [&](CMoveGullyDlg& dialog) {
        // 15 before the gully at 160 is stake 145, which lies 25 after the one at 120; the other
        // distance follows from the typed one.
        Type(dialog, CMoveGullyDlg::IDC_AFTER, L"15");
        EXPECT_NEAR(dialog.Before(), 25, 1e-9);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
    // Only the stake changes; over a level kerb top the point keeps its elevation of 11.88.
    EXPECT_EQ(Stored(), (std::vector<std::pair<double, double>>{{120, 11.82}, {145, 11.88}, {160, 11.82}}));
}

TEST_F(MoveGullyDlgTest, AMoveIntoAGapOfTheKerbTopLineIsRefused) {
    m_checkMessageBoxes = false;
    // The kerb top line ends at 250; the last gully moved 100 m on would
    // stand at 260.
    SketchProbe fresh;
    Run(160, true, [&](CMoveGullyDlg& dialog) {
        Script(L"OK");
        // The distance counts from the watershed at 140, so 120 gives stake 260: inside the
        // sketch, but 10 past the end of the kerb line.
        Type(dialog, CMoveGullyDlg::IDC_BEFORE, L"120");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CMoveGullyDlg::IDC_APPLY, BN_CLICKED), 0);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(Shown(L"新位置处没有缘石顶线，不能移动。"));
    // The refused Apply must leave all three points where they were.
    EXPECT_EQ(Stored(), (std::vector<std::pair<double, double>>{{120, 11.82}, {140, 11.88}, {160, 11.82}}));
}

} // namespace
