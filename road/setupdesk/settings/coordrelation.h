// The relation between a drawing's coordinates (x to the right, y up) and the
// project's survey coordinates (X the northing, Y the easting): a rotation and
// a shift, kept in the drawing as the record "KVVR_COORD_XY" of the
// dictionary "KV_VR_DATA_DICT", which DL::TransCoord (roadcore) reads.
//
// Record items in order: (1 . "KV_PDXY"), (10 B1 B2 0) the drawing y and x of
// the survey origin, (50 . h) the direction of survey north in degrees
// counter-clockwise from the drawing's x axis, then (10 x1 y1 0) and
// (10 X1 Y1 0) the first drawing and survey points and, for a relation from
// two points, (10 x2 y2 0) and (10 X2 Y2 0) the second ones. With
// θ = h − 90 degrees: X = cos θ (y − B1) − sin θ (x − B2),
// Y = sin θ (y − B1) + cos θ (x − B2).
//
// The dialog "坐标关系" defines it from two points of known survey
// coordinates (checked against the project's engineering precision) or from
// one point and the north direction.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/propsheet.h"

namespace setupdesk {

// A relation: the north direction h in degrees and the base point B.
struct CoordRelationValues {
    double north = 90.0;
    double b1 = 0.0; // the drawing y of the survey origin
    double b2 = 0.0; // the drawing x of the survey origin
};

// From two drawing points and their survey points (x, y and X, Y), h brought
// into [0, 360). False when the two drawing points or the two survey points
// lie closer than kRelationPointTol: no direction is defined.
bool RelationFromTwoPoints(const double drawing1[2], const double survey1[2], const double drawing2[2],
                           const double survey2[2], CoordRelationValues& out);
// From one drawing point, its survey point and the north direction, which is
// kept as given (450 acts as 90).
CoordRelationValues RelationFromPointAndNorth(const double drawing[2], const double survey[2], double north);

} // namespace setupdesk

// The page "两点坐标": two drawing points and their survey points.
class CDefCoord2PPage : public CPropertyPage {
public:
    enum : UINT { IDD = 1002 };
    enum : int {
        IDC_X1 = 1018,
        IDC_X2 = 1008,
        IDC_Y1 = 1019,
        IDC_Y2 = 1009,
        IDC_SURVEY_X1 = 1011,
        IDC_SURVEY_X2 = 1013,
        IDC_SURVEY_Y1 = 1010,
        IDC_SURVEY_Y2 = 1012,
        IDC_PICK = 1020,
        IDC_CORRECT = 1022,
        IDC_ERROR_TEXT = 1023
    };
    CDefCoord2PPage();

    // Computes the relation from the eight coordinates and writes the record
    // to the current drawing, with no precision check and closing nothing.
    // False (nothing written) when the points coincide or the record cannot
    // be written.
    bool StoreRelation();

    double m_x1 = 0, m_x2 = 1, m_y1 = 0, m_y2 = 0;
    double m_surveyX1 = 0, m_surveyX2 = 0, m_surveyY1 = 0, m_surveyY2 = 1;
    // The distance of the two survey points when last confirmed.
    double m_surveyDistance = 1;
    CString m_errorText;
    bool m_correctionAllowed = false;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPickPoints();
    void OnCorrect();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// The page "点方向定坐标系": one known point and the north direction.
class CDefCoordPDPage : public CPropertyPage {
public:
    enum : UINT { IDD = 28001 };
    enum : int { IDC_NORTH = 28005, IDC_X = 1004, IDC_Y = 1005, IDC_SURVEY_X = 1008, IDC_SURVEY_Y = 1006 };
    enum : int { IDC_PICK = 1020 };
    CDefCoordPDPage();

    double m_north = 90, m_x = 0, m_y = 0, m_surveyX = 0, m_surveyY = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPickPoint();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// The dialog "坐标关系": a property sheet of the two pages over group box 247.
class CCoordRelation : public CAdUiDialog {
public:
    enum : UINT { IDD = 238 };
    enum : int { IDC_SHEET_FRAME = 247 };
    CCoordRelation(CWnd* parent, HINSTANCE resources);

    BOOL OnInitDialog() override;

    // The pages outlive the sheet, which lets go of them when it goes.
    CDefCoord2PPage m_twoPoints;
    CDefCoordPDPage m_pointDirection;
    CPropertySheet m_sheet;
};

#pragma GCC visibility pop
