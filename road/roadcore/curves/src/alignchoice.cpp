/*
 * Keeps one chooser callback for the whole program and turns its answer into an index within the
 * names, or -1 without a chooser or names.
 */
#include "roadcore/curves/alignchoice.h"

#include "mfc/collections.h"

namespace HhQx {

namespace {
AlignmentChooser g_chooser = nullptr;
}

AlignmentChooser SetAlignmentChooser(AlignmentChooser chooser) {
    AlignmentChooser old = g_chooser;
    g_chooser = chooser;
    return old;
}

int ChooseAlignment(const CStringArray& names) {
    if (!g_chooser || names.GetSize() == 0) return -1;
    const int chosen = g_chooser(names);
    return chosen >= 0 && chosen < names.GetSize() ? chosen : -1;
}

} // namespace HhQx
