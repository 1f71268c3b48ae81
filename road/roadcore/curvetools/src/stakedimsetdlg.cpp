// The stake label settings dialog and its two tabs.
#include "roadcore/curvetools/stakedimsetdlg.h"
#include "commonkit/rowfile.h"
#include "commonkit/inisetting.h"

#include "roadcore/frame/settingsfile.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "mfc/collections.h"
#include "ui/dialog.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <initializer_list>
#include <vector>

namespace {

// All settings of the dialog live under this one section, each key holding one line of
// blank-separated words that are found by position alone. Load and Save therefore have to agree on
// the order, and a new word can only go at the end without changing the meaning of words already
// stored.
constexpr const wchar_t* kSection = L"桩号标注设置";
constexpr const wchar_t* kBaseKey = L"基本参数";
// Counted from 0: word 0 is the unit, 1 the interval, 8 the prefix, 10 the tab that was active on
// saving and 15 the number of elevation digits. The other words are 0/1 flags, listed in
// kFlagWords.
constexpr const wchar_t* kBaseDefault = L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3";
constexpr const wchar_t* kEicadKey = L"居中和引出";
// Word 0 is the side, 1 the leader length, 2 the leader direction and 3 the text height.
constexpr const wchar_t* kEicadDefault = L"0 100 0 2.5 1";
constexpr const wchar_t* kStyleKey = L"标注参数";
// Label kind, mark type, mark length, mark width and circle radius, in this order. The three keys
// below hold the details of one label kind each.
constexpr const wchar_t* kStyleDefault = L"0 0 2.5 0.25 1";
constexpr const wchar_t* kCentreKey = L"路中";
// Position, facing, direction, alignment, underline, then the gap from mark to text (0.5) and from
// mark to stake line (0).
constexpr const wchar_t* kCentreDefault = L"0 1 1 0 0 0.5 0";
constexpr const wchar_t* kOutsideKey = L"路外";
// Side, facing, direction, then the gap from mark to text (0.5) and from mark to road edge (10).
constexpr const wchar_t* kOutsideDefault = L"0 1 1 0.5 10";
constexpr const wchar_t* kLeaderKey = L"引出";
// Side, facing, direction, whether the road width is added, then the leader length (100) and its
// distance from the centre stake (10).
constexpr const wchar_t* kLeaderDefault = L"0 1 1 0 100 10";
// The lengths the numeric edits accept.
constexpr double kMinLength = 0.001;
constexpr double kMaxLength = 1e30;
// The words of "基本参数" shown as check boxes, with their controls.
constexpr struct {
    // Zero-based position in the line, used as the index into m_nFlags as well. Words 0, 1, 8, 10
    // and 15 are absent because they are not check boxes: unit, interval, prefix, active tab and
    // elevation digits.
    int word;
    int control;
} kFlagWords[] = {
    {2, CStakeDimSetingDlg::IDC_TAIL_ONLY},     {3, CStakeDimSetingDlg::IDC_PAD_KM},
    {4, CStakeDimSetingDlg::IDC_PAD_METRE},     {5, CStakeDimSetingDlg::IDC_PAD_DECIMALS},
    {6, CStakeDimSetingDlg::IDC_DROP_DECIMALS}, {7, CStakeDimSetingDlg::IDC_ADD_PREFIX},
    {9, CStakeDimSetingDlg::IDC_ADD_CODE},      {11, CStakeDimSetingDlg::IDC_GROUND_ELEV},
    {12, CStakeDimSetingDlg::IDC_DESIGN_ELEV},  {13, CStakeDimSetingDlg::IDC_AUTO_DIM},
    {14, CStakeDimSetingDlg::IDC_CURVE_PREFIX},
};

// A value of the project's copy or of the system copy; an empty line (a
// system copy that is missing) counts as the key's default.
CString ReadKey(const wchar_t* key, const wchar_t* defaultValue, bool system) {
    // With system set the value comes from the system-wide defaults, otherwise from the project's
    // settings.
    CString line =
        system ? DL::GetDefIniVal(key, defaultValue, kSection) : DL::GetIniVal(key, defaultValue, kSection);
    // Trim changes the line itself, so the returned text has no blanks at its ends, and a line of
    // nothing but blanks falls back to the default too.
    if (line.Trim().IsEmpty()) line = defaultValue;
    return line;
}

// The result has to be checked: the Save methods chain these calls with && and SaveAll turns a
// false into a message to the user.
bool WriteKey(const wchar_t* key, const CString& value, bool system) {
    return system ? DL::SetDefIniVal(key, value, kSection) : DL::SetIniVal(key, value, kSection);
}

// Index counts from 0. A line with too few words yields the given fallback instead of an error, so
// a short line stays readable: word 3 of "0 100 0" with the fallback "2.5" gives "2.5".
CString Word(const CString& line, int index, const wchar_t* empty = L"") {
    CString word = KV::GetWordFromStr(line, index, L' ');
    return word.IsEmpty() ? CString(empty) : word;
}

// A word of a setting's line (a value that is no number is named, 0 used).
int WordInt(const CString& line, int index) {
    return KV::SettingInteger(Word(line, index), 0, kSection);
}

// The fallback text stands in for a missing word only. A word that is present but is no number
// becomes 0, not the fallback.
double WordDouble(const CString& line, int index, const wchar_t* empty = L"") {
    return KV::SettingNumber(Word(line, index, empty), 0.0, kSection);
}

// Both bounds are included and low must not exceed high; Clamp(5, 0, 2) gives 2 and Clamp(-1, 0,
// 2) gives 0.
int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// Three decimals, the same as CStakeDimStylePage::Save writes, so the grid shows a number as it
// will be stored: 2.5 becomes "2.500".
CString Number(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// The preview picture. Its bitmaps belong to the image library, whose named
// bitmaps this platform does not hold: the picture is cleared and stays
// empty, as it does wherever the library is missing.
void ShowBitmap(CStatic& picture) {
    // The handle is checked because the picture has no window until the page's data exchange has
    // attached it.
    if (picture.GetSafeHwnd()) picture.SetBitmap(nullptr);
}

using namespace platform::dialogstyle;
// WS_GROUP on the frame ends the group of radio buttons before it, so the buttons on either side
// of a frame do not switch each other off.
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX | WS_GROUP;

// The templates of the main dialog and its two pages, built in code. The first radio button of
// each set carries WS_GROUP, and so does the control after the last one: DDX_Radio counts the
// buttons from one group start to the next, so adding or moving a control between them changes the
// stored index. The order of buttons within a set is therefore part of the settings format.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CStakeDimSetingDlg::IDD,
          .caption = L"桩号标注设置",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 420, 260},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{0xffff, L"Button", L"桩号单位", kGroupBox, {7, 7, 140, 24}},
               {CStakeDimSetingDlg::IDC_UNIT_KM, L"Button", L"千米桩号", kRadio | WS_GROUP, {12, 17, 60, 10}},
               {CStakeDimSetingDlg::IDC_UNIT_HM, L"Button", L"百米桩号", kRadio, {80, 17, 60, 10}},
               {0xffff, L"Static", L"整桩间隔(m)", kChild | WS_GROUP, {7, 38, 60, 10}},
               {CStakeDimSetingDlg::IDC_INTERVAL, L"Edit", L"", kEdit, {80, 36, 60, 12}},
               {CStakeDimSetingDlg::IDC_TAIL_ONLY, L"Button", L"破桩只标尾数", kCheck, {7, 54, 140, 10}},
               {CStakeDimSetingDlg::IDC_PAD_KM, L"Button", L"整桩位数用零补齐", kCheck, {7, 66, 140, 10}},
               {CStakeDimSetingDlg::IDC_PAD_METRE, L"Button", L"破桩位数用零补齐", kCheck, {7, 78, 140, 10}},
               {CStakeDimSetingDlg::IDC_PAD_DECIMALS, L"Button", L"小数位用零补齐", kCheck, {7, 90, 140, 10}},
               {CStakeDimSetingDlg::IDC_DROP_DECIMALS,
                L"Button",
                L"整数桩号去掉小数位",
                kCheck,
                {7, 102, 140, 10}},
               {CStakeDimSetingDlg::IDC_ADD_PREFIX, L"Button", L"加注字头", kCheck, {7, 114, 60, 10}},
               {CStakeDimSetingDlg::IDC_PREFIX, L"Edit", L"", kEdit, {80, 112, 60, 12}},
               {CStakeDimSetingDlg::IDC_ADD_CODE, L"Button", L"加注桩号代号", kCheck, {7, 128, 140, 10}},
               {CStakeDimSetingDlg::IDC_GROUND_ELEV, L"Button", L"加注自然标高", kCheck, {7, 140, 140, 10}},
               {CStakeDimSetingDlg::IDC_DESIGN_ELEV, L"Button", L"加注设计标高", kCheck, {7, 152, 140, 10}},
               {CStakeDimSetingDlg::IDC_AUTO_DIM, L"Button", L"自动标注桩号", kCheck, {7, 164, 140, 10}},
               {CStakeDimSetingDlg::IDC_CURVE_PREFIX,
                L"Button",
                L"加注缓和曲线前缀",
                kCheck,
                {7, 176, 140, 10}},
               {0xffff, L"Static", L"标高标注位数", kChild, {7, 192, 60, 10}},
               {CStakeDimSetingDlg::IDC_ELEV_DIGITS, L"Edit", L"", kEdit, {80, 190, 60, 12}},
               {CStakeDimSetingDlg::IDC_STYLE_LABEL,
                L"Static",
                L"当前标注样式：居中标注",
                kChild,
                {155, 7, 258, 10}},
               {CStakeDimSetingDlg::IDC_TAB,
                L"SysTabControl32",
                L"",
                kChild | WS_TABSTOP,
                {155, 20, 258, 210}},
               {CStakeDimSetingDlg::IDC_LOAD_DEFAULTS, L"Button", L"默认值", kButton, {155, 238, 50, 14}},
               {CStakeDimSetingDlg::IDC_SAVE_DEFAULTS, L"Button", L"设为默认", kButton, {210, 238, 50, 14}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {308, 238, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kButton, {363, 238, 50, 14}}}},
         {.id = CStakeDimStylePage::IDD,
          .caption = L"标注样式设置",
          .style = WS_CHILD,
          .rect = {0, 0, 250, 190},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CStakeDimStylePage::IDC_PREVIEW, L"Static", L"", kChild | SS_BITMAP, {5, 5, 110, 80}},
               {0xffff, L"Button", L"标志类型", kGroupBox, {5, 90, 110, 95}},
               {CStakeDimStylePage::IDC_MARK_LINE, L"Button", L"短线", kRadio | WS_GROUP, {10, 100, 30, 10}},
               {CStakeDimStylePage::IDC_MARK_CROSS, L"Button", L"十字", kRadio, {42, 100, 30, 10}},
               {CStakeDimStylePage::IDC_MARK_CIRCLE, L"Button", L"圆圈", kRadio, {74, 100, 30, 10}},
               {0xffff, L"Static", L"长度(m):", kChild | WS_GROUP, {10, 116, 40, 10}},
               {CStakeDimStylePage::IDC_MARK_LEN, L"Edit", L"", kEdit, {55, 114, 55, 12}},
               {0xffff, L"Static", L"宽度(m):", kChild, {10, 132, 40, 10}},
               {CStakeDimStylePage::IDC_MARK_WIDTH, L"Edit", L"", kEdit, {55, 130, 55, 12}},
               {0xffff, L"Static", L"半径(m):", kChild, {10, 148, 40, 10}},
               {CStakeDimStylePage::IDC_RADIUS, L"Edit", L"", kEdit, {55, 146, 55, 12}},
               {0xffff, L"Button", L"标注样式", kGroupBox, {120, 5, 125, 24}},
               {CStakeDimStylePage::IDC_KIND_CENTRE,
                L"Button",
                L"路中",
                kRadio | WS_GROUP,
                {125, 15, 35, 10}},
               {CStakeDimStylePage::IDC_KIND_OUTSIDE, L"Button", L"路外", kRadio, {165, 15, 35, 10}},
               {CStakeDimStylePage::IDC_KIND_LEADER, L"Button", L"引出", kRadio, {205, 15, 35, 10}},
               {CStakeDimStylePage::IDC_GRID, L"Static", L"", kChild | WS_GROUP, {120, 34, 125, 150}}}},
         {.id = CStakeDimCenterDimPage_YinChu::IDD,
          .caption = L"EICAD样式",
          .style = WS_CHILD,
          .rect = {0, 0, 250, 190},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CStakeDimCenterDimPage_YinChu::IDC_PREVIEW,
                L"Static",
                L"",
                kChild | SS_BITMAP,
                {5, 5, 140, 100}},
               {CStakeDimCenterDimPage_YinChu::IDC_SMALL_SIDE,
                L"Button",
                L"小桩号侧标注",
                kRadio | WS_GROUP,
                {150, 10, 90, 10}},
               {CStakeDimCenterDimPage_YinChu::IDC_LARGE_SIDE,
                L"Button",
                L"大桩号侧标注",
                kRadio,
                {150, 24, 90, 10}},
               {0xffff, L"Button", L"引线方向", kGroupBox, {150, 40, 90, 24}},
               {CStakeDimCenterDimPage_YinChu::IDC_LEFT,
                L"Button",
                L"左侧",
                kRadio | WS_GROUP,
                {155, 50, 35, 10}},
               {CStakeDimCenterDimPage_YinChu::IDC_RIGHT, L"Button", L"右侧", kRadio, {195, 50, 35, 10}},
               {0xffff, L"Static", L"引出线处字高", kChild | WS_GROUP, {5, 114, 70, 10}},
               {CStakeDimCenterDimPage_YinChu::IDC_TEXT_HEIGHT, L"Edit", L"", kEdit, {80, 112, 60, 12}},
               {0xffff, L"Static", L"引出线长度(m)", kChild, {5, 130, 70, 10}},
               {CStakeDimCenterDimPage_YinChu::IDC_LEADER_LEN, L"Edit", L"", kEdit, {80, 128, 60, 12}}}}},
});

