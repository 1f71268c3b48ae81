// The start-point offset page: the angle (degrees-minutes-seconds, decimal
// degrees, radians or a gradient 1:n) and the sideways distance, each with
// its side, and the settings kept under the dialog's name.
#include "rampwork/element/aeamdlg.h"

#include "rampwork/ramptools/angles.h"

#include "drafting/arxtrace.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/superedit.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "win/msgbox.h"
#include "ui/dialog.h"
#include "commonkit/inisetting.h"

#include <cmath>
#include <initializer_list>

namespace rampwork::element {
namespace {

using P = CAeamOffSetSPPage;

// The three separator characters here are the ones GetAngleOffset searches for when it splits the
// text, and kMaskLiteral holds them at the same positions with "_" for each unfilled digit. Change
// the mask, the literal and those searches together.
constexpr const wchar_t* kMask = L"000°00’00”";
constexpr const wchar_t* kMaskLiteral = L"___°__’__”";
// The position in this list is the value kept in m_nAngleFormat and in the settings. ApplyFormat
// and GetAngleOffset branch on 0 to 3, so reordering the texts would give saved settings another
// meaning.
constexpr const wchar_t* kFormats[] = {L"角度(度分秒)", L"角度(十进制)", L"弧度", L"渐变率"};
// The range of the number edits, and the least gradient n.
constexpr double kOffsetRange = 1e30;
constexpr double kLeastGradient = 0.0001;
// Minutes and seconds stay below this.
constexpr double kSixty = 60;

// LoadOffsetSettings and SaveOffsetSettings share these keys. The two check boxes are stored as
// DWORDs and the rest as text, so both sides must use the same kind for a key.
constexpr const wchar_t* kKeyDist = L"CAeamOffSetSPPage:m_dOffSetDist";
constexpr const wchar_t* kKeyAngle = L"CAeamOffSetSPPage:m_dSuperEditAngle";
constexpr const wchar_t* kKeyAngleOn = L"CAeamOffSetSPPage:m_bOffSetAngle";
constexpr const wchar_t* kKeyDistOn = L"CAeamOffSetSPPage:m_bOffSetDist";
constexpr const wchar_t* kKeyAngleSide = L"CAeamOffSetSPPage:m_nTurnAngleLeft";
constexpr const wchar_t* kKeyDistSide = L"CAeamOffSetSPPage:m_nTurnDistleft";
constexpr const wchar_t* kKeyFormat = L"CAeamOffSetSPPage:m_nAngleFormat";
constexpr const wchar_t* kKeyMask = L"CAeamOffSetSPPage:m_strMaskEditAngle";

// A group of the degrees-minutes-seconds text as a number ("" reads 0).
double GroupValue(CString group) {
    // Digits not filled in arrive as "_", so "_45" reads as 45.
    group.Remove(L'_');
    group.Trim();
    // The 0 is what a group without digits yields, since reading a text with no number leaves the
    // variable as it was.
    double value = 0;
    ui::ReadTypedNumber(group, value);
    return value;
}

void Refuse(CWnd* page, const wchar_t* text) {
    ::MessageBox(page != nullptr ? page->GetSafeHwnd() : nullptr, text, L"Tarvel提示", MB_ICONERROR);
}

} // namespace

// The edits have no entry here, so typing alone asks for no refresh; typed values are picked up by
// the next ReadControls.
BEGIN_MESSAGE_MAP(CAeamOffSetSPPage, CAcUiTabChildDialog)
ON_CBN_SELCHANGE(CAeamOffSetSPPage::IDC_FORMAT, &CAeamOffSetSPPage::OnFormatChanged)
ON_BN_CLICKED(CAeamOffSetSPPage::IDC_OFFSET_ANGLE, &CAeamOffSetSPPage::OnAngleCheck)
ON_BN_CLICKED(CAeamOffSetSPPage::IDC_OFFSET_DIST, &CAeamOffSetSPPage::OnDistCheck)
ON_BN_CLICKED(CAeamOffSetSPPage::IDC_ANGLE_LEFT, &CAeamOffSetSPPage::OnSide)
ON_BN_CLICKED(CAeamOffSetSPPage::IDC_ANGLE_RIGHT, &CAeamOffSetSPPage::OnSide)
ON_BN_CLICKED(CAeamOffSetSPPage::IDC_DIST_LEFT, &CAeamOffSetSPPage::OnSide)
ON_BN_CLICKED(CAeamOffSetSPPage::IDC_DIST_RIGHT, &CAeamOffSetSPPage::OnSide)
END_MESSAGE_MAP()

CAeamOffSetSPPage::CAeamOffSetSPPage()
    : m_angleEdit(std::make_unique<CSuperEdit>()), m_distEdit(std::make_unique<CSuperEdit>()) {}

CAeamOffSetSPPage::~CAeamOffSetSPPage() = default;

BOOL CAeamOffSetSPPage::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    m_maskEdit.SubclassDlgItem(IDC_MASK_ANGLE, this);
    m_angleEdit->SubclassDlgItem(IDC_NUMBER_ANGLE, this);
    m_distEdit->SubclassDlgItem(IDC_DIST, this);
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT))) {
        for (const wchar_t* item : kFormats)
            combo->AddString(item);
        // An index outside the list leaves the combo without a selection, which ApplyFormat then
        // reports.
        combo->SetCurSel(m_nAngleFormat);
    }
    m_angleEdit->SetInputFloat(0, -kOffsetRange, kOffsetRange, 0, 0, L"");
    m_distEdit->SetInputFloat(0, -kOffsetRange, kOffsetRange, 0, 0, L"");
    // The loaded values are shown before the refresh the switched-on
    // offsets ask for, so that the first computation uses them.
    WriteControls();
    // ApplyFormat takes the format from the combo, not from the member, so the combo must be
    // filled and selected before this call.
    ApplyFormat();
    WriteControls();
    EnableGroups();
    if (m_bOffSetAngle) AskRefresh();
    if (m_bOffSetDist) AskRefresh();
    return TRUE;
}

