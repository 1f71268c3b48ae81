// The earthwork allocation file: reading its sections, the class
// proportions of the records, the replay of its operations, and the
// drawing rows and steps of the subgrade earthwork table.
#include "schedules/generators/ewkallocfile.h"

#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "mfc/exceptions.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

IMPLEMENT_DYNAMIC(CEwkAllocBase, CObject)
IMPLEMENT_DYNAMIC(CCommanEarthWork, CEwkAllocBase)
IMPLEMENT_DYNAMIC(CEarthBorrowPit, CEwkAllocBase)
IMPLEMENT_DYNAMIC(CEarthAbandonPit, CEwkAllocBase)

CEarthBorrowPit::CEarthBorrowPit(double start, double end, double capacity) {
    m_data.start = start;
    m_data.end = end;
    m_data.totalCut = m_data.availableCut = capacity;
}

CEarthAbandonPit::CEarthAbandonPit(double start, double end, double capacity) {
    m_data.start = start;
    m_data.end = end;
    m_data.totalFill = m_data.fillNeeded = capacity;
}

CTsfjsDrawData::CTsfjsDrawData(const CTsfjsDrawData& other) {
    *this = other;
}

CTsfjsDrawData& CTsfjsDrawData::operator=(const CTsfjsDrawData& other) {
    if (this == &other) return *this;
    m_stake = other.m_stake;
    m_length = other.m_length;
    m_cutArea = other.m_cutArea;
    m_fillArea = other.m_fillArea;
    m_classPercent.Copy(other.m_classPercent);
    m_classVolume.Copy(other.m_classVolume);
    m_cutVolume = other.m_cutVolume;
    m_fillVolume = other.m_fillVolume;
    m_soilInPlace = other.m_soilInPlace;
    m_rockInPlace = other.m_rockInPlace;
    m_soilFilledInPlace = other.m_soilFilledInPlace;
    m_rockFilledInPlace = other.m_rockFilledInPlace;
    m_soilSurplus = other.m_soilSurplus;
    m_rockSurplus = other.m_rockSurplus;
    m_deficitSoil = other.m_deficitSoil;
    m_deficitRock = other.m_deficitRock;
    m_rockPercentZero = other.m_rockPercentZero;
    m_hasSection = other.m_hasSection;
    m_borrowSoil = other.m_borrowSoil;
    m_borrowRock = other.m_borrowRock;
    m_spoilSoil = other.m_spoilSoil;
    m_spoilRock = other.m_spoilRock;
    return *this;
}

namespace {

using earthalloc::EwhNumber;
using earthalloc::EwhSection;

bool EwhSameRange(const EwkAllocData& record, double start, double end) {
    return earthalloc::SameRange(record.start, record.end, start, end);
}

bool EwhSameInterval(const EwkAllocData& a, const EwkAllocData& b) {
    return EwhSameRange(a, b.start, b.end);
}

double EwhMiddle(const EwkAllocData& record) {
    return (record.start + record.end) * 0.5;
}

// A fresh earthwork item of the interval with its cut and fill.
CCommanEarthWork EwhWork(double start, double end, double cut, double fill) {
    CCommanEarthWork work;
    work.m_data.start = start;
    work.m_data.end = end;
    work.m_data.totalCut = work.m_data.availableCut = cut;
    work.m_data.totalFill = work.m_data.fillNeeded = fill;
    return work;
}

} // namespace

CAllocationEwkFile::CAllocationEwkFile(const wchar_t* path) {
    ReadFile(path);
}

void CAllocationEwkFile::InitData() {
    m_works.RemoveAll();
    m_sections.RemoveAll();
    m_borrowPits.RemoveAll();
    m_spoilPits.RemoveAll();
    m_proportions.RemoveAll();
    m_steps.RemoveAll();
    m_stepSoilFills.RemoveAll();
    m_stepRockFills.RemoveAll();
    m_drawData.RemoveAll();
    m_classedWorks.clear();
    m_factors = SoilFactor();
}

