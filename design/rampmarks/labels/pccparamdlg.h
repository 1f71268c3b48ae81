// Curve parameter labels: (icdim_pccparam) opens the modeless dialog
// CDimPCCParamDlg (dialog 104 "平曲线参数标注"), which stores its settings
// ("平曲线参数标注" of the project's kvvrcfg.ini) and queues
// "(icdim_pccparamdim)" whenever the mouse leaves it or "确定" is pressed
// with no command running; (icdim_pccparamdim) draws the road library's
// curve parameter tables with the open dialog's settings. The same dialog
// runs modally, settings only, from the line-type design settings.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

namespace rampmarks {

// (icdim_pccparam), (icdim_pccparamdim): nil whatever their arguments.
int PccParamFn();
int PccParamDimFn();

class CDimPCCParamDlg;
// The open modeless dialog, null while there is none.
CDimPCCParamDlg* ModelessPccParamDlg();
// Destroys the modeless dialog when it is open (the module's unloading).
void DestroyModelessPccParamDlg();

class CDimPCCParamDlg : public CAcUiDialog {
public:
    enum {
        IDD = 104,
        IDC_STYLE_EDITOR = 3,
        IDC_ACROSS = 111,
        IDC_DOWN = 112,
        IDC_ALONG = 113,
        IDC_LEFT = 114,
        IDC_DOUBLE_FRAME = 115,
        IDC_GROUP = 116,
        IDC_THREE = 117,
        IDC_FIVE = 118,
        IDC_DEFAULT = 119,
        IDC_AUTO = 120,
        IDC_PICK = 121,
        IDC_ROAD = 122,
        IDC_RIGHT = 123,
        IDC_INSIDE = 124,
        IDC_OUTSIDE = 125,
        IDC_DRAW_TABLE = 126,
        IDC_HEIGHT = 271,
        IDC_TEXT_STYLE = 272
    };

    explicit CDimPCCParamDlg(CWnd* parent = nullptr);
    ~CDimPCCParamDlg() override;

    int m_nDirection = 0, m_nPosition = 0, m_nMode = 0;
    int m_nDoubleFrame = 0, m_nGroup = 0, m_nDrawTable = 1;
    CString m_strThree, m_strFive, m_strDefault, m_strTextStyle;
    double m_dHeight = 2.5;
    std::vector<PCCParamStyle> m_styles;
    CString m_sStylePath;
    bool m_bSettingsOnly = false;
    bool m_bAsked = false;
    BOOL m_bKeep = FALSE;

    // Reads the controls and stores the eleven settings.
    void TakeSettings();

    BOOL DestroyWindow() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMode();
    void OnStyleEditor();
    DECLARE_MESSAGE_MAP()

private:
    void FillCombos();
    void ReadControls();
    void ShowControls();

    CSuperEdit m_height;
};

} // namespace rampmarks

#pragma GCC visibility pop
