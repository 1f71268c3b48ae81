// Steps of the dialog grammar (ui/driver.h) that name their control by the
// dialog's id constant, which the dialog and its tests share as a resource
// header would, so a step says what it touches:
//
//     Run(dialog, step::Lines({step::Set(CNewProjectDlg::IDC_NAME, L"P"), L"ok"}));
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace suitetest::step {

inline std::wstring Of(const wchar_t* word, int id) {
    return std::wstring(word) + L" " + std::to_wstring(id);
}
// Types the text into an edit or editable combo box; sets a spin button,
// slider or date.
inline std::wstring Set(int id, std::wstring_view text) {
    return Of(L"set", id) + L" " + std::wstring(text);
}
// Types the text character by character.
inline std::wstring Type(int id, std::wstring_view text) {
    return Of(L"type", id) + L" " + std::wstring(text);
}
inline std::wstring Check(int id) {
    return Of(L"check", id);
}
inline std::wstring Uncheck(int id) {
    return Of(L"uncheck", id);
}
inline std::wstring Click(int id) {
    return Of(L"click", id);
}
// Chooses row `row` (from 0), or the row whose text is `text`.
inline std::wstring Choose(int id, int row) {
    return Of(L"choose", id) + L" " + std::to_wstring(row);
}
inline std::wstring Choose(int id, std::wstring_view text) {
    return Of(L"choose", id) + L" =" + std::wstring(text);
}
inline std::wstring DblClick(int id, int row) {
    return Of(L"dblclick", id) + L" " + std::to_wstring(row);
}
// The steps one a line, as one script text (an empty step is an empty line).
inline std::wstring Lines(std::initializer_list<std::wstring_view> steps) {
    std::wstring text;
    bool first = true;
    for (std::wstring_view s : steps) {
        if (!first) text += L"\n";
        text += s;
        first = false;
    }
    return text;
}

} // namespace suitetest::step
