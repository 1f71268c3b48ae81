// The menu panels: their item tables against the list the product gives,
// their menus and toolbar images, one panel of each kind, sizing at a fixed
// height, Escape and the close box, the items typing their commands, the
// focus following the pointer and the two failure boxes.
#include "managertest.h"

#include "modulemanager/panels/autoloaddlg.h"
#include "modulemanager/panels/menupanels.h"

#include "modulemanager/modules/sendcommand.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "ed/acedcmd.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/driver.h"
#include "win/window.h"
#include "win/windowpos.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace modulemanager::test {
namespace {

using modules::Panel;
using panels::CMenuPanel;
using panels::PanelOf;

// One expected menu row. The pointers refer to string literals, so rows can be copied freely into
// the per-panel lists. An identifier is unique within its panel only: 32784 is 长度类编辑... in the
// old-road panel and 加载锯齿形街沟 in the zigzag one, so the panel has to be part of a lookup.
struct GoldenItem {
    Panel panel;
    UINT id;
    // The path of menus above the item, with › between levels, as in 标志›警告标志. An empty string, not
    // null, stands for an item that sits directly on the menu bar.
    const wchar_t* popup;
    const wchar_t* label;
    // The text without the escapes in front or the space behind that sending adds. The comparison
    // is exact, so letter case counts: the interchange panel has CX where the old-road panel has
    // cx.
    const wchar_t* command;
};
// Every item that types a command, panel by panel in menu order.
const GoldenItem kGolden[] = {
    {Panel::Interchange, 32768, L"配置", L"加载互通式立交设计", L"icload"},
    {Panel::Interchange, 36769, L"配置", L"卸载互通式立交设计", L"icunload"},
    {Panel::Interchange, 36772, L"导线法", L"基本型...", L"jbxqx"},
    {Panel::Interchange, 36773, L"导线法", L"圆弧...", L"Ic_Arc"},
    {Panel::Interchange, 36774, L"导线法", L"同向复曲线...", L"txfqx"},
    {Panel::Interchange, 36775, L"导线法", L"凸形曲线...", L"txqx"},
    {Panel::Interchange, 36776, L"导线法", L"回头曲线...", L"htqx"},
    {Panel::Interchange, 36777, L"积木法", L"直线单元...", L"ic_AeamLine"},
    {Panel::Interchange, 36779, L"积木法", L"圆弧单元...", L"Ic_AeamArc"},
    {Panel::Interchange, 36778, L"积木法", L"缓和曲线单元...", L"ic_AeamClothoid"},
    {Panel::Interchange, 36780, L"积木法", L"两缓和曲线加圆...", L"ic_LinkClothoid"},
    {Panel::Interchange, 36781, L"基本线元法", L"直圆型...", L"Ic_ZY"},
    {Panel::Interchange, 36782, L"基本线元法", L"卵型...", L"Ic_L"},
    {Panel::Interchange, 36783, L"基本线元法", L"S型...", L"Ic_S"},
    {Panel::Interchange, 36784, L"基本线元法", L"C型...", L"Ic_C"},
    {Panel::Interchange, 36785, L"扩展线元法", L"直圆圆...", L"zyy"},
    {Panel::Interchange, 36786, L"扩展线元法", L"圆直圆...", L"yzy"},
    {Panel::Interchange, 36787, L"扩展线元法", L"直圆直...", L"zyz"},
    {Panel::Interchange, 36788, L"扩展线元法", L"圆圆圆...", L"yyy"},
    {Panel::Interchange, 36789, L"辅助工具", L"直接式变速车道...", L"ic_VSLane"},
    {Panel::Interchange, 36790, L"辅助工具", L"端部圆角...", L"ic_Fillet"},
    {Panel::Interchange, 36791, L"辅助工具", L"通用查询编辑", L"CX"},
    {Panel::Interchange, 32829, L"路线标注", L"图层管理", L"IcDim_ManageLayer"},
    {Panel::Interchange, 32814, L"路线标注", L"特征点标注字符设置", L"IcDim_PPCPointSet"},
    {Panel::Interchange, 32815, L"路线标注", L"交点标注", L"IcDim_InterPt"},
    {Panel::Interchange, 32816, L"路线标注", L"平曲线参数标注", L"IcDim_PCCParam"},
    {Panel::Interchange, 32817, L"路线标注", L"路线标注", L"IcDim_Route"},
    {Panel::Interchange, 32818, L"路线标注", L"标注路线名称", L"IcDim_RoadName"},
    {Panel::Interchange, 32819, L"路线标注", L"标剖面线", L"IcDim_SectionLine"},
    {Panel::Interchange, 32820, L"路线标注", L"单桩标注", L"IcDim_SingleStake"},
    {Panel::Interchange, 32821, L"路线标注", L"单桩查询与标注", L"IcDim_QueryAndDimOneStake"},
    {Panel::Interchange, 32822, L"路线标注", L"标注十字坐标", L"IcDim_CrossWire"},
    {Panel::Interchange, 32823, L"路线标注", L"标注任意点桩号和坐标", L"IcDim_OneStakeAndCoord"},
    {Panel::Interchange, 32824, L"路线标注", L"标注桩号与高程", L"IcDim_OneStakeAndElev"},
    {Panel::Interchange, 32825, L"路线标注", L"标注路线交叉点桩号", L"IcDim_RouteInterPt"},
    {Panel::Interchange, 32826, L"路线标注", L"标注桩号距离", L"IcDim_StakeDist"},
    {Panel::Interchange, 32827, L"路线标注", L"标注道路方向标", L"IcDim_RoadDirection"},
    {Panel::Interchange, 32828, L"路线标注", L"标注实体管理", L"IcDim_ManageDimEntity"},
    {Panel::Interchange, 36792, L"帮助", L"帮助", L"ichelp"},
    {Panel::Interchange, 36793, L"帮助", L"关于...", L"icAbout"},
    {Panel::OldRoad, 32777, L"配置", L"加载旧路改造设计", L"Plvload"},
    {Panel::OldRoad, 32769, L"配置", L"卸载旧路改造设计", L"Plvunload"},
    {Panel::OldRoad, 32770, L"设置", L"图层设置...", L"PlvLayerSettings"},
    {Panel::OldRoad, 32771, L"设置", L"工程量设置...", L"PlvSettings"},
    {Panel::OldRoad, 32781, L"设置", L"标注设置", L"PlvDimSettings"},
    {Panel::OldRoad, 32774, L"工程量", L"面积类定义...", L"PlvAreaDef"},
    {Panel::OldRoad, 32775, L"工程量", L"长度类定义...", L"PlvCurveDef"},
    {Panel::OldRoad, 32776, L"工程量", L"个体类定义...", L"PlvUnitDef"},
    {Panel::OldRoad, 32782, L"工程量", L"工程量标注", L"PlvDim"},
    {Panel::OldRoad, 32794, L"工程量", L"综合管理...", L"PlvMgr"},
    {Panel::OldRoad, 32778, L"工程量", L"图案填充", L"PlvHatch"},
    {Panel::OldRoad, 32779, L"工程量", L"关闭填充", L"PlvOffHatch"},
    {Panel::OldRoad, 32780, L"工程量", L"工程量统计...", L"PlvTotal"},
    {Panel::OldRoad, 32795, L"工程量", L"绘制图例表...", L"PlvLegend"},
    {Panel::OldRoad, 32796, L"编辑", L"面积类编辑...", L"PlvAreaEdit"},
    {Panel::OldRoad, 32784, L"编辑", L"长度类编辑...", L"PlvCurveEdit"},
    {Panel::OldRoad, 32785, L"编辑", L"个体类编辑...", L"PlvUnitEdit"},
    {Panel::OldRoad, 32797, L"编辑", L"通用查询编辑", L"cx"},
    {Panel::OldRoad, 32798, L"纵断", L"纵断面设计...", L"PlvZdsqxsj"},
    {Panel::OldRoad, 32788, L"纵断", L"纵断面绘制...", L"zdhzNew"},
    {Panel::OldRoad, 32789, L"横断", L"标准土方断面定义...", L"PlvHdbzdm"},
    {Panel::OldRoad, 32790, L"横断", L"横断面计算绘图...", L"PlvHdmjsht_new"},
    {Panel::OldRoad, 32791, L"工具", L"开启动态查询", L"ATTRSHOWON"},
    {Panel::OldRoad, 32792, L"帮助", L"帮助", L"Plvhelp"},
    {Panel::OldRoad, 32793, L"帮助", L"关于...", L"PlvAbout"},
    {Panel::ZigzagGutter, 32784, L"配置", L"加载锯齿形街沟", L"ZZCLOAD"},
    {Panel::ZigzagGutter, 32785, L"配置", L"卸载锯齿形街沟", L"ZZCUNLOAD"},
    {Panel::ZigzagGutter, 32786, L"", L"街沟设计", L"zzcdesign"},
    {Panel::ZigzagGutter, 32787, L"", L"平面绘制", L"pmzzc"},
    {Panel::ZigzagGutter, 32788, L"", L"帮助", L"ZZChelp"},
    {Panel::Traffic, 32832, L"配置", L"加载Tarvel交通设施设计", L"TRAFFICLOAD"},
    {Panel::Traffic, 32833, L"配置", L"卸载Tarvel交通设施设计", L"TRAFFICUNLOAD"},
    {Panel::Traffic, 32834, L"标志›警告标志", L"一般警告标志...", L"BZ_WARNING_GENERAL"},
    {Panel::Traffic, 32985, L"标志›警告标志", L"避险车道...", L"bz_warning_escapeway"},
    {Panel::Traffic, 32986, L"标志›警告标志", L"叉形符号...", L"bz_warning_xstyle"},
    {Panel::Traffic, 32987, L"标志›警告标志", L"建议速度标志", L"bz_traffic_warning_advicespeed"},
    {Panel::Traffic, 32988, L"标志›禁令标志", L"一般禁令标志...", L"bz_prohibition_general"},
    {Panel::Traffic, 32989, L"标志›禁令标志", L"停车让行...", L"bz_prohibition_stop"},
    {Panel::Traffic, 32990, L"标志›禁令标志", L"减速让行...", L"bz_prohibition_yield"},
    {Panel::Traffic, 32991, L"标志›禁令标志", L"区域禁止及解除...", L"bz_prohibition_area"},
    {Panel::Traffic, 32992, L"标志›指示标志", L"圆形指示标志...", L"bz_indication_circle"},
    {Panel::Traffic, 32993, L"标志›指示标志", L"矩形指示标志...", L"bz_indication_rect"},
    {Panel::Traffic, 32994, L"标志", L"告示标志...", L"bz_notify_general"},
    {Panel::Traffic, 32995, L"标志›指路标志", L"一般指路标志...", L"bz_directions_general"},
    {Panel::Traffic, 32996, L"标志›指路标志", L"交叉口预告标志1...", L"bz_traffic_crosscaveatl"},
    {Panel::Traffic, 32997, L"标志›指路标志", L"交叉口预告标志2...", L"bz_traffic_crosscaveat2"},
    {Panel::Traffic, 32998, L"标志›指路标志", L"交叉口预告标志3...", L"bz_traffic_crosscaveat3"},
    {Panel::Traffic, 32999, L"标志›指路标志", L"交叉口预告标志4...", L"bz_traffic_crosscaveat4"},
    {Panel::Traffic, 33000, L"标志›指路标志", L"交叉口预告标志5...", L"bz_traffic_crosscaveat5"},
    {Panel::Traffic, 33001, L"标志›指路标志", L"交叉口预告标志6...", L"bz_traffic_crosscaveat6"},
    {Panel::Traffic, 33002, L"标志›指路标志", L"十字交叉路口标志...", L"bz_traffic_crossadvance"},
    {Panel::Traffic, 33003, L"标志›指路标志", L"丁字交叉路口标志...", L"bz_traffic_tadvance"},
    {Panel::Traffic, 33004, L"标志›指路标志", L"Y型交叉路口标志...", L"bz_traffic_yadvance"},
    {Panel::Traffic, 33005, L"标志›指路标志", L"环形交叉路口标志...", L"bz_traffic_roundadvance"},
    {Panel::Traffic, 33006, L"标志›指路标志", L"分岔处标志...", L"bz_traffic_Crotch"},
    {Panel::Traffic, 33007, L"标志›指路标志", L"公路编号标志...", L"bz_Traffic_RoadNum"},
    {Panel::Traffic, 33008, L"标志›指路标志", L"街道名称标志...", L"bz_Traffic_StreetName"},
    {Panel::Traffic, 33009, L"标志›指路标志", L"路名牌标志...", L"bz_Traffic_RoadName"},
    {Panel::Traffic, 33010, L"标志›指路标志", L"地点距离标志...", L"bz_Traffic_AddressDist"},
    {Panel::Traffic, 33011, L"标志›指路标志", L"地点指引标志...", L"bz_Traffic_PlaceName"},
    {Panel::Traffic, 33012, L"标志›指路标志", L"隧道出口距离预告标志...", L"bz_Traffic_TunnelDist"},
    {Panel::Traffic, 33013, L"标志›指路标志", L"横向线形诱导标...", L"bz_Traffic_Leaderline"},
    {Panel::Traffic, 33014, L"标志›指路标志", L"竖向线形诱导标...", L"bz_Traffic_PerpLeaderline"},
    {Panel::Traffic, 33015, L"标志›指路标志", L"里程牌...", L"bz_traffic_milepost"},
    {Panel::Traffic, 33016, L"标志›高速公路标志", L"高速公路编号标志...", L"bz_Traffic_HighWayNum"},
    {Panel::Traffic, 33017, L"标志›高速公路标志", L"高速公路命名编号标志...", L"bz_Traffic_HighWayNameNum"},
    {Panel::Traffic, 33018, L"标志›高速公路标志", L"入口预告标志1...", L"bz_traffic_EntranceCaveat1"},
    {Panel::Traffic, 33019, L"标志›高速公路标志", L"入口预告标志2...", L"bz_traffic_EntranceCaveat2"},
    {Panel::Traffic, 33020, L"标志›高速公路标志", L"入口预告标志3...", L"bz_traffic_EntranceCaveat3"},
    {Panel::Traffic, 33021, L"标志›高速公路标志", L"地点方向标志1...", L"bz_traffic_LocusDirection1"},
    {Panel::Traffic, 33022, L"标志›高速公路标志", L"地点方向标志2...", L"bz_traffic_LocusDirection2"},
    {Panel::Traffic, 33023, L"标志›高速公路标志", L"下一出口预告标志...", L"bz_Traffic_NextExport"},
    {Panel::Traffic, 33024, L"标志›高速公路标志", L"出口编号标志...", L"bz_Traffic_ExportNum"},
    {Panel::Traffic, 33025, L"标志›高速公路标志", L"出口预告标志1...", L"bz_traffic_ExprotCaveat1"},
    {Panel::Traffic, 33026, L"标志›高速公路标志", L"出口预告标志2...", L"bz_traffic_export_caveat2"},
    {Panel::Traffic, 33027, L"标志›高速公路标志", L"出口标志1...", L"bz_Traffic_Export1"},
    {Panel::Traffic, 33028, L"标志›高速公路标志", L"出口标志2...", L"bz_Traffic_Export2"},
    {Panel::Traffic, 33029, L"标志›高速公路标志", L"高速公路起点标志...", L"bz_traffic_guide_highway_entrance"},
    {Panel::Traffic, 33030, L"标志›高速公路标志", L"高速公路终点预告标志...", L"bz_traffic_guide_end_caveat"},
    {Panel::Traffic, 33031, L"标志›高速公路标志", L"终点提示标志...", L"bz_Traffic_EndPrompt"},
    {Panel::Traffic, 33032, L"标志›高速公路标志", L"高速公路终点标志...", L"bz_traffic_guide_highway_end"},
    {Panel::Traffic, 33033, L"标志›高速公路标志", L"车距确认标志1...", L"bz_traffic_distance1"},
    {Panel::Traffic, 33034, L"标志›高速公路标志", L"车距确认标志2...", L"bz_traffic_distance2"},
    {Panel::Traffic, 33035, L"标志›高速公路标志", L"车距确认标志3...", L"bz_traffic_distance3"},
    {Panel::Traffic, 33036, L"标志›高速公路标志", L"特殊天气建议速度标志...", L"bz_traffic_special_weather"},
    {Panel::Traffic, 33037, L"标志›高速公路标志", L"ETC车道指示标志...", L"bz_Traffic_ETCRoadWay"},
    {Panel::Traffic, 33038, L"标志›高速公路标志", L"收费站...", L"bz_traffic_tollgate"},
    {Panel::Traffic, 33039, L"标志›高速公路标志", L"服务区预告标志...", L"bz_Traffic_ServiceArea"},
    {Panel::Traffic, 33040, L"标志›高速公路标志", L"停车区预告标志...", L"bz_Traffic_ParkingArea"},
    {Panel::Traffic, 33041, L"标志›高速公路标志", L"停车场预告标志...", L"bz_Traffic_ParkingPot"},
    {Panel::Traffic, 33042, L"标志›高速公路标志", L"爬坡车道标志...", L"bz_Traffic_ClimbLane"},
    {Panel::Traffic, 33043, L"标志", L"旅游区标志...", L"bz_traffic_tourism"},
    {Panel::Traffic, 33044, L"标志", L"辅助标志...", L"bz_traffic_assistant"},
    {Panel::Traffic, 33045, L"标志", L"信号灯...", L"jjss_bz_xhd"},
    {Panel::Traffic, 33046, L"标志", L"自定义标志...", L"bz_traffic_customsigns"},
    {Panel::Traffic, 33047, L"标志", L"标志图库...", L"bz_traffic_manage"},
    {Panel::Traffic, 33048, L"标志", L"标志编辑...", L"bz_traffic_edit"},
    {Panel::Traffic, 33049, L"标线", L"标线综合绘制...", L"bx_traffic_mainmark"},
    {Panel::Traffic, 33050, L"标线›指示标线", L"人行横道线...", L"bx_traffic_crosswalk"},
    {Panel::Traffic, 33051, L"标线›指示标线", L"人行横道预告标志...", L"bx_traffic_crosswalkpre"},
    {Panel::Traffic, 33052, L"标线›指示标线", L"车距确认线...", L"bx_traffic_cjqrx"},
    {Panel::Traffic, 33053, L"标线›指示标线", L"停车位标线...", L"bx_traffic_parkingspace"},
    {Panel::Traffic, 33054, L"标线›指示标线", L"导向箭头...", L"bx_traffic_guidearrow"},
    {Panel::Traffic, 33055, L"标线›指示标线", L"路面图形标记...", L"bx_traffic_roadpicture"},
    {Panel::Traffic, 33056, L"标线›警告标线", L"减速标线...", L"bx_traffic_slowdown"},
    {Panel::Traffic, 33057, L"标线", L"突起路标...", L"bx_traffic_bulgeroadmark"},
    {Panel::Traffic, 33058, L"标线", L"轮廓标...", L"bx_traffic_contourmark"},
    {Panel::Traffic, 33059, L"标线", L"路面斜线填充...", L"bx_traffic_roadhatch"},
    {Panel::Traffic, 33060, L"标线", L"标线图集...", L"bx_traffic_markpicture"},
    {Panel::Traffic, 33061, L"标线", L"识别自定义标线...", L"bx_traffic_custommark"},
    {Panel::Traffic, 33062, L"标线", L"高隔离栏杆", L"jtss_bx_fence"},
    {Panel::Traffic, 33068, L"标线", L"矮隔离栏杆", L"jtss_bx_fence1"},
    {Panel::Traffic, 33063, L"统计", L"标志统计...", L"bz_traffic_amount"},
    {Panel::Traffic, 33064, L"统计", L"标线统计...", L"bx_traffic_markamount"},
    {Panel::Traffic, 33065, L"工具", L"关联标志杆...", L"bz_Assoicate_SignPole"},
    {Panel::Traffic, 33066, L"工具", L"路面文字工具...", L"bx_traffic_roadtext"},
    {Panel::Traffic, 33067, L"帮助", L"帮助", L"bx_traffic_help"},
    {Panel::Traffic, 33070, L"帮助", L"关于...", L"TRAFFICABOUT"},
};

// What the panels have typed, in order. It has to be global because RecordSend is a plain function
// with no object to write to. SetUp empties it, so nothing carries over from one test to the next.
std::vector<std::wstring> g_sent;
// Takes the place of the real sender, so a chosen item leaves its text in g_sent and no command
// runs. The document and the flags are dropped, and eOk tells the caller the send succeeded.
Acad::ErrorStatus RecordSend(AcApDocument*, const wchar_t* text, bool, bool, bool) {
    g_sent.push_back(text);
    return Acad::eOk;
}

// The panel that ChooseInterPoint sends to. A registered command takes no arguments, so the window
// is handed over here and must be set before the command runs.
HWND g_commandPanel = nullptr;
// Body of the MMCHOOSE command. SendMessage returns only after the panel has handled the choice,
// so the item is chosen while this command is still running, which is the case where escapes go in
// front of the text.
void ChooseInterPoint() {
    ::SendMessage(g_commandPanel, WM_COMMAND, 32815, 0);
}

// Fixture for the panel tests: it hooks the panel windows into the manager, swaps the document
// sender for a recorder, and undoes the sender, the panel maker and the windows afterwards.
class PanelTest : public ManagerTest {
protected:
    // The base fixture goes first, since the rest builds on it. The sender that was in place is
    // kept in m_sender so that TearDown can put it back.
    void SetUp() override {
        ManagerTest::SetUp();
        modules::SetPanelHooks(panels::PanelWindowHooks());
        g_sent.clear();
        m_sender = modules::SetDocumentSender(RecordSend);
    }
    // Runs in the reverse sense of SetUp: the windows close while the base fixture is still up,
    // and the base is torn down last. The maker and the command group are reset here for every
    // test, so a test that stops at a failed ASSERT leaves neither behind. The result of
    // removeGroup is ignored because most tests never register the group.
    void TearDown() override {
        panels::CloseAllPanelWindows();
        panels::SetPanelMaker(nullptr);
        modules::SetDocumentSender(m_sender);
        acedRegCmds->removeGroup(L"MMPANEL");
        ManagerTest::TearDown();
    }
    // Opens a panel and looks it up again, since the lookup is what tells whether one now exists:
    // the result is null when the panel could not be made. The pointer is borrowed; the next show
    // of the same kind replaces that panel, so don't use an older pointer after it.
    static CMenuPanel* Show(Panel panel) {
        panels::ShowPanel(panel);
        return PanelOf(panel);
    }
    // The window's rectangle in screen coordinates, which is also what the caption mouse messages
    // and SetCursorPos work in.
    static CRect Place(CWnd* window) {
        CRect rect;
        window->GetWindowRect(&rect);
        return rect;
    }
    // Picks the message boxes out of the interaction transcript and keeps what follows the first
    // "] ", so a line "[msgbox] text" would give "text". It counts on that separator being in each
    // such line.
    static std::vector<std::wstring> Boxes() {
        std::vector<std::wstring> boxes;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.starts_with(L"[msgbox")) boxes.push_back(line.substr(line.find(L"] ") + 2));
        return boxes;
    }
    // The sender found by SetUp, held only to be restored.
    modules::DocumentSender m_sender = nullptr;
};

