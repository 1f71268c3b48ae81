// The templates of the wizard's frame (103) and pages (104 to 107), and the
// source files' context menu (109).
#include "workbench/wizard/wizard.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include <utility>

namespace {

// Builds the wizard's dialog templates and one menu in memory and registers them when the module
// loads. Templates fills the frame and the four pages and hands them over as one table.
// ModuleInstance then gives out the handle under which the dialogs and the menu are found, and
// each page's constructor passes it on. The control ids come from the dialog classes, so a
// template and the handlers that look its controls up must agree on them.
constexpr UINT kStatic = 0xFFFF;
// Without WS_VISIBLE a page stays unseen after it is created, until ShowPage brings it up.
constexpr DWORD kHiddenPage = WS_CHILD;

// Gives the pages one size, 203 by 202, which is also the size of the frame's IDC_PAGE_AREA. The
// controls are added by the caller.
platform::DialogTemplate Page(UINT id) {
    return {.id = id,
            .caption = L"",
            .style = kHiddenPage,
            .rect = {0, 0, 203, 202},
            .fontName = L"宋体",
            .fontSize = 9};
}

platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Frame = CDTBaseWizardDlg;
    using Company = CDTStepComChooseDlg;
    using Files = CDTStepFileChooseDlg;
    using Target = CDTStepTarvelFileDlg;

