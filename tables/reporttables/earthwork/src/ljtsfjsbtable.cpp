// The subgrade earth and rock table: its rows from the earthwork results or
// the allocation model, its pages and its table file.
#include "reporttables/earthwork/ljtsfjsbtable.h"

#include "schedules/generators/ewkrows.h"
#include "schedules/generators/subgradeewkrows.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/earthalloc.h"

#include "commonkit/strtools.h"

#include "base/winconst.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Turns earthwork rows into the quoted text lines of a paged quantity table. CalcFromEwk or
// ReadAllocation hands m_rows over to be filled, and ReadAllocation also takes in haul steps and
// allocation records. WriteTempFile then has TableLines split the rows with Pages and pass the
// pages to WritePage in order, because m_kmTotals carries the open kilometre's sums from page to
// page. A row goes through RowSums to numbers, through QuantityCells to text cells and through a
// column list to fields. Neighbouring pages share a station row, which closes one page without
// quantities and opens the next with them.
constexpr int kLjtsfjsbClasses = 6;
// The steps' distances are in metres, the total haul in m³·km.
constexpr double kLjtsfjsbMetresPerKm = 1000;

// The drawn columns of a row line's fields before its page-end flag, and of
// a subtotal line's fields after its label. The long haul, the total haul
// and a subtotal's fill made in place come last so that the fields before
// them stand where older files had them.
constexpr int kLjtsfjsbRowColumns[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                       17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 26, 31, 32};
// The extra field is the flag WritePage adds after the 33 columns. A column added without changing
// kLjtsfjsbRowFields stops the build here.
static_assert(std::size(kLjtsfjsbRowColumns) + 1 == kLjtsfjsbRowFields);
constexpr int kLjtsfjsbSubtotalColumns[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                            20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 26, 31, 32, 18, 19};
static_assert(std::size(kLjtsfjsbSubtotalColumns) + 1 == kLjtsfjsbSubtotalFields);

// A line of quoted fields separated by one blank.
CString LjtsfjsbQuotedLine(const CStringArray& fields) {
    // An empty field is still written as a pair of quotes, so the fields after it keep their
    // position.
    CString line;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        if (i > 0) line += L' ';
        line += L'"' + fields[i] + L'"';
    }
    return line;
}

} // namespace

// Does no rounding of its own: under m_bInteger the figures were made whole in RowSums. A new
// quantity must be added here too, or it drops out of the page and kilometre subtotals.
void LjtsfjsbSums::Add(const LjtsfjsbSums& other) {
    length += other.length;
    cut += other.cut;
    for (int k = 0; k < kLjtsfjsbClasses; ++k)
        classes[k] += other.classes[k];
    fill += other.fill;
    soilInPlace += other.soilInPlace;
    rockInPlace += other.rockInPlace;
    soilFilledInPlace += other.soilFilledInPlace;
    rockFilledInPlace += other.rockFilledInPlace;
    fillDeficit += other.fillDeficit;
    rockDeficit += other.rockDeficit;
    soilSurplus += other.soilSurplus;
    rockSurplus += other.rockSurplus;
    borrow += other.borrow;
    borrowRock += other.borrowRock;
    spoil += other.spoil;
    rockSpoil += other.rockSpoil;
    longHaul += other.longHaul;
    haulSoil += other.haulSoil;
    haulRock += other.haulRock;
}

// The precision goes through a local so that m_nDecimals keeps its preset value when GetDimPrec
// returns false.
CLuJiTuShiFangJSB::CLuJiTuShiFangJSB() {
    m_stakeFormat.GetSet();
    int decimals = m_nDecimals;
    if (DL::GetDimPrec(decimals)) m_nDecimals = decimals;
    m_nClassDecimals = m_nDecimals;
}

// Leaves m_steps and m_allocations alone. While they are empty, AddHauls yields 0, the haul cells
// stay blank and the allocation line has no text.
void CLuJiTuShiFangJSB::CalcFromEwk(const EarthProArray& proportions) {
    schedules::SubgradeEwkDrawRows(m_records, proportions, m_factors, m_bTopsoil != 0,
                                   schedules::kReportSubgradeEwkRule, m_rows);
}

