// The material list of the protection type dialogs, shared with the table
// module through the road library.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopetables/protectiontypes.h"

#include "roadcore/sectiondata/materiallist.h"

namespace sectionwork {

using slopeprotection::BeginMaterialEdit;
using slopeprotection::EditListColumn;
using slopeprotection::EndMaterialEdit;
using slopeprotection::ListedMaterialRows;
using slopeprotection::SetUpEditList;
using slopeprotection::SetUpMaterialList;
using slopeprotection::ShowMaterialRows;

} // namespace sectionwork

#pragma GCC visibility pop
