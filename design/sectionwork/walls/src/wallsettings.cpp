// The wall sheets' settings: sheet sizes, the header table's width and the
// settings dialog.
#include "sectionwork/walls/wallsettings.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/propitems.h"
#include "roadcore/frame/settingsfile.h"

#include "roadstore/dltools.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/textlines.h"
#include "win/files.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>

namespace sectionwork::walls {
namespace {

struct WallSheetSize {
    const wchar_t* name;
    int length, width, firstMargin;
};
constexpr WallSheetSize kWallSheetSizes[] = {
    {L"A0", 1189, 841, 35}, {L"A1", 841, 594, 35}, {L"A2", 594, 420, 35},
    {L"A3", 420, 297, 30},  {L"A4", 297, 210, 25},
};
constexpr int kWallSheetA3 = 3;
// The frame's inner allowances (mm) and the share of the sheet kept.
constexpr int kWallSheetAllowance = 10;
constexpr double kWallSheetShare = 0.9;
constexpr int kWallSheetDefaultScale = 1000;
constexpr const wchar_t* kWallHeaderFile = L"kvvrzdbt.dat";
constexpr double kWallNumberLimit = 1e9;

platform::ResourceTable WallSettingsTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = CDtqLiMianSetDlg::IDD,
                               .caption = L"挡土墙平立面出图设置",
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 200, 220},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({CDtqLiMianSetDlg::IDC_GRID_PLACE, L"Static", L"", kChild, {7, 7, 186, 180}});
    d.controls.push_back({IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {40, 196, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {110, 196, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    table.strings = {
        {CDtqLiMianSetDlg::IDS_SHEET, L"图幅\n出图的图纸幅面"},
        {CDtqLiMianSetDlg::IDS_SHEET_LENGTH, L"图幅长\n图纸的长度(mm)"},
        {CDtqLiMianSetDlg::IDS_SHEET_WIDTH, L"图幅宽\n图纸的宽度(mm)"},
        {CDtqLiMianSetDlg::IDS_SPLIT_LENGTH, L"分图长度\n每幅图绘制的桩号长度(m)"},
        {CDtqLiMianSetDlg::IDS_HORIZONTAL, L"横向\n横向比例"},
        {CDtqLiMianSetDlg::IDS_VERTICAL, L"竖向\n竖向比例"},
        {CDtqLiMianSetDlg::IDS_JOINT_SPACING, L"默认间距\n伸缩缝的默认间距(m)"},
        {CDtqLiMianSetDlg::IDS_JOINT_WIDTH, L"缝宽\n伸缩缝的宽度(m)"},
    };
    return table;
}

const platform::ResourceRegistration kWallSettingsResources(WallSettingsTemplate());

// The caption and description of a string-table item ("caption\ndescription").
void WallItemText(CXTPPropertyGridItem* item, UINT id) {
    CString text;
    text.LoadString(id);
    const int newline = text.Find(L'\n');
    item->SetID(id);
    if (newline >= 0) item->SetDescription(text.Mid(newline + 1));
}

CString WallItemCaption(UINT id) {
    CString text;
    text.LoadString(id);
    const int newline = text.Find(L'\n');
    return newline >= 0 ? text.Left(newline) : text;
}

int WallIniInt(const INISetting& ini, const wchar_t* key, int fallback) {
    return KV::GetSettingInteger(ini, key, fallback, kWallSheetSettingsSection);
}

// The first blank-separated field of the file's first line as a number.
bool WallHeaderWidthOf(const CString& path, int& width) {
    std::vector<platform::TextLine> lines;
    if (!KV::IsExist(path) || !platform::ReadTextFileLines(platform::MapPath(path.GetString()), lines) ||
        lines.empty())
        return false;
    const std::vector<CString> words = KV::RowWords(lines[0].text.c_str());
    double read = 0;
    if (words.empty() || !KV::ReadPlainNumber(words[0], read)) return false;
    width = static_cast<int>(read);
    return true;
}

} // namespace

// Sheet sizes.

CSetTK::CSetTK() {
    SetIndex(kWallSheetA3);
}

CSetTK::CSetTK(int index) {
    SetIndex(index);
}

CSetTK::CSetTK(const CString& name) {
    SetName(name);
}

void CSetTK::SetIndex(int index) {
    if (index < 0 || index > 4) index = kWallSheetA3;
    const WallSheetSize& size = kWallSheetSizes[index];
    m_name = size.name;
    m_length = size.length;
    m_width = size.width;
    m_firstMargin = size.firstMargin;
}

void CSetTK::SetName(const CString& name) {
    CString trimmed = name;
    trimmed.Trim();
    for (int i = 0; i < 5; ++i)
        if (trimmed.CompareNoCase(kWallSheetSizes[i].name) == 0) {
            SetIndex(i);
            return;
        }
    SetIndex(kWallSheetA3);
}

void CSetTK::SetLength(int length) {
    if (length > 0) m_length = length;
}

void CSetTK::SetSecondMargin(int margin) {
    if (margin > 0) m_secondMargin = margin;
}

int CSetTK::GetSplitLength() const {
    int scale = kWallSheetDefaultScale;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = kWallSheetDefaultScale;
    int a = m_length - m_firstMargin - m_thirdMargin - ProfileHeaderWidth() - m_secondMargin - kWallSheetAllowance -
            kWallSheetAllowance;
    a = a * 1000 / scale;
    const int split = static_cast<int>(a * kWallSheetShare);
    return split < 0 ? 0 : split;
}

int ProfileHeaderWidth() {
    if (g_pVorlAppInfo == nullptr) return 0;
    int width = 0;
    const CString user = CString(g_pVorlAppInfo->UserSettingsDir()) + L"\\" + kWallHeaderFile;
    if (WallHeaderWidthOf(user, width)) return width;
    const CString system = CString(g_pVorlAppInfo->SysSettingsDir()) + L"\\" + kWallHeaderFile;
    if (WallHeaderWidthOf(system, width)) return width;
    const CString installed = CString(g_pVorlAppInfo->Location()) + L"\\sys\\" + kWallHeaderFile;
    if (KV::IsExist(installed) && CopyFile(installed, system, FALSE) != FALSE && WallHeaderWidthOf(system, width))
        return width;
    return 0;
}

// The number item.

CDtqNumberItem::CDtqNumberItem(const CString& caption, double value) : CXTPPropertyGridItem(caption) {
    SetNumber(value);
}

void CDtqNumberItem::SetNumber(double value) {
    m_number = value;
    m_strValue = DL::TrimRight0(value);
}

void CDtqNumberItem::SetValue(CString value) {
    // A typed text that is no number (the typed rule), or beyond a whole
    // number's range, counts as none: the dialog's check refuses it.
    double typed = 0;
    if (!ui::ReadTypedNumber(value, typed)) typed = 0;
    SetNumber(std::fabs(typed) < kWallNumberLimit ? std::trunc(typed) : 0);
}

// The settings dialog.

BEGIN_MESSAGE_MAP(CDtqLiMianSetDlg, CAcUiDialog)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CDtqLiMianSetDlg::OnGridNotify)
END_MESSAGE_MAP()

CDtqLiMianSetDlg::CDtqLiMianSetDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kWallSettingsResources.Module()) {}

void CDtqLiMianSetDlg::Read() {
    if (!DL::CheckKvvrcfgIni(m_path)) {
        m_path.Empty();
        if (g_pVorlAppInfo != nullptr) m_path = CString(g_pVorlAppInfo->CurPrjDir()) + L"\\kvvrcfg.ini";
    }
    INISetting ini;
    if (m_path.IsEmpty() || !KV::IsExist(m_path) || !ini.SetFilePath(m_path)) return;
    m_nSheet = WallIniInt(ini, L"图幅", 3);
    m_nSheetLength = WallIniInt(ini, L"图幅长", 420);
    m_nSheetWidth = WallIniInt(ini, L"图幅宽", 297);
    m_nSplitLength = WallIniInt(ini, L"分图长度", 200);
    m_nHorizontalScale = WallIniInt(ini, L"横向比例", 1000);
    m_nVerticalScale = WallIniInt(ini, L"竖向比例", 200);
    m_nJointSpacing = WallIniInt(ini, L"伸缩缝间距", 10);
    m_dJointWidth = KV::GetSettingNumber(ini, L"伸缩缝宽度", 0.02, kWallSheetSettingsSection);
    if (m_nSheet < 0) m_nSheet = 2;
}

BOOL CDtqLiMianSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    Read();
    RECT place{};
    if (CWnd* frame = GetDlgItem(IDC_GRID_PLACE)) {
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    m_grid.Create(place, this, IDC_GRID);
    auto number = [](UINT id, int value) {
        auto* item = new CDtqNumberItem(WallItemCaption(id), value);
        WallItemText(item, id);
        return item;
    };
    CXTPPropertyGridItem* frame = m_grid.AddCategory(L"图框");
    auto* sheet = new CXTPPropertyGridItem(WallItemCaption(IDS_SHEET));
    WallItemText(sheet, IDS_SHEET);
    for (const WallSheetSize& size : kWallSheetSizes)
        sheet->GetConstraints()->AddConstraint(size.name);
    sheet->SetFlags(xtpGridItemHasComboButton);
    sheet->SetValue(kWallSheetSizes[m_nSheet >= 5 ? 4 : m_nSheet].name);
    frame->AddChildItem(sheet);
    frame->AddChildItem(number(IDS_SHEET_LENGTH, m_nSheetLength));
    frame->AddChildItem(number(IDS_SHEET_WIDTH, m_nSheetWidth));
    frame->AddChildItem(number(IDS_SPLIT_LENGTH, m_nSplitLength));
    CXTPPropertyGridItem* scales = m_grid.AddCategory(L"比例");
    scales->AddChildItem(number(IDS_HORIZONTAL, m_nHorizontalScale));
    scales->AddChildItem(number(IDS_VERTICAL, m_nVerticalScale));
    CXTPPropertyGridItem* joints = m_grid.AddCategory(L"伸缩缝");
    joints->AddChildItem(number(IDS_JOINT_SPACING, m_nJointSpacing));
    auto* width = new CCustomItemFloat(WallItemCaption(IDS_JOINT_WIDTH), m_dJointWidth);
    WallItemText(width, IDS_JOINT_WIDTH);
    joints->AddChildItem(width);
    for (CXTPPropertyGridItem* category : {frame, scales, joints})
        category->Expand();
    return TRUE;
}

LRESULT CDtqLiMianSetDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
    if (code != XTP_PGN_ITEMVALUE_CHANGED) return 0;
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
    const UINT id = item->GetID();
    if (id == IDS_SHEET) {
        const int chosen = item->GetConstraints()->FindConstraint(item->GetValue());
        if (chosen < 0) return 0;
        m_nSheet = chosen;
        const CSetTK size(chosen);
        m_nSheetLength = size.GetLength();
        m_nSheetWidth = size.GetWidth();
        m_nSplitLength = size.GetSplitLength();
        for (const auto& [shown, value] : {std::pair<UINT, int>{IDS_SHEET_LENGTH, m_nSheetLength},
                                           {IDS_SHEET_WIDTH, m_nSheetWidth},
                                           {IDS_SPLIT_LENGTH, m_nSplitLength}})
            if (auto* target = dynamic_cast<CDtqNumberItem*>(m_grid.FindItem(shown))) target->SetNumber(value);
        return 0;
    }
    if (id == IDS_JOINT_WIDTH) {
        auto* width = dynamic_cast<CCustomItemFloat*>(item);
        if (width == nullptr) return 0;
        if (width->GetFloat() > 0) {
            m_dJointWidth = width->GetFloat();
        } else {
            KV::MsgOk(GetSafeHwnd(), L"错误: 伸缩缝缝宽 > 0");
            width->SetFloat(m_dJointWidth);
        }
        return 0;
    }
    struct Setting {
        UINT id;
        int* value;
        const wchar_t* refusal;
    };
    const Setting settings[] = {
        {IDS_SHEET_LENGTH, &m_nSheetLength, L"错误: 图幅长须 > 0"},
        {IDS_SHEET_WIDTH, &m_nSheetWidth, L"错误: 图幅宽须 > 0"},
        {IDS_SPLIT_LENGTH, &m_nSplitLength, L"错误: 分图长度须 > 0"},
        {IDS_HORIZONTAL, &m_nHorizontalScale, L"错误: 横向比例须 > 0"},
        {IDS_VERTICAL, &m_nVerticalScale, L"错误: 竖向比例须 > 0"},
        {IDS_JOINT_SPACING, &m_nJointSpacing, L"错误: 伸缩缝间距须 > 0"},
    };
    auto* number = dynamic_cast<CDtqNumberItem*>(item);
    if (number == nullptr) return 0;
    for (const Setting& s : settings) {
        if (s.id != id) continue;
        if (number->GetWhole() > 0) {
            *s.value = number->GetWhole();
        } else {
            KV::MsgOk(GetSafeHwnd(), s.refusal);
            number->SetNumber(*s.value);
        }
    }
    return 0;
}

void CDtqLiMianSetDlg::OnOK() {
    INISetting ini;
    if (!m_path.IsEmpty()) {
        ini.SetFilePath(m_path); // a missing file is written anew
        auto put = [&](const wchar_t* key, const CString& value) {
            ini.SetSetting(key, value, kWallSheetSettingsSection);
        };
        CString text;
        auto integer = [&](const wchar_t* key, int value) {
            text.Format(L"%d", value);
            put(key, text);
        };
        integer(L"图幅", m_nSheet);
        integer(L"图幅长", m_nSheetLength);
        integer(L"图幅宽", m_nSheetWidth);
        integer(L"分图长度", m_nSplitLength);
        integer(L"横向比例", m_nHorizontalScale);
        integer(L"竖向比例", m_nVerticalScale);
        integer(L"伸缩缝间距", m_nJointSpacing);
        text.Format(L"%f", m_dJointWidth);
        put(L"伸缩缝宽度", text);
    }
    CAcUiDialog::OnOK();
}

} // namespace sectionwork::walls
