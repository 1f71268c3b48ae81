// The restore dialog of DATAUNDO: the restore points of the current project,
// newest first, and the one the user confirms.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/update/restorepoints.h"
#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"

class CUndoDialog : public CAcUiDialog {
public:
    enum { IDD = 112, IDC_LIST = 120, IDC_LABEL = 121 };

    explicit CUndoDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy) override;

    // Readable after the dialog has closed.
    AcArray<CUndoMark> m_marks;
    int m_nChosen = -1;

private:
    void OnDblClkList(NMHDR* header, LRESULT* result);
    void DoDataExchange(CDataExchange* dx) override;

    CKVSortListCtrl m_list;
    RECT m_client{};
    bool m_laidOut = false;

    DECLARE_MESSAGE_MAP()
};

// The road library's resources (the dialog's template).
HINSTANCE UndoResources();

#pragma GCC visibility pop
