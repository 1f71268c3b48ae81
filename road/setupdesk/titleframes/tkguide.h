// The title-frame wizard "图框绘制向导": three pages (the sheet, the frame
// parts of that size, the title-block type) over one sheet record; its
// finish stores the size's row of the user's "tkset.cfg" and the caller
// then builds the frame definition (CreateFrame). Also the small dialog of
// the elevation label switches.
#pragma once
#pragma GCC visibility push(default)

#include "setupdesk/titleframes/tkfiles.h"

#include "roadcore/frame/slide.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "ui/propsheet.h"

namespace setupdesk {

// One standard sheet: its length and width (paper mm) and the lengthening
// factors offered.
struct TkSheetSize {
    double length;
    double width;
    int count;
    double factors[11];
};
// A0 ... A4.
const TkSheetSize& SheetSize(int index);

} // namespace setupdesk

// Page 1 "图幅设置": sheet size, lengthening, placement, name.
class CTFSetTKGuideDlg : public CPropertyPage {
public:
    enum : UINT { IDD = 309 };
    enum : int {
        IDC_FACTOR = 281,
        IDC_NAME = 283,
        IDC_SHEET = 284,
        IDC_STYLE = 285,
        IDC_LENGTH = 286,
        IDC_WIDTH = 287,
        IDC_SCALE = 288,
        IDC_EXAMPLE = 299
    };
    explicit CTFSetTKGuideDlg(setupdesk::TkSheetRecord& record);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The control handlers; the index fields hold the new choice.
    void OnSheetChanged();
    void OnFactorChanged();
    void OnStyleChanged();

    CString m_strName;
    CString m_strScale;
    CSlide m_example;
    int m_sheetIndex = 2;
    int m_factorIndex = 0;
    CComboBox m_factorCombo;
    int m_style = 0; // 0 "横式", 1 "立式"
    double m_length = 594;
    double m_width = 420;
    // The factors the lengthening list offers now.
    CStringArray m_factors;
    bool m_styleEnabled = true;

    DECLARE_MESSAGE_MAP()

private:
    void ShowRecord();
    void ApplyA4Rule();
    void ShowExample();
    void Refresh();
    setupdesk::TkSheetRecord& m_record;
};

// Page 2 "图框设置": the frame parts of the size's row of "tkset.cfg".
class CTKSetTKGuideDlg : public CPropertyPage {
public:
    enum : UINT { IDD = 28002 };
    enum : int {
        IDC_ZONES = 290,
        IDC_COUNTERSIGN = 291,
        IDC_CENTER = 292,
        IDC_UPPER_LEFT = 293,
        IDC_LOWER_LEFT = 294,
        IDC_EXAMPLE = 300
    };
    explicit CTKSetTKGuideDlg(setupdesk::TkSheetRecord& record);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The current row rebuilt from the page (items 6 to 9 kept as they
    // were) and written in its place, every other line of the file kept;
    // false when it cannot be written. Nothing to write (the file could not
    // be read or holds no row for the size) is true.
    bool StoreRow();

    CSlide m_example;
    CStringArray m_lines;  // the rows of the file
    CStringArray m_edited; // the rows, the current one rebuilt on finish
    BOOL m_centerMarks = FALSE;
    BOOL m_zoneMarks = FALSE;
    BOOL m_countersign = FALSE;
    int m_corner = 0; // 0 "左上", 1 "左下"
    int m_current = -1;
    bool m_readable = false;

private:
    setupdesk::TkSheetRecord& m_record;
};

// Page 3 "图签设置": the title-block type.
class CTQSetTKGuideDlg : public CPropertyPage {
public:
    enum : UINT { IDD = 28003 };
    enum : int { IDC_EXAMPLE = 289, IDC_TYPES = 296 };
    CTQSetTKGuideDlg(setupdesk::TkSheetRecord& record, CTKSetTKGuideDlg& frameParts);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnTypeChanged();

    CSlide m_example;
    int m_type = 0;

    DECLARE_MESSAGE_MAP()

private:
    setupdesk::TkSheetRecord& m_record;
    CTKSetTKGuideDlg& m_frameParts;
};

namespace setupdesk {
// The wizard's sheet record and pages, made before the sheet and gone after
// it (the sheet lets go of its pages when it goes).
struct TkGuidePages {
    TkGuidePages() : m_sheetPage(m_record), m_partsPage(m_record), m_typePage(m_record, m_partsPage) {}
    TkSheetRecord m_record;
    CTFSetTKGuideDlg m_sheetPage;
    CTKSetTKGuideDlg m_partsPage;
    CTQSetTKGuideDlg m_typePage;
};
} // namespace setupdesk

class CTkSetGuideMainDlg : public setupdesk::TkGuidePages, public CPropertySheet {
public:
    CTkSetGuideMainDlg(UINT captionId, CWnd* parent = nullptr, UINT firstPage = 0);
    CTkSetGuideMainDlg(LPCTSTR caption, CWnd* parent = nullptr, UINT firstPage = 0);

    BOOL OnInitDialog() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);

    // Builds the frame definition of the sheet under page 1's name: true
    // with its sheet index when one was made.
    bool CreateFrame(int& sheetIndex, CString& frameName);

    DECLARE_MESSAGE_MAP()

private:
    void AddPages();
};

// "标高标注设置": whether design elevations, natural elevations and their
// difference are labelled.
class CTfbgbzDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 222 };
    enum : int { IDC_NATURAL = 232, IDC_DESIGN = 233, IDC_DIFFERENCE = 234 };
    explicit CTfbgbzDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int m_design = 0;
    int m_natural = 0;
    int m_difference = 0;
};

namespace setupdesk {

// The LISP functions of the title frames: dl_tfbgbz_set, DL_BorderAdd and
// titleframes_DrawGuide.
int LispTfbgbzSet();
int LispBorderAdd();
int LispDrawGuide();

} // namespace setupdesk

#pragma GCC visibility pop
