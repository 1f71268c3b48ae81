// The stake segments of the sheet dialogs' two-column lists ("开始桩号",
// "结束桩号"): a stake range divided into sheets of a fixed length with an
// overlap, segments from the cut lines drawn across the road, the cells
// edited by hand, the rows read back into segments, and the stake segment
// file (.sseg) saved and opened. A list holds stake texts in broken-chain
// notation (the plan sheet trimming dialog) or plain numbers (the layout
// trimming dialog).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"

#include "mfc/cstring.h"

#include <vector>

class CWnd;

namespace planworks {

// The sheet dialogs' message box: captioned "Tarvel提示", information icon.
void ShowSheetMessage(CWnd* owner, const wchar_t* text);
// A length as the sheet dialogs keep it: three decimals, trailing zeros and
// point removed (15.000 is "15").
CString SheetLengthText(double value);
// The number a cell or field begins with (0 for none).
double SheetNumberOf(const CString& text);

// More rows than this are not made: the division says so and lists none.
inline constexpr size_t kMostSheetRows = 10000;

// The rows of a fixed-length division of s to e: the first L − P long, each
// next starting 2W before the previous end, the last ending at e (one row
// from s to e when the first reaches beyond e − prec). Empty with `tooMany`
// set past kMostSheetRows rows.
std::vector<StakeSeg> DivideStakeRange(double s, double e, double L, double P, double W, double prec, bool& tooMany);

// The stakes where the lines on "kv-ctx" picked at the prompt cross the
// road, in the order picked (a line that does not cross is passed over);
// false when nothing was picked.
bool PickCutLineStakes(const CRoadStake& road, const wchar_t* prompt, std::vector<double>& stakes);
// The stakes where the cut lines picked at "\n请选择裁图线:" (lines on
// "kv-ctx") cross the road, as segments between neighbours (a stake within
// the precision of one taken before it dropped, whichever came first; no
// overlap). False after
// "\n未选中裁图线!" when nothing was picked (the list untouched).
bool CutLineSheetSegments(const CRoadStake& road, std::vector<StakeSeg>& segs);

class CSheetSegmentList {
public:
    enum class Form { kStakeText, kNumber };

    CSheetSegmentList(CKVListCtrl& list, Form form) : m_list(list), m_form(form) {}

    // The road the rows belong to; none chosen until set.
    void SetRoad(double start, double end, const CBrokenChain& chains);
    bool RoadChosen() const { return m_bRoad; }
    // The two columns of the width, full-row selection and grid lines, no
    // sorting.
    void SetUpColumns(int width);
    // A continuous stake as the list shows it.
    CString CellText(double stake) const;

    // The range given as stake texts divided into rows of the sheet length L
    // with first-stake extension P and overlap W (stake-text form); false
    // after the message or the field's tooltip of the first failed check.
    bool DivideRange(CWnd* owner, const CString& startText, const CString& endText, CWnd* startField,
                     CWnd* endField, double L, double P, double W);
    // The whole road divided (number form), the sheet length checked against
    // the frame length (millimetres).
    bool DivideRoad(CWnd* owner, int frameLength, double L, double P, double W);

    // The in-place editor over the cell (a number field in number form).
    void BeginEdit(int row, int column);
    // The typed text taken into the cell by the form's rules.
    void EndEdit(int row, int column, const CString& text);
    // The same from the list's begin and end label edit notifications.
    void BeginEdit(const NMHDR* header);
    void EndEdit(const NMHDR* header);

    // The rows into segments (appended); rows with an empty cell skipped.
    // False at the first row outside the road or turned back, after its
    // message.
    bool ReadSegments(CWnd* owner, std::vector<StakeSeg>& segs) const;
    void FillRows(const std::vector<StakeSeg>& segs);

    // "保存列表": the rows read and written to the file the user names (in
    // the project folder, after the stake code), as stake texts ("%s %s ")
    // or numbers ("%f %f ").
    bool SaveFile(CWnd* owner, const CString& stakeCode);
    // "打开列表": the rows of the file the user names, nothing checked yet.
    bool OpenFile(CWnd* owner, const CString& stakeCode);
    // The same without the file dialogs.
    bool WriteFile(const CString& path, const std::vector<StakeSeg>& segs) const;
    bool ReadFile(const CString& path);

private:
    double Prec() const;
    // The checks before a division: a road chosen, a sheet length above 1
    // (and not above the frame length when given) and above twice the
    // overlap; false after the message of the first failed one.
    bool CheckDivision(CWnd* owner, double L, double W, const int* frameLength) const;
    bool Divide(CWnd* owner, double s, double e, double L, double P, double W);

    CKVListCtrl& m_list;
    Form m_form;
    bool m_bRoad = false;
    double m_dStart = 0;
    double m_dEnd = 0;
    CBrokenChain m_chains;
};

} // namespace planworks

#pragma GCC visibility pop