// A grid item offering a fixed list; a text not in the list is not taken.
class CListItem : public CXTPPropertyGridItem {
public:
    // The entries must not be empty, since the starting value is picked from them. Their order
    // matters to the callers, which store and compare the index and not the text.
    CListItem(UINT id, const wchar_t* caption, std::initializer_list<const wchar_t*> entries, int chosen,
              const wchar_t* description)
        : CXTPPropertyGridItem(caption) {
        for (const wchar_t* entry : entries)
            m_entries.emplace_back(entry);
        SetID(id);
        SetDescription(description);
        SetFlags(xtpGridItemHasComboButton);
        // An index outside the list is pulled to its nearest end, so a bad stored value still
        // shows a valid entry; with three entries, 7 selects the last one.
        m_strValue =
            m_entries[static_cast<std::size_t>(Clamp(chosen, 0, static_cast<int>(m_entries.size()) - 1))];
    }
    // Finds the index by comparing texts, so the entries of one list have to differ. The result is
    // -1 if the current value matches none of them.
    int Chosen() const {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i] == m_strValue) return static_cast<int>(i);
        return -1;
    }

protected:
    // The base class is called only for a text found in the list. Typing something else leaves the
    // old value in place, because the change is simply not passed on.
    void OnValueChanged(CString value) override {
        for (const CString& entry : m_entries)
            if (entry == value) {
                CXTPPropertyGridItem::OnValueChanged(value);
                return;
            }
    }

