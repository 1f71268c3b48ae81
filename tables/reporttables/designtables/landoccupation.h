// The land occupation table (占地面积表, zdmjb): stake by stake along the main
// road the land widths left and right of the centre line and the land area
// since the stake before, from the road's land-line file (".zdmj") or from
// the land lines of the drawing (CZdmjbDlg::ExtractStakes). The table is
// drawn in three column groups a paper-size sheet (templates
// "bl_zdmjb_a0.dwg" to "bl_zdmjb_a3.dwg", A4 taking A3's), each group of R
// rows holding R − 1 rows and the group's subtotal and opening with the row
// that closed the group before, or handed to the office export.
//
// The office outputs lay the rows out in groups of 25: there, after every
// 25th row, when more follow, that row comes again without its area, so that
// each group opens with the stake that closed the one before. Drawn sheets
// get the rows without the repeat.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablerows.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// The land occupation record of one stake.
struct ZdmjStake {
    double m_dStake = 0;      // continuous
    double m_dLeftWidth = 0;  // m
    double m_dRightWidth = 0; // m
    double m_dArea = 0;       // since the record before, m²; 0 for the first
    AcGePoint3d m_leftPt;
    AcGePoint3d m_rightPt;
};

using ZdmjStakeArray = CArray<ZdmjStake, const ZdmjStake&>;

class CZdmjbTable {
public:
    // The drawing's settings and the stake format.
    CZdmjbTable();

    // The extracted records and whether they rewrite the land-line file.
    void SetStakes(const ZdmjStakeArray& records, bool rewrite);
    // Paper size index 0 (A0) to 4 (A4) and the rows a column group holds.
    void SetBorderType(int paper);
    // The rows of the data kind (0 the land-line file, 1 the records), then
    // drawn or exported.
    bool Output(int dataKind);
    // The rows of the data kind for the drawing (no repeat) or for the
    // office outputs; false for an unknown kind.
    bool MakeRows(int dataKind, bool forOffice);
    // The land-line file "VORL7" of the records, in the project folder under
    // the stake code, through a temporary file; false, after the message,
    // when it cannot be written (the old file stays).
    bool WriteZdmjFile() const;
    bool DrawTable();

    // The office outputs' rows: after every 25th row, when more follow, that
    // row again without its area.
    static void RepeatGroupEnds(CArray<ZDMJB_STRUCT, const ZDMJB_STRUCT&>& rows, CArray<double, double>& stakes);

    int m_nOutputKind = 0;
    double m_dScale = 1;
    double m_dTextHeight = 2.5;
    int m_nDecimals = 3;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    int m_nBorderType = 3;
    int m_nRowsPerGroup = 23;
    double m_dHeaderHeight = 16.0;
    double m_dRowHeight = 8.0;
    double m_dGroupGap = 25.0;
    double m_dColumnWidths[4] = {25, 14, 14, 20};
    CString m_strFilePath;
    CString m_strStakeCode;
    CBrokenChain m_brokenChain;
    CArray<ZDMJB_STRUCT, const ZDMJB_STRUCT&> m_rows;
    CArray<double, double> m_rowStakes;
    ZdmjStakeArray m_stakes;
    bool m_bReCreate = false;

private:
    void MakeRowsFromFile();
    void MakeRowsFromStakes();
    CString StakeText(double stake) const;
    double ChainStake(double stake) const;
    double TableWidth() const;
    void DrawRows(const AcGePoint3d& origin, int& next) const;
    CStakeDimBaseSet m_stakeFormat;
};

#pragma GCC visibility pop
