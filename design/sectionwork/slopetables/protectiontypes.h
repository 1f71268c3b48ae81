// The slope protection types file "bpfhlx.xml" as the slope tables use it:
// the reader and writer live with the section data of the road library, so
// that the table module reads the same file the same way.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/protectiontypes.h"

namespace sectionwork {

using slopeprotection::HuPoCaiLiao;
using slopeprotection::HuPoCaiLiaoArray;
using slopeprotection::ProtectionTypeMap;
using slopeprotection::ProtectionTypesFile;
using slopeprotection::ProtectionTypesTemplatePath;
using slopeprotection::ProtectionTypesUserPath;

} // namespace sectionwork

#pragma GCC visibility pop
