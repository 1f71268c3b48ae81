// The roadbed protection table: rows per station with a start and an end
// between stations, frames of sixteen rows (a frame's last row repeated as
// the next one's first), the types' columns and the sums; and its dialog:
// the ranges checked per side, the symmetric list, the sides kept apart.
#include "slopetablestest.h"

#include "sectionwork/slopetables/ljfhdlg.h"

#include "testkit/dialogsteps.h"

#include "roadcore/frame/numlists.h"
#include "roadstore/dltools.h"

#include "drafting/cadvar.h"
#include "drafting/settings.h"
#include "roadcore/frame/appinfo.h"

#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace step = suitetest::step;
using LjfhDlg = CFendoLjfhDlg;
using sectionwork::CLjfhTable;
using sectionwork::hpDefine;
using slopetablestest::kSlopeTablesX0;
using slopetablestest::kSlopeTablesY0;

// Each side one free slope `rise` high (fill below 0), `length` long and
// `width` wide.
HDM::CEwkData LjfhStation(double stake, double rise, double length = 10, double width = 6) {
    HDM::CEwkData record;
    record.m_nVersion = 500;
    record.m_dStake = stake;
    HDM::CEwkDMData shoulder;
    shoulder.m_nType = HDM::CSlpData::kShoulder;
    shoulder.m_dRise = 0.5;
    shoulder.m_dFillWidth = 2;
    HDM::CEwkDMData slope;
    slope.m_nType = HDM::CSlpData::kFree;
    slope.m_dRise = rise;
    slope.m_dFillLength = length;
    slope.m_dFillWidth = width;
    for (HDM::CEwkDMDataArray* side : {&record.m_leftDM, &record.m_rightDM}) {
        side->Add(shoulder);
        side->Add(slope);
    }
    return record;
}

// Stations every 10 m from 100, slopes 4 m high.
HDM::CEwkDataArray LjfhStations(int count, double first = 100.0) {
    HDM::CEwkDataArray stations;
    for (int i = 0; i < count; ++i)
        stations.Add(LjfhStation(first + 10 * i, 4));
    return stations;
}

class LjfhTest : public slopetablestest::SlopeTablesTest<LjfhDlg> {
protected:
    static CLjfhTable Table(const HDM::CEwkDataArray& stations, double start, double end) {
        CLjfhTable table;
        table.m_stations.Copy(stations);
        table.m_left.Add(hpDefine{L"植草", 0, 2});
        table.m_left.Add(hpDefine{L"网格护坡", 2, 4});
        table.m_right.Add(hpDefine{L"挡土墙", 0, 4});
        table.m_dStart = start;
        table.m_dEnd = end;
        return table;
    }
    // Frame f's table drawn at its own centre (a frame 440 mm right of the
    // one before); its texts by their offset from the first row's stake:
    // (dx, half rows of 4 mm down) → text.
    std::map<std::pair<int, int>, std::wstring> Frame(const CLjfhTable& table, int f, int first) const {
        const AcGePoint3d centre(kSlopeTablesX0 + 440 * f, kSlopeTablesY0, 0);
        table.DrawFrameTable(centre, L"T:\\none.dwg", first);
        // The first stake's centre: half a column in, half a row under the
        // header, the table of header and 17 rows centred on the frame.
        const AcGePoint3d origin(centre.x - 320.0 / 2 + 15, centre.y + (166.0 / 2 - 30) - 4, 0);
        std::map<std::pair<int, int>, std::wstring> cells;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const AcGePoint3d at = text.alignmentPoint();
            if (at.x < centre.x - 220 || at.x >= centre.x + 220) return;
            cells[{static_cast<int>(std::lround(at.x - origin.x)), static_cast<int>(std::lround((origin.y - at.y) / 4))}] =
                text.textStringConst();
        });
        return cells;
    }
    static std::wstring Cell(const std::map<std::pair<int, int>, std::wstring>& frame, int dx, int halfRow) {
        const auto found = frame.find({dx, halfRow});
        return found != frame.end() ? found->second : L"";
    }
    static void TypeRanges(LjfhDlg& dialog, const std::vector<hpDefine>& ranges) {
        dialog.m_list.DeleteAllItems();
        int row = 0;
        for (const hpDefine& range : ranges) {
            dialog.m_list.InsertItem(row, sectionwork::CLjfhTable::kTypes[0]);
            dialog.m_list.SetItemText(row, 0, range.start < 0 ? CString() : DL::ConvertDoubleToString(range.start, 3));
            dialog.m_list.SetItemText(row, 1, range.end < 0 ? CString() : DL::ConvertDoubleToString(range.end, 3));
            dialog.m_list.SetItemText(row, 2, range.type);
            ++row;
        }
    }
    static std::vector<std::wstring> Ranges(const sectionwork::hpDefineArray& ranges) {
        std::vector<std::wstring> texts;
        for (INT_PTR i = 0; i < ranges.GetSize(); ++i)
            texts.push_back(std::wstring(DL::ConvertDoubleToString(ranges[i].start, 3).GetString()) + L"-" +
                            DL::ConvertDoubleToString(ranges[i].end, 3).GetString() + L" " +
                            ranges[i].type.GetString());
        return texts;
    }
};

