// The graphics system's view of a viewport window, as the host hands it to
// drawing code.
//
// The console host shows no window: each document has one viewport window,
// the current viewport (CVPORT), and its graphics view is the document's
// current view, read from the document's view variables whenever it is
// asked: the camera looks at TARGET from TARGET + VIEWDIR. The view belongs
// to its document and goes when the document closes.
#pragma once

#include "ge/point3d.h"
#include "ge/vector3d.h"

class AcGsView {
public:
    enum Projection { kParallel, kPerspective };

    virtual ~AcGsView() = default;
    virtual AcGePoint3d position() const = 0;
    virtual AcGePoint3d target() const = 0;
    virtual AcGeVector3d upVector() const = 0;
    // The size of what the view shows, in drawing units.
    virtual double fieldWidth() const = 0;
    virtual double fieldHeight() const = 0;
    virtual bool isPerspective() const = 0;
    // Sets what the view is to show; the viewport window takes it with
    // acgsSetViewParameters. Until then the view answers what was set.
    virtual void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector,
                         double fieldWidth, double fieldHeight, Projection projection = kParallel) = 0;
    // Marks the view for redrawing (nothing is drawn by the console host).
    virtual void invalidate() = 0;
};

// The view of the current document's viewport window `viewportNumber`; null
// without a document or for a number that names no window of it. The
// console host's window always has its view, so createIfNone changes
// nothing.
AcGsView* acgsGetGsView(int viewportNumber, bool createIfNone);

// Makes the view's parameters those of the current document's viewport
// window `viewportNumber`: the document's view is centred on the view's
// target, high enough for its field (the window's aspect kept), looking
// from its position. False without a view, without a document, for a
// number that names no window of it, or for a field not above 0.
bool acgsSetViewParameters(int viewportNumber, const AcGsView* view, bool regenRequired, bool rescaleRequired,
                           bool syncRequired = false);
