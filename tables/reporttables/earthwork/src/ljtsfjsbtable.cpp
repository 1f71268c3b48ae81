// The subgrade earth and rock table: its rows from the earthwork results or
// the allocation model, its pages and its table file.
#include "reporttables/earthwork/ljtsfjsbtable.h"

#include "schedules/generators/ewkrows.h"
#include "schedules/generators/subgradeewkrows.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "commonkit/strtools.h"

#include "base/winconst.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLjtsfjsbClasses = 6;
// The steps' distances are in metres, the total haul in m³·km.
constexpr double kLjtsfjsbMetresPerKm = 1000;

// A line of quoted fields separated by one blank.
CString LjtsfjsbQuotedLine(const CStringArray& fields) {
    CString line;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        if (i > 0) line += L' ';
        line += L'"' + fields[i] + L'"';
    }
    return line;
}

} // namespace

void LjtsfjsbSums::Add(const LjtsfjsbSums& other) {
    length += other.length;
    cut += other.cut;
    for (int k = 0; k < kLjtsfjsbClasses; ++k)
        classes[k] += other.classes[k];
    fill += other.fill;
    soilInPlace += other.soilInPlace;
    rockInPlace += other.rockInPlace;
    fillDeficit += other.fillDeficit;
    rockDeficit += other.rockDeficit;
    soilSurplus += other.soilSurplus;
    rockSurplus += other.rockSurplus;
    borrow += other.borrow;
    borrowDistance += other.borrowDistance;
    spoil += other.spoil;
    rockSpoil += other.rockSpoil;
    longHaul += other.longHaul;
    haulSoil += other.haulSoil;
    haulRock += other.haulRock;
}

CLuJiTuShiFangJSB::CLuJiTuShiFangJSB() {
    m_stakeFormat.GetSet();
    int decimals = m_nDecimals;
    if (DL::GetDimPrec(decimals)) m_nDecimals = decimals;
    m_nClassDecimals = m_nDecimals;
}

void CLuJiTuShiFangJSB::CalcFromEwk(const EarthProArray& proportions) {
    schedules::SubgradeEwkDrawRows(m_records, proportions, m_factors, m_bTopsoil != 0,
                                   schedules::kReportSubgradeEwkRule, m_rows);
}

bool CLuJiTuShiFangJSB::ReadAllocation(const CString& path) {
    m_rows.RemoveAll();
    m_allocations.RemoveAll();
    m_steps.RemoveAll();
    CAllocationEwkFile model;
    if (!model.ReadFile(path)) return false;
    model.GetDrawData(m_rows, m_allocations);
    m_steps.Copy(model.Steps());
    // A row's spoil: its cut surplus after in-place use less what is moved
    // away from it.
    const double p = DL::GetDoublePrec(-1);
    const OneAllocationArray& steps = model.Steps();
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
        CTsfjsDrawData& row = m_rows[i];
        double leaving = 0;
        for (INT_PTR k = 0; k < steps.GetSize(); ++k)
            if (steps[k].m_kind == CAllocationEwkFile::kHaul && std::fabs(steps[k].m_cutStart - row.m_stake) <= p)
                leaving += steps[k].m_soil + steps[k].m_rock;
        row.m_spoilSoil = std::max(0.0, row.m_soilSurplus + row.m_rockSurplus - leaving);
    }
    return true;
}

bool CLuJiTuShiFangJSB::AtKilometre(double stake) const {
    return schedules::AtWholeKilometre(m_brokenChain, stake);
}

bool CLuJiTuShiFangJSB::ClosesKilometre(int last) const {
    const double stake = m_rows[last].m_stake;
    const double tableEnd = m_rows[m_rows.GetSize() - 1].m_stake;
    return AtKilometre(stake) || std::fabs(stake - tableEnd) <= DL::GetDoublePrec(-1);
}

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
            if (m_bPerKm && AtKilometre(m_rows[i].m_stake)) break;
        }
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

CString CLuJiTuShiFangJSB::ClassNumber(double value, bool volume) const {
    if (volume) value = DL::SetDblPrec(value, m_bInteger ? 0 : m_nClassDecimals);
    return DL::FormatString(value, m_nClassDecimals, false);
}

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
    sums.fillDeficit = SumValue(row.m_deficitSoil);
    sums.rockDeficit = SumValue(row.m_deficitRock);
    sums.soilSurplus = SumValue(row.m_soilSurplus);
    sums.rockSurplus = SumValue(row.m_rockSurplus);
    sums.borrow = SumValue(row.m_borrowSoil);
    sums.borrowDistance = SumValue(row.m_borrowRock);
    sums.spoil = SumValue(row.m_spoilSoil);
    sums.rockSpoil = SumValue(row.m_spoilRock);
    AddHauls(row, sums);
    return sums;
}

