// Laying out new wall segments on the elevation sketch: the jig
// `YxsDtqLiMianJig` drags a segment from a start point to an end point along
// the sketch's design line, each further segment starting where the last
// one ended, and hands every placed segment to the elevation window.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ed/jig.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class KvYxsDtqLiMianEntity;

// The point moved vertically onto the polyline through the points (in the
// drawing plane): the first place the vertical through it meets the line;
// false (the point unchanged) where it does not.
bool DtqVerticalOnLine(const AcGePoint3dArray& line, AcGePoint3d& point);

class YxsDtqLiMianJig : public AcEdJig {
public:
    // `kind` 0 fill wall, 1 cut wall (any other places nothing).
    YxsDtqLiMianJig(const CString& typeCode, int kind);
    ~YxsDtqLiMianJig() override;

    // The placement line: the sketch's design line.
    void SetLine(const AcGePoint3dArray& points);
    // Segments one after the other until Enter or Esc; at once without the
    // elevation window.
    void Run();

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    int Mode() const { return m_mode; }
    const AcGePoint3d& StartPoint() const { return m_start; }
    const AcGePoint3d& EndPoint() const { return m_end; }

private:
    // The cursor snapped onto the line for a start point.
    AcGePoint3d SnapStart(const AcGePoint3d& cursor) const;
    void NewPending();

    CString m_type;
    int m_kind = 0;
    int m_mode = 0;
    AcGePoint3dArray m_line;
    AcGePoint3d m_first;
    AcGePoint3d m_last;
    AcGePoint3d m_start;
    AcGePoint3d m_end;
    AcGePoint3d m_cursor;
    bool m_haveCursor = false;
    bool m_haveStart = false;
    double m_gapMin = 0;
    double m_gapMax = 0;
    KvYxsDtqLiMianEntity* m_pending = nullptr;
};

// Places segments of the type and kind on the sketch; false when the sketch
// does not open (told) or one of its lines is empty, true once the
// placement ran, whether or not a segment was placed.
bool PlaceDtqLiMianSegments(const CString& typeCode, int kind, AcDbObjectId sketch);

#pragma GCC visibility pop