private:
    std::vector<CString> m_entries;
};

// The item is created here but not kept; the caller hands it straight to its category with
// AddChildItem.
CXTPPropertyGridItem* NumberItem(UINT id, const wchar_t* caption, double value, const wchar_t* description) {
    auto* item = new CXTPPropertyGridItem(caption, Number(value));
    item->SetID(id);
    item->SetDescription(description);
    return item;
}

// Gives -1 for an item that is no list, such as one made by NumberItem. OnGridNotify depends on
// this, as it asks for the choice before it knows which item has changed.
int Chosen(CXTPPropertyGridItem* item) {
    auto* list = dynamic_cast<CListItem*>(item);
    return list ? list->Chosen() : -1;
}

double NumberOf(CXTPPropertyGridItem* item) {
    double value = 0; // the grid's value as typed (no number: 0)
    ui::ReadTypedNumber(item->GetValue(), value);
    return value;
}

} // namespace

// ---------------------------------------------------------------------------
// CStakeDimCenterDimPage_YinChu

BEGIN_MESSAGE_MAP(CStakeDimCenterDimPage_YinChu, CAcUiTabChildDialog)
ON_BN_CLICKED(CStakeDimCenterDimPage_YinChu::IDC_SMALL_SIDE, &CStakeDimCenterDimPage_YinChu::OnRadio)
ON_BN_CLICKED(CStakeDimCenterDimPage_YinChu::IDC_LARGE_SIDE, &CStakeDimCenterDimPage_YinChu::OnRadio)
ON_BN_CLICKED(CStakeDimCenterDimPage_YinChu::IDC_LEFT, &CStakeDimCenterDimPage_YinChu::OnRadio)
ON_BN_CLICKED(CStakeDimCenterDimPage_YinChu::IDC_RIGHT, &CStakeDimCenterDimPage_YinChu::OnRadio)
END_MESSAGE_MAP()

CStakeDimCenterDimPage_YinChu::CStakeDimCenterDimPage_YinChu()
    : CAcUiTabChildDialog(nullptr, kResources.Module()) {}

// The controls are attached before values move through them. The radio members are zero-based:
// m_nSide 0 is the small-stake side and 1 the large one, m_nLeaderDir 0 is left and 1 right, which
// are also the numbers stored.
void CStakeDimCenterDimPage_YinChu::DoDataExchange(CDataExchange* dx) {
    CAcUiTabChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PREVIEW, m_preview);
    DDX_Control(dx, IDC_TEXT_HEIGHT, m_editHeight);
    DDX_Control(dx, IDC_LEADER_LEN, m_editLength);
    DDX_Radio(dx, IDC_SMALL_SIDE, m_nSide);
    DDX_Radio(dx, IDC_LEFT, m_nLeaderDir);
    DDX_Text(dx, IDC_TEXT_HEIGHT, m_sTextHeight);
    DDX_Text(dx, IDC_LEADER_LEN, m_sLeaderLen);
}

