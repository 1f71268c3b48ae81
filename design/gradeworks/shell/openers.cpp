// The file openers the project pane calls by name, and the dialogs they
// show from other folders.
#include "openers.h"
#include "openerdialogs.h"
#include "overlayhooks.h"
#include "profiledialogs.h"
#include "shell.h"

#include "gradeworks/compositedlg/dizhigaikuangdlg.h"
#include "gradeworks/elevations/elevationpane.h"
#include "gradeworks/sheetlisp/sheetlisp.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedpickers.h"

#include <algorithm>
#include <cwchar>

namespace gradeworks::shell {
namespace {

// The profileDrawing slot is left null here and is filled at the module's load; until then OpenZdm
// answers -1.
OpenerDialogs g_openerDialogs{.referencePoints = ShowReferencePointDialog,
                               .overlayExists = OverlayDialogExists,
                               .showOverlay = ShowOverlayDialog,
                               .overlayLoad = LoadOverlayDialogFile,
                               .overlayPresent = PresentOverlayDialog,
                               .compositeData = ShowCompositeDataDialog};

constexpr const wchar_t* kOverlayCommonLayer = L"pp-jlbq-comm";
constexpr const wchar_t* kOverlayDesignLayer = L"pp-jlbq-sjx";
constexpr const wchar_t* kOverlayGroundLayer = L"pp-jlbq-zrx";

// The module's resources on the host's stack and the drafting variables
// neutral while an opener works; both undone on every way out (Set0 saves
// the variables itself, so one RestoreCADVar writes them back).
class OpenerFrame {
public:
    // The destructor undoes these two steps in reverse order.
    OpenerFrame() {
        KV::Set0();
        acDocManager->pushResourceHandle(ModuleInstance());
    }
    ~OpenerFrame() {
        acDocManager->popResourceHandle();
        KV::RestoreCADVar();
    }
    // A copy would run the destructor a second time, popping a resource handle that was not pushed
    // for it and restoring the variables twice.
    OpenerFrame(const OpenerFrame&) = delete;
    OpenerFrame& operator=(const OpenerFrame&) = delete;
};

// The extension of the path split into folder, name and extension.
bool OpenerHasExtension(const wchar_t* path, const wchar_t* extension) {
    if (path == nullptr) return false;
    const CString text(path);
    const int dot = text.ReverseFind(L'.');
    const int slash = std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/'));
    // The dot must come after the last separator, so a dot in a folder name does not count. In
    // "C:\jobs\k1.BGZ" the dot is at 10 and the slash at 7, and ".BGZ" matches ".bgz". In
    // "C:\a.b\road" the dot at 4 lies before the slash at 6, so there is no extension. With
    // neither present both are -1 and the test fails too.
    return dot > slash && text.Mid(dot).CompareNoCase(extension) == 0;
}

// The road of the file: the one the project index records, else the main
// road.
CString OpenerRoadOfFile(const CString& path) {
    return gradeworks::sheetlisp::RoadOfFile(path);
}

// Shared by OpenBqo (kind 0) and OpenBqn (kind 1). The four overlay slots work as a set, so one
// missing slot gives -1 before a layer or dialog is made.
int OpenOverlay(const wchar_t* path, int kind) {
    const OpenerDialogs& dialogs = g_openerDialogs;
    if (dialogs.overlayExists == nullptr || dialogs.showOverlay == nullptr ||
        dialogs.overlayLoad == nullptr || dialogs.overlayPresent == nullptr)
        return -1;
    // A dialog that already exists just takes the file and gives its load status; the layer, show
    // and present steps are for one made by this call.
    if (dialogs.overlayExists()) return dialogs.overlayLoad(kind, path);
    for (const wchar_t* layer : {kOverlayDesignLayer, kOverlayGroundLayer, kOverlayCommonLayer})
        DL::MakeLayer(layer, false);
    if (!dialogs.showOverlay()) return -1;
    const int status = dialogs.overlayLoad(kind, path);
    // A failed load returns before the prompt is renewed and before the dialog is given its
    // layers.
    if (status == -1) return -1;
    KV::ClearAcadCmdLine();
    acedPostCommandPrompt();
    dialogs.overlayPresent(kind, kOverlayCommonLayer, kOverlayDesignLayer, kOverlayGroundLayer);
    return status;
}

} // namespace

// The whole table is replaced, so a caller changing one slot passes {} first, edits the table it
// gets back and sets that again, as PutNewProfileDrawingDialog does.
OpenerDialogs SetOpenerDialogs(const OpenerDialogs& dialogs) {
    const OpenerDialogs previous = g_openerDialogs;
    g_openerDialogs = dialogs;
    return previous;
}

const OpenerDialogs& CurrentOpenerDialogs() {
    return g_openerDialogs;
}

// Gives a reference to the one slot, so callers both read the list and set it through this call.
resbuf*& ProfileDrawingResult() {
    static resbuf* result = nullptr;
    return result;
}

void HandOverProfileDrawingResult(bool ok) {
    // The dialog's list, owned here from now on.
    modulekit::RbChain result(ProfileDrawingResult());
    // The slot is cleared once the chain owns the list; otherwise a later handover would free the
    // same list again.
    ProfileDrawingResult() = nullptr;
    // An OK with no list also ends in nil.
    if (ok && result)
        acedRetList(result.get());
    else
        acedRetNil();
}

} // namespace gradeworks::shell

