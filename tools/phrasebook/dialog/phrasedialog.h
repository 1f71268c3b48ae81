// The phrase dialog: the library of ready-made phrases in 22 sections, two
// lists of the current section's phrases (the first 14 left, the rest
// right) that take phrases added, deleted and dragged, and the two text
// fields whose text is placed in the drawing, horizontally (an upper and a
// lower line, with an optional leader under the upper one) or vertically
// (one character under the other, grouped).
#pragma once
#pragma GCC visibility push(default)

#include "phrasebook/dialog/droplist.h"

#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"

#include "db/adsdef.h"

class CPHRASEBOOKDialog : public CAcUiDialog {
    DECLARE_DYNAMIC(CPHRASEBOOKDialog)
public:
    enum {
        IDD = 20000,
        IDC_SECTION_FIRST = 200, // "&B" … "&A%": sections 1 to 21
        IDC_SECTION_COMMON = 221, // "常   用": section O (22)
        IDC_UPPER = 222,
        IDC_LEADER = 223,
        IDC_LEFT_LIST = 224,
        IDC_ADD = 225,
        IDC_DELETE = 226,
        IDC_SAVE = 227,
        IDC_APPLY = 228,
        IDC_LOWER = 229,
        IDC_RIGHT_LIST = 230,
        IDC_HEIGHT = 237,
        IDC_ANGLE = 238,
        IDC_PICK = 239,
        IDC_HORIZONTAL = 240,
        IDC_VERTICAL = 241,
    };
    // The left list holds the first phrases of a section, up to this many.
    static constexpr int kLeftListSize = 14;

    explicit CPHRASEBOOKDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CPHRASEBOOKDialog() override;

    // Set by the caller: the module was called with arguments (the dialog
    // then starts in the vertical layout).
    void SetCalledWithArgs(int withArgs) { m_bWithArgs = withArgs; }
    BOOL IsModified() const { return m_bModified; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnChooseSection(UINT id);
    void OnAdd();
    void OnDelete();
    void OnSave();
    LRESULT OnDropOnSelf(WPARAM list, LPARAM);
    LRESULT OnDropFromList(WPARAM source, LPARAM target);
    LRESULT OnDeleteKey(WPARAM, LPARAM);
    // Placing.
    void OnApply();
    void OnLeader();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnUpperFocus();
    void OnLowerFocus();
    void OnPickText();
    void OnHorizontal();
    void OnVertical();
    DECLARE_MESSAGE_MAP()

private:
    // The library: loading the file into the map, storing the lists back
    // (and writing the file), showing a section.
    bool LoadPhrases();
    bool StoreLists(bool write);
    bool WritePhraseFile();
    // Shows the section (1 … 22); the lists are filled anew when it is
    // another section than the last one or when `force`.
    void ShowSection(int number, bool force);
    void SetModified();
    void DeleteFromList(CDropListCtrl& list, bool refill);
    void AppendPhrase(const CString& text);
    // The corners of the entity's text box (a text or a paragraph text);
    // false, the last box kept, for anything else.
    bool MeasureText(const ads_name entity, double marginX, double marginY);
    void PlaceHorizontal(const AcGePoint3d& at, const AcGePoint3d& leaderStart, double height);
    void PlaceVertical(const AcGePoint3d& at, double height);
    // TEXT with the point, the height (unless the style fixes it), the
    // rotation and the text; `justify` first when given ("TC").
    int TextCommand(const AcGePoint3d& at, double height, const CString& text, const wchar_t* justify);

    CString m_strFilePath;
    CString m_strKey;
    CMapStringToPtr m_map;
    int m_bWithArgs = 0;
    CString m_strPrevMarker;
    CString m_strMarker;
    int m_nSection = 22;
    int m_bModified = 0;
    CButton m_btnSave;
    CDropListCtrl m_listRight;
    CDropListCtrl m_listLeft;
    CToolTipCtrl m_tooltip;

    AcGePoint3d m_ptLowerLeft, m_ptLowerRight, m_ptUpperRight, m_ptUpperLeft, m_ptCenter;
    CWnd* m_pLastFocus = nullptr;
    int m_bLeader = 0;
    CString m_strUpper;
    CString m_strLower;
    double m_dHeight = 0;
    double m_dAngle = 0;
    int m_nLayout = 0;
    CEdit m_editUpper;
    CEdit m_editLower;
};

namespace phrasebook {

// Shows the phrase dialog modally over the host's main frame, the module's
// resources current meanwhile; `withArgs` starts it in the vertical layout.
void ShowPhraseDialog(int withArgs);

} // namespace phrasebook

#pragma GCC visibility pop
