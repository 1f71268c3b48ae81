// The earthwork allocation file (".ewh") of the allocation program and what
// it gives the subgrade earthwork table: the road's earthwork items (cut and
// fill per stake interval, from "土方数据" or from the cross-sections of
// "断面数据"), the borrow and spoil pits ("借土坑", "弃土坑"), the class
// proportions along the road ("土石比例"), and the user's operations
// ("操作", source range, target range, principle), each replayed through
// the automatic allocation into allocation steps; then one drawing row per
// stake with the areas, the cut by class, fill, use within the interval,
// surplus, deficit, borrow and spoil.
//
// Stations are kept as doubles and matched within road::kSameStake. Every
// read starts from an empty object. The conversion factors are the file's
// ("转换系数"), the defaults without them; a file with a negative area,
// volume or capacity, a word that is no number, a row of another word
// count, or one cut short before its last section reads as nothing, what
// is wrong kept for the reader's message (Damage).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/ewkalloc.h"
#include "schedules/kinds/haulmap.h"
#include "schedules/kinds/subgradeewktable.h"

#include "mfc/collections.h"
#include "mfc/object.h"

#include <string>
#include <utility>
#include <vector>

// An allocation record: one EwkAllocData.
class CEwkAllocBase : public CObject {
    DECLARE_DYNAMIC(CEwkAllocBase)

public:
    CEwkAllocBase() = default;
    explicit CEwkAllocBase(const EwkAllocData& data) : m_data(data) {}
    ~CEwkAllocBase() override = default;

    EwkAllocData m_data;
};

// An earthwork item of the road (one stake interval).
class CCommanEarthWork : public CEwkAllocBase {
    DECLARE_DYNAMIC(CCommanEarthWork)

public:
    CCommanEarthWork() = default;
    explicit CCommanEarthWork(const EwkAllocData& data) : CEwkAllocBase(data) {}
};

// A borrow pit: its capacity is its cut.
class CEarthBorrowPit : public CEwkAllocBase {
    DECLARE_DYNAMIC(CEarthBorrowPit)

public:
    CEarthBorrowPit() = default;
    CEarthBorrowPit(double start, double end, double capacity);
};

// A spoil pit: its capacity is its fill.
class CEarthAbandonPit : public CEwkAllocBase {
    DECLARE_DYNAMIC(CEarthAbandonPit)

public:
    CEarthAbandonPit() = default;
    CEarthAbandonPit(double start, double end, double capacity);
};

// One cross-section of the file: station, cut and fill area.
struct CSectionData {
    double m_stake = 0.0;
    double m_cutArea = 0.0;
    double m_fillArea = 0.0;
};

// One drawing row of the subgrade earthwork table: the station, the
// interval to the next row, the section's areas, the cut by class, the
// interval's cut and fill, what is used within it, surplus and deficit,
// borrow and spoil (the deficit and the borrow are held in their soil
// fields whole). The cut side is natural volume (the cut is the in-place
// use and the surplus, soil and rock each), the fill side compacted (the
// fill is what the in-place use makes, soil and rock, and the deficit): the
// in-place use stands in both measures, m_soilInPlace and m_rockInPlace
// natural, m_soilFilledInPlace and m_rockFilledInPlace compacted. A row
// without classes (m_classPercent empty) keeps its cut as surplus and its
// fill as deficit.
class CTsfjsDrawData {
public:
    CTsfjsDrawData() = default;
    CTsfjsDrawData(const CTsfjsDrawData& other);
    CTsfjsDrawData& operator=(const CTsfjsDrawData& other);
    virtual ~CTsfjsDrawData() = default;

    double m_stake = 0.0;
    double m_length = 0.0;
    double m_cutArea = 0.0;
    double m_fillArea = 0.0;
    CArray<double, double> m_classPercent;
    CArray<double, double> m_classVolume;
    double m_cutVolume = 0.0;
    double m_fillVolume = 0.0;
    double m_soilInPlace = 0.0;
    double m_rockInPlace = 0.0;
    double m_soilFilledInPlace = 0.0;
    double m_rockFilledInPlace = 0.0;
    double m_soilSurplus = 0.0;
    double m_rockSurplus = 0.0;
    double m_deficitSoil = 0.0;
    double m_deficitRock = 0.0;
    bool m_rockPercentZero = false;
    bool m_hasSection = true;
    double m_borrowSoil = 0.0;
    double m_borrowRock = 0.0;
    double m_spoilSoil = 0.0;
    double m_spoilRock = 0.0;
};
using TsfjsDrawArray = CArray<CTsfjsDrawData, const CTsfjsDrawData&>;

