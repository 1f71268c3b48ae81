// commonkit's version text.
#pragma once

namespace KV {

// "[ revision ]-[ date ]-[ author ]" from the library's source-control keywords.
const wchar_t* GetLibVersionNumber();

} // namespace KV
