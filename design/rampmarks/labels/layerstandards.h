// Label layer standards: (icdim_managelayer) runs CLayerManagerDlg (dialog
// 142 "图层设置") over this module's rows (所属模块 7) of the table YUXLayer in
// the user copy of setupdesk.mdb. "确定" replaces the rows in one
// transaction (any failure rolls back, says "保存图层设置失败。" and keeps the
// dialog open) and gives the drawing's layers of those names, whatever their
// case, the rows' colour, line type and weight; a table of the older
// five-column layout gains 所属模块 (-1 in every row).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"
#include "roadstore/stkcd.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

namespace rampmarks {

// (icdim_managelayer): nil whatever its arguments.
int ManageLayerFn();

class CLayerManagerDlg : public CAcUiDialog {
public:
    enum { IDD = 142, IDC_DEFAULTS = 260, IDC_LAYERS = 261 };
    static constexpr int kModule = 7;

    explicit CLayerManagerDlg(CWnd* parent = nullptr);
    ~CLayerManagerDlg() override;

    CKVListCtrl m_list;
    CString m_sUserPath;

    // The rows of the database at the path with this module's number.
    bool FillFrom(CAdoForDL& db);
    // Writes the list in one transaction; false (rolled back) on a failure.
    bool WriteRows();
    // The list's standards to the drawing's layers of those names.
    void ApplyToDrawing() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDefaults();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CAdoForDL m_db;
    bool m_bOpen = false;
};

} // namespace rampmarks

#pragma GCC visibility pop
