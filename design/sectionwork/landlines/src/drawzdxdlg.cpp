// The land acquisition settings dialog: its rows of rules, the road pick,
// the file check and the two ways out (compute, draw and save; redraw from
// the file), the work itself done once the dialog is closed.
#include "sectionwork/landlines/drawzdxdlg.h"
#include "sectionwork/landlines/roadpick.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>

namespace {

using Dlg = CDrawZdxDlg;

// Caption shared by this dialog's own message boxes; the question about replacing the result file
// has a different one.
constexpr const wchar_t* kZdxDlgCaption = L"Tarvel提示";
// Used both by the open dialogs in Browse and by the save dialog in OnOK, so a change here affects
// both.
constexpr DWORD kZdxFileFlags = 14;

// Builds the dialog layout in code. Controls with id 0xFFFF are fixed captions that are never
// looked up; labels whose text changes at run time have ids of their own and start empty.
platform::ResourceTable DrawZdxTemplate() {
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"绘制征地线",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 400, 300},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kDropList;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    using platform::dialogstyle::kReportList;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Static", L"桩号代号:", kChild, {7, 7, 36, 8});
    add(Dlg::IDC_ZDX_CODE, L"Static", L"", kChild, {45, 7, 50, 8});
    add(0xFFFF, L"Static", L"道路名称:", kChild, {100, 7, 36, 8});
    add(Dlg::IDC_ZDX_ROAD, L"Static", L"", kChild, {138, 7, 80, 8});
    add(Dlg::IDC_ZDX_PICK, L"Button", L"选择道路", kButton, {330, 4, 60, 14});
    add(0xFFFF, L"Static", L"桩号范围：", kChild, {7, 20, 40, 8});
    add(Dlg::IDC_ZDX_RANGE, L"Static", L"", kChild, {48, 20, 150, 8});
    const struct {
        UINT edit, browse;
        const wchar_t* label;
    } files[] = {{Dlg::IDC_ZDX_HDR, Dlg::IDC_ZDX_BROWSE_HDR, L"*放坡结果文件"},
                 {Dlg::IDC_ZDX_HDM, Dlg::IDC_ZDX_BROWSE_HDM, L"*横断面文件"},
                 {Dlg::IDC_ZDX_CG, Dlg::IDC_ZDX_BROWSE_CG, L"超高文件"},
                 {Dlg::IDC_ZDX_JK, Dlg::IDC_ZDX_BROWSE_JK, L"加宽文件"},
                 {Dlg::IDC_ZDX_BGHN, Dlg::IDC_ZDX_BROWSE_BGHN, L"*横断自然标高"},
                 {Dlg::IDC_ZDX_BGS, Dlg::IDC_ZDX_BROWSE_BGS, L"纵断面设计标高"}};
    // Six file rows, 15 units apart, stand at 34 to 109. The result file row then lands at 124 and
    // ends at 136, just above the rule list at 140, so a seventh file row would need the lower
    // half moved.
    short y = 34;
    for (const auto& f : files) {
        add(0xFFFF, L"Static", f.label, kChild, {7, static_cast<short>(y + 2), 70, 8});
        add(f.edit, L"Edit", L"", kEdit, {80, y, 290, 12});
        add(f.browse, L"Button", L"...", kButton, {374, y, 16, 12});
        y = static_cast<short>(y + 15);
    }
    add(0xFFFF, L"Static", L"征地线结果文件", kChild, {7, static_cast<short>(y + 2), 70, 8});
    // Read-only: the result path comes from the project, and another target can be chosen only
    // when OnOK asks about replacing the file.
    add(Dlg::IDC_ZDX_ZDMJ, L"Edit", L"", kEdit | ES_READONLY, {80, y, 310, 12});
    add(Dlg::IDC_ZDX_RULES, L"SysListView32", L"",
        kReportList | LVS_SINGLESEL, {7, 140, 150, 110});
    add(Dlg::IDC_ZDX_ADD, L"Button", L"增加", kButton, {7, 254, 40, 14});
    add(Dlg::IDC_ZDX_DELETE, L"Button", L"删除", kButton, {52, 254, 40, 14});
    add(0xFFFF, L"Static", L"外推方式:", kChild, {165, 142, 40, 8});
    add(Dlg::IDC_ZDX_SPREAD, L"ComboBox", L"", kDropList, {210, 140, 70, 60});
    add(Dlg::IDC_ZDX_FIRST_LABEL, L"Static", L"", kChild, {165, 158, 60, 8});
    add(Dlg::IDC_ZDX_FIRST, L"Edit", L"", kEdit, {230, 156, 50, 12});
    add(Dlg::IDC_ZDX_SECOND_LABEL, L"Static", L"", kChild, {165, 173, 60, 8});
    add(Dlg::IDC_ZDX_SECOND, L"Edit", L"", kEdit, {230, 171, 50, 12});
    add(Dlg::IDC_ZDX_DEDUCT_LABEL, L"Static", L"零填挖段距离(m):", kChild, {165, 188, 60, 8});
    add(Dlg::IDC_ZDX_DEDUCT, L"Edit", L"", kEdit, {230, 186, 50, 12});
    add(0xFFFF, L"Static", L"标注方式:", kChild, {165, 203, 40, 8});
    add(Dlg::IDC_ZDX_LABEL, L"ComboBox", L"", kDropList, {210, 201, 70, 60});
    add(0xFFFF, L"Static", L"引出线长度(m):", kChild, {165, 218, 60, 8});
    add(Dlg::IDC_ZDX_LEADER, L"Edit", L"", kEdit, {230, 216, 50, 12});
    add(Dlg::IDC_ZDX_TABLES, L"Button", L"绘制征地线表", kCheck, {290, 142, 90, 10});
    add(0xFFFF, L"Static", L"每表行数:", kChild, {290, 157, 40, 8});
    add(Dlg::IDC_ZDX_ROWS, L"Edit", L"", kEdit, {335, 155, 45, 12});
    add(Dlg::IDC_ZDX_COORDS, L"Button", L"绘制坐标", kCheck, {290, 172, 90, 10});
    add(Dlg::IDC_ZDX_DISTANCES, L"Button", L"绘制距中桩距离", kCheck, {290, 186, 90, 10});
    add(Dlg::IDC_ZDX_NUMBERS, L"Button", L"标注编号", kCheck, {290, 200, 90, 10});
    add(0xFFFF, L"Button", L"文字方向", kGroup, {288, 212, 100, 36});
    // WS_GROUP marks the first radio button of the pair. DDX_Radio starts from this control and
    // counts from it, giving 0 for this side and 1 for the other.
    add(Dlg::IDC_ZDX_SMALLER, L"Button", L"小桩号侧", kRadio | WS_GROUP,
        {294, 222, 60, 10});
    add(Dlg::IDC_ZDX_LARGER, L"Button", L"大桩号侧", kRadio, {294, 234, 60, 10});
    add(IDOK, L"Button", L"计算绘制", kButton | BS_DEFPUSHBUTTON, {200, 278, 56, 14});
    add(Dlg::IDC_ZDX_FROM_FILE, L"Button", L"由文件绘制", kButton, {262, 278, 60, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {328, 278, 56, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Constructed with the module's static objects, before a dialog can be made; the constructor takes
// its Module() when the caller passes no resource handle.
const platform::ResourceRegistration kDrawZdxResources(DrawZdxTemplate());

void ZdxDlgInfo(HWND owner, const wchar_t* text) {
    MessageBox(owner, text, kZdxDlgCaption, MB_OK | MB_ICONINFORMATION);
}

// The values kept between uses: name, and whether it is a real.
struct ZdxDlgValue {
    // One of the two member pointers is set and the other is null; LoadValues and StoreValues test
    // the integer one to choose the conversion. The name is also the storage key, so renaming an
    // entry loses the value users have saved under it.
    const wchar_t* name;
    int Dlg::*integer;
    double Dlg::*real;
};
// Road, file paths and rule rows are not in this table. They are worked out afresh from the
// project whenever the dialog opens.
constexpr ZdxDlgValue kZdxDlgValues[] = {
    {L"m_nSpreadType", &Dlg::m_nSpreadType, nullptr},   {L"m_dLeft", nullptr, &Dlg::m_dLeft},
    {L"m_dRight", nullptr, &Dlg::m_dRight},             {L"m_dOutlineLen", nullptr, &Dlg::m_dOutlineLen},
    {L"m_nOutlineType", &Dlg::m_nOutlineType, nullptr}, {L"m_bIsDrawTable", &Dlg::m_bIsDrawTable, nullptr},
    {L"m_nHs", &Dlg::m_nHs, nullptr},                   {L"m_bIsDrawZb", &Dlg::m_bIsDrawZb, nullptr},
    {L"m_bIsDrawMidSDis", &Dlg::m_bIsDrawMidSDis, nullptr}, {L"m_bDrawNum", &Dlg::m_bDrawNum, nullptr},
    {L"m_nTextSide", &Dlg::m_nTextSide, nullptr},       {L"m_dDeduct", nullptr, &Dlg::m_dDeduct},
};

} // namespace

IMPLEMENT_DYNAMIC(CDrawZdxDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDrawZdxDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDrawZdxDlg::IDC_ZDX_RULES, &CDrawZdxDlg::OnRuleBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDrawZdxDlg::IDC_ZDX_RULES, &CDrawZdxDlg::OnRuleEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CDrawZdxDlg::IDC_ZDX_RULES, &CDrawZdxDlg::OnRuleChanged)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_FROM_FILE, &CDrawZdxDlg::OnFromFile)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_PICK, &CDrawZdxDlg::OnPickRoad)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_ADD, &CDrawZdxDlg::OnAddRow)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_DELETE, &CDrawZdxDlg::OnDeleteRow)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_TABLES, &CDrawZdxDlg::OnTablesClicked)
ON_CBN_SELCHANGE(CDrawZdxDlg::IDC_ZDX_SPREAD, &CDrawZdxDlg::OnSpreadChanged)
ON_CBN_SELCHANGE(CDrawZdxDlg::IDC_ZDX_LABEL, &CDrawZdxDlg::OnLabelChanged)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_BROWSE_HDR, &CDrawZdxDlg::OnBrowseHdr)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_BROWSE_HDM, &CDrawZdxDlg::OnBrowseHdm)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_BROWSE_CG, &CDrawZdxDlg::OnBrowseCg)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_BROWSE_JK, &CDrawZdxDlg::OnBrowseJk)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_BROWSE_BGHN, &CDrawZdxDlg::OnBrowseBghn)
ON_BN_CLICKED(CDrawZdxDlg::IDC_ZDX_BROWSE_BGS, &CDrawZdxDlg::OnBrowseBgs)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDrawZdxDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDrawZdxDlg::CDrawZdxDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kDrawZdxResources.Module()) {
    // Sets the key under which the dialog's data is kept. LoadValues and StoreValues go through
    // it, so it has to be set before the dialog opens.
    SetDialogName(kDialogKey);
}

