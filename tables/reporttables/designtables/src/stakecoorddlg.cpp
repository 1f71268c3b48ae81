// The stake coordinate table dialog and (bl_drawzzzbb).
#include "reporttables/designtables/stakecoorddlg.h"
#include "commonkit/inisetting.h"

#include "reporttables/designtables/stakecoordtable.h"
#include "reporttables/records/moduleinstance.h"
#include "reporttables/records/stakecode.h"
#include "reporttables/records/stakerange.h"

#include "schedules/generators/stakelistmenu.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stakemodel.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadstore/curprj.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/strtools.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/adsdef.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/menu.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

namespace zzzbbstyle = platform::dialogstyle;
using ZzzbbDlg = CZzzbbDrawDlg;

// The output radios count from the one with WS_GROUP, which gives 0 for the screen, 1 for Word and
// 2 for Excel, the numbers kept in m_nDrawType. The stake list group is an empty frame: its window
// is created in OnInitDialog. The range boxes are read-only because the range comes from the road
// or the ground file and is never typed.
const platform::ResourceRegistration kZzzbbDlgResources({
    .dialogs = {{.id = ZzzbbDlg::IDD,
                 .caption = L"逐桩坐标表",
                 .style = zzzbbstyle::kModal,
                 .rect = {0, 0, 330, 230},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xffff, L"Button", L"获取路线数据", zzzbbstyle::kChild | BS_GROUPBOX, {7, 4, 180, 60}},
                     {ZzzbbDlg::IDC_SELECT_ROAD, L"Button", L"选择道路", zzzbbstyle::kButton, {14, 16, 50, 14}},
                     {ZzzbbDlg::IDC_ROAD_NAME, L"Static", L"", zzzbbstyle::kChild, {70, 18, 110, 10}},
                     {ZzzbbDlg::IDC_STAKE_CODE, L"Static", L"", zzzbbstyle::kChild, {70, 30, 110, 10}},
                     {ZzzbbDlg::IDC_START, L"Edit", L"", zzzbbstyle::kEdit | ES_READONLY, {14, 44, 70, 14}},
                     {0xffff, L"Static", L"~", zzzbbstyle::kChild, {88, 46, 8, 10}},
                     {ZzzbbDlg::IDC_END, L"Edit", L"", zzzbbstyle::kEdit | ES_READONLY, {98, 44, 70, 14}},
                     {0xffff, L"Button", L"桩号列表生成方式", zzzbbstyle::kChild | BS_GROUPBOX, {7, 68, 180, 70}},
                     {ZzzbbDlg::IDC_BY_RANGE, L"Button", L"由起止桩号计算", zzzbbstyle::kRadio | WS_GROUP,
                      {14, 80, 80, 10}},
                     {ZzzbbDlg::IDC_FROM_GROUND, L"Button", L"从自然标高文件", zzzbbstyle::kRadio, {14, 94, 80, 10}},
                     {ZzzbbDlg::IDC_FROM_DRAWING, L"Button", L"自动提取图面桩号", zzzbbstyle::kRadio,
                      {100, 80, 80, 10}},
                     {ZzzbbDlg::IDC_GROUND_FILE, L"Edit", L"", zzzbbstyle::kEdit | ES_READONLY | WS_GROUP,
                      {14, 108, 120, 14}},
                     {ZzzbbDlg::IDC_BROWSE, L"Button", L"浏览...", zzzbbstyle::kButton, {138, 108, 44, 14}},
                     {0xffff, L"Static", L"与中心线距离(左负右正):", zzzbbstyle::kChild, {14, 126, 96, 10}},
                     {ZzzbbDlg::IDC_OFFSET, L"Edit", L"", zzzbbstyle::kEdit, {112, 124, 56, 14}},
                     {0xffff, L"Static", L"m", zzzbbstyle::kChild, {172, 126, 10, 10}},
                     {0xffff, L"Button", L"输出方式", zzzbbstyle::kChild | BS_GROUPBOX, {7, 142, 180, 50}},
                     {ZzzbbDlg::IDC_SCREEN, L"Button", L"CAD屏幕", zzzbbstyle::kRadio | WS_GROUP, {14, 154, 50, 10}},
                     {ZzzbbDlg::IDC_WORD, L"Button", L"Word 格式", zzzbbstyle::kRadio, {68, 154, 54, 10}},
                     {ZzzbbDlg::IDC_EXCEL, L"Button", L"Excel 格式", zzzbbstyle::kRadio, {124, 154, 58, 10}},
                     {0xffff, L"Static", L"图框大小:", zzzbbstyle::kChild, {14, 172, 40, 10}},
                     {ZzzbbDlg::IDC_SHEET_SIZE, L"ComboBox", L"", zzzbbstyle::kDropList | WS_GROUP,
                      {56, 170, 50, 80}},
                     {0xffff, L"Button", L"桩号列表", zzzbbstyle::kChild | BS_GROUPBOX, {192, 4, 131, 188}},
                     {ZzzbbDlg::IDC_DRAW, L"Button", L"绘制", zzzbbstyle::kButton, {214, 206, 50, 14}},
                     {IDCANCEL, L"Button", L"退出", zzzbbstyle::kButton, {272, 206, 50, 14}},
                 }}},
    .menus = {{ZzzbbDlg::IDR_STAKE_MENU,
               {{L"桩号",
                 0,
                 MF_POPUP,
                 {{L"添加", ZzzbbDlg::ID_ADD_STAKE},
                  {L"删除", ZzzbbDlg::ID_DELETE_STAKE},
                  {L"添加平曲线特征桩", ZzzbbDlg::ID_ADD_CURVE_STAKES}}}}}},
});

