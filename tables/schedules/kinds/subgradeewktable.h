// The subgrade earthwork table ("路基土石方计算表", table type 10; title "路
// 基 土 石 方 数 量 表"): one cross-section stake a record in two
// half-height rows with its cut and fill areas; the distance, the cut in
// six soil and rock classes, the fill, the volumes used in place, the fill
// shortage, cut surplus, borrow and spoil of the interval to the next stake
// stand between two records. Every table gets "本页小计", with kilometre
// subtotals a "本公里小计" row, the last table the total; the column of type
// 28 carries the haul allocation diagram (haulmap.h) of the allocation
// records. CSubgradeEwkTblEnt is the page, CSubEwkTblData keeps rows,
// allocation records, class proportions and soil factors in "VORL_TBL",
// CSubgradeEWKItem is its column item, CSubgradeEWKTableStyle the default
// style.
//
// Page record after the base's: version 1, IsKm, IsInteger, IsQB, the file
// type. Data object record: version 2, the soil factors, the class
// proportions, the rows (fields 1 to 22, 25, 26, 23, 24, the flag, 32 to
// 40, then 27 to 30 and 41 to 50, then 51 and 52; a version 1 record ends
// each row with field 40, a version 2 record with field 50), the allocation
// records.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/ewkalloc.h"
#include "schedules/kinds/haulmap.h"
#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

#include <vector>

class CTableEntity;

namespace schedules {
// A row: fields 1 to 30 (m_text[0..29]: stake, cut and fill area, distance,
// cut volume (natural), the six classes' percentage and volume, fill volume
// (compacted), the fill the in-place use makes of soil and of rock
// (compacted), the cut used in place (natural), fill shortage, cut surplus,
// borrow and spoil, each soil then rock), the kilometre flag (field 31),
// and fields 32 to 52 (m_text[30..50]: the kilometre's distance, cut, six
// class volumes, fill, borrow, spoil, used in place, shortage and surplus
// subtotals, then its fill made in place, soil and rock).
struct SUBGRADEEWK_STRUCT {
    static constexpr int kTexts = 51;
    CString m_text[kTexts];
    Adesk::Int32 m_kmFlag = 0;

    // Field 1 to 30 or 32 to 50: empty for any other when read, an invalid
    // argument when written.
    const CString& Field(int field) const;
    CString& Field(int field);
    // The office export's column: 0 to 25 fields 1 to 26, 27 to 30 fields
    // 27 to 30, the kilometre subtotals at 34, 35, 37, 39, 41, 43, 45, 47 to
    // 56 and 58 to 61; empty for any other.
    CString GetString(int column) const;
    // n = 1 to 12: fields 6 to 17 (the classes' percentages and volumes).
    void SetAt(int n, const wchar_t* text);
};

// The sums of a range of rows: 0 distance, 1 cut, 2 to 13 the classes (an
// empty text, then the volume), 14 fill, 15 to 24 used in place, shortage,
// surplus, borrow and spoil, each soil then rock, 25 and 26 the fill made
// in place, soil and rock.
struct SUBGRADEEWK_SUM_STRUCT {
    static constexpr int kTexts = 27;
    CString m_text[kTexts];
    CString GetColumnText(int column) const { return kinds::RowText(*this, column); }
    // The office export's column (SUBGRADEEWK_STRUCT::GetString) of the
    // row field sum `text` adds up, so that a sum stands under its rows'
    // heading; -1 for the empty places and any other index. The kilometre
    // subtotal of that column is the export column 31 + it.
    static int ExportColumn(int text);
};
} // namespace schedules
using schedules::SUBGRADEEWK_STRUCT;
using schedules::SUBGRADEEWK_SUM_STRUCT;
using SubgradeEwkArray = schedules::kinds::RowArray<SUBGRADEEWK_STRUCT>;
using EarthProArray = CArray<EarthPro, const EarthPro&>;

