// The stake coordinate table ("逐 桩 坐 标 表", table type 9): one row per
// stake with the point's plane coordinates and the road's azimuth there, at
// the centre line or at an offset beside it. The page keeps the stake list
// the rows were made for (the base's stake array). CRDStkCoordTblEnt is the
// page, CRDStkCoordTblData keeps rows and stakes in "VORL_TBL",
// CStkPtItem is its column item, CStkPtTableStyle the default style.
//
// Page record after the base's: version 1, offset, data-get type,
// update-all-road flag. Data object record: version 1, the rows (count,
// four texts each), the stakes (count, doubles).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

// A row: stake, X, Y, azimuth (with "%%d" for the degree mark).
// The row record of both table modules (the report tables' rows are these
// too): defined in the module's namespace, named here without it.
namespace schedules {
struct ZZZBB_STRUCT {
    static constexpr int kTexts = 4;
    CString m_text[kTexts];
    CString GetColumnText(int column) const { return schedules::kinds::RowText(*this, column); }
};
} // namespace schedules
using schedules::ZZZBB_STRUCT;
using ZZZBBArray = schedules::kinds::RowArray<ZZZBB_STRUCT>;

class CRDStkCoordTblData : public schedules::kinds::CTextRowsStakesData<CRDStkCoordTblData, ZZZBB_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CRDStkCoordTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;
};

class CStkPtItem : public CTableItem {
    DECLARE_DYNCREATE(CStkPtItem)

public:
    // Types: 0 group, 1 running number, 2 stake, 3 X, 4 Y, 5 azimuth, 6
    // remarks; width 10 for 1, 25 for 0 and 2 to 6.
    explicit CStkPtItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only types 0 and 6 keep their merge flag.
    void AdjustMergeCol() override;
};

class CStkPtTableStyle : public schedules::kinds::CKindStyle<kStkCoordTable> {
public:
    using CKindStyle::CKindStyle;
    // Title "逐 桩 坐 标 表": stake, "坐标（米）" over X and Y, azimuth.
    CStkPtTableStyle();
    ~CStkPtTableStyle() override;
};

class CRDStkCoordTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CRDStkCoordTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CRDStkCoordTblEnt();
    ~CRDStkCoordTblEnt() override;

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

    // Metres from the centre line, right positive.
    virtual Acad::ErrorStatus SetOffsetDist(double offset);
    virtual double GetOffset() const { return m_offset; }
    virtual Acad::ErrorStatus SetStakeArr(const AcGeDoubleArray& stakes);
    virtual Acad::ErrorStatus SetData(const ZZZBBArray& rows);
    // Appends the rows.
    virtual void GetData(ZZZBBArray& rows) const;
    // 0 the ground-line file, 1 the drawn stake labels, else from the road.
    virtual Acad::ErrorStatus SetDataGetType(int type);
    virtual int GetDataGetType() const { return m_dataGetType; }
    virtual Acad::ErrorStatus SetUpdateAllRoad(int all);
    virtual int GetUpdateAllRoad() const { return m_updateAllRoad; }
    Acad::ErrorStatus SetStkArr(const AcGeDoubleArray& stakes) { return SetStakeArr(stakes); }
    void GetStkArr(AcGeDoubleArray& stakes) const { GetStakeArr(stakes); }

    CString CellText(const ZZZBB_STRUCT& row, int dataType, int place);

private:
    double m_offset = 0.0;
    ZZZBBArray m_rows;
    int m_dataGetType = 0;
    int m_updateAllRoad = 0;
};

#pragma GCC visibility pop
