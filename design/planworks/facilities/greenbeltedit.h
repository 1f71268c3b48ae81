// Green belts of one road broken or cut from a dialog: CEditLhdDlg takes an
// edit style ("自动断绿化带", "两点断绿化带", "割绿化带") and its distances,
// and on "设  计" runs the green-belt processor's edits while the user picks
// in the drawing. With stakes, the stake range of every opening made goes to
// the road's pending-range list and "确  定" refreshes the road's section
// file over the pending ranges (the shared RefreshSectionRanges, data kind
// "绿化带编辑"). `planworks_EditLhd` asks for the road and shows the dialog.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <functional>

class CLHDProc;

namespace planworks {

class SectionRefreshTarget;

// (planworks_EditLhd): arguments ignored; no value.
int GreenBeltEditFn();

// The processor's edits the dialog runs, each on a fresh processor that
// holds the road's centre-line pieces; what they open is read back from the
// processor's opening corners. The belt commands, which own the edits,
// provide them at the module's load (SetGreenBeltEdits); an edit missing
// there does nothing.
struct GreenBeltEdits {
    // The automatic break with the interval, the clear gap and the whole-road
    // flag (1); it runs its own pick loop.
    std::function<void(CLHDProc&, double interval, double clearGap, int wholeRoad)> autoBreak;
    // The break between two points and the cut along a line with the clear
    // gap; false when the processor went back to its undo mark.
    std::function<bool(CLHDProc&, const AcGePoint3d&, const AcGePoint3d&)> breakBetween;
    std::function<bool(CLHDProc&, const AcGePoint3d&, const AcGePoint3d&, double clearGap)> cutAlong;
};
void SetGreenBeltEdits(const GreenBeltEdits& edits);
const GreenBeltEdits& GetGreenBeltEdits();

class CEditLhdDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1089,
        IDC_SPLIT_RANGE = 1203,
        IDC_UPDATE_SETTINGS = 1349,
        IDC_BROWSE_SECTION = 1350,
        IDC_SECTION_PATH = 1412,
        IDC_EDIT_SPACING = 1413,
        IDC_EDIT_GAP = 1414,
        IDC_HIDDEN_ONE = 1415,
        IDC_HIDDEN_TWO = 1416,
        IDC_STYLE = 1417,
        IDC_STYLE_LABEL = 1418,
        IDC_SPACING_LABEL = 1419,
        IDC_GAP_LABEL = 1420,
        IDC_RANGE_LABEL = 1421,
        IDC_SAVE_SECTION = 1422,
        IDC_UPDATE = 1423,
        IDC_PICTURE = 1476,
        IDC_DESIGN = 1478
    };
    // The edit styles (combo 1417) and split ranges (combo 1203).
    enum { kAutoBreak = 0, kBreakBetween = 1, kCut = 2 };
    enum { kSelectedBelt = 0, kWholeRoad = 1 };
    // What one edit came to.
    enum class Edit { kCancelled, kUndone, kMade };

    explicit CEditLhdDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CEditLhdDlg() override;

    // Before DoModal: the pieces of the road's centre line.
    AcDbObjectIdArray m_centreLine;
    // What the section refresh reads, writes and starts; null (the default)
    // for the road's .hdm file and the dynamic update.
    SectionRefreshTarget* m_refreshTarget = nullptr;
    // The processor's edits; null (the default) for those provided.
    const GreenBeltEdits* m_edits = nullptr;

    int m_nStyle = kAutoBreak;
    BOOL m_bSaveSection = TRUE;
    BOOL m_bUpdate = TRUE;
    CString m_strSectionPath;

    // One edit of the style; kCancelled when a point prompt was cancelled
    // or answered empty (styles 1 and 2) or the edit is not available.
    Edit EditGreenBelt(int style, double clearGap, double spacing, int range);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnStyleChange();
    // The update boxes and the path read (either box clicked).
    void ReadSwitches();
    void OnUpdateSettings();
    void OnBnClickedBrowseSection();
    void OnBnClickedDesign();

private:
    void LoadDialogData();
    void SaveDialogData();
    void UpdateStyleView();
    // The two points of a break or a cut; false when either prompt was
    // cancelled or answered empty.
    bool PickBreakPoints(AcGePoint3d& first, AcGePoint3d& second);
    bool PickCutPoints(AcGePoint3d& first, AcGePoint3d& second);
    // The stake ranges of the processor's openings appended to the road's
    // pending list.
    void RecordOpenings(const CLHDProc& processor);
    // The refresh of the pending ranges at OK.
    void UpdateSectionFile();

    CComboBox m_style;
    CSuperEdit m_editGap, m_editSpacing;
    CComboBox m_range;
    CString m_stakeCode;
    CRoadStake m_stake;
    CBrokenChain m_chains;
    bool m_staked = false;
    bool m_edited = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
