// The stake range labels of a road's drawing frames. Each frame's title text
// (a single-line text on "PP-PM-TK" whose "BorderManager" data names its
// frame object by handle, and which carries an application "…_<stake code>")
// shows the sheet name and the stake range; the frame object keeps that
// range in written stake numbers as the first two reals, and the sheet name
// as the first string, of its application "_<stake code>". After the road's
// broken chains changed, the ranges are renumbered so that each end keeps
// its place on the road, and the titles written again.
#pragma once
#pragma GCC visibility push(default)

class CBrokenChain;
class CString;

namespace roadupdate {

// Renumbers every frame of the road from the old chains to the new ones and
// rewrites its title: "%s (%s)" when both ends are one stake, else
// "%s (%s ~ %s)", each stake with its kilometre (DL::StakeRangeStr). Texts that are page numbers or lack brackets, frames of
// other roads and frames whose data is incomplete, or whose ends the old
// chains do not carry, are left as they are. `onFirst` (with `context`) is
// called once, at the first frame that is renumbered, so the caller can
// report the step. Always true.
bool UpdateBorderStakeRange(const CString& stakeCode, const CBrokenChain* oldChains,
                            const CBrokenChain* newChains, void (*onFirst)(void* context) = nullptr,
                            void* context = nullptr);

} // namespace roadupdate

#pragma GCC visibility pop
