// The file openers the project pane calls by name, and the editors of other
// folders they open.
#include "openers.h"
#include "dialogs.h"
#include "shell.h"

#include "roadpick.h"

#include "sectionwork/calc/grounddata.h"
#include "sectionwork/groundtools/groundeditor.h"
#include "sectionwork/sectiondraw/hdmdraw.h"
#include "sectionwork/hdmedit/dynupdatedlg.h"
#include "sectionwork/hdmedit/hdmdsgndlg.h"
#include "sectionwork/hdmedit/tfjsdlg.h"
#include "sectionwork/slopeparams/slopestyledlg.h"
#include "sectionwork/soils/thicknessnewdlg.h"
#include "sectionwork/walldesign/customwalls.h"
#include "sectionwork/walldesign/dtqdesigndlg.h"

#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/update/dynupdate.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/share.h"
#include "roadstore/spdfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <cwchar>

namespace sectionwork::shell {
namespace {

// The slope result editor over the records and the road's drawing, modal.
void RunHdmDsgnDlg(HdrEditorInput& input) {
    // The dialog works on its own list of records, but the drawing is handed over as a bare
    // pointer: the CHdmDraw must outlive DoModal, which OpenHdr ensures by keeping it on its
    // stack.
    CHdmDsgnDlg dialog(acedGetAcadFrame());
    dialog.m_records.Append(input.results);
    dialog.m_BC.SetStakeCode(input.stakeCode);
    dialog.m_strPath = input.path;
    dialog.m_strStakeCode = input.stakeCode;
    dialog.m_pDraw = input.draw;
    dialog.DoModal();
}
// The earthwork results dialog loading the file at start: its read result.
int RunTfjsDlg(const CString& path) {
    // The file is read by the dialog itself once it runs, so the load result has a meaning only
    // after DoModal has returned; OpenEwk takes 0 as success.
    CTfjsDlg dialog(acedGetAcadFrame());
    dialog.m_nLoadAtStart = 1;
    dialog.m_strLoadPath = path;
    dialog.DoModal();
    dialog.m_nLoadAtStart = 0;
    return dialog.m_nLoadResult;
}
// The soil replacement layer thickness dialog over the records, modal.
void RunThicknessNewDlg(double start, double end, const HDM::CHthnDataArray& records,
                        const CString& stakeCode, const CString& path) {
    // The data is cleared first and set only when there are records, so an empty list opens the
    // dialog with no layers.
    CThicknessNewDlg dialog(acedGetAcadFrame());
    dialog.SetStakeRange(start, end);
    dialog.ClearThicknessData();
    if (!records.IsEmpty()) dialog.SetThicknessData(records);
    dialog.m_strStakeCode = stakeCode;
    dialog.m_strPath = path;
    dialog.DoModal();
}
void RunGroundEditorOnFile(const CString& path) {
    RunGroundElevEditor(path);
}
// The dynamic update question, without a parent.
void RunHdmDynUpdateDlg(int kind, const CString& stakeCode, const CString& dataName) {
    CHDMDynUpdateDlg dialog;
    dialog.m_nDataType = kind;
    dialog.m_strStakeCode = stakeCode;
    dialog.m_strTitle = dataName;
    dialog.DoModal();
}
// The slope parameter dialog over the slope parameters, modal.
void RunSlopeStyleDefineDlg(const HDM::CNewRoadSpd& spd, int flag, int mode, double start, double end,
                            const CString& stakeCode, const CString& path) {
    // Here `flag` becomes the symmetry switch, with any non-zero value counting as TRUE, while
    // `mode` is passed through unchanged.
    CSlopeStyleDefineDlg dialog(acedGetAcadFrame());
    dialog.m_spd = spd;
    dialog.m_bSymmetric = flag != 0 ? TRUE : FALSE;
    dialog.m_dMinStake = start;
    dialog.m_dMaxStake = end;
    dialog.m_strStakeCode = stakeCode;
    dialog.m_strPath = path;
    dialog.m_nMode = mode;
    dialog.DoModal();
}
// The wall design dialog over the file, in free input, modal.
void RunDtqDesignDlg(const CString& path) {
    CDtqDesignDlg dialog(acedGetAcadFrame());
    dialog.m_bFreeInput = true;
    dialog.m_strDtqFile = path;
    dialog.DoModal();
}

// Initialised by position, so the order must follow the members of OpenerEditors.
// RunGroundEditorOnFile and RunDtqDesignDlg have the same signature: the compiler would not notice
// if those two were exchanged.
const OpenerEditors kOpenerBuilt{RunHdmDsgnDlg,    RunTfjsDlg, RunThicknessNewDlg,
                                    RunGroundEditorOnFile, RunHdmDynUpdateDlg, RunSlopeStyleDefineDlg,
                                    RunDtqDesignDlg};
// The set in use, starting as a copy of the built one; SetOpenerEditors replaces it as a whole.
OpenerEditors g_openerEditors = kOpenerBuilt;

// The member in place, else the module's own editor.
template <class F> F OpenerEditor(F OpenerEditors::*member) {
    // The fallback is made for each member at the time of the call. A set with only dynUpdate
    // filled in therefore replaces the update question and leaves the other openers on the
    // module's own editors.
    F editor = g_openerEditors.*member;
    return editor != nullptr ? editor : kOpenerBuilt.*member;
}

// The road the project index files the path under, else the main road.
CString OpenerRoadOfFile(const CString& path) {
    CString stakeCode;
    // The main road is asked for only when the index does not know the path, so a file outside the
    // project is still opened against a road.
    if (!CProjManager::GetStakeCode(path, stakeCode)) DL::GetMainStake(stakeCode);
    return stakeCode;
}

// The road's ground sections, read by the kind of its registered ground
// file (cross-section ground files as they are, profile ground as level
// sections); a missing or unreadable file is traced and gives none.
void ReadRoadGround(const CString& stakeCode, CBrokenChain& chain, Bghn::BghArray& sections) {
    CString path;
    CProjManager::GetFilePath(CProjManager::eBghn, stakeCode, path, true);
    // The registered path may name either kind of ground file, so the reader is chosen by the
    // file's type and not by the eBghn key it was looked up with. The sections are not cleared
    // here; the caller does that before the call.
    switch (GetGroundFileType(path)) {
    case CProjManager::eBghn:
        if (!ReadSectionGround(path, sections, &chain)) DebugPrintf(L"\n Open bghn error!");
        break;
    case CProjManager::eBgz:
        if (!LoadGroundData(path, sections, &chain)) DebugPrintf(L"\n Open bgz error!");
        break;
    default:
        DebugPrintf(L"\n Open bghn error!");
        break;
    }
}

// The file's sections sorted by stake; false when it does not read or holds
// fewer than two.
bool ReadSortedGround(const CString& path, Bghn::BghArray& sections) {
    sections.RemoveAll();
    // Read without a broken chain, unlike the road's own ground above. A file with a single
    // section counts as a failure, just like one that cannot be read.
    if (!ReadSectionGround(path, sections, nullptr) || sections.GetSize() < 2) {
        DebugPrintf(L"\n ReadBghnFile false");
        return false;
    }
    // Sorting gives both readings of a file the same order, which SameGround needs because it
    // compares by index.
    Bghn::BghArrSort(sections);
    return true;
}

// Both arrays must be sorted alike: the same sections in another order would count as a change. A
// differing count, say 10 against 11, settles it before any section is compared.
bool SameGround(const Bghn::BghArray& before, const Bghn::BghArray& after) {
    if (before.GetSize() != after.GetSize()) return false;
    for (INT_PTR i = 0; i < before.GetSize(); ++i)
        if (before[i] != after[i]) return false;
    return true;
}

} // namespace

// Null members are allowed and mean the module's own editor. Passing the returned set back in
// restores the earlier state.
OpenerEditors SetOpenerEditors(const OpenerEditors& editors) {
    const OpenerEditors previous = g_openerEditors;
    g_openerEditors = editors;
    return previous;
}

// The resource scope is held here until the modal question has closed, so callers such as
// TakeRoadGround need not set it up themselves.
void RunDynUpdateChoices(int kind, const CString& stakeCode, const CString& dataName) {
    ModuleResourceScope resources;
    OpenerEditor (&OpenerEditors::dynUpdate)(kind, stakeCode, dataName);
}

void RunSlopeStyleDialog(const HDM::CNewRoadSpd& spd, int flag, int mode, double start, double end,
                         const CString& stakeCode, const CString& path) {
    ModuleResourceScope resources;
    OpenerEditor (&OpenerEditors::slopeStyleDialog)(spd, flag, mode, start, end, stakeCode, path);
}

namespace {


// The road's section data read into the drawing; what does not read is
// traced and left out.
void ReadHdrEditorDrawing(const CString& stakeCode, CHdmDraw& draw) {
    draw.stakeCode = stakeCode;
    // The chain gets its road before any file is read, since the readers below convert their
    // stakes through it.
    draw.chain.SetStakeCode(stakeCode);
    CRoadElevTotal& model = draw.elevTotal;
    model.m_groundSections.RemoveAll();
    ReadRoadGround(stakeCode, draw.chain, model.m_groundSections);
    CString path;
    model.m_designElev.RemoveAll();
    // A file the index does not give is not read (its reader would say so).
    if (!CProjManager::GetFilePath(CProjManager::eBgs, stakeCode, path, true) ||
        !model.m_designElev.Read(path, &draw.chain))
        DebugPrintf(L"\n Open bgs error!");
    model.m_designSections.RemoveAll();
    HDM::CHdmDataFile sections;
    path.Empty();
    if (!CProjManager::GetFilePath(CProjManager::eHdm, stakeCode, path, true) ||
        !sections.ReadSesFile(path, &draw.chain)) {
        DebugPrintf(L"\n Open ses error!");
    } else {
        // A failed sort is only traced; the sections are copied into the model all the same.
        if (!sections.SesArrSort(nullptr, true)) DebugPrintf(L"\n Ses data sort error!");
        model.m_designSections.Copy(sections.m_SesArr);
    }
    CString header;
    model.m_superelevation.RemoveAll();
    path.Empty();
    // The superelevation and widening files are optional: with no registered path the condition
    // ends at once and nothing is traced, whereas a missing design elevation or section file above
    // is reported like an unreadable one.
    if (CProjManager::GetFilePath(CProjManager::eCg, stakeCode, path, true) &&
        !CgJk::ReadSupFile(path, header, model.m_superelevation, &draw.chain))
        DebugPrintf(L"\n Open cg error!");
    // Data that was read but does not pass the model's check is dropped whole, so the drawing goes
    // on as for a road without superelevation; widening is treated the same way below.
    if (!model.CgFileIsValid()) model.m_superelevation.RemoveAll();
    model.m_widening.RemoveAll();
    path.Empty();
    if (CProjManager::GetFilePath(CProjManager::eJk, stakeCode, path, true) &&
        !CgJk::ReadWidenFile(path, header, model.m_widening, &draw.chain))
        DebugPrintf(L"\n Open jk error!");
    if (!model.JkFileIsValid()) model.m_widening.RemoveAll();
    draw.soilReplacement.RemoveAll();
    path.Empty();
    if (CProjManager::GetFilePath(CProjManager::eHthn, stakeCode, path, true)) {
        CString error;
        HDM::ReadHthnFile(path, draw.soilReplacement, &draw.chain, error);
    }
}

} // namespace
} // namespace sectionwork::shell

