// The templates of the rule editor and its pages, and the rows menu.
#include "routeplan/superelevation/ruledlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"

namespace {

using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kDropList;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kModal;
using platform::dialogstyle::kPage;
using platform::dialogstyle::kReportList;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CRuleDlg::IDD,
          .caption = L"超高加宽规范扩充",
          .style = kModal,
          .rect = {0, 0, 400, 260},
          .fontName = L"MS Shell Dlg",
          .fontSize = 9,
          .controls =
              {{0xFFFF, L"Static", L"道路等级", kChild, {7, 9, 40, 8}},
               {CRuleDlg::IDC_GRADE,
                L"ComboBox",
                L"",
                kDropList,
                {50, 7, 80, 120}},
               {0xFFFF, L"Static", L"设计车速", kChild, {140, 9, 40, 8}},
               {CRuleDlg::IDC_SPEED,
                L"ComboBox",
                L"",
                kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                {183, 7, 60, 120}},
               {0xFFFF, L"Static", L"极限最小半径", kChild, {7, 28, 50, 8}},
               {CRuleDlg::IDC_LM, L"Edit", L"", kEdit, {60, 26, 60, 12}},
               {0xFFFF, L"Static", L"一般最小半径", kChild, {130, 28, 50, 8}},
               {CRuleDlg::IDC_NM, L"Edit", L"", kEdit, {183, 26, 60, 12}},
               {CRuleDlg::IDC_MAX_SUPER_LABEL, L"Static", L"最大超高横坡(一般)", kChild, {7, 46, 70, 8}},
               {CRuleDlg::IDC_MAX_SUPER, L"Edit", L"", kEdit, {80, 44, 50, 12}},
               {CRuleDlg::IDC_SNOW_LABEL, L"Static", L"积雪", kChild, {135, 46, 20, 8}},
               {CRuleDlg::IDC_MAX_SUPER_SNOW, L"Edit", L"", kEdit, {160, 44, 50, 12}},
               {0xFFFF, L"Button", L"不设超高的最小半径", kGroup, {250, 4, 143, 56}},
               {CRuleDlg::IDC_NSM_LABEL, L"Static", L"路拱≤2%：", kChild, {256, 20, 50, 8}},
               {CRuleDlg::IDC_NSM, L"Edit", L"", kEdit, {310, 18, 76, 12}},
               {CRuleDlg::IDC_NSM2_LABEL, L"Static", L"路拱＞2%：", WS_CHILD | SS_LEFT, {256, 40, 50, 8}},
               {CRuleDlg::IDC_NSM2,
                L"Edit",
                L"",
                kEdit & ~WS_VISIBLE,
                {310, 38, 76, 12}},
               {CRuleDlg::IDC_FRAME, L"Static", L"", kChild, {7, 64, 386, 168}},
               {CRuleDlg::IDC_DELETE_SPEED,
                L"Button",
                L"删除该车速有关信息",
                kButton,
                {7, 239, 90, 14}},
               {IDOK, L"Button", L"扩充", kButton | BS_DEFPUSHBUTTON, {286, 239, 50, 14}},
               {IDCANCEL, L"Button", L"退出", kButton, {343, 239, 50, 14}}}},
         {.id = CCgPage::IDD,
          .caption = L"超高",
          .style = kPage,
          .rect = {0, 0, 250, 140},
          .fontName = L"MS Shell Dlg",
          .fontSize = 9,
          .controls = {{CCgPage::IDC_LIST, L"SysListView32", L"", kReportList, {0, 0, 250, 140}}}},
         {.id = CJkPage::IDD,
          .caption = L"加宽",
          .style = kPage,
          .rect = {0, 0, 250, 140},
          .fontName = L"MS Shell Dlg",
          .fontSize = 9,
          .controls = {{CJkPage::IDC_LIST, L"SysListView32", L"", kReportList, {0, 0, 250, 140}}}}},
    .menus = {{kRuleRowsMenu,
               {{L"规范", 0, MF_POPUP, {{L"新建", kRuleNewRowCmd}, {L"删除", kRuleDeleteRowsCmd}}}}}},
});

} // namespace
