// The grip watch of the wall elevation segments: the segment entity asks it,
// while a grip is dragged, for the design line, the stretch an end may move
// in and the wall sizes, and tells it which grip moves. It answers from the
// open elevation design window (nothing known without one) and writes the
// drag's feedback into the window's status line.
#pragma once
#pragma GCC visibility push(default)

#include "roadobjects/dtqentity.h"

class WatchDtqEdit : public WatchDtqEditBase {
public:
    WatchDtqEdit() = default;
    ~WatchDtqEdit() override = default;

    void modifying(const AcDbObject* segment) override;
    bool getXRange(double x, double& lo, double& hi, bool xIsStart) override;
    bool getpoint(const AcDbObject* segment, AcGePoint3d& startTop, AcGePoint3d& endTop) override;
    bool searchDtqH(const wchar_t* typeCode, double& h, double& w1, double& w2, double& w3) override;
    bool IsHaveDlg() override;
    double GetSjg(AcGePoint3d point, double scale) override;
};

// Moves the first point (and with `both` the second) vertically onto the
// design line of the sketch drawn last; false when the document does not
// lock, no sketch is remembered or it does not open (told), its line is
// empty or a vertical does not meet it.
bool SnapToDesignLine(AcGePoint3d& first, AcGePoint3d& second, bool both);

#pragma GCC visibility pop
