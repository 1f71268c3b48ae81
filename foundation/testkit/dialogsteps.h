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

// The control a step names: its id, or a path through the windows of the
// dialog that hold it (In).
struct Control {
    Control(int id) : text(std::to_wstring(id)) {}
    std::wstring text;
};
// The control `id` inside the window `outer` of the dialog (a page or a
// child dialog made from that template, or a child window of that id):
// "OUTER/ID"; further ids go deeper.
inline Control In(int outer, int id) {
    Control path(outer);
    path.text += L"/" + std::to_wstring(id);
    return path;
}
inline Control In(const Control& outer, int id) {
    Control path = outer;
    path.text += L"/" + std::to_wstring(id);
    return path;
}

inline std::wstring Of(const wchar_t* word, const Control& control) {
    return std::wstring(word) + L" " + control.text;
}
// Types the text into an edit or editable combo box; sets a spin button,
// slider or date.
inline std::wstring Set(const Control& control, std::wstring_view text) {
    return Of(L"set", control) + L" " + std::wstring(text);
}
// Types the text character by character.
inline std::wstring Type(const Control& control, std::wstring_view text) {
    return Of(L"type", control) + L" " + std::wstring(text);
}
inline std::wstring Check(const Control& control) {
    return Of(L"check", control);
}
inline std::wstring Uncheck(const Control& control) {
    return Of(L"uncheck", control);
}
inline std::wstring Click(const Control& control) {
    return Of(L"click", control);
}
// Clicks the cell of row `row`, column `column` of a list view.
inline std::wstring ClickCell(const Control& control, int row, int column) {
    return Of(L"click", control) + L" " + std::to_wstring(row) + L" " + std::to_wstring(column);
}
// Chooses row `row` (from 0), or the row whose text is `text`.
inline std::wstring Choose(const Control& control, int row) {
    return Of(L"choose", control) + L" " + std::to_wstring(row);
}
inline std::wstring Choose(const Control& control, std::wstring_view text) {
    return Of(L"choose", control) + L" =" + std::wstring(text);
}
inline std::wstring DblClick(const Control& control, int row) {
    return Of(L"dblclick", control) + L" " + std::to_wstring(row);
}
// Drags row `row` of a list view onto the window `target`, over its row
// `over` when given (-1: none).
inline std::wstring Drag(const Control& control, int row, const Control& target, int over = -1) {
    std::wstring text = Of(L"drag", control) + L" " + std::to_wstring(row) + L" " + target.text;
    if (over >= 0) text += L" " + std::to_wstring(over);
    return text;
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