// Clears the results of an earlier read first, so a failed read cannot leave old rows behind.
// Success is judged by m_rows and not by ReadFile, so a model that reads well but gives no rows
// returns false too. A null fault means the caller does not want the reason.
bool CLuJiTuShiFangJSB::ReadAllocation(const CString& path, CString* fault) {
    m_rows.RemoveAll();
    m_allocations.RemoveAll();
    m_steps.RemoveAll();
    m_strUnclassed.Empty();
    if (fault) fault->Empty();
    CAllocationEwkFile model;
    if (model.ReadFile(path)) {
        // A row's spoil is the model's: the soil and the rock left after
        // in-place use and long hauls, each in its own column.
        model.GetDrawData(m_rows, m_allocations);
        m_steps.Copy(model.Steps());
        // A stretch no proportion row covers took the default classes: the
        // table says so under its rows.
        m_strUnclassed = schedules::DefaultClassText(model.DefaultClassIntervals(), [this](double stake) { return S(stake); });
    }
    if (!m_rows.IsEmpty()) return true;
    if (fault) *fault = model.NoTableText(path.GetString()).c_str();
    return false;
}

bool CLuJiTuShiFangJSB::AtKilometre(double stake) const {
    return schedules::AtWholeKilometre(m_brokenChain, stake);
}

// The table's last row closes a kilometre wherever it lies, so a final partial kilometre still
// gets its subtotal and m_kmTotals is reset when the last page is done.
bool CLuJiTuShiFangJSB::ClosesKilometre(int last) const {
    const double stake = m_rows[last].m_stake;
    const double tableEnd = m_rows[m_rows.GetSize() - 1].m_stake;
    return AtKilometre(stake) || std::fabs(stake - tableEnd) <= DL::GetDoublePrec(-1);
}

// Splits the rows into index pairs, where the last row of one pair is the first of the next: five
// rows at three a page give (0, 2) and (2, 4). Fewer than two rows give no page. rowsPerPage must
// be at least 2; with 1 the inner loop stops at once and i never moves on.
std::vector<std::pair<int, int>> CLuJiTuShiFangJSB::Pages(int rowsPerPage) const {
    std::vector<std::pair<int, int>> pages;
    const int n = static_cast<int>(m_rows.GetSize());
    int i = 0;
    while (i < n - 1) {
        const int first = i;
        int held = 1;
        for (;;) {
            if (held % rowsPerPage == 0 || held >= n) break;
            if (++i >= n) break;
            ++held;
            // Tested after i has moved, so a page that starts on a whole kilometre does not end on
            // its own first row.
            if (m_bPerKm && AtKilometre(m_rows[i].m_stake)) break;
        }
        // The inner loop can leave i at n: a page that starts at row 2 of 5 with room for ten
        // steps on to 5 before it stops. This brings it back to 4.
        i = std::min(i, n - 1);
        pages.emplace_back(first, i);
    }
    return pages;
}

CString CLuJiTuShiFangJSB::F(double value) const {
    return DL::FormatString(value, m_nDecimals, false);
}

CString CLuJiTuShiFangJSB::V(double value) const {
    return F(DL::SetDblPrec(value, m_bInteger ? 0 : m_nDecimals));
}

CString CLuJiTuShiFangJSB::S(double stake) const {
    CString letter;
    return DL::StakeToFullDimStr(m_stakeFormat, m_brokenChain.AdjustStake(stake, letter));
}

// Volumes follow m_bInteger; a percentage is formatted with m_nClassDecimals even when the volumes
// are made whole.
CString CLuJiTuShiFangJSB::ClassNumber(double value, bool volume) const {
    if (volume) value = DL::SetDblPrec(value, m_bInteger ? 0 : m_nClassDecimals);
    return DL::FormatString(value, m_nClassDecimals, false);
}

// Rounding before adding keeps a subtotal equal to the sum of rounded rows: 10.4 and 10.4 count as
// 10 and 10 and give 20, not 21.
double CLuJiTuShiFangJSB::SumValue(double value) const {
    return m_bInteger ? DL::SetDblPrec(value, 0) : value;
}