bool CAllocationEwkFile::GetScaleUse(const CString& text, double& first, double& second) {
    earthalloc::ReadEwhPair(text.GetString(), first, second);
    return true;
}

bool CAllocationEwkFile::ReadFile(const wchar_t* path) {
    InitData();
    std::vector<earthalloc::EwhBlock> blocks;
    earthalloc::EwhDamage damage;
    m_damage = earthalloc::EwhDamage{};
    m_read = false;
    if (!earthalloc::ReadEwhFile(path, blocks, &damage)) return false;
    // A row it cannot read, or a file cut short, gives no table: a part of
    // the road would be tabulated as the whole. A file with no section at
    // all holds nothing (its reader says so).
    if (!blocks.empty() && (damage.badLine > 0 || damage.endsAtLine > 0)) {
        m_damage = damage;
        return false;
    }
    // "操作" rows are numbered over the file, as "调配来源" numbers them.
    std::vector<int> fromBorrowPit;
    int operation = 0;
    bool classed = false;
    for (const earthalloc::EwhBlock& block : blocks) {
        if (block.section == EwhSection::kOperations) {
            RectifyData(m_proportions);
            classed = true;
        }
        const INT_PTR firstSection = m_sections.GetSize();
        for (const std::vector<std::wstring>& w : block.rows) {
            switch (block.section) {
            case EwhSection::kEarthworks:
                m_works.Add(EwhWork(EwhNumber(w[0]), EwhNumber(w[1]), EwhNumber(w[2]), EwhNumber(w[3])));
                break;
            case EwhSection::kSections:
                m_sections.Add({EwhNumber(w[0]), EwhNumber(w[1]), EwhNumber(w[2])});
                break;
            case EwhSection::kCompositions: {
                const CompositionRange range = earthalloc::EwhCompositionRow(w);
                EarthPro proportion;
                proportion.m_value[0] = range.start;
                proportion.m_value[1] = range.end;
                for (int k = 0; k < 6; ++k) {
                    proportion.m_value[2 + k] = range.pair[k][0];
                    proportion.m_value[8 + k] = range.pair[k][1];
                }
                m_proportions.Add(proportion);
                break;
            }
            case EwhSection::kSpoilPits:
                m_spoilPits.Add(CEarthAbandonPit(EwhNumber(w[0]), EwhNumber(w[1]), EwhNumber(w[2])));
                break;
            case EwhSection::kBorrowPits:
                m_borrowPits.Add(CEarthBorrowPit(EwhNumber(w[0]), EwhNumber(w[1]), EwhNumber(w[2])));
                break;
            case EwhSection::kOperations: {
                const int number = ++operation;
                const bool pit = std::find(fromBorrowPit.begin(), fromBorrowPit.end(), number) != fromBorrowPit.end();
                double s0 = 0, s1 = 0, t0 = 0, t1 = 0;
                if (earthalloc::ReadEwhRange(w[0], s0, s1) && earthalloc::ReadEwhRange(w[1], t0, t1))
                    AutoAllocation(s0, s1, t0, t1, earthalloc::EwhInteger(w[2]), pit);
                break;
            }
            case EwhSection::kFactors:
                earthalloc::ReadEwhFactors(w, m_factors);
                break;
            case EwhSection::kSources:
                if (earthalloc::EwhInteger(w[1]) == 1) fromBorrowPit.push_back(earthalloc::EwhInteger(w[0]));
                break;
            case EwhSection::kStructures: // the allocation program's own
                break;
            }
        }
        // This section's cross-sections, two by two, make the items.
        if (block.section == EwhSection::kSections) {
            for (INT_PTR k = firstSection; k + 1 < m_sections.GetSize(); ++k) {
                const CSectionData& a = m_sections[k];
                const CSectionData& b = m_sections[k + 1];
                const double length = b.m_stake - a.m_stake;
                m_works.Add(EwhWork(a.m_stake, b.m_stake, length * (a.m_cutArea + b.m_cutArea) * 0.5,
                                    length * (a.m_fillArea + b.m_fillArea) * 0.5));
            }
        }
    }
    // A file without operations still gives its stretches their classes.
    if (!classed) RectifyData(m_proportions);
    CalcDrawData();
    m_read = true;
    return true;
}

