// Picking points of one curve on screen: the markers at its vertices (or
// fit points) and the drag loop whose picks remove them.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ed/jig.h"
#include "ge/point3d.h"

namespace junctionwork {

// Half the side of a vertex marker, in pixels.
inline constexpr double kCurveMarkerPixels = 3.0;
// The markers' colour.
inline constexpr int kCurveMarkerColour = 5;

// The markers of a curve while it is edited (never added to a drawing): a
// square of ±3 pixels around every vertex of a lightweight polyline or fit
// point of a spline, drawn for each viewport in standard display.
class CCurveEdit : public AcDbEntity {
public:
    explicit CCurveEdit(AcDbObjectId curve);
    ~CCurveEdit() override;

    AcDbObjectId Curve() const { return m_curve; }

    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override;
    bool worldDraw(AcGiWorldDraw* mode) override;
    void viewportDraw(AcGiViewportDraw* mode) override;

private:
    AcDbObjectId m_curve;
};

// The drag over a curve's markers. Its sampler asks for a point (Enter
// accepted, the last point left alone) and never redraws: the markers do
// not follow the cursor.
class CCurveEditJig : public AcEdJig {
public:
    enum Mode { kDeleteVertices = 1 };

    CCurveEditJig(AcDbObjectId curve, Mode mode, const wchar_t* prompt);
    ~CCurveEditJig() override;

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // The last point picked.
    const AcGePoint3d& LastPoint() const { return m_last; }
    // Removes the first vertex of a lightweight polyline inside the pick
    // square about the point (three pixels each way), or the first fit point
    // of a spline nearer than three pixels in plan; curves of fewer than
    // three points, and other curves, are left alone. True when one went.
    bool DeleteVertexNear(const AcGePoint3d& point);

private:
    Mode m_mode;
    AcGePoint3d m_last, m_previous;
    CCurveEdit* m_edit;
};

// Three pixels in drawing units: |VIEWSIZE × 3 / the screen's height|.
double CurvePickSize();

} // namespace junctionwork

#pragma GCC visibility pop
