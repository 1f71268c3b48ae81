// The topsoil stripping quantity table (bl_qingchubiaotugclb): for each stake
// range of the main road's soil replacement thickness file its length, the
// average stripping width, the stripping thickness and the stripping
// quantities of the fill and of the cut sections, integrated from the
// earthwork results, in fixed A3 sheets of 20 rows with a total row each
// (template "commres\block\Quelt\bl_qcbtslb.dwg"), 440 × s apart.
//
// Range texts are written in the road's broken chain numbering. There is no
// dialog and no office output.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/sheets/reportsheet.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hthnfile.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// What one thickness range adds up to.
struct TopsoilRangeSum {
    double widthSum = 0;
    int widthCount = 0;
    double fill = 0;
    double cut = 0;
};

class CQingChuBiaoTuGCLB {
public:
    // The stake format loaded from the project's settings.
    CQingChuBiaoTuGCLB();
    virtual ~CQingChuBiaoTuGCLB();

    // The main road's earthwork and thickness files (asked for when they are
    // not there); false, after the message, when one is cancelled, does not
    // read, holds nothing or (earthwork) is older than version 400.
    bool ReadData();
    // The files named; false as ReadData.
    bool ReadData(const CString& earthworkFile, const CString& thicknessFile);
    // Asks for the table's corner and draws every sheet.
    void Draw();

    // The stripping widths and quantities of the earthwork record pairs
    // strictly inside the range (within the step `p`).
    static TopsoilRangeSum SumRange(const HDM::CEwkDataArray& records, double start, double end, double p);

private:
    void DrawSheet(const HDM::CHthnDataArray& group, const double (&widths)[7], double rowHeight);
    CString NumberText(double value) const;
    CString StakeText(double stake) const;
    bool ReadEarthwork(const CString& path);
    bool ReadThickness(const CString& path);

    HDM::CEwkDataArray m_earthworkRecords;
    HDM::CHthDataArray m_olderRecords;
    HDM::CHthnDataArray m_thicknessRecords;
    CString m_strBlockPath;
    reporttables::SheetSettings m_settings;
    double m_dTextOffset = -5.5;
    AcGePoint3d m_insertPoint;
    CStakeDimBaseSet m_stakeFormat;
    CBrokenChain m_brokenChain;
};

namespace reporttables {
// (bl_qingchubiaotugclb): the topsoil stripping quantity table, a handler of the module's LISP table (RTNORM
// when it ran its course, RTCAN or RTERROR when it stopped).
int BlQingChuBiaoTuGclbFn();
} // namespace reporttables

#pragma GCC visibility pop
