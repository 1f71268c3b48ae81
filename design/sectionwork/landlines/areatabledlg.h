// The settings of a land acquisition width and area table that a LISP
// program draws itself: "占地宽度与面积表设置" (resource 387), the widths of
// its three columns, the unit of the areas and the stakes per table. Every
// opening starts from the defaults; 确认 makes the five values the LISP
// function's result, (stake column width, occupied width column width,
// occupied area column width, unit index, stakes per table).
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/controls.h"

class CAreaTableDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CAreaTableDlg)
public:
    enum {
        IDD = 387,
        IDC_AT_STAKE_WIDTH = 427,
        IDC_AT_OCCUPIED_WIDTH = 428,
        IDC_AT_AREA_WIDTH = 429,
        IDC_AT_UNIT = 430,
        IDC_AT_CONFIRM = 431,
        IDC_AT_STAKES = 432,
    };
    // The units of the areas, by index.
    static constexpr const wchar_t* kUnits[] = {L"平方米", L"亩"};

    // Without a resource instance the module's own template is used.
    explicit CAreaTableDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    UINT m_nStakeWidth = 25;
    UINT m_nOccupiedWidth = 28;
    UINT m_nAreaWidth = 20;
    int m_nUnit = 0;
    UINT m_nStakes = 30;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Closing goes through 确认 or Cancel only.
    void OnOK() override {}
    void OnConfirm();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_unitBox;
};

#pragma GCC visibility pop