TEST_F(LjfhTest, AStartBetweenStationsGivesAnInterpolatedStartRowAndTheFirstIntervalFromIt) {
    HDM::CEwkDataArray stations;
    stations.Add(LjfhStation(100, 4, 10, 6));
    stations.Add(LjfhStation(110, -2, 5, 3)); // fill: the height changes sign
    stations.Add(LjfhStation(120, -2, 5, 3));
    CLjfhTable table = Table(stations, 100.05, 120);
    ASSERT_TRUE(table.BuildRows());
    ASSERT_EQ(table.m_rows.GetSize(), 3) << "a start 0.05 after a station has its own row";
    const sectionwork::hpTableUnit& start = table.m_rows[0];
    EXPECT_DOUBLE_EQ(start.stake, 100.05);
    EXPECT_NEAR(start.leftHeight, KV::Interpolation(100, 4, 110, -2, 100.05), 1e-9) << "the shoulder left out";
    const double width = KV::Interpolation(100, 6, 110, 3, 100.05);
    EXPECT_NEAR(start.leftRatio, std::fabs(width / start.leftHeight), 1e-9);
    const sectionwork::hpTableUnit& first = table.m_rows[1];
    EXPECT_DOUBLE_EQ(first.stake, 110);
    EXPECT_NEAR(first.distance, 9.95, 1e-9) << "from the start";
    EXPECT_DOUBLE_EQ(first.leftHeight, -2);
    EXPECT_DOUBLE_EQ(first.leftRatio, 1.5);
    // 植草 0-2: 5 m at 100 (half of the 4 m slope), 5 m at 110 (all of 2 m).
    ASSERT_EQ(first.leftAreas.GetSize(), 2);
    EXPECT_NEAR(first.leftAreas[0], 5 * 9.95, 1e-9);
    EXPECT_NEAR(first.leftAreas[1], (KV::Interpolation(100, 5, 110, 0, 100.05) + 0) / 2 * 9.95, 1e-9);
    EXPECT_DOUBLE_EQ(table.m_rows[2].distance, 10);

    // A start within the precision step of a station begins with its row.
    CLjfhTable onStation = Table(stations, 100.0004, 120);
    ASSERT_TRUE(onStation.BuildRows());
    ASSERT_EQ(onStation.m_rows.GetSize(), 3);
    EXPECT_DOUBLE_EQ(onStation.m_rows[0].stake, 100);
    // A start and an end inside one interval: the end row's interval runs
    // from the start.
    CLjfhTable inside = Table(stations, 102, 108);
    ASSERT_TRUE(inside.BuildRows());
    ASSERT_EQ(inside.m_rows.GetSize(), 2);
    EXPECT_DOUBLE_EQ(inside.m_rows[1].distance, 6);
}

TEST_F(LjfhTest, ARowThatCannotBeComputedNamesItsStakeAndNothingIsDrawn) {
    HDM::CEwkDataArray stations = LjfhStations(3);
    stations[2].m_rightDM.RemoveAll();
    CLjfhTable table = Table(stations, 100, 120);
    EXPECT_FALSE(table.Draw());
    EXPECT_NE(suitetest::CommandLineText().find(L"桩号120处的边坡数据不能计算路基防护工程量!"), std::wstring::npos);
    EXPECT_TRUE(Texts().empty());
    CLjfhTable noRanges = Table(LjfhStations(3), 100, 120);
    noRanges.m_right.RemoveAll();
    EXPECT_FALSE(noRanges.BuildRows());
}

// A row is read alone: past the first kilometre its stake keeps it.
TEST_F(LjfhTest, StakesPastAKilometreKeepIt) {
    CLjfhTable table = Table(LjfhStations(3, 995), 995, 1015);
    ASSERT_TRUE(table.BuildRows());
    ASSERT_EQ(table.m_rows.GetSize(), 3);
    const auto frame = Frame(table, 0, 0);
    EXPECT_EQ(Cell(frame, 0, 0), L"K0+995");
    EXPECT_EQ(Cell(frame, 0, 2), L"K1+005");
    EXPECT_EQ(Cell(frame, 0, 4), L"K1+015");
}