LjtsfjsbSums CLuJiTuShiFangJSB::RowSums(const CTsfjsDrawData& row) const {
    LjtsfjsbSums sums;
    sums.length = row.m_length;
    sums.cut = SumValue(row.m_cutVolume);
    if (row.m_classVolume.GetSize() == kLjtsfjsbClasses)
        for (int k = 0; k < kLjtsfjsbClasses; ++k)
            sums.classes[k] = SumValue(row.m_classVolume[k]);
    sums.fill = SumValue(row.m_fillVolume);
    sums.soilInPlace = SumValue(row.m_soilInPlace);
    sums.rockInPlace = SumValue(row.m_rockInPlace);
    sums.soilFilledInPlace = SumValue(row.m_soilFilledInPlace);
    sums.rockFilledInPlace = SumValue(row.m_rockFilledInPlace);
    sums.fillDeficit = SumValue(row.m_deficitSoil);
    sums.rockDeficit = SumValue(row.m_deficitRock);
    sums.soilSurplus = SumValue(row.m_soilSurplus);
    sums.rockSurplus = SumValue(row.m_rockSurplus);
    sums.borrow = SumValue(row.m_borrowSoil);
    sums.borrowRock = SumValue(row.m_borrowRock);
    sums.spoil = SumValue(row.m_spoilSoil);
    sums.rockSpoil = SumValue(row.m_spoilRock);
    AddHauls(row, sums);
    return sums;
}

// Fills cells 0 to 2, which WritePage copies over a row's quantity cells. Without a section the
// two areas stay blank instead of showing zero.
LjtsfjsbCells CLuJiTuShiFangJSB::StationCells(const CTsfjsDrawData& row) const {
    LjtsfjsbCells cells;
    cells[0] = S(row.m_stake);
    if (row.m_hasSection) {
        cells[1] = F(row.m_cutArea);
        cells[2] = F(row.m_fillArea);
    }
    return cells;
}

// Serves rows and subtotals alike. A null row means a subtotal, which takes its figures from sums
// and has no class percentages. Cells 0 to 2 are left for StationCells.
LjtsfjsbCells CLuJiTuShiFangJSB::QuantityCells(const LjtsfjsbSums& sums, const CTsfjsDrawData* row) const {
    LjtsfjsbCells cells;
    cells[3] = F(sums.length);
    cells[4] = V(sums.cut);
    // A row shows what the shared rule gives it (each side balancing as it
    // is read); a subtotal its sums.
    const schedules::ShownQuantities shown =
        row != nullptr ? schedules::ShownBalance(*row, m_bInteger ? 0 : m_nDecimals, m_bInteger ? 0 : m_nClassDecimals)
                       : schedules::ShownQuantities();
    // Class k has its percentage in cell 3 + 2k and its volume in cell 4 + 2k, so class 1 takes 5
    // and 6, and class 6 takes 15 and 16, just before the fill in 17.
    for (int k = 1; k <= kLjtsfjsbClasses; ++k) {
        if (row != nullptr && !(shown.classed && shown.classShown[k - 1])) continue;
        if (row != nullptr) cells[3 + 2 * k] = ClassNumber(row->m_classPercent[k - 1], false);
        cells[4 + 2 * k] = ClassNumber(row != nullptr ? shown.classVolumes[k - 1] : sums.classes[k - 1], true);
    }
    cells[17] = V(sums.fill);
    // The in-place use on both sides: the fill it makes (compacted) and the
    // cut it takes (natural).
    cells[18] = V(sums.soilFilledInPlace);
    cells[20] = V(sums.soilInPlace);
    if (row == nullptr || shown.rockInPlace) {
        cells[19] = V(sums.rockFilledInPlace);
        cells[21] = V(sums.rockInPlace);
    }
    // A row shows one deficit figure in cell 22 and leaves 23 blank; a subtotal splits soil and
    // rock over the two.
    cells[22] = V(row != nullptr ? shown.deficit : sums.fillDeficit);
    if (row == nullptr) cells[23] = V(sums.rockDeficit);
    cells[24] = V(row != nullptr ? shown.soilSurplus : sums.soilSurplus);
    if (row == nullptr || shown.rockSurplusShown) cells[25] = V(row != nullptr ? shown.rockSurplus : sums.rockSurplus);
    // The long haul stands on the row's line of the schematic's column.
    const std::pair<int, double> positive[] = {{kLjtsfjsbMapColumn, sums.longHaul},
                                               {27, sums.borrow},
                                               {28, sums.borrowRock},
                                               {29, sums.spoil},
                                               {30, sums.rockSpoil},
                                               {31, sums.haulSoil},
                                               {32, sums.haulRock}};
    for (const auto& [column, value] : positive)
        if (value > 0) cells[static_cast<std::size_t>(column)] = V(value);
    return cells;
}