CDrawZdxDlg::~CDrawZdxDlg() = default;

// The buttons only note an action and close the dialog; the drawing runs here, after the modal
// loop has ended. The windows are gone by then, so RunAction may use members but no controls.
// Resetting m_action first means that a cancelled dialog draws nothing, even when the object is
// used again.
INT_PTR CDrawZdxDlg::DoModal() {
    m_action = kNone;
    const INT_PTR result = CAcUiDialog::DoModal();
    RunAction();
    return result;
}

// The list and the number edits are attached first, then the values are moved. m_dLeft and
// m_dRight belong to the first and second distance box, whose meaning depends on the spread type:
// with cut and fill they hold the fill and the cut distance. A number that cannot be read stops
// the exchange and makes UpdateData return FALSE.
void CDrawZdxDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZDX_RULES, m_listRules);
    DDX_Control(dx, IDC_ZDX_FIRST, m_editFirst);
    DDX_Control(dx, IDC_ZDX_SECOND, m_editSecond);
    DDX_Control(dx, IDC_ZDX_DEDUCT, m_editDeduct);
    DDX_Control(dx, IDC_ZDX_LEADER, m_editLeader);
    DDX_Control(dx, IDC_ZDX_ROWS, m_editRows);
    DDX_CBIndex(dx, IDC_ZDX_SPREAD, m_nSpreadType);
    DDX_CBIndex(dx, IDC_ZDX_LABEL, m_nOutlineType);
    DDX_Text(dx, IDC_ZDX_FIRST, m_dLeft);
    DDX_Text(dx, IDC_ZDX_SECOND, m_dRight);
    DDX_Text(dx, IDC_ZDX_DEDUCT, m_dDeduct);
    DDX_Text(dx, IDC_ZDX_LEADER, m_dOutlineLen);
    DDX_Check(dx, IDC_ZDX_TABLES, m_bIsDrawTable);
    DDX_Text(dx, IDC_ZDX_ROWS, m_nHs);
    DDX_Check(dx, IDC_ZDX_COORDS, m_bIsDrawZb);
    DDX_Check(dx, IDC_ZDX_DISTANCES, m_bIsDrawMidSDis);
    DDX_Check(dx, IDC_ZDX_NUMBERS, m_bDrawNum);
    DDX_Radio(dx, IDC_ZDX_SMALLER, m_nTextSide);
    DDX_Text(dx, IDC_ZDX_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_ZDX_ROAD, m_strRoadName);
    DDX_Text(dx, IDC_ZDX_HDR, m_strHdr);
    DDX_Text(dx, IDC_ZDX_HDM, m_strHdm);
    DDX_Text(dx, IDC_ZDX_CG, m_strCg);
    DDX_Text(dx, IDC_ZDX_JK, m_strJk);
    DDX_Text(dx, IDC_ZDX_BGHN, m_strBghn);
    DDX_Text(dx, IDC_ZDX_BGS, m_strBgs);
    DDX_Text(dx, IDC_ZDX_ZDMJ, m_strZdmj);
}

