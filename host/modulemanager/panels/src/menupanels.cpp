// The menu panels: their item tables, their menus and toolbar images, the
// four panel windows and the single instance of each kind.
#include "modulemanager/panels/menupanels.h"

#include "modulemanager/modules/sendcommand.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "win/cursor.h"
#include "win/msgbox.h"
#include "win/window.h"
#include "win/windowpos.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>
#include <string_view>

namespace modulemanager::panels {
namespace {

using modules::Panel;

constexpr PanelMenuItem kInterchangeItems[] = {
    {32768, L"配置", L"加载互通式立交设计", L"icload"},
    {36769, L"配置", L"卸载互通式立交设计", L"icunload"},
    {36772, L"导线法", L"基本型...", L"jbxqx"},
    {36773, L"导线法", L"圆弧...", L"Ic_Arc"},
    {36774, L"导线法", L"同向复曲线...", L"txfqx"},
    {36775, L"导线法", L"凸形曲线...", L"txqx"},
    {36776, L"导线法", L"回头曲线...", L"htqx"},
    {36777, L"积木法", L"直线单元...", L"ic_AeamLine"},
    {36779, L"积木法", L"圆弧单元...", L"Ic_AeamArc"},
    {36778, L"积木法", L"缓和曲线单元...", L"ic_AeamClothoid"},
    {36780, L"积木法", L"两缓和曲线加圆...", L"ic_LinkClothoid"},
    {36781, L"基本线元法", L"直圆型...", L"Ic_ZY"},
    {36782, L"基本线元法", L"卵型...", L"Ic_L"},
    {36783, L"基本线元法", L"S型...", L"Ic_S"},
    {36784, L"基本线元法", L"C型...", L"Ic_C"},
    {36785, L"扩展线元法", L"直圆圆...", L"zyy"},
    {36786, L"扩展线元法", L"圆直圆...", L"yzy"},
    {36787, L"扩展线元法", L"直圆直...", L"zyz"},
    {36788, L"扩展线元法", L"圆圆圆...", L"yyy"},
    {36789, L"辅助工具", L"直接式变速车道...", L"ic_VSLane"},
    {36790, L"辅助工具", L"端部圆角...", L"ic_Fillet"},
    {36791, L"辅助工具", L"通用查询编辑", L"CX"},
    {32829, L"路线标注", L"图层管理", L"IcDim_ManageLayer"},
    {32814, L"路线标注", L"特征点标注字符设置", L"IcDim_PPCPointSet"},
    {0, L"路线标注", nullptr, nullptr},
    {32815, L"路线标注", L"交点标注", L"IcDim_InterPt"},
    {32816, L"路线标注", L"平曲线参数标注", L"IcDim_PCCParam"},
    {32817, L"路线标注", L"路线标注", L"IcDim_Route"},
    {0, L"路线标注", nullptr, nullptr},
    {32818, L"路线标注", L"标注路线名称", L"IcDim_RoadName"},
    {32819, L"路线标注", L"标剖面线", L"IcDim_SectionLine"},
    {32820, L"路线标注", L"单桩标注", L"IcDim_SingleStake"},
    {0, L"路线标注", nullptr, nullptr},
    {32821, L"路线标注", L"单桩查询与标注", L"IcDim_QueryAndDimOneStake"},
    {32822, L"路线标注", L"标注十字坐标", L"IcDim_CrossWire"},
    {32823, L"路线标注", L"标注任意点桩号和坐标", L"IcDim_OneStakeAndCoord"},
    {32824, L"路线标注", L"标注桩号与高程", L"IcDim_OneStakeAndElev"},
    {32825, L"路线标注", L"标注路线交叉点桩号", L"IcDim_RouteInterPt"},
    {32826, L"路线标注", L"标注桩号距离", L"IcDim_StakeDist"},
    {32827, L"路线标注", L"标注道路方向标", L"IcDim_RoadDirection"},
    {0, L"路线标注", nullptr, nullptr},
    {32828, L"路线标注", L"标注实体管理", L"IcDim_ManageDimEntity"},
    {36792, L"帮助", L"帮助", L"ichelp"},
    {36793, L"帮助", L"关于...", L"icAbout"},
};
constexpr PanelMenuItem kOldRoadItems[] = {
    {32777, L"配置", L"加载旧路改造设计", L"Plvload"},
    {32769, L"配置", L"卸载旧路改造设计", L"Plvunload"},
    {32770, L"设置", L"图层设置...", L"PlvLayerSettings"},
    {32771, L"设置", L"工程量设置...", L"PlvSettings"},
    {32781, L"设置", L"标注设置", L"PlvDimSettings"},
    {32774, L"工程量", L"面积类定义...", L"PlvAreaDef"},
    {32775, L"工程量", L"长度类定义...", L"PlvCurveDef"},
    {32776, L"工程量", L"个体类定义...", L"PlvUnitDef"},
    {32782, L"工程量", L"工程量标注", L"PlvDim"},
    {0, L"工程量", nullptr, nullptr},
    {32794, L"工程量", L"综合管理...", L"PlvMgr"},
    {32778, L"工程量", L"图案填充", L"PlvHatch"},
    {32779, L"工程量", L"关闭填充", L"PlvOffHatch"},
    {32780, L"工程量", L"工程量统计...", L"PlvTotal"},
    {32795, L"工程量", L"绘制图例表...", L"PlvLegend"},
    {32796, L"编辑", L"面积类编辑...", L"PlvAreaEdit"},
    {32784, L"编辑", L"长度类编辑...", L"PlvCurveEdit"},
    {32785, L"编辑", L"个体类编辑...", L"PlvUnitEdit"},
    {32797, L"编辑", L"通用查询编辑", L"cx"},
    {32798, L"纵断", L"纵断面设计...", L"PlvZdsqxsj"},
    {32788, L"纵断", L"纵断面绘制...", L"zdhzNew"},
    {32789, L"横断", L"标准土方断面定义...", L"PlvHdbzdm"},
    {32790, L"横断", L"横断面计算绘图...", L"PlvHdmjsht_new"},
    {32791, L"工具", L"开启动态查询", L"ATTRSHOWON"},
    {32792, L"帮助", L"帮助", L"Plvhelp"},
    {32793, L"帮助", L"关于...", L"PlvAbout"},
};
constexpr PanelMenuItem kZigzagGutterItems[] = {
    {32784, L"配置", L"加载锯齿形街沟", L"ZZCLOAD"},
    {32785, L"配置", L"卸载锯齿形街沟", L"ZZCUNLOAD"},
    {32786, nullptr, L"街沟设计", L"zzcdesign"},
    {32787, nullptr, L"平面绘制", L"pmzzc"},
    {32788, nullptr, L"帮助", L"ZZChelp"},
};
constexpr PanelMenuItem kTrafficItems[] = {
    {32832, L"配置", L"加载Tarvel交通设施设计", L"TRAFFICLOAD"},
    {32833, L"配置", L"卸载Tarvel交通设施设计", L"TRAFFICUNLOAD"},
    {32834, L"标志›警告标志", L"一般警告标志...", L"BZ_WARNING_GENERAL"},
    {0, L"标志›警告标志", nullptr, nullptr},
    {32985, L"标志›警告标志", L"避险车道...", L"bz_warning_escapeway"},
    {32986, L"标志›警告标志", L"叉形符号...", L"bz_warning_xstyle"},
    {32987, L"标志›警告标志", L"建议速度标志", L"bz_traffic_warning_advicespeed"},
    {32988, L"标志›禁令标志", L"一般禁令标志...", L"bz_prohibition_general"},
    {0, L"标志›禁令标志", nullptr, nullptr},
    {32989, L"标志›禁令标志", L"停车让行...", L"bz_prohibition_stop"},
    {32990, L"标志›禁令标志", L"减速让行...", L"bz_prohibition_yield"},
    {32991, L"标志›禁令标志", L"区域禁止及解除...", L"bz_prohibition_area"},
    {32992, L"标志›指示标志", L"圆形指示标志...", L"bz_indication_circle"},
    {32993, L"标志›指示标志", L"矩形指示标志...", L"bz_indication_rect"},
    {32994, L"标志", L"告示标志...", L"bz_notify_general"},
    {32995, L"标志›指路标志", L"一般指路标志...", L"bz_directions_general"},
    {0, L"标志›指路标志", nullptr, nullptr},
    {32996, L"标志›指路标志", L"交叉口预告标志1...", L"bz_traffic_crosscaveatl"},
    {32997, L"标志›指路标志", L"交叉口预告标志2...", L"bz_traffic_crosscaveat2"},
    {32998, L"标志›指路标志", L"交叉口预告标志3...", L"bz_traffic_crosscaveat3"},
    {32999, L"标志›指路标志", L"交叉口预告标志4...", L"bz_traffic_crosscaveat4"},
    {33000, L"标志›指路标志", L"交叉口预告标志5...", L"bz_traffic_crosscaveat5"},
    {33001, L"标志›指路标志", L"交叉口预告标志6...", L"bz_traffic_crosscaveat6"},
    {0, L"标志›指路标志", nullptr, nullptr},
    {33002, L"标志›指路标志", L"十字交叉路口标志...", L"bz_traffic_crossadvance"},
    {33003, L"标志›指路标志", L"丁字交叉路口标志...", L"bz_traffic_tadvance"},
    {33004, L"标志›指路标志", L"Y型交叉路口标志...", L"bz_traffic_yadvance"},
    {33005, L"标志›指路标志", L"环形交叉路口标志...", L"bz_traffic_roundadvance"},
    {33006, L"标志›指路标志", L"分岔处标志...", L"bz_traffic_Crotch"},
    {0, L"标志›指路标志", nullptr, nullptr},
    {33007, L"标志›指路标志", L"公路编号标志...", L"bz_Traffic_RoadNum"},
    {33008, L"标志›指路标志", L"街道名称标志...", L"bz_Traffic_StreetName"},
    {33009, L"标志›指路标志", L"路名牌标志...", L"bz_Traffic_RoadName"},
    {33010, L"标志›指路标志", L"地点距离标志...", L"bz_Traffic_AddressDist"},
    {33011, L"标志›指路标志", L"地点指引标志...", L"bz_Traffic_PlaceName"},
    {0, L"标志›指路标志", nullptr, nullptr},
    {33012, L"标志›指路标志", L"隧道出口距离预告标志...", L"bz_Traffic_TunnelDist"},
    {33013, L"标志›指路标志", L"横向线形诱导标...", L"bz_Traffic_Leaderline"},
    {33014, L"标志›指路标志", L"竖向线形诱导标...", L"bz_Traffic_PerpLeaderline"},
    {33015, L"标志›指路标志", L"里程牌...", L"bz_traffic_milepost"},
    {33016, L"标志›高速公路标志", L"高速公路编号标志...", L"bz_Traffic_HighWayNum"},
    {33017, L"标志›高速公路标志", L"高速公路命名编号标志...", L"bz_Traffic_HighWayNameNum"},
    {0, L"标志›高速公路标志", nullptr, nullptr},
    {33018, L"标志›高速公路标志", L"入口预告标志1...", L"bz_traffic_EntranceCaveat1"},
    {33019, L"标志›高速公路标志", L"入口预告标志2...", L"bz_traffic_EntranceCaveat2"},
    {33020, L"标志›高速公路标志", L"入口预告标志3...", L"bz_traffic_EntranceCaveat3"},
    {33021, L"标志›高速公路标志", L"地点方向标志1...", L"bz_traffic_LocusDirection1"},
    {33022, L"标志›高速公路标志", L"地点方向标志2...", L"bz_traffic_LocusDirection2"},
    {33023, L"标志›高速公路标志", L"下一出口预告标志...", L"bz_Traffic_NextExport"},
    {33024, L"标志›高速公路标志", L"出口编号标志...", L"bz_Traffic_ExportNum"},
    {33025, L"标志›高速公路标志", L"出口预告标志1...", L"bz_traffic_ExprotCaveat1"},
    {33026, L"标志›高速公路标志", L"出口预告标志2...", L"bz_traffic_export_caveat2"},
    {33027, L"标志›高速公路标志", L"出口标志1...", L"bz_Traffic_Export1"},
    {33028, L"标志›高速公路标志", L"出口标志2...", L"bz_Traffic_Export2"},
    {0, L"标志›高速公路标志", nullptr, nullptr},
    {33029, L"标志›高速公路标志", L"高速公路起点标志...", L"bz_traffic_guide_highway_entrance"},
    {33030, L"标志›高速公路标志", L"高速公路终点预告标志...", L"bz_traffic_guide_end_caveat"},
    {33031, L"标志›高速公路标志", L"终点提示标志...", L"bz_Traffic_EndPrompt"},
    {33032, L"标志›高速公路标志", L"高速公路终点标志...", L"bz_traffic_guide_highway_end"},
    {33033, L"标志›高速公路标志", L"车距确认标志1...", L"bz_traffic_distance1"},
    {33034, L"标志›高速公路标志", L"车距确认标志2...", L"bz_traffic_distance2"},
    {33035, L"标志›高速公路标志", L"车距确认标志3...", L"bz_traffic_distance3"},
    {33036, L"标志›高速公路标志", L"特殊天气建议速度标志...", L"bz_traffic_special_weather"},
    {33037, L"标志›高速公路标志", L"ETC车道指示标志...", L"bz_Traffic_ETCRoadWay"},
    {33038, L"标志›高速公路标志", L"收费站...", L"bz_traffic_tollgate"},
    {33039, L"标志›高速公路标志", L"服务区预告标志...", L"bz_Traffic_ServiceArea"},
    {33040, L"标志›高速公路标志", L"停车区预告标志...", L"bz_Traffic_ParkingArea"},
    {33041, L"标志›高速公路标志", L"停车场预告标志...", L"bz_Traffic_ParkingPot"},
    {33042, L"标志›高速公路标志", L"爬坡车道标志...", L"bz_Traffic_ClimbLane"},
    {33043, L"标志", L"旅游区标志...", L"bz_traffic_tourism"},
    {33044, L"标志", L"辅助标志...", L"bz_traffic_assistant"},
    {33045, L"标志", L"信号灯...", L"jjss_bz_xhd"},
    {33046, L"标志", L"自定义标志...", L"bz_traffic_customsigns"},
    {0, L"标志", nullptr, nullptr},
    {33047, L"标志", L"标志图库...", L"bz_traffic_manage"},
    {33048, L"标志", L"标志编辑...", L"bz_traffic_edit"},
    {33049, L"标线", L"标线综合绘制...", L"bx_traffic_mainmark"},
    {33050, L"标线›指示标线", L"人行横道线...", L"bx_traffic_crosswalk"},
    {33051, L"标线›指示标线", L"人行横道预告标志...", L"bx_traffic_crosswalkpre"},
    {33052, L"标线›指示标线", L"车距确认线...", L"bx_traffic_cjqrx"},
    {33053, L"标线›指示标线", L"停车位标线...", L"bx_traffic_parkingspace"},
    {33054, L"标线›指示标线", L"导向箭头...", L"bx_traffic_guidearrow"},
    {33055, L"标线›指示标线", L"路面图形标记...", L"bx_traffic_roadpicture"},
    {33056, L"标线›警告标线", L"减速标线...", L"bx_traffic_slowdown"},
    {33057, L"标线", L"突起路标...", L"bx_traffic_bulgeroadmark"},
    {33058, L"标线", L"轮廓标...", L"bx_traffic_contourmark"},
    {0, L"标线", nullptr, nullptr},
    {33059, L"标线", L"路面斜线填充...", L"bx_traffic_roadhatch"},
    {33060, L"标线", L"标线图集...", L"bx_traffic_markpicture"},
    {33061, L"标线", L"识别自定义标线...", L"bx_traffic_custommark"},
    {0, L"标线", nullptr, nullptr},
    {33062, L"标线", L"高隔离栏杆", L"jtss_bx_fence"},
    {33068, L"标线", L"矮隔离栏杆", L"jtss_bx_fence1"},
    {33063, L"统计", L"标志统计...", L"bz_traffic_amount"},
    {33064, L"统计", L"标线统计...", L"bx_traffic_markamount"},
    {33065, L"工具", L"关联标志杆...", L"bz_Assoicate_SignPole"},
    {33066, L"工具", L"路面文字工具...", L"bx_traffic_roadtext"},
    {33067, L"帮助", L"帮助", L"bx_traffic_help"},
    {33070, L"帮助", L"关于...", L"TRAFFICABOUT"},
};

// Toolbar images in image order: 204 for the old-road menu, 205 for the
// interchange menu.
constexpr UINT kOldRoadToolbar[] = {32770, 32771, 32774, 32775, 32776, 32794, 32778, 32779, 32780, 32795, 32796,
                                    32784, 32785, 32797, 32798, 32788, 32789, 32792, 32793, 32781, 32782};
constexpr UINT kInterchangeToolbar[] = {36772, 36773, 36775, 36776, 36777, 36779, 36778, 36780, 36781, 36782, 36783,
                                        36784, 36785, 36786, 36787, 36788, 36789, 36790, 36791, 36792, 36793};

struct PanelKind {
    UINT dialog;
    const wchar_t* caption;
    platform::DialogRect rect;
    WORD fontSize;
    UINT icon;
    UINT menu;
    UINT toolbar; // 0: none
    std::span<const PanelMenuItem> items;
    // A mouse move over the client area makes the panel active.
    bool followsClientArea;
    // A position change of exactly SWP_SHOWWINDOW shows the panel again.
    bool showsAgain;
};

// In the order of modules::Panel.
const PanelKind kKinds[] = {
    {203, L"Tarvel旧路改造(KV-PELVA)", {0, 0, 230, 17}, 8, 201, 203, 204, kOldRoadItems, false, false},
    {202, L"Tarvel互通立交(KV-YUX)", {0, 0, 316, 17}, 8, 200, 204, 205, kInterchangeItems, true, false},
    {204, L"锯齿形街沟设计模块", {0, 0, 198, 20}, 7, 202, 205, 0, kZigzagGutterItems, false, true},
    {207, L"Tarvel交通设施设计(KV-QEL)", {0, 0, 198, 20}, 7, 208, 206, 0, kTrafficItems, false, false},
};

const PanelKind& KindOf(Panel panel) {
    return kKinds[static_cast<int>(panel)];
}

constexpr int kPanelHeight = 50;
// The band below the top edge where the caption or menu bar activates the
// panels that ignore their client area.
constexpr int kFocusBand = 40;
// WM_SIZING edges that move the top.
constexpr WPARAM kSizeTop = 3;
constexpr WPARAM kSizeTopLeft = 4;
constexpr WPARAM kSizeTopRight = 5;
// WM_NCMOUSEMOVE hit tests of the menu bar.
constexpr WPARAM kHitMenu = 5;
constexpr const wchar_t* kBoxCaption = L"Tarvel市政提示";
constexpr std::wstring_view kLevelMark = L"›";

// The menu bar's tree built from the items' popup paths, in first-seen order.
void AddItem(std::vector<platform::MenuItemTemplate>& level, std::wstring_view path, const PanelMenuItem& item) {
    if (path.empty()) {
        if (item.id == 0)
            level.push_back({L"", 0, MF_SEPARATOR});
        else
            level.push_back({item.label, item.id, 0});
        return;
    }
    const size_t mark = path.find(kLevelMark);
    const std::wstring_view name = path.substr(0, mark);
    const std::wstring_view rest = mark == std::wstring_view::npos ? L"" : path.substr(mark + kLevelMark.size());
    // Only the last popup of the level is continued: a popup that comes back
    // after other entries is a new one.
    if (level.empty() || !(level.back().flags & MF_POPUP) || level.back().text != name)
        level.push_back({std::wstring(name), 0, MF_POPUP});
    AddItem(level.back().popup, rest, item);
}

platform::ResourceTable PanelTemplates() {
    platform::ResourceTable table;
    for (const PanelKind& kind : kKinds) {
        table.dialogs.push_back({.id = kind.dialog,
                                 .caption = kind.caption,
                                 .style = platform::dialogstyle::kSizable,
                                 .rect = kind.rect,
                                 .fontName = L"宋体",
                                 .fontSize = kind.fontSize});
        platform::MenuTemplate menu{kind.menu, {}};
        for (const PanelMenuItem& item : kind.items) AddItem(menu.items, item.popup ? item.popup : L"", item);
        table.menus.push_back(std::move(menu));
    }
    return table;
}

const platform::ResourceRegistration kPanelResources(PanelTemplates());

CMenuPanel* g_panels[std::size(kKinds)] = {};

CMenuPanel* MakePanel(Panel panel, CWnd* parent) {
    return new (std::nothrow) CMenuPanel(panel, parent);
}
PanelMaker g_maker = MakePanel;

void FailureBox(const wchar_t* text) {
    ::MessageBox(adsw_acadMainWnd(), text, kBoxCaption, MB_TASKMODAL);
}

} // namespace

std::span<const PanelMenuItem> PanelMenuItems(Panel panel) {
    return KindOf(panel).items;
}

const wchar_t* PanelCommand(Panel panel, UINT id) {
    if (id == 0) return nullptr;
    for (const PanelMenuItem& item : KindOf(panel).items)
        if (item.id == id) return item.command;
    return nullptr;
}

BOOL CPanelMenu::LoadToolbar(UINT toolbarId) {
    m_images.clear();
    if (toolbarId == 204)
        m_images.assign(std::begin(kOldRoadToolbar), std::end(kOldRoadToolbar));
    else if (toolbarId == 205)
        m_images.assign(std::begin(kInterchangeToolbar), std::end(kInterchangeToolbar));
    return m_images.empty() ? FALSE : TRUE;
}

int CPanelMenu::ImageOf(UINT id) const {
    const auto at = std::find(m_images.begin(), m_images.end(), id);
    return at == m_images.end() ? -1 : static_cast<int>(at - m_images.begin());
}

BEGIN_MESSAGE_MAP(CMenuPanel, CAcUiDialog)
ON_WM_MOUSEMOVE()
ON_WM_CLOSE()
ON_MESSAGE(WM_NCMOUSEMOVE, &CMenuPanel::OnNcMouseMoveMessage)
ON_MESSAGE(WM_SIZING, &CMenuPanel::OnSizingMessage)
ON_MESSAGE(WM_WINDOWPOSCHANGED, &CMenuPanel::OnWindowPosChangedMessage)
END_MESSAGE_MAP()

CMenuPanel::CMenuPanel(Panel panel, CWnd* parent)
    : CAcUiDialog(KindOf(panel).dialog, parent, kPanelResources.Module()), m_panel(panel) {}

BOOL CMenuPanel::CreatePanel() {
    return Create(KindOf(m_panel).dialog, m_pParentWnd);
}

BOOL CMenuPanel::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const PanelKind& kind = KindOf(m_panel);
    if (HICON icon = ::LoadIcon(kPanelResources.Module(), MAKEINTRESOURCE(kind.icon))) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    CRect place;
    GetWindowRect(&place);
    MoveWindow(place.left, place.top, place.Width(), kPanelHeight);
    m_nFixedHeight = kPanelHeight;

