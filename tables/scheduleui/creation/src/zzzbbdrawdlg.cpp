// The stake coordinate table dialog and the command "CreateStkCoordTable".
#include "scheduleui/creation/zzzbbdrawdlg.h"
#include "commonkit/inisetting.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/stakelistmenu.h"
#include "schedules/generators/stkcoordgen.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stakemodel.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/strtools.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ui/commdlg.h"
#include "ui/menu.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

namespace style = platform::dialogstyle;
using StkCoordDlg = scheduleui::CZzzbbDrawDlg;

// Row order in the control list matters. The five output radios run from IDC_MODEL, which opens
// the group with WS_GROUP, to IDC_EXCEL, and DDX_Radio numbers them in that order: 0 model space,
// 1 single layout, 2 several layouts, 3 Word, 4 Excel. Those numbers are also what OnDraw stores,
// so moving a row would change the meaning of settings already saved.
const platform::ResourceRegistration kStkCoordResources({
    .dialogs = {{.id = StkCoordDlg::IDD,
                 .caption = L"逐桩坐标表",
                 .style = style::kModal,
                 .rect = {0, 0, 330, 250},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {StkCoordDlg::IDC_PICK_ROAD, L"Button", L"选择道路", style::kButton, {7, 7, 50, 14}},
                     {0xffff, L"Static", L"桩号代号:", style::kChild, {62, 9, 40, 10}},
                     {StkCoordDlg::IDC_STAKE_CODE, L"Static", L"", style::kChild, {102, 9, 80, 10}},
                     {0xffff, L"Static", L"道路名称:", style::kChild, {62, 21, 40, 10}},
                     {StkCoordDlg::IDC_ROAD_NAME, L"Static", L"", style::kChild, {102, 21, 80, 10}},
                     {StkCoordDlg::IDC_START, L"Edit", L"", style::kEdit | ES_READONLY, {7, 35, 80, 14}},
                     {0xffff, L"Static", L"~", style::kChild, {91, 37, 8, 10}},
                     {StkCoordDlg::IDC_END, L"Edit", L"", style::kEdit | ES_READONLY, {101, 35, 80, 14}},
                     {0xffff, L"Static", L"与中心线距离(左负右正):", style::kChild, {7, 57, 96, 10}},
                     {StkCoordDlg::IDC_OFFSET, L"Edit", L"", style::kEdit, {105, 55, 60, 14}},
                     {0xffff, L"Static", L"m", style::kChild, {169, 57, 10, 10}},
                     {0xffff, L"Button", L"桩号列表生成方式", style::kChild | BS_GROUPBOX, {7, 74, 180, 66}},
                     {StkCoordDlg::IDC_BY_RANGE, L"Button", L"由起止桩号计算", style::kRadio | WS_GROUP,
                      {14, 86, 80, 10}},
                     {StkCoordDlg::IDC_FROM_GROUND, L"Button", L"从自然标高文件", style::kRadio, {14, 100, 80, 10}},
                     {StkCoordDlg::IDC_FROM_DRAWING, L"Button", L"自动提取图面桩号", style::kRadio,
                      {100, 86, 80, 10}},
                     {StkCoordDlg::IDC_GROUND_FILE, L"Edit", L"", style::kEdit | WS_GROUP, {14, 116, 120, 14}},
                     {StkCoordDlg::IDC_BROWSE, L"Button", L"浏览...", style::kButton, {138, 116, 44, 14}},
                     {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 146, 180, 66}},
                     {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 158, 56, 10}},
                     {0xffff, L"Static", L"Office出图：", style::kChild, {14, 182, 56, 10}},
                     {StkCoordDlg::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP, {14, 170, 52, 10}},
                     {StkCoordDlg::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio, {68, 170, 56, 10}},
                     {StkCoordDlg::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {126, 170, 56, 10}},
                     {StkCoordDlg::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {68, 182, 56, 10}},
                     {StkCoordDlg::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {126, 182, 56, 10}},
                     {StkCoordDlg::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP,
                      {14, 196, 50, 10}},
                     {StkCoordDlg::IDC_FRAME, L"ComboBox", L"", style::kDropList, {68, 194, 50, 80}},
                     {StkCoordDlg::IDC_STYLE, L"Button", L"出图设置", style::kButton, {126, 194, 50, 14}},
                     {0xffff, L"Button", L"桩号列表", style::kChild | BS_GROUPBOX, {192, 4, 131, 208}},
                     {StkCoordDlg::IDC_DRAW, L"Button", L"绘制", style::kButton, {214, 226, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", style::kButton, {272, 226, 50, 14}},
                 }}},
    .menus = {{StkCoordDlg::IDR_STAKE_MENU,
               {{L"桩号",
                 0,
                 MF_POPUP,
                 {{L"添加", StkCoordDlg::ID_ADD_STAKE},
                  {L"添加平曲线特征桩", StkCoordDlg::ID_ADD_CURVE_STAKES},
                  {L"删除", StkCoordDlg::ID_DELETE_STAKE}}}}}},
});

