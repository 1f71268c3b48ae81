// Side slopes round a junction earthwork area: along a slope line at the
// area's edge each pair of neighbouring corners is joined outwards to the
// slope's top or toe (by a fixed ratio, or up to a picked toe line), the
// outline and hachures drawn on "PP-TF-BP", and the slope's cut and fill
// kept on the slope line ("BPWf", "BPTf"); and the slope ratio dialog.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

class AcDbCurve;

namespace junctionwork {

struct Pt_BG {
    AcGePoint3d ptCorner; // on the slope line
    double dZrbg = 0;
    double dSjbg = 0;
    AcGePoint3d ptToe;
};

// The signed slope width of a corner of height H (natural minus design):
// H × cut ratio above design, H × fill ratio below.
double SlopeWidth(double height, double cutRatio, double fillRatio);
// The area's corners on the slope line (within 0.01), sorted along it.
void CollectSlopeCorners(const AcDbCurve* slope, const CString& app, std::vector<Pt_BG>& corners);
// -1 or 1: side × the slope's perpendicular points away from the area; 0
// when the boundary cannot be read.
int GetSlopeSide(AcDbObjectId boundary, const AcDbCurve* slope);
// The toe points of the corners on the toe lines; corners whose ray meets
// none are dropped.
void FindSlopeToePoints(const AcDbCurve* slope, const AcDbObjectIdArray& toes, std::vector<Pt_BG>& corners,
                        int side);
void GetChordMidDirection(const AcDbCurve* curve, const AcGePoint3d& p1, const AcGePoint3d& p2, bool along,
                          AcGePoint3d& point, AcGeVector3d& direction);
// The slopes of one slope line: by the ratios, or (with toe lines) up to
// them. False when the line cannot be read, its side is unknown or no
// corner lies on it.
bool DrawSlopeLine(AcDbObjectId boundary, AcDbObjectId slope, double cutRatio, double fillRatio,
                   const AcDbObjectIdArray* toes);

// The shorter piece of the earthwork boundary between two picked points (a
// new curve), or null when the user ends or the split is not in two.
AcDbCurve* PickBoundaryPiece(AcDbObjectId boundary);
// The toe-line mode: a picked boundary piece as the slope line and the
// slopes up to the chosen toe lines; false (the piece kept) when no toe
// line is chosen.
bool SelectSlopeToeLine(AcDbObjectId boundary);
// A new slope line on "PP-TF-BP" (colour 80) under the area application.
AcDbObjectId AppendSlopeLine(AcDbCurve* curve, const CString& app);

class CBpJsDlg : public CAcUiDialog {
public:
    enum { IDD = 210, IDC_CUT = 215, IDC_FILL = 216 };
    explicit CBpJsDlg(AcDbObjectId boundary, CWnd* parent = nullptr);
    double m_dCut = 1.0;
    double m_dFill = 1.0;
    AcDbObjectId m_boundary;
    AcDbObjectIdArray m_slopeLines;
    CString m_strApp;

    // The area's slope lines for the "All" run: those on "PP-TF-BP" under
    // its application, else new ones from the boundary pieces of its
    // junction's sub-areas; false when the area has neither.
    bool CollectSlopeLines();
    // The slopes of every collected line by the ratios.
    void DrawAllSlopes();
    bool DrawPdLine_OneByRatio(AcDbObjectId slope);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The ratio dialog for the earthwork boundary and, after OK, the slopes
// all round ("All", the old drawing replaced) or along a picked piece of
// the boundary ("Hand").
void ShowSlopeRatioDialog(AcDbObjectId boundary);
// "dljcktf_bpjs": the side slopes of one earthwork area by the ratios or up
// to toe lines; nil without an area or on an unknown keyword.
int SlopeCalcFn();

} // namespace junctionwork

#pragma GCC visibility pop