void CDrawZdxDlg::LoadValues() {
    for (const ZdxDlgValue& value : kZdxDlgValues) {
        CString text;
        // A value that was never stored, or stored empty, leaves the member as it was, so the
        // member's initial value serves as the default.
        if (!GetDialogData(value.name, text) || text.IsEmpty()) continue;
        const CString where = GetDialogKey() + L"\\" + value.name;
        if (value.integer != nullptr)
            this->*value.integer = KV::SettingInteger(text, this->*value.integer, where);
        else
            this->*value.real = KV::SettingNumber(text, this->*value.real, where);
    }
    // The radio pair knows only 0 and 1, so any other stored number is folded to 1; a stored 2,
    // for example, selects the larger stake side.
    m_nTextSide = m_nTextSide == 0 ? 0 : 1;
}

void CDrawZdxDlg::StoreValues() {
    for (const ZdxDlgValue& value : kZdxDlgValues) {
        CString text;
        if (value.integer != nullptr)
            text.Format(L"%d", this->*value.integer);
        else
            text.Format(L"%.3f", this->*value.real);
        SetDialogData(value.name, text);
    }
}

// Turns a real stake into the text shown in the rows; RealStake goes the other way. Both use
// m_chain, so SetRoad must have given it the stake code before either is called.
CString CDrawZdxDlg::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