// Compares the product's tables with kGolden row by row, so a change of order fails just as a
// change of text does. Adding or moving a menu item means changing kGolden and the count below
// together.
TEST_F(PanelTest, TheItemTablesAreTheProductsLists) {
    std::map<Panel, std::vector<GoldenItem>> golden;
    // Grouping by panel keeps the rows of a panel in the order they have in kGolden, which the
    // comparison by index relies on.
    for (const GoldenItem& item : kGolden) golden[item.panel].push_back(item);
    // The counts are written out separately so that a row dropped from both tables still fails.
    // They add up to 158 rows.
    const struct {
        Panel panel;
        size_t items;
    } counts[] = {{Panel::Interchange, 40}, {Panel::OldRoad, 25}, {Panel::ZigzagGutter, 5}, {Panel::Traffic, 88}};
    for (const auto& count : counts) {
        SCOPED_TRACE(static_cast<int>(count.panel));
        std::vector<GoldenItem> items;
        // Entries with identifier 0 are separators and are left out, as kGolden lists only items
        // that type a command. A null popup is turned into an empty string so that it can be
        // compared with the golden one.
        for (const panels::PanelMenuItem& item : panels::PanelMenuItems(count.panel))
            if (item.id != 0) items.push_back({count.panel, item.id, item.popup ? item.popup : L"", item.label, item.command});
        // Both sizes are asserted, not just expected, because the loop indexes the two lists with
        // the same i and would run past the shorter one.
        ASSERT_EQ(items.size(), count.items);
        ASSERT_EQ(golden[count.panel].size(), count.items);
        for (size_t i = 0; i < items.size(); ++i) {
            const GoldenItem& want = golden[count.panel][i];
            EXPECT_EQ(items[i].id, want.id) << i;
            // Wrapped in std::wstring so that the characters are compared; two const wchar_t*
            // would compare as addresses.
            EXPECT_EQ(std::wstring(items[i].popup), want.popup) << i;
            EXPECT_EQ(std::wstring(items[i].label), want.label) << i;
            EXPECT_EQ(std::wstring(items[i].command), want.command) << i;
        }
    }
    // The traffic panel's identifiers: three, then from 32985 in menu order
    // but for two.
    std::vector<UINT> ids;
    // Collected in menu order, not sorted, so the front and back below are the first and last
    // items of the menu.
    for (const panels::PanelMenuItem& item : panels::PanelMenuItems(Panel::Traffic))
        if (item.id != 0) ids.push_back(item.id);
    // The fourth item shows the jump in numbering, from 32834 straight to 32985.
    EXPECT_EQ(std::vector<UINT>(ids.begin(), ids.begin() + 4), (std::vector<UINT>{32832, 32833, 32834, 32985}));
    // The last item is 33070 although the one before it is 33067; 33068 sits further up, between
    // 33062 and 33063.
    EXPECT_EQ(ids.back(), 33070u);
    // Lookup by identifier for the items around the breaks in the numbering, where working out a
    // position from the identifier would give the wrong command: 33068 comes before 33067 in the
    // menu.
    EXPECT_EQ(panels::PanelCommand(Panel::Traffic, 33068), std::wstring(L"jtss_bx_fence1"));
    EXPECT_EQ(panels::PanelCommand(Panel::Traffic, 33067), std::wstring(L"bx_traffic_help"));
    // This command ends in the letter l, while the five after it end in the digits 2 to 6. The
    // text has to stay exactly so.
    EXPECT_EQ(panels::PanelCommand(Panel::Traffic, 32996), std::wstring(L"bz_traffic_crosscaveatl"));
    // The result for a separator is null, not an empty string, so callers can tell that there is
    // nothing to send.
    EXPECT_EQ(panels::PanelCommand(Panel::Interchange, 0), nullptr) << "a separator types nothing";
}

