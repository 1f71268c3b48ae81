// The subgrade earth and rock table through its command on allocation files
// as the allocation program writes them: every column of every row and
// subtotal against a replay of the file worked out here, drawn (the saved
// drawing read back by ezdxf) and written (the workbook read back, by
// openpyxl too, and the document read back by python-docx, both printed by
// LibreOffice) alike; and the file in UTF-8.
#include "reporttest.h"

#include "reporttables/earthwork/ljtsfjsbtable.h"
#include "reporttables/earthwork/tsfbdlg.h"

#include "roadstore/earthalloc.h"
#include "roadstore/roadtol.h"
#include "roadtest/ewhjob.h"
#include "testkit/dialogsteps.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"
#include "testkit/workbooks.h"
#include "testkit/worddocs.h"

#include "base/codepage.h"
#include "base/textlines.h"
#include "db/dbents.h"
#include "office/excel.h"
#include "testing/oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Numbers are drawn and written to three decimals, a tie rounded up (the
// bound a little above the half so that a tie computed in binary passes).
constexpr double kHalfThousandth = 0.0005 + 1e-9;
constexpr double kFactor[6] = {1.23, 1.16, 1.09, 0.92, 0.92, 0.92};

struct Station {
    double stake, cutArea, fillArea;
};

// A stretch between two stations, or a pit: its natural class volumes and
// what it still takes (compacted fill of a stretch, natural room of a spoil
// pit).
struct Body {
    double start, end;
    double volume[6];
    double need;
    double Middle() const { return (start + end) / 2; }
};

// One step of the replay: natural soil and rock moved, the distance between
// the middles; kind 0 in place, 1 long haul, 2 borrow, 3 spoil; the
// compacted fill it made, and of that what its soil made.
struct Move {
    double cutStart, cutEnd, fillStart, fillEnd;
    double soil, rock, distance;
    int kind;
    double filled, filledBySoil;
};

// Fill from the source's classes I to VI in turn, a class giving its
// natural volume / factor of compacted fill; the last class touched in part.
// `bySoil` the compacted fill the soil classes made.
void Supply(Body& source, Body& target, double& soil, double& rock, double& bySoil) {
    for (int k = 0; k < 6 && target.need > 0; ++k) {
        const double gives = source.volume[k] / kFactor[k];
        if (gives <= 0) continue;
        const double taken = gives <= target.need ? source.volume[k] : target.need * kFactor[k];
        (k < 3 ? soil : rock) += taken;
        source.volume[k] -= taken;
        if (k < 3) bySoil += std::min(gives, target.need);
        target.need -= std::min(gives, target.need);
    }
}

// The cut as it is into a spoil pit, class I first.
void Spoil(Body& source, Body& pit, double& soil, double& rock) {
    for (int k = 0; k < 6 && pit.need > 0; ++k) {
        const double taken = std::min(source.volume[k], pit.need);
        (k < 3 ? soil : rock) += taken;
        source.volume[k] -= taken;
        pit.need -= taken;
    }
}

// One operation, the source's cut (distance first) to the target.
Move Operate(Body& source, Body& target, int kind) {
    Move move{source.start, source.end, target.start, target.end, 0, 0, std::fabs(source.Middle() - target.Middle()),
              kind, 0, 0};
    const double need = target.need;
    if (kind == 3)
        Spoil(source, target, move.soil, move.rock);
    else
        Supply(source, target, move.soil, move.rock, move.filledBySoil);
    move.filled = need - target.need;
    return move;
}

// The table a file gives: its stations, the road's class shares over them
// and the replay's steps.
struct Job {
    std::vector<Station> stations;
    double share[6];
    std::vector<Move> moves;
};

bool SameStake(double a, double b) {
    return std::fabs(a - b) <= road::kSameStake;
}

// What a line of the table shows, by drawn column (a column not here stays
// empty).
using Cells = std::map<int, double>;

struct Table {
    std::vector<Cells> rows; // one a stretch: its quantities
    Cells sums;              // the page's (and, on the road's only page, its kilometre's)
    // Each stretch's fill made in place (compacted), which its deficit
    // completes to its fill.
    std::vector<double> filledInPlace;
};

