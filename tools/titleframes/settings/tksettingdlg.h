// The frame settings dialog "图框综合设置": per sheet size A0 to A4 the
// centre marks, ruler line, countersign block and its corner and the
// title-block style, as rows of the tkset.cfg that drafting draws frames
// with; and the title-block and countersign drawings: inserted for editing,
// saved back, restored from the default set. The last sheet and
// title-block choice is kept in the project's pretqcs.txt.
#pragma once
#pragma GCC visibility push(default)

#include "drafting/tksetting.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>

namespace Tarvel {
class CSlideButton;
}

namespace titleframes {

// The last title-block choice.
struct tagPreTq {
    int sheet = 2;      // A0 to A4
    int style = 0;      // 0 to 3
    int lowerBlock = 1; // style 3: 1 the lower block, 0 the upper one
};

// Reads the project's pretqcs.txt; false, and the defaults, when there is
// no project, no file or no data line.
bool ReadPreTq(tagPreTq& choice);
// Rewrites pretqcs.txt; false after "没有设置工程名" when it cannot be
// written.
bool WritePreTq(const tagPreTq& choice);

// The tkset.cfg drafting's CTkSettingFile reads (made with its defaults
// when missing); empty without an installation.
CString GetTkSetPath();

// Runs ".insert" of the block `name` defined from the drawing `path`, at a
// point the user picks, scale 1 and the world x direction.
bool InsertBlockFromFile(const CString& path, const CString& name);

// (settitleframes): the dialog, again as long as it closes with OK.
int SetTitleframesFn();

} // namespace titleframes

class CTkSettingDlg : public CAcUiDialog {
public:
    enum {
        IDD = 200,
        IDC_PREVIEW_PLACE = 262,
        IDC_PREVIEW = 1000,
        IDC_SIZE = 200,
        IDC_CENTRE = 201,
        IDC_RULER = 202,
        IDC_COUNTERSIGN = 203,
        IDC_UPPER_LEFT = 204,
        IDC_LOWER_LEFT = 205,
        IDC_STYLE = 206,
        IDC_SAVE = 207,
        IDC_UPPER_BLOCK = 208,
        IDC_LOWER_BLOCK = 209,
        IDC_HQL_INSERT = 227,
        IDC_HQL_SAVE = 228,
        IDC_TQ_INSERT = 229,
        IDC_TQ_SAVE = 230,
        IDC_TQ_DEFAULT = 231,
    };

    explicit CTkSettingDlg(CWnd* parent = nullptr);
    ~CTkSettingDlg() override;

    BOOL OnInitDialog() override;
    // The rows as edited and as last saved.
    const CStringArray& WorkingLines() const { return m_working; }

protected:
    void OnSizeChanged();
    void OnCentre();
    void OnRuler();
    void OnCountersign();
    void OnStyleChanged();
    void OnSave();
    void OnHqlInsert();
    void OnHqlSave();
    void OnTqInsert();
    void OnTqSave();
    void OnTqDefault();
    DECLARE_MESSAGE_MAP()

private:
    void SelectSheet(bool keepStyle);
    CTkSettingFile::tagTkSetting CollectSetting() const;
    CString BuildSettingRow() const;
    // The working row of the size name, -1 when there is none.
    int RowOf(const CString& name) const;
    // Stores the controls as the working row of the shown size.
    void StoreRow();
    void RefreshSaveButton();
    void EnableDependents();
    void SaveChoices();
    CString GetTitleBlockName() const;
    // Selects objects and saves them as the block and drawing `name` in
    // `folder`, based at the upper-right (upper true) or lower-right corner.
    void SaveSelectionAsBlock(const wchar_t* prompt, const wchar_t* failed, const CString& folder,
                              const CString& name, bool upper);

    CStringArray m_working;
    CStringArray m_saved;
    titleframes::tagPreTq m_choice;
    CString m_shownName; // the size whose row the controls show
    std::unique_ptr<Tarvel::CSlideButton> m_preview;
};

#pragma GCC visibility pop
