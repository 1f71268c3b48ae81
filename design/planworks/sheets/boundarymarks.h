// The sheet boundaries shown on the drawing for dragging: every sheet's
// start and end is a yellow mark across the road on "VORL_FGZH" (a line and
// two texts "k stake" tagged with the mark's stake, its start flag and its
// sheet's stakes); the user picks marks, drags them along the road with
// CCTXJig, and the sheets' segments follow. The sheet cutting dialog tags
// its marks under "VORL_FGZH", the plan sheet trimming dialog under
// "CTZH_Data".
#pragma once
#pragma GCC visibility push(default)

#include "planworks/sheets/cutdrag.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"

#include "db/dbid.h"
#include "mfc/cstring.h"

#include <vector>

namespace planworks {

// The drag answers of PickAndDragBoundaryMarks.
inline constexpr int kBoundaryDragDone = 5100;
inline constexpr int kBoundaryDragCancelled = -5001;

struct BoundaryMarkStyle {
    CString app;             // the application of the marks' data
    CString prompt;          // the pick prompt
    double referenceStake;   // the stake texts' reference stake
    CString stakeCode;       // put in front of the stake texts when the label settings ask
    double textHeight;       // the drawing's text height; the texts are twice it
};

class CSheetBoundaryMarks {
public:
    // The road (its model and centre-line pieces, its start and end stake)
    // and the marks' style; the road must outlive the marks.
    CSheetBoundaryMarks(const CRoadStake& road, const AcDbObjectIdArray& pieces, double roadStart, double roadEnd,
                        const BoundaryMarkStyle& style);

    // One mark at the stake: a line 25 to each side of the road and a text
    // "k stake" at each end, bottom-aligned at a start, top at an end.
    void DrawBoundaryMark(double stake, double from, double to, bool isStart, int k) const;
    // Every line and text of the same marks as the picked ones, then the
    // picked ones.
    void EraseBoundaryMarks(const AcDbObjectIdArray& picked) const;
    // The pick and the drag of the marks of the cuts: kBoundaryDragDone when
    // the drag took effect (the cuts and segments moved) or nothing was
    // picked, kBoundaryDragCancelled otherwise.
    int PickAndDragBoundaryMarks(std::vector<CutStk>& cuts, std::vector<StakeSeg>& segs) const;
    // The marks of every segment drawn (those on "VORL_FGZH" before
    // removed), only the road layers and the marks' left on, then the pick
    // and drag; the marks removed after a drag that took effect. The layers'
    // on and off states come back as they were. True when the drag took
    // effect.
    bool DragSegments(std::vector<StakeSeg>& segs) const;

private:
    // Whether the mark's four values read; `start` 1 for a start mark.
    bool TagOf(AcDbObjectId id, double& stake, int& start, double& from, double& to) const;

    const CRoadStake& m_road;
    AcDbObjectIdArray m_pieces;
    double m_dStart;
    double m_dEnd;
    BoundaryMarkStyle m_style;
};

} // namespace planworks

#pragma GCC visibility pop