// The table's rule over the replay: class volumes by the shares, in-place
// use from the stretch's own step, the surplus after it (natural: the cut
// less the natural volume used in place) and the fill deficit after it
// (compacted: the fill less what that use made), each side kept whole,
// borrow from the pits' steps, the spoil the soil and the rock left after
// in-place use and long hauls, the long haul and the total haul (volume ×
// distance, m³·km) of the steps leaving the cut and of the borrow reaching
// the fill.
Table Expected(const Job& job) {
    Table table;
    double rockShare = 0;
    for (int k = 3; k < 6; ++k) rockShare += job.share[k];
    for (std::size_t i = 0; i + 1 < job.stations.size(); ++i) {
        const Station& a = job.stations[i];
        const Station& b = job.stations[i + 1];
        const double length = b.stake - a.stake;
        const double cut = (a.cutArea + b.cutArea) / 2 * length, fill = (a.fillArea + b.fillArea) / 2 * length;
        double soilCut = 0, rockCut = 0;
        Cells cells;
        cells[3] = length;
        cells[4] = cut;
        for (int k = 0; k < 6; ++k) {
            (k < 3 ? soilCut : rockCut) += job.share[k] / 100 * cut;
            if (job.share[k] == 0) continue;
            cells[5 + 2 * k] = job.share[k];
            cells[6 + 2 * k] = job.share[k] / 100 * cut;
        }
        double inSoil = 0, inRock = 0, inFill = 0, inFillBySoil = 0, haulSoil = 0, haulRock = 0, longHaul = 0, borrowSoil = 0, borrowRock = 0,
               soilKm = 0, rockKm = 0;
        for (const Move& m : job.moves) {
            const bool leaves = SameStake(m.cutStart, a.stake) && SameStake(m.cutEnd, b.stake);
            const bool reaches = SameStake(m.fillStart, a.stake) && SameStake(m.fillEnd, b.stake);
            if (m.kind == 0 && leaves) {
                inSoil = m.soil;
                inFill = m.filled;
                inFillBySoil = m.filledBySoil;
                inRock = m.rock;
            }
            if (m.kind == 1 && leaves) {
                haulSoil += m.soil;
                haulRock += m.rock;
                longHaul += m.soil + m.rock;
            }
            if (m.kind == 2 && reaches) {
                borrowSoil += m.soil;
                borrowRock += m.rock;
            }
            if (((m.kind == 1 || m.kind == 3) && leaves) || (m.kind == 2 && reaches)) {
                soilKm += m.soil * m.distance / 1000;
                rockKm += m.rock * m.distance / 1000;
            }
        }
        const double soilLeft = std::max(0.0, soilCut - inSoil);
        const double rockLeft = std::max(0.0, rockCut - inRock);
        const double lacking = std::max(0.0, fill - inFill);
        const double spoilSoil = std::max(0.0, soilLeft - haulSoil), spoilRock = std::max(0.0, rockLeft - haulRock);
        // Waste is counted once: never more than the cut.
        EXPECT_LE(spoilSoil + spoilRock, cut + kHalfThousandth) << "stretch " << i;
        cells[17] = fill;
        // The in-place use on both sides: the fill it made (compacted), the
        // cut it took (natural).
        cells[18] = inFillBySoil;
        cells[20] = inSoil;
        if (rockShare > 0 && inRock > 0.001) {
            cells[19] = inFill - inFillBySoil;
            cells[21] = inRock;
        }
        cells[22] = lacking;
        cells[24] = soilLeft;
        if (rockShare > 0 || rockLeft != 0) cells[25] = rockLeft;
        for (const auto& [column, value] : std::map<int, double>{{26, longHaul},
                                                                {27, borrowSoil},
                                                                {28, borrowRock},
                                                                {29, spoilSoil},
                                                                {30, spoilRock},
                                                                {31, soilKm},
                                                                {32, rockKm}})
            if (value > 0) cells[column] = value;
        table.rows.push_back(cells);
        table.filledInPlace.push_back(inFill);
        // The sums: every column but the percents, the rock deficit 0.
        for (int column : {3, 4, 6, 8, 10, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) table.sums[column] += 0;
        for (const auto& [column, value] : cells)
            if (column < 5 || column > 16 || column % 2 == 0) table.sums[column] += value;
        // A row's in-place rock counts in the sums where it is not shown.
        if (!cells.count(21)) table.sums[21] += inRock;
        if (!cells.count(19)) table.sums[19] += inFill - inFillBySoil;
    }
    return table;
}

// The stretches between a job's stations: their class volumes by the
// shares, the fill they take.
std::vector<Body> Stretches(const Job& job) {
    std::vector<Body> stretches;
    for (std::size_t i = 0; i + 1 < job.stations.size(); ++i) {
        const Station& a = job.stations[i];
        const Station& b = job.stations[i + 1];
        const double length = b.stake - a.stake;
        Body body{a.stake, b.stake, {}, (a.fillArea + b.fillArea) / 2 * length};
        for (int k = 0; k < 6; ++k) body.volume[k] = job.share[k] / 100 * (a.cutArea + b.cutArea) / 2 * length;
        stretches.push_back(body);
    }
    return stretches;
}

// A borrow pit of the default shares.
Body BorrowPit(double start, double end, double capacity) {
    Body pit{start, end, {}, 0};
    for (int k = 0; k < 6; ++k) pit.volume[k] = ewhjob::kShare[k] * capacity;
    return pit;
}

// One operation replayed into the moves; a stretch serving itself takes the
// fill out of its own cut.
void Step(Body& source, Body& target, int kind, std::vector<Move>& moves) {
    if (kind == 0) {
        Body self = source;
        moves.push_back(Operate(self, self, 0));
        source = self;
        return;
    }
    moves.push_back(Operate(source, target, kind));
}

// The small job: five stretches from six stations, the road's cut half soil
// half rock (shares 20, 20, 10, 20, 10, 20), a borrow pit at −150 and a spoil
// pit at 160 (their default shares), four operations by haul distance: the
// fourth stretch serves itself, the first hauls to the second, the borrow
// pit fills the third, the fifth goes to the spoil pit.
struct SmallJob {
    earthalloc::EwhJob file;
    Job job;
};

SmallJob MakeSmallJob() {
    SmallJob small;
    Job& job = small.job;
    job.stations = {{0, 12, 0}, {20, 8, 0}, {40, 0, 12}, {60, 0, 4}, {80, 6, 2}, {100, 9, 0}};
    const double share[6] = {20, 20, 10, 20, 10, 20};
    std::copy(std::begin(share), std::end(share), job.share);
    earthalloc::EwhJob& file = small.file;
    for (const Station& s : job.stations) file.sections.push_back({s.stake, s.cutArea, s.fillArea});
    CompositionRange range;
    range.start = 0;
    range.end = 100;
    for (int k = 0; k < 6; ++k) {
        range.pair[k][0] = share[k];
        range.pair[k][1] = 100;
    }
    file.compositions.push_back(range);
    file.spoilPits.push_back({150, 170, 400});
    file.borrowPits.push_back({-180, -120, 500});

    std::vector<Body> stretches = Stretches(job);
    Body borrowPit = BorrowPit(-180, -120, 500), spoilPit{150, 170, {}, 400};
    const auto operation = [&](Body& source, Body& target, int kind) {
        file.operations.push_back({earthalloc::EwhRangeText(source.start, source.end),
                                   earthalloc::EwhRangeText(target.start, target.end), 0, false});
        Step(source, target, kind, job.moves);
    };
    operation(stretches[3], stretches[3], 0);
    operation(stretches[0], stretches[1], 1);
    operation(borrowPit, stretches[2], 2);
    operation(stretches[4], spoilPit, 3);
    return small;
}

// The job whose stretches all have cut and fill (roadtest/ewhjob.h), with
// the default factors, its steps replayed; moved back 600 m, so that its one
// page lies within the first kilometre.
SmallJob MakeBothSidesJob() {
    constexpr double shift = -600;
    SmallJob both;
    both.file = ewhjob::BothSidesJob(false, shift);
    Job& job = both.job;
    for (const ewhjob::BothSidesStation& s : ewhjob::kBothSidesStations)
        job.stations.push_back({s.stake + shift, s.cutArea, s.fillArea});
    std::copy(std::begin(ewhjob::kBothSidesShares), std::end(ewhjob::kBothSidesShares), job.share);
    std::vector<Body> bodies = Stretches(job);
    const earthalloc::EwhPit& borrow = ewhjob::kBothSidesBorrowPit;
    const earthalloc::EwhPit& spoil = ewhjob::kBothSidesSpoilPit;
    bodies.push_back(BorrowPit(borrow.start + shift, borrow.end + shift, borrow.capacity));
    bodies.push_back({spoil.start + shift, spoil.end + shift, {}, spoil.capacity});
    const auto body = [&bodies](double start, double end) -> Body& {
        for (Body& b : bodies)
            if (SameStake(b.start, start) && SameStake(b.end, end)) return b;
        ADD_FAILURE() << "no stretch or pit " << start << "~" << end;
        return bodies.front();
    };
    for (const ewhjob::BothSidesStep& s : ewhjob::kBothSidesSteps)
        Step(body(s.cutStart + shift, s.cutEnd + shift), body(s.fillStart + shift, s.fillEnd + shift), s.kind, job.moves);
    return both;
}

// The allocation job of road/roadtest: its sections, its replayed steps.
Job AllocationJob() {
    Job job;
    job.stations = {{0, 10, 0}, {20, 20, 5}, {50, 0, 15}, {80, 5, 0}};
    const double share[6] = {0, 10, 15, 15, 30, 30};
    std::copy(std::begin(share), std::end(share), job.share);
    for (const ewhjob::Step& s : ewhjob::Steps()) {
        Move move{};
        std::swscanf(s.source, L"(%lf~%lf)", &move.cutStart, &move.cutEnd);
        std::swscanf(s.target, L"(%lf~%lf)", &move.fillStart, &move.fillEnd);
        move.soil = s.soil;
        move.rock = s.rock;
        move.distance = s.distance;
        move.kind = s.kind;
        // B's own step fills all it still lacks.
        move.filled = move.filledBySoil = s.kind == 0 ? ewhjob::detail::kLackingB : 0;
        job.moves.push_back(move);
    }
    return job;
}

std::wstring FileText(const earthalloc::EwhJob& job) {
    std::wstring text;
    for (const std::wstring& line : earthalloc::EwhLines(job)) text += line + L"\r\n";
    return text;
}

std::wstring StakeText(double stake) {
    wchar_t text[32];
    std::swprintf(text, 32, L"K%d+%03d", static_cast<int>(stake) / 1000, static_cast<int>(stake) % 1000);
    return text;
}

std::optional<double> Number(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    if (*end != 0) return std::nan("");
    return value;
}

// How far a row's cell may stand from the replay's value: half a unit of
// its last decimal; the class volumes, the deficit and the surplus are
// what the row's other shown numbers leave (so that it balances as read),
// within the roundings of those.
double RowCellTolerance(int column) {
    const bool left = (column >= 6 && column <= 16 && column % 2 == 0) || column == 22 || column == 24 || column == 25;
    return left ? 8 * kHalfThousandth : kHalfThousandth;
}

// The expected number, or nothing, against a text.
void ExpectCell(const std::optional<double>& expected, const std::wstring& text, const std::string& where,
                double tolerance = kHalfThousandth) {
    if (!expected) {
        EXPECT_EQ(text, L"") << where;
        return;
    }
    const std::optional<double> value = Number(text);
    ASSERT_TRUE(value.has_value()) << where << ": empty, " << *expected << " expected";
    EXPECT_NEAR(*value, *expected, tolerance) << where;
}

std::optional<double> CellOf(const Cells& cells, int column) {
    const auto at = cells.find(column);
    return at == cells.end() ? std::nullopt : std::optional<double>(at->second);
}

// The A3 table's columns and rows, sheet millimetres.
constexpr double kWidths[34] = {16.8,   10,     10,     11.8578, 11.8578, 6.9752,  9.0677, 6.9752, 9.0677,
                                6.9752, 9.0677, 6.9752, 9.0677,  6.9752,  9.0677,  6.9752, 9.0677, 11.8578,
                                9.0677, 9.0677, 9.0677, 9.0677,  9.0677,  9.0677,  9.0677, 9.0677, 22.3205,
                                9.0677, 9.0677, 9.0677, 9.0677,  11.8578, 11.8578, 22.3205};
constexpr double kRowHeight = 6.88235, kTableHeight = 206.47;

// The texts of the saved drawing as ezdxf reads them, with the table
// block's centre and scale.
struct DrawingSeen {
    struct Text {
        double x, y;
        std::wstring text;
    };
    std::vector<Text> texts;
    double centreX = 0, centreY = 0, unit = 0;
    int tables = 0;
    // Every table block's centre, page by page.
    std::vector<std::pair<double, double>> centres;
    // The texts of the table blocks' own drawing (labels and the note).
    std::vector<std::wstring> blockTexts;
    // Whether a text of the table blocks names the measure.
    bool BlockNames(const std::wstring& measure) const {
        return std::any_of(blockTexts.begin(), blockTexts.end(),
                           [&](const std::wstring& t) { return t.find(measure) != std::wstring::npos; });
    }

    // The text with its bottom left at the cell's place: data row slot and
    // a drop of half a row for its quantities (a row's length 2.5 into its
    // column); "" when none stands there.
    std::wstring At(int column, int slot, double drop, bool rowLength = false) const {
        return AtPage(centreX, centreY, column, slot, drop, rowLength);
    }
    // The same on the table whose block stands at the centre.
    std::wstring AtPage(double cx, double cy, int column, int slot, double drop, bool rowLength = false) const {
        double width = 0;
        for (double w : kWidths) width += w;
        double x = 1 + (rowLength ? 2.5 : 0);
        for (int c = 0; c < column; ++c) x += kWidths[c];
        const double px = cx + (x - width / 2) * unit;
        const double py = cy + (kTableHeight / 2 - (slot + drop) * kRowHeight - 5.5) * unit;
        for (const Text& t : texts)
            if (std::fabs(t.x - px) <= road::kSamePoint && std::fabs(t.y - py) <= road::kSamePoint) return t.text;
        return L"";
    }
};

// A document's headings and the drawn columns they stand for.
const std::map<std::wstring, int>& DocumentColumns() {
    static const std::map<std::wstring, int> columns = [] {
        std::map<std::wstring, int> out = {
            {L"桩号", 0},           {L"挖方面积(㎡)", 1},   {L"填方面积(㎡)", 2},     {L"距离(m)", 3},
            {L"挖方总数量(m³)", 4}, {L"挖方(m³)", 4},       {L"填方总数量(m³)", 17},  {L"填方(m³)", 17},
            {L"填方土(m³)", 18},    {L"填方土", 18},        {L"填方石(m³)", 19},      {L"填方石", 19},
            {L"本桩利用土(m³)", 20}, {L"本桩利用土", 20},    {L"本桩利用石(m³)", 21},  {L"本桩利用石", 21},
            {L"填缺土(m³)", 22},    {L"填缺土", 22},        {L"填缺石(m³)", 23},      {L"填缺石", 23},
            {L"挖余土(m³)", 24},    {L"挖余土", 24},        {L"挖余石(m³)", 25},      {L"挖余石", 25},
            {L"远运利用(m³)", 26},  {L"远运利用", 26},      {L"借方土(m³)", 27},      {L"借方土", 27},
            {L"借方石(m³)", 28},    {L"借方石", 28},        {L"弃方土(m³)", 29},      {L"弃方土", 29},
            {L"弃方石(m³)", 30},    {L"弃方石", 30},        {L"总运量土(m³·km)", 31}, {L"总运量土", 31},
            {L"总运量石(m³·km)", 32}, {L"总运量石", 32}};
        // Each heading with the measure of its side.
        const std::pair<const wchar_t*, int> measured[] = {
            {L"挖方总数量(天然方m³)", 4},      {L"填方总数量(压实方m³)", 17},     {L"填方本桩利用土(压实方m³)", 18},
            {L"填方本桩利用石(压实方m³)", 19}, {L"本桩利用土(天然方m³)", 20},     {L"本桩利用石(天然方m³)", 21},
            {L"填缺土(压实方m³)", 22},         {L"填缺石(压实方m³)", 23},         {L"挖余土(天然方m³)", 24},
            {L"挖余石(天然方m³)", 25},         {L"远运利用(天然方m³)", 26},       {L"借方土(天然方m³)", 27},
            {L"借方石(天然方m³)", 28},         {L"弃方土(天然方m³)", 29},         {L"弃方石(天然方m³)", 30}};
        for (const auto& [heading, column] : measured) out[heading] = column;
        const wchar_t* classes[] = {L"土Ⅰ", L"土Ⅱ", L"土Ⅲ", L"石Ⅳ", L"石Ⅴ", L"石Ⅵ"};
        for (int k = 0; k < 6; ++k) {
            out[std::wstring(classes[k]) + L"(%)"] = 5 + 2 * k;
            out[std::wstring(classes[k]) + L"(m³)"] = 6 + 2 * k;
            out[std::wstring(classes[k]) + L"(天然方m³)"] = 6 + 2 * k;
        }
        return out;
    }();
    return columns;
}

// A stretch's or a subtotal's two sides as drawn, each balanced on its own:
// the soil cut (classes I to III) is the soil used in place and the soil
// surplus, the rock cut likewise (natural volumes), the fill what the
// in-place use made (compacted, under 填方's 本桩利用: `filled` of the
// replay) and the deficit.
void ExpectBothSidesBalance(const std::function<std::wstring(int column)>& text, double filled,
                            const std::string& where) {
    const auto at = [&text](int column) { return Number(text(column)).value_or(0.0); };
    const double balance = 3 * kHalfThousandth;
    EXPECT_NEAR(at(6) + at(8) + at(10), at(20) + at(24), balance) << where << ": 挖方土 = 本桩利用土 + 挖余土";
    EXPECT_NEAR(at(12) + at(14) + at(16), at(21) + at(25), balance) << where << ": 挖方石 = 本桩利用石 + 挖余石";
    EXPECT_NEAR(at(18) + at(19), filled, balance) << where << ": 填方本桩利用 as the replay made it";
    EXPECT_NEAR(at(17), at(18) + at(19) + at(22) + at(23), balance) << where << ": 填方 = 本桩利用 + 填缺";
}

class LjtsfjsbRunTest : public reporttest::ReportTest {
protected:
    enum Output { kScreen, kDocument, kWorkbook };
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    // The command on the allocation file, output to the screen (the table's
    // corner picked when `pick`), a document or a workbook; its answer.
    std::wstring Run(const wchar_t* path, Output output, bool pick = true, bool perKm = false) {
        return RunFrom(step::Lines({step::Check(CBl_tsfbDlg::IDC_ALLOCATION),
                                    step::Set(CBl_tsfbDlg::IDC_ALLOCATION_FILE, path),
                                    perKm ? step::Check(CBl_tsfbDlg::IDC_PER_KM)
                                          : step::Uncheck(CBl_tsfbDlg::IDC_PER_KM)}),
                       output, pick);
    }
    // The command on the main road's earthwork results and the proportion
    // rows of its file, with kilometre subtotals.
    std::wstring RunResults(Output output) {
        return RunFrom(
            step::Lines({step::Check(CBl_tsfbDlg::IDC_RESULTS), step::Check(CBl_tsfbDlg::IDC_PER_KM)}), output,
            true);
    }
    // The command with the dialog's source chosen by `source`.
    std::wstring RunFrom(const std::wstring& source, Output output, bool pick) {
        const int radio = output == kScreen     ? CBl_tsfbDlg::IDC_SCREEN
                          : output == kDocument ? CBl_tsfbDlg::IDC_WORD
                                                : CBl_tsfbDlg::IDC_EXCEL;
        const std::wstring choice = step::Lines({source, step::Check(radio), L"ok"});
        Script(output == kScreen && pick ? step::Lines({choice, L"500000,3000000"}) : choice);
        return Eval(L"(bl_lujitushifangjsb)");
    }
    // The drawing saved as DXF and read back by ezdxf.
    void ReadDrawing(DrawingSeen& seen) {
        const std::string python = platform::test::EzdxfPython();
        if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\ljtsfjsb.dxf"), Acad::eOk);
        const std::filesystem::path script = suitetest::Native(L"T:\\Prj") / "ljtsfjsb_texts.py";
        std::ofstream(script) << "import sys, ezdxf\n"
                                 "sys.stdout.reconfigure(encoding='utf-8')\n"
                                 "doc = ezdxf.readfile(sys.argv[1])\n"
                                 "for e in doc.modelspace():\n"
                                 "    if e.dxftype() == 'TEXT':\n"
                                 "        p = e.dxf.insert\n"
                                 "        if (e.dxf.halign or e.dxf.valign) and e.dxf.hasattr('align_point'):\n"
                                 "            p = e.dxf.align_point\n"
                                 "        print('T\\t%.6f\\t%.6f\\t%s' % (p[0], p[1], e.dxf.text))\n"
                                 "    elif e.dxftype() == 'INSERT' and 'bl_ljtsfjsb' in e.dxf.name:\n"
                                 "        print('I\\t%.6f\\t%.6f\\t%.9f' % (e.dxf.insert[0], e.dxf.insert[1], "
                                 "e.dxf.xscale))\n"
                                 "        for t in doc.blocks[e.dxf.name].query('TEXT'):\n"
                                 "            print('B\\t%s' % t.dxf.text)\n";
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, script, suitetest::Native(L"T:\\Prj\\ljtsfjsb.dxf").string(), out),
                  0)
            << out;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> f;
            std::size_t start = 0;
            for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                f.push_back(line.substr(start, tab - start));
            f.push_back(line.substr(start));
            if (f[0] == "T" && f.size() == 4) {
                seen.texts.push_back({std::stod(f[1]), std::stod(f[2]), platform::Utf8ToWide(f[3])});
            } else if (f[0] == "I" && f.size() == 4) {
                ++seen.tables;
                seen.centreX = std::stod(f[1]);
                seen.centreY = std::stod(f[2]);
                seen.unit = std::stod(f[3]);
                seen.centres.emplace_back(seen.centreX, seen.centreY);
            } else if (f[0] == "B" && f.size() == 2) {
                seen.blockTexts.push_back(platform::Utf8ToWide(f[1]));
            }
        }
    }
    // Every cell of the drawn table against the replay: stations in their
    // slots, each row's quantities half a row below, the page's and the
    // kilometre's sums in the subtotal slots.
    void ExpectDrawn(const Job& job, const Table& table) {
        DrawingSeen seen;
        ReadDrawing(seen);
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_EQ(seen.tables, 1);
        for (std::size_t j = 0; j < job.stations.size(); ++j) {
            const int slot = 5 + static_cast<int>(j);
            const std::string where = "drawn station " + std::to_string(j);
            EXPECT_EQ(seen.At(0, slot, 0), StakeText(job.stations[j].stake)) << where;
            ExpectCell(job.stations[j].cutArea, seen.At(1, slot, 0), where + " cut area");
            ExpectCell(job.stations[j].fillArea, seen.At(2, slot, 0), where + " fill area");
            if (j + 1 == job.stations.size()) break;
            for (int column = 3; column < 33; ++column)
                ExpectCell(CellOf(table.rows[j], column), seen.At(column, slot, 0.5, column == 3),
                           where + " column " + std::to_string(column), RowCellTolerance(column));
            ExpectBothSidesBalance([&](int column) { return seen.At(column, slot, 0.5); }, table.filledInPlace[j],
                                   where);
        }
        double filled = 0;
        for (double f : table.filledInPlace) filled += f;
        for (int slot : {28, 29}) {
            const std::string where = "drawn subtotal slot " + std::to_string(slot);
            for (int column = 3; column < 33; ++column)
                ExpectCell(CellOf(table.sums, column), seen.At(column, slot, 0), where + " column " + std::to_string(column));
            ExpectBothSidesBalance([&](int column) { return seen.At(column, slot, 0); }, filled, where);
        }
    }
    // The same cells in the saved workbook, one column to the right (the
    // spreadsheet counts from 1): stations on their bands from row 9, a row's
    // quantities on the band between its stations (its long haul too), the
    // two subtotals under the last band.
    void ExpectWritten(const Job& job, const Table& table) {
        const std::wstring path = L"T:\\Prj\\路基土石方计算表.xlsx";
        ASSERT_TRUE(suitetest::NativeExists(path));
        Excel::_ApplicationPtr app;
        ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
        Excel::_WorkbookPtr book = app->Workbooks->Open(_bstr_t(path.c_str()));
        Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
        const auto text = [&](long row, long col) {
            const _variant_t value = sheet->Cells->Item(row, col)->Value;
            return value.vt == VT_EMPTY ? std::wstring() : std::wstring(_bstr_t(value));
        };
        // The borrow columns' heading: soil and rock, no distance.
        EXPECT_EQ(text(4, 28), L"借方数量\n(立方米，天然方)");
        EXPECT_EQ(text(7, 28), L"土");
        EXPECT_EQ(text(7, 29), L"石");
        const long n = static_cast<long>(job.stations.size());
        for (long j = 0; j < n; ++j) {
            const std::string where = "written station " + std::to_string(j);
            EXPECT_EQ(text(9 + 2 * j, 1), StakeText(job.stations[static_cast<std::size_t>(j)].stake)) << where;
            ExpectCell(job.stations[static_cast<std::size_t>(j)].cutArea, text(9 + 2 * j, 2), where + " cut area");
            ExpectCell(job.stations[static_cast<std::size_t>(j)].fillArea, text(9 + 2 * j, 3), where + " fill area");
            if (j + 1 == n) break;
            for (int column = 3; column < 33; ++column)
                ExpectCell(CellOf(table.rows[static_cast<std::size_t>(j)], column), text(10 + 2 * j, column + 1),
                           where + " column " + std::to_string(column), RowCellTolerance(column));
        }
        // The page's allocation text, the drawing's schematic, in the remarks.
        EXPECT_NE(text(9, 34), L"");
        for (long t = 0; t < 2; ++t)
            for (int column = 3; column < 33; ++column)
                ExpectCell(CellOf(table.sums, column), text(2 * n + 9 + t, column + 1),
                           "written subtotal " + std::to_string(t) + " column " + std::to_string(column));
        book->Close(VARIANT_FALSE);
        app->Quit();
        static const std::string python = platform::test::PythonWithModule("openpyxl");
        if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
        suitetest::ExpectXlsxReadersAgree(python, path);
        // Every value visible: no column narrower than a text it holds, and
        // nothing printed as "###".
        suitetest::ExpectXlsxColumnsHoldTheirTexts(python, path);
        suitetest::PrintedFile printed;
        if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
        EXPECT_EQ(printed.text.find(L"###"), std::wstring::npos) << platform::WideToUtf8(printed.text);
        // Every heading whole on the paper, within the columns it stands over.
        suitetest::ExpectXlsxHeadingsPrintWhole(python, path);
        // The table's page on one sheet: its stakes beside the haul and the
        // remarks.
        ASSERT_EQ(printed.pages, 1) << platform::WideToUtf8(printed.text);
        for (const auto& station : job.stations)
            EXPECT_NE(printed.text.find(StakeText(station.stake)), std::wstring::npos)
                << platform::WideToUtf8(StakeText(station.stake));
        EXPECT_NE(printed.text.find(L"备注"), std::wstring::npos);
    }
    // The same cells in the saved document as python-docx reads it: one
    // table for the page, its columns under the headings of the drawn
    // columns in the drawn order, a station and its row's quantities in one
    // row (the closing station's quantities and the rows after it empty),
    // the page's and the kilometre's sums in the two rows under them, each
    // under its heading; LibreOffice prints it on one page.
    void ExpectDocument(const Job& job, const Table& table) {
        const std::wstring path = L"T:\\Prj\\路基土石方计算表.docx";
        ASSERT_TRUE(suitetest::NativeExists(path));
        static const std::string python = platform::test::PythonWithModule("docx");
        if (python.empty()) SUITE_ORACLE_MISSING("python3-docx");
        const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(python, path);
        ASSERT_EQ(tables.size(), 1u) << "one page, one table";
        const auto& rows = tables[0];
        ASSERT_EQ(rows.size(), 30u) << "the headings, 27 rows, two subtotals";
        std::vector<int> columns;
        for (const std::wstring& heading : rows[0]) {
            const auto known = DocumentColumns().find(heading);
            ASSERT_NE(known, DocumentColumns().end()) << platform::WideToUtf8(heading);
            columns.push_back(known->second);
        }
        std::vector<int> drawn;
        for (int column = 0; column < 33; ++column) drawn.push_back(column);
        ASSERT_EQ(columns, drawn) << "every drawn column once, in the drawn order";
        const std::size_t n = job.stations.size();
        for (std::size_t j = 0; j < 27; ++j) {
            const std::vector<std::wstring>& row = rows[j + 1];
            ASSERT_EQ(row.size(), 33u) << "row " << j;
            const std::string where = "document row " + std::to_string(j);
            EXPECT_EQ(row[0], j < n ? StakeText(job.stations[j].stake) : L"") << where;
            ExpectCell(j < n ? std::optional<double>(job.stations[j].cutArea) : std::nullopt, row[1], where + " cut area");
            ExpectCell(j < n ? std::optional<double>(job.stations[j].fillArea) : std::nullopt, row[2],
                       where + " fill area");
            for (int column = 3; column < 33; ++column)
                ExpectCell(j + 1 < n ? CellOf(table.rows[j], column) : std::nullopt,
                           row[static_cast<std::size_t>(column)], where + " column " + std::to_string(column),
                           RowCellTolerance(column));
        }
        const wchar_t* labels[] = {L"本页小计", L"本公里小计"};
        for (std::size_t t = 0; t < 2; ++t) {
            const std::vector<std::wstring>& row = rows[28 + t];
            ASSERT_EQ(row.size(), 33u) << "subtotal " << t;
            for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(row[c], labels[t]) << "subtotal " << t;
            for (int column = 3; column < 33; ++column)
                ExpectCell(CellOf(table.sums, column), row[static_cast<std::size_t>(column)],
                           "document subtotal " + std::to_string(t) + " column " + std::to_string(column));
        }
        suitetest::PrintedFile printed;
        if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
        EXPECT_EQ(printed.pages, 1);
    }
};

