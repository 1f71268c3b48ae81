// The dialogs the file openers show that live in other folders of the
// module: the reference point dialog, the old-pavement overlay design
// dialog, the new profile drawing dialog and the composite data dialog.
// The shell's own are in place (the new profile drawing dialog from load);
// a dialog missing from its slot is not shown (one with a load status
// answers -1).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

struct resbuf;

namespace gradeworks::shell {

struct OpenerDialogs {
    // The reference point dialog, modal, on the file (the shell's own
    // until replaced).
    void (*referencePoints)(const CString& path) = nullptr;
    // The modeless overlay design dialog: whether it exists; create and
    // show it once (false, after its own message, when it cannot be made);
    // load a file of a kind (0 old pavement, 1 new design elevations) with
    // its loading flag set, giving its load status (0 or -1); and give it
    // its layers (common, design line, ground line), show it, make it the
    // active window and clear its loading flag.
    bool (*overlayExists)() = nullptr;
    bool (*showOverlay)() = nullptr;
    int (*overlayLoad)(int kind, const CString& path) = nullptr;
    void (*overlayPresent)(int kind, const wchar_t* common, const wchar_t* design, const wchar_t* ground) = nullptr;
    // The new profile drawing dialog, modal, opening the settings file: its
    // load status; `ok` when it ended with OK (its result list then in
    // ProfileDrawingResult()).
    int (*profileDrawing)(const CString& path, bool& ok) = nullptr;
    // The composite data dialog, modal, on the file of the road.
    void (*compositeData)(const CString& stakeCode, const CString& path) = nullptr;
};

// Puts the dialogs in place (null members: not shown) and gives back what
// was there.
OpenerDialogs SetOpenerDialogs(const OpenerDialogs& dialogs);
// The dialogs in place now.
const OpenerDialogs& CurrentOpenerDialogs();

// The result list the profile drawing dialogs leave when they end with OK
// (null otherwise); whoever hands it to LISP frees it and sets it null.
resbuf*& ProfileDrawingResult();
// After a profile drawing dialog: its list as the LISP result when it ended
// with OK (nil otherwise), freed in either case.
void HandOverProfileDrawingResult(bool ok);

} // namespace gradeworks::shell

#pragma GCC visibility pop
