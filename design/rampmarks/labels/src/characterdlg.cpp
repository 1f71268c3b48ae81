// Feature-point label characters: the dialog's sets, their choice and the
// writing of the character file.
#include "rampmarks/labels/characterdlg.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/files.h"

namespace rampmarks {
namespace {

using CharIds = CCharacterPtStrDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;

// The position in this list is the choice itself: 0, 1 and 2 index m_sets, are written to the
// settings file as the character type and decide which radio button is checked. Reordering the
// names would change the meaning of types already stored.
constexpr const wchar_t* kSetNames[3] = {L"Chinese", L"English", L"Custom"};
constexpr const wchar_t* kCharSection = L"特征点标注字符设置";
constexpr const wchar_t* kCharKey = L"字符类型";

// The nine edits and the names they show, in the table's order.
struct NameField {
    int id;
    CString PPCPointDimStr::*name;
    const wchar_t* label;
};
// One row drives four things: the label and edit in the template, and the showing, reading and
// enabling of the name. The group box has room for nine rows' controls; a tenth edit would start
// at y 106 and end at 118, below the box's bottom edge at 112.
const NameField kFields[] = {
    {CharIds::IDC_START, &PPCPointDimStr::m_sQD, L"起点:"}, {CharIds::IDC_END, &PPCPointDimStr::m_sZD, L"终点:"},
    {CharIds::IDC_GQ, &PPCPointDimStr::m_sGQD, L"公切点:"},  {CharIds::IDC_ZH, &PPCPointDimStr::m_sZH, L"直缓:"},
    {CharIds::IDC_HZ, &PPCPointDimStr::m_sHZ, L"缓直:"},     {CharIds::IDC_ZY, &PPCPointDimStr::m_sZY, L"直圆:"},
    {CharIds::IDC_YZ, &PPCPointDimStr::m_sYZ, L"圆直:"},     {CharIds::IDC_YH, &PPCPointDimStr::m_sYH, L"圆缓:"},
    {CharIds::IDC_HY, &PPCPointDimStr::m_sHY, L"缓圆:"},
};

platform::ResourceTable CharTemplate() {
    platform::DialogTemplate d{.id = CharIds::IDD,
                               .caption = L"特征点标注字符设置",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 220, 140},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls = {
        {0xFFFF, L"Static", L"字符类型:", kChild, {6, 8, 40, 8}},
        {CharIds::IDC_PINYIN, L"Button", L"汉语拼音", kRadio | WS_GROUP, {48, 8, 50, 10}},
        {CharIds::IDC_ENGLISH, L"Button", L"英文缩写", kRadio, {100, 8, 50, 10}},
        {CharIds::IDC_CUSTOM, L"Button", L"自定义", kRadio, {152, 8, 50, 10}},
        {0xFFFF, L"Button", L"标注字符", kGroup, {6, 22, 208, 90}},
    };
    // The rows fill a grid three wide: labels at x 12, 80 and 148, each edit 30 to the right of
    // its label, and lines at y 34, 58 and 82. The label sits 2 lower than the edit so that the
    // texts line up.
    short x = 12, y = 34;
    int column = 0;
    for (const NameField& field : kFields) {
        d.controls.push_back({0xFFFF, L"Static", field.label, kChild, {x, static_cast<short>(y + 2), 28, 8}});
        d.controls.push_back({static_cast<UINT>(field.id), L"Edit", L"", kEdit, {static_cast<short>(x + 30), y, 32, 12}});
        if (++column == 3) {
            column = 0;
            x = 12;
            y = static_cast<short>(y + 24);
        } else {
            x = static_cast<short>(x + 68);
        }
    }
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {100, 120, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {160, 120, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kCharResources(CharTemplate());

} // namespace

// Gives Lisp no value, and drops the result of DoModal because OnOK has already written everything
// by the time the dialog closes.
int PpcPointSetFn() {
    resbuf* args = acedGetArgs(); // read and left alone
    (void)args;
    acedRetVoid();
    // Must outlive DoModal: the dialog's template is registered under this module, and the
    // override ends with the function's scope.
    CAcModuleResourceOverride resources(kCharResources.Module());
    CCharacterPtStrDlg dialog;
    dialog.DoModal();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CCharacterPtStrDlg, CAcUiDialog)
ON_BN_CLICKED(CCharacterPtStrDlg::IDC_PINYIN, &CCharacterPtStrDlg::OnPinyin)
ON_BN_CLICKED(CCharacterPtStrDlg::IDC_ENGLISH, &CCharacterPtStrDlg::OnEnglish)
ON_BN_CLICKED(CCharacterPtStrDlg::IDC_CUSTOM, &CCharacterPtStrDlg::OnCustom)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CCharacterPtStrDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CCharacterPtStrDlg::CCharacterPtStrDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kCharResources.Module()) {}

CCharacterPtStrDlg::~CCharacterPtStrDlg() = default;

// No control is bound here; the names travel through ShowNames and ReadNames, and the choice
// through the radio buttons.
void CCharacterPtStrDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
}

LRESULT CCharacterPtStrDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CCharacterPtStrDlg::OnInitDialog() {
    SetDialogName(L"rampmarks:CCharacterPtStrDlg");
    CAcUiDialog::OnInitDialog();
    if (g_pVorlAppInfo != nullptr) {
        CString user, source;
        user.Format(L"%s\\PCCPointChar.xml", g_pVorlAppInfo->UserSettingsDir());
        source.Format(L"%s\\Interchange\\sys\\PCCPointChar.xml", g_pVorlAppInfo->Location());
        // The template is copied only when the user has no file yet, so edited characters survive.
        // When neither file exists, m_sXmlPath stays empty, which later makes OnOK close without
        // writing.
        if (!KV::IsExist(user) && KV::IsExist(source)) CopyFile(source, user, FALSE);
        if (KV::IsExist(user)) m_sXmlPath = user;
        CString folder;
        DL::GetCurPrjDir(folder);
        m_sIniPath = folder + L"\\kvvrcfg.ini";
        if (!KV::IsExist(m_sIniPath)) {
            CString system;
            system.Format(L"%s\\sys\\kvvrcfg.ini", g_pVorlAppInfo->Location());
            CopyFile(system, m_sIniPath, FALSE);
        }
    }
    INISetting ini(m_sIniPath.GetString());
    m_nType = KV::GetSettingInteger(ini, kCharKey, 0, kCharSection);
    // The stored number is about to index m_sets, so a value outside 0 to 2 falls back to the
    // first set.
    if (m_nType < 0 || m_nType > 2) m_nType = 0;
    std::vector<PPCPointDimStr> tables;
    // Remembers whether the file could be read. OnOK rewrites it only in that case, so an
    // unreadable file is not replaced by empty sets.
    m_bRead = !m_sXmlPath.IsEmpty() && CStakeDim::ReadFromXmlFile(m_sXmlPath.GetString(), tables);
    if (m_bRead) {
        // Names match without regard to case, and of two tables with the same known name the later
        // one wins. Tables with other names are kept in m_others solely so that OnOK can write
        // them back.
        for (const PPCPointDimStr& table : tables) {
            bool known = false;
            for (int i = 0; i < 3; ++i)
                if (table.m_sName.CompareNoCase(kSetNames[i]) == 0) {
                    m_sets[i] = table;
                    known = true;
                }
            if (!known) m_others.push_back(table);
        }
    }
    if (m_sXmlPath.IsEmpty()) m_nType = 0;
    // m_nShown tells whose names the edits hold at the moment. It is what decides whether the
    // edits have to be read back before they are overwritten or saved.
    m_nShown = m_nType;
    CheckDlgButton(IDC_PINYIN, m_nType == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ENGLISH, m_nType == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CUSTOM, m_nType == 2 ? BST_CHECKED : BST_UNCHECKED);
    ShowNames(m_sets[m_nType]);
    EnableNames(m_nType == 2);
    return TRUE;
}

void CCharacterPtStrDlg::ShowNames(const PPCPointDimStr& names) {
    for (const NameField& field : kFields)
        SetDlgItemText(field.id, names.*field.name);
}

// Fills only the nine names of the table above; the set's own m_sName is left as it was.
void CCharacterPtStrDlg::ReadNames(PPCPointDimStr& names) const {
    for (const NameField& field : kFields)
        GetDlgItemText(field.id, names.*field.name);
}

void CCharacterPtStrDlg::EnableNames(bool on) {
    for (const NameField& field : kFields)
        if (CWnd* edit = GetDlgItem(field.id)) edit->EnableWindow(on ? TRUE : FALSE);
}

// Typed custom names live only in the edits until they are read, so reading must come before
// ShowNames overwrites them. Going from custom to English and back thus shows the typed names
// again.
void CCharacterPtStrDlg::ChooseFixed(int type) {
    if (m_nShown == 2) ReadNames(m_sets[2]);
    m_nType = type;
    m_nShown = type;
    ShowNames(m_sets[type]);
    EnableNames(false);
}

void CCharacterPtStrDlg::OnPinyin() {
    ChooseFixed(0);
}

void CCharacterPtStrDlg::OnEnglish() {
    ChooseFixed(1);
}

void CCharacterPtStrDlg::OnCustom() {
    m_nType = 2;
    m_nShown = 2;
    ShowNames(m_sets[2]);
    EnableNames(true);
}

void CCharacterPtStrDlg::OnOK() {
    if (m_sXmlPath.IsEmpty()) { // no character file and no template: nothing to write
        CAcUiDialog::OnOK();
        return;
    }
    // Custom names typed since the last switch are still only in the edits, so they are fetched
    // before the sets are written.
    if (m_nShown == 2) ReadNames(m_sets[2]);
    if (IsDlgButtonChecked(IDC_PINYIN) == BST_CHECKED) m_nType = 0;
    if (IsDlgButtonChecked(IDC_ENGLISH) == BST_CHECKED) m_nType = 1;
    if (IsDlgButtonChecked(IDC_CUSTOM) == BST_CHECKED) m_nType = 2;
    INISetting ini(m_sIniPath.GetString());
    CString type;
    type.Format(L"%d", m_nType);
    ini.SetSetting(kCharKey, type, kCharSection);
    if (m_bRead) {
        std::vector<PPCPointDimStr> tables;
        // The three known sets come first under their standard spelling, so a table read as
        // "chinese" is written as "Chinese". The other tables follow in the order they were read.
        for (int i = 0; i < 3; ++i) {
            PPCPointDimStr set = m_sets[i];
            set.m_sName = kSetNames[i];
            tables.push_back(set);
        }
        tables.insert(tables.end(), m_others.begin(), m_others.end());
        // A failed write returns before the base OnOK, so the dialog stays open with the typed
        // names and the user can try again or cancel.
        if (!CStakeDim::SaveToXmlFile(m_sXmlPath.GetString(), tables)) {
            MessageBox(L"保存特征点标注字符文件失败：" + m_sXmlPath, L"Tarvel提示", MB_OK | MB_ICONERROR);
            return;
        }
    }
    CAcUiDialog::OnOK();
}

} // namespace rampmarks
