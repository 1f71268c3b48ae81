// The subgrade design table ("路基设计表", table type 11; title "路 基 设 计
// 表"): one road stake a row with the profile's elevations, fill and cut
// heights, subgrade widths, edge heights, construction heights, slope, berm
// and ditch values and the slope toes' distances; three columns are strips
// drawn over the rows instead of cell texts: the plan curves (two
// sub-columns under "平曲线"), the grades with their lengths, and the
// vertical curves (two sub-columns "凸" and "凹"). CSubgradeTblEnt is the
// page (with the road files the rows came from), CSubgradeTblData keeps
// rows and strip data in "VORL_TBL", CSubgradeItem is its column item,
// CSubgradeTableStyle the default style.
//
// Page record after the base's: version 3, the two skip flags (version 3),
// IsTotalAxis (from version 2), IsByPqxFile, CheckFileGet, Tick, the seven
// paths. Data object record: version 1, the rows (stake, fields 3 to 31,
// field 2), the curves, the vertical curves, the grade points.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

#include "roadcore/curvetools/curvaturemap.h" // HhQx::QxDataArray

#include <map>
#include <utility>
#include <vector>

class CTableEntity;

// The row records of both table modules (the report tables' subgrade design
// rows and profile records are these too): defined in the module's
// namespace, named here without it.
namespace schedules {
// A row: m_text[0] the stake (field 1), m_text[1..29] fields 3 to 31
// (ground elevation, design elevation, concave and convex corrections,
// corrected design elevation, fill and cut height, subgrade widths, edge
// and centre height differences, construction fill and cut, side slopes,
// berm widths and slopes, ditch slopes, shape, bottom width, depth and
// inner slope, slope toe distances, remark); m_number is field 2, kept and
// filed, shown nowhere.
struct LJSJB_STRUCT {
    static constexpr int kTexts = 30;
    CString m_text[kTexts];
    double m_number = 0.0;

    // Column 0 the stake, column i the i-th text after the number (1 to 29).
    CString GetColumnText(int column) const { return kinds::RowText(*this, column); }
    void WriteTail(AcDbDwgFiler* filer) const { filer->writeDouble(m_number); }
    Acad::ErrorStatus ReadTail(AcDbDwgFiler* filer) { return filer->readDouble(&m_number); }
};
} // namespace schedules
using schedules::LJSJB_STRUCT;
using LJSJBArray = schedules::kinds::RowArray<LJSJB_STRUCT>;

namespace schedules {
// One vertical curve: start stake and its text, radius, external distance,
// tangent length, the curve parameter (radius × grade change: positive
// convex, negative concave), end stake.
struct sqxData {
    double m_startStake = 0.0;
    CString m_startText;
    double m_radius = 0.0;
    double m_external = 0.0;
    double m_tangent = 0.0;
    double m_k = 0.0;
    double m_endStake = 0.0;
};
// One grade point (the road's first has none): stake and its text, design
// elevation, grade (%) and length of the segment ending here.
struct bpdData {
    double m_stake = 0.0;
    CString m_stakeText;
    double m_elevation = 0.0;
    double m_grade = 0.0;
    double m_length = 0.0;
};
} // namespace schedules
using schedules::bpdData;
using schedules::sqxData;
using SqxDataArray = CArray<sqxData, const sqxData&>;
using BpdDataArray = CArray<bpdData, const bpdData&>;

