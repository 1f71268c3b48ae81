// The road creation and editing commands (roadedits.h).
#include "planworks/entries/roadedits.h"
#include "planworks/boards/planhost.h"

#include "planworks/entries/planviewdlg.h"
#include "planworks/entries/xzdldlg.h"
#include "planworks/plandraw/centreline.h"
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/kerbs/crossproc.h"
#include "roadcore/model/edgesel.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadstake.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

namespace planworks {
namespace {

constexpr const wchar_t* kRoadEditAxis = L"AXIS";
// Index 256 is ByLayer. LinesToRoadFn uses it to take back the red it gave the chosen lines.
constexpr Adesk::UInt16 kByLayer = 256;
constexpr Adesk::UInt16 kRed = 1;

// The drafting variables saved and set neutral for a handler, restored on
// every way out.
class NeutralVars {
public:
    // The saving has to come before the neutral values are set, or the destructor would restore
    // the neutral ones.
    NeutralVars() {
        KV::SaveCADVar();
        KV::Set0();
    }
    ~NeutralVars() { KV::RestoreCADVar(); }
    // Copying is ruled out because a second object would restore the saved variables a second
    // time.
    NeutralVars(const NeutralVars&) = delete;
    NeutralVars& operator=(const NeutralVars&) = delete;
};

// BLIPMODE 0 and CMDECHO 0 while a dialog command runs; BLIPMODE back and
// CMDECHO 1 afterwards.
class BlipsOff {
public:
    // BLIPMODE is read in the initialiser, before the body sets it to 0; read later, the user's
    // value would be lost. CMDECHO is not remembered and goes to 1 at the end.
    BlipsOff() : m_blip(KV::GetCADIntVar(L"BLIPMODE")) {
        KV::SetCADVar(L"BLIPMODE", 0);
        KV::SetCADVar(L"CMDECHO", 0);
    }
    ~BlipsOff() {
        KV::SetCADVar(L"BLIPMODE", m_blip);
        KV::SetCADVar(L"CMDECHO", 1);
    }
    BlipsOff(const BlipsOff&) = delete;
    BlipsOff& operator=(const BlipsOff&) = delete;

private:
    int m_blip;
};

// Tells whether the entity lies on the centre line layer, ignoring case. The comparison is done
// before close, after which the pointer must not be used. An entity that cannot be opened counts
// as not on the layer.
bool OnAxis(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool axis = CString(entity->layer()).CompareNoCase(kRoadEditAxis) == 0;
    entity->close();
    return axis;
}

// Gives the entity a colour. One that cannot be opened for write, for instance on a locked layer,
// is passed over silently, so callers cannot tell.
void SetColour(AcDbObjectId id, Adesk::UInt16 colour) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->setColorIndex(colour);
    entity->close();
}

// Moves the entity to the centre line layer, which has to exist already; the handlers call
// MakePlanLayer beforehand.
void PutOnAxis(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->setLayer(kRoadEditAxis);
    entity->close();
}

} // namespace

// Opens the section designer, filled from an existing road if the caller names one. The optional
// arguments are an entity name and then a point on it; without them the designer starts with its
// own defaults. The answer is a list of two factors or nil.
int StandardSectionFn() {
    const resbuf* args = acedGetArgs();
    // While this object lives, dialog resources are looked up in this module instead of in
    // AutoCAD, so it has to be there before the dialog is made.
    CAcModuleResourceOverride resources;
    CWnd* frame = acedGetAcadFrame();
    CHdmSjDlg designer(frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr);
    AcDbObjectId road;
    AcGePoint3d pick;
    bool picked = false;
    if (args != nullptr && args->restype == RTENAME) {
        acdbGetObjectId(road, args->resval.rlname);
        const resbuf* point = args->rbnext;
        if (point != nullptr && (point->restype == RTPOINT || point->restype == RT3DPOINT)) {
            // A 2D point has no height, so (10 20) becomes (10,20,0).
            pick.set(point->resval.rpoint[0], point->resval.rpoint[1],
                     point->restype == RT3DPOINT ? point->resval.rpoint[2] : 0.0);
            picked = true;
        }
    }
    // An entity off the centre line layer is ignored without a message, and the designer opens as
    // if none had been given.
    if (!road.isNull() && OnAxis(road)) {
        OxData info(road);
        CString name;
        if (info.GetxData(RoadPub::kRoadInfoApp, 1000, name) >= 0) designer.m_strRoadName = name;
        ads_name entity = {0, 0};
        Road found;
        CRdSesData layout;
        // The layout is collected in a local and handed over when the whole chain succeeded, so a
        // half-read road never reaches the designer. The pick point, when given, selects the other
        // form of GetRoadEnt.
        if (acdbGetAdsName(entity, road) == Acad::eOk &&
            (picked ? found.GetRoadEnt(entity, pick, false, -1.0, -1.0)
                    : found.GetRoadEnt(entity, false, false)) &&
            RoadPub::GetRdSesData(found, layout))
            designer.m_curSection = layout;
    }
    // The factors are returned just for OK with the rain pipe option set; other endings answer
    // nil.
    if (designer.DoModal() == IDOK && designer.m_bRainPipe) {
        modulekit::RetList(modulekit::RbChain(
            acutBuildList(RTREAL, designer.m_dHorFactor, RTREAL, designer.m_dVerFactor, 0)));
        return RTNORM;
    }
    acedRetNil();
    return RTNORM;
}

