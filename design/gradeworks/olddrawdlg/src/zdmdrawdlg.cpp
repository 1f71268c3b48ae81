// "绘制纵断面", the older profile drawing dialog: its controls, start-up,
// kept settings, sheet size, file buttons, .zdm buttons and the checks of
// its OK with the drawing request list.
#include "gradeworks/olddrawdlg/zdmdrawdlg.h"

#include "gradeworks/profilesheet/bandtable.h"
#include "gradeworks/profilesheet/zdmdraw.h"
#include "gradeworks/zdmdlg/stakerows.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/titleframes.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>

namespace {

using OldDrawDlg = CZdmDrawDlg;
namespace ods = platform::dialogstyle;
// Runs the older drawing dialog from its control template to the request list handed to the
// caller. OnInitDialog finds the main stake and its files, then fills the members from the road's
// .zdm file or from kept settings and defaults. UpdateData moves values between members and
// controls, so a handler reads with TRUE before using a member and writes with FALSE after
// changing one. OnOK checks the files, their stake ranges, the number of rows and the ruler
// height, then builds the request, saves the settings and closes.
constexpr const wchar_t* kOldDrawDlgName = L"gradeworks:CZdmDrawDlg";

// The template's order is also the tab order. The road name's label and field are created without
// WS_VISIBLE but must exist, as DoDataExchange reads and writes that field like the others.
std::vector<platform::DialogControlTemplate> OldDrawDlgControls() {
    std::vector<platform::DialogControlTemplate> controls = {
        {0, L"Button", L"基本参数", ods::kGroup, {5, 3, 150, 250}},
        {0, L"Static", L"主桩代号：", ods::kChild, {10, 16, 40, 10}},
        {OldDrawDlg::IDC_MAIN_STAKE, L"Edit", L"", ods::kEdit, {52, 14, 98, 14}},
        {0, L"Static", L"道路名称：", ods::kChild & ~WS_VISIBLE, {10, 34, 40, 10}},
        {OldDrawDlg::IDC_ROAD_NAME, L"Edit", L"", ods::kEdit & ~WS_VISIBLE, {52, 32, 98, 14}},
        {OldDrawDlg::IDC_GROUND_BUTTON, L"Button", L"自然标高文件", ods::kButton, {10, 50, 70, 14}},
        {OldDrawDlg::IDC_GROUND_FILE, L"Edit", L"", ods::kEdit, {10, 66, 140, 14}},
        {OldDrawDlg::IDC_DESIGN_BUTTON, L"Button", L"设计标高文件", ods::kButton, {10, 84, 70, 14}},
        {OldDrawDlg::IDC_DESIGN_FILE, L"Edit", L"", ods::kEdit, {10, 100, 140, 14}},
        {OldDrawDlg::IDC_JD_BUTTON, L"Button", L"Tarvel交点文件", ods::kButton, {10, 118, 70, 14}},
        {OldDrawDlg::IDC_JD_FILE, L"Edit", L"", ods::kEdit, {10, 134, 140, 14}},
        {OldDrawDlg::IDC_ZDDATA_BUTTON, L"Button", L"纵断综合数据文件", ods::kButton, {10, 152, 70, 14}},
        {OldDrawDlg::IDC_ZDDATA_FILE, L"Edit", L"", ods::kEdit, {10, 168, 140, 14}},
        {0, L"Static", L"标准图幅：", ods::kChild, {10, 190, 40, 10}},
        {OldDrawDlg::IDC_SHEET_SIZE, L"ComboBox", L"", ods::kDropList, {52, 188, 98, 80}},
        {0, L"Static", L"图幅长(mm)：", ods::kChild, {10, 208, 50, 10}},
        {OldDrawDlg::IDC_SHEET_LENGTH, L"Edit", L"", ods::kEdit, {62, 206, 88, 14}},
        {0, L"Static", L"图幅宽(mm)：", ods::kChild, {10, 226, 50, 10}},
        {OldDrawDlg::IDC_SHEET_WIDTH, L"Edit", L"", ods::kEdit, {62, 224, 88, 14}},
        {0, L"Button", L"绘图参数", ods::kGroup, {160, 3, 130, 250}},
    };
    // This call and the one for the stake list below add controls that DoDataExchange names and
    // this table lacks, such as IDC_HSCALE and IDC_STAKE_LIST.
    gradeworks::AppendDrawingValueControls(controls);
    controls.insert(controls.end(), {
        {0, L"Static", L"标尺与表头距离(mm)", ods::kChild, {165, 140, 60, 10}},
        {OldDrawDlg::IDC_RULER_GAP, L"Edit", L"", ods::kEdit, {228, 138, 58, 14}},
        {OldDrawDlg::IDC_DIM_LINES, L"Button", L"标设计线自然线", ods::kCheck, {165, 158, 70, 10}},
        {OldDrawDlg::IDC_DRAW_GRID, L"Button", L"绘格网", ods::kCheck, {165, 174, 50, 10}},
        {OldDrawDlg::IDC_DRAW_VLINES, L"Button", L"绘竖线", ods::kCheck, {228, 174, 50, 10}},
        {0, L"Button", L"桩号列表", ods::kGroup, {295, 3, 142, 230}},
    });
    gradeworks::AppendStakeListControls(controls);
    controls.insert(controls.end(), {
        {OldDrawDlg::IDC_READ_FILE, L"Button", L"读取文件", ods::kButton, {300, 238, 40, 14}},
        {OldDrawDlg::IDC_SAVE_FILE, L"Button", L"存入文件", ods::kButton, {342, 238, 40, 14}},
        {IDOK, L"Button", L"绘   制", ods::kButton | BS_DEFPUSHBUTTON, {384, 238, 26, 14}},
        {IDCANCEL, L"Button", L"取   消", ods::kButton, {412, 238, 26, 14}},
    });
    return controls;
}

// Registered during static initialisation, so the template is in place before a dialog with this
// IDD is constructed.
const platform::ResourceRegistration kOldDrawDlgResources({
    .dialogs = {{.id = OldDrawDlg::IDD,
                 .caption = L"绘制纵断面",
                 .style = ods::kModal,
                 .rect = {0, 0, 442, 258},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = OldDrawDlgControls()}},
});

// One kept value, in the order they are read: its key, its member (reals
// kept as text, flags 0/1) and its default.
struct OldDrawDlgKey {
    const wchar_t* key;
    // Each entry sets one of the two member pointers and leaves the other null; the loops that
    // load and save tell an integer from a real by that.
    int OldDrawDlg::* integer;
    double OldDrawDlg::* real;
    bool flag;
    // Serves both sorts of member and is cast to int for the integer ones.
    double fallback;
};
// An integer added here is both loaded and saved by the loops below. A real is only loaded by them
// and needs its own line in SaveDialogSettings, as m_dJGCHD_Edit has.
const OldDrawDlgKey kOldDrawDlgKeys[] = {
    {L"m_dJGCHD_Edit", nullptr, &OldDrawDlg::m_dJGCHD_Edit, false, 0.46},
    {L"m_XScale_Edit", &OldDrawDlg::m_XScale_Edit, nullptr, false, 1000},
    {L"m_YScale_Edit", &OldDrawDlg::m_YScale_Edit, nullptr, false, 100},
    {L"m_nXMove_Edit", &OldDrawDlg::m_nXMove_Edit, nullptr, false, 5},
    {L"m_YMove_Edit", &OldDrawDlg::m_YMove_Edit, nullptr, false, 5},
    {L"m_bDim_SjxZrx", &OldDrawDlg::m_bDim_SjxZrx, nullptr, true, 0},
    {L"m_bHWG_Check", &OldDrawDlg::m_bHWG_Check, nullptr, true, 1},
    {L"m_bHSX_Check", &OldDrawDlg::m_bHSX_Check, nullptr, true, 0},
};

CString OldDrawStakeText(double stake) {
    CString text;
    text.Format(L"%.3f", stake);
    return text;
}

// The first copy of the band table; false when none can be read.
bool OldDrawBandTable(gradeworks::BandTableSet& table, bool& settingsRead) {
    CString path;
    gradeworks::BandRows bands;
    // Cleared before the search, so it is false too when no copy is found. The caller can thus
    // tell a missing table, where the result is false, from one that was read without its
    // settings, where only this flag is false.
    settingsRead = false;
    return gradeworks::FindBandTableCopy(L"kvvrzdbt.dat", path) &&
           gradeworks::ReadBandTableFile(path, table, bands, &settingsRead);
}

void OldDrawFileMessage(HWND owner, const wchar_t* text) {
    ::MessageBox(owner, text, L"Tarvel提示", MB_OK);
}

} // namespace

