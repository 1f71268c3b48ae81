// "定义陡坎" (resource 203): the scarp's kind (垂直陡坎, 坡度陡坎) and the way
// its elevations are given (three buttons whose texts follow the kind), with
// a sketch of the kind over its picture (bitmap 205 vertical, 204 slope).
// OK runs the chosen definition once the dialog has closed; the kind and the
// way are kept in the dialog data as "m_nBreakLineType" and "m_nDefineWay".
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/gdi.h"

class CBreakLineDefineDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CBreakLineDefineDlg)
public:
    enum {
        IDD = 203,
        IDB_SLOPE_SKETCH = 204,
        IDB_VERTICAL_SKETCH = 205,
        IDC_WAY_0 = 207,
        IDC_WAY_1 = 208,
        IDC_WAY_2 = 209,
        IDC_VERTICAL = 210,
        IDC_SLOPE = 211,
        IDC_SKETCH = 212,
    };
    static constexpr const wchar_t* kDialogKey = L"cutfill:CBreakLineDefineDlg";

    explicit CBreakLineDefineDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CBreakLineDefineDlg() override;

    // Runs the dialog, then on OK the chosen definition, and keeps the
    // settings.
    INT_PTR DoModal() override;

    int m_nBreakLineType = 0;
    int m_nDefineWay = 0;

    // The module's resources (template and the two bitmaps).
    static HINSTANCE Resources();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnRadio();
    DECLARE_MESSAGE_MAP()

private:
    void ShowKind();
    void DrawSketch();
    void RunDefinition();

    CBitmap m_bitmaps[2]; // vertical, slope
};

#pragma GCC visibility pop
