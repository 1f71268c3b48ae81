// Board corner elevations set by hand: one corner at a time, a group along
// the straight line between two corners or along a board line (typed end
// elevation or slope), the relabelling of chosen corners and the mark of the
// lowest one on "PP-JCK-ZDBG". Every elevation goes through
// SetCornerElevation (cornerlabel.h); the label angle runs along the board
// lines through the corner unless the drawing's angle control fixes it.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

class AcDbCircle;
class AcDbCurve;

namespace junctionwork {

inline constexpr const wchar_t* kLowPointLayer = L"PP-JCK-ZDBG";

// The label angle from the board lines through the corner: the direction to
// the nearest-to-level crossing of a board line with the corner circle,
// turned to read left to right, in [0, π/2] or (3π/2, 2π); 0 without one.
double GetCornerLabelAngle(const AcDbCircle* circle);
// Appends the corner marks whose centres lie within 0.01 in plan of the
// curve (not extended). Always true.
bool GetCornerPointsOnCurve(const AcDbCurve* curve, AcDbObjectIdArray& ids);

// One corner's elevation and centre, for the lowest-corner search.
struct ElevationPoint {
    double elevation = 0;
    AcGePoint3d point;
};
// Ascending elevation.
void SortElevationPoints(std::vector<ElevationPoint>& points);
// The elevation with the decimals, trailing zeros and then a trailing point
// removed: 12.500 → "12.5", 12.000 → "12".
CString LowPointText(double elevation, int decimals);

// The state of one manual definition command: the label settings, the base
// and end corners, their temporary marks and the board-line pieces it cut
// (deleted with it). The destructor erases the marks.
class CCornerPtElevDefine {
public:
    CCornerPtElevDefine();
    ~CCornerPtElevDefine();
    CCornerPtElevDefine(const CCornerPtElevDefine&) = delete;
    CCornerPtElevDefine& operator=(const CCornerPtElevDefine&) = delete;

    bool PickCorner();
    bool DefineByTwoPoints();
    bool DefineAlongBoardLine();
    bool PickBaseCorner(const AcDbCurve* boardLine);
    bool PickEndCorner(bool& goBack, const AcDbCurve* boardLine);
    bool AskEndElevation(const AcDbCurve* curve);
    bool PickBoardLine(AcDbObjectId& id);
    AcDbCurve* GetPieceBetween(const AcGePoint3d& base, const AcGePoint3d& end, const AcDbCurve* curve);
    bool EraseMarks();

private:
    double LabelAngle(const AcDbCircle* circle) const;
    bool WriteCorner(AcDbObjectId id, double elevation) const;
    void WriteGroup(const AcDbCurve* curve) const;
    AcDbObjectId PutMark(const AcGePoint3d& at) const;

    double m_height = 0.8;
    int m_digits = 1;
    int m_decimals = 3;
    int m_angleControl = 0;
    double m_angle = 0;
    AcDbObjectId m_baseId;
    AcGePoint3d m_base;
    double m_baseElevation = 0;
    AcDbObjectId m_endId;
    AcGePoint3d m_end;
    double m_endElevation = 0;
    AcDbObjectId m_baseMark;
    AcDbObjectId m_endMark;
    std::vector<AcDbCurve*> m_pieces;
};

// Relabels the chosen corners that carry an elevation; true.
bool LabelBoardCornerElev();
// Marks the lowest of the chosen corners that carry an elevation; true.
bool LabelCornerLowPoint();

// "dljck_cornerptelevdefine": nil. "dljck_modifycornerptelev": no value.
// "dljck_cornerptelevdim" (0 relabel, 1 lowest point): no value, nil and
// "\n错误：参数不匹配" without one integer.
int CornerPtElevDefineFn();
int ModifyCornerPtElevFn();
int CornerPtElevDimFn();

} // namespace junctionwork

#pragma GCC visibility pop