    acDocManager->pushResourceHandle(kPanelResources.Module());
    m_menu.LoadMenu(kind.menu);
    if (kind.toolbar != 0) m_menu.LoadToolbar(kind.toolbar);
    m_menu.SetMenuDrawMode(0);
    SetMenu(&m_menu);
    acDocManager->popResourceHandle();
    return TRUE;
}

// Escape never closes a panel; three of them ignore the pointer over their
// client area.
BOOL CMenuPanel::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    if (msg->message == WM_MOUSEMOVE && msg->hwnd == m_hWnd && !KindOf(m_panel).followsClientArea) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

BOOL CMenuPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0 && HIWORD(wParam) == 0)
        if (const wchar_t* command = PanelCommand(m_panel, LOWORD(wParam))) {
            modules::SendCommandToDocument(command);
            return TRUE;
        }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

void CMenuPanel::FollowMouse() {
    if (!m_bFollowMouse) return;
    m_bKeepFocus = true;
    SetActiveWindow();
}

void CMenuPanel::OnMouseMove(UINT flags, CPoint point) {
    FollowMouse();
    CAcUiDialog::OnMouseMove(flags, point);
}

LRESULT CMenuPanel::OnNcMouseMoveMessage(WPARAM hitTest, LPARAM point) {
    bool follow = KindOf(m_panel).followsClientArea;
    if (!follow && (hitTest == HTCAPTION || hitTest == kHitMenu)) {
        CRect place;
        GetWindowRect(&place);
        follow = static_cast<short>(HIWORD(point)) - place.top <= kFocusBand;
    }
    if (follow) FollowMouse();
    return Default();
}