// The small job and the allocation job, drawn and written: waste counted
// once, each row's rock borrow on its row, in-place rock, long haul and total
// haul in the workbook and the document as in the drawing; every value of
// the workbook visible, a station and its row's quantities in one row of the
// document, each subtotal under its heading.
TEST_F(LjtsfjsbRunTest, EveryColumnDrawnAndWrittenAsTheReplayHasIt) {
    const SmallJob small = MakeSmallJob();
    const struct {
        const char* label;
        std::wstring text;
        Job job;
    } files[] = {
        {"five stretches, two pits, four operations", FileText(small.file), small.job},
        {"the allocation job's sections", ewhjob::kText, AllocationJob()},
        {"stretches of cut and fill, hauled, borrowed and spoiled", FileText(MakeBothSidesJob().file),
         MakeBothSidesJob().job},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.label);
        TearDown();
        SetUp();
        suitetest::WriteText(L"T:\\Prj\\K1.ewh", file.text);
        const Table table = Expected(file.job);
        if (&file == &files[0]) {
            // What the table must keep apart: the fifth stretch's soil and
            // rock waste, the third's soil and rock borrow, the fourth's
            // in-place rock, the first's long haul and their total haul.
            ASSERT_EQ(table.rows.size(), 5u);
            EXPECT_TRUE(table.rows[4].count(29) && table.rows[4].count(30));
            EXPECT_TRUE(table.rows[2].count(27) && table.rows[2].count(28));
            EXPECT_TRUE(table.rows[3].count(21));
            EXPECT_TRUE(table.rows[0].count(26) && table.rows[0].count(31) && table.rows[4].count(32));
        }
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kScreen), L"5100");
        ExpectDrawn(file.job, table);
        if (IsSkipped()) return;
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kWorkbook), L"5100");
        ExpectWritten(file.job, table);
        if (IsSkipped()) return;
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kDocument), L"5100");
        ExpectDocument(file.job, table);
        if (IsSkipped()) return;
    }
}