CString ZzzbbRangeText(const CBrokenChain& chain, double stake) {
    return reporttables::RangeStakeText(chain, stake);
}

} // namespace

// The list window reports a right click through its own message, and the menu shown in reply sends
// its choices back as the three ON_COMMAND entries. The menu identifiers must therefore match
// those in the resource table.
IMPLEMENT_DYNAMIC(CZzzbbDrawDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CZzzbbDrawDlg, CAcUiDialog)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_SELECT_ROAD, &CZzzbbDrawDlg::OnBtnSelectRoad)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_BY_RANGE, &CZzzbbDrawDlg::OnRadioByRange)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_FROM_GROUND, &CZzzbbDrawDlg::OnRadioFromGround)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_FROM_DRAWING, &CZzzbbDrawDlg::OnRadioFromDrawing)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_SCREEN, &CZzzbbDrawDlg::OnRadioCad)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_WORD, &CZzzbbDrawDlg::OnRadioWord)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_EXCEL, &CZzzbbDrawDlg::OnRadioExcel)
ON_CBN_SELCHANGE(CZzzbbDrawDlg::IDC_SHEET_SIZE, &CZzzbbDrawDlg::OnSelchangeBorder)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_BROWSE, &CZzzbbDrawDlg::OnBtnBrowse)
ON_BN_CLICKED(CZzzbbDrawDlg::IDC_DRAW, &CZzzbbDrawDlg::OnBtnDraw)
ON_MESSAGE(CStakeListWnd::kContextMenuMessage, &CZzzbbDrawDlg::OnStakeListMenu)
ON_COMMAND(CZzzbbDrawDlg::ID_ADD_STAKE, &CZzzbbDrawDlg::OnAddStake)
ON_COMMAND(CZzzbbDrawDlg::ID_DELETE_STAKE, &CZzzbbDrawDlg::OnDeleteStake)
ON_COMMAND(CZzzbbDrawDlg::ID_ADD_CURVE_STAKES, &CZzzbbDrawDlg::OnAddCurveStakes)
END_MESSAGE_MAP()

CZzzbbDrawDlg::CZzzbbDrawDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kZzzbbDlgResources.Module()) {}

// The way the list is made and the sheet size are not exchanged here. Their members are set by the
// click and selection handlers, so UpdateData neither reads nor restores them.
void CZzzbbDrawDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OFFSET, m_offsetEdit);
    DDX_Control(dx, IDC_SHEET_SIZE, m_cbSheetSize);
    DDX_Text(dx, IDC_GROUND_FILE, m_strGroundFile);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    DDX_Text(dx, IDC_OFFSET, m_dOffset);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Radio(dx, IDC_SCREEN, m_nDrawType);
}

