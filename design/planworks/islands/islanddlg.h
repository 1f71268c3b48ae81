// The channelising island dialog "导流岛设计" (dialog 1033): the island type,
// its parameters with their stored values, the norm minimums, the picking of
// the road lines, the valid design values shown while a parameter box has
// the focus, and the design loop (undo mark, the type's design routine, the
// question whether the island will do, undo back otherwise).
// `planworks_drawdld` shows it again and again until it ends with IDCANCEL.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/islands/islanddraw.h"
#include "planworks/islands/islandsettings.h"

#include "roadcore/frame/preview.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <memory>

class CHtmlViewDlg;

namespace planworks {

// (planworks_drawdld): arguments ignored; no value.
int DrawIslandFn();

class CDrawYzdldDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1033,
        IDC_GROUP = 1118,
        IDC_DIM = 1119,
        IDC_CONFIRM = 1156,
        IDC_CLOSE = 1157,
        IDC_PROMPT = 1240,
        IDC_VIEW_NORM = 1349,
        IDC_TYPE = 1444,
        IDC_SELECT_LINES = 1477,
        IDC_PREVIEW = 1482,
    };
    // The six parameter boxes and their labels, slot by slot.
    static constexpr int kSlotEdits[kIslandSlotCount] = {1087, 1150, 1151, 1441, 1442, 1443};
    static constexpr int kSlotLabels[kIslandSlotCount] = {1436, 1437, 1166, 1438, 1439, 1440};
    // The type pictures of the type list, in the list's order.
    static constexpr UINT kTypeBitmaps[5] = {1091, 1093, 1094, 1095, 1092};

    explicit CDrawYzdldDlg(CWnd* parent = nullptr);
    ~CDrawYzdldDlg() override;

    // The island type (IslandType), the six slots' values and the valid
    // design values the last evaluation found.
    int m_nType = kIslandC;
    double m_values[kIslandSlotCount] = {30, 20, 5, 30, 30, 5};
    IslandSlotLimits m_limits;
    BOOL m_bDim = FALSE;
    BOOL m_bGroup = FALSE;
    // What the red box 1240 shows (a refused design's reasons).
    CString m_strPrompt;
    IslandPicks m_picks;
    bool m_bLinesPicked = false;
    IslandNorms m_norms;
    // False while valid design values are computed, true in a real design.
    bool m_bDesignRun = false;
    // The last input was a key press (the focus came by Tab).
    bool m_bKeyInput = false;
    // The type whose labels the dialog shows.
    int m_nLayoutType = kIslandC;

    // Button "确定": the checks, the stored values, IDOK, then the design
    // between an undo mark and the question whether the island will do.
    void OnConfirm();
    // Button "选线": the type's lines picked with the dialog stepped aside.
    void OnSelectLines();
    void OnSelchangeType();
    void OnViewNorm();
    // A parameter box got the focus: its preview name blinks and its norm
    // and valid design values are shown (box 1240 after a key, else the tip).
    void OnSetfocusParam(int slot);
    void OnKillfocusParam(int slot);
    // The type's checks run between an undo mark and an undo back to find the
    // valid design values; true when the evaluation ran through.
    bool ComputeValidValues();
    // The norm texts of the values below their minimums; true when none is.
    bool CheckNorms(CString& text) const;
    // The tip text of a slot's box.
    const CString& SlotTip(int slot) const { return m_tips[slot]; }
    CGsPreviewBlink& Preview() { return m_preview; }
    CToolTipCtrl& Tooltip() { return m_tooltip; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;
    // Enter does not end the dialog.
    void OnOK() override {}
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

private:
    void InitTypeCombo();
    void LoadDialogSettings();
    void SaveDialogSettings();
    void LoadTypeValues();
    void UpdateTypeLayout(bool relabel);
    // The design of the picked lines with the dialog's values; the picks
    // are those of before whatever the routine does.
    bool RunDesign(IslandDesignResult& result);
    IslandDesign MakeDesign() const;
    void OnSetfocus1() { OnSetfocusParam(0); }
    void OnSetfocus2() { OnSetfocusParam(1); }
    void OnSetfocus3() { OnSetfocusParam(2); }
    void OnSetfocus4() { OnSetfocusParam(3); }
    void OnSetfocus5() { OnSetfocusParam(4); }
    void OnSetfocus6() { OnSetfocusParam(5); }
    void OnKillfocus1() { OnKillfocusParam(0); }
    void OnKillfocus2() { OnKillfocusParam(1); }
    void OnKillfocus3() { OnKillfocusParam(2); }
    void OnKillfocus4() { OnKillfocusParam(3); }
    void OnKillfocus5() { OnKillfocusParam(4); }
    void OnKillfocus6() { OnKillfocusParam(5); }

    CComboBox m_typeBox;
    CImageList m_typeImages;
    CSuperEdit m_edits[kIslandSlotCount];
    CToolTipCtrl m_tooltip;
    CString m_tips[kIslandSlotCount];
    CGsPreviewBlink m_preview;
    std::unique_ptr<CHtmlViewDlg> m_help;
    // An evaluation is running (a box it refuses gets the focus again).
    bool m_bEvaluating = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
