// The retaining-wall design dialog "挡土墙设计" (resource 102): the road's
// whole-range wall settings and its special stake segments, each with
// settings of its own, saved as the road's wall definition file (.dtq). The
// shell opens it for "dlhdm_dtqdesign" with the road's range, stake code and
// file, and for the file opener with a file alone (free input).
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/controls/listctrlex.h"

#include "roadstore/brokenchain.h"
#include "roadstore/dtq.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"

class CDtqDesignDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDtqDesignDlg)
public:
    enum {
        IDD = 102,
        IDC_DD_RANGE = 483,
        IDC_DD_ALLSET = 1006,
        IDC_DD_LIST = 457,
        IDC_DD_ADD = 395,
        IDC_DD_DELETE = 426,
        IDC_DD_NOTE = 441,
        IDC_DD_OPEN = 1022,
        IDC_DD_SAVE = 1023,
        IDM_DD_ADD = 437,
        IDM_DD_DELETE = 438,
    };
    // The list's data columns.
    enum { kDdStart = 0, kDdEnd = 1 };

    // The settings of one range edited by height ("挡土墙设置"): true when
    // the user confirmed them, `data` then changed.
    using SettingsRunner = bool (*)(CWnd* parent, Dtq::CDtqFileData& data);
    // Puts a runner in place (null: the settings dialog CDtqSetDlg) and
    // gives back the one that was there.
    static SettingsRunner SetSettingsRunner(SettingsRunner runner);

    // Without a resource instance the module's own template is used.
    explicit CDtqDesignDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDtqDesignDlg() override;

    // Reads a wall definition file into the settings and the list; a file
    // that does not read leaves both as they were (false).
    bool LoadDtqFile(const CString& path);

    bool m_bFreeInput = true;
    double m_dStartZh = -999999999.0;
    double m_dEndZh = 99999999.0;
    CString m_strStakeCode;
    CString m_strDtqFile;
    Dtq::CDtqFileData m_DtqAll;
    Dtq::CDtqFileArray m_DtqArr;
    bool m_bAllSet = false;
    CBrokenChain m_chain;
    sectionwork::CListCtrlEx m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnAllSet();
    void OnAdd();
    void OnDelete();
    void OnOpen();
    void OnSave();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnDblClick(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    double Step() const;
    CString StakeText(double stake) const;
    int FirstSelected() const;
    void SelectRow(int row, UINT state = LVIS_SELECTED | LVIS_FOCUSED);
    // Rows with a start in the order of their start stakes, then the rows
    // without one; each keeps its record.
    void SortRows();
    bool RunSettings(Dtq::CDtqFileData& data);
};

#pragma GCC visibility pop