// An empty result means that no ground file is recorded for the road, and ReadGroundStakes then
// leaves the list empty.
CString CZzzbbDrawDlg::GroundFileOf(const CString& stakeCode) const {
    CString path;
    if (!CProjManager::GetFilePath(CProjManager::eBgz, stakeCode, path, false)) path.Empty();
    return path;
}

// The base call comes first because it attaches the control members used below. The list window
// must exist before MakeStakeList fills it, and the road must be found before its range can be
// divided into stakes.
BOOL CZzzbbDrawDlg::OnInitDialog() {
    SetDialogName(L"reporttables:ZzzbbDrawDlg");
    CAcUiDialog::OnInitDialog();
    if (m_stakeList.Create(WS_CHILD | WS_VISIBLE, CRect(390, 20, 640, 370), this, IDC_STAKE_LIST))
        m_stakeList.InitStakeListWnd(true, true);
    for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
        m_cbSheetSize.AddString(size);
    DWORD value = 0;
    // The limits match the three outputs and, below, the five sheet sizes. A saved value outside
    // them is ignored and the default stays.
    if (GetDialogData(L"m_nDrawType", value) && value <= 2) m_nDrawType = static_cast<int>(value);
    CString offset;
    if (GetDialogData(L"m_dDist", offset)) m_dOffset = KV::SettingNumber(offset, m_dOffset, L"m_dDist");
    if (GetDialogData(L"m_nBorderType", value) && value <= 4) m_nBorderType = static_cast<int>(value);
    m_nListMode = 0;
    m_offsetEdit.SetInputFloat(m_dOffset, -1e30, 1e30, 0, 1, nullptr);
    if (!DL::GetCurPrjDir(m_strProjectFolder)) m_strProjectFolder.Empty();
    if (!DL::GetMainStake(m_strMainStakeCode) || !reporttables::IsUsableStakeCode(m_strMainStakeCode))
        m_strMainStakeCode.Empty();
    m_strStakeCode = m_strMainStakeCode;
    if (!m_strStakeCode.IsEmpty()) m_strGroundFile = GroundFileOf(m_strStakeCode);
    if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();
    m_brokenChain.SetStakeCode(m_strStakeCode);
    m_stakeList.SetStakeCode(m_strStakeCode);
    // If the main road isn't in the drawing, the shown code, name and file are emptied. CheckInput
    // then refuses to draw until a road is picked. m_strMainStakeCode is kept, so the main road
    // can still be asked for in OnBtnSelectRoad.
    if (!m_strStakeCode.IsEmpty() && FindRoad(m_strStakeCode)) {
        MakeStakeList();
    } else {
        m_strStakeCode.Empty();
        m_strRoadName.Empty();
        m_strGroundFile.Empty();
    }
    m_cbSheetSize.SetCurSel(m_nBorderType);
    m_cbSheetSize.EnableWindow(m_nDrawType == 0);
    if (CWnd* browse = GetDlgItem(IDC_BROWSE)) browse->EnableWindow(m_nListMode == 1);
    // The list mode has no data exchange, so its radio is set by hand to agree with the mode 0
    // chosen above.
    CheckRadioButton(IDC_BY_RANGE, IDC_FROM_GROUND, IDC_BY_RANGE);
    UpdateData(FALSE);
    return TRUE;
}

void CZzzbbDrawDlg::OnOK() {
    // Enter does nothing: the table is made by "绘制".
}

void CZzzbbDrawDlg::ShowRange() {
    m_strStartStake = ZzzbbRangeText(m_brokenChain, m_dRangeStart);
    m_strEndStake = ZzzbbRangeText(m_brokenChain, m_dRangeEnd);
}

