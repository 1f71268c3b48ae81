// The stake list of the profile drawing dialog: the eight stake kinds of
// the road (ZdmSettings' kind lists), the stake table that merges them by
// stake text with one mark a kind, and the list's rows (ZdmSettings'
// m_Rows, stake in broken-chain notation and remark) built from the table,
// added to, deleted, filtered to the extra stakes and edited in place.
//
// Stakes are held as continuous stakes in decimal text ("%.3f" when built
// here); rows show them in the road's notation with the drawing's decimals.
// Two stakes within the drawing's rounding step are one row.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/zdmdlg/zdmfile.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"

#include "mfc/cstring.h"

#include <array>
#include <map>
#include <vector>

namespace gradeworks {

// The kinds a stake belongs to (mark k - 1 for kind k).
struct StakeMarks {
    std::array<unsigned char, kStakeKindCount> marks{};
    bool Any() const;
    bool Has(int kind) const { return marks[static_cast<size_t>(kind - 1)] != 0; }
    void Set(int kind, bool on) { marks[static_cast<size_t>(kind - 1)] = on ? 1 : 0; }
};

// Less-than of stake texts by their value.
struct StakeTextLess {
    bool operator()(const CString& a, const CString& b) const;
};

class ZdmStakeList {
public:
    ZdmStakeList(ZdmSettings& settings, const CBrokenChain& chain) : m_settings(settings), m_chain(chain) {}

    // --- the kinds ---
    // Kind 1: the road's plan stake labels (also kept as m_PlanDimStakes).
    void BuildPlanDimStakes(const CString& stakeCode);
    // Kind 2: the ground points' stakes in file order; the range becomes
    // the points' smallest to largest stake. False, the range kept, without
    // points.
    bool BuildGroundPoints(const ZDM::CZdmZrgFile& ground);
    // Kind 3: the start and end stakes of the road's centre-line pieces in
    // the drawing (arcs with their middle stake too), then the road's start
    // and end, which become the range (without `roadEnds`, the older
    // dialog's kind, neither). Empty, the range kept, when the drawing holds
    // no piece of the road.
    void BuildHCurvePoints(const CString& stakeCode, bool roadEnds = true);
    // Kind 4: each grade point with its vertical curve's ends, a stake
    // within the same-stake tolerance of one listed left out.
    void BuildVCurvePoints(const ZDM::CZdmSjgFile& design);
    // Kind 7: the road's intersection stakes, sorted (also kept as
    // m_CrossStakes); none without a road model.
    void BuildCrossStakes(const CString& stakeCode);
    // Kind 8: whole stakes at the interval inside the vertical curves of
    // the grade points within the range; none for an interval of 0.001 or
    // less.
    void BuildVCurveDense(const ZDM::CZdmSjgFile& design, double interval);
    // Kind 5 switched ("整桩间距"): its marks cleared and its list emptied;
    // when on, whole stakes at m_dIntStep over the range (when the range is
    // longer) marked. The rows rebuilt.
    void SetIntStakes(bool on);
    // Whether the kind's list holds a stake nearer the value than the
    // tolerance.
    bool HasKindStakeNear(int kind, double value, double tolerance) const;

    // --- the table and the rows ---
    // The kind's mark set or cleared on each of its stakes (a record made
    // when setting); false for a kind outside 1 to 8.
    bool MarkStakeKind(int kind, bool on);
    // The rows rebuilt from the marked stakes, ascending, remarks dropped.
    void RefillStakeList();
    // "加桩": the typed stake (in the road's notation) as an extra stake;
    // `typed` becomes its shown text. The row of that text (added, the rows
    // sorted, when missing); -1, nothing changed, for a stake outside the
    // range or no stake of the road.
    int AddStake(CString& typed);
    // "删除桩号": the rows at the indexes removed; a pure extra stake (mark
    // 6 without 1 to 5) leaves the table and the extra stakes too. The row
    // to select after it (-1 when no row remains).
    int DeleteRows(const std::vector<int>& rows);
    // "仅显示加桩" switched on (only the extra stakes' rows, their remarks
    // kept) or off (every row remembered back, with its remark).
    void SetOnlyExtraView(bool on);
    bool OnlyExtraView() const { return m_bOnlyExtraView; }
    // The end of an in-place edit of a cell: false, nothing changed, for an
    // empty or unchanged text, a remark holding "," or "=", or a stake that
    // is no stake of the road. A new stake is clamped into the range; its
    // record (its marks merged into one already there) and its kind texts
    // follow it.
    bool EndEdit(int row, int column, const CString& text);
    // The rows sorted by their stakes' value.
    void SortRows();

    // The row text of a continuous stake.
    CString RowText(double stake) const;
    // The continuous stake of a row text.
    double RowStake(const CString& text) const;

    std::map<CString, StakeMarks, StakeTextLess>& StakeTable() { return m_StakeTable; }
    std::vector<CString> m_PlanDimStakes;
    std::vector<CString> m_CrossStakes;

private:
    // The table key within the rounding step of the value; end() when none.
    std::map<CString, StakeMarks, StakeTextLess>::iterator KeyNear(double value);

    ZdmSettings& m_settings;
    const CBrokenChain& m_chain;
    // By text; texts of different precision may name one stake. Ordered by
    // value, then text.
    std::map<CString, StakeMarks, StakeTextLess> m_StakeTable;
    // The rows' remarks by stake, kept while only the extra stakes show.
    std::map<double, CString> m_ExtraRemarks;
    bool m_bOnlyExtraView = false;
};

} // namespace gradeworks

#pragma GCC visibility pop
