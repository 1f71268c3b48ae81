// Bulk printing: the dialog CBulkPrintDlg with its fifteen stored settings,
// gathering the sheets (a window, selected frames, frames found by their
// series, whole layouts) and the print run that sends one PLOT command per
// sheet and copy.
//
// A frame is a block reference carrying extended data of an application
// "BORDER_<series>" whose first 1070 is its page number.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "roadstore/superedit.h"
#include "ui/controls.h"

#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <functional>
#include <vector>

// One sheet: a window on model space or a layout.
struct CPlotSheet {
    int page = 0;
    AcGePoint3d first;
    AcGePoint3d second;
    CString layout;
    CString name;
};

// What one PLOT command is given.
struct CPlotRequest {
    CString device;
    CString paper;
    AcGePoint3d first;
    AcGePoint3d second;
    double scale = -1.0; // -1.0: fit to paper
    bool centre = false;
    double offsetX = 0.0;
    double offsetY = 0.0;
    int rotation = 0; // 0 to 3: 0°, 90°, 180°, 270°
    bool plotStyle = true;
    CString styleTable;
    CString layout; // empty: none
    bool toFile = false;
    CString file;
};

// One answer of the PLOT dialogue: a text, or a 2-D point.
struct CPlotAnswer {
    bool isPoint = false;
    CString text;
    AcGePoint2d point;
};

// The answers of the host's detailed PLOT dialogue for one sheet, in order.
std::vector<CPlotAnswer> PlotAnswers(const CPlotRequest& request);

// A drawing's text as one file name: separators, control characters and
// \ / : * ? " < > | become "_".
CString PlainFileName(const CString& text);

// The plot file of a sheet: "<folder>\<sheet name><page>.plt", or for a
// whole layout "<folder>\<layout>.plt" (one backslash either way).
CString PlotFileName(const CString& folder, const CPlotSheet& sheet, bool wholeLayout);

class CBulkPrintDlg : public CAcUiDialog {
public:
    enum {
        IDD = 113,
        IDC_DEVICE = 101,
        IDC_PAPER = 102,
        IDC_COPIES = 103,
        IDC_PICK = 104,
        IDC_OFFSET_X = 105,
        IDC_CHOOSE_FOLDER = 106,
        IDC_OFFSET_Y = 107,
        IDC_MILLIMETER = 116,
        IDC_FIT = 117,
        IDC_FROM = 118,
        IDC_TO = 119,
        IDC_CENTRE = 120,
        IDC_TO_FILE = 121,
        IDC_SPIN = 122,
        IDC_UNIT = 124,
        IDC_SINGLE_LAYOUT = 125,
        IDC_LAYOUTS = 126,
        IDC_PAGE_LABEL = 127,
        IDC_PAGE_DASH = 128,
        IDC_RANGE_MODE = 130,
        IDC_SCALE = 131,
        IDC_ROTATE_0 = 132,
        IDC_ROTATE_90 = 133,
        IDC_ROTATE_180 = 134,
        IDC_ROTATE_270 = 135,
        IDC_FOLDER = 136,
        IDC_MODEL_SPACE = 137,
        IDC_LAYOUT_SPACE = 138,
        IDC_PLOT_STYLE = 139,
        IDC_STYLE_TABLE = 140,
        IDC_PRINT = 3,
        kTipTime = 4000,
        kTipIcon = 64,
    };
    explicit CBulkPrintDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    const std::vector<CPlotSheet>& Sheets() const { return m_sheets; }
    double Scale() const { return m_dScale; }

    CStringArray m_devices;
    CStringArray m_styles;
    CString m_strFileDir;
    CString m_strCurLayout;
    int m_bCentre = 0;
    int m_bFit = 0;
    int m_bToFile = 0;
    int m_nLayouts = 0;
    int m_bSingleLayout = 0;
    int m_nMillimeter = 1;
    int m_nUnit = 1;
    int m_nRotation = 0;
    int m_nCopies = 1;
    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;
    int m_bPlotStyle = 1;

    CComboBox m_comDevice;
    CComboBox m_comPaper;
    CComboBox m_comRange;
    CComboBox m_comFrom;
    CComboBox m_comTo;
    CComboBox m_comScale;
    CComboBox m_comPlotStyle;
    CListBox m_listLayouts;
    CSpinButtonCtrl m_spin;
    CAcUiPickButton m_btnPick;
    CSuperEdit m_editX;
    CSuperEdit m_editY;
    CSuperEdit m_editCopies;
    CSuperEdit m_editMillimeter;
    CSuperEdit m_editUnit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnDeviceChanged();
    void OnCentre();
    void OnFit();
    void OnToFile();
    void OnRangeModeChanged();
    void OnScaleChanged();
    void OnChooseFolder();
    void OnSpaceChanged();
    void OnPick();
    void OnPrint();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    DECLARE_MESSAGE_MAP()

private:
    void FillDevices(int index);
    void FillPapers(const CString& device);
    void FillPageRange();
    void ApplyScaleList();
    void WorkOutScale();
    void ToggleLayoutList();
    void ListLayouts();
    void LoadSettings();
    void StoreSettings();
    // "Model" in model space, else the current layout's name; false when
    // the active space's record cannot be opened.
    bool CheckSpace(bool& modelSpace);
    void GatherWindow();
    void GatherSelected();
    void GatherFound();
    void GatherLayout(const CString& layout);
    void SortSheets();
    bool SheetOfFrame(AcDbObjectId id, CPlotSheet& sheet) const;
    void PlotSheets(const CString& device, const CString& paper);
    void PlotOne(const CPlotRequest& request, const CPlotSheet& sheet);

    std::vector<CPlotSheet> m_sheets;
    double m_dScale = -1.0;
};

namespace workbench {

// Who sends a PLOT command's answers (the host's PLOT through acedCmd when
// empty, as it is unless replaced): RTNORM when the command ended normally.
// The one it replaces.
using PlotSender = std::function<int(const std::vector<CPlotAnswer>& answers)>;
PlotSender SetPlotSender(PlotSender sender);

// Runs the bulk printing dialog modally (the shell's tool).
INT_PTR RunBulkPrint();

} // namespace workbench

#pragma GCC visibility pop