std::wstring CAllocationEwkFile::NoTableText(const std::wstring& path) const {
    if (m_read) {
        if (!m_drawData.IsEmpty()) return std::wstring();
        return L"土石方调配文件：" + path +
               L"中没有断面数据或土方数据（文件应为ANSI编码或带BOM的UTF-8编码）。";
    }
    std::wstring text = L"读取土石方调配文件：" + path + L"失败。";
    const std::wstring fault = earthalloc::EwhDamageText(path, m_damage);
    std::vector<std::wstring> lines;
    if (!fault.empty())
        text += L"\n" + fault;
    else if (earthalloc::ReadEwhLines(path.c_str(), lines) && lines.empty())
        text += L"\n文件" + path + L"是空文件，没有可读入的数据。";
    return text;
}

void CAllocationEwkFile::RectifyData(const EarthProArray& proportions) {
    // Whether a range gave the record its classes.
    const auto rectify = [&proportions](EwkAllocData& record) {
        const double middle = EwhMiddle(record);
        bool found = false;
        for (INT_PTR p = 0; p < proportions.GetSize() && !found; ++p) {
            const EarthPro& range = proportions[p];
            if (range.StartStake() < middle && middle < range.EndStake()) {
                for (int k = 1; k <= EwkAllocData::kClasses; ++k) {
                    record.composition[k - 1] = range.Proportion(k);
                    record.utilisation[k - 1] = range.Usable(k);
                }
                found = true;
            }
        }
        record.CalcClassVolumes();
        return found;
    };
    m_classedWorks.resize(static_cast<std::size_t>(m_works.GetSize()), false);
    for (INT_PTR i = 0; i < m_works.GetSize(); ++i)
        if (rectify(m_works[i].m_data)) m_classedWorks[static_cast<std::size_t>(i)] = true;
    // A pit keeps the default shares, as the allocation program's pits do:
    // the proportions are the road's cut.
    for (INT_PTR i = 0; i < m_spoilPits.GetSize(); ++i) m_spoilPits[i].m_data.CalcClassVolumes();
    for (INT_PTR i = 0; i < m_borrowPits.GetSize(); ++i) m_borrowPits[i].m_data.CalcClassVolumes();
}

std::vector<std::pair<double, double>> CAllocationEwkFile::DefaultClassIntervals() const {
    std::vector<std::pair<double, double>> intervals;
    for (INT_PTR i = 0; i < m_works.GetSize(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (k < m_classedWorks.size() && m_classedWorks[k]) continue;
        intervals.emplace_back(m_works[i].m_data.start, m_works[i].m_data.end);
    }
    return intervals;
}

bool CAllocationEwkFile::GetDigFillArea(double stake, double& cutArea, double& fillArea) const {
    cutArea = fillArea = 0.0;
    const double precision = DL::GetDoublePrec(-1);
    for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
        if (std::fabs(m_sections[i].m_stake - stake) <= precision) {
            cutArea = m_sections[i].m_cutArea;
            fillArea = m_sections[i].m_fillArea;
            return true;
        }
    }
    return false;
}

void CAllocationEwkFile::GetEarthProArr(EarthProArray& proportions) const {
    if (&proportions == &m_proportions) AfxThrowInvalidArgException();
    proportions.RemoveAll();
    proportions.Append(m_proportions);
}

