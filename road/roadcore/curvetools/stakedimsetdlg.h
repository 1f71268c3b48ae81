// The stake label settings dialog: the base words of the label text on its
// left, the custom label style and the EICAD style on two tabs. Every value
// lives in section "桩号标注设置" of kvvrcfg.ini; "确定" saves to the
// project's copy and closes, "设为默认" saves to the system copy and stays,
// "默认值" loads everything from the system copy. The selected tab is stored
// as word 10 of "基本参数": the EICAD tab makes the labels use that style.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "roadstore/superedit.h"
#include "ui/controls.h"
#include "ui/propgrid.h"

// The EICAD style: the side of the label, the leader direction, its text
// height and length ("居中和引出").
class CStakeDimCenterDimPage_YinChu : public CAcUiTabChildDialog {
public:
    enum {
        IDD = 269,
        IDC_PREVIEW = 1100,
        IDC_SMALL_SIDE = 1101,
        IDC_LARGE_SIDE = 1102,
        IDC_LEFT = 1103,
        IDC_RIGHT = 1104,
        IDC_TEXT_HEIGHT = 1105,
        IDC_LEADER_LEN = 1106,
    };

    CStakeDimCenterDimPage_YinChu();

    void SetStyleLabel(CStatic* label) { m_pLabel = label; }
    // Reads the key from the project's copy or the system copy.
    void Load(bool system);
    // Writes the key; false when the file cannot be written.
    bool Save(bool system);
    // The preview bitmap's name for the current choices.
    CString PreviewName() const;

    int m_nSide = 0;      // 0 small-stake side, 1 large-stake side
    int m_nLeaderDir = 0; // 0 left, 1 right
    CString m_sTextHeight{L"2.5"};
    CString m_sLeaderLen{L"100"};
    CStatic m_preview;
    CSuperEdit m_editHeight;
    CSuperEdit m_editLength;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnTabActivation(BOOL activate) override;
    BOOL OnTabChanging() override { return TRUE; }
    void OnRadio();

    DECLARE_MESSAGE_MAP()

private:
    CStatic* m_pLabel = nullptr;
};

// The custom style: on the centre line ("路中"), off the road ("路外") or led
// out ("引出"), the marker, and the words of each kind in a property grid.
class CStakeDimStylePage : public CAcUiTabChildDialog {
public:
    enum {
        IDD = 229,
        IDC_PREVIEW = 1200,
        IDC_GRID = 1201,
        IDC_MARK_LINE = 1203,
        IDC_MARK_CROSS = 1204,
        IDC_MARK_CIRCLE = 1205,
        IDC_MARK_LEN = 1206,
        IDC_MARK_WIDTH = 1207,
        IDC_RADIUS = 1208,
        IDC_KIND_CENTRE = 1209,
        IDC_KIND_OUTSIDE = 1210,
        IDC_KIND_LEADER = 1211,
    };
    enum Kind { kCentre = 0, kOutside = 1, kLeader = 2 };

    CStakeDimStylePage();

    void SetStyleLabel(CStatic* label) { m_pLabel = label; }
    // Reads "标注参数", "路中", "路外" and "引出" from the project's copy or
    // the system copy; shown again when the page is open.
    void Load(bool system);
    bool Save(bool system);
    CString PreviewName() const;
    CXTPPropertyGrid& Grid() { return m_grid; }

    int m_nKind = kCentre;
    int m_nMarkType = 0; // 0 short line, 1 cross, 2 circle
    double m_dMarkLen = 2.5;
    double m_dMarkWidth = 0.25;
    double m_dRadius = 1;
    struct Centre {
        int position = 0; // 0 centred, 1 left, 2 right
        bool smallSide = true, perpendicular = true, alignMiddle = false, underline = false;
        double markToText = 0.5, markToStakeLine = 0;
    } m_centre;
    struct Outside {
        int side = 0;
        bool smallSide = true, perpendicular = true;
        double markToText = 0.5, markToEdge = 10;
    } m_outside;
    struct Leader {
        int side = 0;
        bool smallSide = true, perpendicular = true, addRoadWidth = false;
        double length = 100, offset = 10;
    } m_leader;
    CStatic m_preview;
    CSuperEdit m_editLen, m_editWidth, m_editRadius;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnTabActivation(BOOL activate) override;
    BOOL OnTabChanging() override { return TRUE; }
    void OnKind();
    void OnMark();
    LRESULT OnGridNotify(WPARAM code, LPARAM item);

    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
    void ApplyEnabling();
    void FillGrid();
    // The items of the current kind from the one after "位置" on.
    void AddItems(CXTPPropertyGridItem* category, bool withPosition);
    void ShowPreview();

    CStatic* m_pLabel = nullptr;
    CXTPPropertyGrid m_grid;
    CXTPPropertyGridItem* m_category = nullptr;
};

class CStakeDimSetingDlg : public CAcUiTabMainDialog {
public:
    enum {
        IDD = 246,
        IDC_STYLE_LABEL = 1000,
        IDC_TAB = 1001,
        IDC_UNIT_KM = 1002,
        IDC_UNIT_HM = 1003,
        IDC_INTERVAL = 1004,
        IDC_TAIL_ONLY = 1005,
        IDC_PAD_KM = 1006,
        IDC_PAD_METRE = 1007,
        IDC_PAD_DECIMALS = 1008,
        IDC_DROP_DECIMALS = 1009,
        IDC_ADD_PREFIX = 1010,
        IDC_PREFIX = 1011,
        IDC_ADD_CODE = 1012,
        IDC_GROUND_ELEV = 1013,
        IDC_DESIGN_ELEV = 1014,
        IDC_AUTO_DIM = 1015,
        IDC_CURVE_PREFIX = 1016,
        IDC_ELEV_DIGITS = 1017,
        IDC_LOAD_DEFAULTS = 1018,
        IDC_SAVE_DEFAULTS = 1019,
    };

    explicit CStakeDimSetingDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CStatic m_styleLabel;
    CTabCtrl m_tabCtrl;
    int m_nUnit = 0; // 0 kilometre stakes, 1 hectometre stakes
    CString m_sInterval, m_sPrefix, m_sElevDigits;
    // The check boxes by their word of "基本参数" (2 to 7, 9, 11 to 14).
    int m_nFlags[15] = {};
    CStakeDimStylePage m_stylePage;
    CStakeDimCenterDimPage_YinChu m_eicadPage;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnLoadDefaults();
    void OnSaveDefaults();
    void OnTabChange(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void LoadBase(bool system);
    // Reads every control; false after the message of the first check that
    // fails.
    bool ReadAndCheck();
    // Writes every key; false after the message when a write fails.
    bool SaveAll(bool system);
};

#pragma GCC visibility pop
