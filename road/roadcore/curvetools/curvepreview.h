// The transient preview of an interactive curve drag: three short mark
// segments, then a display list of arcs, circles and open polylines, each
// item in a colour chosen by its position. The drag owns the entity, fills
// it before every redraw and hands it to the host's drag loop; it is never
// added to a drawing, so nothing of a drag reaches a saved file.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "mfc/collections.h"

#include <cstddef>

// One display item: kind 1 draws the points as an arc through the first
// three, or with exactly two as a circle about the first through the
// second; any other kind an open polyline through all of them.
struct ShowStruct {
    int kind = 0;
    AcGePoint2dArray points;

    ShowStruct();
    ShowStruct(const ShowStruct& other);
    ShowStruct& operator=(const ShowStruct& other);
    ~ShowStruct();
};

class CDynamicBoundyLine : public AcDbPolyline {
public:
    CDynamicBoundyLine();
    ~CDynamicBoundyLine() override;

    // The marks (colour 4), then every item of `shapes` in order, then the
    // polyline's own vertices (none unless a caller added some); true.
    bool worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint2d markA, markB; // first mark segment
    AcGePoint2d markC, markD; // second mark segment
    AcGePoint2d markE, markF; // third mark segment
    double markerSize = 5.0;  // marker size in screen pixels
    CArray<ShowStruct, const ShowStruct&> shapes;

    // The colour index of display item i: 4, 1, 6, 5, 3, then 2 for all
    // further items.
    static unsigned short ItemColor(int index);

private:
    // Created singly and deleted through its virtual destructor only.
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;
};

#pragma GCC visibility pop
