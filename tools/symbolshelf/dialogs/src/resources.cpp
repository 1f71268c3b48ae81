// The templates of the gallery browser (1004) and the management dialog (1000).
#include "symbolshelf/dialogs/gallerybrowser.h"
#include "symbolshelf/dialogs/gallerymanager.h"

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
    platform::DialogTemplate m{.id = CSymbolshelfDlg::IDD,
                               .caption = L"Tarvel软件图库管理",
                               .style = kModal,
                               .rect = {0, 0, 420, 230},
                               .fontName = L"宋体",
                               .fontSize = 9};
    auto put = [&m](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style,
                    platform::DialogRect rect) {
        m.controls.push_back({id, cls, text, style, rect});
    };
    using Mgr = CSymbolshelfDlg;
    put(0xFFFF, L"Static", L"图库列表", kChild, {7, 7, 60, 8});
    put(Mgr::IDC_LIBRARIES, L"ListBox", L"", kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
        {7, 17, 70, 180});
    put(0xFFFF, L"Static", L"图块列表", kChild, {82, 7, 60, 8});
    put(Mgr::IDC_BLOCKS, L"ListBox", L"", kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
        {82, 17, 70, 180});
    for (UINT s = 0; s < 12; ++s) {
        platform::DialogRect r = slots[s];
        r.x = static_cast<short>(r.x + 65);
        put(Mgr::IDC_SLOT_FIRST + s, L"Button", L"", kButton | BS_OWNERDRAW, r);
    }
    put(Mgr::IDC_PREVIEW, L"Button", L"", kButton | BS_OWNERDRAW | WS_DISABLED, {213, 50, 103, 83});
    put(Mgr::IDC_PREVIOUS, L"Button", L"上页", kButton, {160, 182, 40, 14});
    put(Mgr::IDC_NEXT, L"Button", L"下页", kButton, {205, 182, 40, 14});
    put(Mgr::IDC_NEW_LIBRARY, L"Button", L"新建图库", kButton, {7, 205, 50, 14});
    put(Mgr::IDC_DELETE_LIBRARY, L"Button", L"删除图库", kButton, {61, 205, 50, 14});
    put(Mgr::IDC_ADD_BLOCK, L"Button", L"添加图块", kButton, {115, 205, 50, 14});
    put(Mgr::IDC_DELETE_BLOCK, L"Button", L"删除图块", kButton, {169, 205, 50, 14});
    put(Mgr::IDC_INSERT, L"Button", L"插入图块", kButton | BS_DEFPUSHBUTTON, {310, 205, 50, 14});
    put(IDCANCEL, L"Button", L"退出", kButton, {364, 205, 50, 14});

    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    table.dialogs.push_back(std::move(m));
    return table;
}

const platform::ResourceRegistration kResources(Templates());

} // namespace
