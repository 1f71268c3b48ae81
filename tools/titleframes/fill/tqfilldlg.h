// The title-block fill dialog "图签填写": the items of the title block in
// the drawing, their texts typed in the short form and written into the
// cells by "填写(&W)"; in the long form ("修改参数>>") the items themselves
// edited, their cell corners picked and saved to tqset.cfg.
#pragma once
#pragma GCC visibility push(default)

#include "titleframes/fill/tqitems.h"

#include "commonkit/listctrlex.h"
#include "hostui/acui.h"
#include "roadstore/adddelbar.h"

namespace titleframes {

// (filltuqian): the fill dialog once; no value.
int FillTuqianFn();

} // namespace titleframes

class CTqFillDlg : public CAcUiDialog {
public:
    enum {
        IDD = 201,
        IDC_KIND = 254,
        IDC_SHORT_LIST = 252,
        IDC_LONG_LIST = 253,
        IDC_BAR = 243,
        IDC_NOTICE = 260,
        IDC_FILL = 240,
        IDC_MODIFY = 251,
        IDC_PICK_ALL = 244,
        IDC_SAVE = 241,
    };
    enum Column { kName, kText, kUpperLeft, kLowerRight, kAlign, kOffset, kHeight, kColor, kColumns };

    explicit CTqFillDlg(CWnd* parent = nullptr);
    ~CTqFillDlg() override;

    BOOL OnInitDialog() override;

    // What the dialog holds, for its callers and tests.
    int Kind() const { return kind; }
    bool ShortForm() const { return shortForm; }
    CListCtrlEx& CurrentList() { return *m_current; }
    const titleframes::TqItemTable& Items() const { return m_table; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT code) override;
    void OnFill();
    void OnModify();
    void OnPickAll();
    void OnSaveSettings();
    LRESULT OnBarButton(WPARAM button, LPARAM bar);
    LRESULT OnInPlaceCtrl(WPARAM code, LPARAM info);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void SetupColumns();
    void SwitchForm(bool toShort);
    void ShowKindItems();
    // The texts of the rows into the kind's items, then tqset.cfg written.
    void SaveItemTexts();
    bool WriteItems();
    // The buttons that act on the kind, enabled only with one.
    void EnableForKind();
    // The editor's button: the chosen name or the picked corners become the
    // editor's text.
    void OnBrowse(INPLACECTRLINFO& info);
    void MoveSelected(bool up);

    CListCtrlEx m_shortList;
    CListCtrlEx m_longList;
    CListCtrlEx* m_current = &m_shortList;
    CAddDelMuMdWndEx m_bar;
    bool shortForm = true;
    CRect m_fullRect;
    int kind = -1;
    titleframes::TqItemTable m_table;
    const CString m_empty = L"*";
};

#pragma GCC visibility pop