// The file in UTF-8: with its byte-order mark read as the ANSI file is;
// without it (read in the ANSI code page, as every text file without the
// mark) nothing is drawn and the message names the file.
TEST_F(LjtsfjsbRunTest, AFileInUtf8IsReadWithItsMarkAndNamedWithout) {
    const std::string utf8 = platform::WideToUtf8(FileText(MakeSmallJob().file));
    const struct {
        const char* label;
        std::string bytes;
        const wchar_t* answer;
    } cases[] = {
        {"ANSI", platform::WideToAnsi(FileText(MakeSmallJob().file)), L"5100"},
        {"UTF-8 with its mark", std::string(platform::kUtf8ByteOrderMark) + utf8, L"5100"},
        {"UTF-8 without a mark", utf8, L"-5002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        suitetest::WriteBytes(L"T:\\Prj\\K1.ewh", c.bytes);
        CommandLine();
        const bool drawn = std::wstring(c.answer) == L"5100";
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kScreen, drawn), c.answer);
        EXPECT_EQ(ReferencesOf(L"bl_ljtsfjsb_a3").size(), drawn ? 1u : 0u);
        const std::wstring said = CommandLine();
        EXPECT_EQ(said.find(L"土石方调配文件：T:\\Prj\\K1.ewh中没有断面数据或土方数据") != std::wstring::npos, !drawn)
            << platform::WideToUtf8(said);
    }
}

