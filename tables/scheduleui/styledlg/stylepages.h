// The three pages of the table style dialog. Each edits the dialog's
// working style and asks the dialog to redraw its preview after every change
// it writes: "数据内容" (CDataPage: the column tree with a property grid of
// the selected item, the title, the column-number row, the data precision),
// "文本设置" (CInfoSetPage: title and row settings) and "图框设置"
// (CBorderSetPage: the frame's sheet size and the distances per size).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/styles/tablestyle.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"

#include <vector>

class CTableItem;
class CTableStyle;

namespace scheduleui {

// The caption of the style dialog's messages.
inline constexpr const wchar_t* kStyleTipTitle = L"Tarvel提示";

// The header text of a column, several lines allowed.
class CInputNameDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CInputNameDlg)
public:
    enum { IDD = 1116, IDC_NAME = 1100 };
    explicit CInputNameDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// The columns page's property grid, a small model: categories of items
// with a caption, a value text, a read-only flag, a "..." button, list
// choices or a colour. The user's edits reach the page as notifications:
// code 3 a value changed, code 5 the button pressed.
struct StyleGridItem {
    enum Kind { kText, kList, kColour };
    UINT id = 0;
    CString caption;
    Kind kind = kText;
    CString value;
    bool readOnly = false;
    bool button = false; // a "..." button only: no typing
    std::vector<CString> choices;
    int choice = -1;
    AcCmColor colour;
};
struct StyleGridCategory {
    CString caption;
    bool expanded = true;
    std::vector<StyleGridItem> items;
};

class CDataPage : public CAcUiTabChildDialog {
    DECLARE_DYNAMIC(CDataPage)
public:
    enum {
        IDD = 131,
        IDC_ADD = 1101,
        IDC_DELETE = 1102,
        IDC_TITLE = 1105,
        IDC_TREE = 1106,
        IDC_COLUMN_INDEX = 1107,
        IDC_GRID = 1108,
        IDC_TOTAL_WIDTH = 1109,
        IDC_UP = 1132,
        IDC_DOWN = 1133,
        IDC_TOTAL_LABEL = 1177,
        IDC_TOTAL_UNIT = 1178,
        IDC_PRECISION = 1192,
    };
    // The grid's items.
    enum GridId : UINT {
        kHeaderName = 501,
        kHeaderColour = 502,
        kWidth = 503,
        kDataType = 511,
        kDataColour = 512,
        kAlignment = 513,
        kMergeColumn = 514,
    };
    // The add button's menu.
    enum AddCommand : UINT { kInsertAbove = 4097, kInsertBelow = 4098, kInsertChild = 4099 };
    // The notification codes of the grid.
    static constexpr int kGridValueChanged = 3;
    static constexpr int kGridButton = 5;
    // Sent with an item and a flag: 1 adds the item's children's nodes under
    // its node, 0 removes the nodes under it.
    static constexpr UINT kBranchMessage = WM_USER + 1001;

    CDataPage();
    void SetStyle(CTableStyle* style) { m_pStyle = style; }

    // True when the style has a column; else this page made active with
    // "表中没有数据".
    bool CheckColumns();
    // Title, column-number row and precision into the style.
    void SaveToStyle();
    BOOL OnTabChanging() override;

    // The grid as the user sees it, and what the user does in it: a typed
    // value (false for a read-only or button-only item), a list choice, the
    // "..." button. Each reaches the page as its notification.
    const std::vector<StyleGridCategory>& Grid() const { return m_grid; }
    const StyleGridItem* FindGridItem(UINT id) const;
    bool EditGridItem(UINT id, const CString& text);
    bool ChooseGridItem(UINT id, int index);
    bool PressGridButton(UINT id);
    // The grid's notification (code 3 or 5 for the item).
    void OnGridNotify(int code, UINT id);

    // The item of the selected node (null without one).
    CTableItem* SelectedItem() const;
    // The node showing the item (null when none).
    HTREEITEM FindNode(const CTableItem* item) const;