// Opens the slope results of a .hdr file with the road's drawing beside them. Returns -1 for
// another extension and 0 once the editor has closed. The locals are destroyed in reverse order,
// so the drafting variables are written back while the document is still locked.
extern "C" int OpenHdr(const wchar_t* path) {
    using namespace sectionwork::shell;
    if (!KV::PathEndsWith(path, L".hdr")) return -1;
    AcAxDocLock lock;
    NeutralDraftingScope vars;
    HdrEditorInput input;
    input.path = path;
    input.stakeCode = OpenerRoadOfFile(input.path);
    CHdmDraw draw;
    ReadHdrEditorDrawing(input.stakeCode, draw);
    HDM::ReadHdrFile(input.path, input.results);
    // The results are held twice, in the input for the editor's record list and in the drawing, as
    // separate arrays.
    draw.results.RemoveAll();
    draw.results.Append(input.results);
    input.draw = &draw;
    ModuleResourceScope resources;
    OpenerEditor (&OpenerEditors::hdrEditor)(input);
    return 0;
}

extern "C" int OpenEwk(const wchar_t* path) {
    using namespace sectionwork::shell;
    if (!KV::PathEndsWith(path, L".ewk")) return -1;
    AcAxDocLock lock;
    NeutralDraftingScope vars;
    ModuleResourceScope resources;
    // The dialog loads the file itself, so a failed load is known only after the dialog has
    // closed; any result other than 0 becomes -1.
    return OpenerEditor(&OpenerEditors::ewkDialog)(path) == 0 ? 0 : -1;
}