// A file with a row of another word count than its section's (the files
// from outside), or cut short in its cross-sections: no table is drawn or
// written from it, the command answers as for a file it cannot read, and
// the command line names the row or the line where the file stops.
TEST_F(LjtsfjsbRunTest, ADamagedFileGivesNoTableAndIsNamedWhereItIsWrong) {
    for (const ewhjob::Damaged& d : ewhjob::DamagedFiles()) {
        SCOPED_TRACE(d.name);
        TearDown();
        SetUp();
        suitetest::WriteText(L"T:\\Prj\\K1.ewh", d.text);
        CommandLine();
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kScreen, false), L"-5002");
        EXPECT_TRUE(ReferencesOf(L"bl_ljtsfjsb_a3").empty());
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kWorkbook), L"-5002");
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\路基土石方计算表.xlsx"));
        const std::wstring said = CommandLine();
        const std::wstring named = L"\n文件T:\\Prj\\K1.ewh" + d.told;
        EXPECT_NE(said.find(named), std::wstring::npos) << platform::WideToUtf8(said);
    }
}

// A page of the table as one output shows it: its stretches' values by
// drawn column (from 0, the stake), the first stake of each, and its two
// subtotals (the kilometre's empty where it closes none).
struct PageSeen {
    std::vector<std::wstring> stakes;
    std::vector<Cells> stretches;
    Cells page, kilometre;
};

void PutNumber(Cells& cells, int column, const std::wstring& text) {
    if (const std::optional<double> value = Number(text); value && !std::isnan(*value)) cells[column] = *value;
}

// A row's or a subtotal's two sides, each balanced on its own in the
// measure its headings name: the soil cut (natural) the soil used in place
// (natural) and the surplus, the rock likewise, the classes the whole cut
// (a stretch without classes keeps its whole cut as surplus); the fill
// (compacted) what the in-place use made (compacted, under 填方's 本桩利用)
// and the deficit.
void ExpectMeasuredBalance(const Cells& cells, const std::string& where) {
    const auto at = [&cells](int column) { return cells.count(column) ? cells.at(column) : 0.0; };
    const double balance = 3 * kHalfThousandth;
    const double soil = at(6) + at(8) + at(10), rock = at(12) + at(14) + at(16);
    if (soil + rock != 0.0) {
        EXPECT_NEAR(soil + rock, at(4), 2 * balance) << where << ": 挖方 = 其分类之和";
        EXPECT_NEAR(soil, at(20) + at(24), balance) << where << ": 挖方土 = 本桩利用土 + 挖余土";
        EXPECT_NEAR(rock, at(21) + at(25), balance) << where << ": 挖方石 = 本桩利用石 + 挖余石";
    } else {
        EXPECT_NEAR(at(4), at(20) + at(21) + at(24) + at(25), balance) << where << ": 挖方 = 本桩利用 + 挖余";
    }
    EXPECT_NEAR(at(17), at(18) + at(19) + at(22) + at(23), balance) << where << ": 填方 = 本桩利用 + 填缺";
}

// The drawn pages (A3: 23 rows, the subtotals in slots 28 and 29).
std::vector<PageSeen> DrawnPages(const DrawingSeen& seen) {
    std::vector<PageSeen> pages;
    for (const auto& [cx, cy] : seen.centres) {
        PageSeen page;
        for (int slot = 5; slot < 28; ++slot) {
            const std::wstring stake = seen.AtPage(cx, cy, 0, slot, 0);
            if (stake.empty()) break;
            page.stakes.push_back(stake);
            Cells cells;
            for (int column = 3; column < 33; ++column)
                PutNumber(cells, column, seen.AtPage(cx, cy, column, slot, 0.5, column == 3));
            if (!cells.empty()) page.stretches.push_back(cells);
        }
        for (int column = 3; column < 33; ++column) {
            PutNumber(page.page, column, seen.AtPage(cx, cy, column, 28, 0));
            PutNumber(page.kilometre, column, seen.AtPage(cx, cy, column, 29, 0));
        }
        pages.push_back(page);
    }
    return pages;
}

// The workbook's pages as openpyxl reads them: a page from its "道路名称"
// row, the stakes down column 1, a stretch's values on the band below its
// stake, the subtotals on the rows of their labels; sheet column c is
// drawn column c − 1.
std::vector<PageSeen> WrittenPages(const suitetest::XlsxSheet& sheet) {
    std::vector<PageSeen> pages;
    long last = 0;
    for (const auto& [at, value] : sheet.cells) last = std::max(last, at.first);
    std::vector<long> starts;
    for (long row = 1; row <= last; ++row)
        if (sheet.At(row, 1).rfind(L"道路名称", 0) == 0) starts.push_back(row);
    starts.push_back(last + 1);
    for (std::size_t p = 0; p + 1 < starts.size(); ++p) {
        PageSeen page;
        std::vector<long> stakeRows;
        for (long row = starts[p]; row < starts[p + 1]; ++row)
            if (sheet.At(row, 1).rfind(L"K", 0) == 0) {
                page.stakes.push_back(sheet.At(row, 1));
                stakeRows.push_back(row);
            }
        page.stretches.resize(stakeRows.empty() ? 0 : stakeRows.size() - 1);
        for (long row = starts[p]; row < starts[p + 1]; ++row) {
            const std::wstring first = sheet.At(row, 1);
            Cells* subtotal = first == L"本页小计" ? &page.page : first == L"本公里小计" ? &page.kilometre : nullptr;
            for (long col = 4; col <= 33; ++col) {
                if (col == 27) continue; // the schematic's text
                const std::wstring text = sheet.At(row, col);
                if (text.empty()) continue;
                if (subtotal != nullptr) PutNumber(*subtotal, static_cast<int>(col - 1), text);
                for (std::size_t j = 0; subtotal == nullptr && j + 1 < stakeRows.size(); ++j)
                    if (row > stakeRows[j] && row < stakeRows[j + 1])
                        PutNumber(page.stretches[j], static_cast<int>(col - 1), text);
            }
        }
        pages.push_back(page);
    }
    return pages;
}

// The document's pages, a table each, its columns by their headings: a
// stake and its stretch's values across a row, the subtotals on the rows of
// their labels.
std::vector<PageSeen> DocumentPages(const suitetest::DocxGrid& tables) {
    std::vector<PageSeen> pages;
    for (const auto& rows : tables) {
        if (rows.empty()) continue;
        std::vector<int> columns;
        for (const std::wstring& heading : rows[0]) {
            const auto known = DocumentColumns().find(heading);
            EXPECT_NE(known, DocumentColumns().end()) << platform::WideToUtf8(heading);
            columns.push_back(known == DocumentColumns().end() ? -1 : known->second);
        }
        PageSeen page;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::vector<std::wstring>& row = rows[r];
            if (row.empty()) continue;
            Cells* subtotal = row[0] == L"本页小计" ? &page.page : row[0] == L"本公里小计" ? &page.kilometre : nullptr;
            if (subtotal == nullptr && row[0].rfind(L"K", 0) != 0) continue;
            Cells cells;
            for (std::size_t c = 3; c < row.size() && c < columns.size(); ++c)
                if (columns[c] >= 3 && columns[c] != kLjtsfjsbMapColumn) PutNumber(cells, columns[c], row[c]);
            if (subtotal != nullptr) {
                *subtotal = cells;
                continue;
            }
            page.stakes.push_back(row[0]);
            if (!cells.empty()) page.stretches.push_back(cells);
        }
        pages.push_back(page);
    }
    return pages;
}

