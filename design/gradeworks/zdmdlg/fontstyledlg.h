// "定制文字标注样式": the wording, text style, rotation and size of the
// profile sheet's ground line and design line labels, edited in two
// property grids and kept in the host's dialog data under
// "gradeworks:CCustomizeDimFontStyleDlg" (keys the DimFontStyle member
// names). A drawing job takes the kept values through a dialog that is
// never shown (LoadSavedLabelStyle).
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"
#include "ui/propgrid.h"

class CCustomizeDimFontStyleDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CCustomizeDimFontStyleDlg)
public:
    enum {
        IDD = 239,
        IDC_GROUND_BOX = 361,
        IDC_DESIGN_BOX = 362,
        IDC_GROUND_GRID = 2000,
        IDC_DESIGN_GRID = 2001,
    };
    // The rows of each grid, numbered as their ids.
    enum : UINT { kRowText = 1, kRowStyle = 2, kRowAngle = 3, kRowHeight = 4 };

    explicit CCustomizeDimFontStyleDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The eight kept values into `style`; a key not kept leaves its field.
    void LoadStyle(gradeworks::DimFontStyle& style) const;
    // The eight values kept, reals with three decimals at most.
    void SaveStyle(const gradeworks::DimFontStyle& style);
    // The dialog's name set, so that LoadStyle reads without a window.
    void PrepareDialogData();
    // The grids checked and written into `style`; false after the warning
    // of the first bad value (the values before it written).
    bool ReadGrids(gradeworks::DimFontStyle& style);
    // The names of the working drawing's text styles appended; false when
    // the table or a record cannot be read.
    static bool ListTextStyles(CStringArray& names);

    CStatic m_groundBox;
    CXTPPropertyGrid m_groundGrid;
    CStatic m_designBox;
    CXTPPropertyGrid m_designGrid;
    gradeworks::DimFontStyle m_style;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()
};

namespace gradeworks {

// The label style a drawing job takes: the kept values over the defaults.
DimFontStyle LoadSavedLabelStyle();

} // namespace gradeworks

#pragma GCC visibility pop
