// "纵断表头" (200): the band table settings dialog, the editor of
// kvvrzdbt.dat. The sheet-wide settings at the top, the bands below in a
// list, one row a band, top band first; OK writes the user copy through the
// shared writer and rebuilds the template drawing kvvrzdbt.dwg, "预览" draws
// the header column for an edit in the drawing that `bye` stores.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/bandtable.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/numedit.h"

#include "hostui/acui.h"

class CZdbtDlg : public CAcUiDialog {
public:
    enum {
        IDD = 200,
        IDC_PREVIEW = 200,
        IDC_ADD = 201,
        IDC_DELETE = 202,
        IDC_CLEAR = 203,
        IDC_DEFAULT = 204,
        IDC_UP = 205,
        IDC_DOWN = 206,
        IDC_RULER_HEIGHT = 208,
        IDC_CURVE_STEP = 209,
        IDC_TOP_MARGIN = 211,
        IDC_BOTTOM_MARGIN = 212,
        IDC_GRADE_NOTATION = 213,
        IDC_ALIGN = 214,
        IDC_WITH_LAYER = 215,
        IDC_BANDS = 216,
        IDC_VLINES = 261,
        IDC_HEADER_WIDTH = 8005,
        IDC_TEXT_HEIGHT = 8006,
    };
    // The band list's columns.
    enum { kColKind = 0, kColName = 1, kColHeight = 2, kColDigits = 3, kColPad = 4 };

    explicit CZdbtDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The settings and bands of a settings file put into the members and
    // the list (emptied first); false, with a message, when the file cannot
    // be read ("打开文件失败!!!") or its settings line is refused (the list
    // then empty, the members as they were).
    bool ReadBandTableFile(const CString& path);
    // The user copy written from the members and rows; false, with the
    // message over the dialog, when a row is refused or the file cannot be
    // written.
    bool WriteBandTableFile();
    // The code of a kind name; 0 for a name that names no kind.
    static int KindCodeOf(const CString& name);
    static CString PadText(int pad);

    // The members and rows as the shared settings file holds them.
    gradeworks::BandTableSet Settings() const;
    // The list's rows; false (the cell refused, its row shown) when a
    // height or a digit count is no number.
    bool Rows(gradeworks::BandRows& bands);

    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnAdd();
    void OnDelete();
    void OnClear();
    void OnDefault();
    void OnUp();
    void OnDown();
    void OnPreview();

    int m_nGradeNotation = -1;
    double m_dRulerHeight = 0;
    double m_dTopMargin = 0;
    int m_nTextAlign = -1;
    double m_dCurveStep = 0;
    double m_dBottomMargin = 0;
    int m_bWithLayer = 0;
    double m_dHeaderWidth = 0;
    double m_dTextHeight = 0;
    int m_bVLines = 0;
    int m_bPreviewAllowed = 1;

    CKvNumEdit m_editBottomMargin;
    CKvNumEdit m_editCurveStep;
    CKvNumEdit m_editTopMargin;
    CKvNumEdit m_editRulerHeight;
    CKvNumEdit m_editTextHeight;
    CKvNumEdit m_editHeaderWidth;
    CKVListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    void AppendRow(const CString& kind, const CString& name, const CString& height, const CString& digits,
                   const CString& pad);
    void SelectRow(int row);
};

namespace gradeworks {

// `arx_zdmbtsz`: the dialog under the host frame.
void ShowBandTableDialog();
// "纵断表头定制" of the profile drawing dialog: without a parent and
// without "预览"; true when it ended with OK.
bool RunBandTableDialogForDrawing();

} // namespace gradeworks

#pragma GCC visibility pop
