// A whole number written in decimal, for the families that build on the
// platform alone (the launcher, the tab strip, the updater): the values of
// their settings and registry entries and the parts of a version.
#pragma once
#pragma GCC visibility push(default)

namespace platform {

// The whole text, blanks around it aside, is an optional sign and decimal
// digits within the range of long long: its value into `value`. False,
// `value` untouched, for any other text ("", "abc", "1.0", "1e2", "12x").
bool ReadDecimalWhole(const wchar_t* text, long long& value);

} // namespace platform

#pragma GCC visibility pop