// The allocation files from outside (road/roadtest/data), through the
// command with kilometre subtotals: drawn, in the workbook and in the
// document every stretch, page and kilometre subtotal balances both sides
// in the measures the headings name, and each kilometre's subtotal is the
// sum of its own stretches over its own length. With factors other than 1
// the in-place use of K0+000~020 stands natural beside the cut (0.680 ×
// 1.30 of class Ⅰ) and compacted beside the fill (0.680); the interval
// across the soil range boundary at K0+350 keeps the classes of the range
// holding its middle; on the road past K1+000 with no section there the
// first kilometre ends at K1+000 over 1000 m.
TEST_F(LjtsfjsbRunTest, EveryRowAndSubtotalBalancesInTheMeasuresItsHeadingsName) {
    const struct {
        const char* file;
        std::vector<double> kilometres; // each kilometre subtotal's length
    } files[] = {
        {"ewh-factors-and-in-place-steps.ewh", {428.005}},
        {"ewh-soil-range-boundary-between-sections.ewh", {428.005}},
        {"ewh-road-past-a-kilometre-without-k1.ewh", {1000, 500}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        TearDown();
        SetUp();
        std::ifstream in(suitetest::SourceRoot() / "road" / "roadtest" / "data" / file.file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty());
        suitetest::WriteBytes(L"T:\\Prj\\K1.ewh", bytes);
        const auto expectPages = [&](const std::vector<PageSeen>& pages, const std::string& where) {
            ASSERT_FALSE(pages.empty()) << where;
            Cells kilometre;
            int rows = 0;
            std::size_t kilometres = 0;
            for (std::size_t p = 0; p < pages.size(); ++p) {
                const std::string page = where + " page " + std::to_string(p + 1);
                for (std::size_t j = 0; j < pages[p].stretches.size(); ++j) {
                    const Cells& row = pages[p].stretches[j];
                    const std::string stretch = page + " " + platform::WideToUtf8(pages[p].stakes[j]);
                    ExpectMeasuredBalance(row, stretch);
                    for (const auto& [column, value] : row)
                        if (column < 5 || column > 16 || column % 2 == 0) kilometre[column] += value;
                    ++rows;
                    const auto at = [&row](int column) { return row.count(column) ? row.at(column) : 0.0; };
                    if (std::string(file.file) == files[0].file && pages[p].stakes[j] == L"K0+000") {
                        EXPECT_NEAR(at(17), 0.680, kHalfThousandth) << stretch;
                        EXPECT_NEAR(at(18), 0.680, kHalfThousandth) << stretch << ": filled in place";
                        EXPECT_NEAR(at(20), 0.680 * 1.30, kHalfThousandth) << stretch << ": cut used";
                        EXPECT_NEAR(at(22), 0, kHalfThousandth) << stretch;
                    }
                    if (std::string(file.file) == files[1].file && pages[p].stakes[j] == L"K0+344.457") {
                        const double shares[6] = {5, 5, 10, 20, 30, 30};
                        for (int k = 0; k < 6; ++k)
                            EXPECT_NEAR(at(5 + 2 * k), shares[k], kHalfThousandth) << stretch << " class " << k;
                    }
                }
                ExpectMeasuredBalance(pages[p].page, page + " 本页小计");
                if (pages[p].kilometre.empty()) continue;
                const std::string km = page + " 本公里小计";
                ExpectMeasuredBalance(pages[p].kilometre, km);
                for (const auto& [column, value] : pages[p].kilometre)
                    EXPECT_NEAR(value, kilometre[column], (rows + 1) * kHalfThousandth) << km << " column " << column;
                ASSERT_LT(kilometres, file.kilometres.size()) << km;
                EXPECT_NEAR(pages[p].kilometre.at(3), file.kilometres[kilometres], kHalfThousandth) << km;
                ++kilometres;
                kilometre.clear();
                rows = 0;
            }
            EXPECT_EQ(kilometres, file.kilometres.size()) << where;
        };
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kScreen, true, true), L"5100");
        DrawingSeen seen;
        ReadDrawing(seen);
        if (HasFatalFailure() || IsSkipped()) return;
        expectPages(DrawnPages(seen), "drawn");
        // The note under the drawn table names each side's measure.
        EXPECT_TRUE(seen.BlockNames(L"天然方") && seen.BlockNames(L"压实方"));
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kWorkbook, true, true), L"5100");
        static const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
        if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
        suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(openpyxl, L"T:\\Prj\\路基土石方计算表.xlsx");
        for (auto& [at, value] : sheet.cells) value.erase(std::remove(value.begin(), value.end(), L'\r'), value.end());
        expectPages(WrittenPages(sheet), "workbook");
        EXPECT_EQ(sheet.At(4, 18), L"填方数量\n(立方米，压实方)");
        EXPECT_EQ(sheet.At(6, 21), L"本桩利用(天然方)");
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kDocument, true, true), L"5100");
        static const std::string docx = platform::test::PythonWithModule("docx");
        if (docx.empty()) SUITE_ORACLE_MISSING("python3-docx");
        expectPages(DocumentPages(suitetest::PythonDocxGrid(docx, L"T:\\Prj\\路基土石方计算表.docx")), "document");
    }
}

// The main road's earthwork results: a record at each station with its
// first cut and fill areas.
void WriteResults(const std::vector<Station>& stations) {
    HDM::CEwkDataArray records;
    for (const Station& s : stations) {
        HDM::CEwkData record;
        record.m_dStake = s.stake;
        record.m_bValid = true;
        record.m_dCutArea[0] = s.cutArea;
        record.m_dFillArea[0] = s.fillArea;
        records.Add(record);
    }
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
}

// The proportion file of the main road, each row of texts as the dialog's
// list shows them.
void WriteProportionRows(const std::vector<std::vector<const wchar_t*>>& rows) {
    std::vector<schedules::ProportionRow> written;
    for (const auto& cells : rows) {
        schedules::ProportionRow row;
        for (std::size_t c = 0; c < cells.size(); ++c) row[c] = cells[c];
        written.push_back(row);
    }
    ASSERT_TRUE(schedules::WriteProportionFile(L"T:\\Prj\\K1.ljtsf", written));
}

// What the table from the earthwork results shows of a stretch of natural
// cut `cut` and compacted fill `fill` with the class shares and the
// installed factors, every class usable: the fill served in place from the
// soil (each class's natural volume / its factor of compacted fill) first,
// then from the rock, a group serving part of what it could taking that
// part of its cut (natural); the rest of the fill a deficit (compacted),
// of the cut a surplus (natural).
Cells ResultsStretch(double length, double cut, double fill, const double (&share)[6]) {
    Cells cells;
    cells[3] = length;
    cells[4] = cut;
    cells[17] = fill;
    double groupCut[2] = {}, groupGives[2] = {};
    for (int k = 0; k < 6; ++k) {
        cells[5 + 2 * k] = share[k];
        cells[6 + 2 * k] = share[k] / 100 * cut;
        groupCut[k / 3] += share[k] / 100 * cut;
        groupGives[k / 3] += share[k] / 100 * cut / kFactor[k];
    }
    double lacking = fill;
    for (int g = 0; g < 2; ++g) {
        const double made = std::min(lacking, groupGives[g]);
        lacking -= made;
        cells[18 + g] = made;
        cells[20 + g] = groupGives[g] > 0 ? made / groupGives[g] * groupCut[g] : 0;
        cells[24 + g] = groupCut[g] - cells[20 + g];
    }
    cells[22] = lacking;
    return cells;
}