BOOL CStakeDimCenterDimPage_YinChu::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    UpdateData(FALSE);
    // The limits can be set only once the data exchange has attached the edits to their windows.
    // Load comes last, so the stored values are what the edits finally show.
    m_editHeight.SetInputFloat(2.5, kMinLength, kMaxLength, 0, 0, L"");
    m_editLength.SetInputFloat(100, kMinLength, kMaxLength, 0, 0, L"");
    Load(false);
    return TRUE;
}

// Fills the members first and touches the controls only if the page has a window. Side and
// direction are clamped because they become radio indexes: a stored 5 is read as 1.
void CStakeDimCenterDimPage_YinChu::Load(bool system) {
    const CString line = ReadKey(kEicadKey, kEicadDefault, system);
    m_nSide = Clamp(WordInt(line, 0), 0, 1);
    // Length and height stay text and are written back as text, so a stored "100" is not
    // reformatted to "100.000" by opening and saving the dialog.
    m_sLeaderLen = Word(line, 1, L"100.0");
    m_nLeaderDir = Clamp(WordInt(line, 2), 0, 1);
    m_sTextHeight = Word(line, 3, L"2.5");
    if (!GetSafeHwnd()) return;
    UpdateData(FALSE);
    ShowBitmap(m_preview);
}

// Writes the members, not the controls, so UpdateData(TRUE) has to run before it; ReadAndCheck
// does that. The order side, length, direction, height is the one Load reads.
bool CStakeDimCenterDimPage_YinChu::Save(bool system) {
    CString line;
    line.Format(L"%d %s %d %s", m_nSide, m_sLeaderLen.GetString(), m_nLeaderDir, m_sTextHeight.GetString());
    return WriteKey(kEicadKey, line, system);
}

// Both digits count from 1: the large-stake side (m_nSide 1) with a left leader (m_nLeaderDir 0)
// gives "IDB_BITMAP_STAKEDIM8_21".
CString CStakeDimCenterDimPage_YinChu::PreviewName() const {
    CString name;
    name.Format(L"IDB_BITMAP_STAKEDIM8_%d%d", m_nSide + 1, m_nLeaderDir + 1);
    return name;
}

void CStakeDimCenterDimPage_YinChu::OnTabActivation(BOOL activate) {
    // The label belongs to the main dialog and reaches the page through SetStyleLabel. It may not
    // be attached to its window yet when a tab is activated, hence the handle check.
    if (activate && m_pLabel && m_pLabel->GetSafeHwnd()) m_pLabel->SetWindowText(L"当前标注样式：EICAD样式");
}

// Reads the radio buttons directly instead of calling UpdateData(TRUE), which would also pull in
// the edits while the user may still be typing in them.
void CStakeDimCenterDimPage_YinChu::OnRadio() {
    m_nSide = GetCheckedRadioButton(IDC_SMALL_SIDE, IDC_LARGE_SIDE) == IDC_LARGE_SIDE ? 1 : 0;
    m_nLeaderDir = GetCheckedRadioButton(IDC_LEFT, IDC_RIGHT) == IDC_RIGHT ? 1 : 0;
    ShowBitmap(m_preview);
}

// ---------------------------------------------------------------------------
// CStakeDimStylePage

BEGIN_MESSAGE_MAP(CStakeDimStylePage, CAcUiTabChildDialog)
ON_BN_CLICKED(CStakeDimStylePage::IDC_KIND_CENTRE, &CStakeDimStylePage::OnKind)
ON_BN_CLICKED(CStakeDimStylePage::IDC_KIND_OUTSIDE, &CStakeDimStylePage::OnKind)
ON_BN_CLICKED(CStakeDimStylePage::IDC_KIND_LEADER, &CStakeDimStylePage::OnKind)
ON_BN_CLICKED(CStakeDimStylePage::IDC_MARK_LINE, &CStakeDimStylePage::OnMark)
ON_BN_CLICKED(CStakeDimStylePage::IDC_MARK_CROSS, &CStakeDimStylePage::OnMark)
ON_BN_CLICKED(CStakeDimStylePage::IDC_MARK_CIRCLE, &CStakeDimStylePage::OnMark)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CStakeDimStylePage::OnGridNotify)
END_MESSAGE_MAP()

CStakeDimStylePage::CStakeDimStylePage() : CAcUiTabChildDialog(nullptr, kResources.Module()) {}

// m_nKind is the index of the checked button, so kCentre, kOutside and kLeader have to follow the
// order in which the three kind buttons stand in the template.
void CStakeDimStylePage::DoDataExchange(CDataExchange* dx) {
    CAcUiTabChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PREVIEW, m_preview);
    DDX_Control(dx, IDC_MARK_LEN, m_editLen);
    DDX_Control(dx, IDC_MARK_WIDTH, m_editWidth);
    DDX_Control(dx, IDC_RADIUS, m_editRadius);
    DDX_Radio(dx, IDC_MARK_LINE, m_nMarkType);
    DDX_Radio(dx, IDC_KIND_CENTRE, m_nKind);
    DDX_Text(dx, IDC_MARK_LEN, m_dMarkLen);
    DDX_Text(dx, IDC_MARK_WIDTH, m_dMarkWidth);
    DDX_Text(dx, IDC_RADIUS, m_dRadius);
}

BOOL CStakeDimStylePage::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    UpdateData(FALSE);
    m_editLen.SetInputFloat(2.5, kMinLength, kMaxLength, 0, 1, L"");
    m_editWidth.SetInputFloat(0.25, kMinLength, kMaxLength, 0, 1, L"");
    m_editRadius.SetInputFloat(1, kMinLength, kMaxLength, 0, 1, L"");
    // The static control IDC_GRID only marks the place for the grid. Its rectangle comes in screen
    // coordinates and is converted to the page's own, as Create expects for a child window.
    RECT place{};
    if (CWnd* frame = GetDlgItem(IDC_GRID)) {
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    // The grid takes the next id so that it does not share one with the placeholder. It must exist
    // before Load, which goes through ShowValues to FillGrid.
    m_grid.Create(place, this, IDC_GRID + 1);
    Load(false);
    return TRUE;
}