double CDrawZdxDlg::RealStake(const CString& text) const {
    return m_chain.GetRealStake(text, false);
}

// Fills the seven path members from the stake code. Without a code, or when the project gives no
// path, the member is emptied, so no path of the previous road is left behind.
void CDrawZdxDlg::DefaultFiles() {
    // The required files and the result file by their project paths, so
    // that a missing one is named; the optional ones only when they exist.
    const struct {
        CProjManager::EFileType kind;
        CString Dlg::*path;
        bool mustExist;
    } files[] = {{CProjManager::eBghn, &Dlg::m_strBghn, false}, {CProjManager::eHdr, &Dlg::m_strHdr, false},
                 {CProjManager::eHdm, &Dlg::m_strHdm, false},   {CProjManager::eCg, &Dlg::m_strCg, true},
                 {CProjManager::eJk, &Dlg::m_strJk, true},      {CProjManager::eBgs, &Dlg::m_strBgs, true},
                 {CProjManager::eZdmj, &Dlg::m_strZdmj, false}};
    for (const auto& file : files) {
        CString path;
        if (m_strStakeCode.IsEmpty() ||
            !CProjManager::GetFilePath(file.kind, m_strStakeCode, path, file.mustExist))
            path.Empty();
        this->*file.path = path;
    }
}

// Makes a rule from two stake texts and the current members, not from the controls. Callers that
// want freshly typed values have to run ReadControls first.
ZDXSetting CDrawZdxDlg::RuleOf(const CString& start, const CString& end) const {
    ZDXSetting rule;
    rule.m_dStartZh = RealStake(start);
    rule.m_dEndZh = RealStake(end);
    rule.m_nSpreadType = m_nSpreadType;
    rule.m_dLeft = m_dLeft;
    rule.m_dRight = m_dRight;
    rule.m_nOutlineType = m_nOutlineType;
    rule.m_dOutlineLen = m_dOutlineLen;
    return rule;
}

// Replaces the whole list by one row over the full road and keeps m_settings in step: row i of the
// list and entry i of m_settings are the same rule. It needs the road range from SetRoad and takes
// the distances from the members.
void CDrawZdxDlg::FillOneRow() {
    // Inserting and selecting rows sends LVN_ITEMCHANGED. The flag makes OnRuleChanged ignore it,
    // which would otherwise store and load rules while the list and m_settings do not match yet.
    m_bFilling = true;
    m_listRules.DeleteAllItems();
    const CString start = StakeText(m_dRoadStart), end = StakeText(m_dRoadEnd);
    const int row = m_listRules.InsertItem(0, start);
    m_listRules.SetItemText(row, kRowEnd, end);
    // The range label is not part of DoDataExchange, so it is written directly.
    SetDlgItemText(IDC_ZDX_RANGE, start + L" ~ " + end);
    m_settings.RemoveAll();
    m_settings.Add(RuleOf(start, end));
    m_nCurRow = 0;
    m_listRules.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_bFilling = false;
}

// Changes only the members: code, name, chain, stake range and file paths. The caller must then
// show them with UpdateData(FALSE) and rebuild the rows with FillOneRow, as the old rows carry
// stakes of the previous road.
void CDrawZdxDlg::SetRoad(const CString& stakeCode, const CString& roadName) {
    m_strStakeCode = stakeCode;
    m_strRoadName = roadName;
    m_chain.SetStakeCode(stakeCode);
    m_dRoadStart = m_dRoadEnd = 0;
    if (!stakeCode.IsEmpty()) {
        const CRoadStake road(stakeCode, false);
        // If the road cannot be read, both ends are set back to 0, since a failed call may have
        // filled just one of them.
        if (!road.InitStatus() || !road.GetStakeRange(m_dRoadStart, m_dRoadEnd)) m_dRoadStart = m_dRoadEnd = 0;
    }
    DefaultFiles();
}

