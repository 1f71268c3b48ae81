// The gallery dialogs as the module's functions show them, and the loops
// that place the blocks a browser hands back.
//
// The browser (one library's blocks) and the management dialog (the
// libraries in one of four modes) are built through GalleryDialogs: the
// builders stand in one place, so that the functions here run the same with
// the module's dialogs and with a test's. Without a builder nothing is shown
// and the function ends as if the dialog had been cancelled.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

#include <functional>
#include <memory>

class CWnd;

namespace symbolshelf {

// The module's instance, whose resources hold its dialogs.
HINSTANCE ModuleInstance();

// The system and the user gallery folder.
struct GalleryFolders {
    CString system;
    CString user;
};
// The folders of the road product's application information (read again at
// every call); empty without it.
GalleryFolders CurrentGalleryFolders();

// The gallery browser on one library.
class GalleryBrowser {
public:
    virtual ~GalleryBrowser() = default;
    virtual INT_PTR DoModal() = 0;
    // The full path of the chosen block's ".dwg"; empty when none.
    virtual CString GetSelectedPath() const = 0;
    // The browser ended because the user added a block.
    virtual bool IsBlockAdded() const = 0;
};

// The gallery management dialog; shown again, the same object reopens on
// the library, page and slot last used.
class GalleryManager {
public:
    virtual ~GalleryManager() = default;
    virtual INT_PTR DoModal() = 0;
};

struct BrowserRequest {
    CWnd* owner = nullptr;
    HINSTANCE resources = nullptr;
    GalleryFolders folders;
    CString library;
    // Adding and deleting user blocks allowed.
    bool edit = false;
};

struct ManagerRequest {
    CWnd* owner = nullptr;
    HINSTANCE resources = nullptr;
    GalleryFolders folders;
    // 0 general, 1 cross-section details, 2 barrier-free facilities, 3
    // construction details.
    int mode = 0;
};

// Who builds the dialogs; an empty member builds none.
struct GalleryDialogs {
    std::function<std::unique_ptr<GalleryBrowser>(const BrowserRequest&)> browser;
    std::function<std::unique_ptr<GalleryManager>(const ManagerRequest&)> manager;
    // Runs the traffic-rate diagram dialog modally (owner null: none); its
    // result.
    std::function<INT_PTR(CWnd* owner)> trafficRate;
};
const GalleryDialogs& CurrentGalleryDialogs();
// Installs the builders; the ones they replace.
GalleryDialogs SetGalleryDialogs(GalleryDialogs dialogs);

// A library name that names one folder directly below the gallery roots:
// not empty, no path separator, no "..", no control character and none of
// \ / : * ? " < > |.
bool IsPlainLibraryName(const wchar_t* name);

// The browser on the library with adding and deleting off, owned by the
// host's main frame; the chosen block's drawing, empty when cancelled.
CString ChooseFromLibrary(const CString& library);
// The management dialog in the mode, owned by the host's main frame: shown
// once, or again after every IDOK (with the trace line "\n nRet=%d" after
// each showing when asked).
void ShowManager(int mode);
void ShowManagerRepeatedly(int mode, bool trace);
// Runs the traffic-rate diagram dialog without an owner window.
void ShowTrafficRate();

// The cross-section details: the browser on "横断面", the scale, then the
// chosen block dragged into place again and again; the browser comes back
// after each block until it is cancelled.
void PlaceCrossSectionDetails();
// Blocks and frames: the browser on "图块图框" with adding and deleting on,
// the scale, then the chosen block inserted at every point picked.
void PlaceBlocksAndFrames();

} // namespace symbolshelf

#pragma GCC visibility pop
