// The stake labelling a stake definition runs (roadcore/model/definestake.h):
// the stake dimensioner labels a road automatically after an interactive
// definition and its curve feature stakes again after a programmatic one.
#pragma once
#pragma GCC visibility push(default)

namespace stakelabels {

// Installs the dimensioner as the definition's labeller (the module's
// start-up); Remove puts back the labeller that was there before.
void InstallLabeller();
void RemoveLabeller();

} // namespace stakelabels

#pragma GCC visibility pop