// The table from the earthwork results through the command, with the
// installed factors (1.23 … 0.92): drawn, in the workbook and in the
// document every stretch is the exact answer above and balances both sides
// in the measures its headings name (the in-place use natural beside the
// cut, compacted under the fill); the road passes K1+000 with no section
// there, so the stretch K0+990~K1+010 is shared at K1+000 by length, the
// first kilometre's subtotal holds its 1000 m and its own stretches, the
// second its 200 m.
TEST_F(LjtsfjsbRunTest, TheResultsTableBalancesInTheMeasuresItsHeadingsName) {
    // The first stretch's soil covers its fill, the second's soil and rock
    // cover part of it, the third lacks most, the last two have no fill.
    const std::vector<Station> stations = {{0, 50, 10},  {20, 50, 10},   {40, 10, 60},
                                           {990, 10, 60}, {1010, 30, 0}, {1200, 30, 0}};
    const double share[6] = {30, 20, 10, 20, 10, 10};
    WriteResults(stations);
    WriteProportionRows({{L"K0+000", L"K1+200", L"30", L"20", L"10", L"20", L"10", L"10", L"100", L"100", L"100",
                          L"100", L"100", L"100"}});
    // The stretches between the stations and K1+000, their volumes by their
    // share of length of the stations' average end areas.
    std::vector<Cells> expected;
    std::vector<std::wstring> stakes;
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station& a = stations[i];
        const Station& b = stations[i + 1];
        std::vector<double> ends = {a.stake, b.stake};
        if (a.stake < 1000 && 1000 < b.stake) ends.insert(ends.begin() + 1, 1000);
        for (std::size_t e = 0; e + 1 < ends.size(); ++e) {
            const double length = ends[e + 1] - ends[e];
            expected.push_back(ResultsStretch(length, (a.cutArea + b.cutArea) / 2 * length,
                                              (a.fillArea + b.fillArea) / 2 * length, share));
            stakes.push_back(StakeText(ends[e]));
        }
    }
    ASSERT_EQ(expected.size(), 6u);
    // The first stretch served in place from its soil alone, the second
    // from its soil whole and its rock whole: what the heading's measure
    // shows of them.
    EXPECT_NEAR(expected[0][18], 200, 1e-9);
    EXPECT_NEAR(expected[0][20], 200 / (300 / 1.23 + 200 / 1.16 + 100 / 1.09) * 600, 1e-9);
    EXPECT_NEAR(expected[1][20], 360, 1e-9);
    EXPECT_NEAR(expected[1][21], 240, 1e-9);
    EXPECT_NEAR(expected[1][19], 240 / 0.92, 1e-9);
    const std::vector<std::size_t> kilometreEnds = {4, 6}; // the stretches each kilometre closes after
    const auto expectPages = [&](const std::vector<PageSeen>& pages, const std::string& where) {
        std::size_t next = 0, kilometre = 0, pageStart = 0, kilometreStart = 0;
        const auto sums = [&](std::size_t from, std::size_t to) {
            Cells sum;
            for (std::size_t j = from; j < to; ++j)
                for (const auto& [column, value] : expected[j])
                    if (column < 5 || column > 16 || column % 2 == 0) sum[column] += value;
            return sum;
        };
        const auto expectSums = [&](const Cells& seen, const Cells& sum, const std::string& label) {
            ExpectMeasuredBalance(seen, label);
            for (const auto& [column, value] : sum)
                EXPECT_NEAR(seen.count(column) ? seen.at(column) : 0.0, value, 8 * kHalfThousandth)
                    << label << " column " << column;
        };
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::string page = where + " page " + std::to_string(p + 1);
            for (std::size_t j = 0; j < pages[p].stretches.size(); ++j, ++next) {
                ASSERT_LT(next, expected.size()) << page;
                const Cells& row = pages[p].stretches[j];
                const std::string stretch = page + " " + platform::WideToUtf8(pages[p].stakes[j]);
                EXPECT_EQ(pages[p].stakes[j], stakes[next]) << stretch;
                ExpectMeasuredBalance(row, stretch);
                for (const auto& [column, value] : expected[next])
                    EXPECT_NEAR(row.count(column) ? row.at(column) : 0.0, value, RowCellTolerance(column))
                        << stretch << " column " << column;
            }
            expectSums(pages[p].page, sums(pageStart, next), page + " 本页小计");
            pageStart = next;
            if (pages[p].kilometre.empty()) continue;
            ASSERT_LT(kilometre, kilometreEnds.size()) << page;
            EXPECT_EQ(next, kilometreEnds[kilometre]) << page << ": the kilometre's last stretch";
            expectSums(pages[p].kilometre, sums(kilometreStart, next), page + " 本公里小计");
            EXPECT_NEAR(pages[p].kilometre.at(3), kilometre == 0 ? 1000 : 200, kHalfThousandth) << page;
            kilometreStart = next;
            ++kilometre;
        }
        EXPECT_EQ(next, expected.size()) << where;
        EXPECT_EQ(kilometre, kilometreEnds.size()) << where;
    };
    EXPECT_EQ(RunResults(kScreen), L"5100");
    DrawingSeen seen;
    ReadDrawing(seen);
    if (HasFatalFailure() || IsSkipped()) return;
    expectPages(DrawnPages(seen), "drawn");
    EXPECT_TRUE(seen.BlockNames(L"天然方") && seen.BlockNames(L"压实方"));
    EXPECT_EQ(RunResults(kWorkbook), L"5100");
    static const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
    if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(openpyxl, L"T:\\Prj\\路基土石方计算表.xlsx");
    for (auto& [at, value] : sheet.cells) value.erase(std::remove(value.begin(), value.end(), L'\r'), value.end());
    expectPages(WrittenPages(sheet), "workbook");
    EXPECT_EQ(RunResults(kDocument), L"5100");
    static const std::string docx = platform::test::PythonWithModule("docx");
    if (docx.empty()) SUITE_ORACLE_MISSING("python3-docx");
    expectPages(DocumentPages(suitetest::PythonDocxGrid(docx, L"T:\\Prj\\路基土石方计算表.docx")), "document");
}

// Allocation files of a road of three kilometres, with a section at every
// kilometre (every 200 m) and without one (every 130 m, to K3+120), drawn
// with kilometre subtotals: every page to the road's end, each interval once
// in stake order (an interval across a kilometre split there) and each
// kilometre's subtotal once, over its own kilometre.
TEST_F(LjtsfjsbRunTest, EveryKilometrePageIsDrawnToTheRoadsEnd) {
    const struct {
        const char* what;
        int intervals;
        double step;
    } cases[] = {
        {"a section at each kilometre", 15, 200},
        {"no section at the kilometres", 24, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        suitetest::EraseEntities(Db());
        const double length = c.intervals * c.step;
        earthalloc::EwhJob job;
        std::vector<double> starts;
        for (int i = 0; i <= c.intervals; ++i) {
            job.sections.push_back({i * c.step, 3, 1});
            if (i < c.intervals) starts.push_back(i * c.step);
        }
        std::vector<double> kilometres;
        for (double km = 0; km < length; km += 1000) {
            kilometres.push_back(std::min(1000.0, length - km));
            if (std::find(starts.begin(), starts.end(), km) == starts.end()) starts.push_back(km);
        }
        std::sort(starts.begin(), starts.end());
        std::vector<std::wstring> expected;
        for (double start : starts) expected.push_back(StakeText(start));
        suitetest::WriteText(L"T:\\Prj\\K1.ewh", FileText(job));
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kScreen, true, true), L"5100");
        DrawingSeen seen;
        ReadDrawing(seen);
        if (HasFatalFailure() || IsSkipped()) return;
        std::vector<std::wstring> drawn;
        std::vector<double> subtotals;
        for (const PageSeen& page : DrawnPages(seen)) {
            for (std::size_t j = 0; j + 1 < page.stakes.size(); ++j) drawn.push_back(page.stakes[j]);
            if (!page.kilometre.empty()) subtotals.push_back(page.kilometre.count(3) ? page.kilometre.at(3) : 0.0);
        }
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(subtotals, kilometres);
    }
}

// An allocation file whose soil class rows leave the stretches from K0+040
// out (stations every 20 m to K0+080, cut area 3, fill area 1; one row of
// class Ⅰ alone to K0+040, or over the whole road): those stretches take the
// default classes, shown in their rows, and the command line and the table
// say which, under its page in the drawing, the workbook and the document;
// a file whose row covers the road says nothing.
TEST_F(LjtsfjsbRunTest, AllocationStretchesInNoSoilClassRowAreNamedWithTheirDefaultClasses) {
    const std::wstring told = L"土石方分类比例缺少";
    const std::wstring note =
        told + L"K0+040～K0+080：其挖方按默认比例土Ⅰ10%、土Ⅱ10%、土Ⅲ15%、石Ⅳ15%、石Ⅴ20%、石Ⅵ30%分类。";
    const double defaults[6] = {10, 10, 15, 15, 20, 30};
    for (const double end : {80.0, 40.0}) {
        SCOPED_TRACE(end);
        // Each file's table in a drawing of its own.
        suitetest::EraseEntities(Db());
        earthalloc::EwhJob job;
        for (int i = 0; i <= 4; ++i) job.sections.push_back({20.0 * i, 3, 1});
        CompositionRange range;
        range.start = 0;
        range.end = end;
        for (int k = 0; k < 6; ++k) {
            range.pair[k][0] = k == 0 ? 100 : 0;
            range.pair[k][1] = 100;
        }
        job.compositions.push_back(range);
        suitetest::WriteText(L"T:\\Prj\\K1.ewh", FileText(job));
        const bool named = end < 80;
        const std::vector<std::wstring> notes = named ? std::vector<std::wstring>{note} : std::vector<std::wstring>{};
        CommandLine();
        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kScreen), L"5100");
        EXPECT_EQ(CommandLine().find(note) != std::wstring::npos, named);
        DrawingSeen seen;
        ReadDrawing(seen);
        if (HasFatalFailure() || IsSkipped()) return;
        const std::vector<PageSeen> pages = DrawnPages(seen);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].stretches.size(), 4u);
        for (std::size_t j = 0; j < 4; ++j) {
            const Cells& row = pages[0].stretches[j];
            for (int k = 0; k < 6; ++k) {
                const double share = 20.0 * static_cast<double>(j) >= end ? defaults[k] : k == 0 ? 100 : 0;
                const auto at = [&row](int column) { return row.count(column) ? row.at(column) : 0.0; };
                EXPECT_NEAR(at(5 + 2 * k), share, kHalfThousandth) << "stretch " << j << " class " << k;
                EXPECT_NEAR(at(6 + 2 * k), share / 100 * 60, kHalfThousandth) << "stretch " << j << " class " << k;
            }
        }
        std::vector<std::wstring> drawn;
        for (const DrawingSeen::Text& t : seen.texts)
            if (t.text.find(told) != std::wstring::npos) drawn.push_back(t.text);
        for (const std::wstring& t : seen.blockTexts)
            if (t.find(told) != std::wstring::npos) drawn.push_back(t);
        EXPECT_EQ(drawn, notes) << "drawn";
        if (!named) continue;

        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kWorkbook), L"5100");
        static const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
        if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
        std::vector<std::wstring> written;
        for (const auto& [at, value] : suitetest::ReadXlsxSheet(openpyxl, L"T:\\Prj\\路基土石方计算表.xlsx").cells)
            if (value.find(told) != std::wstring::npos) written.push_back(value);
        EXPECT_EQ(written, notes) << "workbook";

        EXPECT_EQ(Run(L"T:\\Prj\\K1.ewh", kDocument), L"5100");
        static const std::string docx = platform::test::PythonWithModule("docx");
        if (docx.empty()) SUITE_ORACLE_MISSING("python3-docx");
        std::vector<std::wstring> paragraphs;
        for (const std::wstring& p : suitetest::PythonDocxParagraphs(docx, L"T:\\Prj\\路基土石方计算表.docx"))
            if (p.find(told) != std::wstring::npos) paragraphs.push_back(p);
        EXPECT_EQ(paragraphs, notes) << "document";
    }
}