// Without a window this does nothing, and the members keep their loaded or last read values. The
// getters and SaveOffsetSettings can therefore call it whether or not the page has been created.
void CAeamOffSetSPPage::ReadControls() {
    if (GetSafeHwnd() == nullptr) return;
    m_bOffSetAngle = IsDlgButtonChecked(IDC_OFFSET_ANGLE) ? 1 : 0;
    // Despite the name, 1 means the right side and 0 the left; m_nTurnDistleft follows the same
    // rule.
    m_nTurnAngleLeft = IsDlgButtonChecked(IDC_ANGLE_RIGHT) ? 1 : 0;
    // GetCurSel gives -1 when nothing is selected; GetAngleOffset handles that in its last branch.
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT))) m_nAngleFormat = combo->GetCurSel();
    GetDlgItemText(IDC_MASK_ANGLE, m_strMaskEditAngle);
    // The pages' edits by the typed rule; one that holds no number keeps
    // its value.
    CString text;
    GetDlgItemText(IDC_NUMBER_ANGLE, text);
    ui::ReadTypedNumber(text, m_dSuperEditAngle);
    m_bOffSetDist = IsDlgButtonChecked(IDC_OFFSET_DIST) ? 1 : 0;
    m_nTurnDistleft = IsDlgButtonChecked(IDC_DIST_RIGHT) ? 1 : 0;
    GetDlgItemText(IDC_DIST, text);
    ui::ReadTypedNumber(text, m_dOffSetDist);
}

void CAeamOffSetSPPage::WriteControls() {
    if (GetSafeHwnd() == nullptr) return;
    CheckDlgButton(IDC_OFFSET_ANGLE, m_bOffSetAngle ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_ANGLE_LEFT, IDC_ANGLE_RIGHT,
                     m_nTurnAngleLeft == 1 ? IDC_ANGLE_RIGHT : IDC_ANGLE_LEFT);
    // Setting the selection from code raises no CBN_SELCHANGE, so OnFormatChanged does not run
    // from here.
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT))) combo->SetCurSel(m_nAngleFormat);
    SetDlgItemText(IDC_MASK_ANGLE, m_strMaskEditAngle);
    SetDlgItemText(IDC_NUMBER_ANGLE, DL::ConvertDoubleToString(m_dSuperEditAngle, 6));
    CheckDlgButton(IDC_OFFSET_DIST, m_bOffSetDist ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_DIST_LEFT, IDC_DIST_RIGHT, m_nTurnDistleft == 1 ? IDC_DIST_RIGHT : IDC_DIST_LEFT);
    SetDlgItemText(IDC_DIST, DL::ConvertDoubleToString(m_dOffSetDist, 6));
}

// Shows the masked edit for format 0 and the number edit for the other three. The number itself is
// not converted here: 45 means 45 degrees under format 1 and 45 radians under format 2.
void CAeamOffSetSPPage::ApplyFormat() {
    DebugARXPrintf(L"\n%s", m_strMaskEditAngle.GetString());
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
    const int format = combo != nullptr ? combo->GetCurSel() : -1;
    if (format < 0 || format > 3) {
        acutPrintf(L"\n对不起，获取角度格式错误！");
        return;
    }
    m_nAngleFormat = format;
    CWnd* mask = GetDlgItem(IDC_MASK_ANGLE);
    CWnd* number = GetDlgItem(IDC_NUMBER_ANGLE);
    if (format == 0) {
        mask->ShowWindow(SW_SHOW);
        number->ShowWindow(SW_HIDE);
        // The mask is set together with the member's text, so the member has to be current;
        // OnFormatChanged calls ReadControls first for this reason.
        m_maskEdit.SetEditMask(kMask, kMaskLiteral, m_strMaskEditAngle);
        SetDlgItemText(IDC_ANGLE_LABEL, L"角度参数:");
        return;
    }
    mask->ShowWindow(SW_HIDE);
    number->ShowWindow(SW_SHOW);
    if (format == 3) {
        // The gradient is a divisor in GetAngleOffset, hence a lower limit above 0 instead of the
        // symmetric range.
        m_angleEdit->SetInputFloat(1, kLeastGradient, kOffsetRange, 0, 0, L"");
        SetDlgItemText(IDC_ANGLE_LABEL, L"渐变率=1:");
    } else {
        m_angleEdit->SetInputFloat(0, -kOffsetRange, kOffsetRange, 0, 0, L"");
        SetDlgItemText(IDC_ANGLE_LABEL, L"角度参数:");
    }
}

