// Route crossing stations: (icdim_routeinterpt) runs the road library's
// crossing search (two centre lines, the crossing point, the label point and
// direction), the dialog CDimRouteInterPtDlg (dialog 133 "标注路线交叉点桩号")
// shows and edits the two names, stations and the crossing angle, and on
// "确定" the label goes on "互通式立交标注_路线交叉点桩号": a leader from the
// crossing to the label point, a line along the label direction with route
// 1's name and station above it and "= ", route 2's name and station below,
// and the crossing angle beyond its end.
//
// A route the search gives no station for has its station edit disabled and
// its text is its name alone; a route with neither adds no text; without a
// crossing angle "标注路线夹角" starts unticked and disabled. The angle is
// shown rounded to whole seconds.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/superedit.h"

#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

namespace rampmarks {

// (icdim_routeinterpt): nil whatever its arguments.
int RouteInterPtFn();

inline constexpr const wchar_t* kCrossingLayer = L"互通式立交标注_路线交叉点桩号";

// The angle (degrees) as the dialog shows it, rounded to whole seconds:
// "005°30’00”".
CString AngleDmsText(double degrees);
// The degrees of a "DDD°MM’SS”" text; false with the refusal message when a
// part is out of range.
bool ReadAngleDmsText(const CString& text, double& degrees, CString& message);
// The text of a station on the road of the stake code, through its broken
// chains, as the station labels write it.
CString CrossingStationText(double station, const CString& stakeCode);

// What the label shows and where.
struct RouteCrossing {
    CString text1, text2; // route 1's, route 2's ("= ..."); an empty one is not drawn
    CString angleText;    // drawn when withAngle
    bool withAngle = false;
    int forward = 0; // 1 turns the texts by a half turn
    AcGePoint3d crossPoint, labelPoint;
    double direction = 0; // of the label line (radians)
};
void DrawRouteCrossing(const RouteCrossing& label);

class CDimRouteInterPtDlg : public CAcUiDialog {
public:
    enum {
        IDD = 133,
        IDC_NAME1 = 208,
        IDC_STAKE1 = 209,
        IDC_NAME2 = 210,
        IDC_STAKE2 = 211,
        IDC_FORWARD = 212,
        IDC_BACKWARD = 213,
        IDC_DIM_ANGLE = 214,
        IDC_ANGLE = 215
    };

    explicit CDimRouteInterPtDlg(CWnd* parent = nullptr);
    ~CDimRouteInterPtDlg() override;

    CString m_strName1, m_strName2;
    double m_dStake1 = 0, m_dStake2 = 0;
    bool m_bHasStake1 = true, m_bHasStake2 = true; // the search gave a station
    int m_nForward = 0;
    BOOL m_bDimAng = TRUE;
    double m_dAngle = 0; // degrees
    bool m_bHasAngle = true;
    int m_nAngForm = 1, m_nAngPrec = 6;
    CString m_strAngleText; // the angle as drawn, after "确定"

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDimAngle();
    DECLARE_MESSAGE_MAP()

private:
    CSuperEdit m_stake1, m_stake2;
};

} // namespace rampmarks

#pragma GCC visibility pop
