// What the module's dialog tests share: the test kit's scripted driver that
// lets a test act on its dialog as soon as it is open (before the script's
// steps), and its in-place edit of a list cell as the user does it.
#pragma once

#include "roadstore/kvlistctrl.h"

#include "testkit/dialoghooks.h"

namespace sectionworktest {

using suitetest::EditListCell;
using suitetest::OnOpenDriver;

} // namespace sectionworktest