// Works from the members, so callers run ReadControls first. Both angle edits are switched, the
// hidden one too, so a later change of format needs no enabling of its own.
void CAeamOffSetSPPage::EnableGroups() {
    for (int id : std::initializer_list<int>{IDC_ANGLE_LEFT, IDC_ANGLE_RIGHT, IDC_FORMAT, IDC_MASK_ANGLE,
                                             IDC_NUMBER_ANGLE})
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(m_bOffSetAngle ? TRUE : FALSE);
    for (int id : std::initializer_list<int>{IDC_DIST_LEFT, IDC_DIST_RIGHT, IDC_DIST})
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(m_bOffSetDist ? TRUE : FALSE);
}

// Acts as a click on the main dialog's refresh button. SendMessage returns only after that handler
// has finished, so the members must be up to date before the call.
void CAeamOffSetSPPage::AskRefresh() {
    CWnd* main = GetMainDialog();
    if (main == nullptr) main = GetParent();
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        main->SendMessage(WM_COMMAND, MAKEWPARAM(CAeamDlg::IDC_REFRESH, BN_CLICKED), 0);
}

// Only the edit and its label change; no refresh is asked, so the new reading of the angle counts
// from the next time it is fetched.
void CAeamOffSetSPPage::OnFormatChanged() {
    ReadControls();
    ApplyFormat();
}

void CAeamOffSetSPPage::OnAngleCheck() {
    ReadControls();
    EnableGroups();
    AskRefresh();
}

void CAeamOffSetSPPage::OnDistCheck() {
    ReadControls();
    EnableGroups();
    AskRefresh();
}

void CAeamOffSetSPPage::OnSide() {
    ReadControls();
    AskRefresh();
}

// Gives the angle in radians and its side. False comes only from minutes or seconds of 60 or more,
// after a message, with the angle still 0 and the side left. A switched-off offset is a valid 0 to
// the left.
bool CAeamOffSetSPPage::GetAngleOffset(double& angle, bool& left) {
    angle = 0;
    left = true;
    ReadControls();
    if (!m_bOffSetAngle) return true;
    const int format = m_nAngleFormat;
    if (format == 0) {
        const CString text = m_strMaskEditAngle;
        // For "012°30’36”" the separators are at 3, 6 and 9, giving the groups 12, 30 and 36, so
        // 12 + 30/60 + 36/3600 = 12.51 degrees, about 0.2183 radians. Without a "°" the whole text
        // counts as degrees, and a group whose separators are absent counts as 0.
        const int degreeAt = text.Find(L'°');
        const int minuteAt = text.Find(L'’');
        const int secondAt = text.Find(L'”');
        const double degrees = degreeAt >= 0 ? GroupValue(text.Left(degreeAt)) : GroupValue(text);
        const double minutes = degreeAt >= 0 && minuteAt > degreeAt
                                   ? GroupValue(text.Mid(degreeAt + 1, minuteAt - degreeAt - 1))
                                   : 0;
        const double seconds = minuteAt >= 0 && secondAt > minuteAt
                                   ? GroupValue(text.Mid(minuteAt + 1, secondAt - minuteAt - 1))
                                   : 0;
        // The combined case is tested first, as either single test below would also match it and
        // name only one of the two groups.
        if (minutes >= kSixty && seconds >= kSixty) {
            Refuse(this, L"输入角度值的“分”和“秒”必须小于60！");
            return false;
        }
        if (minutes >= kSixty) {
            Refuse(this, L"输入角度值的“分”必须小于60！");
            return false;
        }
        if (seconds >= kSixty) {
            Refuse(this, L"输入角度值的“秒”必须小于60！");
            return false;
        }
        angle = (degrees + minutes / kSixty + seconds / (kSixty * kSixty)) * ge::kPi / 180;
    } else if (format == 1) {
        angle = m_dSuperEditAngle * ge::kPi / 180;
    } else if (format == 2) {
        angle = m_dSuperEditAngle;
    } else if (format == 3) {
        // A gradient of 1:10 gives atan(0.1), about 0.0997 radians or 5.71 degrees. Zero or a
        // negative n gives 0, which also avoids dividing by zero.
        angle = m_dSuperEditAngle > 0 ? std::atan(1 / m_dSuperEditAngle) : 0;
    } else {
        // An unknown format is reported on the command line but still returns true with angle 0,
        // so it does not hold up OnTabChanging.
        acutPrintf(L"\n对不起，返回弧度格式的角度出错！");
        left = m_nTurnAngleLeft == 0;
        return true;
    }
    // 400 degrees becomes 40 and -400 becomes 320, while -30 stays -30. A negative angle can thus
    // reach the caller, and its sign is separate from the side.
    angle = ramptools::NormalizeAngle(angle);
    left = m_nTurnAngleLeft == 0;
    return true;
}

