// The module's entry point: the command TKGL registered at load and removed
// at unload, the LISP table defined in every drawing, and what each LISP
// function does around the dialogs.
#include "shell.h"

#include "symbolshelf/dialogs/gallerybrowser.h"
#include "symbolshelf/dialogs/gallerymanager.h"

#include "symbolshelf/gallery/galleryshow.h"
#include "symbolshelf/markings/giveway.h"
#include "symbolshelf/markings/guidearrows.h"

#include "modulekit/entry.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <utility>

namespace symbolshelf::shell {
namespace {

// The management dialog's modes.
constexpr int kGeneralMode = 0;
constexpr int kCrossSectionMode = 1;
constexpr int kBarrierFreeMode = 2;
constexpr int kConstructionMode = 3;

void Init(void*) {
    // The module's own browser and manager behind the gallery functions.
    GalleryDialogs dialogs = CurrentGalleryDialogs();
    if (!dialogs.browser) dialogs.browser = MakeGalleryBrowser;
    if (!dialogs.manager) dialogs.manager = MakeGalleryManager;
    SetGalleryDialogs(std::move(dialogs));
    acedRegCmds->addCommand(kCommandGroup, L"TKGL", L"TKGL", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
                            &GalleryCommand);
}

void Unload() {
    acedRegCmds->removeGroup(kCommandGroup);
}

const modulekit::Module kModule{
    .name = L"symbolshelf", .lisp = &LispFunctions(), .init = Init, .unload = Unload};

} // namespace

const modulekit::Module& ModuleDescription() {
    return kModule;
}

// The dispatcher has made every result void already.
int ShowGalleryFn() {
    const resbuf* args = acedGetArgs();
    if (args == nullptr || args->restype != RTSTR || !IsPlainLibraryName(args->resval.rstring)) {
        acedRetNil();
        return RTNORM;
    }
    const CString drawing = ChooseFromLibrary(args->resval.rstring);
    if (drawing.IsEmpty())
        acedRetNil();
    else
        acedRetStr(drawing);
    return RTNORM;
}

int SymbolshelfFn() {
    ShowManagerRepeatedly(kGeneralMode, true);
    return RTNORM;
}

int CrossSectionGalleryFn() {
    ShowManagerRepeatedly(kCrossSectionMode, false);
    return RTNORM;
}

int BarrierFreeGalleryFn() {
    ShowManagerRepeatedly(kBarrierFreeMode, false);
    return RTNORM;
}

int ConstructionGalleryFn() {
    ShowManagerRepeatedly(kConstructionMode, false);
    return RTNORM;
}

int CrossSectionDetailsFn() {
    PlaceCrossSectionDetails();
    return RTNORM;
}

int BlocksAndFramesFn() {
    PlaceBlocksAndFrames();
    return RTNORM;
}

int GuideArrowsFn() {
    PlaceGuideArrows();
    return RTNORM;
}

int GiveWayFn() {
    DrawGiveWayMarking();
    return RTNORM;
}

int TrafficRateFn() {
    ShowTrafficRate();
    return RTNORM;
}

void GalleryCommand() {
    ShowManager(kGeneralMode);
}

} // namespace symbolshelf::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(symbolshelf::shell::ModuleDescription(), msg, appId);
}
