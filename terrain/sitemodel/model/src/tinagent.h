// The TIN agent installed with the suite, as the surface builds use it.
#pragma once
#pragma GCC visibility push(default)

#include <string>

namespace sitemodel {

// The agent's point and line tolerance.
inline constexpr double kTinAgentTolerance = 0.0001;
inline constexpr const wchar_t* kSurfaceBuildFailed = L"\n构建曲面失败.";

// The agent program under the install folder, or empty when it is not there.
std::wstring InstalledTinAgent();

} // namespace sitemodel

#pragma GCC visibility pop
