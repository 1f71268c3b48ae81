// The choice among several alignments of another program's file (a LandXML
// document, a plan file with several routes): who asks the user which one
// to read.
#pragma once
#pragma GCC visibility push(default)

class CStringArray;

namespace HhQx {

// Asks for one of the alignments by name (the first preselected): its index,
// or -1 when the user cancels.
using AlignmentChooser = int (*)(const CStringArray& names);

// Sets who asks; returns the one set before. Until one is set, a choice among
// several alignments is cancelled.
AlignmentChooser SetAlignmentChooser(AlignmentChooser chooser);
// The index chosen through the current chooser, -1 when cancelled or out of
// range.
int ChooseAlignment(const CStringArray& names);

} // namespace HhQx

#pragma GCC visibility pop