// Looks at the menu that the window really carries, where the test above looks only at the tables
// behind it.
TEST_F(PanelTest, EachPanelCarriesItsMenuAndToolbarImages) {
    // An empty bar means that the row checks just its item; the second interchange row is there
    // for an item without an image. In the image column -1 means none and other values are
    // indexes, so 36773 has image 1 and 36774 has none.
    const struct {
        Panel panel;
        std::vector<std::wstring> bar;
        UINT item;
        const wchar_t* label;
        int image;
    } rows[] = {
        {Panel::Interchange, {L"配置", L"导线法", L"积木法", L"基本线元法", L"扩展线元法", L"辅助工具", L"路线标注", L"帮助"}, 36773, L"圆弧...", 1},
        {Panel::Interchange, {}, 36774, L"同向复曲线...", -1},
        {Panel::OldRoad, {L"配置", L"设置", L"工程量", L"编辑", L"纵断", L"横断", L"工具", L"帮助"}, 32782, L"工程量标注", 20},
        {Panel::ZigzagGutter, {L"配置", L"街沟设计", L"平面绘制", L"帮助"}, 32786, L"街沟设计", -1},
        {Panel::Traffic, {L"配置", L"标志", L"标线", L"统计", L"工具", L"帮助"}, 33068, L"矮隔离栏杆", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.panel));
        // Each row shows its panel afresh. For the second interchange row this replaces the panel
        // of the first, so the menu must be fetched again from the new one.
        CMenuPanel* panel = Show(row.panel);
        ASSERT_NE(panel, nullptr);
        CMenu* menu = panel->GetMenu();
        ASSERT_NE(menu, nullptr);
        if (!row.bar.empty()) {
            std::vector<std::wstring> bar;
            // Read by position because the menus on the bar are popups and have no command
            // identifier to ask for. The zigzag bar mixes popups with plain items, and position
            // works for both.
            for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
                CString text;
                menu->GetMenuString(i, text, MF_BYPOSITION);
                bar.push_back(text.GetString());
            }
            EXPECT_EQ(bar, row.bar);
        }
        CString label;
        // By command the search goes down into the sub menus, so the item is found wherever it
        // hangs. The return value is the length of the text, and 0 would mean that there is no
        // such item.
        EXPECT_GT(menu->GetMenuString(row.item, label, MF_BYCOMMAND), 0);
        EXPECT_EQ(std::wstring(label.GetString()), row.label);
        EXPECT_EQ(panel->Menu().ImageOf(row.item), row.image);
        EXPECT_EQ(panel->Menu().MenuDrawMode(), 0);
    }
    // 标志 holds its sub menus in their order.
    CMenu* signs = PanelOf(Panel::Traffic)->GetMenu()->GetSubMenu(1);
    // Position 1 on the traffic bar, the second entry after 配置. The result would be null if that
    // entry were a plain item without a sub menu.
    ASSERT_NE(signs, nullptr);
    std::vector<std::wstring> entries;
    for (int i = 0; i < signs->GetMenuItemCount(); ++i) {
        CString text;
        signs->GetMenuString(i, text, MF_BYPOSITION);
        entries.push_back(text.GetString());
    }
    // Only the first six entries are compared. The fourth is a plain item among popups, which
    // shows that items and sub menus share one order: 告示标志... stays between 指示标志 and 指路标志, as in
    // kGolden.
    EXPECT_EQ(std::vector<std::wstring>(entries.begin(), entries.begin() + 6),
              (std::vector<std::wstring>{L"警告标志", L"禁令标志", L"指示标志", L"告示标志...", L"指路标志", L"高速公路标志"}));
}

