// Kerb ramps on a road edge: the one-sided slope (a rectangle L along the
// edge, W deep) and the three-sided slope (the same with a flared side slope
// of length T at each end). The user picks the edge (one curve, or several
// pieces after "M", joined into one copy), the ramp centre and, while the
// preview PdEnt follows the cursor (AcEdPDJig), the side of the edge. The
// outline goes on "PP-COM", optionally grouped and dimensioned.
// `planworks_drawpd` shows DrawDmpdDlg and lays the ramp out after "确定"
// under one undo mark; a layout that fails takes the drawing back to it.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/junctiontools/junctiondims.h"

#include "roadstore/superedit.h"

#include "db/dbents.h"
#include "db/dbid.h"
#include "ed/jig.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "hostui/acui.h"

class AcGiWorldDraw;

namespace planworks {

// (planworks_drawpd): arguments ignored; no value.
int KerbRampFn();

// Copies of the curves (one that does not open skipped) joined end to end
// (in any order, within 0.01) into one curve added to model space; a single
// copy is taken as it is. The curves themselves stay. False when nothing
// results.
bool JoinCurvesToOne(const AcDbObjectIdArray& curves, AcDbObjectId& joined);
// The points at curve lengths s − half and s + half, s the length up to the
// point; false when any of them cannot be taken.
bool GetPointsAroundOnCurve(AcDbObjectId curve, AcGePoint3d point, double half, AcGePoint3d& first,
                            AcGePoint3d& second);
// The smaller of the curve lengths from the point to the curve's start and
// to its end.
bool GetDistToNearerEnd(AcDbObjectId curve, AcGePoint3d point, double& distance);
// Replaces the curve by its piece between the two points (the piece through
// the point halfway between them by curve length): the piece goes to model
// space and its id into `curve`, the old curve is erased. False, the curve
// as it was, when any step fails.
bool TrimCurveToPiece(AcDbObjectId& curve, AcGePoint3d first, AcGePoint3d second);
// Puts every listed entity on the layer.
void SetEntitiesLayer(const AcDbObjectIdArray& ids, const wchar_t* layer);

// The ramp outline while the side is dragged; never added to a drawing.
// P0, P1: where the outline leaves and rejoins the edge; P2, P3: the central
// ramp's ends (P0 and P1 again for the one-sided kind).
class PdEnt : public AcDbCurve {
public:
    ~PdEnt() override;
    // The polyline P0, P2 + d, P3 + d, P1 (d the depth towards the side)
    // and, for the three-sided kind, the lines P2–(P2 + d) and P3–(P3 + d).
    bool worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint3d m_pt0, m_pt1, m_pt2, m_pt3;
    AcGePoint3d m_cursor;
    AcGeVector3d m_depthDir; // P0→P1 turned a quarter turn counter-clockwise
    double m_dDepth = 0;
    bool m_bLeft = true; // on the side of m_depthDir
};

// Drags the preview about the ramp centre; the side follows the cursor.
class AcEdPDJig : public AcEdJig {
public:
    // The edge stays open for read while the jig lives.
    AcEdPDJig(AcDbObjectId edge, AcGePoint3d centre, double depth);
    ~AcEdPDJig() override;
    AcEdPDJig(const AcEdPDJig&) = delete;
    AcEdPDJig& operator=(const AcEdPDJig&) = delete;

    // Builds the preview from the four points and drags it with
    // "\n 点取坡顶所在的一侧:". How the drag ended does not matter: the side
    // is the one shown last, the left of the edge when the cursor never
    // moved. False when the edge does not open.
    bool PickSide(AcGePoint3d p0, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3);
    bool IsLeft() const { return m_bLeft; }

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

private:
    AcDbCurve* m_pEdge = nullptr;
    PdEnt* m_pEnt = nullptr;
    AcGePoint3d m_base;
    AcGePoint3d m_point;
    AcGePoint3d m_lastSample;
    bool m_bSampled = false;
    bool m_bLeft = true;
    double m_dDepth = 0;
};

class DrawDmpdDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1025,
        IDC_WIDTH = 1004,
        IDC_LENGTH = 1108,
        IDC_GROUP = 1118,
        IDC_DIM = 1119,
        IDC_CONFIRM = 1120,
        IDC_CLOSE = 1121,
        IDC_SINGLE = 1122,
        IDC_SLOPE = 1124,
        IDC_TRIPLE = 1129
    };

    explicit DrawDmpdDlg(CWnd* parent = nullptr);

    double m_dLength = 6;
    double m_dWidth = 2;
    double m_dSlope = 2;
    BOOL m_bGroup = FALSE;
    BOOL m_bDim = FALSE;
    bool m_bTriple = false; // the three-sided kind

    // The picks, the room check, the outline, its layer, group and
    // dimensions; whether the ramp was laid out (the drawing is taken back
    // to the caller's undo mark otherwise).
    bool LayoutSingleSlope();
    bool LayoutTripleSlope();
    // The edge (joined copy) and the centre on it; true with both set. A
    // cancelled centre prompt erases the joined copy.
    bool PickEdgeAndCentre();

protected:
    BOOL OnInitDialog() override;
    void OnConfirm();
    void OnSingle();
    void OnTriple();
    void ShowKind();

private:
    // Whether the edge has room around the centre for the half length (the
    // kind's message otherwise).
    bool HasRoom(double half, const wchar_t* message) const;
    // The point W from the centre square to the edge on the chosen side.
    bool ThroughPoint(bool left, AcGePoint3d& through) const;
    bool BuildSingleSlope(AcDbObjectIdArray& outline);
    bool BuildTripleSlope(AcDbObjectIdArray& outline);
    void Complete(AcDbObjectIdArray& outline);

    CSuperEdit m_editLength;
    CSuperEdit m_editWidth;
    CSuperEdit m_editSlope;
    AcDbObjectId m_edge;
    AcGePoint3d m_centre;
    CAliDimArray m_aliDims;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
