// The entries that place sheet view frames: `planworks_buju_createframe`
// places one frame by hand with CCivilDbViewFrameJig on an empty answer, or
// for a picked staked road one frame per stake segment of the sheet trimming
// dialog in frame mode; `planworks_buju_bhframe` numbers the selected frames
// in CFrameBHDlg.
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

int CreateFrameFn();  // (planworks_buju_createframe)
int NumberFramesFn(); // (planworks_buju_bhframe)

} // namespace planworks

#pragma GCC visibility pop
