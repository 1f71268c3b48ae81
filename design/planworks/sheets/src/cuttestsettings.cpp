// The sheet cutting's test settings (cuttestsettings.h).
#include "planworks/sheets/cuttestsettings.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/rbutil.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <cwchar>

namespace planworks {
namespace {

// Keeps the sheet cutting's test settings in an ini file and lets a modal dialog edit them.
// ReadCutTestSettings turns the stored text into a CutTestSettings, with a default for each value,
// and CutExcludedLayers derives the final layer list from it. DebugCutDwgFn opens the dialog;
// OnInitDialog fills the controls through that same reader and OnOK writes them back under the
// same section and keys. The ini file is the link between the two sides, so a key or the coding of
// a value has to change in both at once. Layers added or deleted stay in the list control until
// OnOK, and Cancel drops them.
constexpr const wchar_t* kCutTestSection = L"Setting";
constexpr const wchar_t* kCutTestLayersKey = L"不参加裁图的图层";
constexpr const wchar_t* kCutTestTrimKey = L"Trim次数";
constexpr const wchar_t* kCutTestSelectKey = L"构造选择集的方式";
constexpr const wchar_t* kCutTestExplodeKey = L"炸开POLYLine";
constexpr const wchar_t* kCutTestOutlinesKey = L"绘制外包矩形";
// Added by CutExcludedLayers on top of the user's own layers; it is neither read from nor written
// to the ini file by itself.
constexpr const wchar_t* kCutLinesLayer = L"kv-ctx";
constexpr int kCutTestLayerColumnWidth = 200;

// Template for CDebugPMCutDlg, whose code finds the controls by the ids given here. WS_GROUP on
// the first radio button and again on the trim count's edit field closes the group around the two
// radio buttons: without the second one the group would run on into the controls that follow.
// 0xFFFF marks controls that the code never addresses.
const platform::ResourceRegistration kCutTestResources({
    .dialogs = {{.id = CDebugPMCutDlg::IDD,
                 .caption = L"测试平面裁图",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 250, 196},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {{0xFFFF,
                               L"Button",
                               L"构造选择集时的选择方式",
                               platform::dialogstyle::kChild | BS_GROUPBOX,
                               {8, 6, 234, 28}},
                              {CDebugPMCutDlg::IDC_WP,
                               L"Button",
                               L"WP方式",
                               platform::dialogstyle::kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                               {20, 18, 60, 10}},
                              {CDebugPMCutDlg::IDC_CP,
                               L"Button",
                               L"CP方式",
                               platform::dialogstyle::kChild | BS_AUTORADIOBUTTON,
                               {100, 18, 60, 10}},
                              {0xFFFF, L"Static", L"Trim次数", platform::dialogstyle::kChild, {8, 42, 40, 8}},
                              {CDebugPMCutDlg::IDC_TRIM_COUNT,
                               L"Edit",
                               L"",
                               platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP | WS_GROUP,
                               {52, 40, 40, 12}},
                              {CDebugPMCutDlg::IDC_OUTLINES,
                               L"Button",
                               L"是否绘制外包",
                               platform::dialogstyle::kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                               {104, 42, 64, 10}},
                              {CDebugPMCutDlg::IDC_EXPLODE,
                               L"Button",
                               L"是否炸开Pline",
                               platform::dialogstyle::kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                               {172, 42, 70, 10}},
                              {CDebugPMCutDlg::IDC_LAYERS,
                               L"SysListView32",
                               L"",
                               platform::dialogstyle::kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                               {8, 58, 234, 106}},
                              {CDebugPMCutDlg::IDC_ADD_LAYER,
                               L"Button",
                               L"填加图层",
                               platform::dialogstyle::kChild | WS_TABSTOP,
                               {8, 172, 52, 14}},
                              {CDebugPMCutDlg::IDC_DELETE_LAYER,
                               L"Button",
                               L"删除图层",
                               platform::dialogstyle::kChild | WS_TABSTOP,
                               {66, 172, 52, 14}},
                              {IDOK,
                               L"Button",
                               L"保存",
                               platform::dialogstyle::kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                               {132, 172, 52, 14}},
                              {IDCANCEL,
                               L"Button",
                               L"取消",
                               platform::dialogstyle::kChild | WS_TABSTOP,
                               {190, 172, 52, 14}}}}},
});

// A switch is on only when its value reads as the number 1 (the settings'
// rule: a value that is no number is named once and counts as off).
bool CutTestSwitchOn(const CString& value, const wchar_t* key) {
    // Comparing a double exactly works here because 1 has an exact floating-point form. A value of
    // "2" counts as off, not as some other kind of on; OnOK writes just "1" or "0".
    return KV::SettingNumber(value, 0, KV::SettingPlace(CutTestSettingsPath(), kCutTestSection, key)) == 1.0;
}

CString CutTestNumber(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

} // namespace

// Works out the path anew on each call, so the reader and OnOK meet at the same file as long as
// the user settings directory stays the same. The null test lets the path be built before the
// application info exists; the directory part is then empty.
CString CutTestSettingsPath() {
    CString path;
    path.Format(L"%s\\CTDEBUG.ini", g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->UserSettingsDir() : L"");
    return path;
}

// With nothing stored yet, the defaults give no outlines, no exploding, select mode 0, three trims
// and no excluded layers. The same defaults are therefore what the dialog shows on first use.
CutTestSettings ReadCutTestSettings() {
    const INISetting ini(CutTestSettingsPath());
    CutTestSettings settings;
    settings.drawOutlines =
        CutTestSwitchOn(ini.GetSetting(kCutTestOutlinesKey, L"0", kCutTestSection), kCutTestOutlinesKey);
    settings.explodePolylines =
        CutTestSwitchOn(ini.GetSetting(kCutTestExplodeKey, L"0", kCutTestSection), kCutTestExplodeKey);
    // 1 stands for the CP radio button and 0 for WP, as OnOK writes them; OnInitDialog shows any
    // value other than 1 as WP.
    settings.selectMode = KV::GetSettingInteger(ini, kCutTestSelectKey, 0, kCutTestSection);
    settings.trimCount = KV::GetSettingInteger(ini, kCutTestTrimKey, 3, kCutTestSection);
    // One comma-separated value holds all the names. AutoCAD does not allow a comma in a layer
    // name, so splitting cannot cut a name in two.
    const CString layers = ini.GetSetting(kCutTestLayersKey, L"", kCutTestSection);
    CStringArray fields;
    KV::SeparateString(layers, L',', fields, false);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        CString name = fields[i];
        // Trimming lets a hand-edited file have blanks around the commas, and the empty test drops
        // gaps: " A, ,B" yields "A" and "B". Duplicates are kept.
        name.Trim();
        if (!name.IsEmpty()) settings.excludedLayers.Add(name);
    }
    return settings;
}

