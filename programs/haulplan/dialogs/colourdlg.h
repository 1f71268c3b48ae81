// "颜色设置": the colours the cut is drawn in, one row a soil and rock class
// (display mode 0) or the single row "总计" (display mode 1, the whole
// cut). A click on a colour opens the colour chooser; OK writes the colours
// of the mode shown into the model, and the caller then applies the
// display mode again so that the drawing takes them. Without a model the
// list is empty and OK changes nothing.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocmanager.h"

#include "roadstore/kvlistctrl.h"
#include "ui/dialog.h"

class CSysColorSettingDlg : public CDialog {
public:
    enum { IDD = 164, IDC_LIST = 1009 };
    // The model is not owned and may be null.
    explicit CSysColorSettingDlg(CAllocationManager* model, CWnd* parent = nullptr);

    CKVListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CAllocationManager* m_model;
    ClassColours m_classColours{};
    COLORREF m_totalColour = 0;
};

#pragma GCC visibility pop