bool CAllocationEwkFile::AutoAllocation(double sourceStart, double sourceEnd, double targetStart, double targetEnd,
                                        int principle, bool fromBorrowPit) {
    struct Source {
        EwkAllocData* record;
        bool borrow;
    };
    // A row was made from the road's items of the range or from its borrow
    // pit, never both: the items, unless there are none or the file says
    // the pit.
    std::vector<Source> works, pits;
    for (INT_PTR i = 0; i < m_works.GetSize(); ++i)
        if (EwhSameRange(m_works[i].m_data, sourceStart, sourceEnd)) works.push_back({&m_works[i].m_data, false});
    for (INT_PTR i = 0; i < m_borrowPits.GetSize(); ++i)
        if (EwhSameRange(m_borrowPits[i].m_data, sourceStart, sourceEnd))
            pits.push_back({&m_borrowPits[i].m_data, true});
    const std::vector<Source>& sources = works.empty() || (fromBorrowPit && !pits.empty()) ? pits : works;
    EwkAllocData* target = nullptr;
    bool spoil = false;
    for (INT_PTR i = 0; i < m_works.GetSize(); ++i) {
        EwkAllocData& record = m_works[i].m_data;
        if (EwhSameRange(record, targetStart, targetEnd))
            target = &record;
    }
    for (INT_PTR i = 0; i < m_spoilPits.GetSize(); ++i) {
        EwkAllocData& record = m_spoilPits[i].m_data;
        if (EwhSameRange(record, targetStart, targetEnd)) {
            target = &record;
            spoil = true;
        }
    }
    if (sources.empty() || target == nullptr) return false;
    if (sources.front().record->availableCut <= 0 || target->fillNeeded <= 0) return false;
    if (principle != PrincipleBySource && principle != PrincipleByClass) return true;

    EwkAllocData t = *target;
    const auto kindOf = [&](const Source& source, const EwkAllocData& s) {
        if (source.borrow) return kBorrow;
        if (spoil) return kSpoil;
        return EwhSameInterval(s, t) ? kInPlace : kHaul;
    };
    const auto stepOf = [&](const EwkAllocData& s) {
        OneAllocationData step;
        step.m_cutStart = s.start;
        step.m_cutEnd = s.end;
        step.m_fillStart = t.start;
        step.m_fillEnd = t.end;
        step.m_value = std::fabs(EwhMiddle(s) - EwhMiddle(t));
        step.m_number = principle;
        return step;
    };
    // An item serving itself: one record keeps the cut side of the source
    // and the fill side of the target.
    const auto mergeInPlace = [&](EwkAllocData& s) {
        s.fillNeeded = t.fillNeeded;
        t = s;
    };

    // The compacted fill a step made of the source's soil or rock: what the
    // group's classes could fill before less what they can after.
    const auto groupFill = [this](const EwkAllocData& before, const EwkAllocData& after, bool rock) {
        double fill = 0.0;
        for (int k = rock ? 4 : 1, end = k + 3; k < end; ++k)
            fill += before.GetClassUse(m_factors, k) - after.GetClassUse(m_factors, k);
        return fill;
    };
    if (principle == PrincipleBySource) {
        for (const Source& source : sources) {
            EwkAllocData s = *source.record;
            const EwkAllocData before = s;
            // A spoil pit takes the cut as it is, in natural m³.
            const double capacity = spoil ? s.SumOfClassVolumes() : s.GetTotalUse(m_factors);
            const double need = t.fillNeeded;
            double soil = 0.0, rock = 0.0;
            if (spoil)
                s.WasteTo(t, soil, rock);
            else
                s.SupplyFill(t, m_factors, soil, rock);
            OneAllocationData step = stepOf(s);
            step.m_kind = kindOf(source, s);
            if (step.m_kind == kBorrow && !(need < capacity)) s.availableCut = 0.0;
            const double made = need - t.fillNeeded;
            const double soilMade = spoil ? 0.0 : std::clamp(groupFill(before, s, false), 0.0, made);
            if (step.m_kind == kInPlace) mergeInPlace(s);
            step.m_soil = soil;
            step.m_rock = rock;
            *source.record = s;
            *target = t;
            m_steps.Add(step);
            m_stepSoilFills.Add(soilMade);
            m_stepRockFills.Add(made - soilMade);
            if (t.fillNeeded == 0.0) break;
        }
        return true;
    }

    // Class by class over all sources, one step a source.
    std::vector<OneAllocationData> steps(sources.size());
    std::vector<double> soilFills(sources.size(), 0.0), rockFills(sources.size(), 0.0);
    for (int cls = 1; cls <= EwkAllocData::kClasses; ++cls) {
        for (size_t i = 0; i < sources.size(); ++i) {
            EwkAllocData s = *sources[i].record;
            if (s.availableCut == 0.0 || t.fillNeeded == 0.0) break;
            double taken = 0.0;
            const double need = t.fillNeeded;
            if (spoil)
                s.WasteClassTo(t, cls, taken);
            else
                s.TakeClass(t, cls, m_factors, taken);
            OneAllocationData& step = steps[i];
            const double soil = step.m_soil, rock = step.m_rock;
            step = stepOf(s);
            step.m_soil = soil + (cls <= 3 ? taken : 0.0);
            step.m_rock = rock + (cls > 3 ? taken : 0.0);
            double remaining = 0.0;
            for (double volume : s.classVolume) remaining += volume;
            s.availableCut = remaining;
            step.m_kind = kindOf(sources[i], s);
            (cls <= 3 ? soilFills : rockFills)[i] += need - t.fillNeeded;
            if (step.m_kind == kInPlace) mergeInPlace(s);
            *target = t;
            *sources[i].record = s;
        }
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].m_soil == 0.0 && steps[i].m_rock == 0.0) continue;
        m_steps.Add(steps[i]);
        m_stepSoilFills.Add(soilFills[i]);
        m_stepRockFills.Add(rockFills[i]);
    }
    return true;
}