IMPLEMENT_DYNAMIC(CZdmDrawDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CZdmDrawDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_GROUND_BUTTON, &CZdmDrawDlg::OnGroundFile)
ON_BN_CLICKED(IDC_DESIGN_BUTTON, &CZdmDrawDlg::OnDesignFile)
ON_BN_CLICKED(IDC_JD_BUTTON, &CZdmDrawDlg::OnJdFile)
ON_BN_CLICKED(IDC_ZDDATA_BUTTON, &CZdmDrawDlg::OnZdDataFile)
ON_CBN_SELCHANGE(IDC_SHEET_SIZE, &CZdmDrawDlg::OnSheetSizeChanged)
ON_BN_CLICKED(IDC_FIRST_CHECK, &CZdmDrawDlg::OnFirstZhCheck)
ON_BN_CLICKED(IDC_KIND_PLAN, &CZdmDrawDlg::OnKindPlan)
ON_BN_CLICKED(IDC_KIND_GROUND, &CZdmDrawDlg::OnKindGround)
ON_BN_CLICKED(IDC_KIND_HCURVE, &CZdmDrawDlg::OnKindHCurve)
ON_BN_CLICKED(IDC_KIND_VCURVE, &CZdmDrawDlg::OnKindVCurve)
ON_BN_CLICKED(IDC_KIND_CROSS, &CZdmDrawDlg::OnKindCross)
ON_BN_CLICKED(IDC_KIND_DENSE, &CZdmDrawDlg::OnKindDense)
ON_BN_CLICKED(IDC_KIND_WHOLE, &CZdmDrawDlg::OnIntStakesCheck)
ON_BN_CLICKED(IDC_ADD_STAKE, &CZdmDrawDlg::OnAddStake)
ON_BN_CLICKED(IDC_DELETE_STAKE, &CZdmDrawDlg::OnDeleteStake)
ON_BN_CLICKED(IDC_ONLY_EXTRA, &CZdmDrawDlg::OnOnlyExtraStakes)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_STAKE_LIST, &CZdmDrawDlg::OnListBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_STAKE_LIST, &CZdmDrawDlg::OnListEndEdit)
ON_BN_CLICKED(IDC_READ_FILE, &CZdmDrawDlg::OnReadFile)
ON_BN_CLICKED(IDC_SAVE_FILE, &CZdmDrawDlg::OnSaveFile)
END_MESSAGE_MAP()