extern "C" int OpenHth(const wchar_t* path) {
    using namespace sectionwork::shell;
    // Two tests are needed because a path ending in .hthn does not end in .hth.
    if (!KV::PathEndsWith(path, L".hth") && !KV::PathEndsWith(path, L".hthn")) return -1;
    AcAxDocLock lock;
    const CString stakeCode = OpenerRoadOfFile(path);
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    HDM::CHthnDataArray records;
    CString error;
    if (!HDM::ReadHthnFile(path, records, &chain, error)) return -1;
    // Without records the range stays at these bounds, wide enough to shut out no real stake.
    double start = -1e30;
    double end = 1e30;
    if (!records.IsEmpty()) {
        start = records[0].m_dStartStake;
        end = records[0].m_dEndStake;
        // The first record seeds the range and the others widen it, so the records need not be in
        // order: 300 to 1200, 0 to 500 and 1200 to 2000 give 0 to 2000.
        for (INT_PTR i = 1; i < records.GetSize(); ++i) {
            DebugPrintf(L"\n%d:  %f,  %f", static_cast<int>(i), records[i].m_dStartStake,
                        records[i].m_dEndStake);
            start = std::min(start, records[i].m_dStartStake);
            end = std::max(end, records[i].m_dEndStake);
        }
        DebugPrintf(L"\nget stake:%f,%f", start, end);
    }
    ModuleResourceScope resources;
    OpenerEditor (&OpenerEditors::thicknessDialog)(start, end, records, stakeCode, path);
    return 0;
}

