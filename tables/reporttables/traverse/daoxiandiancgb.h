// The traverse point results table (bl_daoxiandiancgb): one row per point of
// a road's traverse (the start, every intersection point, the end) with its
// survey coordinates, and between two rows the length and azimuth of the leg,
// on fixed A3 sheets of 22 rows. The alignment comes from an
// intersection-point file (".tjd", ".jd", ".icd") or from a centre line in
// the drawing.
//
// Legs are measured between the survey coordinates the table shows, so a
// rotated coordinate relation still gives true azimuths; a leg of zero length
// leaves both its cells empty.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/sheets/reportsheet.h"

#include "roadcore/curves/curvedata.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// One row: "QD", "JD<n>" or "ZD", the point in survey coordinates and the
// leg from the row before (length in drawing units, azimuth in radians
// clockwise from north in [0, 2π)); the first row's leg is not used.
class CDrawData {
public:
    virtual ~CDrawData() = default;

    CString m_strName;
    AcGePoint3d m_pt;
    double m_dLength = 0;
    double m_dAzimuth = 0;
};

class CDaoXianDianCGB {
public:
    // Reads the drawing's angle format (1 without one) and precision (6).
    CDaoXianDianCGB();
    virtual ~CDaoXianDianCGB() = default;

    // Asks for the intersection-point file or the centre line and builds the
    // rows; false after a cancel, a file or line that does not read, or fewer
    // than two curve records.
    bool GatherData();
    // Asks for the corner and draws the sheets; false without a corner or
    // without the template.
    bool Draw();

    // The rows of the curve records (they need at least one).
    void BuildRows();

    // The azimuth of the leg (dx east, dy north): clockwise from north in [0, 2π).
    static double Azimuth(double dx, double dy);
    // The azimuth's cell text by the angle format and precision ("d" as "%%d").
    static CString AzimuthText(double azimuth, int format, int precision);

    CArray<HhQx::CQxData, const HhQx::CQxData&> m_qxDataArr;
    CArray<CDrawData, const CDrawData&> m_rows;

protected:
    bool ReadFile();
    bool ReadCentreLine(const CString& stakeCode);
    // One sheet of the rows from `first` (up to 22) at the base point.
    void DrawSheet(int first, int last);

    CString m_strTemplate;
    AcGePoint3d m_basePt;
    reporttables::SheetSettings m_settings;
    int m_nAngForm = 1;
    int m_nAngPrec = 6;
};

namespace reporttables {
// (bl_daoxiandiancgb): the traverse point results table, a handler of the module's LISP table (RTNORM when it
// ran its course, RTCAN or RTERROR when it stopped).
int BlDaoXianDianCgbFn();
} // namespace reporttables

#pragma GCC visibility pop