// Reads the details of all three label kinds, not just the chosen one, so switching the kind later
// needs no further reading. Numbers out of range are mapped to a valid choice on the way in.
void CStakeDimStylePage::Load(bool system) {
    const CString style = ReadKey(kStyleKey, kStyleDefault, system);
    const int kind = WordInt(style, 0);
    // 0 is centre and 1 outside; whatever other number is stored counts as leader.
    m_nKind = kind == 0 ? kCentre : kind == 1 ? kOutside : kLeader;
    m_nMarkType = Clamp(WordInt(style, 1), 0, 2);
    m_dMarkLen = WordDouble(style, 2, L"2.5");
    m_dMarkWidth = WordDouble(style, 3, L"0.25");
    m_dRadius = WordDouble(style, 4, L"1");

    CString line = ReadKey(kCentreKey, kCentreDefault, system);
    const int position = WordInt(line, 0);
    // 0 is centred on the road, 1 left and 2 right. Negative values count as centred and values
    // above 2 as right.
    m_centre.position = position <= 0 ? 0 : position == 1 ? 1 : 2;
    m_centre.smallSide = WordInt(line, 1) != 0;
    m_centre.perpendicular = WordInt(line, 2) != 0;
    m_centre.alignMiddle = WordInt(line, 3) != 0;
    m_centre.underline = WordInt(line, 4) != 0;
    m_centre.markToText = WordDouble(line, 5);
    m_centre.markToStakeLine = WordDouble(line, 6);

    line = ReadKey(kOutsideKey, kOutsideDefault, system);
    // 0 is left, and a value other than 0 is right; the leader's side below follows the same rule.
    m_outside.side = WordInt(line, 0) != 0 ? 1 : 0;
    m_outside.smallSide = WordInt(line, 1) != 0;
    m_outside.perpendicular = WordInt(line, 2) != 0;
    m_outside.markToText = WordDouble(line, 3);
    m_outside.markToEdge = WordDouble(line, 4);

    line = ReadKey(kLeaderKey, kLeaderDefault, system);
    m_leader.side = WordInt(line, 0) != 0 ? 1 : 0;
    m_leader.smallSide = WordInt(line, 1) != 0;
    m_leader.perpendicular = WordInt(line, 2) != 0;
    m_leader.addRoadWidth = WordInt(line, 3) != 0;
    // The length carries no direction, so a stored -100 is read as 100. OnGridNotify applies the
    // same rule to typed values.
    m_leader.length = std::fabs(WordDouble(line, 4));
    m_leader.offset = WordDouble(line, 5);

    if (GetSafeHwnd()) ShowValues();
}

// The order matters: the members go to the controls first, then ApplyEnabling may correct the mark
// type in both the member and its buttons, and the grid is built last from the settled values.
void CStakeDimStylePage::ShowValues() {
    UpdateData(FALSE);
    ApplyEnabling();
    FillGrid();
    ShowPreview();
}

// Stores all three kinds, so the details of those not currently chosen survive. Lengths are
// rounded to three decimals: 0.12345 is written as 0.123.
bool CStakeDimStylePage::Save(bool system) {
    CString style, centre, outside, leader;
    style.Format(L"%d %d %.3f %.3f %.3f", m_nKind, m_nMarkType, m_dMarkLen, m_dMarkWidth, m_dRadius);
    centre.Format(L"%d %d %d %d %d %.3f %.3f", m_centre.position, m_centre.smallSide ? 1 : 0,
                  m_centre.perpendicular ? 1 : 0, m_centre.alignMiddle ? 1 : 0, m_centre.underline ? 1 : 0,
                  m_centre.markToText, m_centre.markToStakeLine);
    outside.Format(L"%d %d %d %.3f %.3f", m_outside.side, m_outside.smallSide ? 1 : 0,
                   m_outside.perpendicular ? 1 : 0, m_outside.markToText, m_outside.markToEdge);
    leader.Format(L"%d %d %d %d %.3f %.3f", m_leader.side, m_leader.smallSide ? 1 : 0,
                  m_leader.perpendicular ? 1 : 0, m_leader.addRoadWidth ? 1 : 0, m_leader.length,
                  m_leader.offset);
    // Writing stops at the first key that fails. Keys written before it keep their new values, as
    // nothing is rolled back.
    return WriteKey(kStyleKey, style, system) && WriteKey(kCentreKey, centre, system) &&
           WriteKey(kOutsideKey, outside, system) && WriteKey(kLeaderKey, leader, system);
}

// The number after STAKEDIM tells the placement: 1 centred, 2 and 3 left and right of the centre
// line, 4 and 5 outside, 6 and 7 leader. The digits after the underscore count from 1. Outside
// right, facing the small side, line mark and parallel text give "IDB_BITMAP_STAKEDIM5_112". A
// centred label has no direction digit, and a leader puts direction before mark.
CString CStakeDimStylePage::PreviewName() const {
    auto facing = [](bool smallSide) { return smallSide ? 1 : 2; };
    auto turn = [](bool perpendicular) { return perpendicular ? 1 : 2; };
    const int mark = m_nMarkType + 1;
    CString name;
    if (m_nKind == kCentre && m_centre.position == 0)
        name.Format(L"IDB_BITMAP_STAKEDIM%d_%d%d", 1, facing(m_centre.smallSide), mark);
    else if (m_nKind == kCentre)
        name.Format(L"IDB_BITMAP_STAKEDIM%d_%d%d%d", m_centre.position + 1, facing(m_centre.smallSide), mark,
                    turn(m_centre.perpendicular));
    else if (m_nKind == kOutside)
        name.Format(L"IDB_BITMAP_STAKEDIM%d_%d%d%d", m_outside.side + 4, facing(m_outside.smallSide), mark,
                    turn(m_outside.perpendicular));
    else
        name.Format(L"IDB_BITMAP_STAKEDIM%d_%d%d%d", m_leader.side + 6, facing(m_leader.smallSide),
                    turn(m_leader.perpendicular), mark);
    return name;
}