class CSubgradeTblData : public CTblDataObject {
public:
    ACRX_DECLARE_MEMBERS(CSubgradeTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CSubgradeTblData() = default;
    CSubgradeTblData(const CSubgradeTblData& other);
    CSubgradeTblData& operator=(const CSubgradeTblData& other);

    Acad::ErrorStatus SetData(const LJSJBArray& rows);
    // The getters append.
    void GetData(LJSJBArray& rows) const;
    void SetQxData(const HhQx::QxDataArray& curves);
    void GetQxData(HhQx::QxDataArray& curves) const;
    void SetSqxData(const SqxDataArray& curves);
    void GetSqxData(SqxDataArray& curves) const;
    void SetBpdData(const BpdDataArray& points);
    void GetBpdData(BpdDataArray& points) const;

    bool CopyData(const CTblDataObject* source) override;
    CTblDataObject* CreateNew() const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    LJSJBArray m_rows;
    HhQx::QxDataArray m_curves;
    SqxDataArray m_sqx;
    BpdDataArray m_bpd;
};

class CSubgradeItem : public CTableItem {
    DECLARE_DYNCREATE(CSubgradeItem)

public:
    // The data types: 0 a group, 1 number, 2 stake, 3 the plan curve strip,
    // 4 the grade strip, 5 the vertical curve strip, 6 to 34 the row's
    // fields, 101 a strip's sub-column.
    enum DataType { kGroup = 0, kNumber = 1, kStake = 2, kCurveStrip = 3, kGradeStrip = 4, kVCurveStrip = 5,
                    kRemarks = 34, kSubColumn = 101 };

    explicit CSubgradeItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // 0 and 34 keep their merge flag; the strips and their sub-columns get
    // it; every other type loses it.
    void AdjustMergeCol() override;
};

class CSubgradeTableStyle : public schedules::kinds::CKindStyle<kSubgradeTable> {
public:
    using CKindStyle::CKindStyle;
    CSubgradeTableStyle();
    ~CSubgradeTableStyle() override;
};

class CSubgradeTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CSubgradeTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 3;
    // The road files of the rows, one bit each.
    enum FileType { kGroundFile = 1, kDesignFile = 2, kSlopeFile = 4, kSectionFile = 8, kSuperFile = 16,
                    kWidenFile = 32, kJdFile = 64 };

    CSubgradeTblEnt();
    ~CSubgradeTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    // The table, then its strips; false without rows or when the rows and
    // the stake list differ in number.
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    virtual Acad::ErrorStatus SetData(const LJSJBArray& rows);
    // The getters append.
    virtual void GetData(LJSJBArray& rows) const;
    void SetQxData(const HhQx::QxDataArray& curves);
    void GetQxData(HhQx::QxDataArray& curves) const;
    const HhQx::QxDataArray& GetQxData() const { return m_curves; }
    void SetSqxData(const SqxDataArray& curves);
    void GetSqxData(SqxDataArray& curves) const;
    void SetBpdData(const BpdDataArray& points);
    void GetBpdData(BpdDataArray& points) const;

    // Any other value than the seven file types changes nothing (and reads
    // empty).
    void SetFile(FileType type, const wchar_t* path);
    CString GetFile(FileType type) const;
    // The paths made absolute, of the files that exist, in the order 8, 1,
    // 2, 4, 16, 32, 64; appended.
    void GetAllFilePath(CStringArray& paths) const;
    void SetTick(double thickness) { m_tick = thickness; }
    double Tick() const { return m_tick; }
    void SetSkipSupFile(int skip) { m_skipSupFile = skip; }
    int SkipSupFile() const { return m_skipSupFile; }
    void SetSkipWidenFile(int skip) { m_skipWidenFile = skip; }
    int SkipWidenFile() const { return m_skipWidenFile; }
    void SetIsTotalAxis(bool whole) { m_isTotalAxis = whole; }
    bool IsTotalAxis() const { return m_isTotalAxis; }
    void SetCheckFileGet(bool fromFile) { m_checkFileGet = fromFile; }
    bool CheckFileGet() const { return m_checkFileGet; }
    void SetByPqxFile(bool fromFile) { m_isByPqxFile = fromFile; }
    bool IsByPqxFile() const { return m_isByPqxFile; }

    // The first corner of the cell's merged range; the origin without one.
    static AcGePoint3d GetInsertPt(CTableEntity* table, int row, int column);

