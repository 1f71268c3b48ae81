// The entries that place sheet view frames (frameentries.h).
#include "planworks/sheets/frameentries.h"
#include "planworks/boards/planhost.h"

#include "planworks/layouts/planlayouts.h"
#include "planworks/sheets/framenumbers.h"
#include "planworks/sheets/planetrimdlg.h"
#include "planworks/sheets/viewframejig.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "dbframe/dbutil.h"
#include "dbframe/viewframe.h"
#include "drafting/cadvar.h"
#include "drafting/layerslide.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <cmath>
#include <utility>
#include <vector>

namespace planworks {
namespace {

// Serves two editor commands, one that places sheet view frames and one that numbers them.
// CreateFrameFn makes the frame layer, then asks for a road centre line: a picked line leads to
// frames along that road, set up in the trimming dialog, while Enter leads to a single frame
// dragged by hand. NumberFramesFn collects existing frames from a selection and hands their ids to
// the numbering dialog. Both return nil to the caller, so their outcome is seen only in the
// drawing.
constexpr const wchar_t* kFrameEntryLayer = L"PP-PM-BJCTK";
// Turns paper size times plot scale into drawing units: a paper width of 400 at scale 500 becomes
// 400 * 500 / 1000 = 200.
constexpr double kFrameEntryPaperPerDrawing = 1000.0;

// One frame by hand: the jig's frame, or a frame built anew from the lower-
// left corner of the dragged rectangle when the drag ran left or down;
// number 0 on "PP-PM-BJCTK", appended to the current space.
void PlaceFrameByHand() {
    CCivilDbViewFrameJig jig(L"\n指定第一个角点");
    if (!jig.PlaceFrame()) return;
    Tarvel::CCivilDbViewFrame* frame = jig.GetViewFrame();
    if (frame == nullptr) return;
    // The paper sizes may carry the sign of the drag, so fabs makes them lengths again. The jig's
    // frame belongs to this function once fetched and has to be deleted when the rebuilt one takes
    // its place.
    if (jig.NeedsRebuild()) {
        const double scale = jig.GetScale();
        auto* rebuilt = new Tarvel::CCivilDbViewFrame(
            jig.GetLowerLeftCorner(), jig.GetDirection(),
            std::fabs(jig.GetPaperWidth()) * scale / kFrameEntryPaperPerDrawing,
            std::fabs(jig.GetPaperHeight()) * scale / kFrameEntryPaperPerDrawing, jig.GetAttachment(), scale);
        delete frame;
        frame = rebuilt;
    }
    frame->setLayer(kFrameEntryLayer);
    frame->SetNumber(0);
    AcDbObjectId id;
    // After a successful append the database owns the frame and it must not be deleted here; after
    // a failure it is still ours and would leak.
    if (Tarvel::addToCurrentSpaceAndClose(frame, id) != Acad::eOk) delete frame;
}

// One frame per stake segment of the trimming dialog in frame mode, along
// the road of the picked centre-line piece.
void PlaceFramesAlongRoad(AcDbObjectId picked) {
    // The picked piece serves only to find the road's code; the road itself is then put together
    // from each matching piece in the drawing.
    CString code;
    if (!DL::GetRoadStakeCode(picked, code)) return;
    const CString app = L"DOZI_" + code;
    // Matches axis lines, arcs and polylines whose extended data carries this road's application
    // name, so code "A" looks for "DOZI_A". The name is escaped because a selection filter reads
    // characters such as # and * as wildcards, and a code containing one could pull in other
    // roads.
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", -3, 1001, DL::EscapeWildcards(app).GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray pieces;
    if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(pieces);
    CRoadStake road;
    if (pieces.isEmpty() || !road.Set(pieces, false)) return;
    CAcModuleResourceOverride resources;
    CPlaneTrimDwgDlg dialog;
    // The dialog takes its road, pieces and stake range from these members, so they are filled
    // before DoModal. Its results are read from the same object afterwards, and only on IDOK.
    dialog.m_RoadStake = road;
    dialog.m_pieces = pieces;
    DL::GetRoadName(pieces[0], dialog.m_strRoadInfo);
    dialog.m_strStakeCode = code;
    road.GetStakeRange(dialog.m_dStartStake, dialog.m_dEndStake);
    dialog.m_bRoadChosen = true;
    dialog.m_nFrameMode = 1;
    if (dialog.DoModal() != IDOK) return;
    std::vector<std::pair<double, double>> ranges;
    for (const StakeSeg& seg : dialog.m_segs)
        ranges.emplace_back(seg.start, seg.end);
    RangeFrameSettings settings;
    settings.startExtension = dialog.m_dPreLength;
    settings.endExtension = dialog.m_dLastLength;
    settings.leftWidth = dialog.m_dLeftWidth;
    settings.rightWidth = dialog.m_dRightWidth;
    settings.plotScale = dialog.m_nScale;
    settings.multipleLayouts = dialog.m_nPlotType == 1;
    MakeRangeFrames(road, ranges, settings, dialog.m_nScale);
}

} // namespace

int CreateFrameFn() {
    acedGetArgs(); // read and ignored
    {
        // CLAYER is put back after the layer has been made, so the user's current layer stays the
        // same whatever making the layer does to it. Echo is off meanwhile and restored last.
        const int echo = KV::GetCADIntVar(L"CMDECHO");
        KV::SetCADVar(L"CMDECHO", 0);
        const CString layer = KV::GetCADStrVar(L"CLAYER");
        MakePlanLayer(kFrameEntryLayer, false);
        KV::SetCADVar(L"CLAYER", layer.GetString());
        KV::SetCADVar(L"CMDECHO", echo);
    }
    // Accepts a piece of any road by the "DOZI_*" pattern; PlaceFramesAlongRoad narrows this to
    // the one code.
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc =
            DL::mentsel(L"\n选择已定义桩号的道路中心线<单个定义>:", keywords, filter.get(), picked, at);
        // ERRNO 52 is AutoCAD's mark for an empty reply to an entity prompt, that is Enter. A
        // result of 3 with another ERRNO is a missed pick and asks again. What gets past this line
        // with 3 is therefore Enter, which starts the frame by hand; results other than 2 and 3
        // end the command.
        if (rc == 0 || (rc == 3 && KV::GetCADIntVar(L"ERRNO") != 52)) continue;
        if (rc == 2) {
            PlaceFramesAlongRoad(picked);
        } else if (rc == 3) {
            PlaceFrameByHand();
        }
        break;
    }
    acedRetNil();
    return RTNORM;
}

int NumberFramesFn() {
    acedGetArgs(); // read and ignored
    const int echo = KV::GetCADIntVar(L"CMDECHO");
    // Echo stays off while the dialog is open too, since clicking a frame there runs a pan command
    // through the editor.
    KV::SetCADVar(L"CMDECHO", 0);
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"CIVIL_VIEW_FRAME", 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.userSelect(L"\n选择要编号的图幅:", nullptr, filter.get()) == Tarvel::CAcSelSet::kSelected)
        set.asArray(ids);
    if (!ids.isEmpty()) {
        // The dialog opens frames for writing in OnOK, so the document stays locked for as long as
        // it runs.
        AcAxDocLock lock;
        CAcModuleResourceOverride resources;
        CFrameBHDlg dialog;
        dialog.m_FrameIds = ids;
        dialog.DoModal();
    }
    KV::SetCADVar(L"CMDECHO", echo);
    acedRetNil();
    return RTNORM;
}

} // namespace planworks