class CAllocationEwkFile {
public:
    // The order cut is taken in: source by source, or class by class over
    // all sources.
    enum Principle { PrincipleBySource = 0, PrincipleByClass = 1 };
    // The kinds of an allocation step.
    enum StepKind { kInPlace = 0, kHaul = 1, kBorrow = 2, kSpoil = 3 };

    CAllocationEwkFile() = default;
    // Reads the file (a failed read leaves the object empty).
    explicit CAllocationEwkFile(const wchar_t* path);
    ~CAllocationEwkFile() = default;

    // Reads the file and replays its operations; false when it cannot be
    // read, has no line, or is damaged (Damage says how). A file without
    // any section is read as one holding nothing.
    bool ReadFile(const wchar_t* path);
    // What the last read found wrong with its file (earthalloc::EwhDamageText
    // words it); nothing for a whole file.
    const earthalloc::EwhDamage& Damage() const { return m_damage; }
    // What a reader tells when the last read of the file at `path` gives no
    // table, its lines apart by line breaks: that the file could not be
    // read and why (empty, or what is wrong with it); or that it holds no
    // cross-section or earthwork rows, as a file in UTF-8 without its mark
    // reads (every text file without the mark is read in the ANSI code
    // page). Empty when the read gave rows.
    std::wstring NoTableText(const std::wstring& path) const;
    // The drawing rows, and the steps of kinds 1, 2 and 3 (each kind sorted
    // by source and target start, adjacent steps merged), both emptied
    // first.
    void GetDrawData(TsfjsDrawArray& rows, OneAllocationArray& steps) const;
    // Emptied first; the object's own array is an invalid argument.
    void GetEarthProArr(EarthProArray& proportions) const;
    SoilFactor GetSoilFactor() const { return m_factors; }

    // What the file gave (for the table generator and its tests).
    const CArray<CCommanEarthWork, const CCommanEarthWork&>& EarthWorks() const { return m_works; }
    const CArray<CEarthBorrowPit, const CEarthBorrowPit&>& BorrowPits() const { return m_borrowPits; }
    const CArray<CEarthAbandonPit, const CEarthAbandonPit&>& SpoilPits() const { return m_spoilPits; }
    const OneAllocationArray& Steps() const { return m_steps; }
    // The stretches (start, end) no proportion row gave its classes: they
    // took the default shares, in file order.
    std::vector<std::pair<double, double>> DefaultClassIntervals() const;

    // The share of the group's classes in the stretch's cut (percent).
    static double GroupShare(const EarthPro& range, bool rock);

    // One "(p,u)" pair of the proportions: its two numbers, read as the
    // allocation program reads them (no comma: p is 0 and u the whole
    // text; an empty part is 0). Every word gives a pair: always true.
    static bool GetScaleUse(const CString& text, double& first, double& second);

private:
    void InitData();
    void RectifyData(const EarthProArray& proportions);
    bool GetDigFillArea(double stake, double& cutArea, double& fillArea) const;
    bool AutoAllocation(double sourceStart, double sourceEnd, double targetStart, double targetEnd, int principle,
                        bool fromBorrowPit = false);
    bool CalcDrawData();

    CArray<CCommanEarthWork, const CCommanEarthWork&> m_works;
    CArray<CSectionData, const CSectionData&> m_sections;
    CArray<CEarthBorrowPit, const CEarthBorrowPit&> m_borrowPits;
    CArray<CEarthAbandonPit, const CEarthAbandonPit&> m_spoilPits;
    SoilFactor m_factors;
    EarthProArray m_proportions;
    OneAllocationArray m_steps;
    // The compacted fill each step brought its target, one a step: what its
    // soil made and what its rock made.
    CArray<double, double> m_stepSoilFills;
    CArray<double, double> m_stepRockFills;
    TsfjsDrawArray m_drawData;
    // Whether a proportion row gave each stretch its classes, a stretch a
    // flag (stretches past the flags had none).
    std::vector<bool> m_classedWorks;
    earthalloc::EwhDamage m_damage;
    bool m_read = false;
};

#pragma GCC visibility pop