    platform::DialogTemplate frame{.id = Frame::IDD,
                                   .caption = L"其他软件数据转换向导",
                                   .style = kModal,
                                   .rect = {0, 0, 329, 234},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
    frame.controls.push_back({Frame::IDC_BANNER, L"Static", L"", kChild | SS_ETCHEDFRAME, {0, 0, 117, 210}});
    // Has no WS_VISIBLE: it only marks a place, whose rectangle OnInitDialog reads and gives to
    // each page. It ends at x 119 + 203 = 322 and y 7 + 202 = 209, where the separator line lies.
    frame.controls.push_back({Frame::IDC_PAGE_AREA, L"Static", L"", WS_CHILD, {119, 7, 203, 202}});
    frame.controls.push_back({kStatic, L"Static", L"", kChild | SS_ETCHEDHORZ, {7, 209, 315, 1}});
    // The three buttons are 50 wide and 4 apart: 164 to 214, 218 to 268 and 272 to 322, level with
    // the separator's right end (7 + 315).
    frame.controls.push_back({Frame::IDC_BACK, L"Button", L"上一步", kButton, {164, 213, 50, 14}});
    frame.controls.push_back(
        {Frame::IDC_NEXT, L"Button", L"下一步", kButton | BS_DEFPUSHBUTTON, {218, 213, 50, 14}});
    frame.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {272, 213, 50, 14}});

    platform::DialogTemplate company = Page(Company::IDD);
    company.controls.push_back(
        {kStatic, L"Static", L"这个向导将指导您将其他的软件生成的设计数据,", kChild, {7, 7, 189, 10}});
    company.controls.push_back(
        {kStatic, L"Static", L"转化成Tarvel市政道路可以识别的格式。", kChild, {7, 19, 189, 10}});
    company.controls.push_back({kStatic, L"Static", L"选择您要转换的文件类型。", kChild, {7, 37, 189, 10}});
    // WS_GROUP opens the radio group, and the order of the four buttons is the company number, 0
    // to 3. A button added or moved here shifts the value that DDX_Radio yields and must be
    // matched in the company switches.
    company.controls.push_back(
        {Company::IDC_COMPANY_TDL, L"Button", L"天正市政道路TDLv9.0", kRadio | WS_GROUP, {17, 52, 170, 10}});
    company.controls.push_back({Company::IDC_COMPANY_HINTCAD, L"Button", L"纬地", kRadio, {17, 66, 170, 10}});
    company.controls.push_back(
        {Company::IDC_COMPANY_INSTITUTE, L"Button", workbench::kInstituteName, kRadio, {17, 80, 170, 10}});
    company.controls.push_back({Company::IDC_COMPANY_EICAD, L"Button", L"EICAD", kRadio, {17, 94, 170, 10}});
    company.controls.push_back({kStatic, L"Button", L"", kGroup, {7, 112, 189, 50}});
    // Its own WS_GROUP ends the radio group above, so this box isn't counted among the companies.
    company.controls.push_back(
        {Company::IDC_USE_CHAIN, L"Button", L"关联断链文件", kCheck | WS_GROUP, {13, 122, 100, 10}});
    company.controls.push_back({kStatic, L"Static", L"断链文件:", kChild, {13, 140, 36, 8}});
    // Holds either a path or the placeholder text that page 1 shows while the box is not ticked.
    company.controls.push_back({Company::IDC_CHAIN_FILE, L"Edit", L"", kEdit, {50, 138, 120, 14}});
    company.controls.push_back({Company::IDC_BROWSE_CHAIN, L"Button", L"...", kButton, {172, 138, 18, 14}});

    platform::DialogTemplate files = Page(Files::IDD);
    files.controls.push_back({kStatic, L"Static", L"请选择源文件:", kChild, {7, 7, 189, 10}});
    // A placeholder for the property grid, which the page creates at run time over this rectangle.
    files.controls.push_back(
        {Files::IDC_GRID_FRAME, L"Static", L"", kChild | SS_ETCHEDFRAME, {7, 20, 189, 175}});

    platform::DialogTemplate target = Page(Target::IDD);
    target.controls.push_back({kStatic, L"Static", L"请选择文件存储路径和文件名:", kChild, {7, 7, 189, 10}});
    target.controls.push_back({kStatic, L"Static", L"文件存储路径:", kChild, {7, 24, 189, 10}});
    target.controls.push_back({Target::IDC_SAVE_PATH, L"Edit", L"", kEdit, {7, 36, 150, 14}});
    target.controls.push_back({Target::IDC_BROWSE_PATH, L"Button", L"选择", kButton, {161, 36, 35, 14}});
    target.controls.push_back({kStatic, L"Static", L"将生成以下文件数据:", kChild, {7, 56, 189, 10}});
    target.controls.push_back({Target::IDC_OUT_FILES, L"SysListView32", L"", kReportList, {7, 68, 189, 90}});
    target.controls.push_back(
        {Target::IDC_ADD_TO_PROJECT, L"Button", L"将生成的文件添加到当前工程", kCheck, {7, 164, 189, 10}});
    target.controls.push_back(
        {Target::IDC_PROGRESS, L"msctls_progress32", L"", kChild | WS_BORDER, {7, 180, 189, 12}});

    platform::DialogTemplate finish = Page(CDTStepFinishDlg::IDD);
    finish.controls.push_back({kStatic, L"Static", L"转换成功!", kChild, {7, 60, 189, 12}});
    finish.controls.push_back({kStatic, L"Static", L"请点击结束退出本向导!", kChild, {7, 80, 189, 12}});

    platform::ResourceTable table;
    table.dialogs.push_back(std::move(frame));
    table.dialogs.push_back(std::move(company));
    table.dialogs.push_back(std::move(files));
    table.dialogs.push_back(std::move(target));
    table.dialogs.push_back(std::move(finish));
    // The two commands sit inside a popup at position 0, because the page fetches them with
    // GetSubMenu(0) and a shortcut menu has to be a popup, not a menu bar.
    table.menus.push_back(
        {.id = Files::IDR_FILE_MENU,
         .items = {{L"文件",
                    0,
                    MF_POPUP,
                    {{L"添加文件", Files::ID_ADD_FILE}, {L"删除文件", Files::ID_DELETE_FILE}}}}});
    return table;
}

// Built during static initialization, so the table is registered before ordinary code opens a
// dialog. Another file's static initializer must not count on it, as the order between files is
// not fixed.
const platform::ResourceRegistration kResources(Templates());

} // namespace

namespace workbench {

HINSTANCE ModuleInstance() {
    return kResources.Module();
}

} // namespace workbench
