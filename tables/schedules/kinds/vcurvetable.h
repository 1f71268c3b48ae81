// The vertical curve table ("竖 曲 线 表", table type 14): one grade point
// a record, in two half-height table rows; grades, distances and straight
// lengths stand in cells between two points, and consecutive tables share
// their boundary point. CRDVCurveTblEnt is the page (the grade-point file is
// the base's file path), CRDVCurveTblData keeps the rows in "VORL_TBL",
// CVCurveItem is its column item, CVCurveTableStyle the default style.
//
// Page record after the base's: version 1. Data object record: version 2,
// the count, 18 texts a row (17 in version 1).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

// A row: 0 number, 1 stake, 2 elevation, 3 crest R, 4 sag R, 5 T, 6 E, 7
// and 8 curve start and end, 9 and 10 arriving grade up / down, 11 distance,
// 12 straight, 13 reserved, 14 R, 15 grade, 16 grade difference, 17 curve
// length.
// The row records live in the module's namespace (another module keeps
// report rows of the same names) and are named here without it.
namespace schedules {
struct VCURVE_STRUCT {
    static constexpr int kTexts = 18;
    CString m_text[kTexts];
    // Columns 0 to 13 (the last four texts are not exported).
    CString GetColumnText(int column) const {
        return column >= 0 && column < 14 ? m_text[column] : CString();
    }
};
} // namespace schedules
using schedules::VCURVE_STRUCT;
using VCurveArray = schedules::kinds::RowArray<VCURVE_STRUCT>;

class CRDVCurveTblData : public schedules::kinds::CTextRowsData<CRDVCurveTblData, VCURVE_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CRDVCurveTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 2;

protected:
    // Version 1 rows had no curve length.
    int StoredTexts(Adesk::UInt32 version) const override { return version > 1 ? 18 : 17; }
};

class CVCurveItem : public CTableItem {
    DECLARE_DYNCREATE(CVCurveItem)

public:
    // Types 0 to 18; width 8 for the number (1), else 22; remarks (18)
    // merged over the rows.
    explicit CVCurveItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only types 0 and 18 keep their merge flag.
    void AdjustMergeCol() override;
};

class CVCurveTableStyle : public schedules::kinds::CKindStyle<kVCurveTable> {
public:
    using CKindStyle::CKindStyle;
    CVCurveTableStyle();
    ~CVCurveTableStyle() override;
};

class CRDVCurveTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CRDVCurveTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CRDVCurveTblEnt();
    ~CRDVCurveTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    // "(%s ~ %s)" of the two points' stakes.
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    virtual Acad::ErrorStatus SetData(const VCurveArray& rows);
    virtual void GetData(VCurveArray& rows) const;

    // The row's column a data type shows; -1 for none.
    static int ColumnOf(int dataType);
    // Grades, distances and straights: between two points.
    static bool IsBetweenPoints(int dataType);

private:
    VCurveArray m_rows;
};

#pragma GCC visibility pop
