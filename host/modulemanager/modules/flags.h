// The registry flags of the optional modules. Every value is a plain string
// under the product's key (KV::GetSoftRegItem), below HKEY_LOCAL_MACHINE for
// the facts of the installation and below HKEY_CURRENT_USER for the user's
// choices. An absent value, or a key that cannot be opened, is off or false.
#pragma once
#pragma GCC visibility push(default)

namespace modulemanager::modules {

// "on": the text read as an integer (_wtoi) is 1 ("1", "01"; not "0",
// "True", "").
bool IsOn(const wchar_t* text);
// "true": the text is "true" without regard to case.
bool IsTrue(const wchar_t* text);

// The machine-wide value is on / the user's value is true.
bool InstalledOn(const wchar_t* value);
bool UserTrue(const wchar_t* value);
// The installed value is on and then (read only in that case) the user's
// choice is true.
bool InstalledAndChosen(const wchar_t* installed, const wchar_t* choice);

// The installed values.
inline constexpr const wchar_t* kInterchangeSetup = L"InterchangeSetup";
inline constexpr const wchar_t* kOldRoadSetup = L"VedUdedIzaduzoSetup";
inline constexpr const wchar_t* kTrafficSetup = L"JTRebuildSetup";

} // namespace modulemanager::modules

#pragma GCC visibility pop
