// Message boxes the road files show, read back from the interaction
// transcript.
#pragma once

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The last message box names each text, in their order, and says that its
// file was not read.
inline void ExpectFileRefusedNaming(const std::vector<std::wstring>& named) {
    const std::wstring message = LastMessage();
    std::size_t at = 0;
    for (const std::wstring& text : named) {
        at = message.find(text, at);
        EXPECT_NE(at, std::wstring::npos) << message;
    }
    EXPECT_NE(message.find(L"，该文件未读入。"), std::wstring::npos) << message;
}

} // namespace storetest
