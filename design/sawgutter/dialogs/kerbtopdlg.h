// The kerb top line source dialog "获取缘石顶线" (dialog 112): the road, and
// on a property sheet either the data files page "根据文件计算缘石顶线"
// (CSelPreDataPage: the road's files on a grid, its sections with a preview
// and the gutter position numbers on them) or the hand page "手工生成缘石顶线"
// (CGernerateKerbTopLinePage: a stake range and the ruler's heights). The
// page shown at OK decides the choice.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"
#include "roadcore/standards/sectionsketch.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "ui/controls.h"
#include "ui/propgrid.h"
#include "ui/propsheet.h"

namespace sawgutter {

class CSelPreDataPage : public CPropertyPage {
public:
    enum { IDD = 104, IDC_GRID_FRAME = 105, IDC_SECTIONS = 137, IDC_PREVIEW = 138, IDC_POSITIONS = 139, IDC_GRID = 1000 };

    CSelPreDataPage();
    ~CSelPreDataPage() override;

    // The road changed: its default paths, crossing stakes and sections.
    void RoadChanged(const CString& stakeCode);
    // The page's choices complete (a message says what is missing).
    bool ValidateAndRecord();
    // The text of each position entry in list order.
    std::vector<CString> PositionEntries() const;
    CXTPPropertyGridItem* Item(const wchar_t* caption) const;
    CKVListCtrl& Sections() { return m_list; }

    CString m_strStakeCode;
    CString m_strBgs, m_strHdm, m_strCg, m_strJk, m_strJg;
    int m_nPosition = 1;
    bool m_bValuesGiven = false;
    HDM::CSesDataArray m_arrSections;
    CArray<double, double> m_arrCross;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnGridNotify(WPARAM wParam, LPARAM lParam);

private:
    friend class DataFileItem;
    void LoadDefaults();
    void FillGrid();
    // The section list and position numbers from the cross-section file.
    void BuildSections();
    void PickFile(CXTPPropertyGridItem* item);
    void ShowSection(int row);
    CString& PathOf(int item);

    CXTPPropertyGrid m_grid;
    CKVListCtrl m_list;
    CPictureStatic m_preview;
    CComboBox m_positions;
    CString m_strBuiltHdm;
    bool m_bOpen = false;

    DECLARE_MESSAGE_MAP()
};

class CGernerateKerbTopLinePage : public CPropertyPage {
public:
    enum { IDD = 113, IDC_START = 163, IDC_END = 164, IDC_BOTTOM = 165, IDC_TOP = 166 };
    CGernerateKerbTopLinePage();
    ~CGernerateKerbTopLinePage() override;
    // The edits' values into the fields.
    void ReadValues();

    double m_dStartStake = 0;
    double m_dEndStake = 1000;
    int m_nBottom = 0;
    int m_nTop = 10;

protected:
    BOOL OnInitDialog() override;

private:
    CSuperEdit m_editStart, m_editEnd, m_editBottom, m_editTop;
};

class CGetKerbTopLineDlg : public CAcUiDialog {
public:
    enum { IDD = 112, IDC_PICK = 102, IDC_CODE = 103, IDC_NAME = 104, IDC_SHEET_FRAME = 162 };

    explicit CGetKerbTopLineDlg(CWnd* parent = nullptr);
    ~CGetKerbTopLineDlg() override;
    CGetKerbTopLineDlg(const CGetKerbTopLineDlg&) = delete;
    CGetKerbTopLineDlg& operator=(const CGetKerbTopLineDlg&) = delete;

    CPropertySheet& Sheet() { return m_sheet; }

    CString m_strStakeCode;
    CString m_strRoadName;
    // From files (true) or by hand: the page to open on, and at OK the choice.
    bool m_bFromFiles = true;
    CSelPreDataPage m_dataPage;
    CGernerateKerbTopLinePage m_handPage;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void PickRoad();
    CPropertySheet m_sheet;
};

} // namespace sawgutter

#pragma GCC visibility pop
