// The curve parameter label style editor: CDimPCCParamStyleDlg (dialog 105
// "平曲线参数标注样式定制") lists the table styles of PCCParamDimStyle.xml and
// edits each style's grid of categories; CDimPCCParamSettingDlg (dialog
// 144 "平曲线标注代号设置") edits the code printed for each category.
//
// "代号设置" is kept but never listed; "三单元" and "五单元" can only be
// copied. "导入" reads another file's styles into the editor and "导出"
// writes them to another file; "确定" always writes the user copy, and
// writes nothing when the user copy could not be read at opening.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <utility>
#include <vector>

namespace rampmarks {

using CodeCatalogue = std::vector<std::pair<CString, CString>>; // (category, code)

class CDimPCCParamSettingDlg : public CAcUiDialog {
public:
    enum { IDD = 144, IDC_CODES = 269 };

    explicit CDimPCCParamSettingDlg(CWnd* parent = nullptr);
    ~CDimPCCParamSettingDlg() override;

    CodeCatalogue m_codes;
    CKVListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

class CDimPCCParamStyleDlg : public CAcUiDialog {
public:
    enum {
        IDD = 105,
        IDC_ADD = 122,
        IDC_COPY = 123,
        IDC_DELETE = 124,
        IDC_GRID = 125,
        IDC_ADD_ROW = 126,
        IDC_ADD_COLUMN = 127,
        IDC_DELETE_ROW = 128,
        IDC_DELETE_COLUMN = 129,
        IDC_UP = 130,
        IDC_DOWN = 131,
        IDC_DELETE_CELL = 132,
        IDC_STYLES = 133,
        IDC_CODE_SETTINGS = 134,
        IDC_IMPORT = 135,
        IDC_EXPORT = 136
    };
    // The grid's context menu (popup 0) and its commands, each standing for
    // the grid button of the same name.
    enum {
        IDR_GRID_MENU = 109,
        ID_MENU_DELETE_ROW = 32773,
        ID_MENU_DELETE_COLUMN = 32774,
        ID_MENU_UP = 32775,
        ID_MENU_DOWN = 32776,
        ID_MENU_DELETE_CELL = 32777,
        ID_MENU_ADD_ROW = 32778,
        ID_MENU_ADD_COLUMN = 32779
    };

    explicit CDimPCCParamStyleDlg(CWnd* parent = nullptr);
    ~CDimPCCParamStyleDlg() override;

    std::vector<PCCParamStyle> m_styles;
    CodeCatalogue m_codes;
    CString m_sStylePath; // the user copy
    int m_nCurDimStyle = 0;
    int m_nRow = -1, m_nColumn = -1; // the selected grid cell
    bool m_bUserRead = false;        // the user copy was read at opening

    // Reads the file's styles into the editor (the catalogue grows); false,
    // the styles as they were, when it cannot be read.
    bool LoadStyles(const CString& path);
    // Chooses the listed style (storing the grid into the current one).
    void ChooseStyle(int entry);
    // Renames the listed style; false after the message when refused.
    bool RenameStyle(int entry, const CString& name);
    // The grid into the style of that name.
    void StoreGrid(const CString& name);
    // Replaces the catalogue and recodes every style's cells.
    void ApplyCodes(const CodeCatalogue& codes);
    // The next number of names "stem-N".
    int NextNumber(const CString& stem) const;
    CString EntryName(int entry) const;

    CKVListCtrl m_styleList, m_grid;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnAdd();
    void OnCopy();
    void OnDelete();
    void OnAddRow();
    void OnAddColumn();
    void OnDeleteRow();
    void OnDeleteColumn();
    void OnUp();
    void OnDown();
    void OnDeleteCell();
    void OnCodeSettings();
    void OnImport();
    void OnExport();
    void OnStyleClick(NMHDR* header, LRESULT* result);
    void OnStyleBeginEdit(NMHDR* header, LRESULT* result);
    void OnStyleEndEdit(NMHDR* header, LRESULT* result);
    void OnGridClick(NMHDR* header, LRESULT* result);
    void OnGridBeginEdit(NMHDR* header, LRESULT* result);
    void OnGridEndEdit(NMHDR* header, LRESULT* result);
    void OnGridRightClick(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowStyle(const CString& name);
    void UpdateButtons();
    // The grid's context menu at a screen point, its items greyed as the
    // buttons they stand for are disabled.
    void ShowGridMenu(CPoint screen);
    int GridColumns() const;
    bool CurrentReserved() const;
    void AddCodes(const PCCParamStyle& style);
};

} // namespace rampmarks

#pragma GCC visibility pop