// Looks up the road by its stake code and, on success, makes it the current one: alignment, both
// chains and the range. The code, name and ground file shown in the dialog are left to the caller.
// On failure no member has changed, so the former road stays usable.
bool CZzzbbDrawDlg::FindRoad(const CString& stakeCode) {
    if (!reporttables::IsUsableStakeCode(stakeCode)) return false;
    // The road's parts are found by the application name attached to them: code "A" is looked for
    // as "DOZI_A" among lines, arcs and polylines on the layer "Axis".
    const AcDbObjectIdArray ids = stakemodel::SelectByApp(L"DOZI_" + stakeCode, L"Axis", L"LINE,ARC,*POLYLINE", false);
    if (ids.isEmpty()) return false;
    CRoadStake road;
    if (!road.Set(ids, false)) {
        acutPrintf(L"\n 提示：代号为：%s的道路不连续,请检查。", stakeCode.GetString());
        return false;
    }
    // The chain is set before ShowRange, which needs it to write the stakes as text. The range is
    // now the whole road, so a caller that wants to keep a narrower one must save it first.
    m_roadStake = road;
    m_brokenChain.SetStakeCode(stakeCode);
    m_stakeList.SetStakeCode(stakeCode);
    m_roadStake.GetStakeRange(m_dRangeStart, m_dRangeEnd);
    ShowRange();
    return true;
}

// Appends the stakes of the ground file and narrows the range to them. MakeStakeList empties the
// array beforehand, so an unreadable file gives an empty list and leaves the range alone.
void CZzzbbDrawDlg::ReadGroundStakes() {
    ZDM::CZdmZrgFile ground;
    if (m_strGroundFile.IsEmpty() || !ground.Read(m_strGroundFile, &m_brokenChain)) return;
    for (INT_PTR i = 0; i < ground.groundPoints.GetSize(); ++i)
        m_stakes.Add(ground.groundPoints[i].stake);
    // Without this return an empty file would make the next lines read element 0 of an empty
    // array.
    if (m_stakes.IsEmpty()) return;
    // The first and last entries are used in the order of the file, without sorting. CollectStakes
    // later drops stakes outside this range.
    m_dRangeStart = m_stakes[0];
    m_dRangeEnd = m_stakes[m_stakes.GetSize() - 1];
    ShowRange();
}

// Rebuilds m_stakes by the current mode and shows it. The road, the chain and the range must be
// set before. Changes made by hand in the list are lost, because ShowStakeList replaces its
// contents.
void CZzzbbDrawDlg::MakeStakeList() {
    m_stakes.RemoveAll();
    const double p = DL::GetDoublePrec(-1);
    if (m_nListMode == 0) {
        // A range shorter than the precision, or one that runs backwards, gives an empty list.
        if (m_dRangeStart <= m_dRangeEnd - p) {
            CRoadStake::GetIntZhArr(m_dRangeStart, m_dRangeEnd, m_stakes, &m_brokenChain);
            m_roadStake.GetPQXZhArr(m_stakes);
            // Round stakes and curve points come from two calls on the same array, so their order
            // is mixed. The end checks below look at the first and last elements and need them
            // sorted.
            std::sort(m_stakes.GetData(), m_stakes.GetData() + m_stakes.GetSize());
            if (!m_stakes.IsEmpty()) {
                // Both ends of the range belong in the table even when they are not round. A range
                // of 12.5 to 95 with the stakes 20, 40 and 80 becomes 12.5, 20, 40, 80, 95. An end
                // that is already there isn't added twice.
                if (!KV::IsDoubleEQ(m_stakes[0], m_dRangeStart)) m_stakes.InsertAt(0, m_dRangeStart);
                if (!KV::IsDoubleEQ(m_stakes[m_stakes.GetSize() - 1], m_dRangeEnd)) m_stakes.Add(m_dRangeEnd);
            }
        }
    } else if (m_nListMode == 1) {
        ReadGroundStakes();
    } else {
        // The labels are plain text, and the number of metres before the plus sign depends on the
        // drawing's label settings, so the unit is read along with them.
        CStringArray texts;
        CRoadStake::GetPMDimZH(m_strStakeCode, texts);
        CStakeDimBaseSet format;
        format.GetSet();
        LabelStakes(texts, m_brokenChain, format.m_nStakeUnit, m_stakes);
    }
    ShowStakeList();
}