double CAllocationEwkFile::GroupShare(const EarthPro& range, bool rock) {
    double share = 0.0;
    for (int k = rock ? 4 : 1, end = k + 3; k < end; ++k) share += range.Proportion(k);
    return share;
}

bool CAllocationEwkFile::CalcDrawData() {
    m_drawData.RemoveAll();
    const double precision = DL::GetDoublePrec(-1);
    const auto same = [precision](double a, double b) { return std::fabs(a - b) <= precision; };
    for (INT_PTR i = 0; i < m_works.GetSize(); ++i) {
        const EwkAllocData& work = m_works[i].m_data;
        CTsfjsDrawData row;
        row.m_stake = work.start;
        row.m_length = work.end - work.start;
        row.m_hasSection = GetDigFillArea(work.start, row.m_cutArea, row.m_fillArea);
        row.m_cutVolume = work.totalCut;
        row.m_fillVolume = work.totalFill;
        // The borrow is what the allocation brought from borrow pits into
        // the stretch, soil and rock as taken.
        for (INT_PTR s = 0; s < m_steps.GetSize(); ++s) {
            const OneAllocationData& step = m_steps[s];
            if (step.m_kind == kBorrow && same(step.m_fillStart, work.start) && same(step.m_fillEnd, work.end)) {
                row.m_borrowSoil += step.m_soil;
                row.m_borrowRock += step.m_rock;
            }
        }
        // The classes are those the allocation gave the stretch: the range
        // holding its middle, as every step of the replay took them (an
        // interval across a range's end included).
        double rockShare = 0.0;
        for (int k = 1; k <= 6; ++k) {
            row.m_classPercent.Add(work.composition[k - 1]);
            row.m_classVolume.Add(work.composition[k - 1] / 100.0 * row.m_cutVolume);
            if (k > 3) rockShare += work.composition[k - 1];
        }
        row.m_rockPercentZero = KV::IsDoubleEQ(rockShare, 0.0);
        // The in-place use is the natural soil and rock the stretch's own
        // step took from its cut; the fill it made is what that step
        // supplied (compacted), soil and rock each.
        for (INT_PTR s = 0; s < m_steps.GetSize(); ++s) {
            const OneAllocationData& step = m_steps[s];
            if (step.m_kind == kInPlace && same(step.m_cutStart, step.m_fillStart) && same(step.m_cutEnd, step.m_fillEnd) &&
                same(step.m_cutStart, work.start)) {
                row.m_soilInPlace = step.m_soil;
                row.m_rockInPlace = step.m_rock;
                row.m_soilFilledInPlace = m_stepSoilFills[s];
                row.m_rockFilledInPlace = m_stepRockFills[s];
                break;
            }
        }
        // Both sides of the stretch balance on their own: the cut (natural)
        // is what it uses in place and its surplus, the fill (compacted)
        // what that use makes and its deficit. What other stretches and the
        // pits take from the surplus or bring to the deficit is the long
        // haul, the borrow and the spoil; neither side is netted against
        // the other.
        const double soilLeft = std::max(0.0, row.m_classVolume[0] + row.m_classVolume[1] + row.m_classVolume[2] -
                                                  row.m_soilInPlace);
        const double rockLeft = std::max(0.0, row.m_classVolume[3] + row.m_classVolume[4] + row.m_classVolume[5] -
                                                  row.m_rockInPlace);
        row.m_soilSurplus = soilLeft;
        row.m_rockSurplus = rockLeft;
        row.m_deficitSoil =
            std::max(0.0, row.m_fillVolume - row.m_soilFilledInPlace - row.m_rockFilledInPlace);
        double spoiledSoil = soilLeft, spoiledRock = rockLeft;
        for (INT_PTR s = 0; s < m_steps.GetSize(); ++s) {
            const OneAllocationData& step = m_steps[s];
            if (step.m_kind != kHaul) continue;
            if (same(step.m_cutStart, work.start)) {
                spoiledSoil -= step.m_soil;
                spoiledRock -= step.m_rock;
            }
        }
        row.m_spoilSoil = std::max(0.0, spoiledSoil);
        row.m_spoilRock = std::max(0.0, spoiledRock);
        m_drawData.Add(row);
    }
    if (!m_works.IsEmpty()) {
        CTsfjsDrawData end;
        end.m_stake = m_works[m_works.GetSize() - 1].m_data.end;
        end.m_hasSection = GetDigFillArea(end.m_stake, end.m_cutArea, end.m_fillArea);
        m_drawData.Add(end);
    }
    return true;
}

