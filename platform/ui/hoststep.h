// The steps the host adds to the UI driver outside dialogs
// (ui::SetHostStep, ui/driver.h): whether a line is one of them, for a
// command prompt that takes them beside commands.
#pragma once
#pragma GCC visibility push(default)

#include <string>

namespace ui {

// Whether the first word of `step` (case ignored) is a step the host added.
bool IsHostStep(const std::wstring& step);

} // namespace ui

#pragma GCC visibility pop