class CSubEwkTblData : public CTblDataObject {
public:
    ACRX_DECLARE_MEMBERS(CSubEwkTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 3;

    CSubEwkTblData() = default;
    CSubEwkTblData(const CSubEwkTblData& other);
    CSubEwkTblData& operator=(const CSubEwkTblData& other);

    void SetDataArr(const SubgradeEwkArray& rows);
    // Appends.
    void GetDataArr(SubgradeEwkArray& rows) const;
    void SetAlloData(const OneAllocationArray& records);
    void GetAlloData(OneAllocationArray& records) const;
    void SetProArr(const EarthProArray& proportions);
    const EarthProArray& GetProArr() const { return m_proportions; }
    void SetFactor(const SoilFactor& factors) { m_factors = factors; }
    SoilFactor GetFactor() const { return m_factors; }

    bool CopyData(const CTblDataObject* source) override;
    CTblDataObject* CreateNew() const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    SubgradeEwkArray m_rows;
    OneAllocationArray m_allocations;
    EarthProArray m_proportions;
    SoilFactor m_factors;
};

class CSubgradeEWKItem : public CTableItem {
    DECLARE_DYNCREATE(CSubgradeEWKItem)

public:
    // Types 0 to 35; widths 8, 10, 12, 18 or 22 by type.
    explicit CSubgradeEWKItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // The haul diagram (28) is always one tall cell; the empty column and
    // the remarks keep their flag; every other type loses it.
    void AdjustMergeCol() override;
};

class CSubgradeEWKTableStyle : public schedules::kinds::CKindStyle<kSubgradeEwkTable> {
public:
    using CKindStyle::CKindStyle;
    CSubgradeEWKTableStyle();
    ~CSubgradeEWKTableStyle() override;
};

class CSubgradeEwkTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CSubgradeEwkTblEnt)

public:
    // 2: the note under the table.
    static constexpr Adesk::UInt32 kCurrentVersion = 2;

    CSubgradeEwkTblEnt();
    ~CSubgradeEwkTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    // The table, then its haul diagram.
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    bool CalcUnitDataCount(int& perTable) override;
    bool CalcTblCount(int& tables) override;
    bool GetTableItemRange(int table, int& first, int& last) override;
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;
    virtual bool CalcSeperateArr(CUIntArray& starts, CUIntArray& ends);

    virtual Acad::ErrorStatus SetData(const SubgradeEwkArray& rows);
    virtual void GetData(SubgradeEwkArray& rows) const;
    Acad::ErrorStatus SetAlloData(const OneAllocationArray& records);
    void GetAlloData(OneAllocationArray& records) const;
    Acad::ErrorStatus SetSoilFactor(const SoilFactor& factors);
    SoilFactor GetSoilFactor() const { return m_factors; }
    Acad::ErrorStatus SetEarthProArray(const EarthProArray& proportions);
    const EarthProArray& GetEarthProArray() const { return m_proportions; }
    Acad::ErrorStatus SetIsKm(bool km);
    bool GetIsKm() const { return m_isKm; }
    Acad::ErrorStatus SetIsQB(bool clearing);
    bool GetIsQB() const { return m_isQB; }
    Acad::ErrorStatus SetIsInteger(bool integer);
    bool GetIsInteger() const { return m_isInteger; }
    // 0 the earthwork allocation file (with allocation records), 1 the
    // earthwork result file.
    void SetFileType(int type) { m_fileType = type; }
    int GetFileType() const { return m_fileType; }
    // The note drawn under every page of the table (the stretches without
    // soil classes); empty for none.
    void SetNote(const CString& note) { m_note = note; }
    const CString& GetNote() const { return m_note; }

    // The intervals of rows first to last − 1, each summed field with those
    // decimals and no trailing zeros. False, `sum` untouched, unless 0 <=
    // first < last < count.
    static bool SumIntervals(const SubgradeEwkArray& rows, int first, int last, int decimals,
                             SUBGRADEEWK_SUM_STRUCT& sum);

private:
    void WriteSumData(const wchar_t* label, CTableEntity* table, int row, const SUBGRADEEWK_SUM_STRUCT& sum);
    void WriteKmData(CTableEntity* table, int row, int last);
    void DrawHaulAllocation(Tarvel::CStreamAcad* stream, int table, const AcGePoint3d& origin, double rowHeight,
                            double columnWidth);

    SubgradeEwkArray m_rows;
    OneAllocationArray m_allocations;
    int m_fileType = 1;
    bool m_isInteger = false;
    bool m_isKm = false;
    bool m_isQB = false;
    EarthProArray m_proportions;
    SoilFactor m_factors;
    CString m_note;
};

#pragma GCC visibility pop