// A switched-off offset gives 0 to the left whatever the radio buttons show. A typed negative
// distance is passed on with its sign, apart from the side.
void CAeamOffSetSPPage::GetDistanceOffset(double& distance, bool& left) {
    ReadControls();
    distance = m_bOffSetDist ? m_dOffSetDist : 0;
    left = m_bOffSetDist ? m_nTurnDistleft == 0 : true;
}

// The radio buttons are set along with the member because the next ReadControls would otherwise
// overwrite the member with the old side.
void CAeamOffSetSPPage::SetDistanceSide(bool left) {
    m_nTurnDistleft = left ? 0 : 1;
    if (GetSafeHwnd() != nullptr)
        CheckRadioButton(IDC_DIST_LEFT, IDC_DIST_RIGHT, left ? IDC_DIST_LEFT : IDC_DIST_RIGHT);
}

// The angle is computed only for its check; a refusal returns FALSE, which keeps this tab in
// front.
BOOL CAeamOffSetSPPage::OnTabChanging() {
    double angle = 0;
    bool left = true;
    return GetAngleOffset(angle, left) ? TRUE : FALSE;
}

// Fills only the page's members; OnInitDialog later puts them into the controls.
void CAeamDlg::LoadOffsetSettings() {
    CAeamOffSetSPPage& page = m_offsetPage;
    CString text;
    DWORD number = 0;
    const auto kept = [&](const wchar_t* key) {
        // Emptied for each key, so that a key with no stored value cannot pick up the text of the
        // one read before.
        text.Empty();
        GetDialogData(key, text);
        return KV::SettingNumber(text, 0, GetDialogKey() + L"\\" + key);
    };
    page.m_dOffSetDist = kept(kKeyDist);
    page.m_dSuperEditAngle = kept(kKeyAngle);
    // A missing check box key leaves the member as it is, and any stored number other than 1 means
    // off.
    if (GetDialogData(kKeyAngleOn, number)) page.m_bOffSetAngle = number == 1 ? 1 : 0;
    if (GetDialogData(kKeyDistOn, number)) page.m_bOffSetDist = number == 1 ? 1 : 0;
    page.m_nTurnAngleLeft = static_cast<int>(kept(kKeyAngleSide));
    page.m_nTurnDistleft = static_cast<int>(kept(kKeyDistSide));
    page.m_nAngleFormat = static_cast<int>(kept(kKeyFormat));
    // The format must be loaded before this test. The mask text is read only for format 0, as
    // SaveOffsetSettings writes it only then.
    if (page.m_nAngleFormat == 0 && GetDialogData(kKeyMask, text)) page.m_strMaskEditAngle = text;
}

void CAeamDlg::SaveOffsetSettings() {
    CAeamOffSetSPPage& page = m_offsetPage;
    // Takes over what was typed since the last handler ran, as the edits do not report their
    // changes.
    page.ReadControls();
    CString text;
    SetDialogData(kKeyDist, DL::ConvertDoubleToString(page.m_dOffSetDist, 3));
    SetDialogData(kKeyAngle, DL::ConvertDoubleToString(page.m_dSuperEditAngle, 3));
    SetDialogData(kKeyAngleOn, static_cast<DWORD>(page.m_bOffSetAngle ? 1 : 0));
    SetDialogData(kKeyDistOn, static_cast<DWORD>(page.m_bOffSetDist ? 1 : 0));
    text.Format(L"%d", page.m_nTurnAngleLeft);
    SetDialogData(kKeyAngleSide, text);
    text.Format(L"%d", page.m_nTurnDistleft);
    SetDialogData(kKeyDistSide, text);
    text.Format(L"%d", page.m_nAngleFormat);
    SetDialogData(kKeyFormat, text);
    // In the other formats the mask text saved earlier is left untouched.
    if (page.m_nAngleFormat == 0) SetDialogData(kKeyMask, page.m_strMaskEditAngle);
}

} // namespace rampwork::element
