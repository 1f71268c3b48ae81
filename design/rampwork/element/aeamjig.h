// ICDynamicCurveJig: one value of an element of the element method follows
// the cursor's horizontal offset from the element's start (left negative,
// right positive), in steps set with S or typed exactly after J. The
// element is recomputed at every sample and shown as a preview; a pick
// keeps it, Enter or Esc puts the curve back as it was.
//
// Drag modes: 0 the line's end point, 1 the line's length; 2 the arc's end
// point (under the lock mode: 0 none, 1 length, 2 radius), 3 the arc's
// length, 4 its radius; 6 the clothoid's length, 7 its end radius, 8 its
// parameter A (the lock mode says which of the others follows).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "ed/jig.h"
#include "ge/point3d.h"

class CDynamicBoundyLine;
class CShowCurveDataDlg;

namespace rampwork::element {

class ICDynamicCurveJig : public AcEdJig {
public:
    ICDynamicCurveJig();
    explicit ICDynamicCurveJig(const HhQx::CQxData& source);
    ~ICDynamicCurveJig() override;

    // The whole drag from the page's value in that drag mode; afterwards
    // `accepted` and `curve` hold the result.
    void Run(double initialValue, int dragMode);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // One sample at the cursor point (or for the exact value): true when
    // the curve was rebuilt; false leaves it as it was.
    bool RecalcAtSample();
    // The element rebuilt for the value in the drag mode; false (the curve
    // as it was) when the mode, the value or the build refuses.
    bool RecalcElement(double value);

    // Pixels per drawing unit on screen ("screensize" y over "viewsize").
    static double PixelsPerUnit();

    CDynamicBoundyLine* preview = nullptr; // owned
    CShowCurveDataDlg* dataWindow = nullptr;
    AcGePoint3d startPoint;
    AcGePoint3d cursorPoint;
    double initialValue = 0;
    double exactValue = -1;
    double step = 0;
    int lockMode = 0;
    bool accepted = false;
    HhQx::CQxData curve;
    int dragMode = 0;

private:
    void PlaceMarks(double value);
    // The last sampled x of this drag: a new drag computes its first sample
    // wherever the cursor is.
    double m_lastX = 0;
    bool m_haveLastX = false;
    double m_pixels = 1;
};

} // namespace rampwork::element

#pragma GCC visibility pop