// Where the stake list window lies on the template (dialog units).
constexpr RECT kStkCoordStakeListRect = {196, 14, 319, 208};

// The radios stand in the same order as on the template, so a position here equals the m_nDrawType
// value that is handed to ApplyOutputRule along with this group.
const scheduleui::OutputGroupIds kStkCoordOutputGroup{
    {StkCoordDlg::IDC_MODEL, StkCoordDlg::IDC_SINGLE_LAYOUT, StkCoordDlg::IDC_LAYOUTS, StkCoordDlg::IDC_WORD,
     StkCoordDlg::IDC_EXCEL},
    StkCoordDlg::IDC_DRAW_BORDER,
    StkCoordDlg::IDC_FRAME,
    StkCoordDlg::IDC_STYLE};

// A list whose ends lie this close to the road's ends covers the whole road
// (the table is then gathered anew when an update finds the road's ends
// moved).
constexpr double kStkCoordWholeRoad = 0.1;

// The generator's data-source kind of each stake-list source.
constexpr int kStkCoordDataKinds[3] = {2, 0, 1};

// Leaves the value untouched when nothing is stored under the name, so the member's default
// survives the first use of the dialog. The number is not range-checked here; OnInitDialog does
// that after reading.
void ReadStkCoordValue(const StkCoordDlg& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

} // namespace

namespace scheduleui {

IMPLEMENT_DYNAMIC(CZzzbbDrawDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CZzzbbDrawDlg, CAcUiDialog)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_PICK_ROAD, &CZzzbbDrawDlg::OnPickRoad)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_BY_RANGE, &CZzzbbDrawDlg::OnSourceRange)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_FROM_GROUND, &CZzzbbDrawDlg::OnSourceGround)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_FROM_DRAWING, &CZzzbbDrawDlg::OnSourceLabels)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_BROWSE, &CZzzbbDrawDlg::OnBrowse)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_MODEL, &CZzzbbDrawDlg::OnOutputChanged)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_SINGLE_LAYOUT, &CZzzbbDrawDlg::OnOutputChanged)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_LAYOUTS, &CZzzbbDrawDlg::OnOutputChanged)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_WORD, &CZzzbbDrawDlg::OnOutputChanged)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_EXCEL, &CZzzbbDrawDlg::OnOutputChanged)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_DRAW_BORDER, &CZzzbbDrawDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CZzzbbDrawDlg::IDC_FRAME, &CZzzbbDrawDlg::OnFrameChanged)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_STYLE, &CZzzbbDrawDlg::OnStyle)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_DRAW, &CZzzbbDrawDlg::OnDraw)
ON_MESSAGE(CStakeListWnd::kContextMenuMessage, &CZzzbbDrawDlg::OnStakeListMenu)
ON_COMMAND(CZzzbbDrawDlg::ID_ADD_STAKE, &CZzzbbDrawDlg::OnAddStake)
ON_COMMAND(CZzzbbDrawDlg::ID_DELETE_STAKE, &CZzzbbDrawDlg::OnDeleteStake)
ON_COMMAND(CZzzbbDrawDlg::ID_ADD_CURVE_STAKES, &CZzzbbDrawDlg::OnAddCurveStakes)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CZzzbbDrawDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CZzzbbDrawDlg::CZzzbbDrawDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kStkCoordResources.Module()) {}

// The stake source and the frame type are not exchanged here: SetSource records the first and
// SelectedFrameType reads the second. A handler that ends with UpdateData(FALSE) must pull with
// UpdateData(TRUE) before it changes members, or text the user has just typed is overwritten by
// old values.
void CZzzbbDrawDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OFFSET, m_offsetEdit);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Text(dx, IDC_GROUND_FILE, m_strGroundFile);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_Text(dx, IDC_OFFSET, m_dOffset);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Radio(dx, IDC_MODEL, m_nDrawType);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