// The order matters. The base call attaches the controls, then the saved values and the main road
// are loaded into the members, then the combo boxes are filled, and only then does
// UpdateData(FALSE) show it all. The row is built after that.
BOOL CDrawZdxDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    LoadValues();
    if (!DL::GetCurPrjDir(m_strPrjDir)) m_strPrjDir.Empty();
    CString code, name;
    if (!DL::GetMainStake(code)) code.Empty();
    if (!DL::GetMainRoad(name)) name.Empty();
    SetRoad(code, name);

    m_editRows.SetInputInt(50, 1, kMostRows, 0, 1, L"");
    m_editLeader.SetInputFloat(30, 0, 1e30, 0, 1, L"");
    m_editFirst.SetInputFloat(10, 0, 1e30, 0, 1, L"");
    m_editSecond.SetInputFloat(10, 0, 1e30, 0, 1, L"");
    m_editDeduct.SetInputFloat(10, 0, 1e30, 0, 1, L"");
    auto* spread = static_cast<CComboBox*>(GetDlgItem(IDC_ZDX_SPREAD));
    // The index of an item is the spread type itself and is compared with the ZDXSetting
    // constants, so items may not be reordered without changing those.
    for (const wchar_t* item : {L"普通外推", L"按填挖方", L"左右外推", L"中线外推"})
        spread->AddString(item);
    auto* label = static_cast<CComboBox*>(GetDlgItem(IDC_ZDX_LABEL));
    // Here too the item index is the stored value, m_nOutlineType. The items must be in the box
    // before UpdateData(FALSE), because DDX_CBIndex selects by index.
    for (const wchar_t* item : {L"不标注", L"与中桩距离", L"标注坐标"})
        label->AddString(item);

    m_listRules.SetKVListCtrlStyle(5);
    m_listRules.SetExtendedStyle(m_listRules.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_listRules.EnableSort(0);
    m_listRules.InsertColumn(kRowStart, L"起始", LVCFMT_LEFT, 65);
    m_listRules.InsertColumn(kRowEnd, L"结束", LVCFMT_LEFT, 65);
    m_listRules.InsertColumn(2, L"", LVCFMT_LEFT, 15);

    // The sections are read only to warn.
    HDM::CHdmDataFile sections;
    // Uses the path SetRoad has just worked out. A missing, unreadable or badly defined file
    // brings up a message, but the dialog still opens, so the user can browse to another one; the
    // data read here is dropped at the end of the method.
    if (!DL::CoreIsExist(m_strHdm) || !sections.ReadSesFile(m_strHdm, &m_chain)) {
        CString text;
        text.Format(L"打开标准断面文件%s错误!", m_strHdm.GetString());
        KV::MsgOk(adsw_acadMainWnd(), text);
    } else if (!sections.SesArrSort(nullptr, false)) {
        CString text;
        text.Format(L"标准断面文件%s数据定义有错误!", m_strHdm.GetString());
        KV::MsgOk(adsw_acadMainWnd(), text);
    }
    UpdateData(FALSE);
    FillOneRow();
    ShowSpreadLabels();
    EnableTableOptions();
    // Redrawing needs an existing result file. OnPickRoad repeats this test, since another road
    // has another file.
    GetDlgItem(IDC_ZDX_FROM_FILE)->EnableWindow(DL::CoreIsExist(m_strZdmj));
    return TRUE;
}

// Gives the two distance boxes their meaning for the chosen spread type and hides those it does
// not use. It reads the combo box and not m_nSpreadType, because after a user's choice the member
// is still the old one until the next ReadControls.
void CDrawZdxDlg::ShowSpreadLabels() {
    const int type = static_cast<CComboBox*>(GetDlgItem(IDC_ZDX_SPREAD))->GetCurSel();
    const wchar_t* first = L"外推距离(m):";
    const wchar_t* second = L"";
    const wchar_t* deduct = L"";
    if (type == ZDXSetting::kByCutFill) {
        first = L"填方距离(m):";
        second = L"挖方距离(m):";
        deduct = L"零填挖段距离(m):";
    } else if (type == ZDXSetting::kLeftRight || type == ZDXSetting::kFromCentre) {
        first = L"左边距离(m):";
        second = L"右边距离(m):";
    }
    SetDlgItemText(IDC_ZDX_FIRST_LABEL, first);
    SetDlgItemText(IDC_ZDX_SECOND_LABEL, second);
    SetDlgItemText(IDC_ZDX_DEDUCT_LABEL, deduct);
    // Ordinary spreading has one distance, so the second box disappears. The zero cut and fill
    // length is shown for the cut and fill type alone.
    GetDlgItem(IDC_ZDX_SECOND)->ShowWindow(type == ZDXSetting::kOrdinary ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_ZDX_DEDUCT)->ShowWindow(type == ZDXSetting::kByCutFill ? SW_SHOW : SW_HIDE);
}

void CDrawZdxDlg::EnableTableOptions() {
    // Asks the check box itself, as m_bIsDrawTable only follows at the next data exchange. The
    // numbering box is left out of the loop and stays usable without tables.
    const bool tables = IsDlgButtonChecked(IDC_ZDX_TABLES) == BST_CHECKED;
    for (int id : {IDC_ZDX_ROWS, IDC_ZDX_COORDS, IDC_ZDX_DISTANCES})
        GetDlgItem(id)->EnableWindow(tables);
}

void CDrawZdxDlg::OnTablesClicked() {
    EnableTableOptions();
}

void CDrawZdxDlg::OnSpreadChanged() {
    ShowSpreadLabels();
}

void CDrawZdxDlg::OnLabelChanged() {
    m_nOutlineType = static_cast<CComboBox*>(GetDlgItem(IDC_ZDX_LABEL))->GetCurSel();
}

bool CDrawZdxDlg::ReadControls() {
    return UpdateData(TRUE) != FALSE;
}

