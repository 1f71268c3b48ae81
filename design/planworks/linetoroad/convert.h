// Line-to-road conversion: a staked centre line and its sections by stake
// made a road. The pieces are broken at the section stakes, each piece is
// drawn with the layout of the section pair it lies in (the road library's
// LineToRoad), neighbouring pieces are joined, and where a pair's sections
// differ a width transition (CDllfbk) joins the roads before and after.
// Interactive, the drawing's own pieces are used and what is built stays;
// in preview the work is done on copies of the pieces, the caller receives
// unattached clones of everything built and the drawing is left as it was.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/dllfbk.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/sesdata.h"

#include "ge/acarray.h"
#include "mfc/cstring.h"

// True when the road was built. False, nothing more done, for a stake model
// that is not valid, fewer than two sections, or a break of the pieces that
// fails or does not settle within pieces × sections + 1 passes
// ("\n桩号段拆分失败!"); "\n CAD错误！" when broken off (the break key) or an
// error status arose, "未知错误！" for any other failure: the caller undoes the
// partial work of an interactive run. `road` is rebuilt from the broken
// pieces. In preview (`output` given, `interactive` false) the clones of the
// created entities and then of the pieces are appended to `output` (the
// caller deletes them) and TILEMODE is set back however the run ends.
bool ConvertLinesToRoad(HDM::CSesDataArray& sections, RoadPub::RoadGrade grade, double speed,
                        const CString& roadName, CRoadStake& road, AcArray<void*>* output, bool interactive);

// A pending transition made ready to draw: the stake ranges of its piece
// before and after (m_bGap when pieces lie between), the centre-line points
// and directions at its start and end stake, and the road records of both
// pieces read at reference points by its case (m_nTag: 0 at the road's
// start, 1 inside, 2 at its end). False when a road is not found or does not
// have a carriageway edge on both sides.
bool PrepareWidthTransition(CDllfbk& transition);

#pragma GCC visibility pop
