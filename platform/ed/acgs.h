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
    virtual ~AcGsView() = default;
    virtual AcGePoint3d position() const = 0;
    virtual AcGePoint3d target() const = 0;
};

// The view of the current document's viewport window `viewportNumber`; null
// without a document or for a number that names no window of it. The
// console host's window always has its view, so createIfNone changes
// nothing.
AcGsView* acgsGetGsView(int viewportNumber, bool createIfNone);
