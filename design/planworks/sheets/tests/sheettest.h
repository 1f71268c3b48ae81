// Small helpers of the sheet tests: an entity's handle as the scripts name
// it, a text looked for in the transcript, and texts of a string list.
#pragma once

#include "plantest.h"

#include "base/interaction.h"

#include "mfc/collections.h"

#include <string>
#include <vector>

namespace sheettest {

inline std::wstring Handle(AcDbObjectId id) {
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text, 32);
    return text;
}

// Whether a line of the transcript (messages included) holds the text.
inline bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

inline std::vector<std::wstring> Texts(const CStringArray& texts) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        out.emplace_back(texts[i].GetString());
    return out;
}

} // namespace sheettest
