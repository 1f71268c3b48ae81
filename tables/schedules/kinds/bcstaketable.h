// The total mileage and broken-chain stake table ("总里程及断链桩号表",
// table type 0): a start row, one row per broken chain and an end row.
// CBCStakeTblEnt is the page, CBCStakeTblData keeps the rows in
// "VORL_TBL", CBCStkItem is its column item, CBCStkTableStyle the default
// style.
//
// Page record after the base's: version 1; the rows go to the schedule's
// entry.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

// A row: total mileage (start and end rows), measured stake, broken-chain
// stake, increase, decrease, accumulated long and short chain, continuous
// mileage, remark ("起点", "终点").
// The row records live in the module's namespace (another module keeps
// report rows of the same names) and are named here without it.
namespace schedules {
struct BCSTAKE_STRUCT {
    static constexpr int kTexts = 9;
    CString m_text[kTexts];
    CString GetColumnText(int column) const { return schedules::kinds::RowText(*this, column); }
};
} // namespace schedules
using schedules::BCSTAKE_STRUCT;
using BCStakeArray = schedules::kinds::RowArray<BCSTAKE_STRUCT>;

class CBCStakeTblData : public schedules::kinds::CTextRowsData<CBCStakeTblData, BCSTAKE_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CBCStakeTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    Acad::ErrorStatus SetData(const BCStakeArray& rows) {
        SetDataArr(rows);
        return Acad::eOk;
    }
    void GetData(BCStakeArray& rows) const { GetDataArr(rows); }
};

class CBCStkItem : public CTableItem {
    DECLARE_DYNCREATE(CBCStkItem)

public:
    // Types 0 to 10; width 22 for 0 and 10, 8 for 1, 40 for 2 to 9.
    explicit CBCStkItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only types 0 and 10 keep their merge flag.
    void AdjustMergeCol() override;
};

class CBCStkTableStyle : public schedules::kinds::CKindStyle<kBCStakeTable> {
public:
    using CKindStyle::CKindStyle;
    CBCStkTableStyle();
    ~CBCStkTableStyle() override;
};

class CBCStakeTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CBCStakeTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CBCStakeTblEnt();
    ~CBCStakeTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    // False without style, columns or rows, or for a table that is not there.
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    // "(%s ~ %s)" of the rows' total mileage, a break row's measured stake
    // where it has none.
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    Acad::ErrorStatus SetData(const BCStakeArray& rows);
    // Appends the rows.
    void GetData(BCStakeArray& rows) const;

private:
    BCStakeArray m_rows;
};

#pragma GCC visibility pop
