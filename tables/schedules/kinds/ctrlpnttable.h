// The control point coordinate table ("控 制 点 坐 标 表", table type 16):
// numbered control points with survey and construction coordinates and
// design elevation, one point in two half-height rows merged per column;
// consecutive tables repeat their boundary point. The rows are filed with
// the page itself (no "VORL_TBL" entry). CRDCtrlPntTblEnt is the page,
// CCtrlPntItem its column item, CCtrlPntTableStyle the default style.
//
// Page record after the base's: version 1, the base's start and end stake,
// the rows (count, six texts each), the base's stake array.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

// A row: number, survey Y, survey X, construction B, construction A,
// design elevation.
// The row records live in the module's namespace (another module keeps
// report rows of the same names) and are named here without it.
namespace schedules {
struct CTRLPTB_STRUCT {
    static constexpr int kTexts = 6;
    CString m_text[kTexts];
    CString GetColumnText(int column) const { return schedules::kinds::RowText(*this, column); }
};
} // namespace schedules
using schedules::CTRLPTB_STRUCT;
using CtrlPntArray = schedules::kinds::RowArray<CTRLPTB_STRUCT>;

class CCtrlPntItem : public CTableItem {
    DECLARE_DYNCREATE(CCtrlPntItem)

public:
    // Types 0 to 8; width 8 for 1, 15 for 2, 22 for 0 and 3 to 8.
    explicit CCtrlPntItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only types 0 and 8 keep their merge flag.
    void AdjustMergeCol() override;
};

class CCtrlPntTableStyle : public schedules::kinds::CKindStyle<kCtrlPntTable> {
public:
    using CKindStyle::CKindStyle;
    CCtrlPntTableStyle();
    ~CCtrlPntTableStyle() override;
};

class CRDCtrlPntTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CRDCtrlPntTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CRDCtrlPntTblEnt();
    ~CRDCtrlPntTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    virtual Acad::ErrorStatus SetData(const CtrlPntArray& rows);
    // Appends the rows.
    virtual void GetData(CtrlPntArray& rows) const;

private:
    CtrlPntArray m_rows;
};

#pragma GCC visibility pop
