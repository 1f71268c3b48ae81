// Labels of the kerb arcs at road junctions: their radius and, by choice,
// the coordinates of the tangent intersection, the centre or a picked point,
// the deflection angle, tangent length, arc length and external distance.
// CCrossingArcDimDlg chooses the labelling mode and contents (kept between
// runs), CCrossingArcDim asks for arcs (or takes every arc on "ROAD") and
// draws the labels on "PP-DL-DHBZ", each arc's entities in a group.
// `planworks_crossingarcdim` shows the dialog again after each run until it
// is cancelled.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/slide.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class AcDbCurve;

namespace planworks {

// (planworks_crossingarcdim): no value.
int CrossingArcDimFn();

// The curve elements of a kerb arc.
struct KerbArcElements {
    double deflection = 0; // α
    double tangent = 0;    // T
    double length = 0;     // L
    double external = 0;   // E
    bool tangentsMeet = false;
    AcGePoint3d intersection; // I, where both end tangents meet
    AcGePoint3d start, end;   // P1, P2
    AcGePoint3d middle;       // M
    double towardsCentre = 0; // θ, the angle from M to the centre
    AcGePoint3d anchor;       // A, the arrow's far end
};

// The elements of the arc about `centre` from `start` to `end` (radians) at
// the drawing factor k (scale / 1000).
KerbArcElements ComputeKerbArc(const AcGePoint3d& centre, double radius, double start, double end, double k);

class CCrossingArcDim {
public:
    enum Mode { kAutomatic = 0, kUserPlaced = 1, kSystemPlaced = 2, kRadiusOnly = 3 };
    enum Method { kStandard = 0, kArrow = 1, kSingleLeader = 2, kDoubleLeader = 3 };
    enum CoordinatePoint { kIntersection = 0, kCentre = 1, kPicked = 2 };

    CCrossingArcDim();
    virtual ~CCrossingArcDim();

    void SetMode(int mode) { m_mode = mode; }
    void SetMethod(int method) { m_method = method; }
    void SetCoordinatePoint(int point) { m_coordinatePoint = point; }
    // The contents: coordinates, deflection angle, radius, tangent length,
    // arc length, external distance.
    void SetContents(const int (&shown)[6]);

    // Labels the arcs; false when the run failed (the caller undoes it).
    bool Run();

    // The rows of the arrow method for the elements (X, Y, a, R, T, L, E as
    // the contents and the meeting tangents allow), in order.
    CStringArray& Rows(CStringArray& rows) const;
    // Fills the rows from the elements and the coordinate point; false when
    // a picked coordinate point was cancelled.
    bool FillRows(const AcGePoint3d& centre, double radius, const KerbArcElements& elements);
    // Draws one arc's label by mode and method; false on a cancelled
    // position.
    bool DrawArc(const AcGePoint3d& centre, double radius, const KerbArcElements& elements,
                 AcDbObjectIdArray& drawn);

    double Factor() const { return m_k; }
    double TextHeight() const { return m_h; }

private:
    bool LabelEntity(AcDbObjectId id, const AcGePoint3d& pick);
    bool LabelArc(const AcGePoint3d& centre, double radius, double start, double end);
    CString Number(double value) const;

    int m_mode = kRadiusOnly;
    int m_method = kStandard;
    int m_coordinatePoint = kIntersection;
    int m_shown[6] = {0, 0, 1, 0, 0, 0};
    CString m_format;
    double m_k = 1.0;
    double m_h = 2.5;
    int m_angleForm = 1;
    int m_anglePrecision = 6;
    // The row texts X, Y, a, R, T, L, E and whether the tangents met.
    CString m_rows[7];
    bool m_meet = false;
};

// The dialog of the labelling mode, method and contents.
class CCrossingArcDimDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1051,
        IDC_MODE = 1229,
        IDC_STANDARD = 1230,
        IDC_ARROW = 1237,
        IDC_SINGLE = 1238,
        IDC_DOUBLE = 1069,
        IDC_COORDINATES = 1231,
        IDC_ANGLE = 1232,
        IDC_RADIUS = 1233,
        IDC_TANGENT = 1234,
        IDC_LENGTH = 1235,
        IDC_EXTERNAL = 1236,
        IDC_AT_INTERSECTION = 1322,
        IDC_AT_CENTRE = 1323,
        IDC_AT_PICK = 1324,
        IDC_SLIDE = 1239
    };

    explicit CCrossingArcDimDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The choice taken by OK.
    int m_nMode = 3;
    int m_nMethod = 0;
    int m_nPoint = 0;
    int m_shown[6] = {0, 0, 1, 0, 0, 0};
    // The settings strings of the four modes ("Auto", "User", "Sys", "RadOnly").
    CString m_settings[4];

    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnModeChange();
    void OnMethod();
    void OnPoint();
    void OnContent();

private:
    void ReadControls();
    void WriteSettings();
    void EnableByMode();
    void ShowSlide();

    CComboBox m_mode;
    CSlide m_slide;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