// Builds a fresh array and leaves the settings untouched, so the extra layer cannot leak into what
// the dialog shows and saves. The result has at least one entry even when the user excluded
// nothing.
CStringArray CutExcludedLayers(const CutTestSettings& settings) {
    CStringArray layers;
    layers.Append(settings.excludedLayers);
    layers.Add(kCutLinesLayer);
    return layers;
}

// Command entry. Whether the dialog ended with save or cancel makes no difference to the caller:
// the result is nil either way, and what was saved is found in the ini file.
int DebugCutDwgFn() {
    acedGetArgs(); // read and ignored
    {
        // Must be constructed before the dialog, so that its template is looked up in this
        // module's resources; the inner block restores the previous resource module before the
        // function returns to the editor.
        CAcModuleResourceOverride resources;
        CDebugPMCutDlg dialog;
        dialog.DoModal();
    }
    acedRetNil();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDebugPMCutDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ADD_LAYER, &CDebugPMCutDlg::OnAddLayer)
ON_BN_CLICKED(IDC_DELETE_LAYER, &CDebugPMCutDlg::OnDeleteLayer)
END_MESSAGE_MAP()

CDebugPMCutDlg::CDebugPMCutDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CDebugPMCutDlg::~CDebugPMCutDlg() = default;

BOOL CDebugPMCutDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The list member has no window until it is subclassed, so this comes before the other calls
    // on it, and the column before the rows, which are appended in the order of the file.
    m_listLayers.SubclassDlgItem(IDC_LAYERS, this);
    m_listLayers.SetExtendedStyle(m_listLayers.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_listLayers.EnableSort(0);
    m_listLayers.InsertColumn(0, L"不参加裁图的图层名", LVCFMT_CENTER, kCutTestLayerColumnWidth);
    const CutTestSettings settings = ReadCutTestSettings();
    for (INT_PTR i = 0; i < settings.excludedLayers.GetSize(); ++i)
        m_listLayers.InsertItem(m_listLayers.GetItemCount(), settings.excludedLayers[i]);
    // Clears each button with an id from IDC_WP to IDC_CP before checking one, so the two ids have
    // to stay next to each other in value.
    CheckRadioButton(IDC_WP, IDC_CP, settings.selectMode == 1 ? IDC_CP : IDC_WP);
    SetDlgItemText(IDC_TRIM_COUNT, CutTestNumber(settings.trimCount));
    CheckDlgButton(IDC_OUTLINES, settings.drawOutlines ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_EXPLODE, settings.explodePolylines ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDebugPMCutDlg::OnAddLayer() {
    // Hands control to the editor for the pick. CompleteEditorCommand has to run before any
    // return, which is why the outcome is first kept in a flag and tested afterwards.
    BeginEditorCommand();
    ads_name picked;
    ads_point at;
    CString layer;
    // Group code 8 is an entity's layer name. The && keeps the picked name from being read unless
    // the pick succeeded.
    const bool found = acedEntSel(L"\n 选择层中任一实体:", picked, at) == RTNORM && KV::EntGetData(picked, 8, layer);
    CompleteEditorCommand();
    if (!found) return;
    for (int row = 0; row < m_listLayers.GetItemCount(); ++row) {
        // AutoCAD layer names ignore case, so "Road" and "ROAD" are one layer and the second is
        // refused with a message.
        if (m_listLayers.GetItemText(row, 0).CompareNoCase(layer) == 0) {
            CString text;
            text.Format(L"(%s)图层已经添加", layer.GetString());
            KV::ShowMessage(text, L"");
            return;
        }
    }
    m_listLayers.InsertItem(m_listLayers.GetItemCount(), layer);
}

void CDebugPMCutDlg::OnDeleteLayer() {
    // The mark is -1 when no row has been chosen, and the button then does nothing.
    const int row = m_listLayers.GetSelectionMark();
    if (row < 0 || row >= m_listLayers.GetItemCount()) return;
    m_listLayers.DeleteItem(row);
    const int count = m_listLayers.GetItemCount();
    if (count == 0) return;
    // Selects the row that moved up into the gap, or the new last row. With four rows, deleting
    // row 1 selects row 1 again, while deleting row 3 leaves three rows and selects row 2. Setting
    // the mark as well lets repeated presses delete row after row.
    const int next = row < count ? row : count - 1;
    m_listLayers.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listLayers.SetSelectionMark(next);
    m_listLayers.EnsureVisible(next, FALSE);
}

void CDebugPMCutDlg::OnOK() {
    int count = 0;
    // Read before the ini file is touched: a trim count that is no integer leaves the dialog open
    // and nothing saved.
    if (!ui::FieldInteger(this, IDC_TRIM_COUNT, count)) return;
    INISetting ini(CutTestSettingsPath());
    ini.SetSetting(kCutTestSelectKey, CutTestNumber(IsDlgButtonChecked(IDC_CP) == BST_CHECKED ? 1 : 0),
                   kCutTestSection);
    ini.SetSetting(kCutTestTrimKey, CutTestNumber(count), kCutTestSection);
    ini.SetSetting(kCutTestOutlinesKey, CutTestNumber(IsDlgButtonChecked(IDC_OUTLINES) == BST_CHECKED ? 1 : 0),
                   kCutTestSection);
    ini.SetSetting(kCutTestExplodeKey, CutTestNumber(IsDlgButtonChecked(IDC_EXPLODE) == BST_CHECKED ? 1 : 0),
                   kCutTestSection);
    // Each name is added with a comma in front and Mid(1) drops the first one: rows A and B give
    // ",A,B" and then "A,B". An empty list gives an empty value, which clears the layers stored
    // before and reads back as none.
    CString layers;
    for (int row = 0; row < m_listLayers.GetItemCount(); ++row)
        layers += L"," + m_listLayers.GetItemText(row, 0);
    ini.SetSetting(kCutTestLayersKey, layers.Mid(1), kCutTestSection);
    CAcUiDialog::OnOK();
}

} // namespace planworks
