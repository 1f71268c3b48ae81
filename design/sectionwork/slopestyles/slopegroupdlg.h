// The custom component groups (组件组) of the slope style page: named,
// annotated lists of slope components, all kept in "CustomSlpStyle.xml" of
// the user settings folder. One dialog (resource 503, "自定义边坡组件组列表")
// serves both uses: in save mode it first asks for the group's name and
// stores the host's components under it, in choose mode the user picks a
// group whose components pass to the host. Both modes rename, annotate and
// delete groups in place; the file is rewritten on OK only.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopes/slopemodule.h"

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

// The group file's path: the user settings folder, a backslash, the file name.
CString CustomSlopeGroupPath();

class CCustomSlpStyleListDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CCustomSlpStyleListDlg)
public:
    enum { IDD = 503, IDC_STYLE_LIST = 640, IDC_DELETE_STYLE = 426 };

    // A group: its texts and its components, which the record does not own
    // (copying or destroying a record leaves the components alone).
    struct CustomStyle {
        CString name;
        CString note;
        std::vector<CSlopeModule*> modules;
    };

    // Without a resource instance the module's own template is used.
    explicit CCustomSlpStyleListDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    // Destroys the components of every group but the kept one, which are the
    // host's (its own in save mode, handed over after OK in choose mode).
    ~CCustomSlpStyleListDlg() override;
    CCustomSlpStyleListDlg(const CCustomSlpStyleListDlg&) = delete;
    CCustomSlpStyleListDlg& operator=(const CCustomSlpStyleListDlg&) = delete;

    CKVListCtrl m_listStyle;
    int m_nKeptIndex = -1;
    bool m_bSaveMode = false;
    std::vector<CustomStyle> m_styles;
    // Save mode: the host's components, which the host keeps. Choose mode,
    // after OK: the chosen group's components, which the host takes.
    std::vector<CSlopeModule*> m_slopeModules;

    // Whether the file was read only part-way (a damaged file).
    bool FileReadFailed() const { return m_readFailed; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDeleteStyle();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void ReadGroups();
    void WriteGroups();
    // Asks for the name in save mode; false when the user cancelled it.
    bool SaveIntoGroup();
    int AddGroupRow(const CustomStyle& style);
    int MarkedRow() const;
    int SelectedRow() const;
    void ShowListTip(const wchar_t* text);

    bool m_readFailed = false;
};

#pragma GCC visibility pop
