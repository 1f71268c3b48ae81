// The system dimension settings: the eleven sizes (millimetres on the plotted
// sheet) of the suite's own dimension symbols and texts, one line of the key
// "标注设置" of the section "系统标注设置" of kvvrcfg.ini, written
// "%.3f" each and separated by single blanks. Words in order: arrow A and B,
// half arrow A and B, oblique tick A and B, text position A, C and B,
// dimension/extension line A, dot A.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

class CDimSetDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 9000 };
    enum : int {
        IDC_ITEMS = 9000,
        IDC_PICTURE = 9001,
        IDC_C = 9002,
        IDC_B = 9003,
        IDC_A = 9004,
        IDC_MESSAGE = 9005,
        IDC_LABEL_A = 9006,
        IDC_LABEL_B = 9007,
        IDC_LABEL_C = 9008
    };
    // The items of the list, in order.
    enum Item { kArrow, kHalfArrow, kTick, kTextPosition, kDimensionLine, kDot, kItemCount };
    // The line written when the key is missing.
    static constexpr const wchar_t* kDefaultLine = L"1.5 0.25 1.5 0.15 2.0 0.25 0.5 0.5 0.5 1.0 1.0";

    CDimSetDlg(CWnd* parent, HINSTANCE resources);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnSelChangeItem();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    // The sizes of each item as A, B, C (the text position's C is the
    // eighth word of the line, its B the ninth).
    double m_sizes[kItemCount][3] = {};
    double m_editA = 0, m_editB = 0, m_editC = 0;
    int m_shown = 0;     // the item whose sizes the edits show
    int m_selection = 0; // the list's selection
    CString m_message;
    // The bitmap resource of the shown item's picture.
    UINT m_picture = 0;

private:
    // Checks the edits against the item's limits (A, then B, then C); the
    // first value outside puts its message into the message line. On
    // success the values go to the item.
    bool Validate(int item);
    void ShowItem(int item);

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
