// Placing a sheet by dragging its outline: the transient outline entity and
// the jig that drags it and, once the corner is picked, draws the real outer
// border.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ed/jig.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "mfc/cstring.h"

struct stuTkSet;

// The outline shown while dragging; never enters a drawing.
class COuterBorderEnt : public AcDbEntity {
public:
    explicit COuterBorderEnt(const AcGePoint2dArray& points);
    ~COuterBorderEnt() override;

    // Draws the outline as a closed polyline of no width.
    bool worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint2dArray& points() { return m_points; }
    const AcGePoint2dArray& points() const { return m_points; }

private:
    AcGePoint2dArray m_points;
};

class COuterBorderJig : public AcEdJig {
public:
    // The corners of the outline; they are kept relative to the first one.
    explicit COuterBorderJig(const AcGePoint2dArray& corners);
    ~COuterBorderJig() override;

    bool SetLayerName(const CString& layer);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // Lets the user drag the outline and pick its first corner. True with
    // the picked point; with the outer border switched on in the settings it
    // is drawn there, `width` wide, on the layer of SetLayerName.
    bool PickCorner(AcGePoint2d& picked, double width, const stuTkSet& settings);
    // The outer border the last successful pick drew (null when none).
    AcDbObjectId OuterBorderId() const { return m_borderId; }

private:
    AcGePoint2dArray m_offsets;
    AcGePoint3d m_dragPoint;
    COuterBorderEnt* m_entity = nullptr;
    CString m_layerName;
    AcDbObjectId m_borderId;
};

#pragma GCC visibility pop
