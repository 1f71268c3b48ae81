// The slope area statistics table "边坡工程量统计表": "统计边坡面积"
// (resource 466), run by hdm_drawbpstatistics. It takes the road's earthwork
// result file, a stake range within the file's and the kind of area (on the
// slope face, or projected); OK computes the rows of both sides
// (slopeunits.h), and DrawTables, once the dialog has closed, draws one
// table a side at a corner the user picks (Enter leaves the side out), in
// pages of N rows that repeat the previous page's last stake, with the
// section total under the last page.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopetables/slopeewkdlg.h"
#include "sectionwork/slopetables/slopeunits.h"

#include "ge/point3d.h"

class CDrawBPStatisticsDlg : public CSlopeEwkDlg {
    DECLARE_DYNAMIC(CDrawBPStatisticsDlg)
public:
    enum {
        IDD = 466,
        IDC_BPS_OUT_SCREEN = 203,
        IDC_BPS_OUT_WORD = 209,
        IDC_BPS_OUT_EXCEL = 210,
        IDC_BPS_BROWSE = 546,
        IDC_BPS_RANGE = 547,
        IDC_BPS_SLOPE_AREA = 548,
        IDC_BPS_PROJECTED_AREA = 549,
        IDC_BPS_FILE = 1000,
        IDC_BPS_START = 1010,
        IDC_BPS_END = 1011,
    };
    static constexpr const wchar_t* kDialogKey = L"VORL:DRAWBPSTATISTICS";
    // Rows a page.
    static constexpr int kRowsPerPage = 22;

    // Without a resource instance the module's own template is used.
    explicit CDrawBPStatisticsDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // After OK: asks for each side's corner and draws its table.
    void DrawTables();

    int m_nType = 0; // 0 slope face, 1 projected
    sectionwork::BPTableDataArray m_leftRows, m_rightRows;
    int m_nRowsPerPage = kRowsPerPage;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnSlopeArea() { m_nType = 0; }
    void OnProjectedArea() { m_nType = 1; }
    DECLARE_MESSAGE_MAP()

private:
    bool CheckStakeRange();
    void LoadSettings();
    void SaveSettings();
    void DrawSideTable(bool left);
};

namespace sectionwork {

// One side's table from its top-left corner: pages of `rowsPerPage` rows
// side by side 10 columns apart, the section total under the last; text
// height h (columns 7h, rows 3h), n decimals.
void DrawSlopeAreaTable(const BPTableDataArray& rows, bool left, const AcGePoint3d& corner, int rowsPerPage,
                        double h, int decimals);

} // namespace sectionwork

#pragma GCC visibility pop
