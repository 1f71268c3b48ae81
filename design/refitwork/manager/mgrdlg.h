// The rebuild manager: every rebuild object of the drawing by class, with
// its type and quantities; objects located, marked for deletion, re-typed
// and given an actual quantity, all written at OK.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include "db/dbid.h"

#include <vector>

namespace refitwork {

// The manager's records of the drawing's rebuild objects.
struct AREA_INFO {
    AcDbObjectId id;
    CString typeName;
    double area = 0;
    bool modified = false;
    bool removed = false;
};
struct CURVE_INFO {
    AcDbObjectId id;
    CString typeName;
    double length = 0;
    bool modified = false;
    bool removed = false;
};
struct UNIT_INFO {
    AcDbObjectId id;
    CString typeName;
    bool modified = false;
    bool removed = false;
};

class CRRMgrDlg : public CAcUiDialog {
public:
    enum { IDD = 4290, IDC_CLASS = 4291, IDC_LIST = 4292, IDC_ZOOM = 4293, IDC_LOCATE = 4294, IDC_DELETE = 4295 };
    enum { kNumberColumn = 0, kKindColumn = 1, kTypeColumn = 2, kQuantityColumn = 3, kActualColumn = 4 };

    explicit CRRMgrDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CKVListCtrl m_list;
    std::vector<AREA_INFO> m_areas;
    std::vector<CURVE_INFO> m_curves;
    std::vector<UNIT_INFO> m_units;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;

    int Class() const { return m_class; }
    void ShowClass(int kind);
    void Locate();
    void DeleteSelected();

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnClassChange();
    void OnZoom();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDblClick(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void Renumber();
    // The record's object and whether its actual quantity is its own.
    AcDbObjectId RecordId(size_t index) const;
    bool Manual(size_t index) const;
    double MeasuredOf(AcDbObjectId id) const;

    CString m_settingsPath;
    CString m_libraryPath;
    int m_class = 0;
    int m_decimals = 0;
    int m_remembered = -1;
    bool m_ready = false;

    DECLARE_MESSAGE_MAP()
};

// plv_mgr: the manager with CMDECHO and OSMODE 0 meanwhile, CLAYER as it was
// afterwards.
void RunManager(HINSTANCE resources);

} // namespace refitwork

#pragma GCC visibility pop
