// "综合设置": the general settings of the drawing and the project on four
// pages: the position of the design elevation line (project kvvrcfg.ini),
// the drawing output settings (the drawing's records: scale, text height,
// dimension decimals, angle format and precision), one font for the suite's
// text styles (the drawing's style table) and the project's climate region.
// Pages read when made and write only when the dialog is confirmed; the
// traffic-facility edition has only the drawing and text style pages.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "roadcore/frame/slide.h"
#include "roadstore/superedit.h"
#include "ui/propsheet.h"

#include <vector>

class CStringArray;

namespace setupdesk {

// The angle precision list of a format (0 decimal degrees, 1 degrees/
// minutes/seconds); false for any other format.
bool AnglePrecisionItems(int format, std::vector<CString>& items);
// Degrees/minutes/seconds: the stored host precision to the list index and
// back (a stored value above 8 stays as it is).
int DmsPrecisionToIndex(int stored);
int DmsIndexToPrecision(int index);
// An index kept inside a list of `count` items (0 for an empty list).
int ClampIndex(int index, int count);
// An altitude with at most three decimals and no trailing zeros.
CString AltitudeText(double altitude);
// The digits before the first character that is not one; `cut` tells
// whether anything was cut.
CString LeadingDigits(const CString& text, bool& cut);
// The preview slide's name of a line position and median flag.
const wchar_t* DesignLineSlide(int position, bool onMedianTop);

// The shape fonts of the folders (file names in lower case, each once): a
// file whose first 30 bytes hold "bigfont" is a big font.
void CollectShxFonts(const std::vector<CString>& folders, std::vector<CString>& normal,
                     std::vector<CString>& big);
// The folders of the host's support path for the current profile.
std::vector<CString> SupportFolders();
// TrueType faces of the GB2312 character set without the vertical "@" faces.
std::vector<CString> TrueTypeFaces();

} // namespace setupdesk

class CGeneralSetGCXPage : public CPropertyPage {
public:
    enum : UINT { IDD = 235 };
    enum : int {
        IDC_CENTRE = 207,
        IDC_EDGE = 208,
        IDC_MEDIAN = 209,
        IDC_MEDIAN_TOP = 21005,
        IDC_PREVIEW = 246
    };

    CGeneralSetGCXPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void Store();
    void OnPosition();
    void OnMedianTop();

    int m_position = 0;
    int m_medianTop = 0;
    CString m_iniPath; // the project copy
    CString m_slide;   // the preview's slide file
    CSlide m_preview;

    DECLARE_MESSAGE_MAP()
};

class CGeneralSetDrawingPage : public CPropertyPage {
public:
    enum : UINT { IDD = 236 };
    enum : int {
        IDC_SCALE = 282,
        IDC_HEIGHT = 283,
        IDC_DECIMALS = 284,
        IDC_FORMAT = 280,
        IDC_PRECISION = 285
    };

    CGeneralSetDrawingPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void Store();
    void OnFormatChange();
    // Refills the precision list for m_format and clamps m_precision.
    void FillPrecisions();

    int m_scale = 1000;
    double m_height = 2.5;
    int m_decimals = 3;
    int m_format = 0;
    int m_precision = 0; // the list index
    CSuperEdit m_scaleEdit, m_heightEdit, m_decimalsEdit;

    DECLARE_MESSAGE_MAP()
};

class GeneralSetTextStyleSetPage : public CPropertyPage {
public:
    enum : UINT { IDD = 306 };
    enum : int { IDC_FONT = 275, IDC_BIGFONT = 276, IDC_USE_BIGFONT = 277, IDC_STYLE = 281 };
    // Item data of the font lists: the icon.
    enum : DWORD_PTR { kShxIcon = 0, kTrueTypeIcon = 1 };

    GeneralSetTextStyleSetPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // False (nothing more stored) after a message.
    bool Store();
    void OnUseBigFont();
    void OnFontChange();
    void OnStyleChange();
    // Fills the font list with the shape fonts, and the TrueType faces when asked.
    void FillFonts(bool withTrueType);
    void ShowStyle(const CString& style);

    int m_useBigFont = 0;
    CStringArray* m_managed = nullptr;
    std::vector<CString> m_shx, m_bigFonts;

    DECLARE_MESSAGE_MAP()

private:
    void EnableBigFont();
};

class CGeneralSetAreaPage : public CPropertyPage {
public:
    enum : UINT { IDD = 331 };
    enum : int { IDC_SNOW = 301, IDC_PLATEAU = 302, IDC_ALTITUDE = 306 };

    CGeneralSetAreaPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void Store();
    void OnPlateau();
    void OnSnow();
    void OnAltitudeEdit();

    int m_plateau = 0;
    int m_snow = 0;
    double m_altitude = 3000;

    DECLARE_MESSAGE_MAP()
};

class CGeneralSetDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 234 };
    enum : int { IDC_SHEET_FRAME = 244 };

    CGeneralSetDlg(CWnd* parent, HINSTANCE resources);
    ~CGeneralSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    bool m_trafficEdition = false;
    CGeneralSetGCXPage m_position;
    CGeneralSetDrawingPage m_drawing;
    GeneralSetTextStyleSetPage m_textStyle;
    CGeneralSetAreaPage m_area;
    CPropertySheet m_sheet;
};

#pragma GCC visibility pop
