// The traverse drawn in the drawing for the automatic alignment: the IPs
// picked one after the other while the azimuth of the segment is shown,
// and at every corner a fillet radius typed or dragged and made with the
// host's FILLET. The IPs come back as lines "X  Y" (and "X  Y  R" for a
// corner whose radius was settled), survey coordinates, "%f" numbers.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbents.h"
#include "ed/jig.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// A text that also draws a short line and a three-point arc; shown by the
// jig, never added to a drawing.
class ManyEntText : public AcDbText {
public:
    ManyEntText();
    bool worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint3d m_lineStart, m_lineEnd;
    AcGePoint3d m_arcStart, m_arcMiddle, m_arcEnd;
};

class ManyEntJig : public AcEdJig {
public:
    explicit ManyEntJig(const AcGePoint3d& start);
    ~ManyEntJig() override;

    // The traverse loop; m_lines holds what goes back to the dialog.
    void RunTraverse();

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // The fillet of radius up to m_dMaxRadius whose centre lies d from the
    // vertex on the bisector: its points on the previous segment, in the
    // middle and on the current segment; m_dRadius is set.
    void ComputeFilletPreview(double d, const AcGeVector3d& vPrev, const AcGeVector3d& vCur,
                              const AcGePoint3d& vertex, AcGePoint3d& onPrev, AcGePoint3d& middle,
                              AcGePoint3d& onCur);
    // The largest fillet radius of the previous and current line (kv_js_f_max),
    // the current line picked at its far end; 0 when none or the previous
    // entity is no line.
    double GetMaxFilletRadius(const ads_name previous, const ads_name current, const AcGePoint3d& farEnd);
    // Whether the curve starts or ends within 0.00001 of the point.
    static bool CurveEndsAt(const ads_name entity, const AcGePoint3d& point);
    // "X  Y" and "X  Y  R" of a drawing point, survey coordinates.
    static CString XyLine(const AcGePoint3d& drawing);
    static CString XyrLine(const AcGePoint3d& drawing, double radius);

    ManyEntText* m_entity = nullptr;
    AcGePoint3d m_ptBase;
    AcGePoint3d m_ptCursor;
    AcGePoint3d m_ptTextRef;
    AcGePoint3d m_arcPts[3];
    double m_dAzimuth = 0;  // degrees clockwise from north
    double m_dCoorAng = 0;  // north, radians
    double m_dViewSize = 0; // VIEWSIZE at the start
    double m_dTextHeight = 0;
    CString m_text;
    CStringArray m_lines;
    bool m_bSegmentMode = true;
    AcGeVector3d m_vecPrev;
    AcGeVector3d m_vecCur;
    double m_dRadius = 0;
    double m_dMaxRadius = 0;
};

// Asks for the start point and runs the traverse; `lines` gets the jig's
// lines, and is left alone when no start point is given.
void DrawTraverse(CStringArray& lines);
// A LINE between the plan points at elevation 0 in model space, drawn at
// once only when `draw` is 1. False when it could not be appended.
bool AddLineBetween(AcDbObjectId& id, const AcGePoint3d& a, const AcGePoint3d& b, int draw);

#pragma GCC visibility pop
