// The symbol gallery module's shell: its description for the entry point,
// its LISP table of ten functions and the command TKGL in group
// "KVKVVORL".
#pragma once
#pragma GCC visibility push(default)

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace symbolshelf::shell {

inline constexpr const wchar_t* kCommandGroup = L"KVKVVORL";

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();

// (dl_showgallery NAME): the chosen block's drawing, or nil.
int ShowGalleryFn();
// The management dialog in its modes: general (with the trace line),
// cross-section details, barrier-free facilities, construction details.
int SymbolshelfFn();
int CrossSectionGalleryFn();
int BarrierFreeGalleryFn();
int ConstructionGalleryFn();
// The browsers with their placing loops.
int CrossSectionDetailsFn();
int BlocksAndFramesFn();
// The traffic tools.
int GuideArrowsFn();
int GiveWayFn();
int TrafficRateFn();
// TKGL: the management dialog once, in its general mode.
void GalleryCommand();

} // namespace symbolshelf::shell

#pragma GCC visibility pop
