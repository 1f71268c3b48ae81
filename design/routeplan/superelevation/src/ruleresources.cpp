// The templates of the rule editor and its pages, and the rows menu.
#include "routeplan/superelevation/rulepages.h"

#include "base/resources.h"
#include "base/winconst.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPage = WS_CHILD | WS_CAPTION;
constexpr DWORD kList = kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

const platform::ResourceRegistration kResources({
    .dialogs = {{.id = CCgPage::IDD,
                 .caption = L"超高",
                 .style = kPage,
                 .rect = {0, 0, 250, 140},
                 .fontName = L"MS Shell Dlg",
                 .fontSize = 9,
                 .controls = {{CCgPage::IDC_LIST, L"SysListView32", L"", kList, {0, 0, 250, 140}}}},
                {.id = CJkPage::IDD,
                 .caption = L"加宽",
                 .style = kPage,
                 .rect = {0, 0, 250, 140},
                 .fontName = L"MS Shell Dlg",
                 .fontSize = 9,
                 .controls = {{CJkPage::IDC_LIST, L"SysListView32", L"", kList, {0, 0, 250, 140}}}}},
    .menus = {{kRuleRowsMenu,
               {{L"规范", 0, MF_POPUP, {{L"新建", kRuleNewRowCmd}, {L"删除", kRuleDeleteRowsCmd}}}}}},
});

} // namespace
