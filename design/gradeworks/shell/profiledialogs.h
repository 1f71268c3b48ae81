// The dialogs of other folders that the shell's dialog-opening LISP
// functions open: the band settings, the two profile drawing dialogs, the
// grade design and vertical section design dialogs (modeless), the overlay
// design dialog's layers and activation, the combined grade and technical
// indicator dialogs, and the structures drawer's reset.
// The shell's own and, from load, the other folders' dialogs are in place; a
// dialog missing from its slot is not shown. The shell pushes the module's
// resources around each call.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace ZDM {
class CZdmSjgFile;
}

namespace gradeworks::shell {

struct ProfileDialogs {
    // The band settings dialog, modal: it may draw its sample and fill
    // PendingBandSettings().
    void (*bandSettings)() = nullptr;
    // The profile drawing dialog, modal: true when it ended with OK (its
    // result list then in ProfileDrawingResult()).
    bool (*profileDrawing)() = nullptr;
    // The structures drawer made afresh (its data and settings emptied).
    void (*resetStructuresDrawer)() = nullptr;
    // The modeless grade design and vertical section design dialogs, made
    // and shown once with the flag.
    void (*showGradeDesign)(bool flag) = nullptr;
    void (*showSectionDesign)(bool flag) = nullptr;
    // The overlay design dialog (made through OpenerDialogs): its layers
    // (common, design line, ground line), and shown as the active window.
    void (*overlayLayers)(const wchar_t* common, const wchar_t* design, const wchar_t* ground) = nullptr;
    void (*overlayActivate)() = nullptr;
    // Modal dialogs: the combined grade calculation, the technical
    // indicators of a road's design (its stake code and grade points), the
    // new profile drawing dialog without a file.
    void (*combinedGrade)() = nullptr;
    void (*technicalIndicators)(const CString& stakeCode, const ZDM::CZdmSjgFile& data) = nullptr;
    void (*newProfileDrawing)() = nullptr;
};

// Puts the dialogs in place (null members: not shown) and gives back what
// was there.
ProfileDialogs SetProfileDialogs(const ProfileDialogs& dialogs);

// The reference point dialog, modal under the host frame, on the file (the
// main road's registered one when empty).
void ShowReferencePointDialog(const CString& path);

} // namespace gradeworks::shell

#pragma GCC visibility pop