LRESULT CMenuPanel::OnAcadKeepFocus(WPARAM, LPARAM) {
    if (!m_bFollowMouse) return 0;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect place;
    GetWindowRect(&place);
    if (!place.PtInRect(cursor)) m_bKeepFocus = false;
    return m_bKeepFocus ? TRUE : FALSE;
}

LRESULT CMenuPanel::OnSizingMessage(WPARAM edge, LPARAM rect) {
    RECT* dragged = reinterpret_cast<RECT*>(rect);
    if (dragged == nullptr) return TRUE;
    if (edge == kSizeTop || edge == kSizeTopLeft || edge == kSizeTopRight)
        dragged->top = dragged->bottom - m_nFixedHeight;
    else
        dragged->bottom = dragged->top + m_nFixedHeight;
    return TRUE;
}

LRESULT CMenuPanel::OnWindowPosChangedMessage(WPARAM, LPARAM pos) {
    const LRESULT result = Default();
    const WINDOWPOS* change = reinterpret_cast<const WINDOWPOS*>(pos);
    if (KindOf(m_panel).showsAgain && change != nullptr && change->flags == SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
    return result;
}

// Ends the panel as OK ends a host dialog; the object stays until the next
// show operation or the module's unloading.
void CMenuPanel::OnClose() {
    CAcUiDialog::OnOK();
}

CMenuPanel* PanelOf(Panel panel) {
    return g_panels[static_cast<int>(panel)];
}

PanelMaker SetPanelMaker(PanelMaker maker) {
    PanelMaker previous = g_maker;
    g_maker = maker != nullptr ? maker : MakePanel;
    return previous;
}

void ClosePanel(Panel panel) {
    CMenuPanel*& slot = g_panels[static_cast<int>(panel)];
    if (slot == nullptr) return;
    if (slot->IsWindow()) slot->DestroyWindow();
    delete slot;
    slot = nullptr;
}

void CloseAllPanelWindows() {
    for (int kind = 0; kind < static_cast<int>(std::size(kKinds)); ++kind) ClosePanel(static_cast<Panel>(kind));
}

void ShowPanel(Panel panel) {
    ClosePanel(panel);
    CMenuPanel* made = g_maker(panel, CWnd::FromHandle(adsw_acadMainWnd()));
    if (made == nullptr) {
        FailureBox(L"系统资源不足,不能创建对话框!");
        return;
    }
    g_panels[static_cast<int>(panel)] = made;
    acDocManager->pushResourceHandle(kPanelResources.Module());
    if (made->CreatePanel()) {
        made->SetForegroundWindow();
        made->ShowWindow(SW_SHOW);
    } else {
        delete made;
        g_panels[static_cast<int>(panel)] = nullptr;
        FailureBox(L"创建对话框失败!");
    }
    acDocManager->popResourceHandle();
}

} // namespace modulemanager::panels
