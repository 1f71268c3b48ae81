// The profile line drawers as the sheet drawing run takes them: the design
// line with its marks, the stake remarks, the grade labels, the vertical
// curve labels, the line labels, the stake notes and the run's structures
// drawer.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

namespace gradeworks {

// The drawers of this part, for SetProfileLineDrawers.
ProfileLineDrawers ProfileLineDrawersOfModule();

} // namespace gradeworks

#pragma GCC visibility pop