// Works on a picked road or in free input. For a road, the range comes from its stakes and the
// records from its registered file; in free input the range stays open and the path and records
// stay empty. Any other answer to the pick ends the function without a dialog.
int DefHhthdNewFn() {
    using namespace sectionwork::shell;
    const RoadPick road = PickRoadCentreLine(RoadPrompt::kDesign, false, true);
    double start = -1e30, end = 1e30;
    CString path;
    HDM::CHthnDataArray records;
    if (road.result == RoadPickResult::kRoad) {
        const CRoadStake stakes(road.ids, false);
        if (!stakes.InitStatus() || !stakes.GetStakeRange(start, end)) {
            acutPrintf(L"\n 桩号被破坏,请重新定义桩号!");
            return RTNORM;
        }
        CProjManager::GetFilePath(CProjManager::eHthn, road.stakeCode, path, false);
        // A registered file that does not exist yet is no error: the dialog then starts empty with
        // that path. The read has to come before the extension is changed below, as the older file
        // exists only under its old name: "a.hth" is read, then passed on as "a.hthn", while
        // "a.hthn" stays as it is.
        if (!path.IsEmpty() && KV::IsExist(path)) {
            CBrokenChain chain;
            chain.SetStakeCode(road.stakeCode);
            CString error;
            if (!HDM::ReadHthnFile(path, records, &chain, error)) {
                if (!error.IsEmpty()) KV::MsgOk(MainWindow(), error);
                return RTNORM;
            }
        }
        // The older archive form is saved again in the newer one.
        if (path.Right(4).CompareNoCase(L".hth") == 0) path += L"n";
    } else if (road.result != RoadPickResult::kFreeInput) {
        return RTNORM;
    }
    ModuleResourceScope resources;
    OpenerEditor (&OpenerEditors::thicknessDialog)(start, end, records, road.stakeCode, path);
    return RTNORM;
}

