// The earthwork calculation table ("土方计算表", table type 1): one cross
// section stake a record in two half-height rows with its fill and cut
// areas; the distance and the fill and cut volumes to the next stake stand
// between two records. With kilometre subtotals the records are paged per
// kilometre and every table gets a "本公里小计" row; the last table gets the
// total. CEwkTblEnt is the page, CEwkTblData keeps the rows in "VORL_TBL",
// CEWKItem is its column item, CEWKTableStyle the default style.
//
// Page record after the base's: version 1, count type, IsKm, IsQB. Data
// object record: version 1, the count, per row its eight texts and the
// kilometre flag.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

// A row: 0 stake, 1 fill area, 2 cut area, 3 fill volume to the next stake
// (the table's total on the last row), 4 cut volume likewise, 5 distance to
// the next stake (0 on the last row), 6 and 7 the kilometre's fill and cut
// subtotal; the kilometre flag is non-zero on a row that closes a
// kilometre (always on the last row with kilometre subtotals).
namespace schedules {
struct TFJSB_STRUCT {
    static constexpr int kTexts = 8;
    CString m_text[kTexts];
    Adesk::Int32 m_kmFlag = 0;

    // Columns 0 to 5.
    CString GetColumnText(int column) const { return column >= 0 && column < 6 ? m_text[column] : CString(); }
    void WriteTail(AcDbDwgFiler* filer) const { filer->writeInt32(m_kmFlag); }
    Acad::ErrorStatus ReadTail(AcDbDwgFiler* filer) { return filer->readInt32(&m_kmFlag); }
};
} // namespace schedules
using schedules::TFJSB_STRUCT;
using TFJSBArray = schedules::kinds::RowArray<TFJSB_STRUCT>;

class CEwkTblData : public schedules::kinds::CTextRowsData<CEwkTblData, TFJSB_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CEwkTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;
};

class CEWKItem : public CTableItem {
    DECLARE_DYNCREATE(CEWKItem)

public:
    // Types 0 to 8, each 30 wide.
    explicit CEWKItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only the empty column (0) and the remarks (8) keep their merge flag.
    void AdjustMergeCol() override;
};

class CEWKTableStyle : public schedules::kinds::CKindStyle<kEwkTable> {
public:
    using CKindStyle::CKindStyle;
    CEWKTableStyle();
    ~CEWKTableStyle() override;
};

class CEwkTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CEwkTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CEwkTblEnt();
    ~CEwkTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    // The base count, one row less for the subtotal with kilometres in a
    // frame; false unless at least two.
    bool CalcUnitDataCount(int& perTable) override;
    bool CalcTblCount(int& tables) override;
    bool GetTableItemRange(int table, int& first, int& last) override;
    // By the count type (0 whole section ... 7 surface clearing); empty for
    // any other.
    CString GetTitle() override;
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;
    // The runs of rows paged on their own (appended); see IsKm.
    virtual bool CalcSeperateArr(CUIntArray& starts, CUIntArray& ends);

    virtual Acad::ErrorStatus SetData(const TFJSBArray& rows);
    virtual void GetData(TFJSBArray& rows) const;
    Acad::ErrorStatus SetCountType(int type);
    int GetCountType() const { return m_countType; }
    Acad::ErrorStatus SetIsKm(bool km);
    bool GetIsKm() const { return m_isKm; }
    Acad::ErrorStatus SetIsQB(bool clearing);
    bool GetIsQB() const { return m_isQB; }

private:
    TFJSBArray m_rows;
    int m_countType = 0;
    bool m_isKm = false;
    bool m_isQB = false;
};

#pragma GCC visibility pop