// Goes through the registered commands and not through Show, so it also covers the way from
// command to panel and the unloading of the module.
TEST_F(PanelTest, AShowReplacesThePanelOfItsKindWithANewOneAtItsResourcePlace) {
    LoadManager();
    ASSERT_EQ(acedRunCommand(L"KVYUX"), RTNORM);
    CMenuPanel* first = PanelOf(Panel::Interchange);
    ASSERT_NE(first, nullptr);
    const CRect start = Place(first);
    EXPECT_EQ(start.Height(), 50);
    EXPECT_EQ(first->m_nFixedHeight, 50);
    CString caption;
    first->GetWindowText(caption);
    EXPECT_EQ(std::wstring(caption.GetString()), L"Tarvel互通立交(KV-YUX)");
    EXPECT_TRUE(first->IsWindowVisible());
    // The handle is saved now because first must not be touched once the second show has replaced
    // it.
    const HWND firstWindow = first->GetSafeHwnd();
    // Moves the panel by 200 and 100 pixels and widens it by 40. Without this the second panel
    // would match start even if it took over the place of the first.
    first->MoveWindow(start.left + 200, start.top + 100, start.Width() + 40, 50);

    ASSERT_EQ(acedRunCommand(L"KVYUX"), RTNORM);
    CMenuPanel* second = PanelOf(Panel::Interchange);
    ASSERT_NE(second, nullptr);
    // Asks about the saved handle, which is valid even for a destroyed window, where a call
    // through first would not be.
    EXPECT_FALSE(::IsWindow(firstWindow)) << "the first panel is gone";
    EXPECT_EQ(Place(second), start);

    // Two panels of other kinds, to show that replacing goes by kind: opening one leaves the
    // others alone.
    ASSERT_EQ(acedRunCommand(L"KVPELVA"), RTNORM);
    ASSERT_EQ(acedRunCommand(L"KVZZC"), RTNORM);
    ASSERT_NE(PanelOf(Panel::OldRoad), nullptr);
    EXPECT_TRUE(PanelOf(Panel::OldRoad)->IsWindowVisible()) << "the old-road panel stays open";
    EXPECT_TRUE(PanelOf(Panel::ZigzagGutter)->IsWindowVisible());

    ASSERT_EQ(acedRunCommand(L"KVTRAFFIC"), RTNORM);
    // By now all four kinds have been opened, so the lookups after the unload cover every kind.
    ASSERT_EQ(acedArxUnload(L"modulemanager"), RTNORM);
    for (Panel kind : {Panel::OldRoad, Panel::Interchange, Panel::ZigzagGutter, Panel::Traffic})
        EXPECT_EQ(PanelOf(kind), nullptr) << static_cast<int>(kind);
}

