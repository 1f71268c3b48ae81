// The suite installed into a test's sandbox by the same step as
// scripts/install (install/install.h): every module's data laid out in the
// folder, and the registry values that the INIT.ini in effect names written
// into the sandbox's registry.
#pragma once

#include <string>

namespace suitetest {

// Lays the suite out in a Windows folder such as T:\Suite and writes the
// registry values that the case's own INIT.ini names; a test failure and
// false when a step fails.
bool Install(const std::wstring& folder);
// The whole step as scripts/install runs it: laid out, commonkit started
// over from the folder (the installed Sys\INIT.ini in effect) and
// registered; a test failure and false when a step fails.
bool InstallSuite(const std::wstring& folder);
// One folder of the installation as the step lays it out (`part`, such as
// L"Commres\\Dat", its case as the installation's), copied into that
// folder under the Windows folder `folder`; nothing registered. A test
// failure and false when a step fails.
bool InstallPart(const std::wstring& folder, const std::wstring& part);

} // namespace suitetest