TEST_F(LjfhTest, ThirtyRowsFillTwoFramesAndThirtyOneAThirdWithTheLastRowAlone) {
    EXPECT_EQ(CLjfhTable::FrameFirstRows(30), (std::vector<int>{0, 15}));
    EXPECT_EQ(CLjfhTable::FrameFirstRows(31), (std::vector<int>{0, 15, 30}));
    EXPECT_EQ(CLjfhTable::FrameFirstRows(1), std::vector<int>{0});
    for (const int count : {30, 31}) {
        CLjfhTable table = Table(LjfhStations(count), 100, 100 + 10 * (count - 1));
        ASSERT_TRUE(table.BuildRows());
        ASSERT_EQ(table.m_rows.GetSize(), count);
        // Each count in frames of its own.
        const int base = count == 30 ? 0 : 3;
        const auto first = Frame(table, base, 0), second = Frame(table, base + 1, 15);
        const auto third = count == 31 ? Frame(table, base + 2, 30) : decltype(first)();
        EXPECT_EQ(Cell(first, 0, 0), L"K0+100");
        EXPECT_EQ(Cell(first, 0, 30), L"K0+250") << "the 16th row ends the first frame";
        EXPECT_EQ(Cell(first, 0, 32), L"") << "the sums row has no stake";
        EXPECT_EQ(Cell(first, 88, 32), L"150") << "the sums' distance: last minus first stake";
        EXPECT_EQ(Cell(second, 0, 0), L"K0+250");
        EXPECT_EQ(Cell(second, 88, 1), L"10") << "the 17th row's interval";
        EXPECT_EQ(Cell(second, 0, 28), L"K0+390");
        if (count == 30) {
            EXPECT_TRUE(third.empty());
            continue;
        }
        EXPECT_EQ(Cell(second, 0, 30), L"K0+400");
        EXPECT_EQ(Cell(third, 0, 0), L"K0+400");
        EXPECT_EQ(Cell(third, 88, 1), L"") << "its interval is not shown again";
        EXPECT_EQ(Cell(third, 88, 32), L"0");
    }
}

TEST_F(LjfhTest, EachTypeHasItsColumnWhateverItsPlaceInTheSidesList) {
    CLjfhTable table = Table(LjfhStations(3), 100, 120);
    table.m_right.InsertAt(0, hpDefine{L"网格护坡", 4, 6});
    ASSERT_TRUE(table.BuildRows());
    const auto frame = Frame(table, 0, 0);
    // Column centres from the stake's (rounded): the left height 24, the
    // left ratio 57, the left 植草 (column 6) 107 and 网格护坡 (7) 129, the
    // right 网格护坡 (11) 217 and 挡土墙 (13) 261.
    EXPECT_EQ(Cell(frame, 261, 1), L"100") << "10 m of slope over 10 m";
    EXPECT_EQ(Cell(frame, 217, 1), L"0");
    EXPECT_EQ(Cell(frame, 107, 1), L"50");
    EXPECT_EQ(Cell(frame, 129, 1), L"50");
    EXPECT_EQ(Cell(frame, 261, 32), L"200");
    EXPECT_EQ(Cell(frame, 88, 32), L"20");
    EXPECT_EQ(Cell(frame, 24, 0), L"4") << "the left height";
    EXPECT_EQ(Cell(frame, 57, 0), L"1.5") << "the left ratio 6 / 4";
}

