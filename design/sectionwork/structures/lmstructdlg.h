// The pavement structure dialog "路面结构定义" (resource 461): the project's
// pavement structures by name, the layers of the current one, the structure
// types of the user's structure library to start from, opening and saving a
// structure drawing data file, and drawing the current structure at a picked
// base point. In picking mode (the road structure drawing dialog's
// structure type) "确定" chooses the selected structure and "空选择" none;
// the caller takes back the chosen name and the structures after OK.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/structures/structfile.h"

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CLMStructDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CLMStructDlg)
public:
    enum {
        IDD = 461,
        IDC_LM_SAVE = 392,
        IDC_LM_NEW = 395,
        IDC_LM_LAYERS = 512,
        IDC_LM_DELETE = 513,
        IDC_LM_DRAW = 514,
        IDC_LM_TYPE = 524,
        IDC_LM_NAMES = 536,
        IDC_LM_OPEN = 544,
        ID_LM_ADD_LAYER = 437,
        ID_LM_DELETE_LAYER = 438,
    };

    // Without a resource instance the module's own template is used.
    explicit CLMStructDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CLMStructDlg() override;
    CLMStructDlg(const CLMStructDlg&) = delete;
    CLMStructDlg& operator=(const CLMStructDlg&) = delete;

    // Set before showing: picking mode, the name to select (after OK the
    // chosen one) and, when picking, the caller's structures in m_drawFile.
    bool m_bPick = false;
    CString m_strName;
    CHdmStructFile m_drawFile;
    CHdmStructFile m_library;
    CString m_strDataPath;
    CLMStructView m_curStruct;

    CKVListCtrl m_listName;
    CKVListCtrl m_listParam;
    CComboBox m_cbType;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnNew();
    void OnDelete();
    void OnSave();
    void OnOpenFile();
    void OnDraw();
    void OnTypeChosen();
    void OnAddLayer();
    void OnDeleteLayer();
    void OnNameBeginEdit(NMHDR* header, LRESULT* result);
    void OnNameEndEdit(NMHDR* header, LRESULT* result);
    void OnNameChanged(NMHDR* header, LRESULT* result);
    void OnParamBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndlabeleditListParam(NMHDR* header, LRESULT* result);
    void OnParamChanged(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    // The edits into the current structure and its project copy; false (the
    // cell refused, nothing taken) when a thickness is no number.
    bool UpdateValue();

    DECLARE_MESSAGE_MAP()

private:
    void FillNames();
    void FillParams();
    // The library's structure of the type selected in 524; false when none.
    bool SelectedType(CLMStructView& type) const;
};

#pragma GCC visibility pop
