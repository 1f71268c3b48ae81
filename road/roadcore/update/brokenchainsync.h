// The broken-chain editor's link to the dynamic update: while installed, the
// editor (roadcore/model/bcinput.h) loads one update object of kind 24 when
// it opens, hands it the old ".dl" file before saving, and has it renumber
// the road's files after the breaks changed (CDynUpdate::UpdateBrokenChain).
#pragma once
#pragma GCC visibility push(default)

namespace roadupdate {

// Installs the link (at module load); the sync installed before is kept and
// put back by RemoveBrokenChainSync.
void InstallBrokenChainSync();
void RemoveBrokenChainSync();

} // namespace roadupdate

#pragma GCC visibility pop
