// The frame block of a table page and the tags of its page texts.
#include "pageframe.h"

#include "schedules/tablepub/layerinfo.h"

#include "dbframe/stream.h"

#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/model/roadlookup.h"

#include "db/dbents.h"
#include "ge/scale3d.h"

namespace schedules::pages {

// Draws a page's frame block and tags its page texts through the road library's border functions.
// The caller supplies the stream, the scale and the page key that ties the frame and its texts
// together.
void DrawFrameBlock(Tarvel::CStreamAcad* stream, const CBorderData& frame, double scale, const CString& stakeCode,
                    int page, int pages, double startStake, double endStake, const CString& pageKey) {
    CString roadName;
    DL::GetRoadName(stakeCode, roadName);
    CBorderManager manager;
    manager.SetBorderType(static_cast<BorderType>(frame.borderType), true, L"");
    auto* reference = new AcDbBlockReference(frame.insertPt, frame.blockRecId);
    reference->setDatabaseDefaults();
    reference->setScaleFactors(AcGeScale3d(scale, scale, scale));
    BorderPub::SetMyBorderData(reference, 3, stakeCode, page, pages, roadName, startStake, endStake,
                               manager.GetCenterVec(3), pageKey);
    stream->Entity(reference);
    // The reference was never added to a database here, so this function still owns it and frees
    // it once the stream has drawn it.
    delete reference;
}

// Changes the text in place and leaves its ownership with the caller.
void TagPageText(AcDbEntity* text, const CString& pageKey, int kind) {
    BorderPub::SetMyBorderTextData(text, pageKey, kind);
}

} // namespace schedules::pages
