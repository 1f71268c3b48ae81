// The frame block of a table page and the tags of its page texts (apart
// from the page's source: the road library's frame catalogue has a sheet
// size type of its own).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class AcDbEntity;
class CBorderData;

namespace Tarvel {
class CStreamAcad;
}

namespace schedules::pages {

// A reference of the frame's block at its insertion point, scaled by the
// draw scale and tagged with the road's name, the page numbers, the stake
// range and the page key, drawn as one entity.
void DrawFrameBlock(Tarvel::CStreamAcad* stream, const CBorderData& frame, double scale, const CString& stakeCode,
                    int page, int pages, double startStake, double endStake, const CString& pageKey);
// Tags a page text under the page key: 1 stake range, 2 page count, 3 page number.
void TagPageText(AcDbEntity* text, const CString& pageKey, int kind);

} // namespace schedules::pages

#pragma GCC visibility pop
