// "倒角设置" (dialog 1000): the settings the junction kerb processing uses
// at corners. How the sidewalk edge and the simply drawn road edge are
// treated (fillet or cut), how far the green belts stop short of the
// junction, and the kerb radius table, keyed by the right-turn design speed
// or by the two road widths. The tables live in the project's "lysbj.set"
// (or, in given-file mode, the .set file opened); the scalar settings are
// global LISP symbols of the drawing (rxddef, hxdef, djbjdef,
// centergreenbacklength, rlgreenbacklength, rightspeedmodulus, djbj).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/kerbs/kerbradius.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "mfc/cstring.h"
#include "ui/dialog.h"

namespace planworks {

class CRdSetDlg : public CDialog {
public:
    enum {
        IDD = 1000,
        IDC_RD_SIDEWALK_FILLET = 1003,
        IDC_RD_SIDEWALK_CUT = 1005,
        IDC_RD_SPEED = 1014,
        IDC_RD_WIDTH = 1018,
        IDC_RD_LIST = 1022,
        IDC_RD_EDGE_FILLET = 1035,
        IDC_RD_EDGE_CUT = 1038,
        IDC_RD_CENTRE_BACK = 1378,
        IDC_RD_VALUE = 1445,
        IDC_RD_SIDE_BACK = 1473,
        IDC_RD_VALUE_LABEL = 1475,
        ID_RD_NEW_ROW = 32771,
        ID_RD_DELETE_ROW = 32772,
    };
    // The table modes and the corner treatments.
    enum { kSpeedMode = 0, kWidthMode = 1 };
    enum { kFilletCorner = 0, kCutCorner = 1 };

    explicit CRdSetDlg(CWnd* parent = nullptr);
    // Runs with this module's resources current (other libraries hold
    // templates of the same id).
    INT_PTR DoModal() override;

    int m_nMode = kSpeedMode;
    int m_nSidewalkCorner = kFilletCorner;
    int m_nEdgeCorner = kCutCorner;
    double m_dCentreBack = 5;
    double m_dSideBack = 5;
    // Edit 1445: the factor in design-speed mode, the default radius in
    // road-width mode.
    double m_dValue = 0;
    double m_dSpeedFactor = 0.7;
    double m_dDefaultRadius = 15;
    JckPub::BDataArray m_widths;
    JckPub::BDataArray m_speeds;
    CKVListCtrl m_list;
    CSuperEdit m_editCentreBack, m_editSideBack, m_editValue;
    // Given-file mode (OpenSet): the .set file read and saved instead of the
    // project's, and the read status (0 read, -1 not).
    bool m_bGivenFile = false;
    CString m_strGivenPath;
    int m_nReadStatus = -1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSpeedMode();
    void OnWidthMode();
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnNewRow();
    void OnDeleteRow();
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    // A click on a mode's radio: on a change the list's rows go back to the
    // table they show and the edit value to its setting, then the new mode's
    // columns, range and rows come with the edit's tip; without a change the
    // radio's tip explains the mode.
    void SwitchMode(int mode, const wchar_t* editTip, const wchar_t* radioTip);
    void ReadSymbols();
    void WriteSymbols() const;
    // The columns, label and range of edit 1445 of the current mode.
    void SetUpMode();
    void FillList();
    // The list's rows into the table of the current mode (replacing it).
    void TakeListRows();
    CString m_strPath;
};

// The LISP function rdset: the dialog, modal over the host's main window.
int RdSetFn();
// The dialog in given-file mode on a .set file: 0 when the file was read,
// -1 otherwise (the dialog then closes at once).
int OpenKerbSetFile(const wchar_t* path);

} // namespace planworks

#pragma GCC visibility pop