// The ending is checked before the frame is made, so a wrong file leaves the drafting variables
// untouched. The frame is declared after the lock and so goes first, restoring the variables while
// the document is still locked.
extern "C" int OpenBgz(const wchar_t* path) {
    AcAxDocLock lock;
    if (!gradeworks::shell::OpenerHasExtension(path, L".bgz")) return -1;
    gradeworks::shell::OpenerFrame frame;
    if (!KV::IsExist(path)) return -1;
    const CString stakeCode = gradeworks::shell::OpenerRoadOfFile(path);
    CBrokenChain chain;
    // The road has to be set before Read, which is handed this chain along with the path.
    chain.SetStakeCode(stakeCode);
    ZDM::CZdmZrgFile data;
    if (!data.Read(path, &chain)) return -1;
    ShowGroundData(data, stakeCode, false);
    return 1;
}

// Takes the same steps as OpenBgz, with the design file's reader and the pane's design data.
extern "C" int OpenBgs(const wchar_t* path) {
    AcAxDocLock lock;
    if (!gradeworks::shell::OpenerHasExtension(path, L".bgs")) return -1;
    gradeworks::shell::OpenerFrame frame;
    if (!KV::IsExist(path)) return -1;
    const CString stakeCode = gradeworks::shell::OpenerRoadOfFile(path);
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    ZDM::CZdmSjgFile data;
    if (!data.Read(path, &chain)) return -1;
    ShowDesignData(data, stakeCode, false);
    return 1;
}

// The file is not looked for here, and 1 is also the answer when the dialog's slot is empty.
extern "C" int OpenRfd(const wchar_t* path) {
    AcAxDocLock lock;
    if (!KV::PathEndsWith(path, L".rfd")) return -1;
    gradeworks::shell::OpenerFrame frame;
    if (gradeworks::shell::g_openerDialogs.referencePoints != nullptr)
        gradeworks::shell::g_openerDialogs.referencePoints(path);
    return 1;
}

extern "C" int OpenBqo(const wchar_t* path) {
    AcAxDocLock lock;
    if (!KV::PathEndsWith(path, L".bqo")) return -1;
    gradeworks::shell::OpenerFrame frame;
    return gradeworks::shell::OpenOverlay(path, 0);
}

extern "C" int OpenBqn(const wchar_t* path) {
    AcAxDocLock lock;
    if (!KV::PathEndsWith(path, L".bqn")) return -1;
    gradeworks::shell::OpenerFrame frame;
    return gradeworks::shell::OpenOverlay(path, 1);
}

extern "C" int OpenZdm(const wchar_t* path) {
    AcAxDocLock lock;
    if (!KV::PathEndsWith(path, L".zdm")) return -1;
    gradeworks::shell::OpenerFrame frame;
    if (gradeworks::shell::g_openerDialogs.profileDrawing == nullptr) return -1;
    // Starts false, so a dialog that never sets it gives LISP nil.
    bool ok = false;
    const int status = gradeworks::shell::g_openerDialogs.profileDrawing(path, ok);
    // Runs whatever the status is, so a list the dialog left is freed even when the settings file
    // was not read.
    gradeworks::shell::HandOverProfileDrawingResult(ok);
    return status;
}

extern "C" int OpenZdData(const wchar_t* path) {
    AcAxDocLock lock;
    if (!KV::PathEndsWith(path, L".ZdData")) return -1;
    gradeworks::shell::OpenerFrame frame;
    if (gradeworks::shell::g_openerDialogs.compositeData != nullptr)
        gradeworks::shell::g_openerDialogs.compositeData(gradeworks::shell::OpenerRoadOfFile(path), path);
    return 1;
}
