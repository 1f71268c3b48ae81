// The horizontal curve table job (平曲线表): the road's curve units in, the
// rows of the table out (start point, intersection points, end point, every
// value a finished text), drawn on template sheets of the paper size or
// handed to the office writers through the module's curve table rows.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablerows.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/stakedimtext.h"

#include "db/adsdef.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CBrokenChain;

class CPqxbTable {
public:
    // The drawing's scale, text height, angle format and precision; the
    // project's settings file and the user's point character file (each
    // copied from the installation when missing).
    CPqxbTable();
    virtual ~CPqxbTable() = default;

    // The paper size and its rows a sheet: 61 (A0), 42 (A1), 30 (A2), 20 (A3, A4).
    void SetPaperSize(int paper);
    // Curve units, rows, then the sheets (output 0) or the office document
    // (1 word processor, 2 spreadsheet); true when the output step succeeded.
    bool Run();
    // The road's curve units: of the picked centre line (data source 1) or
    // of the intersection point file.
    bool GetCurveData(HhQx::CurveArray& curves);
    // The table's rows from the curve units, every row kept to the stake
    // range; false (after "\n错误,没有得到路线数据!") without units.
    bool BuildRows(HhQx::CurveArray& curves);
    // The rows on sheets from the picked frame corner; false without a corner,
    // without an installation or without the template.
    bool DrawSheets();
    // The upper left corner of the first row for a frame's centre: the table
    // of header and a sheet's rows centred on it.
    AcGePoint3d GetTableOrigin(const AcGePoint3d& centre) const;

    int m_nOutputKind = 0;
    double m_dScale = 1.0;
    double m_dTextHeight = 2.5;
    int m_nPrecision = 3;
    int m_nAngForm = 0;
    int m_nAngPrec = 0;
    double m_dMinStake = 0;
    double m_dMaxStake = 0;
    CString m_strFilePath;
    int m_nDataSource = 0;
    ads_name m_pickedEntity = {0, 0};
    const CBrokenChain* m_pBrokenChain = nullptr;
    CString m_strRoadName;
    CString m_strStakeCode;
    int m_nRowsPerSheet = 20;
    double m_dHeaderHeight = 37.0;
    double m_dRowHeight = 8.0;
    CArray<double, double> m_arrColWidth;
    int m_nPaperSize = 3;
    CArray<PQX_STRUCT, const PQX_STRUCT&> m_rows;
    CString m_strSettingsFile;
    CString m_strPointCharFile;

protected:
    // One sheet's rows from `first`, at most a sheet's worth.
    void DrawPageRows(const AcGePoint3d& origin, int first);
    // A cell's text at the point: two values as two lines, three with the
    // middle one in parentheses; the angle columns with the host's degree code.
    void DrawCellText(const CString& text, const AcGePoint3d& at, bool angleColumn);
};

#pragma GCC visibility pop
