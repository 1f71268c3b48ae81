// The allocation of the selected sources to the target, and its replay.
#include "haulplan/model/allocmanager.h"

#include "commonkit/strtools.h"
#include "roadstore/roadtol.h"
#include "modelmessages.h"
#include "win/window.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numeric>

namespace {

void Inform(const wchar_t* text, UINT icon = MB_ICONINFORMATION) {
    haulplan::ShowModelMessage(GetActiveWindow(), text, icon);
}

bool SameRange(const StakeAllocationRecord& a, const StakeAllocationRecord& b) {
    return KV::IsDoubleEQ(a.start, b.start) && KV::IsDoubleEQ(a.end, b.end);
}

bool SameRangeWithin(double start, double end, const StakeAllocationRecord& r) {
    return std::fabs(r.start - start) < road::kSameStake && std::fabs(r.end - end) < road::kSameStake;
}

bool IsSegmentCut(const CDbAllocation* d) {
    return d->IsKindOf(L"Dig") && !d->IsKindOf(L"Borrow");
}

bool IsSegmentFill(const CDbAllocation* d) {
    return d->IsKindOf(L"Fill") && !d->IsKindOf(L"Abandon");
}

} // namespace

CDbAllocation* CAllocationManager::CompanionOf(const StakeAllocationRecord& record, bool cut) const {
    for (std::size_t i = 0; i < m_oneStakeItems.size() && i < m_stakeRecords.size(); ++i) {
        if (!SameRange(m_stakeRecords[i], record)) continue;
        if (cut) return m_oneStakeItems[i]->GetCutItem();
        return m_oneStakeItems[i]->GetFillItem();
    }
    return nullptr;
}

void CAllocationManager::GiveMatching(const StakeAllocationRecord& range, const StakeAllocationRecord& record) {
    for (std::size_t i = 0; i < m_oneStakeItems.size() && i < m_stakeRecords.size(); ++i) {
        if (!SameRange(m_stakeRecords[i], range)) continue;
        m_oneStakeItems[i]->GetCutItem()->SetRecord(record);
        m_oneStakeItems[i]->GetFillItem()->SetRecord(record);
    }
}

// Writes the records of one source's part back into the drawables and
// answers its kind. Where a cut is used up, the class volumes left stay its
// available cut (what the target cannot use).
void CAllocationManager::WriteBack(CDbAllocation* source, StakeAllocationRecord& S, CDbAllocation* target,
                                   StakeAllocationRecord& T, double usable, double need, int& kind) {
    const double usedUp = S.SumOfClassVolumes();
    if (source->IsKindOf(L"Borrow")) {
        static_cast<CDbAllocationPitBorrow*>(source)->SetRecomputeClasses(false);
        if (target->IsKindOf(L"Abandon")) {
            if (need < usable)
                T.fillNeeded = 0;
            else
                S.availableCut = usedUp;
            target->SetRecord(T);
            source->SetRecord(S);
        } else {
            source->SetRecord(S);
            GiveMatching(T, T);
        }
        kind = kHaulBorrowed;
        return;
    }
    if (target->IsKindOf(L"Abandon")) {
        target->SetRecord(T);
        GiveMatching(S, S);
        kind = kHaulWasted;
        return;
    }
    if (std::fabs(S.start - T.start) < road::kSameStake && std::fabs(S.end - T.end) < road::kSameStake) {
        // The segment's cut into its own fill: both components hold one
        // record, the cut as taken and the fill as still needed.
        if (need < usable) {
            S.fillNeeded = T.fillNeeded = 0;
        } else {
            S.availableCut = usedUp;
            S.fillNeeded = T.fillNeeded;
        }
        T = S;
        source->SetRecord(S);
        target->SetRecord(T);
        kind = kHaulOwnSegment;
        return;
    }
    for (std::size_t i = 0; i < m_oneStakeItems.size() && i < m_stakeRecords.size(); ++i) {
        const StakeAllocationRecord& r = m_stakeRecords[i];
        const StakeAllocationRecord* give = SameRange(r, S) ? &S : SameRange(r, T) ? &T : nullptr;
        if (!give) continue;
        m_oneStakeItems[i]->GetCutItem()->SetRecord(*give);
        m_oneStakeItems[i]->GetFillItem()->SetRecord(*give);
    }
    kind = kHaulCarried;
}