// Turns label texts into stakes and appends those the chain accepts. With a unit of 1000,
// "AK1+250.5" is split into "AK", "1" and "250.5" and becomes "A1250.5"; with a unit of 100,
// "K3+45" becomes "345". A label that can't be read is passed over without stopping the rest. The
// result is neither sorted nor freed of duplicates.
void CZzzbbDrawDlg::LabelStakes(const CStringArray& texts, const CBrokenChain& chain, int unitLength,
                                CArray<double, double>& stakes) {
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        CString text = texts[i];
        text.Trim();
        const int plus = text.Find(L'+');
        // A text without a plus sign, or with one at the very start, has no units to convert and
        // goes to the chain as it is.
        if (plus > 0) {
            // The chain letters, the label's prefix, the units and the metres.
            int letters = 0;
            while (letters < plus && std::iswalpha(text[letters]))
                ++letters;
            CString chainLetters = text.Left(letters);
            // The K before the number is a label prefix and not part of the chain's letters: "AK"
            // leaves "A" and a lone "K" leaves nothing.
            chainLetters.TrimRight(L"Kk");
            const CString units = text.Mid(letters, plus - letters);
            const CString metres = text.Mid(plus + 1);
            double unitCount = 0, metresRead = 0;
            // Both parts must be plain numbers. Otherwise a note that happens to contain a plus
            // sign could end up as a stake.
            if (!KV::ReadPlainNumber(units, unitCount) || !KV::ReadPlainNumber(metres, metresRead)) continue;
            text.Format(L"%s%.15g", chainLetters.GetString(), unitCount * unitLength + metresRead);
        }
        double stake = 0;
        if (chain.GetRealStake(text, stake, true)) stakes.Add(stake);
    }
}

// The array replaces what the window holds. The handle is tested because creating the window can
// fail, and the dialog then runs on without it.
void CZzzbbDrawDlg::ShowStakeList() {
    if (m_stakeList.GetSafeHwnd() == nullptr) return;
    m_stakeList.Clear();
    for (INT_PTR i = 0; i < m_stakes.GetSize(); ++i)
        m_stakeList.Add(m_stakes[i]);
    m_stakeList.ShowData();
}

// Goes the other way from ShowStakeList: the window's contents, with the user's additions and
// deletions, become m_stakes. It relies on the range, so that must be right before the call.
void CZzzbbDrawDlg::CollectStakes() {
    m_stakes.RemoveAll();
    const double p = DL::GetDoublePrec(-1);
    const int count = m_stakeList.Count();
    for (int i = 0; i < count; ++i) {
        const double stake = m_stakeList.GetAt(i);
        // The tolerance keeps an end stake that differs from the range by a rounding error.
        if (stake < m_dRangeStart - p || stake > m_dRangeEnd + p) continue;
        // Of equal neighbours the last one stays: with a precision of 0.01, the stakes 100,
        // 100.004 and 120 give 100.004 and 120. Since a stake is compared with the next one alone,
        // equal stakes that stand apart are both kept.
        if (i + 1 < count && KV::IsDoubleEQ(stake, m_stakeList.GetAt(i + 1), p)) continue;
        m_stakes.Add(stake);
    }
}

// The controls are read first so that a typed offset survives the write-back at the end. That
// write-back is needed because reading a ground file changes the range texts.
void CZzzbbDrawDlg::SetListMode(int mode) {
    UpdateData(TRUE);
    m_nListMode = mode;
    if (CWnd* browse = GetDlgItem(IDC_BROWSE)) browse->EnableWindow(mode == 1);
    MakeStakeList();
    UpdateData(FALSE);
}

void CZzzbbDrawDlg::OnRadioByRange() {
    SetListMode(0);
}

void CZzzbbDrawDlg::OnRadioFromGround() {
    SetListMode(1);
}

void CZzzbbDrawDlg::OnRadioFromDrawing() {
    SetListMode(2);
}

// The sheet size matters for drawing on the screen, so its box is disabled for Word and Excel. The
// size chosen before is kept.
void CZzzbbDrawDlg::SetOutput(int output) {
    m_nDrawType = output;
    m_cbSheetSize.EnableWindow(output == 0);
}

void CZzzbbDrawDlg::OnRadioCad() {
    SetOutput(0);
}

void CZzzbbDrawDlg::OnRadioWord() {
    SetOutput(1);
}

void CZzzbbDrawDlg::OnRadioExcel() {
    SetOutput(2);
}

void CZzzbbDrawDlg::OnSelchangeBorder() {
    m_nBorderType = m_cbSheetSize.GetCurSel();
}

