#include "haulplan/model/allocmanager.h"

#include "commonkit/strtools.h"
#include "roadstore/roadtol.h"
#include "modelmessages.h"
#include "win/window.h"

#include <cmath>
#include <cwchar>

namespace {

// A pit defined at a stake is this wide, centred on it.
constexpr double kPitHalfWidth = 30;
constexpr COLORREF kBoxColour = 255;
constexpr double kBoxLineWidth = 0.1;

void Warn(HWND owner, const std::wstring& text) {
    haulplan::ShowModelMessage(owner, text.c_str(), MB_ICONWARNING);
}

bool SamePitStake(double a, double b) {
    return std::fabs(a - b) < road::kSameStake;
}

CDbLine* NewBoxLine() {
    auto* line = new CDbLine(CGePoint3d(0, 0, 0), CGePoint3d(0, 0, 0));
    line->SetColor(kBoxColour);
    line->SetLineWidth(kBoxLineWidth);
    return line;
}

} // namespace

CAllocationManager::CAllocationManager(CDbDatabase* scene) : CAllocationSubject(scene) {}

CAllocationManager::~CAllocationManager() {
    FreeOneStakeItems();
}

void CAllocationManager::FreeOneStakeItems() {
    for (CDbAllocationOneStake* item : m_oneStakeItems) delete item;
    m_oneStakeItems.clear();
}

void CAllocationManager::SetFactors(double f1, double f2, double f3, double f4, double f5, double f6, double soilLoss,
                                    double rockLoss) {
    m_factors = ConversionFactors{{f1, f2, f3, f4, f5, f6, soilLoss, rockLoss}};
    ++m_revision;
}

void CAllocationManager::LoadSections(const std::vector<SectionAreaRow>& rows) {
    m_sectionRows = rows;
    std::vector<StakeAllocationRecord> records;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        StakeAllocationRecord r;
        r.start = rows[i].stake;
        r.end = rows[i + 1].stake;
        const double length = r.end - r.start;
        const double cut = length * (rows[i].cutArea + rows[i + 1].cutArea) / 2;
        const double fill = length * (rows[i].fillArea + rows[i + 1].fillArea) / 2;
        r.fillNeeded = r.totalFill = fill;
        r.availableCut = r.totalCut = cut;
        r.SplitTotalCut();
        records.push_back(r);
    }
    BuildScene(records);
}

void CAllocationManager::BuildScene(const std::vector<StakeAllocationRecord>& records) {
    if (m_scene) m_scene->ClearDatabase();
    m_buildingItems.clear();
    m_spoilPits.clear();
    m_borrowPits.clear();
    FreeOneStakeItems();
    m_cutItems.clear();
    m_selection.clear();
    m_target = nullptr;
    m_boxLeft = m_boxRight = m_boxTop = m_boxBottom = nullptr;
    DiscardUndoSteps();
    m_haulRecords.clear();
    ++m_revision;

    m_stakeRecords = records;
    if (m_scene) {
        for (CDbLine** line : {&m_boxLeft, &m_boxRight, &m_boxTop, &m_boxBottom}) {
            *line = NewBoxLine();
            m_scene->AddToEntitySpace(*line);
        }
        SetViewBox(m_viewBox);
    }
    for (const StakeAllocationRecord& record : m_stakeRecords) {
        auto* item = new CDbAllocationOneStake;
        item->SetRecord(record);
        item->OnCreate();
        item->GetCutItem()->SetClassColours(m_classColours);
        if (m_scene) {
            m_scene->AddToEntitySpace(item->GetCutItem());
            m_scene->AddToEntitySpace(item->GetFillItem());
        }
        m_oneStakeItems.push_back(item);
        m_cutItems.push_back(item->GetCutItem());
    }
    if (m_compositionRanges.empty()) {
        CompositionRange range;
        if (!m_stakeRecords.empty()) {
            range.start = m_stakeRecords.front().start;
            range.end = m_stakeRecords.back().end;
        }
        m_compositionRanges.push_back(range);
    }
}

void CAllocationManager::SetCompositionRanges(const std::vector<CompositionRange>& ranges) {
    m_compositionRanges = ranges;
    const std::vector<StakeAllocationRecord> records = m_stakeRecords;
    BuildScene(records);
}

void CAllocationManager::SetBuildings(const std::vector<BuildingRecord>& buildings) {
    for (auto it = m_buildingItems.rbegin(); it != m_buildingItems.rend(); ++it)
        if (m_scene) m_scene->RemovEntity(*it);
    m_buildingItems.clear();
    m_buildings = buildings;
    ++m_revision;
    for (const BuildingRecord& record : m_buildings) {
        auto* item = new CDbAllocationBuilding(record.type != 0 ? 1 : 0);
        item->SetBuildingRecord(record);
        m_buildingItems.push_back(item);
        if (m_scene) m_scene->AddToEntitySpace(item);
    }
}

// --- Pits

CDbAllocationPitBorrow* CAllocationManager::FindBorrowPit(double stake) const {
    for (CDbAllocationPitBorrow* pit : m_borrowPits)
        if (SamePitStake(pit->GetRecord().Middle(), stake)) return pit;
    return nullptr;
}

CDbAllocationPitAbandon* CAllocationManager::FindSpoilPit(double stake) const {
    for (CDbAllocationPitAbandon* pit : m_spoilPits)
        if (SamePitStake(pit->GetRecord().Middle(), stake)) return pit;
    return nullptr;
}

