// The kerb stone kinds of a plan work amount: the name each kind shows in
// the table and its material; OK draws an A3 frame with the two table
// templates and writes the kerb stone rows into the lower one.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/collections.h"

class CKerbStoneSetDlg : public CAcUiDialog {
public:
    enum { IDD = 1041, IDC_KINDS = 1132 };

    explicit CKerbStoneSetDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CKVListCtrl m_listKind;
    CStringArray m_arrItemName;          // kind names in; the table's names after OK
    CArray<double, double> m_arrItemLen; // total length of each calculated kind (metres)
    CStringArray m_arrMaterial;          // after OK
    CArray<double, double> m_arrColWidth;
    double m_dRowHeight = 15;
    double m_dHeadHeight = 15;
    int m_nTableRows = 4;
    double m_dScale = 1;
    double m_dTextHeight = 5;

    // Asks for the frame's lower-left corner and draws frame, templates and
    // rows; nothing without a point.
    void DrawKerbTable();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
