// Showing the gallery dialogs around the module's resources, and the two
// placing loops over the browser.
#include "symbolshelf/gallery/galleryshow.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/jigs.h"

#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/scale3d.h"
#include "hostui/hostwnd.h"

#include <cwchar>
#include <utility>

// The traffic-rate dialog is built into this module from the design tools'
// traffic-rate sources, the static library the module links (its own copy:
// its own blink phase counter and resources, not exported).
namespace workbench {
INT_PTR RunTrafficRate();
} // namespace workbench

namespace symbolshelf {
namespace {

GalleryDialogs& Dialogs() {
    static GalleryDialogs dialogs{
        .browser = {}, .manager = {}, .trafficRate = [](CWnd*) { return workbench::RunTrafficRate(); }};
    return dialogs;
}

constexpr const wchar_t* kScalePrompt = L"\n请输入图块的比例<1.0>:";
constexpr const wchar_t* kPlacePrompt = L"\n请点取放置点:";
constexpr const wchar_t* kCrossSectionLibrary = L"横断面";
constexpr const wchar_t* kBlocksAndFramesLibrary = L"图块图框";

// The module's resource handle pushed on the host while it lives.
class ResourceScope {
public:
    ResourceScope() { acDocManager->pushResourceHandle(ModuleInstance()); }
    ~ResourceScope() { acDocManager->popResourceHandle(); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;
    // Pops and pushes the handle again, between two dialogs.
    void Renew() {
        acDocManager->popResourceHandle();
        acDocManager->pushResourceHandle(ModuleInstance());
    }
};

std::unique_ptr<GalleryBrowser> MakeBrowser(const CString& library, bool edit) {
    if (!Dialogs().browser) return nullptr;
    BrowserRequest request;
    request.owner = acedGetAcadFrame();
    request.resources = ModuleInstance();
    request.folders = CurrentGalleryFolders();
    request.library = library;
    request.edit = edit;
    return Dialogs().browser(request);
}

// The scale of the blocks placed next: a number, or Enter for the current
// one; false for anything else.
bool AskScale(double& scale) {
    double value = 0.0;
    const int status = acedGetReal(kScalePrompt, &value);
    if (status == RTNORM) scale = value;
    return status == RTNORM || status == RTNONE;
}

// A reference of the block at the origin, dragged; each point given places
// it and brings a further one, the drag that ends without a point erases
// the last.
void DragPlacing(const CString& drawing, double scale) {
    const AcGeScale3d factors(scale, scale, 1.0);
    AcDbObjectId reference;
    if (DL::InsertBlock(drawing, AcGePoint3d::kOrigin, 0.0, factors, reference) != Acad::eOk) return;
    for (;;) {
        roadframe::CMoveJig jig;
        AcGePoint3d point;
        CString keyword;
        if (!jig.doIt(reference, L"", kPlacePrompt, point, keyword)) {
            KV::Erase(reference);
            return;
        }
        AcDbBlockReference* placed = nullptr;
        if (acdbOpenObject(placed, reference, AcDb::kForWrite) != Acad::eOk) return;
        placed->setPosition(point);
        const AcDbObjectId block = placed->blockTableRecord();
        placed->close();
        if (DL::InsertBlock(block, AcGePoint3d::kOrigin, 0.0, factors, reference) != Acad::eOk) return;
    }
}

// The chosen block inserted at every point picked, until an answer is no point.
void PointPlacing(const CString& drawing, double scale) {
    const AcGeScale3d factors(scale, scale, 1.0);
    for (;;) {
        ads_point picked;
        if (acedGetPoint(nullptr, kPlacePrompt, picked) != RTNORM) return;
        AcDbObjectId reference;
        DL::InsertBlock(drawing, AcGePoint3d(picked[0], picked[1], picked[2]), 0.0, factors, reference);
    }
}

} // namespace

HINSTANCE ModuleInstance() {
    return platform::ModuleFromAddress(reinterpret_cast<const void*>(&ModuleInstance));
}

GalleryFolders CurrentGalleryFolders() {
    GalleryFolders folders;
    if (g_pVorlAppInfo != nullptr) {
        folders.system = g_pVorlAppInfo->SysGalleryDir();
        folders.user = g_pVorlAppInfo->UserGalleryDir();
    }
    return folders;
}

const GalleryDialogs& CurrentGalleryDialogs() {
    return Dialogs();
}

GalleryDialogs SetGalleryDialogs(GalleryDialogs dialogs) {
    return std::exchange(Dialogs(), std::move(dialogs));
}

bool IsPlainLibraryName(const wchar_t* name) {
    if (name == nullptr || *name == L'\0') return false;
    if (std::wcsstr(name, L"..") != nullptr) return false;
    for (const wchar_t* c = name; *c != L'\0'; ++c) {
        if (*c < L' ' || *c == 0x7F) return false;
        if (std::wcschr(L"\\/:*?\"<>|", *c) != nullptr) return false;
    }
    return true;
}

CString ChooseFromLibrary(const CString& library) {
    CString chosen;
    ResourceScope resources;
    if (std::unique_ptr<GalleryBrowser> browser = MakeBrowser(library, false)) {
        if (browser->DoModal() == IDOK) chosen = browser->GetSelectedPath();
    }
    return chosen;
}

void ShowManager(int mode) {
    if (!Dialogs().manager) return;
    ResourceScope resources;
    ManagerRequest request;
    request.owner = acedGetAcadFrame();
    request.resources = ModuleInstance();
    request.folders = CurrentGalleryFolders();
    request.mode = mode;
    if (std::unique_ptr<GalleryManager> dialog = Dialogs().manager(request)) dialog->DoModal();
}

void ShowManagerRepeatedly(int mode, bool trace) {
    if (!Dialogs().manager) return;
    ResourceScope resources;
    ManagerRequest request;
    request.owner = acedGetAcadFrame();
    request.resources = ModuleInstance();
    request.folders = CurrentGalleryFolders();
    request.mode = mode;
    std::unique_ptr<GalleryManager> dialog = Dialogs().manager(request);
    if (!dialog) return;
    for (;;) {
        const INT_PTR result = dialog->DoModal();
        if (trace) DebugPrintf(L"\n nRet=%d", static_cast<int>(result));
        if (result != IDOK) break;
    }
}

void ShowTrafficRate() {
    if (!Dialogs().trafficRate) return;
    ResourceScope resources;
    Dialogs().trafficRate(nullptr);
}

void PlaceCrossSectionDetails() {
    KV::SetCADVar(L"CMDECHO", 0);
    ResourceScope resources;
    std::unique_ptr<GalleryBrowser> browser = MakeBrowser(kCrossSectionLibrary, false);
    double scale = 1.0;
    while (browser && browser->DoModal() == IDOK) {
        const CString drawing = browser->GetSelectedPath();
        if (!AskScale(scale)) break;
        DragPlacing(drawing, scale);
        browser.reset();
        resources.Renew();
        browser = MakeBrowser(kCrossSectionLibrary, false);
        scale = 1.0;
    }
}

void PlaceBlocksAndFrames() {
    KV::SetCADVar(L"CMDECHO", 0);
    ResourceScope resources;
    std::unique_ptr<GalleryBrowser> browser = MakeBrowser(kBlocksAndFramesLibrary, true);
    double scale = 1.0;
    while (browser && browser->DoModal() == IDOK) {
        if (!browser->IsBlockAdded()) {
            const CString drawing = browser->GetSelectedPath();
            if (!AskScale(scale)) break;
            PointPlacing(drawing, scale);
        }
        browser.reset();
        resources.Renew();
        browser = MakeBrowser(kBlocksAndFramesLibrary, true);
        scale = 1.0;
    }
}

} // namespace symbolshelf