// Gives the row its share of the allocation steps whose stretch equals or contains it; other steps
// add nothing. For a step from 1000 to 2500 with 300 m³ of soil, a row from 1000 to 2000 takes
// 1000/1500 of it, 200 m³, and a distance of 1200 m makes that 240 m³·km.
void CLuJiTuShiFangJSB::AddHauls(const CTsfjsDrawData& row, LjtsfjsbSums& sums) const {
    const double p = DL::GetDoublePrec(-1);
    const auto same = [p](double a, double b) { return std::fabs(a - b) <= p; };
    const double end = row.m_stake + row.m_length;
    double longHaul = 0, soil = 0, rock = 0;
    // The part of a step's stretch the row is: the whole of it, or of a
    // stretch split at a kilometre the row's share by length; 0 for none.
    const auto part = [&](double start, double stop) {
        if (same(start, row.m_stake) && same(stop, end)) return 1.0;
        // The length test keeps a step of no length from dividing by zero.
        const bool within = start <= row.m_stake + p && end <= stop + p && stop - start > p;
        return within ? (end - row.m_stake) / (stop - start) : 0.0;
    };
    for (INT_PTR i = 0; i < m_steps.GetSize(); ++i) {
        const OneAllocationData& step = m_steps[i];
        // A haul or a spoil leaves the stretch's cut; a borrow reaches its fill.
        const bool leaving = step.m_kind == CAllocationEwkFile::kHaul || step.m_kind == CAllocationEwkFile::kSpoil;
        const double share = leaving ? part(step.m_cutStart, step.m_cutEnd)
                             : step.m_kind == CAllocationEwkFile::kBorrow ? part(step.m_fillStart, step.m_fillEnd)
                                                                          : 0.0;
        if (share == 0.0) continue;
        // The long haul counts hauls alone, while the two m³·km figures also take in borrow and
        // spoil.
        if (step.m_kind == CAllocationEwkFile::kHaul) longHaul += share * (step.m_soil + step.m_rock);
        soil += share * step.m_soil * step.m_value / kLjtsfjsbMetresPerKm;
        rock += share * step.m_rock * step.m_value / kLjtsfjsbMetresPerKm;
    }
    sums.longHaul = SumValue(longHaul);
    sums.haulSoil = SumValue(soil);
    sums.haulRock = SumValue(rock);
}

void CLuJiTuShiFangJSB::AddSubtotalLine(const wchar_t* label, const LjtsfjsbSums& sums, CStringArray& lines) const {
    const LjtsfjsbCells cells = QuantityCells(sums, nullptr);
    CStringArray fields;
    fields.Add(label);
    for (int column : kLjtsfjsbSubtotalColumns)
        fields.Add(cells[static_cast<std::size_t>(column)]);
    lines.Add(LjtsfjsbQuotedLine(fields));
}

// Writes the rows from first up to but not including last, then the closing station, the page
// subtotal, the kilometre subtotal and the allocation text, so page (0, 2) makes six lines. The
// closing row's quantities belong to the stretch after it and are counted on the next page; adding
// them here would count them twice.
void CLuJiTuShiFangJSB::WritePage(int first, int last, CStringArray& lines) {
    LjtsfjsbSums page;
    for (int j = first; j < last; ++j) {
        const CTsfjsDrawData& row = m_rows[j];
        const LjtsfjsbSums quantities = RowSums(row);
        LjtsfjsbCells cells = QuantityCells(quantities, &row);
        const LjtsfjsbCells station = StationCells(row);
        std::copy(station.begin(), station.begin() + 3, cells.begin());
        CStringArray fields;
        for (int column : kLjtsfjsbRowColumns)
            fields.Add(cells[static_cast<std::size_t>(column)]);
        fields.Add(L"0");
        lines.Add(LjtsfjsbQuotedLine(fields));
        page.Add(quantities);
    }
    const CTsfjsDrawData& closing = m_rows[last];
    const LjtsfjsbCells station = StationCells(closing);
    CStringArray fields;
    for (int k = 0; k < 3; ++k)
        fields.Add(station[static_cast<std::size_t>(k)]);
    for (int k = 3; k < 18; ++k)
        fields.Add(L"");
    const bool kilometre = AtKilometre(closing.m_stake);
    // The flag marks a whole kilometre and stays 0 at a table end that is not one, unlike the test
    // in ClosesKilometre.
    fields.Add(kilometre ? L"1" : L"0");
    lines.Add(LjtsfjsbQuotedLine(fields));

    AddSubtotalLine(L"本页小计", page, lines);
    // The page joins the running total before the test, so a kilometre that ends here includes
    // this page.
    m_kmTotals.Add(page);
    if (ClosesKilometre(last)) {
        AddSubtotalLine(L"本公里小计", m_kmTotals, lines);
        m_kmTotals = LjtsfjsbSums();
    } else {
        // An open kilometre still gets its line, with blank fields, so that the same number of
        // lines follows the rows on each page.
        CStringArray empty;
        empty.Add(L"本公里小计");
        for (std::size_t k = 1; k < kLjtsfjsbSubtotalFields; ++k)
            empty.Add(L"");
        lines.Add(LjtsfjsbQuotedLine(empty));
    }
    CStringArray allocation;
    allocation.Add(L"纵向调配示意");
    allocation.Add(GetAllocationText(m_rows[first].m_stake, closing.m_stake));
    lines.Add(LjtsfjsbQuotedLine(allocation));
}

