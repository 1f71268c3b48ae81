// Code planted beside a drawing: a real library (tests/module/planted.cpp)
// copied under any name, which leaves a mark when it is loaded. A test that
// links the test kit and depends on the target suite_planted plants it and
// asks afterwards whether it ran.
#pragma once

#include "testkit/sandbox.h"

#include <string>

namespace suitetest {

// Copies the planted library to the Windows path (its folder made), and
// points its mark into the sandbox's temporary folder. False when the built
// library is missing (tests/planted/planted.so of the build).
bool PlantLibrary(EnvGuard& env, const std::wstring& path);
// Whether a planted library was loaded since it was planted.
bool PlantedCodeRan();

} // namespace suitetest
