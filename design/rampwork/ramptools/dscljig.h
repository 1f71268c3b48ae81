// CDsclDynamicJig: one parameter of a speed-change lane dragged with the
// mouse. The cursor's horizontal offset from the lane's start is the new
// length L (mode 0), parameter A (1), start radius (2) or end radius (3);
// in mode 4 the cursor is the end circle's centre, in mode 5 the lane slides
// along the main line. "S" sets a step the value snaps to, "J" takes a
// typed value; a pick keeps the result, Enter or Esc puts the lane back.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "ed/jig.h"
#include "ge/point3d.h"

#include <memory>

class AcDbCurve;
class CDynamicBoundyLine;
class CShowCurveDataDlg;

namespace rampwork::ramptools {

class CDsclDynamicJig : public AcEdJig {
public:
    CDsclDynamicJig();
    ~CDsclDynamicJig() override;

    void SetCurve(const HhQx::CQxData& curve, const AcDbCurve* mainLine, bool reverseTranslation, double deflection);
    void SetDataWindow(CShowCurveDataDlg* window) { m_dataWindow = window; }
    void SetGeometry(const AcGePoint3d& P1, const AcGePoint3d& P3, double deflection, double W1);

    // The whole drag in the mode; afterwards `accepted` says whether the
    // curve, P1 and P3 are to be taken.
    void Run(int mode);
    // Rebuilds the curve for the present mode; false (the curve as it was)
    // when the value gives no lane.
    bool ApplyValue(double value);
    // The cursor turned into a value and applied.
    bool ComputeFromCursor();

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    HhQx::CQxData curve;
    bool accepted = false;
    AcGePoint3d P1, P3;
    AcGePoint3d cursorPoint;
    double step = 0;
    double exactValue = 0;

private:
    void FillShapes(double marker);
    void ShowPieces(bool visible) const;
    double PixelScale() const;

    const AcDbCurve* m_mainLine = nullptr;
    bool m_reverse = false;
    int m_mode = 0;
    double m_deflection = 0, m_W1 = 0;
    CShowCurveDataDlg* m_dataWindow = nullptr;
    std::unique_ptr<CDynamicBoundyLine> m_preview;
    AcGePoint3d m_base;
    bool m_haveLastX = false; // the last sampled x belongs to this drag
    double m_lastX = 0;
};

} // namespace rampwork::ramptools

#pragma GCC visibility pop
