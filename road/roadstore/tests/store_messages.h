// Message boxes the road files show, read back from the interaction
// transcript.
#pragma once

#include "base/interaction.h"

#include <string>

namespace storetest {

// The number of message boxes recorded so far.
inline std::size_t MessageCount() {
    std::size_t n = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[msgbox", 0) == 0) ++n;
    return n;
}

// The text of the last message box ("" when none).
inline std::wstring LastMessage() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

} // namespace storetest
