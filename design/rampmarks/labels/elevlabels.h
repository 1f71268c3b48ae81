// Station and elevation labels: (icdim_onestakeandelev) asks for a road,
// the dialog CDimOneStakeAndElevDlg (dialog 121 "标注桩号与高程") chooses the
// road's two profile files, the label style and the stations, and the
// drawer CDimStakeAndElev labels each station on "互通式立交标注_桩号与高程"
// with a leader and the station, design and natural elevations or the fill
// or cut height, all computed before anything is drawn.
//
// The default files are the project data-file index's files of the stake
// code (".bgs", ".bgz", ".sl"); a stake code that could reach outside the
// project gives none. The station list keeps continuous order without
// duplicates (within 0.0001); lines of a station file that are no station
// of the road are skipped and counted. A station whose needed elevation its
// file cannot give is left out and counted.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/subclasswnd.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

namespace rampmarks {

// (icdim_onestakeandelev): nil whatever its arguments.
int OneStakeAndElevFn();

inline constexpr const wchar_t* kElevLayer = L"互通式立交标注_桩号与高程";

// The stake code's default data file of the kind ("bgs", "bgz", "sl"): the
// project index's file when it exists; empty for a code holding a path
// separator, "..", a drive or a control character.
CString DefaultRoadFile(const CString& stakeCode, int fileType);

class CDimStakeAndElev {
public:
    CDimStakeAndElev();

    CArray<double, double> m_stakes;
    CString m_sStakeCode, m_sDesignFile, m_sGroundFile;
    DimStakeAndElevStyle m_style;
    AcDbObjectIdArray m_road;

    double m_dHeight = 2.5, m_dG6 = 0, m_dG7 = 0, m_dG8 = 0;
    int m_nPrec = 3;

    struct Label {
        AcGePoint3d leaderStart, p24, p48, p72, p112, p136, p160;
        CString line1, line2, stake;
        double rotation = 0;
    };
    std::vector<Label> m_labels;
    int m_nLeftOut = 0; // stations without the elevations they need

    // The labels of every station, nothing drawn; false (no labels) when
    // the road does not build or Esc was pressed.
    bool Calculate();
    // Draws the computed labels until Esc.
    void Draw();
    // Calculate, then Draw when there is a label; the hint for the
    // stations left out.
    void Run();
};

class CDimOneStakeAndElevDlg;

// Watches the station entry: space or Enter released adds its station.
class CSubEdit : public CSubclassWnd {
public:
    explicit CSubEdit(CDimOneStakeAndElevDlg* dialog = nullptr) : m_dialog(dialog) {}
    ~CSubEdit() override;
    void SetDialog(CDimOneStakeAndElevDlg* dialog) { m_dialog = dialog; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CDimOneStakeAndElevDlg* m_dialog;
};

class CDimOneStakeAndElevDlg : public CAcUiDialog {
public:
    enum {
        IDD = 121,
        IDC_BROWSE_GROUND = 143,
        IDC_BROWSE_DESIGN = 144,
        IDC_GROUND = 157,
        IDC_DESIGN = 158,
        IDC_DEFAULT_STYLE = 159,
        IDC_CUSTOM_STYLE = 160,
        IDC_FIRST_LINE = 161,
        IDC_SECOND_LINE = 162,
        IDC_LEFT = 163,
        IDC_RIGHT = 164,
        IDC_CENTRED = 165,
        IDC_TO_START = 166,
        IDC_TO_END = 167,
        IDC_NAMES_ON = 168,
        IDC_DISTANCE = 169,
        IDC_DESIGN_NAME = 170,
        IDC_NATURAL_NAME = 171,
        IDC_FILL_NAME = 172,
        IDC_LIST = 173,
        IDC_ENTRY = 174,
        IDC_OPEN_LIST = 175,
        IDC_OK = 263
    };

    explicit CDimOneStakeAndElevDlg(CWnd* parent = nullptr);
    ~CDimOneStakeAndElevDlg() override;

    CString m_sStakeCode;
    CString m_strGroundFile, m_strDesignFile, m_strListFile;
    int m_nDimStyle = 0, m_nFirstLine = 0, m_nSecondLine = 0, m_nDimPos = 0, m_nTextDirect = 0;
    double m_dAxisDist = 5.0;
    BOOL m_bDimStr = FALSE;
    CString m_strDesignElev = L"Hs", m_strNatureElev = L"Hd", m_strDigFillElev = L"dH";
    double m_dFirst = -1e30, m_dLast = 1e30;
    AcDbObjectIdArray m_road;
    CBrokenChain m_brokenChain;
    CArray<double, double> m_stakes; // for the drawer, after OK
    DimStakeAndElevStyle m_style;
    int m_nSkippedLines = 0;

    // The rows as continuous stations, in list order.
    std::vector<double> RowStations() const;
    // Inserts the station in continuous order (nothing outside the road or
    // within 0.0001 of a row); its row, or -1.
    int InsertStation(double station);
    // Replaces the rows by the station file's stations; the lines that are
    // no station of the road are counted (and said).
    void LoadStationFile(const CString& path);
    // Adds the entry's station (space or Enter in the entry).
    void AddTypedStation();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    void OnAccept();
    void OnStyleKind();
    void OnPosition();
    void OnNamesOn();
    void OnBrowseGround();
    void OnBrowseDesign();
    void OnOpenList();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnAddRow();
    void OnDeleteRow();
    DECLARE_MESSAGE_MAP()

private:
    void SearchRoad();
    void FillFromRoad();
    void ReadControls();
    void ShowControls();
    void UpdateEnabling();

    CKVListCtrl m_list;
    CSuperEdit m_entry, m_distance;
    CSubEdit m_entryWatch;
};

} // namespace rampmarks

#pragma GCC visibility pop