CZdmDrawDlg::CZdmDrawDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, platform::ThisModule()), m_StakeList(*this, m_BrokenChain) {}

// Each range check follows the exchange of its own field, because MFC returns the focus to the
// field exchanged last. A failed check leaves the exchange by an exception: UpdateData(TRUE) gives
// FALSE, and the members further down keep their old values. The list control is attached to
// m_list on the first pass.
void CZdmDrawDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAKE_LIST, m_list);
    DDX_Text(dx, IDC_MAIN_STAKE, m_strMainStake);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_GROUND_FILE, m_strGroundFile);
    DDX_Text(dx, IDC_DESIGN_FILE, m_strDesignFile);
    DDX_Text(dx, IDC_JD_FILE, m_strJdFile);
    DDX_Text(dx, IDC_ZDDATA_FILE, m_strZdDataFile);
    // The index is the number of the A size, 0 for A0 to 4 for A4, matching the order in which
    // OnInitDialog adds the names.
    DDX_CBIndex(dx, IDC_SHEET_SIZE, m_nBZTF_Cmb);
    // The values that travel to LISP as 16-bit integers stay within them.
    DDX_Text(dx, IDC_SHEET_LENGTH, m_nSheetLength);
    DDV_MinMaxInt(dx, m_nSheetLength, 0, kShortMax);
    DDX_Text(dx, IDC_SHEET_WIDTH, m_nSheetWidth);
    DDV_MinMaxInt(dx, m_nSheetWidth, 0, kShortMax);
    DDX_Check(dx, IDC_FIRST_CHECK, m_bFirstZh_Check);
    DDX_Text(dx, IDC_FIRST_STAKE, m_dFirstZh);
    DDV_MinMaxDouble(dx, m_dFirstZh, -99999, 99999);
    DDX_Text(dx, IDC_LAYER_THICK, m_dJGCHD_Edit);
    DDV_MinMaxDouble(dx, m_dJGCHD_Edit, 0, 99999);
    DDX_Text(dx, IDC_SPLIT_LENGTH, m_nFTCD_Edit);
    DDV_MinMaxInt(dx, m_nFTCD_Edit, 0, kShortMax);
    DDX_Text(dx, IDC_HSCALE, m_XScale_Edit);
    // The lower limit is 1 for both scales, unlike the lengths and offsets, which may be 0.
    DDV_MinMaxInt(dx, m_XScale_Edit, 1, kShortMax);
    DDX_Text(dx, IDC_VSCALE, m_YScale_Edit);
    DDV_MinMaxInt(dx, m_YScale_Edit, 1, kShortMax);
    DDX_Text(dx, IDC_XMOVE, m_nXMove_Edit);
    DDV_MinMaxInt(dx, m_nXMove_Edit, 0, kShortMax);
    DDX_Text(dx, IDC_YMOVE, m_YMove_Edit);
    DDV_MinMaxInt(dx, m_YMove_Edit, 0, kShortMax);
    DDX_Text(dx, IDC_RULER_GAP, m_nBTDist);
    DDV_MinMaxInt(dx, m_nBTDist, 0, kShortMax);
    DDX_Check(dx, IDC_DIM_LINES, m_bDim_SjxZrx);
    DDX_Check(dx, IDC_DRAW_GRID, m_bHWG_Check);
    DDX_Check(dx, IDC_DRAW_VLINES, m_bHSX_Check);
    DDX_Check(dx, IDC_KIND_PLAN, m_bPlanDimStakes);
    DDX_Check(dx, IDC_KIND_GROUND, m_bGroundPoints);
    DDX_Check(dx, IDC_KIND_HCURVE, m_bHCurvePoints);
    DDX_Check(dx, IDC_KIND_VCURVE, m_bVCurvePoints);
    DDX_Check(dx, IDC_KIND_WHOLE, m_bIntStakes);
    DDX_Check(dx, IDC_KIND_CROSS, m_bCrossStakes);
    DDX_Check(dx, IDC_KIND_DENSE, m_bVCurveDense);
    DDX_Text(dx, IDC_INTERVAL, m_dIntStep);
    DDV_MinMaxDouble(dx, m_dIntStep, 0, 99999);
    DDX_Text(dx, IDC_EXTRA_STAKE, m_dExtraStake);
    DDV_MinMaxDouble(dx, m_dExtraStake, -99999, 99999);
    DDX_Check(dx, IDC_ONLY_EXTRA, m_bOnlyExtraStakes);
}

