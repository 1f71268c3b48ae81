// The slopes of the cross-section structure drawings: named definitions,
// each a short table of steps (height, width, labelled grade), and the dialog
// that edits the list of them and picks the one a side draws (resource 464,
// "横断面图边坡定义"). The drawing dialog hands in its standard definitions,
// its definition list and the side's chosen name; after OK it takes back the
// list and the chosen name (empty: no slope).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

// One step of a slope definition; the ratio is height / width.
struct BPData {
    double ratio = 0.0;
    double height = 0.0;
    double width = 0.0;
    CString label;
};

// A slope definition: its name, its steps and five drawing parameters that
// travel with it unchanged (line colour, label colour, label height, and the
// horizontal and vertical factors of the drawing it is drawn in).
class CBPView {
public:
    // The places of the drawing parameters in `params`.
    enum Param { kLineColor = 0, kTextColor, kTextHeight, kXFactor, kYFactor, kParamCount };

    CString name;
    CArray<BPData, const BPData&> rows;
    double params[kParamCount] = {5.0, 3.0, 0.25, 1.0, 1.0};

    CBPView() = default;
    CBPView(const CBPView& other) { *this = other; }
    CBPView& operator=(const CBPView& other);
};

class CHDMBPDefineDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CHDMBPDefineDlg)
public:
    enum {
        IDD = 464,
        IDC_BP_OK = 475,
        IDC_BP_EXIT = 515,
        IDC_BP_NONE = 522,
        IDC_BP_STANDARD = 524,
        IDC_BP_STEPS = 528,
        IDC_BP_NAMES = 529,
        IDC_BP_NEW = 530,
        IDC_BP_DELETE = 539,
        ID_BP_ADD_STEP = 437,
        ID_BP_DELETE_STEP = 438,
    };

    // Without a resource instance the module's own template is used.
    explicit CHDMBPDefineDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CComboBox m_cbStandard;
    CKVListCtrl m_listName;
    CKVListCtrl m_listStep;
    CArray<CBPView, const CBPView&> m_arrBPView;
    CArray<CBPView, const CBPView&> m_arrStandard;
    CBPView m_curBPView;
    CString m_strBPName;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnBpOk();
    void OnBpNone();
    void OnBpExit();
    void OnBpNew();
    void OnBpDelete();
    void OnStandardChosen();
    void OnAddStep();
    void OnDeleteStep();
    void OnNameBeginEdit(NMHDR* header, LRESULT* result);
    void OnNameEndEdit(NMHDR* header, LRESULT* result);
    void OnStepBeginEdit(NMHDR* header, LRESULT* result);
    void OnStepEndEdit(NMHDR* header, LRESULT* result);
    void OnNameChanged(NMHDR* header, LRESULT* result);
    void OnStepChanged(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    void FillSteps();
    void StoreCurrent();
    // The first definition of that name (without regard to case), -1 if none.
    int FindDefinition(const CString& name) const;
    static void MarkRow(CKVListCtrl& list, int row);
    void SelectNameRow(int row);
    // Empty when the name may be given to the row.
    CString NameFault(int row, const CString& name) const;
};

#pragma GCC visibility pop