// A panel opens at start-up when its setup value under the machine key is 1 and its menu value
// under the user key is True. The old-road pair has True but a setup value of 0, so the user's
// wish alone is not enough.
TEST_F(PanelTest, TheStartUpOpensThePanelsTheRegistryAsksFor) {
    SetValue(HKEY_LOCAL_MACHINE, L"InterchangeSetup", L"1");
    SetValue(HKEY_CURRENT_USER, L"IsLoadYuxMenu", L"True");
    SetValue(HKEY_LOCAL_MACHINE, L"VedUdedIzaduzoSetup", L"0");
    SetValue(HKEY_CURRENT_USER, L"IsLoadPLVMenu", L"True");
    // The values have to be written before this call, since loading is when they are read.
    LoadManager();
    ASSERT_NE(PanelOf(Panel::Interchange), nullptr);
    EXPECT_TRUE(PanelOf(Panel::Interchange)->IsWindowVisible());
    EXPECT_EQ(PanelOf(Panel::OldRoad), nullptr) << "the old-road module is not installed";
}

// Whatever edge is dragged, the height returns to 50 and the edge opposite the dragged one stays
// put. Dragging the bottom to 300 with the top at 200 gives a bottom of 200 + 50 = 250; dragging
// the top to 120 with the bottom at 250 gives a top of 250 - 50 = 200.
TEST_F(PanelTest, SizingKeepsTheHeightAndLetsTheWidthFollow) {
    CMenuPanel* panel = Show(Panel::OldRoad);
    ASSERT_NE(panel, nullptr);
    const struct {
        const char* label;
        // The edge code that Windows passes in wParam of WM_SIZING, from 1 for left to 8 for
        // bottom right. It decides whether the top or the bottom is corrected.
        WPARAM edge;
        RECT dragged;
        RECT kept;
    } rows[] = {
        {"bottom", 6, {100, 200, 400, 300}, {100, 200, 400, 250}},
        {"bottom right", 8, {100, 200, 450, 230}, {100, 200, 450, 250}},
        {"top", 3, {100, 120, 400, 250}, {100, 200, 400, 250}},
        {"top left", 4, {60, 150, 400, 250}, {60, 200, 400, 250}},
        {"top right", 5, {100, 100, 500, 250}, {100, 200, 500, 250}},
        {"right", 2, {100, 200, 520, 250}, {100, 200, 520, 250}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        RECT rect = row.dragged;
        // The handler corrects the rectangle in place through lParam, so rect holds the result
        // when the call returns. The window itself is not resized.
        panel->SendMessage(WM_SIZING, row.edge, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(CRect(rect), CRect(row.kept));
    }
}

// Closing only hides the window, so the object outlives it and PanelOf still finds it.
TEST_F(PanelTest, EscapeKeepsThePanelAndTheCloseBoxHidesIt) {
    CMenuPanel* panel = Show(Panel::Interchange);
    ASSERT_NE(panel, nullptr);
    std::wstring error;
    // error is printed with the failed expectation, so a step that could not be carried out shows
    // its reason there.
    ui::ApplyStep(*panel, L"key esc", &error);
    EXPECT_TRUE(panel->IsWindowVisible()) << platform::WideToUtf8(error);

    panel->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_EQ(PanelOf(Panel::Interchange), panel) << "held until the next show";
    // This replaces the hidden panel, so from here on only next is used and panel is left alone.
    CMenuPanel* next = Show(Panel::Interchange);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsWindowVisible());
}

// Covers the three cases of sending: no command running, a command running, and no drawing open.
TEST_F(PanelTest, MenuItemsTypeTheirCommandsIntoTheCurrentDrawing) {
    CMenuPanel* interchange = Show(Panel::Interchange);
    CMenuPanel* oldRoad = Show(Panel::OldRoad);
    ASSERT_NE(interchange, nullptr);
    ASSERT_NE(oldRoad, nullptr);
    // The item's identifier goes in wParam with lParam 0, the form in which Windows reports a
    // choice from a menu.
    interchange->SendMessage(WM_COMMAND, 32768, 0);
    oldRoad->SendMessage(WM_COMMAND, 32791, 0);
    g_commandPanel = interchange->GetSafeHwnd();
    ASSERT_EQ(acedRegCmds->addCommand(L"MMPANEL", L"MMCHOOSE", L"MMCHOOSE", ACRX_CMD_MODAL, ChooseInterPoint),
              Acad::eOk);
    // Has to come after g_commandPanel is set and MMCHOOSE is registered. The interchange panel
    // then gets item 32815 while a command is running.
    ASSERT_EQ(acedRunCommand(L"MMCHOOSE"), RTNORM);
    // The space at the end enters the command. The first two were chosen with nothing running and
    // have no prefix; the third has three characters of code 27, Escape, in front, which cancel
    // the running command before IcDim_InterPt is typed.
    EXPECT_EQ(g_sent, (std::vector<std::wstring>{L"icload ", L"ATTRSHOWON ",
                                                 std::wstring(3, wchar_t{27}) + L"IcDim_InterPt "}));
    // Emptied so that the check after closing the drawings sees only what comes later.
    g_sent.clear();
    acDocManager->closeAll();
    interchange->SendMessage(WM_COMMAND, 32815, 0);
    EXPECT_TRUE(g_sent.empty()) << "no document, nothing typed";
}

// Each check first makes the host window active, since otherwise the panel could still be active
// from the step before and the result would say nothing.
TEST_F(PanelTest, ThePointerGivesThePanelTheFocusWhereItsKindSays) {
    const HWND host = adsw_acadMainWnd();
    // clientArea stands for two checks: a move inside the client area and one low on the caption.
    // Only the interchange panel takes the focus in those; high on the caption all four do.
    const struct {
        Panel panel;
        bool clientArea;
    } rows[] = {
        {Panel::Interchange, true}, {Panel::OldRoad, false}, {Panel::ZigzagGutter, false}, {Panel::Traffic, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.panel));
        CMenuPanel* panel = Show(row.panel);
        ASSERT_NE(panel, nullptr);
        const HWND window = panel->GetSafeHwnd();
        const CRect place = Place(panel);

        ::SetActiveWindow(host);
        ::PostMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        // The move was posted, so nothing happens until the queue is pumped; the message travels
        // through the loop as real mouse input does. The caption messages below are sent directly.
        ui::PumpMessages();
        EXPECT_EQ(::GetActiveWindow() == window, row.clientArea) << "client area";

        ::SetActiveWindow(host);
        // A caption move carries the hit code in wParam and screen coordinates in lParam, so the
        // window's place is added. With a panel 50 pixels high, 45 down is near its lower edge.
        panel->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(place.left + 10, place.top + 45));
        EXPECT_EQ(::GetActiveWindow() == window, row.clientArea) << "caption 45 pixels down";

        ::SetActiveWindow(host);
        panel->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(place.left + 10, place.top + 10));
        EXPECT_EQ(::GetActiveWindow(), window) << "caption 10 pixels down";

        ::SetCursorPos(place.left + 10, place.top + 10);
        // The host asks whether the panel wants to keep the focus. The answer is TRUE here because
        // the caption move just before took hold of the focus and the pointer is still over the
        // window.
        EXPECT_EQ(panel->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), TRUE);
        ::SetCursorPos(place.right + 10, place.top + 10);
        // The pointer is 10 pixels right of the window. Answering FALSE also ends the hold, which
        // is why the next question gets FALSE although the pointer is back inside.
        EXPECT_EQ(panel->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), FALSE);
        ::SetCursorPos(place.left + 10, place.top + 10);
        EXPECT_EQ(panel->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), FALSE) << "until the pointer moves over it again";
        panel->m_bFollowMouse = false;
        EXPECT_EQ(panel->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), 0);
    }
    ::SetCursorPos(0, 0);
}