// Returns an empty path both when the project manager gives no file for the code and when the file
// it names fails IsDataFile, so callers have one "no ground file" value to deal with.
CString CZzzbbDrawDlg::GroundFileOf(const CString& stakeCode) const {
    CString path;
    if (!CProjManager::GetFilePath(CProjManager::eBgz, stakeCode, path, false) || !IsDataFile(path)) path.Empty();
    return path;
}

BOOL CZzzbbDrawDlg::OnInitDialog() {
    // The name has to be set before the base class initialises, because GetDialogData and
    // SetDialogData keep the settings under it.
    SetDialogName(L"scheduleui::ZzzbbDrawDlg");
    CAcUiDialog::OnInitDialog();
    CRect area(kStkCoordStakeListRect);
    // The rectangle is in dialog units, which depend on the dialog's font, so it can be turned
    // into pixels only once the dialog window exists.
    MapDialogRect(&area);
    if (m_stakeList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, area, this, IDC_STAKE_LIST))
        m_stakeList.InitStakeListWnd(true, true);
    if (!DL::GetCurPrjDir(m_strPrjDir)) m_strPrjDir.Empty();
    if (!DL::GetMainStake(m_strMainStakeCode)) m_strMainStakeCode.Empty();
    // An unusable main stake code becomes empty here, and empty then means "no main road";
    // OnPickRoad tests for it when the user presses Enter.
    m_strMainStakeCode = UsableStakeCode(m_strMainStakeCode);
    m_strStakeCode = m_strMainStakeCode;
    if (!m_strStakeCode.IsEmpty()) m_strGroundFile = GroundFileOf(m_strStakeCode);
    if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();
    m_brokenChain.SetStakeCode(m_strStakeCode);
    m_stakeList.SetStakeCode(m_strStakeCode);
    // Must be set before MakeStakeList, which chooses its branch by it, and must agree with the
    // radio button checked further down.
    m_nZhListType = kFromRange;
    if (!m_strStakeCode.IsEmpty() && FindRoad(m_strStakeCode)) {
        MakeStakeList();
    } else {
        // Without a main road in the drawing the dialog opens blank. The empty stake code is what
        // makes OnDraw refuse and send the user to the pick button.
        m_strStakeCode.Empty();
        m_strRoadName.Empty();
        m_strGroundFile.Empty();
    }
    // The output mode is read under the name it is written under (the
    // store ignores case); the offset is stored as text.
    ReadStkCoordValue(*this, L"m_nDrawType", m_nDrawType);
    CString offset;
    if (GetDialogData(L"m_dDist", offset)) m_dOffset = KV::SettingNumber(offset, m_dOffset, L"m_dDist");
    ReadStkCoordValue(*this, L"m_nBorderType", m_nBorderType);
    int drawBorder = m_bDrawBorder;
    ReadStkCoordValue(*this, L"m_bDrawBorder", drawBorder);
    // Reduces any nonzero stored number to TRUE, the plain checked state that DDX_Check expects.
    m_bDrawBorder = drawBorder != 0 ? TRUE : FALSE;
    // A number outside 0 to 4 has no radio button, so it falls back to model space; a frame type
    // out of range falls back to the default 3.
    if (m_nDrawType < 0 || m_nDrawType > 4) m_nDrawType = 0;
    if (m_nBorderType < 0 || m_nBorderType > 4) m_nBorderType = 3;
    m_offsetEdit.SetInputFloat(m_dOffset, -1e30, 1e30, 0, 1, nullptr);
    // The first two arguments bound a range of control ids, not positions on the template, so
    // IDC_BY_RANGE has to lie numerically between them. The call is needed because DoDataExchange
    // does not cover these three radios.
    CheckRadioButton(IDC_FROM_DRAWING, IDC_FROM_GROUND, IDC_BY_RANGE);
    UpdateData(FALSE);
    // The frame list is filled apart from UpdateData because its selection is not part of the data
    // exchange.
    FillFrameList(m_cbFrame, m_nBorderType);
    ApplyOutputRule(*this, kStkCoordOutputGroup, m_nDrawType, m_bDrawBorder != FALSE, FrameListRule::kThroughCheck);
    EnableBrowse();
    return TRUE;
}