// The shipped header drawing: grid of 320 × 166 centred on its base point,
// inserted once a frame at the frame's centre.
TEST_F(LjfhTest, TheShippedHeaderDrawingHoldsTheGridAndHeadingsAroundItsBasePoint) {
    std::ifstream in(suitetest::SourceRoot() / "design/sectionwork/data/commres/block/FENDO/bl_ljfhgclb.dwg",
                     std::ios::binary);
    ASSERT_TRUE(in.good());
    suitetest::WriteBytes(L"T:\\Blocks\\bl_ljfhgclb.dwg", std::string(std::istreambuf_iterator<char>(in), {}));
    CLjfhTable table = Table(LjfhStations(3), 100, 120);
    ASSERT_TRUE(table.BuildRows());
    table.DrawFrameTable(AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0), L"T:\\Blocks\\bl_ljfhgclb.dwg", 0);
    ASSERT_EQ(suitetest::EntitiesOf<AcDbBlockReference>(Db()).size(), 1u);
    std::vector<std::wstring> headings;
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& text) { headings.push_back(text.textStringConst()); },
        suitetest::EntityFilter().Block(L"bl_ljfhgclb"));
    EXPECT_EQ(std::count(headings.begin(), headings.end(), L"挡土墙"), 2);
    EXPECT_EQ(std::count(headings.begin(), headings.end(), L"桩号"), 1);
    double left = 0, right = 0, top = 0, bottom = 0;
    suitetest::ForEachEntity<AcDbLine>(
        Db(),
        [&](const AcDbLine& line) {
            for (const AcGePoint3d& p : {line.startPoint(), line.endPoint()}) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
        },
        suitetest::EntityFilter().Block(L"bl_ljfhgclb"));
    EXPECT_DOUBLE_EQ(left, -160);
    EXPECT_DOUBLE_EQ(right, 160);
    EXPECT_DOUBLE_EQ(top, 83);
    EXPECT_DOUBLE_EQ(bottom, -83);
}

TEST_F(LjfhTest, WithoutTheHeaderDrawingTheRunStopsBeforeAnyFrameAndOsmodeComesBack) {
    KV::SetCADVar(L"OSMODE", 33);
    CLjfhTable table = Table(LjfhStations(3), 100, 120);
    Script(L"500000,3000000\n");
    EXPECT_FALSE(table.Draw());
    EXPECT_NE(suitetest::CommandLineText().find(L"bl_ljfhgclb.dwg"), std::wstring::npos);
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 33);
    EXPECT_TRUE(Texts().empty());
}

// On a fresh installation, as the suite runs (the road library's product
// kind, whose frame drawings lie in the user folder itself), the table is
// drawn on its frames: the title block, the countersign block and the header.
TEST_F(LjfhTest, OnAFreshInstallationTheTableIsDrawnOnItsFrames) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    const KV_SOFTTYPE kind = KV::GetSoftType();
    KV::SetSoftType(static_cast<KV_SOFTTYPE>(1));
    CLjfhTable table = Table(LjfhStations(3), 100, 120);
    Script(L"500000,3000000\n");
    const bool drawn = table.Draw();
    KV::SetSoftType(kind);
    EXPECT_TRUE(drawn) << suitetest::CommandLineText();
    EXPECT_EQ(suitetest::CommandLineText().find(L"图框绘制失败"), std::wstring::npos) << suitetest::CommandLineText();
    std::vector<std::wstring> blocks;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
        const wchar_t* name = nullptr;
        record->getName(name);
        blocks.push_back(name != nullptr ? name : L"");
        record->close();
    });
    for (const wchar_t* block : {L"vrtq_0", L"vrhql", L"bl_ljfhgclb"})
        EXPECT_NE(std::find(blocks.begin(), blocks.end(), block), blocks.end()) << platform::WideToUtf8(block);
    EXPECT_FALSE(Texts().empty());
}

TEST_F(LjfhTest, TheListRefusesEqualHeightsOverlapsAndATypeTwice) {
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    m_checkMessageBoxes = false;
    const struct {
        const char* name;
        std::vector<hpDefine> rows;
        const wchar_t* message; // null: OK passes
    } cases[] = {
        {"0-3 and 3-8", {{L"植草", 0, 3}, {L"网格护坡", 3, 8}}, nullptr},
        {"0-3 and 2.5-8", {{L"植草", 0, 3}, {L"网格护坡", 2.5, 8}}, L"亮显行，护坡设置与其它行有重复的坡高段，请修改!"},
        {"the same type", {{L"植草", 0, 3}, {L"植草", 3, 8}}, L"亮显行，与其它行护坡类型设置相同，请修改!"},
        {"a row just added", {{L"植草", 0, 3}, {L"网格护坡", -1, -1}}, L"亮显行，开始坡高和结束坡高相等，请修改!"},
        {"no rows", {}, L"护坡没有定义，请先定义护坡类型!"},
    };
    for (const auto& c : cases) {
        LjfhDlg dialog;
        const int before = c.message != nullptr ? Shown(c.message) : 0;
        m_driver.onOpen = [&](LjfhDlg& open) {
            Apply(open, step::Check(LjfhDlg::IDC_LJFH_SYMMETRIC));
            TypeRanges(open, c.rows);
            if (c.message == nullptr) {
                Apply(open, step::Click(LjfhDlg::IDC_LJFH_OK));
                return;
            }
            ClickAnswered(open, LjfhDlg::IDC_LJFH_OK);
            Apply(open, step::Click(IDCANCEL));
        };
        const INT_PTR answer = dialog.DoModal();
        if (c.message != nullptr) {
            EXPECT_EQ(answer, IDCANCEL) << c.name;
            EXPECT_EQ(Shown(c.message), before + 1) << c.name;
            continue;
        }
        EXPECT_EQ(answer, IDOK) << c.name;
        EXPECT_EQ(Ranges(dialog.m_left), (std::vector<std::wstring>{L"0-3 植草", L"3-8 网格护坡"}));
        EXPECT_EQ(Ranges(dialog.m_right), Ranges(dialog.m_left)) << "symmetric: both sides";
    }
}

