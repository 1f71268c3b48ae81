// The template of the bulk printing dialog (113).
#include "workbench/bulkprint/bulkprintdlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include <utility>

namespace {

// Builds the bulk printing dialog's template in memory and hands it to the platform's resource
// registry. Templates fills one DialogTemplate control by control and moves it into a table, and
// the constant at the end passes that table on during static initialisation. Rectangles are x, y,
// width, height in dialog units: the right column starts at 168 and is 155 wide, so it ends at
// 323, 7 short of the width of 330.
constexpr UINT kStatic = 0xFFFF;

platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Dlg = CBulkPrintDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"批量打印",
                               .style = kModal,
                               .rect = {0, 0, 330, 250},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // Appends to the list of d, and the order of the calls matters: it is the order of the
    // controls in the dialog, which decides tabbing, radio groups and the buddy of the spin
    // control. It refers to d, so it is of use only until d is moved below.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style,
                    platform::DialogRect rect) {
        d.controls.push_back({id, cls, text, style, rect});
    };
    add(kStatic, L"Button", L"打印机设置", kGroup, {7, 7, 155, 62});
    add(kStatic, L"Static", L"打印设备:", kChild, {13, 20, 40, 8});
    // The height of 80 of a drop-down list counts its opened part, which is why it may run over
    // the controls beneath.
    add(Dlg::IDC_DEVICE, L"ComboBox", L"", kDropList, {55, 18, 100, 80});
    add(Dlg::IDC_TO_FILE, L"Button", L"打印到文件", kCheck, {13, 35, 60, 10});
    add(Dlg::IDC_FOLDER, L"Edit", L"", kEdit, {13, 49, 100, 14});
    add(Dlg::IDC_CHOOSE_FOLDER, L"Button", L"选择路径", kButton, {116, 49, 40, 14});
    add(kStatic, L"Button", L"图纸设置", kGroup, {7, 72, 155, 28});
    add(Dlg::IDC_PAPER, L"ComboBox", L"", kDropList, {13, 82, 143, 80});
    add(kStatic, L"Button", L"打印份数", kGroup, {7, 103, 155, 28});
    add(Dlg::IDC_COPIES, L"Edit", L"1", kEdit, {13, 113, 60, 14});
    // UDS_AUTOBUDDY takes the control just before it as the buddy, so the copies edit must stay
    // directly ahead; UDS_SETBUDDYINT then writes the position into that edit.
    add(Dlg::IDC_SPIN, L"msctls_updown32", L"", kChild | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_AUTOBUDDY,
        {73, 113, 10, 14});
    add(kStatic, L"Button", L"打印范围", kGroup, {7, 134, 155, 90});
    // WS_GROUP opens a radio group that lasts until the next control with the style, here the
    // single layout check box.
    add(Dlg::IDC_MODEL_SPACE, L"Button", L"模型空间", kRadio | WS_GROUP, {13, 145, 50, 10});
    add(Dlg::IDC_LAYOUT_SPACE, L"Button", L"布局空间", kRadio, {65, 145, 50, 10});
    add(Dlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局", kCheck | WS_GROUP, {117, 145, 40, 10});
    add(Dlg::IDC_RANGE_MODE, L"ComboBox", L"", kDropList, {13, 160, 100, 80});
    add(Dlg::IDC_PICK, L"Button", L"", kButton, {117, 160, 20, 14});
    add(Dlg::IDC_PAGE_LABEL, L"Static", L"页码范围:", kChild, {13, 180, 40, 8});
    add(Dlg::IDC_FROM, L"ComboBox", L"", kDropList, {55, 178, 40, 80});
    add(Dlg::IDC_PAGE_DASH, L"Static", L"～", kChild, {98, 180, 10, 8});
    add(Dlg::IDC_TO, L"ComboBox", L"", kDropList, {110, 178, 40, 80});
    // Lies over the range list, the pick button and the page lists (y 160 to 220), so only one of
    // the two sets can be shown at a time.
    add(Dlg::IDC_LAYOUTS, L"ListBox", L"", kChild | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY,
        {13, 160, 143, 60});
    add(kStatic, L"Button", L"打印偏移", kGroup, {168, 7, 155, 45});
    add(kStatic, L"Static", L"X:", kChild, {174, 20, 10, 8});
    add(Dlg::IDC_OFFSET_X, L"Edit", L"0", kEdit, {186, 18, 40, 14});
    add(kStatic, L"Static", L"毫米", kChild, {228, 20, 20, 8});
    add(kStatic, L"Static", L"Y:", kChild, {250, 20, 10, 8});
    add(Dlg::IDC_OFFSET_Y, L"Edit", L"0", kEdit, {262, 18, 40, 14});
    add(kStatic, L"Static", L"毫米", kChild, {304, 20, 18, 8});
    add(Dlg::IDC_CENTRE, L"Button", L"居中打印", kCheck, {174, 36, 60, 10});
    add(kStatic, L"Button", L"打印旋转", kGroup, {168, 55, 155, 28});
    add(Dlg::IDC_ROTATE_0, L"Button", L"0°", kRadio | WS_GROUP, {174, 67, 30, 10});
    add(Dlg::IDC_ROTATE_90, L"Button", L"90°", kRadio, {210, 67, 30, 10});
    add(Dlg::IDC_ROTATE_180, L"Button", L"180°", kRadio, {246, 67, 34, 10});
    add(Dlg::IDC_ROTATE_270, L"Button", L"270°", kRadio, {284, 67, 34, 10});
    add(kStatic, L"Button", L"打印比例", kGroup, {168, 86, 155, 62});
    // WS_GROUP here ends the group of the four rotation buttons.
    add(Dlg::IDC_FIT, L"Button", L"布满图纸", kCheck | WS_GROUP, {174, 97, 60, 10});
    add(kStatic, L"Static", L"比例:", kChild, {174, 113, 20, 8});
    add(Dlg::IDC_SCALE, L"ComboBox", L"", kDropList, {196, 111, 60, 120});
    add(Dlg::IDC_MILLIMETER, L"Edit", L"1", kEdit, {174, 128, 40, 14});
    add(kStatic, L"Static", L"毫米 =", kChild, {216, 130, 24, 8});
    add(Dlg::IDC_UNIT, L"Edit", L"1", kEdit, {242, 128, 40, 14});
    add(kStatic, L"Static", L"单位", kChild, {284, 130, 20, 8});
    add(kStatic, L"Button", L"打印样式", kGroup, {168, 151, 155, 45});
    add(Dlg::IDC_PLOT_STYLE, L"Button", L"按样式打印", kCheck | WS_GROUP, {174, 162, 60, 10});
    add(Dlg::IDC_STYLE_TABLE, L"ComboBox", L"", kDropList, {174, 176, 143, 80});
    add(Dlg::IDC_PRINT, L"Button", L"打印", kButton | BS_DEFPUSHBUTTON, {214, 229, 50, 14});
    add(IDCANCEL, L"Button", L"退出", kButton, {270, 229, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Must stay a namespace-scope object: its constructor does the registering, without a call from
// elsewhere.
const platform::ResourceRegistration kResources(Templates());

} // namespace