// Shows that three things must come together: the zigzag kind, SWP_SHOWWINDOW set and SWP_NOMOVE
// clear. Each of the other rows lacks one of them.
TEST_F(PanelTest, OnlyTheZigzagGutterPanelShowsItselfAgainAfterAShowingPositionChange) {
    const struct {
        Panel panel;
        UINT flags;
        bool shown;
    } rows[] = {
        {Panel::ZigzagGutter, SWP_SHOWWINDOW, true},
        {Panel::ZigzagGutter, SWP_SHOWWINDOW | SWP_NOMOVE, false},
        {Panel::ZigzagGutter, 0, false},
        {Panel::OldRoad, SWP_SHOWWINDOW, false},
        {Panel::Traffic, SWP_SHOWWINDOW, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.panel));
        CMenuPanel* panel = Show(row.panel);
        ASSERT_NE(panel, nullptr);
        // Hidden first, as Show leaves the panel visible and the check could not tell the cases
        // apart.
        panel->ShowWindow(SW_HIDE);
        // The message is built by hand and sent without a SetWindowPos call, so the flags reach
        // the handler but Windows does not show the window itself. If it turns visible, the
        // handler did it.
        WINDOWPOS pos{panel->GetSafeHwnd(), nullptr, 0, 0, 0, 0, row.flags};
        panel->SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        EXPECT_EQ(panel->IsWindowVisible() != FALSE, row.shown);
    }
}