// Opens a ground file in the editor and offers the dynamic update if the road's ground has
// changed. Returns 1 when done, not 0 as OpenHdr does, and -1 for a wrong extension or a file
// ReadSortedGround refuses, before or after editing.
extern "C" int OpenBgh(const wchar_t* path) {
    using namespace sectionwork::shell;
    if (!KV::PathEndsWith(path, L".bgh") && !KV::PathEndsWith(path, L".bghn")) return -1;
    AcAxDocLock lock;
    Bghn::BghArray before;
    // The state before editing must be taken now, as the editor writes to the same file; the
    // comparison below relies on the editor call returning only when editing is over.
    if (!ReadSortedGround(path, before)) return -1;
    NeutralDraftingScope vars;
    Share::SetCadHWnd(MainWindow());
    OpenerEditor (&OpenerEditors::groundEditor)(path);
    const CString stakeCode = OpenerRoadOfFile(path);
    CString roadGround;
    CProjManager::GetFilePath(CProjManager::eBghn, stakeCode, roadGround, false);
    // Only the ground file registered for the road feeds its design, so for another file the
    // update is not offered; the paths are compared without regard to case.
    if (roadGround.CompareNoCase(path) != 0) return 1;
    Bghn::BghArray after;
    if (!ReadSortedGround(path, after)) return -1;
    if (!SameGround(before, after)) {
        ModuleResourceScope resources;
        OpenerEditor (&OpenerEditors::dynUpdate)(CDynUpdate::eHengDuanZiRan, stakeCode, L"横断自然标高文件");
    }
    return 1;
}

extern "C" int OpenSpd(const wchar_t* path) {
    using namespace sectionwork::shell;
    if (!KV::PathEndsWith(path, L".spd")) return -1;
    AcAxDocLock lock;
    HDM::CNewRoadSpd spd;
    // The option stands at 1 going into the read and reaches the dialog as its mode.
    int option = 1;
    if (!HDM::ReadSpdFile(path, spd, option)) return -1;
    AcAxDocLock second;
    // No dialog is opened on a document that cannot be locked.
    if (second.lockStatus() != Acad::eOk) return -1;
    // The range comes from the left side alone, from the start of its first row to the end of its
    // last, so it relies on the rows being in stake order: 0 to 300 and 300 to 900 give 0 to 900.
    // With no left rows it stays open.
    const double start = spd.m_left.IsEmpty() ? -1e30 : spd.m_left[0].m_dStartStake;
    const double end = spd.m_left.IsEmpty() ? 1e30 : spd.m_left[spd.m_left.GetSize() - 1].m_dEndStake;
    RunSlopeStyleDialog(spd, spd.m_nFlag, option, start, end, OpenerRoadOfFile(path), path);
    return 0;
}

// The file is not read here: the dialog gets only the path, and the result is 0 whatever the user
// does in it.
extern "C" int OpenDtq(const wchar_t* path) {
    using namespace sectionwork::shell;
    if (!KV::PathEndsWith(path, L".dtq")) return -1;
    AcAxDocLock lock;
    ModuleResourceScope resources;
    OpenerEditor (&OpenerEditors::dtqDialog)(path);
    return 0;
}

// The file goes to a text editor and not to a dialog of the module, so no document lock or
// resource scope is taken, and the result of OpenInNotepad is passed on unchanged.
extern "C" int OpenZdmj(const wchar_t* path) {
    if (!KV::PathEndsWith(path, L".zdmj")) return -1;
    return OpenInNotepad(path);
}