// Writes the two texts only; they reach the window at the caller's next UpdateData(FALSE). The
// broken chain must already belong to the road, since it shapes the text.
void CZzzbbDrawDlg::ShowRange() {
    m_strStartStake = ChainStakeText(m_brokenChain, m_dRoadStart);
    m_strEndStake = ChainStakeText(m_brokenChain, m_dRoadEnd);
}

void CZzzbbDrawDlg::EnableBrowse() {
    if (CWnd* browse = GetDlgItem(IDC_BROWSE)) browse->EnableWindow(m_nZhListType == kFromGroundFile);
}

// Works on local objects and replaces the members only after the checks have passed, so a failed
// search leaves the previous road, chain and range as they were. On success the range becomes that
// of the whole road, which callers wanting a narrower one must restore.
bool CZzzbbDrawDlg::FindRoad(const CString& stakeCode) {
    if (UsableStakeCode(stakeCode).IsEmpty()) return false;
    // A road is the set of lines, arcs and polylines on layer "Axis" that carry the application
    // name built from its code: code "A1" is searched as "DOZI_A1". The pattern *POLYLINE takes in
    // both LWPOLYLINE and POLYLINE.
    const AcDbObjectIdArray ids =
        stakemodel::SelectByApp(L"DOZI_" + stakeCode, L"Axis", L"LINE,ARC,*POLYLINE", false);
    if (ids.isEmpty()) return false;
    CRoadStake road;
    if (!road.Set(ids, false)) {
        acutPrintf(L"\n 提示：代号为：%s的道路不连续,请检查。", stakeCode.GetString());
        return false;
    }
    m_roadIds = ids;
    m_roadStake = road;
    m_brokenChain.SetStakeCode(stakeCode);
    m_stakeList.SetStakeCode(stakeCode);
    m_roadStake.GetStakeRange(m_dRoadStart, m_dRoadEnd);
    ShowRange();
    return true;
}

// Rebuilds the list from the current source and throws away whatever the user added or deleted by
// hand. When the source yields nothing, the list window is emptied too.
void CZzzbbDrawDlg::MakeStakeList() {
    m_stakes.RemoveAll();
    const double precision = DL::GetDoublePrec(-1);
    if (m_nZhListType == kFromRange) {
        double start = 0.0, end = 0.0;
        m_roadStake.GetStakeRange(start, end);
        // The range must be longer than the precision. With a precision of 0.001, a road from 100
        // to 100 fails because 100 > 99.999, and the list stays empty.
        if (start > end - precision) {
            acutPrintf(L"\n获取桩号范围错误，无法更新桩号列表！");
        } else {
            CRoadStake::GetIntZhArr(start, end, m_stakes, &m_brokenChain);
            m_roadStake.GetPQXZhArr(m_stakes);
            // The curve stakes come after the whole-interval ones, so the list is sorted before
            // its first and last entries are compared with the road's ends.
            std::sort(m_stakes.GetData(), m_stakes.GetData() + m_stakes.GetSize());
            // Makes sure both ends are listed. For a road from 12.5 to 87.3 with stakes 20, 40, 60
            // and 80, the result is 12.5, 20, 40, 60, 80, 87.3. This insertion also guarantees one
            // element, so the index of the last entry below is valid.
            if (m_stakes.IsEmpty() || !KV::IsDoubleEQ(m_stakes[0], start)) m_stakes.InsertAt(0, start);
            if (!KV::IsDoubleEQ(m_stakes[m_stakes.GetSize() - 1], end)) m_stakes.Add(end);
        }
    } else if (m_nZhListType == kFromGroundFile) {
        ZDM::CZdmZrgFile ground;
        if (!m_strGroundFile.IsEmpty() && ground.Read(m_strGroundFile, &m_brokenChain)) {
            for (INT_PTR i = 0; i < ground.groundPoints.GetSize(); ++i)
                m_stakes.Add(ground.groundPoints[i].stake);
            // The ground file narrows the range to its own first and last points, in file order: a
            // file from 0 to 500 on a road of 1200 shows 0 to 500, and CollectStakes later filters
            // by it. An empty or unreadable file leaves the range alone.
            if (!m_stakes.IsEmpty()) {
                m_dRoadStart = m_stakes[0];
                m_dRoadEnd = m_stakes[m_stakes.GetSize() - 1];
                ShowRange();
            }
        }
    } else {
        CStringArray texts;
        CRoadStake::GetPMDimZH(m_strStakeCode, texts);
        for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
            const CString& text = texts[i];
            double number = 0;
            // A label that reads as a plain number is taken as the stake itself; other text is
            // resolved through the broken chain. The stakes keep the order of the labels and are
            // not sorted here.
            m_stakes.Add(KV::ReadPlainNumber(text, number) ? number : m_brokenChain.GetRealStake(text, true));
        }
    }
    ShowStakeList();
}