    // The strips over one table's rows: the plan curves (the point on the
    // line between the two curve sub-columns, both wide), the grades, the
    // vertical curves (the first sub-column, one wide).
    void DrawOneTablePqx(Tarvel::CStreamAcad* stream, const AcGeDoubleArray& stakes, const AcGePoint3d& at,
                         double width, double rowHeight) const;
    void DrawOneTablePdPc(Tarvel::CStreamAcad* stream, const AcGeDoubleArray& stakes, const AcGePoint3d& at,
                          double width, double rowHeight) const;
    void DrawOneTableSqx(Tarvel::CStreamAcad* stream, const AcGeDoubleArray& stakes, const AcGePoint3d& at,
                         double width, double rowHeight) const;

    // The texts the strips draw: a vertical curve's "R=… E=… T=…" (E and T
    // as lengths, without a sag curve's sign); a grade
    // point's elevation and the grade and length of the segment ending at
    // it (its stake text is its own).
    static CString VCurveText(const sqxData& curve, int decimals);
    static CString GradePointElevation(const bpdData& point, int decimals);
    static CString GradeText(const bpdData& point, int decimals);
    static CString GradeLengthText(const bpdData& point, int decimals);
    // The row of a stake on the table (FindPosition within the stakes); -1
    // when it is none of them.
    static int StakeRow(const AcGeDoubleArray& stakes, double stake);

    // The strip data's records in the data object's order.
    static Acad::ErrorStatus DwgOutQxData(AcDbDwgFiler* filer, const HhQx::CQxData& curve);
    static Acad::ErrorStatus DwgInQxData(HhQx::CQxData& curve, AcDbDwgFiler* filer);
    static Acad::ErrorStatus DwgOutQxdy(AcDbDwgFiler* filer, const HhQx::CQxdy& element);
    static Acad::ErrorStatus DwgInQxdy(HhQx::CQxdy& element, AcDbDwgFiler* filer);
    static Acad::ErrorStatus DwgOutSqx(AcDbDwgFiler* filer, const sqxData& curve);
    static Acad::ErrorStatus DwgInSqx(sqxData& curve, AcDbDwgFiler* filer);
    static Acad::ErrorStatus DwgOutBpd(AcDbDwgFiler* filer, const bpdData& point);
    static Acad::ErrorStatus DwgInBpd(bpdData& point, AcDbDwgFiler* filer);

private:
    static constexpr int kFileTypes = 7;
    static int FileSlot(int type);

    LJSJBArray m_rows;
    double m_tick = 0.5;
    CString m_files[kFileTypes];
    int m_skipSupFile = 0;
    int m_skipWidenFile = 0;
    bool m_isTotalAxis = false;
    bool m_checkFileGet = false;
    bool m_isByPqxFile = true;
    HhQx::QxDataArray m_curves;
    SqxDataArray m_sqx;
    BpdDataArray m_bpd;
};

namespace schedules {
// One cell of the profile strips in the office documents: its strip, the
// first and last of the table's rows it stands over, its lines.
struct SubgradeStripCell {
    enum Strip { kCurves, kGrades, kConvex, kConcave };
    int strip = kCurves;
    int first = 0;
    int last = 0;
    CString text;
};
// The strips of a table over its rows (the row stakes, ascending) as the
// drawn table shows them on a page of those rows: the plan curve band's
// texts each in the row its point stands in (a row's texts one cell, "°"
// for the degree code); a grade point on a row its segment's grade and
// length, its stake and elevation, over the rows after the grade point
// before it (from the first row) to its own; a vertical curve ending on a
// row its "R=… E=… T=…" over its rows (from the first row when it begins on
// none), convex or concave. In strip order, each strip down the rows.
std::vector<SubgradeStripCell> SubgradeStrips(const AcGeDoubleArray& stakes, const HhQx::QxDataArray& curves,
                                              const SqxDataArray& vertical, const BpdDataArray& points,
                                              int decimals);
// The strips on a page of the table's rows `first` to `last` as a
// document's table shows them, a row each: every cell's text in the middle
// row of its rows on the page, keyed by that row (from 0, the page's first)
// and the cell's strip; texts of one place joined by line feeds.
std::map<std::pair<int, int>, CString> SubgradeStripPageTexts(const std::vector<SubgradeStripCell>& cells, int first,
                                                               int last);
} // namespace schedules

#pragma GCC visibility pop
