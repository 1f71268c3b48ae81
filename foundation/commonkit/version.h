// commonkit's version text.
#pragma once
#pragma GCC visibility push(default)

namespace KV {

// "[ revision ]-[ date ]-[ author ]" from the library's source-control keywords.
const wchar_t* GetLibVersionNumber();

} // namespace KV

#pragma GCC visibility pop
