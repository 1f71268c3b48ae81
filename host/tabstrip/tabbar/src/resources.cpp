// The module's resources: the tab bar's dialog template and the tab menu.
#include "tabstrip/tabbar/cadmsgmag.h"
#include "tabstrip/tabbar/wndtab.h"

#include "base/resources.h"
#include "base/winconst.h"

namespace {

// OnRButtonDown takes submenu 0, so the commands must stay inside this one popup. Each id needs
// its entry in CWndTab's message map. The dialog lists no controls because
// CCustomDialogBar::OnCreate makes the strip itself.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = CCustomDialogBar::kTemplateId,
                 .caption = L"",
                 .style = WS_CHILD,
                 .rect = {0, 0, 330, 16},
                 .fontName = L"宋体",
                 .fontSize = 9}},
    .menus = {{CWndTab::kMenuId,
               {{L"",
                 0,
                 MF_POPUP,
                 {{L"关闭(&C)", CWndTab::kCloseCommand},
                  {L"保存(&S)", CWndTab::kSaveCommand},
                  {L"全部保存(&V)", CWndTab::kSaveAllCommand},
                  {L"标签按名字升序排列(&U)", CWndTab::kSortUpCommand},
                  {L"标签按名字降序排列(&D)", CWndTab::kSortDownCommand}}}}}},
});

} // namespace
