#include "haulplan/doc/alloctables.h"
#include "roadstore/earthalloc.h"

#include "commonkit/strtools.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>

namespace haulplan {

namespace {

// Cells of table 152 at or below this stay empty.
constexpr double kShownValue = 0.0001;
// A sheet's column width when none is set, in characters.
constexpr double kDefaultColumnWidth = 8.43;
// The hauls' distances are metres, the per-kilometre haul in m³·km.
constexpr double kMetresPerKm = 1000;

struct Range {
    double start = 0;
    double end = 0;
    double Middle() const { return (start + end) / 2; }
};

bool ReadRange(const std::wstring& text, Range& range) {
    return earthalloc::ReadEwhRange(text, range.start, range.end);
}

bool Same(const Range& a, double start, double end) {
    return KV::IsDoubleEQ(a.start, start, road::kSameStake) && KV::IsDoubleEQ(a.end, end, road::kSameStake);
}

void Merge(CExcelBase& excel, long row1, long col1, long row2, long col2, const wchar_t* text) {
    excel.SetOperRange(row1, col1, row2, col2);
    if (row1 != row2 || col1 != col2) excel.ManyToOne();
    excel.SetStyleDQ(Excel::xlHAlignCenter, Excel::xlVAlignCenter);
    if (text && *text) excel.SetText(row1, col1, CString(text));
}

void Shown(CExcelBase& excel, long row, long col, double value) {
    if (value > kShownValue) excel.SetText(row, col, DL::TrimRight0(value));
}

void QuantityHead(CExcelBase& excel) {
    excel.ClearUsedRange();
    Merge(excel, 1, 1, 1, 27, L"土 石 方 数 量 计 算 表");
    excel.SetOperRange(1, 1, 1, 27);
    excel.SetFontStyle(L"黑体", 22, 0);
    excel.SetOperRange(3, 1, 3, 22);
    excel.ManyToOne();
    excel.SetStyleDQ(Excel::xlHAlignLeft, Excel::xlVAlignCenter);
    excel.SetText(3, 1, CString(L"   工程"));
    Merge(excel, 3, 23, 3, 27, nullptr);
    Merge(excel, 4, 1, 6, 1, L"起讫桩号");
    Merge(excel, 4, 2, 5, 2, L"长 度");
    Merge(excel, 6, 2, 6, 2, L"(m)");
    Merge(excel, 4, 3, 4, 9, L"挖           方 (m^3)");
    Merge(excel, 5, 3, 6, 3, L"总体积");
    Merge(excel, 5, 4, 5, 6, L"土       方");
    Merge(excel, 5, 7, 5, 9, L"石        方");
    const wchar_t* classes[] = {L"松土", L"普通土", L"硬土", L"软石", L"次坚石", L"坚石"};
    for (long c = 0; c < 6; ++c) Merge(excel, 6, 4 + c, 6, 4 + c, classes[c]);
    Merge(excel, 4, 10, 4, 12, L"填          方 (m^3)");
    Merge(excel, 5, 10, 5, 10, L"总数量");
    Merge(excel, 5, 11, 5, 11, L"土  方");
    Merge(excel, 5, 12, 5, 12, L"石  方");
    for (long c = 10; c <= 12; ++c) Merge(excel, 6, c, 6, c, L"(m^3)");
    Merge(excel, 4, 13, 4, 14, L"本桩利用");
    Merge(excel, 5, 13, 5, 13, L"土  方");
    Merge(excel, 5, 14, 5, 14, L"石  方");
    Merge(excel, 6, 13, 6, 13, L"(m^3)");
    Merge(excel, 6, 14, 6, 14, L"(m^3)");
    Merge(excel, 4, 15, 4, 18, L"远    运    利    用");
    Merge(excel, 5, 15, 5, 15, L"土  方");
    Merge(excel, 5, 16, 5, 16, L"石  方");
    Merge(excel, 5, 17, 5, 18, L"平均运距(Km)");
    Merge(excel, 6, 15, 6, 15, L"(m^3)");
    Merge(excel, 6, 16, 6, 16, L"(m^3)");
    Merge(excel, 6, 17, 6, 17, L"土 方");
    Merge(excel, 6, 18, 6, 18, L"石 方");
    Merge(excel, 4, 19, 4, 22, L"借          方");
    const wchar_t* borrow5[] = {L"土  方", L"平均运距", L"石  方", L"平均运距"};
    const wchar_t* borrow6[] = {L"(m^3)", L"(Km)", L"(m^3)", L"(Km)"};
    for (long c = 0; c < 4; ++c) {
        Merge(excel, 5, 19 + c, 5, 19 + c, borrow5[c]);
        Merge(excel, 6, 19 + c, 6, 19 + c, borrow6[c]);
    }
    Merge(excel, 4, 23, 4, 26, L"废          方");
    Merge(excel, 5, 23, 5, 23, L"土  方");
    Merge(excel, 5, 24, 5, 24, L"石  方");
    Merge(excel, 5, 25, 5, 26, L"平均运距(Km)");
    Merge(excel, 6, 23, 6, 23, L"(m^3)");
    Merge(excel, 6, 24, 6, 24, L"(m^3)");
    Merge(excel, 6, 25, 6, 25, L"土  方");
    Merge(excel, 6, 26, 6, 26, L"石  方");
    Merge(excel, 4, 27, 6, 27, L"备注");
}

// The volumes of a row's haul records and their hauls (m³·m), soil and
// rock apart: a mean haul is the volume-weighted one.
struct Sums {
    double soil = 0, rock = 0, soilHaul = 0, rockHaul = 0;
    void Add(const HaulRecord& h, double d) {
        soil += h.soil;
        rock += h.rock;
        soilHaul += h.soil * d;
        rockHaul += h.rock * d;
    }
    // Kilometres; 0 without volume.
    double SoilMeanKm() const { return soil > 0 ? soilHaul / soil / 1000 : 0; }
    double RockMeanKm() const { return rock > 0 ? rockHaul / rock / 1000 : 0; }
};

} // namespace

int KmIndex(double x) {
    return int(std::floor(x / 1000));
}

void WriteQuantityTable(CExcelBase& excel, const CAllocationManager& model) {
    QuantityHead(excel);
    const auto hauls = model.GetHaulRecords();
    long row = 7;
    for (CDbAllocationOneStake* item : model.GetOneStakeItems()) {
        if (!item->GetCutItem() || !item->GetFillItem()) continue;
        StakeAllocationRecord c = item->GetCutItem()->GetRecord();
        c.SplitTotalCut();
        const StakeAllocationRecord f = item->GetFillItem()->GetRecord();
        const double s = c.start, e = c.end;
        excel.SetText(row, 1, DL::TrimRight0(s) + L"~" + DL::TrimRight0(e));
        Shown(excel, row, 2, e - s);
        Shown(excel, row, 3, c.totalCut);
        for (int k = 1; k <= 6; ++k) Shown(excel, row, 3 + k, c.GetClassVolume(k));
        Shown(excel, row, 10, f.totalFill);
        Sums own, carried, borrowed, wasted;
        for (const HaulRecord& h : hauls) {
            Range from, to;
            if (!ReadRange(h.source, from) || !ReadRange(h.target, to)) continue;
            const double d = std::fabs(from.Middle() - to.Middle());
            if (Same(to, s, e)) {
                if (h.kind == kHaulOwnSegment && Same(from, s, e)) own.Add(h, d);
                else if (h.kind == kHaulCarried) carried.Add(h, d);
                else if (h.kind == kHaulBorrowed) borrowed.Add(h, d);
            } else if (Same(from, s, e) && h.kind == kHaulWasted) {
                wasted.Add(h, d);
            }
        }
        Shown(excel, row, 13, own.soil);
        Shown(excel, row, 14, own.rock);
        Shown(excel, row, 15, carried.soil);
        Shown(excel, row, 16, carried.rock);
        Shown(excel, row, 17, carried.SoilMeanKm());
        Shown(excel, row, 18, carried.RockMeanKm());
        Shown(excel, row, 19, borrowed.soil);
        Shown(excel, row, 20, borrowed.SoilMeanKm());
        Shown(excel, row, 21, borrowed.rock);
        Shown(excel, row, 22, borrowed.RockMeanKm());
        Shown(excel, row, 23, wasted.soil);
        Shown(excel, row, 24, wasted.rock);
        Shown(excel, row, 25, wasted.SoilMeanKm());
        Shown(excel, row, 26, wasted.RockMeanKm());
        ++row;
    }
}

void WriteKilometreTable(CExcelBase& excel, const CAllocationManager& model) {
    const auto records = model.GetStakeRecords();
    if (records.empty()) return;
    const wchar_t* head[] = {L"开始桩号", L"结束桩号", L"填方", L"挖方"};
    for (long c = 0; c < 4; ++c) excel.SetText(1, c + 1, CString(head[c]));
    long row = 2;
    auto write = [&](double from, double to, double fill, double cut) {
        excel.SetText(row, 1, from);
        excel.SetText(row, 2, to);
        excel.SetText(row, 3, std::fabs(fill));
        excel.SetText(row, 4, std::fabs(cut));
        ++row;
    };
    // Every record is split at every kilometre boundary it crosses; a row
    // ends where the next record starts in another kilometre, and at the end.
    double rowStart = records.front().start;
    double cut = 0, fill = 0;
    for (std::size_t h = 0; h < records.size(); ++h) {
        const StakeAllocationRecord& r = records[h];
        const double length = r.end - r.start;
        double from = r.start;
        for (int k = KmIndex(r.start) + 1; length > 0 && double(k) * 1000 < r.end; ++k) {
            const double b = double(k) * 1000;
            if (b <= from) continue;
            const double f = (b - from) / length;
            write(rowStart, b, fill + f * r.totalFill, cut + f * r.totalCut);
            rowStart = b;
            cut = fill = 0;
            from = b;
        }
        const double rest = length > 0 ? (r.end - from) / length : 1;
        cut += rest * r.totalCut;
        fill += rest * r.totalFill;
        const bool last = h + 1 == records.size();
        if (last || KmIndex(r.end) != KmIndex(records[h + 1].start) ||
            (KmIndex(r.end) * 1000.0 == r.end && r.end > from)) {
            write(rowStart, r.end, fill, cut);
            if (!last) rowStart = records[h + 1].start;
            cut = fill = 0;
        }
    }
}

void WriteKilometreHaulTable(CExcelBase& excel, const CAllocationManager& model) {
    // Each kilometre's haul is what its hauls move times how far (m³·km,
    // the distances being metres), soil and rock together; the total is
    // the job's whole haul.
    const CString head[] = {L"序号", L"公里", L"运量(m³·km)"};
    for (long c = 0; c < 3; ++c) excel.SetText(1, c + 1, head[c]);
    std::map<int, double> sums;
    double total = 0;
    for (const HaulRecord& h : model.GetHaulRecords()) {
        Range from;
        if (!ReadRange(h.source, from)) continue;
        const double haul = (h.soil + h.rock) * h.distance / kMetresPerKm;
        sums[KmIndex(from.Middle())] += haul;
        total += haul;
    }
    long row = 2;
    for (const auto& [km, sum] : sums) {
        wchar_t text[32];
        std::swprintf(text, sizeof text / sizeof text[0], L"K %d", km);
        excel.SetText(row, 1, double(row - 1));
        excel.SetText(row, 2, CString(text));
        excel.SetText(row, 3, sum);
        ++row;
    }
    excel.SetText(row, 2, CString(L"合计"));
    excel.SetText(row, 3, total);
    // The heading whole in its column.
    excel.SetOneRowWidth(3, std::max(CExcelBase::TextColumns(head[2]), kDefaultColumnWidth));
}

// A volume or distance of the haul list as its pane shows it, to three
// decimals.
double HaulListValue(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

void WriteHaulVolumeTable(CExcelBase& excel, const CAllocationManager& model) {
    const wchar_t* head[] = {L"序号", L"从", L"到", L"土", L"石", L"运距"};
    // Each column as wide as its widest text, so that every interval prints
    // whole (the default width cuts "(140.000~160.000)").
    std::map<long, double> widths;
    const auto put = [&](long row, long col, const CString& text) {
        excel.SetText(row, col, text);
        widths[col] = std::max(widths[col], CExcelBase::TextColumns(text));
    };
    const auto number = [&](long row, long col, double value) {
        excel.SetText(row, col, value);
        CString shown;
        shown.Format(L"%.3f", value);
        widths[col] = std::max(widths[col], CExcelBase::TextColumns(shown));
    };
    for (long c = 0; c < 6; ++c) put(1, c + 1, CString(head[c]));
    long row = 2;
    for (const HaulRecord& h : model.GetHaulRecords()) {
        number(row, 1, double(row - 1));
        put(row, 2, CString(h.source.c_str()));
        put(row, 3, CString(h.target.c_str()));
        number(row, 4, HaulListValue(h.soil));
        number(row, 5, HaulListValue(h.rock));
        number(row, 6, HaulListValue(h.distance));
        ++row;
    }
    for (const auto& [col, width] : widths) excel.SetOneRowWidth(col, std::max(width, kDefaultColumnWidth));
}

void WritePitTable(CExcelBase& excel, const CAllocationManager& model) {
    std::vector<StakeAllocationRecord> pits;
    std::vector<double> capacities;
    model.GetBorrowPits(pits, capacities);
    const long n = long(pits.size());
    excel.SetText(1, 1, CString(L"取土场表"));
    const wchar_t* borrowHead[] = {L"开始桩号", L"结束桩号", L"借方量", L"容积"};
    for (long c = 0; c < 4; ++c) excel.SetText(2, c + 1, CString(borrowHead[c]));
    for (long i = 0; i < n; ++i) {
        const auto& p = pits[std::size_t(i)];
        const double capacity = capacities[std::size_t(i)];
        excel.SetText(3 + i, 1, p.start);
        excel.SetText(3 + i, 2, p.end);
        excel.SetText(3 + i, 3, capacity - p.availableCut);
        excel.SetText(3 + i, 4, capacity);
    }
    model.GetSpoilPits(pits, capacities);
    excel.SetText(n + 5, 1, CString(L"弃土场表"));
    const wchar_t* spoilHead[] = {L"开始桩号", L"结束桩号", L"弃方量", L"容积"};
    for (long c = 0; c < 4; ++c) excel.SetText(n + 6, c + 1, CString(spoilHead[c]));
    for (std::size_t i = 0; i < pits.size(); ++i) {
        const long row = n + 7 + long(i);
        excel.SetText(row, 1, pits[i].start);
        excel.SetText(row, 2, pits[i].end);
        excel.SetText(row, 3, capacities[i] - pits[i].fillNeeded);
        excel.SetText(row, 4, capacities[i]);
    }
}

bool ShowAllocationTable(UINT command, const CAllocationManager& model) {
    struct Table {
        UINT command;
        const wchar_t* title;
        void (*write)(CExcelBase&, const CAllocationManager&);
    };
    static const Table tables[] = {{152, L"土石方数量计算表", WriteQuantityTable},
                                   {153, L"土石方数量计算表", WriteKilometreTable},
                                   {154, L"土石方运量统计表", WriteKilometreHaulTable},
                                   {156, L"土石方运量统计表", WriteHaulVolumeTable},
                                   {158, L"取土弃土场表", WritePitTable}};
    for (const Table& t : tables) {
        if (t.command != command) continue;
        if (command == 153 && model.GetStakeRecords().empty()) return false;
        CExcelBase excel;
        if (!excel.RunExcel(false)) return false;
        excel.AddNewWorkbook(t.title, L"");
        t.write(excel, model);
        excel.SetVisable(true);
        excel.Release();
        return true;
    }
    return false;
}

} // namespace haulplan