int RoadDrawingFn() {
    acedGetArgs(); // read and ignored
    const BlipsOff blips;
    CAcModuleResourceOverride resources;
    CWnd* frame = acedGetAcadFrame();
    CPlanviewDlg dialog(frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr);
    // The mode is set before DoModal, since that call does not return until the dialog has closed.
    dialog.SetMode(CPlanviewEdit::kDrawingMode);
    dialog.DoModal();
    acedRetVoid();
    return RTNORM;
}

// Turns chosen lines, arcs and polylines into a road through a dialog. One undo mark is set at the
// start, and the ways out other than OK in the dialog go back to it, which also takes away layer
// and colour changes.
int LinesToRoadFn() {
    acedGetArgs(); // read and ignored
    const BlipsOff blips;
    KV::UndoM();
    MakePlanLayer(kRoadEditAxis, false);
    AcDbObjectIdArray lines;
    bool staked = false;
    const int chosen = SelectCenterLineEntities(lines, staked);
    if (chosen != 0 || lines.isEmpty()) {
        // Nothing to turn into a road: said, unless the user cancelled.
        if (chosen != 2 && lines.isEmpty()) acutPrintf(L"\n没有选中直线、圆弧或多段线，未转换道路。");
        KV::UndoB();
        acedRetVoid();
        return RTNORM;
    }
    CArray<SptIdEpt, SptIdEpt&> pieces;
    const bool ordered = CRoadStake::SortSptEntEptArr(lines, pieces, staked, false, true);
    // Staked lines have to form an ordered run, because their stake values rest on it, so a failed
    // sort stops the command. Lines without stakes go on in the order they were selected.
    if (staked && !ordered) {
        AfxMessageBox(L"\n桩号信息被破坏，请重新定义桩号！");
        KV::UndoB();
        acedRetVoid();
        return RTNORM;
    }
    if (ordered) {
        // The ids are rebuilt from the sorted pieces so that the two lists handed to the dialog
        // agree in order.
        lines.setLogicalLength(0);
        for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
            lines.append(pieces[i].id);
    }
    if (!staked) {
        // The lines are shown in red so that the user can see what would be converted before
        // answering. Y is the default, and other answers undo the colouring together with the
        // rest.
        for (int i = 0; i < lines.length(); ++i)
            SetColour(lines[i], kRed);
        ArxDbgUiPrKeyWordDef ask(L"\n 是否对连续部分线转道路 (N /Y)", L"Y N", L"Y");
        if (ask.go() != ArxDbgUiPrBase::kOk || ask.value() != L"Y") {
            KV::UndoB();
            acedRetVoid();
            return RTNORM;
        }
        for (int i = 0; i < lines.length(); ++i)
            SetColour(lines[i], kByLayer);
    }
    // The layer change waits until the question is settled and applies to staked lines too.
    for (int i = 0; i < lines.length(); ++i)
        PutOnAxis(lines[i]);
    CAcModuleResourceOverride resources;
    CWnd* frame = acedGetAcadFrame();
    CXZDLDlg dialog(frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr);
    if (ordered) {
        dialog.m_pieces.Copy(pieces);
    } else {
        for (int i = 0; i < lines.length(); ++i) {
            SptIdEpt piece;
            piece.id = lines[i];
            // A curve whose end points cannot be found is left out of the pieces but stays in
            // m_ids, so on this path the two lists may differ in length.
            if (piece.GetPt()) dialog.m_pieces.Add(piece);
        }
    }
    dialog.m_ids = lines;
    dialog.m_bStaked = staked;
    // Leaving the dialog without OK goes back to the mark, so the lines regain their former layer
    // and colour.
    if (dialog.DoModal() != IDOK) KV::UndoB();
    acedRetVoid();
    return RTNORM;
}