// Writes the members into the current row's rule, so ReadControls must have succeeded just before.
// The stakes are taken from the row texts, which is how an edited stake reaches m_settings. An
// index of -1, left after the last row was deleted, makes it do nothing.
void CDrawZdxDlg::StoreCurrentRow() {
    if (m_nCurRow < 0 || m_nCurRow >= m_settings.GetSize() || m_nCurRow >= m_listRules.GetItemCount()) return;
    ZDXSetting& rule = m_settings[m_nCurRow];
    rule.m_dLeft = m_dLeft;
    rule.m_dRight = m_dRight;
    rule.m_dOutlineLen = m_dOutlineLen;
    rule.m_nOutlineType = m_nOutlineType;
    rule.m_nSpreadType = m_nSpreadType;
    rule.m_dStartZh = RealStake(m_listRules.GetItemText(m_nCurRow, kRowStart));
    rule.m_dEndZh = RealStake(m_listRules.GetItemText(m_nCurRow, kRowEnd));
}

// Makes a row current and loads its rule into the members and controls. This overwrites the values
// of the row shown before, so they have to be stored first if they are to be kept. The labels are
// refreshed last, since they depend on the combo box selection that UpdateData has just set.
void CDrawZdxDlg::ShowRule(int row) {
    if (row < 0 || row >= m_settings.GetSize()) return;
    const ZDXSetting& rule = m_settings[row];
    m_nCurRow = row;
    m_dLeft = rule.m_dLeft;
    m_dRight = rule.m_dRight;
    m_dOutlineLen = rule.m_dOutlineLen;
    m_nOutlineType = rule.m_nOutlineType;
    m_nSpreadType = rule.m_nSpreadType;
    UpdateData(FALSE);
    ShowSpreadLabels();
}

// Gives -1 when nothing is selected. The list allows a single selection, so the first selected row
// is the selected row.
int CDrawZdxDlg::SelectedRow() const {
    POSITION pos = m_listRules.GetFirstSelectedItemPosition();
    return pos != nullptr ? m_listRules.GetNextSelectedItem(pos) : -1;
}

void CDrawZdxDlg::OnRuleChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (m_bFilling || !(nm->uChanged & LVIF_STATE) || nm->iItem < 0) return;
    // One click sends several notifications, among them one for the row losing the selection. Only
    // the change from unselected to selected counts.
    const bool selected = (nm->uNewState & LVIS_SELECTED) != 0 && (nm->uOldState & LVIS_SELECTED) == 0;
    if (!selected || nm->iItem == m_nCurRow) return;
    if (!ReadControls()) return;
    // Going from row 0 to row 2, the controls still hold the values of row 0 here: they are stored
    // in m_settings[0] before ShowRule replaces them with those of m_settings[2].
    StoreCurrentRow();
    ShowRule(nm->iItem);
}

void CDrawZdxDlg::OnRuleBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // The third column is a narrow one without a title or data, so only the start and end stakes
    // open an edit box.
    if (column != kRowStart && column != kRowEnd) return;
    if (CSuperEdit* edit = m_listRules.ShowInPlaceEdit(row, column, m_listRules.GetItemText(row, column)))
        edit->SetSel(0, -1);
}

// Takes over an edited stake after checking it. The result stays 0, so the list does not put in
// the raw text by itself; the cell is written below with the cleaned and limited stake, or keeps
// its old text when the input is refused. A null text, as sent for a cancelled edit, is ignored.
void CDrawZdxDlg::OnRuleEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_listRules.GetItemCount() || info->item.pszText == nullptr) return;
    if (column != kRowStart && column != kRowEnd) return;
    CString text = info->item.pszText;
    text.Trim();
    const CString old = m_listRules.GetItemText(row, column);
    if (text == old || !m_chain.IsHaveStake(text)) return;
    double stake = RealStake(text);
    const double step = DL::GetDoublePrec(-1);
    // A change smaller than the step is treated as no change. With a step of 0.001, going from 100
    // to 100.0004 leaves the cell alone.
    if (std::fabs(stake - RealStake(old)) < step) return;
    // Stakes outside the road are moved to its nearer end: on a road from 0 to 1000, an entry of
    // 1200 becomes 1000.
    if (stake < m_dRoadStart - step)
        stake = m_dRoadStart;
    else if (stake > m_dRoadEnd + step)
        stake = m_dRoadEnd;
    m_listRules.SetItemText(row, column, StakeText(stake));
}

// Appends a row that continues where the last one ends and runs to the end of the road. With a
// last row of 0 to 500 on a road of 1200, the new one is 500 to 1200; in an empty list it starts
// at 0. The new rule copies the values now in the controls, and the selection stays where it was.
void CDrawZdxDlg::OnAddRow() {
    if (!ReadControls()) return;
    const int count = m_listRules.GetItemCount();
    const CString start = count > 0 ? m_listRules.GetItemText(count - 1, kRowEnd) : CString(L"0");
    const CString end = StakeText(m_dRoadEnd);
    m_bFilling = true;
    const int row = m_listRules.InsertItem(count, start);
    m_listRules.SetItemText(row, kRowEnd, end);
    m_bFilling = false;
    m_settings.Add(RuleOf(start, end));
}

