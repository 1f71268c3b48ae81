// Survey coordinate (and elevation) labels on the plan: for each point the
// user picks or types, a leader to a label line with the X text above it,
// the Y text below and, with elevations, the elevation below that, on
// "pp-bz-zb". The label line runs horizontally ("X"), along the stake road
// ("Z"), square to the road ("V", dragged), at a fixed angle ("A") or in a
// dragged direction ("D"). CMeasureCoordinateDim does the labelling,
// CZBDimDlg edits its settings; `measurecoordinatedim` and
// `planworks_coordelevdim` start them.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/model/roadstake.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace planworks {

// (measurecoordinatedim) and (planworks_coordelevdim): no value.
int MeasureCoordinateDimFn();
int CoordElevDimFn();

// One label as it is drawn.
struct CoordinateLabel {
    CString xText, yText, elevationText;
    double length = 0;    // of the label line
    AcGePoint3d point;    // labelled
    AcGePoint3d position; // the label line's start
    bool withElevation = false;
};

class CMeasureCoordinateDim {
public:
    CMeasureCoordinateDim();
    virtual ~CMeasureCoordinateDim();

    // 1 when the user ended it, 0 when a road selection or its dialog was
    // cancelled.
    int Run();

    void LoadSettings();
    void SaveSettings() const;
    CString GetStyleText() const;
    bool SelectStakeRoad();
    bool SelectCentreLine();
    bool EnsureStakeRoad();
    bool EnsureCentreLine();
    void LabelPoint(const AcGePoint3d& point);
    bool GetElevationText(const AcGePoint3d& point, CString& text);
    void DrawHorizontalLabel(const CoordinateLabel& label);
    void DrawRotatedLabel(const CoordinateLabel& label, double angle);
    void DrawLabelText(const CString& text, const AcGePoint3d& at, double height, double rotation,
                       int justify);
    void DrawLabelLine(const AcGePoint3d& from, const AcGePoint3d& to);

    AcDbObjectIdArray m_stakeRoad;
    CArray<SptIdEpt, SptIdEpt&> m_centreLine;
    CRoadStake m_stake;
    int m_nScale = 1000;
    double m_dTextHeight = 2.5;
    int m_nPrecision = 3;
    AcDbObjectId m_textStyle;
    CString m_strXPrefix = L"X";
    CString m_strYPrefix = L"Y";
    CString m_strStyle = L"X";
    double m_dAngle = 0;
    double m_dTextOffset = 0.5;
    double m_dEndExtension = 0.5;
    double m_dGap = 0.5;
    CString m_strElevationPrefix;
    int m_nInputMethod = 0;
    int m_nElevation = 0;
    bool m_bTerrain = false;
    int m_nTerrain = -1;

private:
    // Takes what the settings dialog chose; false when it was cancelled.
    bool AskSettings();
    void BuildTerrain();
};

// The settings dialog, in coordinate or elevation mode.
class CZBDimDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1042,
        IDC_DYNAMIC = 1066,
        IDC_ALONG_STAKES = 1196,
        IDC_HORIZONTAL = 1068,
        IDC_FIXED_ANGLE = 1071,
        IDC_SQUARE_TO_ROAD = 1072,
        IDC_ANGLE = 1087,
        IDC_X_PREFIX = 1197,
        IDC_Y_PREFIX = 1198,
        IDC_ELEVATION_PREFIX = 1199,
        IDC_ELEVATION_LABEL = 1200,
        IDC_FROM_TERRAIN = 1201
    };

    explicit CZBDimDlg(bool elevation, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CString m_strStyle = L"D";
    double m_dAngle = 0; // degrees
    CString m_strXPrefix, m_strYPrefix, m_strElevationPrefix;
    int m_bTerrain = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnStyle();

private:
    bool m_elevation;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
