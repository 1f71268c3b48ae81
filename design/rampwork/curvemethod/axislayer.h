// The layer every curve of the module is drawn on.
#pragma once
#pragma GCC visibility push(default)

namespace rampwork::curvemethod {

inline constexpr const wchar_t* kAxisLayer = L"AXIS";

// Layer "AXIS" made when missing (from the layer standard, else plain); the
// current layer stays.
void MakeAxisLayer();

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