// A panel whose window the host refuses to make.
class RefusedPanel : public CMenuPanel {
public:
    using CMenuPanel::CMenuPanel;
    // The object exists but never gets a window, which leads to the second failure box and not the
    // first.
    BOOL CreatePanel() override { return FALSE; }
};
// Maker for the case where not even the object can be made.
CMenuPanel* NoPanel(Panel, CWnd*) {
    return nullptr;
}
// The object is handed over to the code that called the maker; nothing in the test deletes it.
CMenuPanel* RefusedPanels(Panel panel, CWnd* parent) {
    return new RefusedPanel(panel, parent);
}

// Both failures follow the same course: one box with its own text, no panel held, and a normal
// show once the default maker is back.
TEST_F(PanelTest, APanelThatCannotBeMadeIsReportedAndTheNextShowWorks) {
    // Message boxes are the expected result here, so the fixture's check on them is turned off.
    m_checkMessageBoxes = false;
    const struct {
        panels::PanelMaker maker;
        const wchar_t* box;
    } rows[] = {
        {NoPanel, L"Tarvel市政提示: 系统资源不足,不能创建对话框!"},
        {RefusedPanels, L"Tarvel市政提示: 创建对话框失败!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.box));
        // Clears the transcript so that Boxes returns only what this row produced, and not the box
        // of the row before.
        platform::Interaction::Instance().Reset();
        // Opens a working panel first, so the failed show has an old one to replace. The null
        // result then also proves that the old panel is not handed out in its place.
        Show(Panel::Traffic);
        panels::SetPanelMaker(row.maker);
        // The answer must be queued before the show, because the box comes up inside that call.
        Script(L"IDOK");
        EXPECT_EQ(Show(Panel::Traffic), nullptr);
        EXPECT_EQ(Boxes(), std::vector<std::wstring>{row.box});
        // Null brings back the default maker, which the show that follows needs.
        panels::SetPanelMaker(nullptr);
        CMenuPanel* next = Show(Panel::Traffic);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->IsWindowVisible());
    }
}

} // namespace
} // namespace modulemanager::test
