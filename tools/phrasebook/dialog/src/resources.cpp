// The templates of the phrase dialog (20000) and the wait window (201).
#include "phrasebook/dialog/phrasedialog.h"
#include "phrasebook/dialog/waitingdialog.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include "dialogsupport.h"

#include <utility>

namespace {

platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Dlg = CPHRASEBOOKDialog;
    platform::DialogTemplate phrase{.id = Dlg::IDD,
                                    .caption = L"字库管理",
                                    .style = kModal | WS_MINIMIZEBOX,
                                    .rect = {0, 0, 420, 260},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    static const wchar_t* const kSectionTexts[] = {L"&B", L"&C", L"&D", L"&F", L"&G", L"&H", L"&J",
                                                   L"&K", L"&L", L"&M", L"&N", L"&P", L"&Q", L"&R",
                                                   L"&S", L"&T", L"&W", L"&X", L"&Y", L"&Z", L"&A%"};
    short x = 7;
    for (UINT i = 0; i < std::size(kSectionTexts); ++i, x = static_cast<short>(x + 18))
        phrase.controls.push_back({Dlg::IDC_SECTION_FIRST + i, L"Button", kSectionTexts[i],
                                   kRadio | (i == 0 ? WS_GROUP : 0), {x, 7, 17, 10}});
    phrase.controls.push_back({Dlg::IDC_SECTION_COMMON, L"Button", L"常   用", kRadio, {x, 7, 40, 10}});
    phrase.controls.push_back({0xFFFF, L"Static", L"上行文字：", kChild | WS_GROUP, {7, 24, 40, 8}});
    phrase.controls.push_back({Dlg::IDC_UPPER, L"Edit", L"", kEdit, {50, 22, 200, 14}});
    phrase.controls.push_back({0xFFFF, L"Static", L"下行文字：", kChild, {7, 42, 40, 8}});
    phrase.controls.push_back({Dlg::IDC_LOWER, L"Edit", L"", kEdit, {50, 40, 200, 14}});
    phrase.controls.push_back({Dlg::IDC_LEFT_LIST, L"SysListView32", L"",
                               kReportList | LVS_NOCOLUMNHEADER, {7, 60, 150, 170}});
    phrase.controls.push_back({Dlg::IDC_RIGHT_LIST, L"SysListView32", L"",
                               kReportList | LVS_NOCOLUMNHEADER, {162, 60, 150, 170}});
    phrase.controls.push_back({0xFFFF, L"Static", L"文字高度：", kChild, {320, 24, 40, 8}});
    phrase.controls.push_back({Dlg::IDC_HEIGHT, L"Edit", L"", kEdit, {362, 22, 50, 14}});
    phrase.controls.push_back({0xFFFF, L"Static", L"旋转角度：", kChild, {320, 42, 40, 8}});
    phrase.controls.push_back({Dlg::IDC_ANGLE, L"Edit", L"", kEdit, {362, 40, 50, 14}});
    phrase.controls.push_back({Dlg::IDC_HORIZONTAL, L"Button", L"横排", kRadio | WS_GROUP, {320, 62, 40, 10}});
    phrase.controls.push_back({Dlg::IDC_VERTICAL, L"Button", L"竖排", kRadio, {362, 62, 40, 10}});
    phrase.controls.push_back({Dlg::IDC_LEADER, L"Button", L"引线", kCheck | WS_GROUP, {320, 78, 40, 10}});
    phrase.controls.push_back({Dlg::IDC_PICK, L"Button", L"图面提取", kButton, {320, 96, 90, 14}});
    phrase.controls.push_back({Dlg::IDC_ADD, L"Button", L"加入字库", kButton, {320, 116, 90, 14}});
    phrase.controls.push_back({Dlg::IDC_DELETE, L"Button", L"从字库删除", kButton, {320, 136, 90, 14}});
    phrase.controls.push_back({Dlg::IDC_SAVE, L"Button", L"保存字库", kButton | WS_DISABLED, {320, 156, 90, 14}});
    phrase.controls.push_back({Dlg::IDC_APPLY, L"Button", L"应用", kButton | BS_DEFPUSHBUTTON, {320, 196, 90, 14}});
    phrase.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {320, 216, 90, 14}});

    platform::DialogTemplate wait{.id = CWaitingDialog::IDD,
                                  .caption = L"",
                                  .style = WS_POPUP | WS_BORDER,
                                  .rect = {0, 0, 160, 40},
                                  .fontName = L"宋体",
                                  .fontSize = 9};
    wait.controls.push_back({CWaitingDialog::IDC_WAIT_TEXT, L"Static", L"WAIT", kChild, {7, 5, 146, 10}});
    wait.controls.push_back({CWaitingDialog::IDC_WAIT_PROGRESS, L"msctls_progress32", L"", kChild | WS_BORDER,
                             {7, 20, 146, 12}});

    platform::ResourceTable table;
    table.dialogs.push_back(std::move(phrase));
    table.dialogs.push_back(std::move(wait));
    return table;
}

const platform::ResourceRegistration kResources(Templates());

} // namespace

namespace phrasebook {

HINSTANCE ResourceModule() {
    return kResources.Module();
}

} // namespace phrasebook
