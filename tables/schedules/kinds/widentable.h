// The widening table ("路面加宽表", table type 15): one row per
// intersection point with its widening, and a total row ("合  计") at the
// foot of every table with the area of that table's rows. CRDWidenTblEnt is
// the page (the widening file is the base's file path), CRDWidenTblData
// keeps the rows in "VORL_TBL", CWidenItem is its column item,
// CWidenTableStyle the default style.
//
// Page record after the base's: version 1. Data object record: version 1,
// the count, 9 texts a row in the column order 0, 1, 2, 4, 3, 5, 6, 7, 8
// (the remarks are not filed).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

// A row: 0 point, 1 stake, 2 R, 3 widening b, 4 Lc, 5 L1, 6 L2, 7 total
// length, 8 area, 9 remarks.
// The row records live in the module's namespace (another module keeps
// report rows of the same names) and are named here without it.
namespace schedules {
struct ROADWIDEN_STRUCT {
    static constexpr int kTexts = 10;
    static constexpr int kFiled[] = {0, 1, 2, 4, 3, 5, 6, 7, 8};
    CString m_text[kTexts];
    CString GetColumnText(int column) const { return schedules::kinds::RowText(*this, column); }
};
} // namespace schedules
using schedules::ROADWIDEN_STRUCT;
using RoadWidenArray = schedules::kinds::RowArray<ROADWIDEN_STRUCT>;

class CRDWidenTblData : public schedules::kinds::CTextRowsData<CRDWidenTblData, ROADWIDEN_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CRDWidenTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;
};

class CWidenItem : public CTableItem {
    DECLARE_DYNCREATE(CWidenItem)

public:
    // Types 0 to 11, every one 20 wide.
    explicit CWidenItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only types 0 and 11 keep their merge flag.
    void AdjustMergeCol() override;
};

class CWidenTableStyle : public schedules::kinds::CKindStyle<kWidenTable> {
public:
    using CKindStyle::CKindStyle;
    CWidenTableStyle();
    ~CWidenTableStyle() override;
};

class CRDWidenTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CRDWidenTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CRDWidenTblEnt();
    ~CRDWidenTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    // The table's rows and its total row.
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    virtual Acad::ErrorStatus SetData(const RoadWidenArray& rows);
    virtual void GetData(RoadWidenArray& rows) const;

    // The areas of rows first to last added up with the style's precision;
    // a text that is no finite number counts 0 (with a trace line).
    CString AreaTotal(int first, int last);

private:
    RoadWidenArray m_rows;
};

#pragma GCC visibility pop