// Turns a network of curves into roads, taking the layer from a sample the user picks. Curves that
// already are roads are left out before the rest is handed to the dialog.
int NetworkToRoadsFn() {
    // The nil answer is set at the start so that the many early returns below need not set it.
    acedRetNil();
    acedGetArgs(); // read and ignored
    ads_name sample = {0, 0};
    for (;;) {
        ads_point at = {0, 0, 0};
        const int rc = acedEntSel(L"\n回车退出 / 选择样线:", sample, at);
        if (rc == RTNORM) break;
        // A missed pick asks again, while a cancel or Enter leaves the loop; ERRNO is what tells
        // Enter from a miss.
        if (rc == RTCAN || (rc == RTERROR && KV::GetCADIntVar(L"ERRNO") == 52)) return RTNORM;
    }
    AcDbObjectId sampleId;
    acdbGetObjectId(sampleId, sample);
    CString layer;
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, sampleId, AcDb::kForRead) != Acad::eOk) return RTNORM;
        const bool curve = AcDbCurve::cast(entity) != nullptr;
        // The layer name is copied while the entity is open, because the filter needs it after
        // close.
        layer = entity->layer();
        entity->close();
        if (!curve) {
            acutPrintf(L"\n选择的曲线错误,重新选择!");
            return RTNORM;
        }
    }
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"ARC,LINE,*POLYLINE", 8, layer.GetString(), 0));
    ArxDbgSelSet selection;
    if (selection.userSelect(L"\n选择线转道路路网:", nullptr, filter.get()) != ArxDbgSelSet::kSelected)
        return RTNORM;
    AcDbObjectIdArray network;
    selection.asArray(network);
    // The sample belongs to the network even if the user did not select it again, and the test
    // keeps it from being entered twice.
    if (!network.contains(sampleId)) network.append(sampleId);
    const NeutralVars vars;
    MakePlanLayer(kRoadEditAxis, false);
    // The mark comes before the exploding and the removal of duplicates, the first steps that
    // change the chosen curves.
    KV::UndoM();
    acedSetStatusBarProgressMeter(L"\n正在对图面进行处理.....", 0, network.length() - 1);
    // Polylines are exploded first, since duplicates may show up only once their segments are
    // separate curves.
    ExplodeCenterPolylines(network);
    RemoveDuplicateCurves(network);
    CArray<SptIdEpt, SptIdEpt&> pieces;
    int done = 0;
    // The loop runs downwards because removeAt moves the later entries forward; counting up would
    // skip the entry after each removal. The pieces are therefore collected in reverse order of
    // the array.
    for (int i = network.length() - 1; i >= 0; --i) {
        ads_name name = {0, 0};
        Road road;
        OxData info(network[i]);
        CString roadName;
        // A curve counts as a road when it has a stored road name and its road can be read as
        // well. A name alone is not enough, and such a curve is converted again.
        if (info.GetxData(RoadPub::kRoadInfoApp, 1000, roadName) >= 0 &&
            acdbGetAdsName(name, network[i]) == Acad::eOk && road.GetRoadEnt(name, false, false)) {
            network.removeAt(i);
            continue;
        }
        SptIdEpt piece;
        piece.id = network[i];
        if (!piece.GetPt()) continue;
        PutOnAxis(network[i]);
        pieces.Add(piece);
        acedSetStatusBarProgressMeterPos(++done);
    }
    acedRestoreStatusBar();
    CAcModuleResourceOverride resources;
    CWnd* frame = acedGetAcadFrame();
    CPlanviewDlg dialog(frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr);
    dialog.m_pieces.Copy(pieces);
    dialog.m_entities = network;
    dialog.m_bStaked = false;
    // The dialog is shown just when its centre lines could be set up; otherwise the command ends
    // quietly with nil.
    if (dialog.InitFromCenterLine()) {
        dialog.SetMode(CPlanviewEdit::kNetworkMode);
        dialog.DoModal();
    }
    return RTNORM;
}

// Processes the crossings among the centre lines the user selects. The filter limits the choice to
// curves on AXIS, so loose lines on other layers cannot get in.
int NetworkCrossingsFn() {
    acedRetNil();
    acedGetArgs(); // read and ignored
    KV::UndoM();
    const NeutralVars vars;
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"ARC,LINE,*POLYLINE", 8, kRoadEditAxis, 0));
    ArxDbgSelSet selection;
    if (selection.userSelect(L"\n选择交叉处理路网:", nullptr, filter.get()) != ArxDbgSelSet::kSelected)
        return RTNORM;
    AcDbObjectIdArray lines;
    selection.asArray(lines);
    // A crossing needs two lines, so a selection of one brings a message instead of the
    // processing.
    if (lines.length() > 1)
        JckPub::CCrossProc::LWCrossProc(lines);
    else
        acutPrintf(L"请选择两条以上的相交中心线:");
    return RTNORM;
}

// Hands the LISP arguments on to ChangeRoadInfo with the drafting variables neutral during the
// call. The id it takes as its second argument is not used afterwards, and the command returns
// nothing to LISP.
int ChangeRoadInfoFn() {
    const resbuf* args = acedGetArgs();
    const NeutralVars vars;
    AcDbObjectId last;
    RoadPub::ChangeRoadInfo(args, last);
    acedRetVoid();
    return RTNORM;
}

} // namespace planworks
