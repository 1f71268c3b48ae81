// The horizontal curve table ("平 曲 线 表", table type 2): one row per
// intersection point of a road's plan alignment, 28 finished texts each.
// CRDHCurveTblEnt is the page; CRDHCurveTblData keeps the rows in
// "VORL_TBL"; CHCurveItem is its column item; CHCurveTableStyle the
// default style.
//
// Page record after the base's: version 1, DataGetType, FilePath,
// UpdateAllRoad; the rows go to the schedule's entry. Data object record:
// version 1, the row count, each row's 28 texts.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

// A row: 0 point name, 1 stake, 2 X, 3 Y, 4 and 5 left and right deflection,
// 6 to 12 R, A, spiral length, T, L, external distance, correction, 13 to
// 20 the stakes of the main points, 21 straight, 22 point distance, 23
// azimuth, 24 to 26 reserved, 27 remarks.
// The row record of both table modules (the report tables' rows are these
// too): defined in the module's namespace, named here without it.
namespace schedules {
struct PQX_STRUCT {
    static constexpr int kTexts = 28;
    CString m_text[kTexts];
    CString GetString(int column) const { return schedules::kinds::RowText(*this, column); }
    // The same texts by column number, as the report tables fetch them.
    CString GetColumnText(unsigned column) const {
        return column < static_cast<unsigned>(kTexts) ? m_text[column] : CString();
    }
};
} // namespace schedules
using schedules::PQX_STRUCT;
using PQXArray = schedules::kinds::RowArray<PQX_STRUCT>;

class CRDHCurveTblData : public schedules::kinds::CTextRowsData<CRDHCurveTblData, PQX_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CRDHCurveTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;
};

class CHCurveItem : public CTableItem {
    DECLARE_DYNCREATE(CHCurveItem)

public:
    // The data type's header text as name and its width.
    explicit CHCurveItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only data types 0 and 26 (remarks) keep their merge flag.
    void AdjustMergeCol() override;
};

class CHCurveTableStyle : public schedules::kinds::CKindStyle<kHCurveTable> {
public:
    using CKindStyle::CKindStyle;
    // Title "平 曲 线 表", column numbers shown, the 25 default columns.
    // A copy of any style's settings and header tree.
    CHCurveTableStyle();
    ~CHCurveTableStyle() override;
};

class CRDHCurveTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CRDHCurveTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    CRDHCurveTblEnt();
    ~CRDHCurveTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    // "(%s ~ %s)" of the two rows' stakes; empty unless both are rows.
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    virtual Acad::ErrorStatus SetFilePath(const wchar_t* path);
    virtual CString GetFilePath() const { return m_kindFilePath; }
    virtual Acad::ErrorStatus SetData(const PQXArray& rows);
    virtual void GetData(PQXArray& rows) const;
    // 1: the centre line drawn in the drawing; else the file of FilePath.
    virtual Acad::ErrorStatus SetDataGetType(int type);
    virtual int GetDataGetType() const { return m_dataGetType; }
    Acad::ErrorStatus SetUpdateAllRoad(int all);
    int GetUpdateAllRoad() const { return m_updateAllRoad; }

    // The cell text of a row for a column of a data type (1: the row's
    // place k in its table, counted from 1).
    CString CellText(const PQX_STRUCT& row, int dataType, int place);

private:
    PQXArray m_rows;
    int m_dataGetType = 1;
    CString m_kindFilePath;
    int m_updateAllRoad = 0;
};

#pragma GCC visibility pop
