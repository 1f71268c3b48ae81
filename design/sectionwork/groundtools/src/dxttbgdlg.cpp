// The terrain extraction settings: the stake range shown in the road's chain
// notation, the proposed stakes listed ascending at three decimals, the four
// values checked before the dialog closes.
#include "sectionwork/groundtools/dxttbgdlg.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace {

// Both ends are accepted, so 0.1 and 100 pass and 0.05 is refused. The lower end also bounds the
// work per stake: a width of 20 with an extension of 6 gives 7 samples a side at interval 4, but
// about 260 at interval 0.1.
constexpr double kDxtMinValue = 0.1;
constexpr double kDxtMaxValue = 100;

// Builds the dialog in code instead of a resource script. Controls that the code does not address
// carry the id 0xFFFF, and the order of the entries is the tab order.
platform::ResourceTable DxtTbgTemplate() {
    platform::DialogTemplate d{.id = CDxtTbgDlg::IDD,
                               .caption = L"地形图提取横断面自然标高",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 300, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    d.controls.push_back({0xFFFF, L"Button", L"桩号列表", kGroup, {7, 7, 130, 186}});
    d.controls.push_back({CDxtTbgDlg::IDC_DXT_RANGE, L"Static", L"", kChild, {14, 20, 116, 8}});
    d.controls.push_back({0xFFFF, L"Static", L"横向采样间距:", kChild, {145, 12, 60, 8}});
    d.controls.push_back({CDxtTbgDlg::IDC_DXT_INTERVAL, L"Edit", L"", kEdit, {210, 10, 80, 12}});
    d.controls.push_back({0xFFFF, L"Static", L"路外外推距离:", kChild, {145, 30, 60, 8}});
    d.controls.push_back({CDxtTbgDlg::IDC_DXT_EXTENSION, L"Edit", L"", kEdit, {210, 28, 80, 12}});
    d.controls.push_back({0xFFFF, L"Button", L"路宽取值", kGroup, {145, 46, 148, 56}});
    // WS_GROUP opens the radio group here, and the next control with that style closes it.
    // DDX_Radio numbers the buttons by their place in the group, so reordering these three entries
    // changes what m_nWidthSource means.
    d.controls.push_back({CDxtTbgDlg::IDC_DXT_SOURCE_FILE, L"Button", L"横断面文件",
                          kRadio | WS_GROUP, {152, 58, 80, 10}});
    d.controls.push_back({CDxtTbgDlg::IDC_DXT_SOURCE_WIDTH, L"Button", L"标准路宽",
                          kChild | BS_AUTORADIOBUTTON, {152, 72, 80, 10}});
    d.controls.push_back({CDxtTbgDlg::IDC_DXT_SOURCE_PLAN, L"Button", L"平面图搜索",
                          kChild | BS_AUTORADIOBUTTON, {152, 86, 80, 10}});
    d.controls.push_back({0xFFFF, L"Button", L"标准路宽", kGroup, {145, 106, 148, 48}});
    d.controls.push_back({0xFFFF, L"Static", L"左路宽：", kChild, {152, 120, 40, 8}});
    d.controls.push_back({CDxtTbgDlg::IDC_DXT_LEFT, L"Edit", L"", kEdit | WS_GROUP, {200, 118, 80, 12}});
    d.controls.push_back({0xFFFF, L"Static", L"右路宽：", kChild, {152, 136, 40, 8}});
    d.controls.push_back({CDxtTbgDlg::IDC_DXT_RIGHT, L"Edit", L"", kEdit, {200, 134, 80, 12}});
    d.controls.push_back({IDOK, L"Button", L"提取标高", kButton | BS_DEFPUSHBUTTON, {160, 172, 56, 16}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消退出", kButton, {228, 172, 56, 16}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialization. The dialog's constructor falls back on this object's
// Module() when the caller passes no resource handle.
const platform::ResourceRegistration kDxtTbgResources(DxtTbgTemplate());

// 0 within the drawing's rounding step of 0.
double DxtSnapZero(double stake) {
    // Yields an exact 0, because a tiny negative stake would otherwise be formatted as "-0.000".
    return KV::IsDoubleEQ(stake, 0, DL::GetDoublePrec(-1)) ? 0 : stake;
}

// The value of a "%.3f" text of the stake.
double DxtThreeDecimals(double stake) {
    // Rounding goes through the text so that the number equals what a reader sees: 12.34567
    // becomes "12.346" and then 12.346.
    CString text;
    text.Format(L"%.3f", stake);
    double rounded = 0;
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

// A typed positive number (the typed rule).
bool DxtPositive(const CString& text, double& value) {
    return ui::ReadTypedNumber(text, value) && value > 0;
}

// Serves the interval and the extension. The road widths go through DxtPositive alone and so have
// no upper limit.
bool DxtValueInRange(const CString& text, double& value) {
    return DxtPositive(text, value) && value >= kDxtMinValue && value <= kDxtMaxValue;
}

} // namespace

IMPLEMENT_DYNAMIC(CDxtTbgDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDxtTbgDlg, CAcUiDialog)
ON_BN_CLICKED(CDxtTbgDlg::IDC_DXT_SOURCE_FILE, &CDxtTbgDlg::OnSourceChosen)
ON_BN_CLICKED(CDxtTbgDlg::IDC_DXT_SOURCE_WIDTH, &CDxtTbgDlg::OnSourceChosen)
ON_BN_CLICKED(CDxtTbgDlg::IDC_DXT_SOURCE_PLAN, &CDxtTbgDlg::OnSourceChosen)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDxtTbgDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDxtTbgDlg::CDxtTbgDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kDxtTbgResources.Module()) {}

CDxtTbgDlg::~CDxtTbgDlg() = default;

// Runs in both directions: UpdateData(FALSE) fills the controls from the strings, UpdateData(TRUE)
// reads them back. The first run also attaches the edit members to their windows, which
// EnableWidths and Refuse depend on.
void CDxtTbgDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DXT_INTERVAL, m_editInterval);
    DDX_Control(dx, IDC_DXT_EXTENSION, m_editExtension);
    DDX_Control(dx, IDC_DXT_LEFT, m_editLeft);
    DDX_Control(dx, IDC_DXT_RIGHT, m_editRight);
    DDX_Text(dx, IDC_DXT_INTERVAL, m_strInterval);
    DDX_Text(dx, IDC_DXT_EXTENSION, m_strExtension);
    DDX_Text(dx, IDC_DXT_LEFT, m_strLeftWidth);
    DDX_Text(dx, IDC_DXT_RIGHT, m_strRightWidth);
    DDX_Text(dx, IDC_DXT_RANGE, m_strRange);
    DDX_Radio(dx, IDC_DXT_SOURCE_FILE, m_nWidthSource);
}

// The strings and the radio index are set before the base class call, because that call copies
// them into the controls. Setting them afterwards would leave the fields empty until another
// UpdateData(FALSE).
BOOL CDxtTbgDlg::OnInitDialog() {
    // The stake list sits inside its group box, below the range.
    CRect place(20, 40, 200, 380);
    // The template has no entry for the stake list, so its window is made here and DoDataExchange
    // does not handle it.
    if (m_stakeList.Create(platform::dialogstyle::kChild, place, this, IDC_DXT_STAKES)) {
        m_stakeList.InitStakeListWnd(true, false);
        m_stakeList.SetSort(false);
        m_stakeList.SetStakeCode(m_strStakeCode);
    }
    CBrokenChain chain;
    chain.SetStakeCode(m_strStakeCode);
    m_dStartStake = DxtSnapZero(m_dStartStake);
    m_dEndStake = DxtSnapZero(m_dEndStake);
    m_strRange.Format(L"%s ~ %s",
                      DL::SetBCStakePrec(chain.GetBCStake(m_dStartStake, false), -1, false).GetString(),
                      DL::SetBCStakePrec(chain.GetBCStake(m_dEndStake, false), -1, false).GetString());
    m_strExtension = L"6";
    m_strInterval = L"4";
    m_strLeftWidth = L"20";
    m_strRightWidth = L"20";
    m_nWidthSource = kWidthFromSections;

    // Ascending by the value of each stake's three-decimal text (a pass
    // without an exchange ends the sort), listed as those values.
    CArray<double, double> stakes;
    // Rounding comes before sorting, so the order agrees with the values listed. Stakes that
    // become equal by rounding both stay in the list.
    for (INT_PTR i = 0; i < m_arrStakes.GetSize(); ++i)
        stakes.Add(DxtThreeDecimals(DxtSnapZero(m_arrStakes[i])));
    // Each pass carries the largest remaining value to the end, so the next pass can stop one
    // place earlier. For 30, 10, 20 the first pass gives 10, 20, 30, and the second finds nothing
    // to exchange and ends the sort.
    for (INT_PTR pass = 0; pass + 1 < stakes.GetSize(); ++pass) {
        bool exchanged = false;
        for (INT_PTR i = 0; i + 1 < stakes.GetSize() - pass; ++i) {
            if (stakes[i] > stakes[i + 1]) {
                std::swap(stakes[i], stakes[i + 1]);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
    m_stakeList.Clear();
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        m_stakeList.Add(stakes[i]);
    CAcUiDialog::OnInitDialog();
    // Has to follow the base class call: before it the edits have no window and EnableWidths would
    // do nothing.
    EnableWidths();
    m_stakeList.ShowData();
    return TRUE;
}

// Only the typed source opens the two width fields. The window checks let this run before the
// edits are attached.
void CDxtTbgDlg::EnableWidths() {
    const BOOL typed = m_nWidthSource == kWidthTyped;
    if (m_editLeft.GetSafeHwnd() != nullptr) m_editLeft.EnableWindow(typed);
    if (m_editRight.GetSafeHwnd() != nullptr) m_editRight.EnableWindow(typed);
}

void CDxtTbgDlg::OnSourceChosen() {
    // Brings the newly clicked button into m_nWidthSource; without it EnableWidths would act on
    // the previous choice.
    UpdateData(TRUE);
    EnableWidths();
}

// Reports the refusal, then puts the focus in the field with its whole text selected, so that
// typing replaces it. It returns void, which lets OnOK report and leave in one statement.
void CDxtTbgDlg::Refuse(CKvNumEdit& edit, const wchar_t* text) {
    KV::MsgOk(GetSafeHwnd(), text);
    GotoDlgCtrl(&edit);
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET, 0, 0);
}

// The dialog closes only through the base class call at the end, so an earlier return leaves it
// open for correction. The numbers go into locals first, and the result members change only after
// the checks on the typed values have passed.
void CDxtTbgDlg::OnOK() {
    UpdateData(TRUE);
    double extension = 0, interval = 0, left = 0, right = 0;
    if (!DxtValueInRange(m_strExtension, extension)) return Refuse(m_editExtension, L"路外延伸距离应该为0.1~100实数!");
    if (!DxtValueInRange(m_strInterval, interval)) return Refuse(m_editInterval, L"横向采样间距应该为0.1~100的实数!");
    if (m_nWidthSource != kWidthFromSections) {
        if (!DxtPositive(m_strLeftWidth, left)) return Refuse(m_editLeft, L"标准路宽值应该为正实数!");
        if (!DxtPositive(m_strRightWidth, right)) return Refuse(m_editRight, L"标准路宽值应该为正实数!");
    } else {
        // With this source the widths are read without a check. They still matter: PrepareSamples
        // starts from them and uses them until a stake has a width of its own.
        ui::ReadTypedNumber(m_strLeftWidth, left);
        ui::ReadTypedNumber(m_strRightWidth, right);
    }
    // The stakes are taken back from the list, so the extraction works on what the list holds at
    // this moment and not on the array the caller passed in.
    m_arrStakes.RemoveAll();
    for (int i = 0; i < m_stakeList.Count(); ++i)
        m_arrStakes.Add(m_stakeList.GetAt(i));
    m_dInterval = interval;
    m_dExtension = extension;
    m_dLeftWidth = left;
    m_dRightWidth = right;
    if (m_nWidthSource == kWidthFromSections) {
        CString sections;
        // Checked while the dialog is still open, so the user can switch to another width source.
        // After closing, SelectAndSetUp would have no section file to read and would end the run.
        if (!CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, sections, true) || sections.IsEmpty()) {
            KV::ShowMessage(L" " + m_strStakeCode + L"没有对应的横断面文件 !" +
                                L"\n 请用标准路宽或是平面图搜索方式进行标高提取!",
                            L"");
            return;
        }
    }
    CAcUiDialog::OnOK();
}

// TRUE keeps the keyboard focus in the dialog when the CAD window asks for it.
LRESULT CDxtTbgDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