void CStakeDimStylePage::ShowPreview() {
    ShowBitmap(m_preview);
}

// Keeps the mark type legal for the chosen kind and position, then enables the edits that belong
// to it. It has to run after each change of kind, position or mark type.
void CStakeDimStylePage::ApplyEnabling() {
    // The circle mark is offered only for labels centred on the road and for leaders.
    const bool circle = (m_nKind == kCentre && m_centre.position == 0) || m_nKind == kLeader;
    // This comes before the enabling below, which tests m_nMarkType. Going from a leader with a
    // circle to an outside label switches the mark to the short line, and it stays a line when the
    // user goes back.
    if (!circle && m_nMarkType == 2) {
        m_nMarkType = 0;
        CheckRadioButton(IDC_MARK_LINE, IDC_MARK_CIRCLE, IDC_MARK_LINE);
    }
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_MARK_CIRCLE, circle);
    // The radius applies to the circle only, and length and width to the line and the cross only,
    // so the two sets of edits are never enabled together.
    enable(IDC_RADIUS, circle && m_nMarkType == 2);
    enable(IDC_MARK_LEN, m_nMarkType != 2);
    enable(IDC_MARK_WIDTH, m_nMarkType != 2);
}

// Resetting the grid discards the old items, including the one m_category points to, so the
// pointer is set anew before items are added to it.
void CStakeDimStylePage::FillGrid() {
    m_grid.ResetContent();
    const wchar_t* caption = m_nKind == kCentre    ? L"路中标注"
                             : m_nKind == kOutside ? L"路外标注"
                                                   : L"引出标注";
    m_category = m_grid.AddCategory(caption);
    AddItems(m_category, true);
}

// Adds the items for the current kind, taking their values from the members. The ids given here
// are what OnGridNotify uses to tell the items apart, so both must change together. Yes/no values
// are two-entry lists in which entry 0 stands for true.
void CStakeDimStylePage::AddItems(CXTPPropertyGridItem* category, bool withPosition) {
    const wchar_t* facingText = L"文字头朝小桩号侧还是大桩号侧";
    const wchar_t* turnText = L"文字相对于道路中心线的方向";
    if (m_nKind == kCentre) {
        const bool centred = m_centre.position == 0;
        // The position item is left out when the list is rebuilt because that very item has
        // changed: it is still in the grid and must not be added twice.
        if (withPosition)
            category->AddChildItem(new CListItem(0, L"位置", {L"居中", L"左侧", L"右侧"}, m_centre.position,
                                                 L"相对于道路中心线的位置"));
        category->AddChildItem(new CListItem(1, L"文字朝向", {L"小桩号侧", L"大桩号侧"},
                                             m_centre.smallSide ? 0 : 1, facingText));
        // For a centred label this item and those after it are shown but cannot be edited; their
        // values stay in m_centre and are saved all the same.
        category
            ->AddChildItem(new CListItem(2, L"文字方向", {L"垂直道路", L"平行道路"},
                                         m_centre.perpendicular ? 0 : 1, turnText))
            ->SetReadOnly(centred);
        // Ids from here on depend on the position, because the alignment item exists only off
        // centre. Centred, underline is 3 and the two gaps are 4 and 5; left or right, alignment
        // is 3, underline 4 and the gaps 5 and 6.
        UINT id = 3;
        if (!centred) {
            const bool left = m_centre.position == 1;
            auto* align =
                new CListItem(id++, L"文字对齐", {left ? L"左中" : L"右中", left ? L"左下" : L"右下"},
                              m_centre.alignMiddle ? 0 : 1, L"文字对齐的位置");
            // Alignment can be chosen only while the text stands perpendicular to the road.
            // OnGridNotify updates this state when the direction is changed.
            category->AddChildItem(align)->SetReadOnly(!m_centre.perpendicular);
        }
        category
            ->AddChildItem(new CListItem(id++, L"文字加下划线", {L"是", L"否"}, m_centre.underline ? 0 : 1,
                                         L"文字是否加下划线"))
            ->SetReadOnly(centred);
        category
            ->AddChildItem(NumberItem(id++, L"标志与文字间距", m_centre.markToText, L"标志与桩号文字的间距"))
            ->SetReadOnly(centred);
        category
            ->AddChildItem(NumberItem(id, L"标志与桩线间距", m_centre.markToStakeLine, L"标志与桩号线的间距"))
            ->SetReadOnly(centred);
        return;
    }
    // Outside and leader labels begin with the same three items under ids 0 to 2, so only the
    // source of the values differs. Their ids are fixed, unlike those of the centre label.
    const bool outside = m_nKind == kOutside;
    const int side = outside ? m_outside.side : m_leader.side;
    const bool smallSide = outside ? m_outside.smallSide : m_leader.smallSide;
    const bool perpendicular = outside ? m_outside.perpendicular : m_leader.perpendicular;
    if (withPosition)
        category->AddChildItem(
            new CListItem(0, L"位置", {L"左侧", L"右侧"}, side, L"相对于道路中心线的位置"));
    category->AddChildItem(
        new CListItem(1, L"文字朝向", {L"小桩号侧", L"大桩号侧"}, smallSide ? 0 : 1, facingText));
    category->AddChildItem(
        new CListItem(2, L"文字方向", {L"垂直道路", L"平行道路"}, perpendicular ? 0 : 1, turnText));
    if (outside) {
        category->AddChildItem(
            NumberItem(3, L"标志与文字间距", m_outside.markToText, L"标志与桩号文字的间距"));
        category->AddChildItem(
            NumberItem(4, L"标志与路边线间距", m_outside.markToEdge, L"标志与路边线的间距"));
        return;
    }
    category->AddChildItem(new CListItem(3, L"延伸长度加路宽", {L"是", L"否"}, m_leader.addRoadWidth ? 0 : 1,
                                         L"延伸长度是否加上道路宽度"));
    category->AddChildItem(NumberItem(4, L"引出线延伸长度", m_leader.length, L"引出线延伸长度"));
    category->AddChildItem(NumberItem(5, L"引出线与中桩距离", m_leader.offset, L"引出线与中桩距离"));
}

