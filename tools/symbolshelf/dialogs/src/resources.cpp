// The template of the gallery browser (1004).
#include "symbolshelf/dialogs/gallerybrowser.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include <utility>

namespace {

platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Dlg = CShowGalleryDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"",
                               .style = kModal,
                               .rect = {0, 0, 360, 230},
                               .fontName = L"宋体",
                               .fontSize = 9};
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style,
                    platform::DialogRect rect) {
        d.controls.push_back({id, cls, text, style, rect});
    };
    add(Dlg::IDC_BLOCKS, L"ListBox", L"", kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
        {7, 7, 80, 190});
    // The twelve thumbnails around the large preview: four across the top,
    // two down each side, four across the bottom.
    const short cell = 50;
    const platform::DialogRect slots[] = {
        {95, 7, cell, 40},    {148, 7, cell, 40},  {201, 7, cell, 40},   {254, 7, cell, 40},
        {254, 50, cell, 40},  {254, 93, cell, 40}, {254, 136, cell, 40}, {201, 136, cell, 40},
        {148, 136, cell, 40}, {95, 136, cell, 40}, {95, 93, cell, 40},   {95, 50, cell, 40},
    };
    for (UINT s = 0; s < 12; ++s)
        add(Dlg::IDC_SLOT_FIRST + s, L"Button", L"", kButton | BS_OWNERDRAW, slots[s]);
    add(Dlg::IDC_PREVIEW, L"Button", L"", kButton | BS_OWNERDRAW | WS_DISABLED, {148, 50, 103, 83});
    add(Dlg::IDC_PREVIOUS, L"Button", L"上页", kButton, {95, 182, 40, 14});
    add(Dlg::IDC_NEXT, L"Button", L"下页", kButton, {140, 182, 40, 14});
    add(Dlg::IDC_ADD, L"Button", L"添加", kButton, {185, 182, 40, 14});
    add(Dlg::IDC_DELETE, L"Button", L"删除", kButton, {230, 182, 40, 14});
    add(Dlg::IDC_DEFAULT, L"Button", L"设为默认", kButton, {7, 205, 50, 14});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {250, 205, 50, 14});
    add(IDCANCEL, L"Button", L"退出", kButton, {304, 205, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kResources(Templates());

} // namespace