void CAllocationEwkFile::GetDrawData(TsfjsDrawArray& rows, OneAllocationArray& steps) const {
    rows.RemoveAll();
    steps.RemoveAll();
    rows.Append(m_drawData);
    const double precision = DL::GetDoublePrec(-1);
    const auto same = [precision](double a, double b) { return std::fabs(a - b) <= precision; };
    const auto touch = [&same](double a1, double a2, double b1, double b2) {
        return same(a1, b1) || same(a1, b2) || same(a2, b1) || same(a2, b2);
    };
    for (int kind : {kHaul, kBorrow, kSpoil}) {
        std::vector<OneAllocationData> list;
        for (INT_PTR i = 0; i < m_steps.GetSize(); ++i)
            if (m_steps[i].m_kind == kind) list.push_back(m_steps[i]);
        std::stable_sort(list.begin(), list.end(), [](const OneAllocationData& a, const OneAllocationData& b) {
            return a.m_cutStart != b.m_cutStart ? a.m_cutStart < b.m_cutStart : a.m_fillStart < b.m_fillStart;
        });
        for (size_t i = 0; i + 1 < list.size();) {
            OneAllocationData& first = list[i];
            const OneAllocationData& second = list[i + 1];
            if (touch(first.m_cutStart, first.m_cutEnd, second.m_cutStart, second.m_cutEnd) &&
                touch(first.m_fillStart, first.m_fillEnd, second.m_fillStart, second.m_fillEnd)) {
                first.m_cutStart = std::min(first.m_cutStart, second.m_cutStart);
                first.m_cutEnd = std::max(first.m_cutEnd, second.m_cutEnd);
                first.m_fillStart = std::min(first.m_fillStart, second.m_fillStart);
                first.m_fillEnd = std::max(first.m_fillEnd, second.m_fillEnd);
                first.m_soil += second.m_soil;
                first.m_rock += second.m_rock;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            } else {
                ++i;
            }
        }
        for (const OneAllocationData& step : list) steps.Add(step);
    }
}