void CZzzbbDrawDlg::ShowStakeList() {
    // The window is missing if its creation failed in OnInitDialog; m_stakes is then filled but
    // not shown.
    if (m_stakeList.GetSafeHwnd() == nullptr) return;
    m_stakeList.Clear();
    for (INT_PTR i = 0; i < m_stakes.GetSize(); ++i)
        m_stakeList.Add(m_stakes[i]);
    m_stakeList.ShowData();
}

// Reads the stakes back from the list window, because the add and delete commands change the
// window and not m_stakes. It filters by m_dRoadStart and m_dRoadEnd, so those must hold the range
// the list was made for.
void CZzzbbDrawDlg::CollectStakes() {
    m_stakes.RemoveAll();
    const double precision = DL::GetDoublePrec(-1);
    const int count = m_stakeList.Count();
    for (int i = 0; i < count; ++i) {
        const double stake = m_stakeList.GetAt(i);
        // The last stake obeys the range like the others.
        if (stake > m_dRoadEnd + precision || stake < m_dRoadStart - precision) continue;
        // Of equal neighbours the last one stays: 100, 100, 120 gives 100, 120. Equal stakes that
        // are not next to each other are both kept.
        if (i + 1 < count && KV::IsDoubleEQ(stake, m_stakeList.GetAt(i + 1), precision)) continue;
        m_stakes.Add(stake);
    }
}

void CZzzbbDrawDlg::OnSourceRange() {
    SetSource(kFromRange);
}

void CZzzbbDrawDlg::OnSourceGround() {
    SetSource(kFromGroundFile);
}

void CZzzbbDrawDlg::OnSourceLabels() {
    SetSource(kFromLabels);
}

// Pulls the controls first so that a typed offset or ground file path survives the final
// UpdateData(FALSE). The source is recorded before the two calls that depend on it, and the last
// line shows the range texts MakeStakeList may have changed.
void CZzzbbDrawDlg::SetSource(int source) {
    UpdateData(TRUE);
    m_nZhListType = source;
    EnableBrowse();
    MakeStakeList();
    UpdateData(FALSE);
}

