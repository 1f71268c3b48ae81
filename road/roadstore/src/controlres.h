// The resources of the shared controls: the button bar's images, the
// balloon's images, the reference window's icon, dialog and pages.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace roadstore {

inline constexpr UINT IDB_ADDDEL_BUTTONS = 1000; // four 17 × 15 images: add, delete, up, down
inline constexpr UINT IDB_BALLOON_IMAGES = 1012; // three 32 × 32 images: information, error, question
inline constexpr UINT IDI_REFERENCE = 1006;      // the reference window's icon
inline constexpr UINT IDD_REFERENCE = 1000;      // the reference window
inline constexpr UINT IDC_REFERENCE_VIEW = 1001; // the place of its page view

inline constexpr COLORREF kButtonMask = 0x0000FF00;  // green
inline constexpr COLORREF kBalloonMask = 0x00F0F0F0; // light grey

// The resource module of the library (its registration's module).
HINSTANCE ControlsModule();

} // namespace roadstore

#pragma GCC visibility pop