// The soil class rows of the table from the earthwork results, through the
// dialog: a row whose stake cannot be read is named by its row and column
// and no table is made; a stake written as the road's tables write it is
// read as that stake; a stretch no row covers keeps its cut as surplus and
// its fill as deficit, and the command and the table say which stretches
// have no classes: a note under the drawn table, under the workbook's frame
// and after the document's page, none when every stretch has its classes.
// The records (K0+000 to K0+040, every 20 m) have cut area 3 and fill area 1.
TEST_F(LjtsfjsbRunTest, SoilClassRowsThatNameNoStakeAreNamedOrRead) {
    const std::wstring unclassed = L"土石方分类比例缺少";
    const struct {
        const char* what;
        std::vector<std::vector<const wchar_t*>> rows;
        const wchar_t* refused;    // the dialog's message; null: a table
        std::vector<bool> classed; // each stretch
        const wchar_t* told;       // the command line and the note name these stretches; null: none
    } cases[] = {
        {"stakes that are no stakes", {{L"abc", L"xyz", L"100", L"", L"", L"", L"", L"", L"100"}},
         L"第1行第1列的起始桩号“abc”不是桩号，请重新输入。", {}, nullptr},
        {"an end that is no stake", {{L"K0+000", L"K0+0x0", L"100", L"", L"", L"", L"", L"", L"100"}},
         L"第1行第2列的结束桩号“K0+0x0”不是桩号，请重新输入。", {}, nullptr},
        {"stakes as the tables write them",
         {{L"K0+000", L"K0+020", L"100", L"", L"", L"", L"", L"", L"100", L"100", L"100", L"100", L"100", L"100"}},
         nullptr, {true, false}, L"K0+020～K0+040"},
        {"no row", {}, nullptr, {false, false}, L"K0+000～K0+040"},
        {"a row over the whole road",
         {{L"K0+000", L"K0+040", L"100", L"", L"", L"", L"", L"", L"100", L"100", L"100", L"100", L"100", L"100"}},
         nullptr, {true, true}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        WriteResults({{0, 3, 1}, {20, 3, 1}, {40, 3, 1}});
        WriteProportionRows(c.rows);
        CommandLine();
        if (c.refused != nullptr) {
            Script(step::Lines({step::Check(CBl_tsfbDlg::IDC_RESULTS), L"ok", L"ok", L"cancel"}));
            EXPECT_EQ(Eval(L"(bl_lujitushifangjsb)"), L"-5002");
            EXPECT_TRUE(Shown(c.refused)) << platform::WideToUtf8(c.refused);
            EXPECT_TRUE(ReferencesOf(L"bl_ljtsfjsb_a3").empty());
            continue;
        }
        EXPECT_EQ(RunResults(kScreen), L"5100");
        const std::wstring said = CommandLine();
        // The note in the command line's words, and nothing of it when every
        // stretch has its classes.
        const std::wstring note =
            c.told != nullptr ? unclassed + c.told + L"：其挖方全部计为挖余，填方全部计为填缺。" : std::wstring();
        if (c.told != nullptr)
            EXPECT_NE(said.find(note), std::wstring::npos) << platform::WideToUtf8(said);
        else
            EXPECT_EQ(said.find(unclassed), std::wstring::npos) << platform::WideToUtf8(said);
        // The texts that speak of missing classes: the note alone, or none.
        const auto expectNote = [&](const std::vector<std::wstring>& notes, const char* where) {
            EXPECT_EQ(notes, c.told != nullptr ? std::vector<std::wstring>{note} : std::vector<std::wstring>{})
                << where;
        };
        // Printed, the table's one page with its note on it.
        const auto expectPrinted = [&](const std::wstring& path, const char* where) {
            if (c.told == nullptr) return;
            suitetest::PrintedFile printed;
            if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
            const std::vector<std::wstring> pages = printed.Pages();
            ASSERT_EQ(pages.size(), 1u) << where;
            // The printed text parts the words from the stakes.
            for (const std::wstring& words : {unclassed, std::wstring(c.told), std::wstring(L"其挖方全部计为挖余")})
                EXPECT_NE(pages[0].find(words), std::wstring::npos)
                    << where << ": " << platform::WideToUtf8(words) << " in " << platform::WideToUtf8(pages[0]);
        };
        DrawingSeen seen;
        ReadDrawing(seen);
        if (HasFatalFailure() || IsSkipped()) return;
        const std::vector<PageSeen> pages = DrawnPages(seen);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].stretches.size(), c.classed.size());
        for (std::size_t j = 0; j < c.classed.size(); ++j) {
            const Cells& row = pages[0].stretches[j];
            const std::string where = "stretch " + std::to_string(j);
            const auto at = [&row](int column) { return row.count(column) ? row.at(column) : 0.0; };
            ExpectMeasuredBalance(row, where);
            EXPECT_NEAR(at(4), 60, kHalfThousandth) << where;
            EXPECT_NEAR(at(17), 20, kHalfThousandth) << where;
            if (c.classed[j]) {
                // Class Ⅰ at 1.23: the fill served whole by 20 × 1.23 of its cut.
                EXPECT_NEAR(at(5), 100, kHalfThousandth) << where << ": class Ⅰ";
                EXPECT_NEAR(at(18), 20, kHalfThousandth) << where << ": its fill served in place";
                EXPECT_NEAR(at(20), 20 * 1.23, kHalfThousandth) << where << ": the cut it took";
                EXPECT_NEAR(at(24), 60 - 20 * 1.23, 3 * kHalfThousandth) << where << ": the rest a surplus";
            } else {
                EXPECT_EQ(row.count(5), 0u) << where << ": no classes";
                EXPECT_NEAR(at(22), 20, kHalfThousandth) << where << ": the fill a deficit";
                EXPECT_NEAR(at(24), 60, kHalfThousandth) << where << ": the cut a surplus";
            }
        }
        // Drawn: the note below the table block, within the page's width.
        std::vector<std::wstring> notes;
        double width = 0;
        for (double w : kWidths) width += w;
        for (const DrawingSeen::Text& t : seen.texts)
            if (t.text.find(unclassed) != std::wstring::npos) {
                notes.push_back(t.text);
                EXPECT_LT(t.y, seen.centreY - kTableHeight / 2 * seen.unit) << "under the table";
                EXPECT_LT(std::fabs(t.x - seen.centreX), width / 2 * seen.unit) << "under the table";
            }
        for (const std::wstring& t : seen.blockTexts)
            if (t.find(unclassed) != std::wstring::npos) notes.push_back(t);
        expectNote(notes, "drawn");

        // The workbook: the note on the line under the frame, below the
        // subtotal rows.
        EXPECT_EQ(RunResults(kWorkbook), L"5100");
        static const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
        if (openpyxl.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
        suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(openpyxl, L"T:\\Prj\\路基土石方计算表.xlsx");
        for (auto& [at, value] : sheet.cells) value.erase(std::remove(value.begin(), value.end(), L'\r'), value.end());
        ASSERT_EQ(WrittenPages(sheet).size(), 1u);
        long subtotals = 0;
        for (const auto& [at, value] : sheet.cells)
            if (at.second == 1 && (value == L"本页小计" || value == L"本公里小计")) subtotals = std::max(subtotals, at.first);
        EXPECT_GT(subtotals, 0);
        notes.clear();
        for (const auto& [at, value] : sheet.cells)
            if (value.find(unclassed) != std::wstring::npos) {
                notes.push_back(value);
                EXPECT_GT(at.first, subtotals) << "under the subtotals";
            }
        expectNote(notes, "workbook");
        expectPrinted(L"T:\\Prj\\路基土石方计算表.xlsx", "workbook");

        // The document: a paragraph after the page's tables.
        EXPECT_EQ(RunResults(kDocument), L"5100");
        static const std::string docx = platform::test::PythonWithModule("docx");
        if (docx.empty()) SUITE_ORACLE_MISSING("python3-docx");
        const std::wstring document = L"T:\\Prj\\路基土石方计算表.docx";
        ASSERT_EQ(DocumentPages(suitetest::PythonDocxGrid(docx, document)).size(), 1u);
        notes.clear();
        for (const std::wstring& p : suitetest::PythonDocxParagraphs(docx, document))
            if (p.find(unclassed) != std::wstring::npos) notes.push_back(p);
        expectNote(notes, "document");
        expectPrinted(document, "document");
    }
}

} // namespace
