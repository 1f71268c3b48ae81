// The feature-point and spiral label style dialogs: their templates, the
// values shown from and read into the record, and the facing radios that
// follow the text direction.
#include "rampmarks/labels/labelstyledlgs.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <initializer_list>

namespace rampmarks {
namespace {

using PointDlg = CDimPCCPointStyleDlg;
using SpiralDlg = CDimSpiralParamStyleDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kDropList;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;

// The distance edit's range and default (paper millimetres).
constexpr double kMinDistance = 0.001;
constexpr double kMaxDistance = 1e30;
constexpr double kDefaultDistance = 10.0;
// What the dialogs hold before the caller's record replaces it.
constexpr double kConstructedDistance = 2.5;

constexpr const wchar_t* kFirstLines[] = {L"特征点名称", L"特征点桩号", L"下一单元参数", L"无"};
constexpr const wchar_t* kSecondLines[] = {L"特征点名称", L"特征点桩号", L"上一单元参数", L"无"};


platform::ResourceTable StyleTemplates() {
    platform::DialogTemplate point{.id = PointDlg::IDD,
                                   .caption = L"平曲线特征点标注样式",
                                   .style = platform::dialogstyle::kModal,
                                   .rect = {0, 0, 250, 200},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
    point.controls = {
        {0xFFFF, L"Button", L"标注位置", kGroup, {6, 4, 238, 30}},
        {PointDlg::IDC_INSIDE, L"Button", L"曲线内侧", kRadio | WS_GROUP, {12, 16, 54, 10}},
        {PointDlg::IDC_OUTSIDE, L"Button", L"曲线外侧", kRadio, {70, 16, 54, 10}},
        {PointDlg::IDC_LEFT, L"Button", L"路线左侧", kRadio, {128, 16, 54, 10}},
        {PointDlg::IDC_RIGHT, L"Button", L"路线右侧", kRadio, {186, 16, 54, 10}},
        {0xFFFF, L"Button", L"文字方向", kGroup, {6, 38, 238, 44}},
        {PointDlg::IDC_PARALLEL, L"Button", L"与路线平行", kRadio | WS_GROUP, {12, 50, 60, 10}},
        {PointDlg::IDC_SQUARE, L"Button", L"与路线垂直", kRadio, {80, 50, 60, 10}},
        {0xFFFF, L"Static", L"朝向:", kChild, {12, 66, 24, 8}},
        {PointDlg::IDC_TO_START, L"Button", L"起点方向", kRadio | WS_GROUP, {40, 66, 54, 10}},
        {PointDlg::IDC_TO_END, L"Button", L"终点方向", kRadio, {100, 66, 54, 10}},
        {0xFFFF, L"Static", L"文字与中桩距离:", kChild, {12, 88, 64, 8}},
        {PointDlg::IDC_DISTANCE, L"Edit", L"", kEdit, {80, 86, 60, 12}},
        {0xFFFF, L"Button", L"标注内容", kGroup, {6, 102, 238, 72}},
        {PointDlg::IDC_MIDPOINT, L"Button", L"标注圆曲线中点", kCheck, {12, 114, 70, 10}},
        {PointDlg::IDC_DOT, L"Button", L"绘圆点标志", kCheck, {90, 114, 60, 10}},
        {PointDlg::IDC_LEADER, L"Button", L"绘引出线", kCheck, {160, 114, 60, 10}},
        {0xFFFF, L"Static", L"第一行标注:", kChild, {12, 130, 48, 8}},
        {PointDlg::IDC_FIRST_LINE, L"ComboBox", L"", kDropList, {62, 128, 70, 80}},
        {0xFFFF, L"Static", L"第二行标注:", kChild, {138, 130, 48, 8}},
        {PointDlg::IDC_SECOND_LINE, L"ComboBox", L"", kDropList, {186, 128, 54, 80}},
        {0xFFFF, L"Static", L"缓和曲线标注内容:", kChild, {12, 150, 70, 8}},
        {PointDlg::IDC_PARAMETER, L"Button", L"参数", kRadio | WS_GROUP, {86, 150, 40, 10}},
        {PointDlg::IDC_LENGTH, L"Button", L"长度", kRadio, {130, 150, 40, 10}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {130, 180, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {190, 180, 50, 14}},
    };
    platform::DialogTemplate spiral{.id = SpiralDlg::IDD,
                                    .caption = L"曲线参数标注样式",
                                    .style = platform::dialogstyle::kModal,
                                    .rect = {0, 0, 250, 150},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    spiral.controls = {
        {0xFFFF, L"Button", L"标注位置", kGroup, {6, 4, 238, 30}},
        {SpiralDlg::IDC_INSIDE, L"Button", L"曲线内侧", kRadio | WS_GROUP, {12, 16, 54, 10}},
        {SpiralDlg::IDC_OUTSIDE, L"Button", L"曲线外侧", kRadio, {70, 16, 54, 10}},
        {SpiralDlg::IDC_LEFT, L"Button", L"路线左侧", kRadio, {128, 16, 54, 10}},
        {SpiralDlg::IDC_RIGHT, L"Button", L"路线右侧", kRadio, {186, 16, 54, 10}},
        {0xFFFF, L"Button", L"文字方向", kGroup, {6, 38, 238, 44}},
        {SpiralDlg::IDC_PARALLEL, L"Button", L"与路线平行", kRadio | WS_GROUP, {12, 50, 60, 10}},
        {SpiralDlg::IDC_SQUARE, L"Button", L"与路线垂直", kRadio, {80, 50, 60, 10}},
        {0xFFFF, L"Static", L"朝向:", kChild, {12, 66, 24, 8}},
        {SpiralDlg::IDC_TO_START, L"Button", L"起点方向", kRadio | WS_GROUP, {40, 66, 54, 10}},
        {SpiralDlg::IDC_TO_END, L"Button", L"终点方向", kRadio, {100, 66, 54, 10}},
        {0xFFFF, L"Static", L"文字与中桩距离:", kChild, {12, 88, 64, 8}},
        {SpiralDlg::IDC_DISTANCE, L"Edit", L"", kEdit, {80, 86, 60, 12}},
        {0xFFFF, L"Static", L"缓和曲线标注内容:", kChild, {12, 106, 70, 8}},
        {SpiralDlg::IDC_PARAMETER, L"Button", L"参数", kRadio | WS_GROUP, {86, 106, 40, 10}},
        {SpiralDlg::IDC_LENGTH, L"Button", L"长度", kRadio, {130, 106, 40, 10}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {130, 130, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {190, 130, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(point));
    table.dialogs.push_back(std::move(spiral));
    return table;
}

const platform::ResourceRegistration kStyleResources(StyleTemplates());

// Ticks the radio of the value (0 to ids.size() - 1) and clears the others.
void ShowRadio(CWnd& dialog, std::initializer_list<int> ids, int value) {
    int i = 0;
    for (int id : ids)
        dialog.CheckDlgButton(id, i++ == value ? BST_CHECKED : BST_UNCHECKED);
}

// The position of the ticked radio; `current` when none is.
int ReadRadio(const CWnd& dialog, std::initializer_list<int> ids, int current) {
    int i = 0;
    for (int id : ids) {
        if (dialog.IsDlgButtonChecked(id) == BST_CHECKED) return i;
        ++i;
    }
    return current;
}

void ShowDistance(CWnd& dialog, int id, double distance) {
    CString text;
    text.Format(L"%g", distance);
    dialog.SetDlgItemText(id, text);
}

// The typed distance; the shown one stays when the text is no number in
// the edit's range.
double ReadDistance(const CWnd& dialog, int id, double current) {
    CString text;
    dialog.GetDlgItemText(id, text);
    text.Trim();
    const wchar_t* end = nullptr;
    const double value = platform::ParseDouble(text.GetString(), &end);
    if (end == text.GetString() || *end != L'\0' || value < kMinDistance || value > kMaxDistance) return current;
    return value;
}

void EnableControl(CWnd& dialog, int id, bool on) {
    if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

void FillCombo(CWnd& dialog, int id, const wchar_t* const (&entries)[4], int selected) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    if (combo == nullptr) return;
    combo->ResetContent();
    for (const wchar_t* entry : entries)
        combo->AddString(entry);
    combo->SetCurSel(selected >= 0 && selected < 4 ? selected : -1);
}

int ReadCombo(const CWnd& dialog, int id, int current) {
    const auto* combo = static_cast<const CComboBox*>(dialog.GetDlgItem(id));
    if (combo == nullptr) return current;
    const int selected = combo->GetCurSel();
    return selected >= 0 ? selected : current;
}

int Checked(const CWnd& dialog, int id) {
    return dialog.IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
}

} // namespace

// --- CDimPCCPointStyleDlg ---------------------------------------------------

BEGIN_MESSAGE_MAP(CDimPCCPointStyleDlg, CAcUiDialog)
ON_BN_CLICKED(CDimPCCPointStyleDlg::IDC_PARALLEL, &CDimPCCPointStyleDlg::OnDirection)
ON_BN_CLICKED(CDimPCCPointStyleDlg::IDC_SQUARE, &CDimPCCPointStyleDlg::OnDirection)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimPCCPointStyleDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimPCCPointStyleDlg::CDimPCCPointStyleDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kStyleResources.Module()) {
    m_style.distance = kConstructedDistance;
    m_style.labelMidpoint = m_style.dot = m_style.leader = 1;
}

void CDimPCCPointStyleDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DISTANCE, m_distance);
}

BOOL CDimPCCPointStyleDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    FillCombo(*this, IDC_FIRST_LINE, kFirstLines, m_style.firstLine);
    FillCombo(*this, IDC_SECOND_LINE, kSecondLines, m_style.secondLine);
    m_distance.SetInputFloat(kDefaultDistance, kMinDistance, kMaxDistance, 0, 1, L"");
    ShowValues();
    EnableFacing();
    return TRUE;
}

void CDimPCCPointStyleDlg::ShowValues() {
    ShowRadio(*this, {IDC_INSIDE, IDC_OUTSIDE, IDC_LEFT, IDC_RIGHT}, m_style.position);
    ShowRadio(*this, {IDC_PARALLEL, IDC_SQUARE}, m_style.direction);
    ShowRadio(*this, {IDC_TO_START, IDC_TO_END}, m_style.facing);
    ShowDistance(*this, IDC_DISTANCE, m_style.distance);
    CheckDlgButton(IDC_MIDPOINT, m_style.labelMidpoint == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DOT, m_style.dot == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LEADER, m_style.leader == 1 ? BST_CHECKED : BST_UNCHECKED);
    ShowRadio(*this, {IDC_PARAMETER, IDC_LENGTH}, m_style.spiralContent);
}

void CDimPCCPointStyleDlg::ReadValues() {
    m_style.position = ReadRadio(*this, {IDC_INSIDE, IDC_OUTSIDE, IDC_LEFT, IDC_RIGHT}, m_style.position);
    m_style.direction = ReadRadio(*this, {IDC_PARALLEL, IDC_SQUARE}, m_style.direction);
    m_style.facing = ReadRadio(*this, {IDC_TO_START, IDC_TO_END}, m_style.facing);
    m_style.distance = ReadDistance(*this, IDC_DISTANCE, m_style.distance);
    m_style.labelMidpoint = Checked(*this, IDC_MIDPOINT);
    m_style.dot = Checked(*this, IDC_DOT);
    m_style.leader = Checked(*this, IDC_LEADER);
    m_style.firstLine = ReadCombo(*this, IDC_FIRST_LINE, m_style.firstLine);
    m_style.secondLine = ReadCombo(*this, IDC_SECOND_LINE, m_style.secondLine);
    m_style.spiralContent = ReadRadio(*this, {IDC_PARAMETER, IDC_LENGTH}, m_style.spiralContent);
}

void CDimPCCPointStyleDlg::EnableFacing() {
    const bool square = IsDlgButtonChecked(IDC_SQUARE) == BST_CHECKED;
    EnableControl(*this, IDC_TO_START, square);
    EnableControl(*this, IDC_TO_END, square);
}

void CDimPCCPointStyleDlg::OnDirection() {
    EnableFacing();
}

void CDimPCCPointStyleDlg::OnOK() {
    ReadValues();
    CAcUiDialog::OnOK();
}

LRESULT CDimPCCPointStyleDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// --- CDimSpiralParamStyleDlg ------------------------------------------------

BEGIN_MESSAGE_MAP(CDimSpiralParamStyleDlg, CAcUiDialog)
ON_BN_CLICKED(CDimSpiralParamStyleDlg::IDC_PARALLEL, &CDimSpiralParamStyleDlg::OnDirection)
ON_BN_CLICKED(CDimSpiralParamStyleDlg::IDC_SQUARE, &CDimSpiralParamStyleDlg::OnDirection)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimSpiralParamStyleDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimSpiralParamStyleDlg::CDimSpiralParamStyleDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, kStyleResources.Module()) {
    m_style.distance = kConstructedDistance;
}

void CDimSpiralParamStyleDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DISTANCE, m_distance);
}

BOOL CDimSpiralParamStyleDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_distance.SetInputFloat(kDefaultDistance, kMinDistance, kMaxDistance, 0, 1, L"");
    ShowValues();
    EnableFacing();
    return TRUE;
}

void CDimSpiralParamStyleDlg::ShowValues() {
    ShowRadio(*this, {IDC_INSIDE, IDC_OUTSIDE, IDC_LEFT, IDC_RIGHT}, m_style.position);
    ShowRadio(*this, {IDC_PARALLEL, IDC_SQUARE}, m_style.direction);
    ShowRadio(*this, {IDC_TO_START, IDC_TO_END}, m_style.facing);
    ShowDistance(*this, IDC_DISTANCE, m_style.distance);
    ShowRadio(*this, {IDC_PARAMETER, IDC_LENGTH}, m_style.spiralContent);
}

void CDimSpiralParamStyleDlg::ReadValues() {
    m_style.position = ReadRadio(*this, {IDC_INSIDE, IDC_OUTSIDE, IDC_LEFT, IDC_RIGHT}, m_style.position);
    m_style.direction = ReadRadio(*this, {IDC_PARALLEL, IDC_SQUARE}, m_style.direction);
    m_style.facing = ReadRadio(*this, {IDC_TO_START, IDC_TO_END}, m_style.facing);
    m_style.distance = ReadDistance(*this, IDC_DISTANCE, m_style.distance);
    m_style.spiralContent = ReadRadio(*this, {IDC_PARAMETER, IDC_LENGTH}, m_style.spiralContent);
}

void CDimSpiralParamStyleDlg::EnableFacing() {
    const bool square = IsDlgButtonChecked(IDC_SQUARE) == BST_CHECKED;
    EnableControl(*this, IDC_TO_START, square);
    EnableControl(*this, IDC_TO_END, square);
}

void CDimSpiralParamStyleDlg::OnDirection() {
    EnableFacing();
}

void CDimSpiralParamStyleDlg::OnOK() {
    ReadValues();
    CAcUiDialog::OnOK();
}

LRESULT CDimSpiralParamStyleDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

} // namespace rampmarks