// A control that is not there is passed over, so callers need not check for it.
void CZdmDrawDlg::EnableControl(int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

BOOL CZdmDrawDlg::OnInitDialog() {
    // The name is set before the base class starts up, as the AcUi dialogs expect.
    SetDialogName(kOldDrawDlgName);
    // The base class runs the first data exchange, which attaches m_list; the list can be set up
    // only after that.
    CAcUiDialog::OnInitDialog();
    gradeworks::SetUpStakeRowList(m_list);
    if (auto* sizes = static_cast<CComboBox*>(GetDlgItem(IDC_SHEET_SIZE)))
        for (const wchar_t* size : {L"A0", L"A1", L"A2", L"A3", L"A4"})
            sizes->AddString(size);
    m_strPrjDir = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    if (!DL::GetMainStake(m_strMainStake) || m_strMainStake.IsEmpty()) {
        // Set before InitDefaults, which then stops short of building stakes that need a main
        // stake code. The dialog still opens with its plain settings.
        m_bNoMainStake = true;
        InitDefaults();
        KV::MsgOk(GetSafeHwnd(), L"主桩号定义信息被破坏，提取主桩号代号失败!");
    } else {
        DL::GetMainRoad(m_strRoadName);
        // The chain gets its road before any file is read, because the readers below are handed
        // this chain along with the path.
        m_BrokenChain.SetStakeCode(m_strMainStake);
        const CString settingsFile = m_strPrjDir + L"\\" + m_strMainStake + L".zdm";
        CProjManager::GetFilePath(CProjManager::eBgz, m_strMainStake, m_strGroundFile, false);
        CProjManager::GetFilePath(CProjManager::eBgs, m_strMainStake, m_strDesignFile, false);
        CProjManager::GetFilePath(CProjManager::eTjd, m_strMainStake, m_strJdFile, false);
        CProjManager::GetFilePath(CProjManager::eZdData, m_strMainStake, m_strZdDataFile, false);
        CString note;
        // A missing ground or design file is collected into one note and shown in a single box;
        // the intersection file is looked at without a message.
        if (!gradeworks::KeepFoundFile(m_strGroundFile)) note += L"自然标高文件不存在;";
        if (!gradeworks::KeepFoundFile(m_strDesignFile)) note += L"设计标高文件不存在;";
        gradeworks::KeepFoundFile(m_strJdFile);
        if (!note.IsEmpty()) ::MessageBox(GetSafeHwnd(), note, L"Tarvel提示", MB_OK);
        if (KV::IsExist(settingsFile)) {
            const int answer = gradeworks::AskForSettingsFile(GetSafeHwnd(), settingsFile);
            if (answer == IDCANCEL) {
                // Ending the dialog during its start-up closes it before it is ever shown.
                EndDialog(IDCANCEL);
                return FALSE;
            }
            // Three ways lead on: Yes with a good file keeps what was read and enters neither
            // branch, Yes with an unreadable file reports it and falls back to the defaults, and
            // No takes the defaults straight away.
            if (answer == IDYES && !ReadZdmFile(settingsFile)) {
                gradeworks::ReportSettingsFileUnread(settingsFile);
                InitDefaults();
            } else if (answer != IDYES) {
                InitDefaults();
            }
        } else {
            InitDefaults();
        }
    }
    UpdateData(FALSE);
    ShowRows();
    return TRUE;
}

// Order matters here. The settings are loaded and written to the controls before the first
// BuildStakeKind, because that begins with UpdateData(TRUE) and would otherwise replace the new
// members with the controls' old contents.
void CZdmDrawDlg::InitDefaults() {
    m_bFirstZh_Check = 0;
    EnableControl(IDC_FIRST_STAKE, false);
    LoadDialogSettings();
    // The plan stakes are the one kind switched on by default, and only when there is a road to
    // take them from.
    m_bPlanDimStakes = m_bNoMainStake ? 0 : 1;
    m_bGroundPoints = m_bHCurvePoints = m_bVCurvePoints = m_bIntStakes = m_bOnlyExtraStakes = 0;
    CStakeDimBaseSet dimSet;
    dimSet.GetSet();
    m_dIntStep = dimSet.m_nWholeInterval;
    if (GetSafeHwnd() != nullptr) UpdateData(FALSE);
    // Without a main stake the settings are set, but no stakes are built.
    if (m_bNoMainStake) return;
    BuildStakeKind(gradeworks::kPlanDimStakes);
    m_StakeList.MarkStakeKind(gradeworks::kPlanDimStakes, true);
    // Only the plan kind is marked at this point, so the rows are filled from it. The other kinds
    // are built afterwards, ready for their check boxes, which mark a kind without building it.
    m_StakeList.RefillStakeList();
    for (int kind : {gradeworks::kGroundPoints, gradeworks::kHCurvePoints, gradeworks::kVCurvePoints,
                     gradeworks::kCrossStakes, gradeworks::kVCurveDense})
        BuildStakeKind(kind);
    m_StakeList.MarkStakeKind(gradeworks::kPlanDimStakes, true);
    ShowRows();
}

void CZdmDrawDlg::LoadDialogSettings() {
    DWORD number = 0;
    if (GetDialogData(L"m_nBZTF_Cmb", number)) {
        // A kept number outside the five sizes is drawn to the nearest, 7 to 4 for instance, so
        // that it is a valid index. Length and width are not kept themselves but follow from the
        // size.
        m_nBZTF_Cmb = std::clamp(static_cast<int>(number), 0, 4);
        m_nSheetLength = gradeworks::StandardSheet(m_nBZTF_Cmb).length;
        m_nSheetWidth = gradeworks::StandardSheet(m_nBZTF_Cmb).width;
    } else {
        CString name;
        DlTitleframes::GetDefaultTitleframes(name, m_nSheetLength, m_nSheetWidth);
        // The digit after the letter is the size: "A2" gives 2. A name shorter than two characters
        // gives 3, the A3 sheet.
        m_nBZTF_Cmb = name.GetLength() > 1 ? std::clamp(name[1] - L'0', 0, 4) : 3;
    }
    for (const OldDrawDlgKey& key : kOldDrawDlgKeys) {
        if (key.real != nullptr) {
            CString text;
            // The result is not needed: the default goes to SettingNumber together with the text.
            GetDialogData(key.key, text);
            this->*key.real = KV::SettingNumber(text, key.fallback, GetDialogKey() + L"\\" + key.key);
        } else if (GetDialogData(key.key, number)) {
            // A flag is on only for a stored 1; any other number reads as off.
            this->*key.integer = key.flag ? (number == 1 ? 1 : 0) : static_cast<int>(number);
        } else {
            this->*key.integer = static_cast<int>(key.fallback);
        }
    }
    // Comes after the loop, because the default is worked out from m_nXMove_Edit, which the loop
    // has just read.
    m_nFTCD_Edit = GetDialogData(L"m_nFTCD_Edit", number)
                       ? static_cast<int>(number)
                       : CalcDefaultSheetLength(m_nBZTF_Cmb, m_nXMove_Edit, m_nSheetLength);
    m_nBTDist = GetDialogData(L"m_nBTDist", number) ? static_cast<int>(number) : 0;
}

// OnOK calls this once all checks have passed, so cancelling the dialog leaves the kept values as
// they were.
void CZdmDrawDlg::SaveDialogSettings() {
    // Kept as text with three decimals, since the other values are stored as whole DWORD numbers.
    SetDialogData(L"m_dJGCHD_Edit", DL::ConvertDoubleToString(m_dJGCHD_Edit, 3));
    SetDialogData(L"m_nBZTF_Cmb", static_cast<DWORD>(m_nBZTF_Cmb));
    for (const OldDrawDlgKey& key : kOldDrawDlgKeys) {
        // Reals are passed over, being stored as text by their own line.
        if (key.integer == nullptr) continue;
        const int value = this->*key.integer;
        SetDialogData(key.key, static_cast<DWORD>(key.flag ? (value != 0 ? 1 : 0) : value));
    }
    SetDialogData(L"m_nFTCD_Edit", static_cast<DWORD>(m_nFTCD_Edit));
    SetDialogData(L"m_nBTDist", static_cast<DWORD>(m_nBTDist));
}

int CZdmDrawDlg::CalcDefaultSheetLength(int sheetSize, int xOffset, int sheetLength) {
    return gradeworks::DefaultSheetLength(sheetSize, xOffset, sheetLength);
}

void CZdmDrawDlg::OnSheetSizeChanged() {
    UpdateData(TRUE);
    const gradeworks::ZdmSheetSize& sheet = gradeworks::StandardSheet(m_nBZTF_Cmb);
    // Choosing a standard size replaces any length and width typed by hand, and the split length
    // is worked out again from them.
    m_nSheetLength = sheet.length;
    m_nSheetWidth = sheet.width;
    m_nFTCD_Edit = CalcDefaultSheetLength(m_nBZTF_Cmb, m_nXMove_Edit, m_nSheetLength);
    UpdateData(FALSE);
}

void CZdmDrawDlg::OnFirstZhCheck() {
    UpdateData(TRUE);
    EnableControl(IDC_FIRST_STAKE, m_bFirstZh_Check != 0);
}

// The caller must have run UpdateData(TRUE) first: after a choice all members are written back to
// the controls, and typing not yet taken over would be lost. The path is the member behind the
// edit field, so this also shows the new name. On Cancel nothing changes.
bool CZdmDrawDlg::ChooseFile(const wchar_t* ext, const wchar_t* pattern, const wchar_t* filter, CString& path) {
    // OFN_NOCHANGEDIR keeps browsing from changing the current directory of the whole process.
    CFileDialog dialog(TRUE, ext, pattern, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, filter);
    // The structure only points at the text; the member outlives the file dialog, so the pointer
    // stays valid.
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir;
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    UpdateData(FALSE);
    return true;
}

void CZdmDrawDlg::OnGroundFile() {
    UpdateData(TRUE);
    // The ground stakes were read from the former path, so a new choice builds that kind again.
    if (ChooseFile(L"bgz", L"*.bgz", L"纵断面自然标高文件 (*.bgz)|*.bgz|Excel文件(*.xls)|*.xls||", m_strGroundFile))
        BuildStakeKind(gradeworks::kGroundPoints);
}

void CZdmDrawDlg::OnDesignFile() {
    UpdateData(TRUE);
    if (ChooseFile(L"bgs", L"*.bgs", L"纵断面设计标高文件 (*.bgs)|*.bgs|Excel文件(*.xls)|*.xls||", m_strDesignFile))
        BuildStakeKind(gradeworks::kVCurvePoints);
}

void CZdmDrawDlg::OnJdFile() {
    UpdateData(TRUE);
    // BuildStakeKind does not read this path, so no kind has to be built again.
    ChooseFile(L"tjd", L"*.tjd", L"Tarvel交点文件 (*.tjd)|*.tjd||", m_strJdFile);
}

void CZdmDrawDlg::OnZdDataFile() {
    UpdateData(TRUE);
    ChooseFile(L"ZdData", L"*.ZdData", L"纵断综合数据文件 (*.ZdData)|*.ZdData||", m_strZdDataFile);
}

bool CZdmDrawDlg::ReadZdmFile(const CString& path) {
    gradeworks::ZdmReadResult read;
    // The dialog itself is passed as the settings to fill. A failed read returns before the
    // controls are touched, and the caller decides what to do next.
    if (!gradeworks::ReadZdmFile(path, *this, m_BrokenChain, &read, gradeworks::ZdmForm::kOlder)) return false;
    // The file gives the first stake as text; the chain turns it into the number that the edit
    // field exchanges.
    m_dFirstZh = m_BrokenChain.GetRealStake(m_strFirstZh, false);
    EnableControl(IDC_FIRST_STAKE, m_bFirstZh_Check != 0);
    // Kinds are numbered from 1, so the loop runs up to and including the count.
    for (int kind = 1; kind <= gradeworks::kStakeKindCount; ++kind)
        if (KindOn(kind)) m_StakeList.MarkStakeKind(kind, true);
    if (GetSafeHwnd() != nullptr) {
        UpdateData(FALSE);
        ShowRows();
    }
    return true;
}

void CZdmDrawDlg::OnReadFile() {
    CString path;
    const CString proposed = m_strPrjDir + L"\\" + m_strMainStake + L".zdm";
    // Any result but 1 means that no file was chosen.
    if (KV::GetFileD(L"打开绘制纵断面数据文件", proposed, L"zdm", 0, path) != 1) return;
    ReadZdmFile(path);
}

void CZdmDrawDlg::OnSaveFile() {
    // When a field fails its range check the exchange has already told the user, and nothing is
    // saved.
    if (!UpdateData(TRUE)) return;
    TakeRows();
    // The saved form takes the first stake as text, so it is made anew from the number in the
    // field; ReadZdmFile goes the other way.
    m_strFirstZh = OldDrawStakeText(m_dFirstZh);
    gradeworks::SaveZdmFile(*this, m_BrokenChain, gradeworks::ZdmForm::kOlder);
}

// --- the checks of OK ------------------------------------------------------

bool CZdmDrawDlg::CheckFileStakeRanges(double& low, double& high) {
    ZDM::CZdmZrgFile ground;
    if (!ground.Read(m_strGroundFile, &m_BrokenChain)) {
        OldDrawFileMessage(GetSafeHwnd(), L"\n 读取自然标高文件出错 !");
        return false;
    }
    // An empty file is turned away here, and likewise for the design below, because the first and
    // last points are indexed further down.
    if (ground.groundPoints.IsEmpty()) return false;
    ZDM::CZdmSjgFile design;
    if (!design.Read(m_strDesignFile, &m_BrokenChain)) {
        OldDrawFileMessage(GetSafeHwnd(), L"\n 读取设计标高文件出错!");
        return false;
    }
    if (design.gradePoints.IsEmpty()) return false;
    // The range is that of the design file, taken from its first and last points, which relies on
    // the points being in stake order. OnOK compares the list with it, and BuildDrawRequest cuts
    // the rows to it.
    low = design.gradePoints[0].stake;
    high = design.gradePoints[design.gradePoints.GetSize() - 1].stake;
    const double step = DL::GetDoublePrec(-1);
    // Both ends must agree within the precision step; the points in between may differ.
    if (KV::IsDoubleEQ(low, ground.groundPoints[0].stake, step) &&
        KV::IsDoubleEQ(high, ground.groundPoints[ground.groundPoints.GetSize() - 1].stake, step))
        return true;
    OldDrawFileMessage(GetSafeHwnd(), L"\n 设计标高文件和自然标高文件对应的桩号范围不一致，请检查修改后再绘制!");
    return false;
}

// Finds the largest height that any two neighbouring stakes span together, over design and ground.
// With design 50 and 51 and ground 48 and 53.5 at two stakes, the pair spans 53.5 - 48 = 5.5. A
// long steady climb does not add up, since only neighbours are compared. The stakes must be
// sorted; fewer than two give 0.
double CZdmDrawDlg::MaxElevationSpread(const ZDM::CZdmZrgFile& ground, const ZDM::CZdmSjgFile& design,
                                       const std::vector<double>& stakes) {
    double result = 0;
    for (size_t i = 0; i + 1 < stakes.size(); ++i) {
        double z[2] = {};
        for (size_t k = 0; k < 2; ++k)
            if (!design.ZdmCalSjElev(stakes[i + k], z[k], true)) z[k] = 0;
        double lo = std::min(z[0], z[1]);
        double hi = std::max(z[0], z[1]);
        for (size_t k = 0; k < 2; ++k) {
            ZDM::CBgzData record;
            if (!ground.ZdmCalZrElev(stakes[i + k], record)) record = ZDM::CBgzData();
            lo = std::min(lo, record.elevation);
            hi = std::max(hi, record.elevation);
            // The second ground elevation counts only where the record has one, so an unset value
            // cannot widen the span.
            if (record.hasElevation2 == 1) {
                lo = std::min(lo, record.elevation2);
                hi = std::max(hi, record.elevation2);
            }
        }
        result = std::max(result, std::fabs(hi - lo));
    }
    return result;
}

// The height asked for is the next whole number that holds the spread: 5.2 gives 6, and 5 stays 5.
double CZdmDrawDlg::RulerHeightMinimum(double spread) {
    return std::ceil(spread);
}

// True lets OnOK go on to build the request. Each refusal has shown its message or asked its
// question by then, apart from the case where no question is installed.
bool CZdmDrawDlg::CheckRulerHeight() {
    UpdateData(TRUE);
    gradeworks::BandTableSet table;
    bool settingsRead = false;
    if (!OldDrawBandTable(table, settingsRead)) {
        KV::ShowMessage(L"软件被破坏(sys下无纵断表头文件)!!!", nullptr);
        return false;
    }
    if (!settingsRead) {
        KV::ShowMessage(L"纵断表头文件有误!!!", nullptr);
        return false;
    }
    // The margins at top and bottom are not available to the profile: a total of 30 with margins
    // of 3 and 2 leaves 25. A spread of exactly 25 still fits, as the test below is a strict one.
    const double usable = table.m_dRulerTotal - table.m_dTopMargin - table.m_dBottomMargin;
    ZDM::CZdmSjgFile design;
    if (!design.Read(m_strDesignFile, &m_BrokenChain)) {
        KV::ShowMessage(L"读取设计标高文件出错!!", nullptr);
        return false;
    }
    ZDM::CZdmZrgFile ground;
    if (!ground.Read(m_strGroundFile, &m_BrokenChain)) {
        KV::ShowMessage(L"读取自然标高文件出错!!", nullptr);
        return false;
    }
    // The list's, the ground file's and the design file's stakes along the
    // road, each once.
    std::vector<double> stakes;
    for (const gradeworks::ZdmStakeRow& row : m_Rows)
        stakes.push_back(m_StakeList.RowStake(row.stake));
    for (INT_PTR i = 0; i < ground.groundPoints.GetSize(); ++i)
        stakes.push_back(ground.groundPoints[i].stake);
    for (INT_PTR i = 0; i < design.gradePoints.GetSize(); ++i)
        stakes.push_back(design.gradePoints[i].stake);
    // Sorting has to come first: unique drops only neighbouring equals, and MaxElevationSpread
    // works on neighbouring pairs.
    std::sort(stakes.begin(), stakes.end());
    const double step = DL::GetDoublePrec(-1);
    // Stakes from the three sources that agree within the precision become one; unique moves the
    // kept ones forward and erase cuts off the rest.
    stakes.erase(std::unique(stakes.begin(), stakes.end(),
                             [step](double a, double b) { return KV::IsDoubleEQ(a, b, step); }),
                 stakes.end());
    const double spread = MaxElevationSpread(ground, design, stakes);
    if (usable < spread) {
        // The question is reached through a function pointer that may be null. Without it, or when
        // it returns false, the check fails and OnOK brings the dialog back.
        const gradeworks::RulerSpanQuestion ask = gradeworks::GetRulerSpanQuestion();
        double height = 0;
        // The box puts the height it takes into "L_NewRuleHigh".
        return ask != nullptr && ask(RulerHeightMinimum(spread), height);
    }
    // The profile fits, so the LISP symbol is set to nil; a height entered for an earlier drawing
    // would otherwise still be there.
    resbuf nil{};
    nil.restype = RTNIL;
    acedPutSym(L"L_NewRuleHigh", &nil);
    return true;
}

// The result holds three inner lists: the road, files and sheet; the drawing values; and one pair
// of stake and remark for each row kept. Nothing in it is named, so the position alone identifies
// a value, and a change of order must be made on the receiving side as well.
modulekit::RbChain CZdmDrawDlg::BuildDrawRequest(double low, double high) {
    // The argument list is untyped: each code must be followed by a value of just its type, int
    // for RTSHORT, double for RTREAL and a character pointer for RTSTR, hence GetString. A zero
    // ends it.
    resbuf* chain =
        acutBuildList(RTLB, RTSTR, m_strMainStake.GetString(), RTSTR, m_strRoadName.GetString(), RTSTR,
                      m_strGroundFile.GetString(), RTSTR, m_strDesignFile.GetString(), RTSTR, m_strJdFile.GetString(),
                      RTSTR, m_strZdDataFile.GetString(), RTSHORT, m_nBZTF_Cmb, RTSHORT, m_nSheetLength, RTSHORT,
                      m_nSheetWidth, RTLE, 0);
    KV::AppendRb(chain, acutBuildList(RTLB, RTSHORT, m_bFirstZh_Check != 0 ? 1 : 0, RTREAL, m_dFirstZh, RTREAL,
                                      m_dJGCHD_Edit, RTSHORT, m_nFTCD_Edit, RTSHORT, m_XScale_Edit, RTSHORT,
                                      m_YScale_Edit, RTSHORT, m_nXMove_Edit, RTSHORT, m_YMove_Edit, RTSHORT,
                                      m_bDim_SjxZrx != 0 ? 1 : 0, RTSHORT, m_bHWG_Check != 0 ? 1 : 0, RTSHORT,
                                      m_bHSX_Check != 0 ? 1 : 0, RTSHORT, m_nBTDist, RTLE, 0));
    // Sorted before the loop so that the stakes enter the request in road order.
    m_StakeList.SortRows();
    ShowRows();
    const double step = DL::GetDoublePrec(-1);
    // The opening bracket is added alone and closed after the loop, so the third list is present
    // even when no row falls inside the range.
    KV::AppendRb(chain, acutBuildList(RTLB, 0));
    for (const gradeworks::ZdmStakeRow& row : m_Rows) {
        const double stake = m_StakeList.RowStake(row.stake);
        // Leaves out the rows beyond the design file's stakes, as OnOK has announced to the user;
        // one step of tolerance keeps a row that sits on the end itself.
        if (stake < low - step || stake > high + step) continue;
        KV::AppendRb(chain, acutBuildList(RTLB, RTREAL, stake, RTSTR, row.remark.GetString(), RTLE, 0));
    }
    KV::AppendRb(chain, acutBuildList(RTLE, 0));
    // The wrapper takes over the chain; it stays with the dialog until ShowProfileDrawingDialog
    // releases it.
    return modulekit::RbChain(chain);
}

// The base class's OnOK is not called, so every early return leaves the dialog open and only the
// EndDialog at the end closes it.
void CZdmDrawDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    TakeRows();
    // Blanks around a typed path would make the existence test below fail.
    m_strGroundFile.Trim();
    m_strDesignFile.Trim();
    if (m_strGroundFile.IsEmpty() || !KV::IsExist(m_strGroundFile)) {
        ::MessageBox(GetSafeHwnd(), L"自然标高文件不存在!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_strDesignFile.IsEmpty() || !KV::IsExist(m_strDesignFile)) {
        ::MessageBox(GetSafeHwnd(), L"设计标高文件不存在!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_XScale_Edit == 0 || m_YScale_Edit == 0) {
        KV::ShowMessage(L"横向比例或是竖向比例只能为1~99999中的数!请在重新设计后保存文件，再进行纵断面绘制!", nullptr);
        return;
    }
    double low = 0;
    double high = 0;
    if (!CheckFileStakeRanges(low, high)) return;
    const double step = DL::GetDoublePrec(-1);
    // An empty list counts as reaching from 0 to 0 here; too few rows are refused further down.
    const double first = m_Rows.empty() ? 0 : m_StakeList.RowStake(m_Rows.front().stake);
    const double last = m_Rows.empty() ? 0 : m_StakeList.RowStake(m_Rows.back().stake);
    // Asked only when the list reaches past the design range by more than the step. Answering No
    // returns while the dialog is still visible, so it need not be shown again.
    if ((low - step > first || high + step < last) &&
        !KV::MsgYesNo(GetSafeHwnd(),
                      L"列表中桩号范围超出了设计标高文件的桩号范围，若继续会删除设计标高文件没有的桩，要继续吗?", true))
        return;
    UpdateData(TRUE);
    CWnd* parent = GetParent();
    if (parent != nullptr) {
        // The modal loop had disabled the parent. It is enabled and made active before this dialog
        // hides, since Windows could otherwise bring another program's window to the front.
        parent->EnableWindow(TRUE);
        parent->SetActiveWindow();
    }
    ShowWindow(SW_HIDE);
    // From here on the dialog is hidden, so each refusal must call this before returning;
    // otherwise the modal loop would go on with no window to see.
    const auto showAgain = [this] {
        ShowWindow(SW_SHOW);
        EnableWindow(TRUE);
        SetActiveWindow();
    };
    // Every row counts from here on, also while only the extra stakes show.
    if (m_StakeList.OnlyExtraView()) {
        m_StakeList.SetOnlyExtraView(false);
        ShowRows();
    }
    // A profile needs at least one pair of neighbouring stakes.
    if (m_Rows.size() < 2) {
        KV::ShowMessage(L"表中的桩号太少啦!!!", nullptr);
        showAgain();
        return;
    }
    if (!CheckRulerHeight()) {
        showAgain();
        return;
    }
    // Built while the window still exists, because BuildDrawRequest sorts the rows and shows them
    // in the list control.
    m_DrawRequest = BuildDrawRequest(low, high);
    SaveDialogSettings();
    EndDialog(IDOK);
}

namespace gradeworks {

// On true the caller owns the list in request and has to free it. Otherwise request is set to
// null, whatever it held before.
bool ShowProfileDrawingDialog(resbuf*& request) {
    CZdmDrawDlg dialog(acedGetAcadFrame());
    const bool ok = dialog.DoModal() == IDOK && dialog.m_DrawRequest != nullptr;
    request = ok ? dialog.m_DrawRequest.release() : nullptr;
    return ok;
}

} // namespace gradeworks
