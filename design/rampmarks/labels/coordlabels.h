// Station and coordinate labels: (icdim_onestakeandcoord) opens
// CDimOneStakeAndCoordDlg (dialog 110 "标注任意点桩号和坐标"), which labels the
// survey coordinates of picked points ("任意点标注") or of points on a road
// with their station ("沿路线标注") on "互通式立交标注_任意点桩号和坐标", each
// label beside a direction line dragged out from its point. The labels drawn
// while the dialog is open stay on "确定"; any other end undoes them all.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/gdi.h"

namespace rampmarks {

// (icdim_onestakeandcoord): nil whatever its arguments.
int OneStakeAndCoordFn();

inline constexpr const wchar_t* kCoordLayer = L"互通式立交标注_任意点桩号和坐标";

class CDimOneStakeAndCoordDlg : public CAcUiDialog {
public:
    enum {
        IDD = 110,
        IDC_SELECT_ROAD = 144,
        IDC_CODE = 145,
        IDC_NAME = 146,
        IDC_LEADOUT = 147,
        IDC_STYLE_NONE = 148,
        IDC_STYLE_LINE = 149,
        IDC_STYLE_FRAME = 150,
        IDC_PREVIEW = 151,
        IDC_ANY_POINT = 152,
        IDC_ALONG_ROAD = 153,
        IDC_STAKE = 154,
        IDC_PICK_ON_ROAD = 155,
        IDC_PREFIX_ON = 156,
        IDC_PREFIX = 157,
        IDC_PICK_ANY = 158
    };

    explicit CDimOneStakeAndCoordDlg(CWnd* parent = nullptr);
    ~CDimOneStakeAndCoordDlg() override;

    int m_nDimStyle = 0; // 0 no separator, 1 a separator line, 2 and a frame
    int m_nDimMode = 0;  // 0 any point, 1 along the road
    BOOL m_bDimOutGoingLine = TRUE;
    BOOL m_bDimStkPrec = FALSE;
    CString m_strStake, m_strPrefix;
    double m_dStake = 0;
    double m_dLastPicked = 1e30; // the station last labelled by picking on the road
    AcDbObjectIdArray m_road;
    CString m_strStakeCode, m_strRoadName;
    CBrokenChain m_brokenChain;
    // The drawing's label values: text height, decimals, text style and the
    // gaps g6 (point to texts), g7 (line beyond the texts) and g8 (text to
    // line), in drawing units.
    double m_dHeight = 2.5, m_dG6 = 0, m_dG7 = 0, m_dG8 = 0;
    int m_nPrec = 3;
    CString m_strTextStyle;

    // Asks for the label position and direction, then draws the label of
    // `point`; false when a prompt was not answered.
    bool DimPoint(const AcGePoint3d& point);
    // The label of `point` at `at` in the direction `angle`.
    void DrawLabel(const AcGePoint3d& point, const AcGePoint3d& at, double angle);
    // Reads the drawing's label values (done at start).
    void ReadDimParam();
    // Takes the road of the stake code: its pieces on "AXIS", its name and
    // broken chains; false when it has no pieces.
    bool TakeRoad(const CString& stakeCode);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnMode();
    void OnStyle();
    void OnPrefix();
    void OnSelectRoad();
    void OnPickAny();
    void OnPickOnRoad();
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void ShowControls();
    void UpdateEnabling();

    CSuperEdit m_stakeEdit;
    CAcUiSelectButton m_selectButton;
    CAcUiPickButton m_pickOnRoad, m_pickAny;
    CBitmap m_preview;
};

} // namespace rampmarks

#pragma GCC visibility pop