bool CAllocationManager::PitExistsFor(double stake, bool definingBorrow) const {
    const wchar_t* change = definingBorrow ? L"请另选地点或修改借土坑容量" : L"请另选地点或修改弃土坑容量";
    if (FindBorrowPit(stake)) {
        Warn(GetActiveWindow(), std::wstring(L"此处已经定义了一个借土坑,\n") + change);
        return true;
    }
    if (FindSpoilPit(stake)) {
        Warn(GetActiveWindow(), std::wstring(L"此处已经定义了一个弃土坑,\n") + change);
        return true;
    }
    return false;
}

void CAllocationManager::DefineBorrowPit(double stake, double capacity) {
    DefineBorrowPit(stake - kPitHalfWidth, stake + kPitHalfWidth, capacity);
}

void CAllocationManager::DefineSpoilPit(double stake, double capacity) {
    DefineSpoilPit(stake - kPitHalfWidth, stake + kPitHalfWidth, capacity);
}

void CAllocationManager::DefineBorrowPit(double start, double end, double capacity) {
    if (PitExistsFor((start + end) / 2, true)) return;
    auto* pit = new CDbAllocationPitBorrow;
    StakeAllocationRecord record;
    record.start = start;
    record.end = end;
    record.availableCut = capacity;
    record.fillNeeded = 0;
    pit->SetRecord(record);
    pit->SetCapacity(capacity);
    m_borrowPits.push_back(pit);
    ++m_revision;
    if (m_scene)
        m_scene->AddToEntitySpace(pit);
}

void CAllocationManager::DefineSpoilPit(double start, double end, double capacity) {
    if (PitExistsFor((start + end) / 2, false)) return;
    auto* pit = new CDbAllocationPitAbandon;
    StakeAllocationRecord record;
    record.start = start;
    record.end = end;
    record.fillNeeded = capacity;
    record.availableCut = 0;
    pit->SetRecord(record);
    pit->SetCapacity(capacity);
    m_spoilPits.push_back(pit);
    ++m_revision;
    if (m_scene)
        m_scene->AddToEntitySpace(pit);
}

bool CAllocationManager::ChangeBorrowPitCapacity(double stake, double capacity) {
    CDbAllocationPitBorrow* pit = FindBorrowPit(stake);
    wchar_t text[128];
    if (!pit) {
        std::swprintf(text, sizeof text / sizeof text[0], L"没有发现桩号为%.3f的借土坑.", stake);
        Warn(nullptr, text);
        return false;
    }
    StakeAllocationRecord record = pit->GetRecord();
    const double remainder = record.availableCut + capacity - pit->GetCapacity();
    if (remainder < 0) {
        Warn(GetActiveWindow(), L"借土坑挖方不够,\n请输入一个大点的值");
        return false;
    }
    record.availableCut = remainder;
    pit->SetRecord(record);
    pit->SetCapacity(capacity);
    ++m_revision;
    return true;
}

bool CAllocationManager::ChangeSpoilPitCapacity(double stake, double capacity) {
    CDbAllocationPitAbandon* pit = FindSpoilPit(stake);
    wchar_t text[128];
    if (!pit) {
        std::swprintf(text, sizeof text / sizeof text[0], L"没有发现桩号为%.3f的弃土坑.", stake);
        Warn(nullptr, text);
        return false;
    }
    StakeAllocationRecord record = pit->GetRecord();
    const double remainder = record.fillNeeded + capacity - pit->GetCapacity();
    if (remainder < 0) {
        Warn(GetActiveWindow(), L"弃土坑填方不够,\n请输入一个大点的值");
        return false;
    }
    record.fillNeeded = remainder;
    pit->SetRecord(record);
    pit->SetCapacity(capacity);
    ++m_revision;
    return true;
}

void CAllocationManager::GetBorrowPits(std::vector<StakeAllocationRecord>& records,
                                       std::vector<double>& capacities) const {
    records.clear();
    capacities.clear();
    for (CDbAllocationPitBorrow* pit : m_borrowPits) {
        records.push_back(pit->GetRecord());
        capacities.push_back(pit->GetCapacity());
    }
}

void CAllocationManager::GetSpoilPits(std::vector<StakeAllocationRecord>& records,
                                      std::vector<double>& capacities) const {
    records.clear();
    capacities.clear();
    for (CDbAllocationPitAbandon* pit : m_spoilPits) {
        records.push_back(pit->GetRecord());
        capacities.push_back(pit->GetCapacity());
    }
}

// --- Display

void CAllocationManager::SetDisplayMode(int mode) {
    m_displayMode = mode;
    ClassColours colours = m_classColours;
    if (mode != 0) colours.fill(m_totalColour);
    for (CDbAllocationDig* cut : m_cutItems) cut->SetClassColours(colours);
}

void CAllocationManager::SetClassColours(const ClassColours& colours, COLORREF total) {
    m_classColours = colours;
    m_totalColour = total;
    SetDisplayMode(m_displayMode);
}

// --- Undo

void CAllocationManager::UndoAllocation() {
    if (UndoStepCount() > 0) {
        const int allocation = m_undoSteps.back()->allocation;
        UndoLastAllocation();
        ++m_revision;
        std::erase_if(m_haulRecords, [allocation](const HaulRecord& r) { return r.allocation == allocation; });
    }
    PublishHaulRecords();
}

void CAllocationManager::PublishHaulRecords() {
    if (m_haulSink) m_haulSink(m_haulRecords);
}