void CDrawZdxDlg::OnDeleteRow() {
    const int row = SelectedRow();
    if (row < 0) {
        KV::MsgOk(GetSafeHwnd(), L"请先选择后再删除!");
        return;
    }
    // Deleting the selected row changes the selection. Without the flag, OnRuleChanged could store
    // the controls while the list is already one row shorter than m_settings.
    m_bFilling = true;
    m_listRules.DeleteItem(row);
    m_bFilling = false;
    if (row < m_settings.GetSize()) m_settings.RemoveAt(row);
    const int count = m_listRules.GetItemCount();
    if (count == 0) {
        m_nCurRow = -1;
        return;
    }
    // The row that moved up is selected, or the new last one. Of three rows, deleting row 0
    // selects row 0 again, the former row 1, and deleting row 2 selects row 1.
    const int next = row < count ? row : count - 1;
    m_bFilling = true;
    m_listRules.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_bFilling = false;
    // Called directly, because the selection above was made with notifications switched off.
    ShowRule(next);
}

void CDrawZdxDlg::OnPickRoad() {
    BeginEditorCommand();
    CString chosenCode, chosenName;
    const bool chosen = PickStakedRoad(chosenCode, chosenName);
    // Must run before the early return, so that a cancelled pick also ends the editor command and
    // gives the dialog back.
    CompleteEditorCommand();
    if (!chosen) return;
    // Brings typed values into the members first; the UpdateData(FALSE) below would otherwise put
    // the older member values back into the controls. The rules of the previous road are then
    // replaced by a single row.
    ReadControls();
    SetRoad(chosenCode, chosenName);
    UpdateData(FALSE);
    FillOneRow();
    ShowSpreadLabels();
    GetDlgItem(IDC_ZDX_FROM_FILE)->EnableWindow(DL::CoreIsExist(m_strZdmj));
}

// Opens in the project directory and puts the chosen path into the edit box only. The path member
// follows at the next ReadControls. The initial directory points into m_strPrjDir, which must stay
// unchanged while the file dialog is open.
void CDrawZdxDlg::Browse(int edit, const wchar_t* extension, const wchar_t* name, const wchar_t* filter) {
    CFileDialog dialog(TRUE, extension, name, kZdxFileFlags, filter, this);
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir;
    if (dialog.DoModal() != IDOK) return;
    SetDlgItemText(edit, dialog.GetPathName());
}