void CLuJiTuShiFangJSB::TableLines(CStringArray& lines) {
    CStringArray name;
    name.Add(m_strRoadName);
    lines.Add(LjtsfjsbQuotedLine(name));
    if (!m_strUnclassed.IsEmpty()) {
        CStringArray note;
        note.Add(kLjtsfjsbTableNoteLabel);
        note.Add(m_strUnclassed);
        note.Add(L"");
        lines.Add(LjtsfjsbQuotedLine(note));
    }
    for (const auto& [first, last] : Pages(kFileRowsPerPage))
        WritePage(first, last, lines);
}

bool CLuJiTuShiFangJSB::WriteTempFile(const reporttables::CTableTempFile& file) {
    CStringArray lines;
    TableLines(lines);
    if (file.WriteLines(lines)) return true;
    MessageBox(nullptr, L"创建文件：" + file.Path() + L"失败，请重试。", L"Tarvel提示", MB_ICONERROR);
    return false;
}

// Takes the whole span over cut and fill, so a haul is also listed on pages it passes across: cut
// 100 to 200 with fill 900 to 1000 meets a page from 400 to 600. Touching at an end counts.
bool CLuJiTuShiFangJSB::MeetsStretch(const OneAllocationData& record, double a, double b) {
    const double lo = std::min(record.m_cutStart, record.m_fillStart);
    const double hi = std::max(record.m_cutEnd, record.m_fillEnd);
    return hi >= a && lo <= b;
}

CString CLuJiTuShiFangJSB::GetAllocationText(double a, double b) const {
    CString text;
    for (INT_PTR i = 0; i < m_allocations.GetSize(); ++i) {
        const OneAllocationData& record = m_allocations[i];
        if (!MeetsStretch(record, a, b)) continue;
        CString item;
        switch (record.m_kind) {
        case CAllocationEwkFile::kHaul:
            item.Format(L"远运利用%s～%s调运到%s～%s", S(record.m_cutStart).GetString(),
                        S(record.m_cutEnd).GetString(), S(record.m_fillStart).GetString(),
                        S(record.m_fillEnd).GetString());
            break;
        case CAllocationEwkFile::kBorrow:
            // The pit is named by one stake, the middle of the record's cut range; a spoil pit
            // takes the middle of the fill range.
            item.Format(L"从借土坑%s借土运到%s～%s", S((record.m_cutStart + record.m_cutEnd) / 2).GetString(),
                        S(record.m_fillStart).GetString(), S(record.m_fillEnd).GetString());
            break;
        case CAllocationEwkFile::kSpoil:
            item.Format(L"将%s～%s弃方运到弃土坑%s", S(record.m_cutStart).GetString(), S(record.m_cutEnd).GetString(),
                        S((record.m_fillStart + record.m_fillEnd) / 2).GetString());
            break;
        // The continue acts on the loop, so a record of another kind adds neither text nor
        // separator.
        default:
            continue;
        }
        if (record.m_soil > 0) item += L"，运土" + DL::FormatString(record.m_soil, m_nDecimals, true);
        if (record.m_rock > 0) item += L"，运石" + DL::FormatString(record.m_rock, m_nDecimals, true);
        text += L"|" + item;
    }
    text.TrimLeft(L'|');
    return text;
}