    CTreeCtrl m_tree;
    CComboBox m_cbPrecision;
    CString m_strTitle;
    BOOL m_bShowIndex = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnAdd();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnTitleChanged();
    void OnSelChanged(NMHDR* header, LRESULT* result);
    LRESULT OnBranch(WPARAM item, LPARAM flag);
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    HTREEITEM InsertBranch(CTableItem* item, HTREEITEM parent, HTREEITEM after);
    void InsertColumn(UINT command);
    void RefreshBranch(CTableItem* item);
    void BuildGrid(CTableItem* item);
    void ApplyGridValue(const StyleGridItem& entry, CTableItem& item);
    void UpdateButtons();
    void ShowTotalWidth();
    void Redraw();
    StyleGridItem* GridItem(UINT id);

    CTableStyle* m_pStyle = nullptr;
    std::vector<StyleGridCategory> m_grid;
};

class CInfoSetPage : public CAcUiTabChildDialog {
    DECLARE_DYNAMIC(CInfoSetPage)
public:
    enum {
        IDD = 130,
        IDC_ROW_HEIGHT = 1112,
        IDC_TABLE_DIST = 1114,
        IDC_UNDERLINE = 1117,
        IDC_ONE_TITLE = 1118,
        IDC_ONE_ROW_ABOVE = 1119,
        IDC_DIST_ABOVE = 1120,
        IDC_VERT_OVER = 1121,
        IDC_HOR_OVER = 1122,
        IDC_TITLE_DIST = 1123,
        IDC_TITLE_HEIGHT = 1124,
        IDC_HEADER_HEIGHT = 1126,
        IDC_DATA_HEIGHT = 1127,
        IDC_UNDERLINE_COLOUR = 1128,
        IDC_ROWS = 1129,
        IDC_ROWS_SPIN = 1130,
        IDC_ROWS_SET = 1110,
        IDC_ROWS_BY_DATA = 1111,
        IDC_TITLE_COLOUR = 1137,
        IDC_UNDERLINE_WIDTH = 1146,
    };
    static constexpr int kMinRows = 2;
    static constexpr int kMaxRows = 1000;

    CInfoSetPage();
    void SetStyle(CTableStyle* style) { m_pStyle = style; }
    // Every value of the page into the style.
    void SaveToStyle();
    void UpdateEnabling();

    CAcUiTrueColorComboBox m_cbTitleColour, m_cbUnderlineColour;
    CSuperEdit m_edTitleHeight, m_edTitleDist, m_edUnderlineWidth, m_edHorOver, m_edVertOver, m_edRows,
        m_edRowHeight, m_edTableDist, m_edHeaderHeight, m_edDataHeight;
    CSpinButtonCtrl m_spinRows;
    int m_nTitlePlace = 0; // 0 one row height above the table, 1 the distance
    int m_nRowsByData = 0;
    BOOL m_bOneTitle = FALSE, m_bUnderline = FALSE;
    double m_dTitleHeight = 0, m_dTitleDist = 0, m_dUnderlineWidth = 0, m_dHorOver = 0, m_dVertOver = 0,
           m_dRowHeight = 0, m_dTableDist = 0, m_dHeaderHeight = 0, m_dDataHeight = 0;
    int m_nRows = kMinRows;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnChanged();
    void OnRowsSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CTableStyle* m_pStyle = nullptr;
};

class CBorderSetPage : public CAcUiTabChildDialog {
    DECLARE_DYNAMIC(CBorderSetPage)
public:
    enum { IDD = 132, IDC_PICTURE = 1103, IDC_SIZES = 1104 };

    CBorderSetPage();
    void SetStyle(CTableStyle* style) { m_pStyle = style; }
    // The row ticked (-1 none).
    int TickedRow() const { return m_nChecked; }

    CKVListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CBorderSet& Margins(int row);
    CTableStyle* m_pStyle = nullptr;
    int m_nChecked = -1;
    bool m_filling = false;
};

} // namespace scheduleui

#pragma GCC visibility pop