void CZzzbbDrawDlg::OnPickRoad() {
    UpdateData(TRUE);
    // Hands control to the drawing editor until CompleteEditorCommand. The loop below therefore
    // leaves by break or by its condition, never by return, so the dialog always comes back.
    BeginEditorCommand();
    // The filter accepts lines, arcs and polylines on layer "Axis" (group 8) whose extended data
    // (-3) has an application name (1001) starting with DOZI. The closing 0 ends the argument
    // list.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI*", 0));
    bool found = false;
    for (bool asking = true; asking;) {
        CString keywords;
        ads_name entity = {0, 0};
        ads_point point;
        const int result =
            DL::mentsel(L"\n 点取定义过桩号的道路中心线或<回车主道路>:", keywords, filter.get(), entity, point);
        // Result 4 ends the prompt with no road taken, 3 takes the main road, and 2 means an
        // entity was picked; anything else asks again.
        if (result == 4) break;
        if (result == 3) {
            if (m_strMainStakeCode.IsEmpty()) {
                acutPrintf(L"\n 提示：当前工程没有定义主道路,请重选。");
                continue;
            }
            if (!FindRoad(m_strMainStakeCode)) {
                acutPrintf(L"\n 提示：没有搜索到桩号代号：%s对应的道路,请重选。", m_strMainStakeCode.GetString());
                continue;
            }
            m_strGroundFile = GroundFileOf(m_strMainStakeCode);
            if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();
            m_strStakeCode = m_strMainStakeCode;
            found = true;
            break;
        }
        if (result != 2) {
            acutPrintf(L"\n 提示：请选择已定义过桩号的中心线。");
            continue;
        }
        // Tests just the picked entity and is then dropped; FindRoad builds the road from all
        // entities that share its code.
        CRoadStake picked;
        if (!picked.Set(entity, false)) {
            acutPrintf(L"\n 提示：所选道路不连续,请重选。");
            continue;
        }
        CString app = L"DOZI_*";
        // The text goes in as a search pattern and is read back as the name found. "DOZI_" has
        // five characters, so a name no longer than that carries no code, while "DOZI_A1" yields
        // "A1".
        if (!KV::GetEntAppName(entity, app) || app.GetLength() <= 5) continue;
        // A code that cannot name the road's files is no road.
        const CString stakeCode = UsableStakeCode(app.Mid(5));
        if (stakeCode.IsEmpty()) continue;
        m_brokenChain.SetStakeCode(stakeCode);
        m_strGroundFile = GroundFileOf(stakeCode);
        if (!FindRoad(stakeCode)) {
            acutPrintf(L"\n 提示：没有搜索到桩号代号：%s对应的道路,请重选。", stakeCode.GetString());
            continue;
        }
        m_strStakeCode = stakeCode;
        AcDbObjectId id;
        // Clears the name when it cannot be read, so that the previous road's name is not shown
        // beside the new code.
        if (acdbGetObjectId(id, entity) != Acad::eOk || !DL::GetRoadName(id, m_strRoadName)) m_strRoadName.Empty();
        found = true;
        asking = false;
    }
    CompleteEditorCommand();
    if (!found) return;
    MakeStakeList();
    UpdateData(FALSE);
}

void CZzzbbDrawDlg::OnBrowse() {
    UpdateData(TRUE);
    // OFN_NOCHANGEDIR keeps the process's working directory as it was while the user browses.
    CFileDialog files(TRUE, L"bgz", m_strGroundFile, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                      L"自然标高文件(*.bgz)|*.bgz|Excel文件(*.xls)|*.xls|", this);
    files.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (files.DoModal() != IDOK) return;
    m_strGroundFile = files.GetPathName();
    // Shows the chosen path before the list is built; the second call shows the range texts that
    // reading the file may have changed.
    UpdateData(FALSE);
    MakeStakeList();
    UpdateData(FALSE);
}

void CZzzbbDrawDlg::OnOutputChanged() {
    // Brings the clicked radio or check box into the members first, since the rule is applied to
    // those and not to the controls.
    UpdateData(TRUE);
    ApplyOutputRule(*this, kStkCoordOutputGroup, m_nDrawType, m_bDrawBorder != FALSE, FrameListRule::kThroughCheck);
}

