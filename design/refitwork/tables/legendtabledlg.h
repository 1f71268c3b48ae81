// The legend table dialog: one kind of rebuild type, the types ticked in
// its list (all of the catalogue's, or only those present in the drawing),
// the table's sizes and texts; the legend table drawn with a sample and the
// name of each type.
#pragma once
#pragma GCC visibility push(default)

#include "quantitytables/tablemodel.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/controls.h"

#include <vector>

namespace refitwork {

class CRRCreateLegendTableDlg : public CAcUiDialog {
public:
    enum {
        IDD = 213,
        IDC_TYPES = 200,
        IDC_ROW_HEIGHT = 208,
        IDC_KIND = 220,
        IDC_SERIAL = 221,
        IDC_FRAME = 222,
        IDC_PRESENT_ONLY = 223,
        IDC_SAMPLE_WIDTH = 224,
        IDC_NAME_WIDTH = 225,
        IDC_HEAD_ALIGN = 226,
        IDC_PER_ROW = 227,
        IDC_HEAD_STYLE = 228,
        IDC_DATA_HEIGHT = 229,
        IDC_DATA_ALIGN = 230,
        IDC_DATA_STYLE = 231,
        IDC_HEAD_HEIGHT = 232,
        IDC_TITLE_HEIGHT = 233,
        IDC_TITLE_STYLE = 234,
    };

    explicit CRRCreateLegendTableDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CCheckListBox m_types;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The names of each kind's types: all of the catalogue's, and those of
    // the drawing's tagged objects (once each, in drawing order).
    std::vector<CString> m_allNames[3];
    std::vector<CString> m_presentNames[3];
    // What OK drew with.
    const RRTableStyle& Style() const { return m_style; }
    void FillLegendList();

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void CollectPresentTypes(int kind);
    int Kind() const;

    CString m_settingsPath;
    RRTableStyle m_style;
    int m_perRow = 1;

    DECLARE_MESSAGE_MAP()
};

} // namespace refitwork

#pragma GCC visibility pop
