// The wall type selection page (resource 131): the kind, burial depth,
// maximum height and slopes of one retaining wall and the size rows of its
// kind from the wall size database "KvDtqSize.mdb", edited in place there
// (rows added, deleted and changed, derived slopes written at once). The
// focused row is drawn in the section preview. The wall settings by height
// dialog holds two (fill wall with the connection point, cut wall with the
// maximum height); the size expansion dialog one in expansion mode.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/walldesign/dtqpreview.h"

#include "roadstore/dtq.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/stkcd.h"
#include "roadstore/superedit.h"

#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/propsheet.h"

namespace sectionwork::walldesign {

// The user settings copy of the wall size database, copied from the
// installation's "\sys\KvDtqSize.mdb" when missing (an existing copy is
// never overwritten). Empty, with the message "sys下挡土墙尺寸数据库已丢失!"
// shown, when neither exists.
CString DtqSizeDbPath();

// The size table of a kind (1 to 4) and its columns in order; null and
// none for any other kind.
const wchar_t* DtqSizeTable(int type);
CStringArray DtqSizeColumns(int type);

} // namespace sectionwork::walldesign

class CDqxsSelDlg : public CPropertyPage {
    DECLARE_DYNAMIC(CDqxsSelDlg)
public:
    enum {
        IDD = 131,
        IDC_DQ_TYPE = 1003,
        IDC_DQ_DEPTH_LABEL = 653,
        IDC_DQ_DEPTH = 471,
        IDC_DQ_MAXH_LABEL = 1020,
        IDC_DQ_MAXH = 1021,
        IDC_DQ_N0 = 475,
        IDC_DQ_N1 = 472,
        IDC_DQ_N2 = 473,
        IDC_DQ_N3 = 474,
        IDC_DQ_N3_LABEL = 1026,
        IDC_DQ_LIST = 1008,
        IDC_DQ_PREVIEW = 477,
        IDC_DQ_DINGWEI = 482,
        IDM_DQ_ADD = 437,
        IDM_DQ_DELETE = 438,
    };

    CDqxsSelDlg();
    ~CDqxsSelDlg() override;

    // Shows m_DtqData: it replaces the page's set of its kind; one without
    // size rows shows the library's sets of every kind instead, with its
    // burial depth and maximum height.
    void LoadDtqData();
    // Stores the page into m_DtqData (its name kept).
    void SaveDtqData();
    // The preview and the derived values from the focused row.
    void RefreshWall();
    // The add and delete commands (menu 437, 438; the expansion dialog's
    // buttons).
    void OnAddRow();
    void OnDeleteRow();

    // The kind shown: 1 to 4.
    int ShownType() const { return m_nShown; }
    // The page's set of a kind (1 to 4).
    Dtq::CDtqData& Set(int type) { return m_sets[type - 1]; }

    Dtq::CDtqData m_DtqData;
    bool m_bDingWei = false;
    bool m_bExpand = false;
    int m_nDingWeiC = 0;
    double m_dDingWeiCB = 0;
    int m_nDingWeiMode = 0;

    CComboBox m_comboType;
    CSuperEdit m_editDepth, m_editMaxH, m_editN[4];
    CKVListCtrl m_list;
    CDtqDrawingStatic m_preview;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnTypeChange();
    void OnN0Focus();
    void OnN1Focus();
    void OnN2Focus();
    void OnN3Focus();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnDingWei();
    DECLARE_MESSAGE_MAP()

private:
    void ReadSets();
    void StoreInto(Dtq::CDtqData& set);
    void ShowSet(const Dtq::CDtqData& set);
    void ShowRows(const Dtq::CDtqData& set);
    void SetReadOnlyEdits();
    void FocusRow(int row, UINT state = LVIS_SELECTED | LVIS_FOCUSED);
    int FocusedRow() const;
    void ActiveSlope(int index);
    double Slope(int index) const;
    CString SlopeText(double value) const;
    bool IsDerivedColumn(int column) const;
    // Runs a statement on the page's database; false when it failed (the
    // connection tells the user).
    bool Execute(const CString& sql, const DbParams& parameters);
    bool UpdateCell(const CString& column, double value, double rowH);
    void Tip(const wchar_t* text);

    Dtq::CDtqData m_sets[4];
    int m_nShown = 1;
    int m_nSlopePrec = 3;
    bool m_bConnected = false;
    CAdoForDL m_db;
};

#pragma GCC visibility pop