void CZzzbbDrawDlg::OnFrameChanged() {
    m_nBorderType = SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CZzzbbDrawDlg::OnStyle() {
    EditKindStyle(kStkCoordTable, this);
}

LRESULT CZzzbbDrawDlg::OnStakeListMenu(WPARAM wParam, LPARAM lParam) {
    return schedules::ShowStakeListMenu(this, IDR_STAKE_MENU, wParam, lParam);
}

// Changes the list window alone; m_stakes catches up when OnDraw calls CollectStakes.
void CZzzbbDrawDlg::OnAddStake() {
    m_stakeList.Add();
}

void CZzzbbDrawDlg::OnDeleteStake() {
    m_stakeList.OnBtnDelClick();
}

void CZzzbbDrawDlg::OnAddCurveStakes() {
    schedules::AddCurveStakes(m_stakeList, m_roadStake);
}

// TRUE tells AutoCAD to leave the keyboard focus with the dialog instead of taking it back for the
// drawing window.
LRESULT CZzzbbDrawDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Runs in a fixed order: check the input, store the settings, close the dialog, collect the
// stakes, draw. A failed check returns with the dialog still open and nothing stored.
void CZzzbbDrawDlg::OnDraw() {
    UpdateData(TRUE);
    if (m_strStakeCode.IsEmpty()) {
        GotoDlgCtrl(GetDlgItem(IDC_PICK_ROAD));
        MessageBox(L"操作错误：没有选择道路，无法提取坐标信息。\n请使用“选择道路”按钮选择道路并生成桩号列表之后，再开始绘图。",
                   nullptr, MB_OK);
        return;
    }
    if (m_stakeList.Count() == 0) {
        m_stakeList.SetFocus();
        MessageBox(L"操作错误：没有输入桩号，无法进行绘制。\n请在“桩号列表”当中输入桩号。", nullptr, MB_OK);
        return;
    }
    // The range the list was made for stays; the road is looked up afresh.
    const double start = m_dRoadStart, end = m_dRoadEnd;
    if (!FindRoad(m_strStakeCode)) {
        MessageBox(L"目前桩号代号对应的道路在图面上并不存在，请重新选择道路。", kTipTitle, MB_ICONINFORMATION);
        return;
    }
    // FindRoad has just reset the range to the whole road. Without putting the old one back, a
    // list made from a ground file covering 0 to 500 of a 1200 road would be filtered and shown
    // against 0 to 1200.
    m_dRoadStart = start;
    m_dRoadEnd = end;
    ShowRange();
    // The file matters for the ground source alone; with the other sources its path is passed to
    // the generator unchecked.
    if (m_nZhListType == kFromGroundFile && !IsDataFile(m_strGroundFile)) {
        MessageBox(L"所选择的自然标高文件不存在，请重新选择。", kTipTitle, MB_ICONINFORMATION);
        return;
    }
    // The combo box has to be read while the dialog is still open, as its selection is not covered
    // by UpdateData.
    m_nBorderType = SelectedFrameType(m_cbFrame, m_nBorderType);
    SetDialogData(L"m_nZhListType", static_cast<DWORD>(m_nZhListType));
    SetDialogData(L"m_dDist", DL::ConvertDoubleToString(m_dOffset, 3));
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"m_nDrawtype", static_cast<DWORD>(m_nDrawType));
    SetDialogData(L"m_bDrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    // Ending a modal dialog does not destroy its windows until this handler has returned, so
    // CollectStakes can still read the list window afterwards.
    CAcUiDialog::OnOK();
    CollectStakes();
    DrawTable();
}

// Copies the dialog's choices into a generator and runs it. The stakes come from m_stakes, so
// CollectStakes must have run before.
void CZzzbbDrawDlg::DrawTable() {
    CDrawStkCoordTable generator(m_strStakeCode);
    generator.m_dOffset = m_dOffset;
    for (INT_PTR i = 0; i < m_stakes.GetSize(); ++i)
        generator.m_stakeArr.append(m_stakes[i]);
    generator.m_strFilePath = m_strGroundFile;
    generator.m_strRoadName = m_strRoadName;
    // Source 0 gives kind 2, source 1 gives 0 and source 2 gives 1. A source outside 0 to 2 uses
    // the first entry, so the three-element table is not read past its end.
    generator.m_nGetDataType = kStkCoordDataKinds[m_nZhListType >= 0 && m_nZhListType <= 2 ? m_nZhListType : 0];
    if (!m_stakes.IsEmpty()) {
        // The stakes may not be in ascending order, so the smaller and larger of the two ends are
        // compared with the road.
        const double first = std::min(m_stakes[0], m_stakes[m_stakes.GetSize() - 1]);
        const double last = std::max(m_stakes[0], m_stakes[m_stakes.GetSize() - 1]);
        double roadStart = 0.0, roadEnd = 0.0;
        const CRoadStake road(m_strStakeCode, false);
        // On a road from 0 to 1200, stakes from 0.05 to 1199.95 count as the whole road and give
        // 1, while stakes from 0 to 500 give 0. An empty list skips this and leaves the
        // generator's own value.
        generator.m_bUpdateAllRoad = road.GetStakeRange(roadStart, roadEnd) &&
                                             std::fabs(first - roadStart) < kStkCoordWholeRoad &&
                                             std::fabs(last - roadEnd) < kStkCoordWholeRoad
                                         ? 1
                                         : 0;
    }
    FillCommonFields(generator, kStkCoordTable, m_nDrawType, m_nBorderType, m_bDrawBorder != FALSE);
    generator.DrawTable();
}

void CreateStkCoordTableCommand() {
    // Declared before the dialog so that it outlives it. The table is drawn inside DoModal, from
    // OnDraw, and so falls within the undo group; that is also why DoModal's result is not needed.
    CreationUndoGroup undo;
    CZzzbbDrawDlg dialog;
    dialog.DoModal();
}

} // namespace scheduleui
