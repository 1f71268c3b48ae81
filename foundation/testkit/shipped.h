// The system data the installation ships, for a test that needs one file of
// it rather than a whole installation: a copy of the shipped file, with the
// rows the test needs beside the shipped ones added to the copy (never a
// file of the test's own in its place).
#pragma once

#include <string>
#include <vector>

namespace suitetest {

// Copies the database the build makes from a module's SQL text (the path in
// the installation, such as L"Sys\\setupdesk.mdb") to a Windows path (its
// folder made, a file there replaced) and runs the statements on the copy in
// order. A test failure and false when a step fails.
bool CopyShippedDatabase(const std::wstring& shipped, const std::wstring& path,
                         const std::vector<std::wstring>& statements = {});

} // namespace suitetest
