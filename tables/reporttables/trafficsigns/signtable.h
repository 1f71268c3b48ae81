// The traffic sign list table (bl_jiaotongbiaozhiylb): the sign block
// references the user selects on layer "PP-DL-JTBZ", one row a block name
// (letter case ignored) with a copy of the sign fitted to its cell and the
// number of its references, five rows a fixed A3 sheet.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/sheets/reportsheet.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// One row: the first reference of a sign kind and the number of its references.
class CJTBZDrawData {
public:
    CJTBZDrawData() = default;
    CJTBZDrawData(AcDbObjectId reference, int count) : m_idReference(reference), m_nCount(count) {}
    virtual ~CJTBZDrawData() = default;
    CJTBZDrawData(const CJTBZDrawData&) = default;
    CJTBZDrawData& operator=(const CJTBZDrawData&) = default;

    AcDbObjectId m_idReference;
    int m_nCount = 0;
};

class CJiaoTongBiaoZhiYLB {
public:
    CJiaoTongBiaoZhiYLB() = default;
    virtual ~CJiaoTongBiaoZhiYLB() = default;

    // The user's selection grouped into rows; false when nothing was selected.
    bool SelectSigns();
    // The corner, then the sheets of the rows; nothing without a corner or
    // without the template.
    void Draw();

    // The rows of references with their block names, in the order of each
    // name's first reference, names compared without regard to case.
    static void GroupSigns(const AcDbObjectIdArray& references, const CStringArray& names,
                           CArray<CJTBZDrawData, const CJTBZDrawData&>& rows);
    // The factor that fits a sign of that drawing size into its cell (31 × s
    // wide, 25 × s high, with a margin); 1 for a sign that fits.
    static double FitFactor(double width, double height, double scale);

    CArray<CJTBZDrawData, const CJTBZDrawData&> m_rows;

protected:
    // One sheet: its frame and template at the base point and the rows from
    // index `first` (up to five).
    void DrawSheet(int first);

    CString m_strTemplate;
    AcGePoint3d m_basePt;
    reporttables::SheetSettings m_settings;
    double m_dTextOffset = -12.0;
};

namespace reporttables {
// (bl_jiaotongbiaozhiylb): the traffic sign list table, a handler of the module's LISP table (RTNORM when it
// ran its course, RTCAN or RTERROR when it stopped).
int BlJiaoTongBiaoZhiYlbFn();
} // namespace reporttables

#pragma GCC visibility pop
