// The plan sheet cutting dialog CNewPMCutDWG and the command `dlpm_cutdwg`
// that shows it and cuts the plan by trimming: the paper, the cutting
// settings and the stake segments of the sheets, made by fixed length, by
// editing the list, from a stake segment file (.sseg) or by dragging the
// yellow cut lines along the road. Also the pieces the dialog is made of:
// the fixed sheet length of a paper, the fixed-length segment list, and the
// stake segment file's reader and writer.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/sheets/cutdrag.h"
#include "planworks/sheets/sheetsegments.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <vector>

class CBrokenChain;

namespace planworks {

// (dlpm_cutdwg): arguments ignored. The picked staked road shown in
// CNewPMCutDWG; after "裁图" its segments (the fixed-length list, or those of
// the cut lines on "kv-ctx" picked then) cut by trimming with OSMODE and
// PICKSTYLE 0. RTERROR on Enter or Esc at the road prompt or for a centre
// line without stake code; else nil.
int CutDwgFn();

// The standard paper of the index 0 to 4 (A0 to A4) in millimetres; false
// for any other index.
bool StandardPaperSize(int index, int& length, int& width);

// The fixed sheet length of a paper sheet (paper units): a whole ten of
// 0.075 of its length in tens, or two thirds of its width when that is not
// above 0, less 12 text heights (A3 with 2.5: 280).
double FixedSheetLength(int paperLength, int paperWidth, double textHeight);

// The segments of fixed length `length` from `start` to `end` (drawing
// units): the first shortened by the first-stake extension, each next one
// starting 2 × `overlap` before the previous end, the last ending at `end`;
// one from start to end when the first reaches beyond `end` less `step`.
// Empty when a row would not advance (length not above 2 × overlap), and
// empty with `tooMany` set (when given) past kMostSheetRows rows.
std::vector<StakeSeg> FixedLengthSegments(double start, double end, double length, double preLength,
                                          double overlap, double step, bool* tooMany = nullptr);

// The stake segment file: "Version=VORL74", then a segment a line, "%f %f "
// or, with the road's chains, its stake texts "%s %s "; in the ANSI code page
// with CR LF, through a temporary file. False when it cannot be written (the
// old file stays).
bool WriteStakeSegmentFile(const CString& path, const std::vector<StakeSeg>& segs,
                           const CBrokenChain* chains = nullptr);
// The segments of every line after the first that holds at least two words:
// a word that reads wholly as a number is a continuous stake, any other a
// stake text of the road's broken chains ("K0+100.000"); a line whose two
// stakes do not read is skipped. False when the file cannot be read.
bool ReadStakeSegmentFile(const CString& path, const CBrokenChain& chains, std::vector<StakeSeg>& segs);

class CNewPMCutDWG : public CAcUiDialog {
public:
    enum {
        IDD = 1020,
        IDC_ROAD = 1064,
        IDC_PAPER = 1068,
        IDC_PAPER_LENGTH = 1069,
        IDC_PAPER_WIDTH = 1070,
        IDC_FIXED = 1074,
        IDC_BY_LINES = 1075,
        IDC_BY_FRAMES = 1076,
        IDC_LIST = 1072,
        IDC_GENERATE = 1073,
        IDC_SHEET_LENGTH = 1077,
        IDC_EXT_WIDTH = 1078,
        IDC_WRAP = 1079,
        IDC_PRE_LENGTH = 1080,
        IDC_LAST_LENGTH = 1081,
        IDC_CUT_LINE_OUT = 1082,
        IDC_BREAK_LEN = 1083,
        IDC_BREAK_LINE_OUT = 1084,
        IDC_BREAK_LINE = 1085,
        IDC_ROAD_WIDTH = 1086,
        IDC_OPEN_LIST = 1293,
        IDC_SAVE_LIST = 1291,
        IDC_DRAG = 1063,
        ID_ROW_NEW = 32771,
        ID_ROW_DELETE = 32772
    };

    explicit CNewPMCutDWG(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CNewPMCutDWG() override;

    // Inputs, set before DoModal.
    AcDbObjectIdArray m_pieces;
    CString m_strRoadName;
    CString m_strStakeCode;
    CRoadStake* m_pRoadStake = nullptr; // not owned

    // Results after "裁图" (the segments in mode 0 only).
    std::vector<StakeSeg> m_segs;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    int m_nScale = 1000;
    double m_dTextHeight = 2.5;
    CString m_strPaper = L"A3";
    int m_nPaperLength = 594;
    int m_nPaperWidth = 420;
    int m_nCutMode = 0;
    double m_dSheetLength = 280;
    double m_dExtWidth = 0;
    double m_dWrapLen = 0;
    double m_dPreLength = 0;
    double m_dLastLength = 0;
    int m_nCutLineOut = 5;
    int m_nBreakLen = 5;
    int m_nBreakLineOut = 5;
    bool m_bBreakLine = true;
    bool m_bRoadWidth = true;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChangePaper();
    void OnGenerateList();
    void OnDynamicDrag();
    void OnSaveList();
    void OnOpenList();
    void OnBreakLineCheck();
    void OnBreakLenChange();
    void OnFixedLength();
    void OnByCutLines();
    void OnListBeginEdit(NMHDR* header, LRESULT* result);
    void OnListEndEdit(NMHDR* header, LRESULT* result);
    void OnListMenu(NMHDR* header, LRESULT* result);

private:
    // The values of the edits and checks into the members.
    void ReadControls();
    void SaveKeys();
    void EnableModeControls(bool fixed);
    double Step() const;
    CComboBox m_comboPaper;
    CKVListCtrl m_list;
    CSheetSegmentList m_rows{m_list, CSheetSegmentList::Form::kNumber};
    CSuperEdit m_editSheetLength, m_editExtWidth, m_editWrap, m_editPreLength, m_editLastLength;
    CSuperEdit m_editCutLineOut, m_editBreakLen, m_editBreakLineOut;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
