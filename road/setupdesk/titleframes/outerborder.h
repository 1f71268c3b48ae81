// Placing a title frame: the outline of the sheet's outer border dragged
// with the cursor (COuterBorderEnt, never in a drawing) and the jig that
// drags it and, once the lower-left corner is picked, draws the real outer
// border there.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ed/jig.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace setupdesk {

struct stuTkSet;

class COuterBorderEnt : public AcDbEntity {
public:
    COuterBorderEnt();
    explicit COuterBorderEnt(const AcGePoint2dArray& vertices);
    ~COuterBorderEnt() override;

    // The vertices as a closed polyline of no width.
    bool worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint2dArray& Vertices() { return m_vertices; }
    const AcGePoint2dArray& Vertices() const { return m_vertices; }

private:
    AcGePoint2dArray m_vertices;
};

class COuterBorderJig : public AcEdJig {
public:
    COuterBorderJig();
    // The outer corners of the sheet; they are dragged by the first.
    explicit COuterBorderJig(const AcGePoint2dArray& corners);
    ~COuterBorderJig() override;

    // The layer of the border drawn after the pick; true.
    bool SetLayer(const CString& layer);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // Drags the outline and gives the picked lower-left corner. With the
    // style's outer border on, the border is drawn there, `borderWidth`
    // wide, in the style's outer colour on the jig's layer. False when the
    // drag was cancelled or ended otherwise, or the border could not be
    // added (then nothing is drawn).
    bool DragAndDraw(AcGePoint2d& picked, double borderWidth, const stuTkSet& style);
    // The same without a style: the border is always drawn, colour 3.
    bool DragAndDraw(AcGePoint2d& picked, double borderWidth);
    // The border the last pick drew; null when none.
    AcDbObjectId BorderId() const { return m_borderId; }

private:
    bool Drag(AcGePoint2d& picked, bool draw, int colour, double borderWidth);

    AcGePoint2dArray m_base; // each corner relative to the first
    AcGePoint3d m_current;
    COuterBorderEnt* m_entity = nullptr;
    CString m_layer;
    AcDbObjectId m_borderId;
};

} // namespace setupdesk

#pragma GCC visibility pop