// Lets the user pick a centre line in the drawing and repeats the prompt until a road is accepted
// or the pick is given up. The dialog is hidden meanwhile, so the loop is left by break and never
// by return: CompleteEditorCommand has to run in every case.
void CZzzbbDrawDlg::OnBtnSelectRoad() {
    UpdateData(TRUE);
    BeginEditorCommand();
    // The filter admits lines, arcs and polylines on the layer "Axis" that carry data under an
    // application name starting with "DOZI". Other entities can't be picked as a road.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI*", 0));
    for (;;) {
        CString keywords;
        ads_name entity = {0, 0};
        ads_point point;
        const int result =
            DL::mentsel(L"\n 点取定义过桩号的道路中心线或<回车主道路>:", keywords, filter.get(), entity, point);
        // This way out keeps the former road with its name and file.
        if (result == 4) break;
        // Enter stands for the main road. The code shown is changed after FindRoad succeeds, so a
        // failed search leaves the dialog's texts matching the former road.
        if (result == 3) {
            if (m_strMainStakeCode.IsEmpty()) {
                acutPrintf(L"\n 提示：当前工程没有定义主道路,请重选。");
                continue;
            }
            if (!FindRoad(m_strMainStakeCode)) {
                acutPrintf(L"\n 提示：没有搜索到桩号代号：%s对应的道路,请重选。", m_strMainStakeCode.GetString());
                continue;
            }
            m_strStakeCode = m_strMainStakeCode;
            m_strGroundFile = GroundFileOf(m_strStakeCode);
            if (!DL::GetMainRoad(m_strRoadName)) m_strRoadName.Empty();
            break;
        }
        if (result != 2) {
            acutPrintf(L"\n 提示：请选择已定义过桩号的中心线。");
            continue;
        }
        CRoadStake picked;
        // This tests just the picked entity. FindRoad below gathers the parts that share its code
        // and builds the alignment that is really used.
        if (!picked.Set(entity, false)) {
            acutPrintf(L"\n 提示：所选道路不连续,请重选。");
            continue;
        }
        // The variable carries the pattern in and the found name out. "DOZI_" has five characters,
        // so "DOZI_A" gives the code "A", and a name of five characters or fewer has no code after
        // it.
        CString app = L"DOZI_*";
        if (!KV::GetEntAppName(entity, app) || app.GetLength() <= 5) continue;
        const CString stakeCode = app.Mid(5);
        if (!reporttables::IsUsableStakeCode(stakeCode)) continue;
        if (!FindRoad(stakeCode)) {
            acutPrintf(L"\n 提示：没有搜索到桩号代号：%s对应的道路,请重选。", stakeCode.GetString());
            continue;
        }
        m_strStakeCode = stakeCode;
        m_strGroundFile = GroundFileOf(stakeCode);
        AcDbObjectId id;
        // A road without a name is still accepted; the name is emptied so that the former road's
        // name doesn't stay beside the new code.
        if (acdbGetObjectId(id, entity) != Acad::eOk || !DL::GetRoadName(id, m_strRoadName)) m_strRoadName.Empty();
        break;
    }
    CompleteEditorCommand();
    // The list is rebuilt in the current mode after every way out of the loop, so the ground file
    // mode reads the new road's file here.
    MakeStakeList();
    UpdateData(FALSE);
}

// The button is enabled in ground file mode alone, so the rebuild below reads the file just
// chosen.
void CZzzbbDrawDlg::OnBtnBrowse() {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"bgz", m_strGroundFile, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"自然标高文件(*.bgz)|*.bgz|Excel文件(*.xls)|*.xls|", this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    // The choice is recorded for the road only where none is found yet; an existing entry stays,
    // and the new file then serves this dialog. It joins the project after the path was stored
    // successfully.
    m_strGroundFile = dialog.GetPathName();
    // The file is recorded for the road it was chosen for.
    if (!m_strStakeCode.IsEmpty() && !CProjManager::FileExist(CProjManager::eBgz, m_strStakeCode) &&
        CProjManager::SetFilePath(CProjManager::eBgz, m_strStakeCode, m_strGroundFile))
        DL::AddToProject(m_strGroundFile);
    UpdateData(FALSE);
    MakeStakeList();
    // Needed a second time because reading the file has changed the range texts since the first
    // call.
    UpdateData(FALSE);
}

