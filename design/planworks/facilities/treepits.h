// Sidewalk tree pits along a road edge: rectangles or circles on
// "PP-PMTREE" at a spacing of their centres, the edge distance off the edge
// towards a side shown, along the whole chain of curves joined with the
// picked edge or between two points of it. `planworks_drawshukeng` shows
// CDrawSCDlg (values kept under "VORL:DRAWSC") and lays the pits out after
// "确定", under one undo mark.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/sptidept.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"

namespace planworks {

// (planworks_drawshukeng): arguments ignored; no value.
int TreePitsFn();

class CDrawSCDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1024,
        IDC_WIDTH = 1004,
        IDC_RECT_PIT = 1106,
        IDC_ROUND_PIT = 1107,
        IDC_LENGTH = 1108,
        IDC_DIAMETER = 1110,
        IDC_SPACING = 1111,
        IDC_EDGE_DIST = 1112,
        IDC_CONFIRM = 1113,
        IDC_CLOSE = 1114,
        IDC_WHOLE_ROAD = 1115,
        IDC_SEGMENTED = 1116
    };
    enum { kRectPit = 0, kRoundPit = 1 };
    enum { kWholeRoad = 0, kBetweenPoints = 1 };

    explicit CDrawSCDlg(CWnd* parent = nullptr);

    int m_nSCType = kRectPit;
    int m_nZIbs = kWholeRoad;
    double m_dDiameter = 2;
    double m_dLength = 1.25;
    double m_dWidth = 1.25;
    double m_dSpacing = 5;
    double m_dEdgeDist = 0;

    // The picks and the pits; false when no edge was picked or a side,
    // start or end prompt was cancelled (nothing drawn then).
    bool LayoutTreePits();
    // The edge picked (Enter ends, a miss asks again), highlighted, and the
    // side point when the edge distance is not 0; false on Enter or a
    // cancel.
    bool SelectEdge(AcDbObjectId& edge, AcGePoint3d& side);
    // Pits from the point's distance on the curve towards the other's, the
    // first at the from point, each strictly before the to point; `carried`
    // becomes the spacing less the step past the to point, so that the next
    // piece of a chain goes on with the spacing. Left: the pits' side of
    // the curve's own direction.
    bool LayPitsAlongCurve(AcDbObjectId curve, const AcGePoint3d& from, const AcGePoint3d& to, double& carried,
                           bool left);
    // A pit about the centre, a rectangle turned to the direction.
    void DrawPit(const AcGePoint3d& centre, double angle);
    static bool IsLeftOfCurve(AcDbObjectId curve, const AcGePoint3d& point);
    static int FindPiece(AcDbObjectId id, const CArray<SptIdEpt, SptIdEpt&>& pieces);

protected:
    BOOL OnInitDialog() override;
    void OnRectPit();
    void OnRoundPit();
    void OnWholeRoad();
    void OnSegmented();
    void OnConfirm();

private:
    void LoadSettings();
    void SaveSettings();
    void ReadControls();
    void ShowValues();
    void ApplyPitType();

    CSuperEdit m_editDiameter, m_editLength, m_editWidth, m_editSpacing, m_editEdgeDist;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
