// The restore point dialog "纵断面设计数据还原" (112): the sketch's restore
// points listed with their number, time and description, one chosen after
// a confirmation, its grade line shown on the sketch as a preview. It only
// chooses: VSD_Undo restores the chosen point, or puts the design back
// after a preview.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketchcmds/designdialog.h"

#include "hostui/acui.h"
#include "ui/controls.h"

namespace gradeworks::designdlg {

class CUndoDialog : public CAcUiDialog {
    DECLARE_DYNAMIC(CUndoDialog)
public:
    enum { IDD = 112, IDC_RECORD_LIST = 120, IDC_PREVIEW_DRAWING = 397, IDC_PREVIEW_DATA = 398 };

    // `design`: the dialog whose sketch a preview redraws (not owned).
    CUndoDialog(CWnd* parent, sketchcmds::SectionDesignDialog* design);

    CListCtrl m_list;
    // The restore points, oldest first, filled before DoModal.
    sketchcmds::OperatorRecordArray m_arrRecords;
    // The chosen record after IDOK, else -1.
    int m_nSelRecord = -1;
    // A preview changed the sketch.
    bool m_bPreviewed = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnDblclkList(NMHDR* header, LRESULT* result);
    void OnPreviewDrawing();
    void OnPreviewData();
    DECLARE_MESSAGE_MAP()

private:
    // The selected row, or -1 after "请选择还原点!".
    int SelectedRecordRow();

    sketchcmds::SectionDesignDialog* m_pDesign = nullptr;
};

} // namespace gradeworks::designdlg

#pragma GCC visibility pop