LRESULT CZzzbbDrawDlg::OnStakeListMenu(WPARAM wParam, LPARAM lParam) {
    return schedules::ShowStakeListMenu(this, IDR_STAKE_MENU, wParam, lParam);
}

void CZzzbbDrawDlg::OnAddStake() {
    m_stakeList.Add();
}

void CZzzbbDrawDlg::OnDeleteStake() {
    m_stakeList.OnBtnDelClick();
}

// The curve stakes go into the list window, not into m_stakes. They reach the table through
// CollectStakes, like stakes added by hand.
void CZzzbbDrawDlg::OnAddCurveStakes() {
    schedules::AddCurveStakes(m_stakeList, m_roadStake);
}

void CZzzbbDrawDlg::Tip(CWnd* window, const CString& text) {
    if (window != nullptr) window->SetFocus();
    DL::ShowToolTip(window, L"Tarvel提示", text, 64, 4000);
}

// The count is taken from the window because the user may have emptied or filled it since m_stakes
// was made. The road is tested first, as a list is of no use without one.
bool CZzzbbDrawDlg::CheckInput() {
    if (m_strStakeCode.IsEmpty()) {
        Tip(GetDlgItem(IDC_SELECT_ROAD), L"操作错误：没有选择道路，无法提取坐标信息。\n请使用“选择道路”按钮选择道路并生成桩号列表之后，再开始绘图。");
        return false;
    }
    if (m_stakeList.Count() == 0) {
        Tip(&m_stakeList, L"操作错误：没有输入桩号，无法进行绘制。\n请在“桩号列表”当中输入桩号。");
        return false;
    }
    return true;
}

// Checks the input, refreshes the road from the drawing and makes the table. The drawing may have
// changed since the list was made, so the alignment held in the dialog isn't relied on.
void CZzzbbDrawDlg::OnBtnDraw() {
    UpdateData(TRUE);
    if (!CheckInput()) return;
    // The range the list was made for stays; the road is looked up afresh.
    const double start = m_dRangeStart;
    const double end = m_dRangeEnd;
    if (!FindRoad(m_strStakeCode)) {
        MessageBox(L"目前桩号代号对应的道路在图面上并不存在，请重新选择道路。", L"Tarvel提示", MB_ICONINFORMATION);
        return;
    }
    // FindRoad has set the range to the whole road. If a ground file covered 100 to 500 on a road
    // from 0 to 900, these lines bring back 100 to 500. They must stand before CollectStakes,
    // which filters by the range.
    m_dRangeStart = start;
    m_dRangeEnd = end;
    SetDialogData(L"m_nDrawType", static_cast<DWORD>(m_nDrawType));
    // The offset is saved as text with three decimals, so 1.23456 is no longer exact when the
    // dialog opens again.
    SetDialogData(L"m_dDist", DL::ConvertDoubleToString(m_dOffset, 3));
    SetDialogData(L"m_nBorderType", static_cast<DWORD>(m_nBorderType));
    CollectStakes();
    // The base method is called directly because this class's own OnOK does nothing. It ends the
    // modal loop but does not destroy the object, so the members can still be read below.
    CAcUiDialog::OnOK();
    CZzzbbTable table;
    table.m_nOutputType = m_nDrawType;
    table.m_stakes.Copy(m_stakes);
    table.m_roadStake = m_roadStake;
    table.m_dOffset = m_dOffset;
    // The table gets a pointer to the dialog's chain, not a copy. This holds because the table is
    // a local object and is gone before the dialog.
    table.m_pBrokenChain = &m_brokenChain;
    table.SetBorderType(m_nBorderType);
    table.m_strRoadName = m_strRoadName;
    table.m_strMainStakeCode = m_strMainStakeCode;
    // Output depends on the temporary file, so nothing is produced when writing it fails.
    if (table.WriteTempFile()) table.Output();
}

namespace reporttables {

// The result of DoModal isn't needed, because OnBtnDraw makes the table while the dialog object
// still exists. The inner block destroys the dialog before its resource handle is popped.
int BlDrawZzzbbFn() {
    acDocManager->pushResourceHandle(ModuleInstance());
    {
        CZzzbbDrawDlg dialog(acedGetAcadFrame());
        dialog.DoModal();
    }
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace reporttables