void CDrawZdxDlg::OnBrowseHdr() {
    Browse(IDC_ZDX_HDR, L"hdr", L"*.hdr", L"放坡结果文件 (*.hdr)|*.hdr||");
}
void CDrawZdxDlg::OnBrowseHdm() {
    Browse(IDC_ZDX_HDM, L"hdm", L"*.hdm", L"横断面文件 (*.hdm)|*.hdm|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}
void CDrawZdxDlg::OnBrowseCg() {
    Browse(IDC_ZDX_CG, L"cg", L"*.cg", L"超高文件 (*.cg)|*.cg|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}
void CDrawZdxDlg::OnBrowseJk() {
    Browse(IDC_ZDX_JK, L"jk", L"*.jk", L"加宽文件 (*.jk)|*.jk|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}
void CDrawZdxDlg::OnBrowseBghn() {
    Browse(IDC_ZDX_BGHN, L"Bghn", L"*.Bghn",
           L"横断自然标高文件 (*.Bghn)|*.Bghn|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}
void CDrawZdxDlg::OnBrowseBgs() {
    Browse(IDC_ZDX_BGS, L"Bgs", L"*.Bgs",
           L"纵断面设计标高文件 (*.Bgs)|*.Bgs|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}

// Tells whether the files allow a calculation. It looks at the path members and at m_settings, so
// OnOK runs ReadControls and StoreCurrentRow before it. Missing required files are collected and
// reported in one message.
bool CDrawZdxDlg::CheckFiles() {
    CString missing;
    if (!DL::CoreIsExist(m_strHdr)) missing += L"放坡结果文件：" + m_strHdr + L"不存在。\n";
    if (!DL::CoreIsExist(m_strHdm)) missing += L"横断面文件：" + m_strHdm + L"不存在。\n";
    if (!DL::CoreIsExist(m_strBghn)) missing += L"横断自然标高文件：" + m_strBghn + L"不存在。\n";
    const auto stop = [this](const CString& lines) {
        ::MessageBox(GetSafeHwnd(), L"绘图所必须的一个或多个文件不存在，请检查：\n\n" + lines, kZdxDlgCaption,
                   MB_OK | MB_ICONSTOP);
    };
    if (!missing.IsEmpty()) {
        stop(missing);
        return false;
    }
    CString optional;
    // An empty optional path means the file is not used and passes silently. A path that leads
    // nowhere may be a typing error, so the user is asked whether to go on without it.
    if (!m_strCg.IsEmpty() && !DL::CoreIsExist(m_strCg)) optional += L"超高文件：" + m_strCg + L"不存在。\n";
    if (!m_strJk.IsEmpty() && !DL::CoreIsExist(m_strJk)) optional += L"加宽文件：" + m_strJk + L"不存在。";
    if (!optional.IsEmpty() &&
        !KV::MsgYesNo(GetSafeHwnd(), optional + L"\n\n超高或者加宽文件不是绘图必须的文件，是否忽略？"))
        return false;
    // Cut and fill are told from the design elevations: any rule of that
    // kind needs them.
    bool byCutFill = false;
    for (INT_PTR i = 0; i < m_settings.GetSize(); ++i)
        byCutFill |= m_settings[i].m_nSpreadType == ZDXSetting::kByCutFill;
    const CString design = L"纵断面设计标高文件：" + m_strBgs + L"不存在。\n";
    if (byCutFill && !DL::CoreIsExist(m_strBgs)) {
        stop(design);
        return false;
    }
    // Without a cut and fill rule the design elevations are optional: an empty path passes, and a
    // missing file is a question instead of a stop.
    if (!byCutFill && !m_strBgs.IsEmpty() && !DL::CoreIsExist(m_strBgs) &&
        !KV::MsgYesNo(GetSafeHwnd(), design + L"\n\n横断自然标高或者纵断面设计标高文件不是绘图必须的文件，是否忽略？"))
        return false;
    return true;
}

// Each refusal returns with the dialog still open and m_action unchanged. The values are saved and
// the action is set only after every check and question has been passed.
void CDrawZdxDlg::OnOK() {
    if (!ReadControls()) return;
    if (m_strStakeCode.IsEmpty()) {
        ZdxDlgInfo(GetSafeHwnd(), L"请先选择道路。");
        return;
    }
    // The current row is otherwise stored only when another row is selected, so its last changes
    // would be missing from m_settings.
    StoreCurrentRow();
    if (!CheckFiles()) return;
    if (m_listRules.GetItemCount() == 0) {
        ::MessageBox(GetSafeHwnd(), L"起止桩号不能为空!", kZdxDlgCaption, MB_OK);
        return;
    }
    CString target = m_strZdmj;
    if (DL::CoreIsExist(target)) {
        const int answer = ::MessageBox(GetSafeHwnd(), L"\n\n文件：" + target + L" 已存在。\n\n是否替换此文件？",
                                      L"Tarvel市政道路", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        // Yes keeps the project's file as the target and overwrites it, No asks for another name,
        // and cancelling either question returns to the dialog. The choice goes to m_strTarget, so
        // m_strZdmj still names the project's own file.
        if (answer == IDNO) {
            CFileDialog dialog(FALSE, L"zdmj", m_strStakeCode + L".zdmj", kZdxFileFlags,
                               L"征地线结果文件(*.zdmj)|*.zdmj|所有文件(*.*)|*.*|", this);
            dialog.m_ofn.lpstrInitialDir = m_strPrjDir;
            if (dialog.DoModal() != IDOK) return;
            target = dialog.GetPathName();
        }
    }
    m_strTarget = target;
    StoreValues();
    m_action = kCalcDraw;
    EndDialog(IDOK);
}

// Redraws from the stored result file, so the source files are not checked here. The file's
// existence is tested again because it may have gone since the button was enabled.
void CDrawZdxDlg::OnFromFile() {
    if (!ReadControls()) return;
    if (!DL::CoreIsExist(m_strZdmj)) {
        ZdxDlgInfo(GetSafeHwnd(), L"征地线文件不存在.");
        return;
    }
    StoreValues();
    StoreCurrentRow();
    m_action = kFromFile;
    EndDialog(IDOK);
}

ZDXStyle CDrawZdxDlg::Style() const {
    ZDXStyle style;
    style.m_bIsDrawTable = m_bIsDrawTable;
    style.m_bIsDrawZb = m_bIsDrawZb;
    style.m_bIsDrawMidSDis = m_bIsDrawMidSDis;
    style.m_bDrawNum = m_bDrawNum;
    style.m_nHs = m_nHs;
    // The value is turned round: the dialog counts the smaller stake side as 0, while ZDXStyle
    // gets 1 for it and 0 for the larger side.
    style.m_nTextSide = m_nTextSide == 0 ? 1 : 0;
    return style;
}

// Shared by both ways of drawing, so that rules, style and deduction are passed on alike before
// either starts.
void CDrawZdxDlg::Configure(CDrawZDX& zdx) const {
    zdx.SetSettings(m_settings);
    zdx.SetStyle(Style());
    zdx.SetDeduct(m_dDeduct);
}

void CDrawZdxDlg::RunAction() {
    if (m_action == kCalcDraw) {
        CDrawZDX zdx(m_strStakeCode);
        Configure(zdx);
        CStringArray files;
        // CalcDrawSave gets the paths by position, in an order that differs from the rows of the
        // dialog: the three required files first, then the optional ones. An unused file stays in
        // the array as an empty string, so the positions do not shift.
        for (const CString* path : {&m_strHdr, &m_strHdm, &m_strBghn, &m_strCg, &m_strJk, &m_strBgs})
            files.Add(*path);
        zdx.CalcDrawSave(files, m_strTarget, false);
    } else if (m_action == kFromFile) {
        CDrawZDX zdx(m_strStakeCode);
        Configure(zdx);
        // Reads the project's result file, not m_strTarget, which is set only on the way through
        // OnOK.
        zdx.DrawFromFile(m_strZdmj, nullptr);
    }
    m_action = kNone;
}

// Answering TRUE to this AutoCAD message keeps the focus in the dialog when the mouse moves over
// the drawing window.
LRESULT CDrawZdxDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
