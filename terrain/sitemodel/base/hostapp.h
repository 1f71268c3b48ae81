// What the land model asks of the host it runs in.
#pragma once
#pragma GCC visibility push(default)

namespace sitemodel {

// Whether the host runs as the outside vendor's Civil 3D: the DWORD
// "IsCivil3D" under HKEY_LOCAL_MACHINE in the product's key is 1 (a missing
// key or value: false).
bool IsCivil3DApplication();

} // namespace sitemodel

#pragma GCC visibility pop
