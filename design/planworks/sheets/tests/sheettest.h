// Small helpers of the sheet tests: a point's script text, an entity's
// handle as the scripts name it, and a text looked for in the transcript.
#pragma once

#include "plantest.h"

#include "base/interaction.h"

#include "mfc/collections.h"

#include <string>
#include <vector>

namespace sheettest {

// The script text of the point (x, y) from the survey origin.
inline std::wstring At(double x, double y) {
    const AcGePoint3d p = plantest::P(x, y);
    return std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
}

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
