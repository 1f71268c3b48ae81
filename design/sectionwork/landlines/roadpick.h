// The road pick of the road dialogs, on the command line between the
// dialog's BeginEditorCommand and CompleteEditorCommand: Enter for the
// project's main road, or a picked centre line with a stake definition.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

// Asks until a road whose centre line ("Axis", its "DOZI_" record) is in the
// drawing and continuous was chosen (true, with its stake code and name) or
// the user cancelled (false, both unchanged). Each refused answer prints its
// reason and asks again.
bool PickStakedRoad(CString& stakeCode, CString& roadName);

// Whether the road's centre line is in the drawing and continuous (a
// discontinuous one is named on the command line).
bool StakedRoadInDrawing(const CString& stakeCode);

#pragma GCC visibility pop
