// The culvert quantity estimate table (bl_handongshulianggsb): the culverts of
// the main road's profile composite data file, 20 a fixed A3 sheet, with
// their running number, centre stake, type, skew angle and spans; the
// template's quantity columns stay for the user.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/zddata.h"

#include "roadcore/frame/stakedimtext.h"

#include "reporttables/sheets/reportsheet.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CHanDongShuLiangGSB {
public:
    // The stake format loaded from the project's settings.
    CHanDongShuLiangGSB();
    virtual ~CHanDongShuLiangGSB() = default;

    // The structures of the main road's ".ZdData" file, or of the one the
    // user chooses; false after a cancel (silently) or after the message
    // for a file that does not read or holds no structures.
    bool ReadStructures();
    // The corner, then the sheets of the culverts; nothing without a corner,
    // without the template or without a culvert.
    void Draw();

    // The spans as "count-length" joined with "+" ("1-4+2-6.5").
    static CString SpanText(const ZDM::FormationData& culvert);
    // The skew angle in degrees at the precision, trailing zeros and point removed.
    static CString SkewText(double radians, int precision);

    CArray<ZDM::FormationData, const ZDM::FormationData&> m_structures;

protected:
    // One sheet: its frame and template at the base point and the rows of the
    // culverts from index `first` (up to 20).
    void DrawSheet(const CArray<ZDM::FormationData, const ZDM::FormationData&>& culverts, int first);

    CString m_strTemplate;
    AcGePoint3d m_basePt;
    reporttables::SheetSettings m_settings;
    double m_dTextOffset = -6.0;
    CStakeDimBaseSet m_stakeFormat;
};

namespace reporttables {
// (bl_handongshulianggsb): the culvert quantity estimate table, a handler of the module's LISP table (RTNORM
// when it ran its course, RTCAN or RTERROR when it stopped).
int BlHanDongShuLiangGsbFn();
} // namespace reporttables

#pragma GCC visibility pop