void CLuJiTuShiFangJSB::AddHauls(const CTsfjsDrawData& row, LjtsfjsbSums& sums) const {
    const double p = DL::GetDoublePrec(-1);
    const auto same = [p](double a, double b) { return std::fabs(a - b) <= p; };
    const double end = row.m_stake + row.m_length;
    double longHaul = 0, soil = 0, rock = 0;
    for (INT_PTR i = 0; i < m_steps.GetSize(); ++i) {
        const OneAllocationData& step = m_steps[i];
        // A haul or a spoil leaves the stretch's cut; a borrow reaches its fill.
        const bool leaves =
            (step.m_kind == CAllocationEwkFile::kHaul || step.m_kind == CAllocationEwkFile::kSpoil) &&
            same(step.m_cutStart, row.m_stake) && same(step.m_cutEnd, end);
        const bool reaches = step.m_kind == CAllocationEwkFile::kBorrow &&
                             same(step.m_fillStart, row.m_stake) && same(step.m_fillEnd, end);
        if (!leaves && !reaches) continue;
        if (step.m_kind == CAllocationEwkFile::kHaul) longHaul += step.m_soil + step.m_rock;
        soil += step.m_soil * step.m_value / kLjtsfjsbMetresPerKm;
        rock += step.m_rock * step.m_value / kLjtsfjsbMetresPerKm;
    }
    sums.longHaul = SumValue(longHaul);
    sums.haulSoil = SumValue(soil);
    sums.haulRock = SumValue(rock);
}

void CLuJiTuShiFangJSB::AddSubtotalLine(const wchar_t* label, const LjtsfjsbSums& sums, CStringArray& lines) const {
    CStringArray fields;
    fields.Add(label);
    fields.Add(F(sums.length));
    fields.Add(V(sums.cut));
    for (double volume : sums.classes) {
        fields.Add(L"");
        fields.Add(ClassNumber(volume, true));
    }
    for (double value : {sums.fill, sums.soilInPlace, sums.rockInPlace, sums.fillDeficit, sums.rockDeficit,
                         sums.soilSurplus, sums.rockSurplus})
        fields.Add(V(value));
    for (double value : {sums.borrow, sums.borrowDistance, sums.spoil, sums.rockSpoil})
        fields.Add(value > 0 ? V(value) : CString());
    lines.Add(LjtsfjsbQuotedLine(fields));
}

void CLuJiTuShiFangJSB::WritePage(int first, int last, CStringArray& lines) {
    LjtsfjsbSums page;
    for (int j = first; j < last; ++j) {
        const CTsfjsDrawData& row = m_rows[j];
        CStringArray fields;
        fields.Add(S(row.m_stake));
        fields.Add(F(row.m_cutArea));
        fields.Add(F(row.m_fillArea));
        fields.Add(F(row.m_length));
        fields.Add(V(row.m_cutVolume));
        const bool classes = row.m_classPercent.GetSize() == kLjtsfjsbClasses &&
                             row.m_classVolume.GetSize() == kLjtsfjsbClasses;
        for (int k = 0; k < kLjtsfjsbClasses; ++k) {
            fields.Add(classes ? ClassNumber(row.m_classPercent[k], false) : CString());
            fields.Add(classes ? ClassNumber(row.m_classVolume[k], true) : CString());
        }
        fields.Add(V(row.m_fillVolume));
        fields.Add(L"");
        fields.Add(L"");
        for (double value : {row.m_soilInPlace, row.m_rockInPlace, row.m_deficitSoil, row.m_deficitRock,
                             row.m_soilSurplus, row.m_rockSurplus, row.m_borrowSoil, row.m_borrowRock, row.m_spoilSoil,
                             row.m_spoilRock})
            fields.Add(V(value));
        fields.Add(L"0");
        lines.Add(LjtsfjsbQuotedLine(fields));
        page.Add(RowSums(row));
    }
    const CTsfjsDrawData& closing = m_rows[last];
    CStringArray fields;
    fields.Add(S(closing.m_stake));
    fields.Add(F(closing.m_cutArea));
    fields.Add(F(closing.m_fillArea));
    for (int k = 3; k < 18; ++k)
        fields.Add(L"");
    const bool kilometre = AtKilometre(closing.m_stake);
    fields.Add(kilometre ? L"1" : L"0");
    lines.Add(LjtsfjsbQuotedLine(fields));

    AddSubtotalLine(L"本页小计", page, lines);
    m_kmTotals.Add(page);
    if (ClosesKilometre(last)) {
        AddSubtotalLine(L"本公里小计", m_kmTotals, lines);
        m_kmTotals = LjtsfjsbSums();
    } else {
        CStringArray empty;
        empty.Add(L"本公里小计");
        for (int k = 1; k < 26; ++k)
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
            item.Format(L"从借土坑%s借土运到%s～%s", S((record.m_cutStart + record.m_cutEnd) / 2).GetString(),
                        S(record.m_fillStart).GetString(), S(record.m_fillEnd).GetString());
            break;
        case CAllocationEwkFile::kSpoil:
            item.Format(L"将%s～%s弃方运到弃土坑%s", S(record.m_cutStart).GetString(), S(record.m_cutEnd).GetString(),
                        S((record.m_fillStart + record.m_fillEnd) / 2).GetString());
            break;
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
