// The interchange curve table ("立 交 曲 线 表", table type 3): one row per
// arc or spiral of a ramp, 10 finished texts each. Equal tangent lengths T1
// and T2 show as one cell; the ramp name column is one cell over all data
// rows. CRDInterCurveTblEnt is the page, CInterCurveTblData keeps the rows
// in "VORL_TBL", CInterCurveItem is its column item, CInterCurveTableStyle
// the default style.
//
// Page record after the base's: version 1, FilePath, DataGetType,
// UpdateAllRoad; the rows go to the schedule's entry.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

// A row: 0 ramp, 1 point number, 2 stake, 3 angle with "(R)" / "(L)", 4 R,
// 5 T1, 6 T2, 7 E, 8 length, 9 A.
// The row records live in the module's namespace (another module keeps
// report rows of the same names) and are named here without it.
namespace schedules {
struct INTERCURVE_STRUCT {
    static constexpr int kTexts = 10;
    CString m_text[kTexts];
    CString GetColumnText(int column) const { return schedules::kinds::RowText(*this, column); }
};
} // namespace schedules
using schedules::INTERCURVE_STRUCT;
using InterCurveArray = schedules::kinds::RowArray<INTERCURVE_STRUCT>;

class CInterCurveTblData : public schedules::kinds::CTextRowsData<CInterCurveTblData, INTERCURVE_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CInterCurveTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;
};

class CInterCurveItem : public CTableItem {
    DECLARE_DYNCREATE(CInterCurveItem)

public:
    // Types 0 to 11, 101 (T1) and 102 (T2); width 25 for 5, 40 for 7, else 20.
    explicit CInterCurveItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Types 0 and 11 keep their merge flag, the ramp name (2) always has it.
    void AdjustMergeCol() override;
};

class CInterCurveTableStyle : public schedules::kinds::CKindStyle<kInterCurveTable> {
public:
    using CKindStyle::CKindStyle;
    CInterCurveTableStyle();
    ~CInterCurveTableStyle() override;
};

class CRDInterCurveTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CRDInterCurveTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CRDInterCurveTblEnt();
    ~CRDInterCurveTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    // "(%s ~ %s)" of the two rows' stakes (column 2).
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    virtual Acad::ErrorStatus SetDataGetType(int type);
    virtual int GetDataGetType() const { return m_dataGetType; }
    virtual Acad::ErrorStatus SetFilePath(const wchar_t* path);
    virtual CString GetFilePath() const { return m_kindFilePath; }
    virtual Acad::ErrorStatus SetData(const InterCurveArray& rows);
    virtual void GetData(InterCurveArray& rows) const;
    Acad::ErrorStatus SetUpdateAllRoad(int all);
    int GetUpdateAllRoad() const { return m_updateAllRoad; }

    CString CellText(const INTERCURVE_STRUCT& row, int dataType, int place);

private:
    InterCurveArray m_rows;
    int m_dataGetType = 1;
    CString m_kindFilePath;
    int m_updateAllRoad = 0;
};

#pragma GCC visibility pop
