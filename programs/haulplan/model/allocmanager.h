// The allocation model of one road: the cut and fill of its segments, their
// soil and rock composition, the conversion factors, the structures that
// haulage may not cross, the borrow and spoil pits, and the haul records
// the allocations make; and the allocation diagram in the scene database.
//
// The scene owns every drawable added to it; the lists here only refer to
// them. The one-stake items are not in the scene: the model owns them.
// Messages are message boxes captioned "Tarvel提示".
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocdrawables.h"
#include "haulplan/model/allocsubject.h"

#include <functional>
#include <vector>

class CAllocationManager : public CAllocationSubject {
public:
    explicit CAllocationManager(CDbDatabase* scene);
    ~CAllocationManager() override;

    // 0 运距优先 (haul distance first), 1 填料优先 (fill material first).
    void SetPrinciple(int principle) { m_principle = principle; }
    int GetPrinciple() const { return m_principle; }
    void SetFactors(double f1, double f2, double f3, double f4, double f5, double f6, double soilLoss,
                    double rockLoss);
    ConversionFactors GetFactors() const { return m_factors; }
    std::vector<StakeAllocationRecord> GetStakeRecords() const { return m_stakeRecords; }
    std::vector<SectionAreaRow> GetSectionRows() const { return m_sectionRows; }
    std::vector<CompositionRange> GetCompositionRanges() const { return m_compositionRanges; }
    std::vector<BuildingRecord> GetBuildings() const { return m_buildings; }
    std::vector<CDbAllocationOneStake*> GetOneStakeItems() const { return m_oneStakeItems; }
    std::vector<HaulRecord> GetHaulRecords() const { return m_haulRecords; }

    // One stake record per pair of consecutive rows (average end areas),
    // then BuildScene with them.
    void LoadSections(const std::vector<SectionAreaRow>& rows);
    // Replaces the whole diagram; pits, structures, selection, undo steps and
    // the haul records (which no longer apply to it) go.
    void BuildScene(const std::vector<StakeAllocationRecord>& records);
    void SetCompositionRanges(const std::vector<CompositionRange>& ranges);
    void SetBuildings(const std::vector<BuildingRecord>& buildings);

    // A pit defined at a stake stands from 30 m before it to 30 m after;
    // one read from the allocation file stands over the stakes the file
    // gives it (its stake their middle), so every program that reads the
    // file finds the pit its operations name.
    void DefineBorrowPit(double stake, double capacity);
    void DefineSpoilPit(double stake, double capacity);
    void DefineBorrowPit(double start, double end, double capacity);
    void DefineSpoilPit(double start, double end, double capacity);
    bool ChangeBorrowPitCapacity(double stake, double capacity);
    bool ChangeSpoilPitCapacity(double stake, double capacity);
    void GetBorrowPits(std::vector<StakeAllocationRecord>& records, std::vector<double>& capacities) const;
    void GetSpoilPits(std::vector<StakeAllocationRecord>& records, std::vector<double>& capacities) const;

    // 0 土石分显 (each class its colour), 1 总量显示 (the total colour).
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return m_displayMode; }
    void SetClassColours(const ClassColours& colours, COLORREF total);
    ClassColours GetClassColours() const { return m_classColours; }
    COLORREF GetTotalColour() const { return m_totalColour; }

    // Takes back the last allocation and exactly the haul records it made.
    void UndoAllocation();
    // Counts the changes of the job (colours aside): a document compares it
    // with the count at its last save or open.
    int Revision() const { return m_revision; }

    // Hands a copy of the haul list to the operation list.
    void PublishHaulRecords();
    // Who shows the haul list (the main frame's operation list).
    void SetHaulListSink(std::function<void(const std::vector<HaulRecord>&)> sink) { m_haulSink = std::move(sink); }

    // Allocation: the selected sources to the target.
    bool Allocate();
    // Which source a replay takes when a segment's cut and a borrow pit have
    // the range: the segment unless told.
    enum ReplaySource { kFromRoad = 0, kFromBorrowPit = 1 };
    // One stored operation again, from the segment's cut of the range or
    // from its borrow pit, never both (the pit when there is no such
    // segment or when told), to the fill or spoil pit of the target range.
    bool ReplayAllocation(double sourceStart, double sourceEnd, double targetStart, double targetEnd, int principle,
                          ReplaySource from = kFromRoad);
    // Whether the diagram holds a source (a cut or a borrow pit) or a target
    // (a fill or a spoil pit) of that range, as a replay finds them.
    bool HasSource(double start, double end) const;
    bool HasTarget(double start, double end) const;

    // Picking and selection with the mouse (scene coordinates).
    bool SetCursorPoint(const CGePoint3d& point);
    void UpdateHover();
    bool DrawHaulPreview();
    void GetHoverRecord(StakeAllocationRecord& record) const;
    void SetViewBox(const CGeRectangle& box);
    CGeRectangle GetViewBox() const { return m_viewBox; }
    CDbAllocation* ToggleSelectionAt(const CGePoint3d& point);
    bool ClickAt(const CGePoint3d& point);
    void ClearSelection();
    std::vector<CDbAllocation*> GetSelection() const { return m_selection; }
    CDbAllocation* GetTarget() const { return m_target; }
    std::vector<CDbAllocationDig*> GetCutItems() const { return m_cutItems; }
    std::vector<CDbAllocationPitBorrow*> GetBorrowPitItems() const { return m_borrowPits; }
    std::vector<CDbAllocationPitAbandon*> GetSpoilPitItems() const { return m_spoilPits; }

private:
    void FreeOneStakeItems();
    CDbAllocation* CompanionOf(const StakeAllocationRecord& record, bool cut) const;
    void GiveMatching(const StakeAllocationRecord& range, const StakeAllocationRecord& record);
    void WriteBack(CDbAllocation* source, StakeAllocationRecord& S, CDbAllocation* target, StakeAllocationRecord& T,
                   double usable, double need, int& kind);
    CDbAllocationPitBorrow* FindBorrowPit(double stake) const;
    CDbAllocationPitAbandon* FindSpoilPit(double stake) const;
    bool PitExistsFor(double stake, bool definingBorrow) const;

    CGePoint3d m_cursor;
    std::vector<CDbAllocation*> m_selection;
    CDbAllocation* m_target = nullptr;
    CGeRectangle m_viewBox;
    CDbLine* m_boxLeft = nullptr;
    CDbLine* m_boxRight = nullptr;
    CDbLine* m_boxTop = nullptr;
    CDbLine* m_boxBottom = nullptr;
    std::vector<CDbAllocationDig*> m_cutItems;
    int m_principle = 0;
    ConversionFactors m_factors;
    std::vector<CompositionRange> m_compositionRanges;
    std::vector<HaulRecord> m_haulRecords;
    std::vector<BuildingRecord> m_buildings;
    std::vector<CDbAllocationBuilding*> m_buildingItems;
    std::vector<CDbAllocationOneStake*> m_oneStakeItems;
    int m_displayMode = 0;
    ClassColours m_classColours{0x800080, 0x80, 0x5080, 0x708000, 0x8000, 0xB500};
    COLORREF m_totalColour = 0xDEB500;
    std::vector<CDbAllocationPitAbandon*> m_spoilPits;
    std::vector<CDbAllocationPitBorrow*> m_borrowPits;
    int m_allocationCount = 0;
    int m_revision = 0;
    std::function<void(const std::vector<HaulRecord>&)> m_haulSink;
};

#pragma GCC visibility pop