TEST_F(LjfhTest, SidesKeepTheirRangesAndARightSideThatFailsIsShown) {
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    m_checkMessageBoxes = false;
    LjfhDlg dialog;
    std::vector<std::wstring> shownRight, shownLeft;
    int sideAfterOk = -1;
    m_driver.onOpen = [&](LjfhDlg& open) {
        EXPECT_FALSE(open.GetDlgItem(LjfhDlg::IDC_LJFH_SYMMETRIC)->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED);
        TypeRanges(open, {{L"植草", 0, 3}, {L"护面墙", 3, 8}});
        Apply(open, step::Check(LjfhDlg::IDC_LJFH_RIGHT));
        TypeRanges(open, {{L"挡土墙", 0, 2}, {L"植草", 1, 8}});
        Apply(open, step::Check(LjfhDlg::IDC_LJFH_LEFT));
        shownLeft = {open.m_list.GetItemText(1, 2).GetString()};
        ClickAnswered(open, LjfhDlg::IDC_LJFH_OK);
        sideAfterOk = open.m_nSide;
        shownRight = {open.m_list.GetItemText(0, 2).GetString(), open.m_list.GetItemText(1, 2).GetString()};
        // Setting and clearing the symmetric flag gives both sides this list.
        Apply(open, step::Check(LjfhDlg::IDC_LJFH_SYMMETRIC));
        EXPECT_FALSE(open.GetDlgItem(LjfhDlg::IDC_LJFH_LEFT)->IsWindowEnabled());
        Apply(open, step::Uncheck(LjfhDlg::IDC_LJFH_SYMMETRIC));
        EXPECT_TRUE(open.GetDlgItem(LjfhDlg::IDC_LJFH_LEFT)->IsWindowEnabled());
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shownLeft, std::vector<std::wstring>{L"护面墙"}) << "the left side's rows came back";
    EXPECT_EQ(sideAfterOk, 1) << "the failing right side is shown";
    EXPECT_EQ(shownRight, (std::vector<std::wstring>{L"挡土墙", L"植草"}));
    EXPECT_EQ(Shown(L"亮显行，护坡设置与其它行有重复的坡高段，请修改!"), 1);
    EXPECT_EQ(Ranges(dialog.m_left), (std::vector<std::wstring>{L"0-2 挡土墙", L"1-8 植草"}));
    EXPECT_EQ(Ranges(dialog.m_right), Ranges(dialog.m_left));
}

TEST_F(LjfhTest, TheFunctionOpensTheDialogWithOneGrassRangeASideFromTheLargestHeights) {
    WriteEarthwork({{100, 8, 0}, {120, 12, 0}});
    LoadModule();
    std::vector<std::wstring> rows;
    std::wstring heights;
    int blipMode = -1;
    KV::SetCADVar(L"BLIPMODE", 1);
    m_driver.onOpen = [&](LjfhDlg& open) {
        blipMode = KV::GetCADIntVar(L"BLIPMODE");
        for (int row = 0; row < open.m_list.GetItemCount(); ++row)
            rows.push_back(std::wstring(open.m_list.GetItemText(row, 0).GetString()) + L"-" +
                           open.m_list.GetItemText(row, 1).GetString() + L" " +
                           open.m_list.GetItemText(row, 2).GetString());
        CString text;
        open.GetDlgItemText(LjfhDlg::IDC_LJFH_HEIGHTS, text);
        heights = text.GetString();
        Apply(open, step::Click(IDCANCEL));
    };
    std::wstring result;
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_tongjihupo_xmszydz)", &result));
    EXPECT_EQ(rows, std::vector<std::wstring>{L"0-0 植草"}) << "the test file's slopes have no height";
    EXPECT_EQ(heights, L"左侧最大坡高: 0    右侧最大坡高:0");
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(blipMode, 0) << "the drafting variables neutral under the dialog";
    EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1);
}

} // namespace