// Copies the changed item's value into the members of the current kind. The item arrives in
// lParam, and its id has a meaning only together with m_nKind and, for centre labels, the
// position.
LRESULT CStakeDimStylePage::OnGridNotify(WPARAM code, LPARAM lParam) {
    if (code != XTP_PGN_ITEMVALUE_CHANGED) return 0;
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
    const UINT id = item->GetID();
    // True when entry 0 is chosen, which means yes, small-stake side, perpendicular, middle or
    // left, depending on the item. For a number item it is false and goes unused.
    const bool first = Chosen(item) == 0;
    if (m_nKind == kCentre) {
        const bool centred = m_centre.position == 0;
        if (id == 0) {
            // Set before the items are rebuilt, since AddItems derives the ids, alignment texts
            // and read-only states from it.
            m_centre.position = Clamp(Chosen(item), 0, 2);
            // The items after "位置" follow the new position.
            while (m_category->GetChildCount() > 1)
                m_category->GetChild(1)->Remove();
            AddItems(m_category, false);
            // Moving off centre rules out the circle mark, so the mark buttons have to follow the
            // position.
            ApplyEnabling();
        } else if (id == 1) {
            m_centre.smallSide = first;
        } else if (id == 2) {
            m_centre.perpendicular = first;
            // Id 3 is the alignment item only off centre; for a centred label the same id is the
            // underline item, whose state must not be touched here.
            if (!centred)
                if (CXTPPropertyGridItem* align = m_grid.FindItem(3))
                    align->SetReadOnly(!m_centre.perpendicular);
        } else if (!centred && id == 3) {
            m_centre.alignMiddle = first;
        } else if (id == (centred ? 3u : 4u)) {
            m_centre.underline = first;
        } else if (id == (centred ? 4u : 5u)) {
            m_centre.markToText = NumberOf(item);
        } else if (id == (centred ? 5u : 6u)) {
            m_centre.markToStakeLine = NumberOf(item);
        }
    } else if (m_nKind == kOutside) {
        if (id == 0) m_outside.side = first ? 0 : 1;
        if (id == 1) m_outside.smallSide = first;
        if (id == 2) m_outside.perpendicular = first;
        if (id == 3) m_outside.markToText = NumberOf(item);
        if (id == 4) m_outside.markToEdge = NumberOf(item);
    } else {
        if (id == 0) m_leader.side = first ? 0 : 1;
        if (id == 1) m_leader.smallSide = first;
        if (id == 2) m_leader.perpendicular = first;
        if (id == 3) m_leader.addRoadWidth = first;
        if (id == 4) {
            m_leader.length = std::fabs(NumberOf(item));
            // The cleaned value is put back so the grid shows what will be saved: typing -50
            // leaves 50.000, and a text that is no number leaves 0.000.
            item->SetValue(Number(m_leader.length));
        }
        if (id == 5) m_leader.offset = NumberOf(item);
    }
    ShowPreview();
    return 0;
}

void CStakeDimStylePage::OnTabActivation(BOOL activate) {
    if (activate && m_pLabel && m_pLabel->GetSafeHwnd())
        m_pLabel->SetWindowText(L"当前标注样式：定制标注样式");
}

void CStakeDimStylePage::OnKind() {
    const int checked = GetCheckedRadioButton(IDC_KIND_CENTRE, IDC_KIND_LEADER);
    const int kind = checked == IDC_KIND_OUTSIDE ? kOutside : checked == IDC_KIND_LEADER ? kLeader : kCentre;
    // Clicking the button that is already checked changes nothing, so the grid is not rebuilt for
    // it.
    if (kind == m_nKind) return;
    m_nKind = kind;
    // The details of the kind being left stay in their own members, and the grid is refilled from
    // those of the new kind.
    ApplyEnabling();
    FillGrid();
    ShowPreview();
}

void CStakeDimStylePage::OnMark() {
    const int checked = GetCheckedRadioButton(IDC_MARK_LINE, IDC_MARK_CIRCLE);
    // 0 is the short line, 1 the cross and 2 the circle, in the order of the buttons; if none is
    // checked, the line is taken.
    m_nMarkType = checked == IDC_MARK_CROSS ? 1 : checked == IDC_MARK_CIRCLE ? 2 : 0;
    ApplyEnabling();
    ShowPreview();
}

// ---------------------------------------------------------------------------
// CStakeDimSetingDlg

BEGIN_MESSAGE_MAP(CStakeDimSetingDlg, CAcUiTabMainDialog)
ON_BN_CLICKED(CStakeDimSetingDlg::IDC_LOAD_DEFAULTS, &CStakeDimSetingDlg::OnLoadDefaults)
ON_BN_CLICKED(CStakeDimSetingDlg::IDC_SAVE_DEFAULTS, &CStakeDimSetingDlg::OnSaveDefaults)
ON_NOTIFY(TCN_SELCHANGE, CStakeDimSetingDlg::IDC_TAB, &CStakeDimSetingDlg::OnTabChange)
END_MESSAGE_MAP()

CStakeDimSetingDlg::CStakeDimSetingDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiTabMainDialog(IDD, parent, resources ? resources : kResources.Module()) {}

void CStakeDimSetingDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiTabMainDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STYLE_LABEL, m_styleLabel);
    DDX_Control(dx, IDC_TAB, m_tabCtrl);
    DDX_Radio(dx, IDC_UNIT_KM, m_nUnit);
    DDX_Text(dx, IDC_INTERVAL, m_sInterval);
    DDX_Text(dx, IDC_PREFIX, m_sPrefix);
    DDX_Text(dx, IDC_ELEV_DIGITS, m_sElevDigits);
    // The flags are exchanged through the table, so a further check box needs an entry in
    // kFlagWords, besides its place in SaveAll and the default line.
    for (const auto& flag : kFlagWords)
        DDX_Check(dx, flag.control, m_nFlags[flag.word]);
}