bool CAllocationManager::Allocate() {
    if (m_selection.empty() || !m_target) return false;
    if (m_target->IsKindOf(L"Dig")) return false;
    if (m_selection.front()->GetRecord().availableCut <= 0) {
        Inform(L"借土坑可用挖方为0,\n请调配其它地方的土或修改借土坑容量");
        return false;
    }
    StakeAllocationRecord T = m_target->GetRecord();
    if (T.fillNeeded <= 0) {
        Inform(L"弃土坑可用填方为0,\n请调配其它地方的土或修改弃土坑容量");
        return false;
    }
    const double t = T.start + T.end;
    for (const BuildingRecord& building : m_buildings) {
        if (building.canCross) continue;
        for (CDbAllocation* selected : m_selection) {
            if (building.type != 0 && building.type != 1) {
                Inform(L"构造物类型出错", MB_ICONWARNING);
                return false;
            }
            const StakeAllocationRecord S = selected->GetRecord();
            const double b = building.start + building.end;
            const double s = S.start + S.end;
            if ((s < b && b < t) || (t < b && b < s)) {
                wchar_t text[128];
                std::swprintf(text, sizeof text / sizeof text[0],
                              building.type == 0 ? L"不能跨越桩号%.2f处的桥梁调配" : L"不能跨越桩号%.2f处的涵洞调配",
                              b / 2);
                Inform(text);
                return false;
            }
        }
    }

    const std::size_t n = m_selection.size();
    std::vector<double> distance(n);
    for (std::size_t i = 0; i < n; ++i) distance[i] = std::fabs(m_selection[i]->GetRecord().Middle() - T.Middle());
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });

    const bool wastes = m_target->IsKindOf(L"Abandon");
    const int allocation = ++m_allocationCount;
    auto step = [&](CDbAllocation* source, const StakeAllocationRecord& S, int flag) {
        AllocationUndoStep undo;
        undo.source = source;
        undo.sourceRecord = S;
        undo.target = m_target;
        undo.targetRecord = T;
        undo.firstStep = flag;
        undo.sourceCompanion = IsSegmentCut(source) ? CompanionOf(S, false) : nullptr;
        undo.targetCompanion = IsSegmentFill(m_target) ? CompanionOf(T, true) : nullptr;
        undo.allocation = allocation;
        PushUndoStep(undo);
    };

    if (m_principle != 1) {
        for (std::size_t v = 0; v < n; ++v) {
            CDbAllocation* source = m_selection[order[v]];
            StakeAllocationRecord S = source->GetRecord();
            step(source, S, n == 1 ? -1 : (v == 0 ? 1 : 0));
            // A spoil pit takes the cut as it is, fit or not, in natural m³.
            const double usable = wastes ? S.SumOfClassVolumes() : S.TotalUsableFill(m_factors);
            const double need = T.fillNeeded;
            HaulRecord haul;
            if (wastes)
                S.WasteTo(T, haul.soil, haul.rock);
            else
                S.TransferTo(T, m_factors, haul.soil, haul.rock);
            haul.source = RangeText(S);
            haul.target = RangeText(T);
            haul.distance = distance[order[v]];
            haul.principle = 0;
            haul.allocation = allocation;
            WriteBack(source, S, m_target, T, usable, need, haul.kind);
            m_haulRecords.push_back(haul);
            if (T.fillNeeded == 0) break;
        }
    } else {
        std::vector<HaulRecord> hauls(n);
        for (int k = 1; k <= 6; ++k) {
            for (std::size_t v = 0; v < n; ++v) {
                CDbAllocation* source = m_selection[order[v]];
                StakeAllocationRecord S = source->GetRecord();
                if (S.availableCut == 0 || T.fillNeeded == 0) break;
                if (k == 1) step(source, S, v == 0 ? 1 : 0);
                const double usable = wastes ? S.GetClassVolume(k) : S.UsableFill(k, m_factors);
                const double need = T.fillNeeded;
                double taken = 0;
                if (wastes)
                    S.WasteClassTo(T, k, taken);
                else
                    S.TakeClassTo(T, k, m_factors, taken);
                HaulRecord& haul = hauls[v];
                haul.source = RangeText(S);
                haul.target = RangeText(T);
                (k >= 4 ? haul.rock : haul.soil) += taken;
                haul.principle = 1;
                haul.distance = distance[order[v]];
                haul.allocation = allocation;
                S.availableCut = S.SumOfClassVolumes();
                WriteBack(source, S, m_target, T, usable, need, haul.kind);
            }
        }
        for (const HaulRecord& haul : hauls)
            if (haul.soil != 0 || haul.rock != 0) m_haulRecords.push_back(haul);
    }
    ++m_revision;
    PublishHaulRecords();
    ClearSelection();
    return true;
}

bool CAllocationManager::ReplayAllocation(double sourceStart, double sourceEnd, double targetStart, double targetEnd,
                                          int principle, ReplaySource from) {
    m_principle = principle;
    m_selection.clear();
    m_target = nullptr;
    // A row of the file was made from the segment's cut of the range or
    // from its borrow pit, never both: the cut, unless there is none or the
    // file says the pit.
    std::vector<CDbAllocation*> cuts, pits;
    if (m_scene) {
        for (CDbEntity* entity = m_scene->Begin(); entity; entity = m_scene->Next()) {
            if (!entity->IsKindOf(L"Base")) continue;
            auto* drawable = static_cast<CDbAllocation*>(entity);
            const StakeAllocationRecord r = drawable->GetRecord();
            if (SameRangeWithin(sourceStart, sourceEnd, r) && drawable->IsKindOf(L"Dig"))
                (drawable->IsKindOf(L"Borrow") ? pits : cuts).push_back(drawable);
            if (SameRangeWithin(targetStart, targetEnd, r) && drawable->IsKindOf(L"Fill")) m_target = drawable;
        }
    }
    m_selection = cuts.empty() || (from == kFromBorrowPit && !pits.empty()) ? pits : cuts;
    const bool made = Allocate();
    m_target = nullptr;
    return made;
}

namespace {

bool SceneHolds(CDbDatabase* scene, double start, double end, const wchar_t* kind) {
    if (!scene) return false;
    for (CDbEntity* entity = scene->Begin(); entity; entity = scene->Next())
        if (entity->IsKindOf(L"Base") && entity->IsKindOf(kind) &&
            SameRangeWithin(start, end, static_cast<CDbAllocation*>(entity)->GetRecord()))
            return true;
    return false;
}

} // namespace

bool CAllocationManager::HasSource(double start, double end) const {
    return SceneHolds(m_scene, start, end, L"Dig");
}

bool CAllocationManager::HasTarget(double start, double end) const {
    return SceneHolds(m_scene, start, end, L"Fill");
}
