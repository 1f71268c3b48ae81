// The fixture of commonkit's tests: the test kit's KitTest (drive T: in a
// temporary folder, a registry and a Windows folder of its own, commonkit
// started over with an INIT.ini the test writes, and a check that the
// interaction script was used up without running dry), and commonkit's own
// internals, which its tests reach into.
#pragma once

#include "internal.h"

#include "testkit/kittest.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/pathmap.h"
#include "win/msgbox.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace kittest {

namespace fs = std::filesystem;

using suitetest::GetEnv;
using suitetest::KitTest;
using suitetest::NativeExists;
using suitetest::ReadBytes;
using suitetest::ReadText;
using suitetest::RestoreEnv;
using suitetest::WriteText;

} // namespace kittest