// Loads the words that have controls on the main dialog. Word 10, the tab, is left out, so loading
// the defaults does not move the user to the other tab.
void CStakeDimSetingDlg::LoadBase(bool system) {
    const CString line = ReadKey(kBaseKey, kBaseDefault, system);
    CStringArray words;
    const int count = KVOLD::DisSpaceString(line, words);
    // Only 1000 selects the kilometre unit; other values count as the hundred-metre one.
    m_nUnit = WordInt(line, 0) == 1000 ? 0 : 1;
    m_sInterval = Word(line, 1);
    m_sPrefix = Word(line, 8);
    for (const auto& flag : kFlagWords)
        m_nFlags[flag.word] = WordInt(line, flag.word) != 0 ? 1 : 0;
    // Overrides the 0 that the loop has just given the missing word. A line of 14 words thus has
    // the curve prefix switched on and, through the next line, 3 elevation digits.
    if (count < 15) m_nFlags[14] = 1;
    m_sElevDigits = count < 16 ? CString(L"3") : Word(line, 15);
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// The pages get the label before they are added, so it is in place when activation reaches them.
// The base class runs after the tabs are registered and the values loaded, and its data exchange
// then shows them.
BOOL CStakeDimSetingDlg::OnInitDialog() {
    m_stylePage.SetStyleLabel(&m_styleLabel);
    m_eicadPage.SetStyleLabel(&m_styleLabel);
    AddTab(0, L"标注样式设置", CStakeDimStylePage::IDD, &m_stylePage);
    AddTab(1, L"EICAD样式", CStakeDimCenterDimPage_YinChu::IDD, &m_eicadPage);
    LoadBase(false);
    // Word 10 holds the tab that was active at the last save: 0 opens the style page, other
    // numbers the second one.
    const int tab = WordInt(ReadKey(kBaseKey, kBaseDefault, false), 10) != 0 ? 1 : 0;
    SetActiveTab(tab);
    CAcUiTabMainDialog::OnInitDialog(); // data exchange, the tabs made
    // Must follow the base class call, which attaches m_tabCtrl. The positions have to match those
    // given to AddTab, because OnTabChange passes the selected index straight to SetActiveTab.
    m_tabCtrl.InsertItem(0, L"标注样式设置");
    m_tabCtrl.InsertItem(1, L"EICAD样式");
    // Selecting a tab from code sends no TCN_SELCHANGE, so this only moves the highlight; the page
    // itself was chosen by SetActiveTab above.
    m_tabCtrl.SetCurSel(tab);
    return TRUE;
}

void CStakeDimSetingDlg::OnTabChange(NMHDR*, LRESULT* result) {
    SetActiveTab(m_tabCtrl.GetCurSel());
    if (result) *result = 0;
}

// Brings the controls of the dialog and both pages into the members and checks the main dialog's
// texts. It has to succeed before SaveAll, which writes the members unchecked. Only the first
// problem found is reported.
bool CStakeDimSetingDlg::ReadAndCheck() {
    if (!UpdateData(TRUE) || !m_stylePage.UpdateData(TRUE) || !m_eicadPage.UpdateData(TRUE)) return false;
    const wchar_t* message = nullptr;
    CString prefix = m_sPrefix;
    bool blank = false;
    // Looks for white space of all kinds, not just the blank that separates the words.
    for (int i = 0; i < prefix.GetLength(); ++i)
        blank = blank || std::iswspace(prefix[i]);
    int interval = 0, elevDigits = 0;
    if (!KV::IsPlusInt(m_sInterval) || !KV::ReadWholeInt(m_sInterval, interval))
        message = L"整桩间隔必须是正整数,请重输!";
    else if (interval < 2 || interval > 1000)
        message = L"本系统支持的整桩间隔为 2--1000,请重输!";
    else if (prefix.GetLength() < 1 || prefix.GetLength() > 4)
        message = L"本系统支持的桩号字头长度为 1--4,请重输!";
    else if (blank)
        // The words of the line are blank-separated: a blank would split it.
        message = L"桩号字头不能包含空格,请重输!";
    else if (!KV::ReadWholeInt(m_sElevDigits, elevDigits) || elevDigits < 0)
        message = L"标高标注位数必须是非负整数,请重输!";
    if (!message) return true;
    KV::MsgOk(GetSafeHwnd(), message);
    return false;
}

// Writes the project's copy, or the system's if system is set. The members must be current, so
// callers run ReadAndCheck first. The arguments follow the word order of kBaseDefault, with the
// active tab as word 10.
bool CStakeDimSetingDlg::SaveAll(bool system) {
    CString line;
    line.Format(L"%s %s %d %d %d %d %d %d %s %d %d %d %d %d %d %s", m_nUnit == 0 ? L"1000 " : L"100 ",
                m_sInterval.GetString(), m_nFlags[2], m_nFlags[3], m_nFlags[4], m_nFlags[5], m_nFlags[6],
                m_nFlags[7], m_sPrefix.GetString(), m_nFlags[9], GetActiveTab() == 1 ? 1 : 0, m_nFlags[11],
                m_nFlags[12], m_nFlags[13], m_nFlags[14], m_sElevDigits.GetString());
    // The first failure skips the remaining keys, so a save that reports an error may have stored
    // part of the settings.
    const bool saved =
        WriteKey(kBaseKey, line, system) && m_eicadPage.Save(system) && m_stylePage.Save(system);
    if (!saved)
        KV::MsgOk(GetSafeHwnd(), system ? L"无法保存到系统的设置文件kvvrcfg.ini,请检查该文件是否存在且可写!"
                                        : L"无法保存到项目的设置文件kvvrcfg.ini,请检查该文件是否可写!");
    return saved;
}

// Replaces what is shown in the dialog, unsaved edits included, with the system's values. Nothing
// is written to the project until OK is pressed.
void CStakeDimSetingDlg::OnLoadDefaults() {
    m_eicadPage.Load(true);
    m_stylePage.Load(true);
    LoadBase(true);
}

// Stores the current input as the system's defaults only and leaves the dialog open; the project's
// copy still needs OK.
void CStakeDimSetingDlg::OnSaveDefaults() {
    if (ReadAndCheck()) SaveAll(true);
}

void CStakeDimSetingDlg::OnOK() {
    // The dialog closes only after the input has passed and been stored. Otherwise it stays open
    // with the user's entries, the message having been shown already.
    if (!ReadAndCheck() || !SaveAll(false)) return;
    CAcUiTabMainDialog::OnOK();
}
