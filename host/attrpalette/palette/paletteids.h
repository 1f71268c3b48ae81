// The palette's resources and control ids.
#pragma once
#pragma GCC visibility push(default)

inline constexpr unsigned kIddPropertyPalette = 200; // the palette's dialog
inline constexpr unsigned kIdcDescription = 201;     // the rich edit
inline constexpr unsigned kIdiPinFlat = 202;         // the lock, released
inline constexpr unsigned kIdiPinPressed = 203;      // the lock, pressed
inline constexpr unsigned kIdiClose = 204;           // the close mark
inline constexpr unsigned kIdcLock = 203;
inline constexpr unsigned kIdcEdit = 204;
inline constexpr unsigned kIdcDisplayOff = 205;
inline constexpr unsigned kIdcClose = 209;
inline constexpr unsigned kIdrEditMenu = 300; // the rich edit's context menu

// The commands of the context menu.
inline constexpr unsigned kIdEditClear = 57632;
inline constexpr unsigned kIdEditCopy = 57634;
inline constexpr unsigned kIdEditCut = 57635;
inline constexpr unsigned kIdEditPaste = 57637;
inline constexpr unsigned kIdEditSelectAll = 57642;
inline constexpr unsigned kIdEditUndo = 57643;

#pragma GCC visibility pop
