// The land-use table ("占 地 面 积 表", table type 4): one stake a record in
// two half-height rows, the land area of each stretch between its two
// stakes, a page subtotal ("本页小计") under every table and the total
// ("合     计") under the last. Consecutive tables share their boundary
// stake. CRDLandStkTblEnt is the page (with its own stake range),
// CRDLandStkTblData keeps rows and stakes in "VORL_TBL", CLandStkItem is
// its column item, CLandStkTableStyle the default style.
//
// Page record after the base's: version 1, start and end stake, data-get
// type, update-all-road flag.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

class CTableEntity;

// A row: stake, left distance, right distance, area of the stretch ending
// here, left X, left Y, right X, right Y.
// The row record of both table modules (the report tables' rows are these
// too): defined in the module's namespace, named here without it.
namespace schedules {
struct ZDMJB_STRUCT {
    static constexpr int kTexts = 8;
    CString m_text[kTexts];
    // Columns 0 to 3 (the coordinates are not exported).
    CString GetColumnText(int column) const { return column >= 0 && column < 4 ? m_text[column] : CString(); }
};
} // namespace schedules
using schedules::ZDMJB_STRUCT;
using ZDMJBArray = schedules::kinds::RowArray<ZDMJB_STRUCT>;

class CRDLandStkTblData : public schedules::kinds::CTextRowsStakesData<CRDLandStkTblData, ZDMJB_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CRDLandStkTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;
};

class CLandStkItem : public CTableItem {
    DECLARE_DYNCREATE(CLandStkItem)

public:
    // Types 0 to 10; width 22 for 0, 2 and 10, 8 for 1, 16 for 3 to 9.
    explicit CLandStkItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only types 0 and 10 keep their merge flag.
    void AdjustMergeCol() override;
};

class CLandStkTableStyle : public schedules::kinds::CKindStyle<kLandStkTable> {
public:
    using CKindStyle::CKindStyle;
    CLandStkTableStyle();
    ~CLandStkTableStyle() override;
};

class CRDLandStkTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CRDLandStkTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CRDLandStkTblEnt();
    ~CRDLandStkTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    // The kind's own stake range (not the base's).
    virtual Acad::ErrorStatus SetStartStake(double stake);
    virtual double GetStartStake() const { return m_start; }
    virtual Acad::ErrorStatus SetEndStake(double stake);
    virtual double GetEndStake() const { return m_end; }
    virtual Acad::ErrorStatus SetStakeArr(const AcGeDoubleArray& stakes);
    virtual Acad::ErrorStatus SetData(const ZDMJBArray& rows);
    virtual void GetData(ZDMJBArray& rows) const;
    // 0 the land-acquisition file, 1 taken from the drawing.
    virtual Acad::ErrorStatus SetDataGetType(int type);
    virtual int GetDataGetType() const { return m_dataGetType; }
    Acad::ErrorStatus SetUpdateAllRoad(int all);
    int GetUpdateAllRoad() const { return m_updateAllRoad; }

    // The label in the stake column and the sum's area in the area column
    // of table row `row`.
    void WriteSumData(const wchar_t* label, CTableEntity* table, int row, const ZDMJB_STRUCT& sum);
    // The areas shown between rows first and last (rows first + 1 to last)
    // in field 4 of `sum`, with that precision and no trailing zeros; every
    // field emptied first. False, `sum` untouched, unless 0 <= first <= last
    // < count.
    static bool SumShownAreas(const ZDMJBArray& rows, int first, int last, int decimals, ZDMJB_STRUCT& sum);

private:
    double m_start = 0.0;
    double m_end = 0.0;
    ZDMJBArray m_rows;
    int m_dataGetType = 0;
    int m_updateAllRoad = 0;
};

#pragma GCC visibility pop
