// The drawing settings dialog and its entry: the working copy read from and
// written to the settings file's copies, the grid built from it and the
// grid's changes taken back.
#include "sectionwork/hdmedit/hdmsetdlg.h"

#include "roadcore/frame/settingsfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <cwchar>

namespace {

constexpr const wchar_t* kHdmLayoutSection = L"横断面出图设置";

// One key of the layout section: its fallbacks in the project and the
// system copy.
struct HdmLayoutKey {
    const wchar_t* key;
    // Both fallbacks are texts that ReadHdmLayout also parses as whole numbers, so a new row needs
    // plain digits here. They may differ between the copies: 行间距 falls back to 200 in the project
    // and to 100 in the system copy.
    const wchar_t* projectFallback;
    const wchar_t* systemFallback;
};
// The seven numbers in the dialog's order, then 文字标注样式 and 自适应出图.
constexpr HdmLayoutKey kHdmLayoutKeys[9] = {
    {L"每幅列数", L"1", L"1"},     {L"每列桩数", L"4", L"4"},   {L"行间距", L"200", L"100"},
    {L"列间距", L"200", L"200"},   {L"横向比例", L"500", L"500"}, {L"纵向比例", L"100", L"100"},
    {L"中心线长度", L"20", L"20"}, {L"文字标注样式", L"1", L"1"}, {L"自适应出图", L"0", L"1"},
};
// Indexes into kHdmLayoutKeys and into the nine values ReadHdmLayout fills. Rows 0 to 6 are also
// matched by position with the text members in SetLayout and StoreLayoutInProject, so moving a row
// means changing those lists, these two constants and the index list in OnSaveDefault together.
constexpr int kHdmTextStyleKey = 7;
constexpr int kHdmAdaptiveKey = 8;

// The nine layout keys of the chosen copy as whole numbers (the key's
// default for a value that is no whole number, named once).
void ReadHdmLayout(bool system, int values[9]) {
    for (int i = 0; i < 9; ++i) {
        const HdmLayoutKey& k = kHdmLayoutKeys[i];
        const CString text = system ? DL::GetDefIniVal(k.key, k.systemFallback, kHdmLayoutSection)
                                    : DL::GetIniVal(k.key, k.projectFallback, kHdmLayoutSection);
        // The fallback is needed a second time, as a number, for a key that is present but
        // malformed: a project 每列桩数 of "abc" gives 4.
        int fallback = 0;
        KV::ReadWholeInt(system ? k.systemFallback : k.projectFallback, fallback);
        values[i] = KV::SettingInteger(text, fallback, KV::SettingPlace(L"kvvrcfg.ini", kHdmLayoutSection, k.key));
    }
}

CString HdmNumberText(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

const wchar_t* HdmYesNo(int on) {
    return on != 0 ? L"是" : L"否";
}

// Only 否 switches off; any other text, an empty one included, gives 1.
int HdmSwitchOf(const CString& value) {
    return value.CompareNoCase(L"否") == 0 ? 0 : 1;
}

platform::ResourceTable HdmSetTemplate() {
    platform::DialogTemplate d{.id = CHDMSetDlg::IDD,
                               .caption = L"横断面出图设置",
                               .style = platform::dialogstyle::kModal | WS_THICKFRAME |
                                        WS_MAXIMIZEBOX,
                               .rect = {0, 0, 162, 351},
                               .fontName = L"新宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    // The static is created without WS_VISIBLE, so it stays hidden: it marks the rectangle that
    // the grid takes over in OnInitDialog and OnSize.
    d.controls.push_back({CHDMSetDlg::IDC_HDMSET_FRAME, L"Static", L"", WS_CHILD, {5, 7, 151, 320}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {81, 330, 36, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {118, 330, 36, 14}});
    d.controls.push_back({CHDMSetDlg::IDC_HDMSET_DEFAULT, L"Button", L"缺省", kButton, {7, 330, 36, 14}});
    d.controls.push_back(
        {CHDMSetDlg::IDC_HDMSET_SAVEDEFAULT, L"Button", L"存为默认", kButton, {44, 330, 36, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kHdmSetResources(HdmSetTemplate());

// An item of the grid: a free text, or a drop-down list of the choices.
CXTPPropertyGridItem* AddHdmItem(CXTPPropertyGridItem* category, UINT id, const wchar_t* caption,
                                 const CString& value, std::initializer_list<const wchar_t*> choices = {}) {
    auto* item = new CXTPPropertyGridItem(caption);
    // The id comes back through GetID in OnGridNotify and is the only link between the grid item
    // and the member it edits.
    item->SetID(id);
    if (choices.size() != 0) {
        // SetFlags replaces the item's default flags, so a listed item has a drop-down button but
        // no free typing, and ItemChanged gets one of the choice texts.
        item->SetFlags(xtpGridItemHasComboButton);
        for (const wchar_t* choice : choices)
            item->GetConstraints()->AddConstraint(choice);
    }
    category->AddChildItem(item);
    item->SetValue(value);
    return item;
}

} // namespace

void EditHdmDrawingSettings() {
    // The handle is pushed before the dialog is built and popped after the inner block has
    // destroyed it, so the dialog's resources stay reachable for its whole life. The push needs
    // its pop, or AutoCAD would go on searching this module's resources.
    acDocManager->pushResourceHandle(kHdmSetResources.Module());
    {
        CHDMSetDlg dialog(acedGetAcadFrame());
        // The members must be filled before DoModal, since OnInitDialog builds the grid from them.
        // The labels are written in OnOK, while the layout follows here once the dialog has ended
        // with IDOK; the members outlive the window.
        dialog.LoadSettings(false);
        if (dialog.DoModal() == IDOK) dialog.StoreLayoutInProject();
    }
    acDocManager->popResourceHandle();
}

IMPLEMENT_DYNAMIC(CHDMSetDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CHDMSetDlg, CAcUiDialog)
ON_BN_CLICKED(CHDMSetDlg::IDC_HDMSET_DEFAULT, &CHDMSetDlg::OnDefault)
ON_BN_CLICKED(CHDMSetDlg::IDC_HDMSET_SAVEDEFAULT, &CHDMSetDlg::OnSaveDefault)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CHDMSetDlg::OnGridNotify)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CHDMSetDlg::CHDMSetDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kHdmSetResources.Module()) {}

CHDMSetDlg::~CHDMSetDlg() = default;

// Replaces the working copy from the system copy or the project's without touching the grid; a
// caller whose grid already exists must call FillGrid afterwards, as OnDefault does.
void CHDMSetDlg::LoadSettings(bool system) {
    DL::GetHdmDrawingSet(m_nEdgeElev, m_nFormationWidth, m_nLandWidth, m_nFormation, m_nBoardSize, m_nSlopeGrade,
                         m_nAllBoardNodes, m_nBoardGrade, m_nGroundGradePoints, m_nCutGroundAtToe,
                         m_nHeightWithPavement, m_strDesignElevText, m_strFillText, m_strCutText,
                         m_strFillAreaText, m_strCutAreaText, m_strLeftFormationText, m_strRightFormationText,
                         m_strLeftLandText, m_strRightLandText, system, m_nLabelStyle);
    int layout[9] = {};
    ReadHdmLayout(system, layout);
    // SetLayout has to run after GetHdmDrawingSet, because it also brings the switches read there
    // into range. It takes only the first seven numbers from the array.
    SetLayout(layout, layout[kHdmTextStyleKey], layout[kHdmAdaptiveKey]);
}

void CHDMSetDlg::SetLayout(const int layout[7], int textStyle, int adaptive) {
    // A null layout keeps the seven texts as they are; the styles and switches below are still
    // set.
    if (layout != nullptr) {
        CString* texts[7] = {&m_strColumns, &m_strStakesPerColumn, &m_strRowSpacing, &m_strColumnSpacing,
                             &m_strXScale,  &m_strYScale,          &m_strCentreLength};
        for (int i = 0; i < 7; ++i)
            *texts[i] = HdmNumberText(layout[i]);
    }
    m_nTextStyle = textStyle;
    m_strAdaptive = adaptive == 1 ? L"是" : L"否";
    // A stored switch may hold another integer: -1 becomes 1 here, so that what is written back is
    // 0 or 1.
    for (int* on : {&m_nFormation, &m_nFormationWidth, &m_nLandWidth, &m_nEdgeElev, &m_nGroundGradePoints,
                    &m_nSlopeGrade, &m_nAllBoardNodes, &m_nCutGroundAtToe, &m_nHeightWithPavement})
        *on = *on != 0 ? 1 : 0;
    // Choices outside 0 to 2 fall back to 0: a stored 3 is then shown as 不标注 for the board size
    // and as 否 for the board grade.
    if (m_nBoardSize < 0 || m_nBoardSize > 2) m_nBoardSize = 0;
    if (m_nBoardGrade < 0 || m_nBoardGrade > 2) m_nBoardGrade = 0;
}

// Only the frame goes through data exchange. Grid values reach the members through ItemChanged, so
// UpdateData neither reads nor refreshes them.
void CHDMSetDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HDMSET_FRAME, m_frame);
}

BOOL CHDMSetDlg::OnInitDialog() {
    // The base call runs the data exchange that attaches m_frame; the rectangle below cannot be
    // read before it.
    CAcUiDialog::OnInitDialog();
    DLGCTLINFO anchors[] = {
        {IDC_HDMSET_FRAME, ELASTICXY, 100}, {IDC_HDMSET_DEFAULT, MOVEY, 100},
        {IDC_HDMSET_SAVEDEFAULT, MOVEXY, 34}, {IDOK, MOVEXY, 68},
        {IDCANCEL, MOVEXY, 100},
    };
    SetControlProperty(anchors, sizeof(anchors) / sizeof(anchors[0]));
    CRect box;
    m_frame.GetWindowRect(&box);
    ScreenToClient(&box);
    if (m_grid.Create(box, this, IDC_HDMSET_GRID)) {
        m_grid.ShowHelp(TRUE);
        m_grid.SetViewDivider(0.6);
        FillGrid();
    }
    return TRUE;
}

void CHDMSetDlg::FillGrid() {
    // OnDefault calls this on a filled grid, so the old items go first; otherwise every category
    // would appear twice.
    m_grid.ResetContent();
    CXTPPropertyGridItem* layout = m_grid.AddCategory(L"出图参数");
    AddHdmItem(layout, kColumns, L"每幅列数", m_strColumns);
    AddHdmItem(layout, kStakesPerColumn, L"每列桩数", m_strStakesPerColumn);
    AddHdmItem(layout, kRowSpacing, L"行间距", m_strRowSpacing);
    AddHdmItem(layout, kColumnSpacing, L"列间距", m_strColumnSpacing);
    AddHdmItem(layout, kXScale, L"横向比例", m_strXScale);
    AddHdmItem(layout, kYScale, L"竖向比例", m_strYScale);
    AddHdmItem(layout, kCentreLength, L"中心线长度", m_strCentreLength);
    AddHdmItem(layout, kAdaptive, L"自适应出图", m_strAdaptive, {L"是", L"否"});
    layout->Expand();

    CXTPPropertyGridItem* texts = m_grid.AddCategory(L"标注代号");
    AddHdmItem(texts, kCutText, L"挖深", m_strCutText);
    AddHdmItem(texts, kFillText, L"填高", m_strFillText);
    AddHdmItem(texts, kLeftFormationText, L"左路基宽", m_strLeftFormationText);
    AddHdmItem(texts, kRightFormationText, L"右路基宽", m_strRightFormationText);
    AddHdmItem(texts, kCutAreaText, L"挖方面积", m_strCutAreaText);
    AddHdmItem(texts, kFillAreaText, L"填方面积", m_strFillAreaText);
    AddHdmItem(texts, kDesignElevText, L"路面设计高", m_strDesignElevText);
    AddHdmItem(texts, kLeftLandText, L"左用地宽", m_strLeftLandText);
    AddHdmItem(texts, kRightLandText, L"右用地宽", m_strRightLandText);
    texts->Expand();

    CXTPPropertyGridItem* labels = m_grid.AddCategory(L"标注设置");
    // The numbers are shown as words here and turned back by comparing the same words in
    // ItemChanged, so a text changed in one place must be changed in the other.
    AddHdmItem(labels, kLabelStyle, L"断面标注样式", m_nLabelStyle != 0 ? L"竖线样式" : L"三角样式",
               {L"三角样式", L"竖线样式"});
    AddHdmItem(labels, kTextStyle, L"文字标注样式", m_nTextStyle != 0 ? L"双列标注" : L"单列标注",
               {L"单列标注", L"双列标注"});
    AddHdmItem(labels, kFormation, L"标高标注位置", m_nFormation != 0 ? L"标路基" : L"标路面",
               {L"标路基", L"标路面"});
    AddHdmItem(labels, kHeightWithPavement, L"填挖高计算到", m_nHeightWithPavement != 0 ? L"路基" : L"路面",
               {L"路基", L"路面"});
    AddHdmItem(labels, kFormationWidth, L"标路基宽", HdmYesNo(m_nFormationWidth), {L"是", L"否"});
    AddHdmItem(labels, kLandWidth, L"标用地宽", HdmYesNo(m_nLandWidth), {L"是", L"否"});
    const wchar_t* boardSize =
        m_nBoardSize == 1 ? L"每幅图仅标注一个" : (m_nBoardSize == 2 ? L"全标注" : L"不标注");
    AddHdmItem(labels, kBoardSize, L"标注断面尺寸", boardSize, {L"不标注", L"每幅图仅标注一个", L"全标注"});
    AddHdmItem(labels, kEdgeElev, L"标路边缘高", HdmYesNo(m_nEdgeElev), {L"是", L"否"});
    AddHdmItem(labels, kGroundGradePoints, L"标注地面线所有变坡点高", HdmYesNo(m_nGroundGradePoints),
               {L"是", L"否"});
    AddHdmItem(labels, kSlopeGrade, L"标边坡坡度", HdmYesNo(m_nSlopeGrade), {L"是", L"否"});
    AddHdmItem(labels, kAllBoardNodes, L"标所有板块节点高", HdmYesNo(m_nAllBoardNodes), {L"是", L"否"});
    const wchar_t* boardGrade = m_nBoardGrade == 1 ? L"仅标注超高段" : (m_nBoardGrade == 2 ? L"是" : L"否");
    // The order of the list is not that of the numbers: 是 stands for 2, 否 for 0 and 仅标注超高段 for 1.
    AddHdmItem(labels, kBoardGrade, L"标注板块坡度", boardGrade, {L"是", L"否", L"仅标注超高段"});
    labels->Expand();

    CXTPPropertyGridItem* other = m_grid.AddCategory(L"其它设置");
    AddHdmItem(other, kCutGroundAtToe, L"截自然地面线到坡脚", HdmYesNo(m_nCutGroundAtToe), {L"是", L"否"});
    other->Expand();
}

LRESULT CHDMSetDlg::OnGridNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam != XTP_PGN_ITEMVALUE_CHANGED) return 0;
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
    if (item != nullptr) ItemChanged(item->GetID(), item->GetValue());
    return 0;
}

void CHDMSetDlg::ItemChanged(UINT id, const CString& value) {
    // The list is indexed by id minus kColumns, so its order must be that of the ids from kColumns
    // to kRightLandText: kColumns itself gives index 0 and m_strColumns. Texts are taken as typed;
    // Validate judges them later.
    CString* texts[] = {&m_strColumns,      &m_strStakesPerColumn,    &m_strRowSpacing,
                        &m_strColumnSpacing, &m_strXScale,             &m_strYScale,
                        &m_strCentreLength,  &m_strAdaptive,           &m_strCutText,
                        &m_strFillText,      &m_strLeftFormationText,  &m_strRightFormationText,
                        &m_strCutAreaText,   &m_strFillAreaText,       &m_strDesignElevText,
                        &m_strLeftLandText,  &m_strRightLandText};
    if (id >= kColumns && id <= kRightLandText) {
        *texts[id - kColumns] = value;
        return;
    }
    switch (id) {
    case kLabelStyle:
        m_nLabelStyle = value.CompareNoCase(L"三角样式") == 0 ? 0 : 1;
        break;
    case kTextStyle:
        m_nTextStyle = value.CompareNoCase(L"单列标注") == 0 ? 0 : 1;
        break;
    case kFormation:
        // Choosing where elevations are labelled also sets what the fill and cut heights are
        // measured to, and the second item is updated to show it. The user can still change that
        // item alone afterwards.
        m_nFormation = value.CompareNoCase(L"标路面") == 0 ? 0 : 1;
        m_nHeightWithPavement = m_nFormation;
        if (CXTPPropertyGridItem* heights = m_grid.FindItem(kHeightWithPavement))
            heights->SetValue(m_nHeightWithPavement != 0 ? L"路基" : L"路面");
        break;
    case kHeightWithPavement:
        m_nHeightWithPavement = value.CompareNoCase(L"路面") == 0 ? 0 : 1;
        break;
    case kFormationWidth:
        m_nFormationWidth = HdmSwitchOf(value);
        break;
    case kLandWidth:
        m_nLandWidth = HdmSwitchOf(value);
        break;
    case kEdgeElev:
        m_nEdgeElev = HdmSwitchOf(value);
        break;
    case kGroundGradePoints:
        m_nGroundGradePoints = HdmSwitchOf(value);
        break;
    case kSlopeGrade:
        m_nSlopeGrade = HdmSwitchOf(value);
        break;
    case kAllBoardNodes:
        m_nAllBoardNodes = HdmSwitchOf(value);
        break;
    case kCutGroundAtToe:
        m_nCutGroundAtToe = HdmSwitchOf(value);
        break;
    case kBoardSize:
        if (value.CompareNoCase(L"不标注") == 0) {
            m_nBoardSize = 0;
        } else if (value.CompareNoCase(L"每幅图仅标注一个") == 0) {
            m_nBoardSize = 1;
        } else if (value.CompareNoCase(L"全标注") == 0) {
            m_nBoardSize = 2;
        } else {
            m_nBoardSize = 0;
            DebugPrintf(L"\nUnexpect Else");
        }
        break;
    case kBoardGrade:
        m_nBoardGrade = value.CompareNoCase(L"是") == 0 ? 2 : (value.CompareNoCase(L"仅标注超高段") == 0 ? 1 : 0);
        break;
    default:
        break;
    }
}

// Stops at the first bad field with one message, so several errors are met one after another. Both
// OnOK and OnSaveDefault call it before anything is stored.
bool CHDMSetDlg::Validate() {
    UpdateData(TRUE);
    const struct {
        const CString* text;
        const wchar_t* message;
    } numbers[] = {
        {&m_strColumns, L"每幅列数必须是正整数！"},     {&m_strStakesPerColumn, L"每列桩数必须是正整数！"},
        {&m_strXScale, L"横向比例必须是正整数！"},      {&m_strYScale, L"竖向比例必须是正整数！"},
        {&m_strCentreLength, L"中心线长度必须是正整数！"}, {&m_strRowSpacing, L"行间距必须是正整数！"},
        {&m_strColumnSpacing, L"列间距必须是正整数！"},
    };
    for (const auto& n : numbers) {
        if (!KV::IsPlusInt(n.text->GetString())) {
            KV::MsgOk(GetSafeHwnd(), n.message);
            return false;
        }
    }
    const struct {
        CString* text;
        const wchar_t* message;
    } labels[] = {
        {&m_strDesignElevText, L"路基设计高标注文本不能为空!"},
        {&m_strFillText, L"填高标注文本不能为空!"},
        {&m_strCutText, L"挖深标注文本不能为空!"},
        {&m_strFillAreaText, L"填方面积标注文本不能为空!"},
        {&m_strCutAreaText, L"挖方面积标注文本不能为空!"},
        {&m_strLeftFormationText, L"左路基宽度标注文本不能为空!"},
        {&m_strRightFormationText, L"右路基宽度标注文本不能为空!"},
    };
    for (const auto& l : labels) {
        // Trim works on the member itself, which is why this table holds non-const pointers: a
        // label of spaces only becomes empty and is refused, and " 填 " is stored as "填".
        l.text->Trim();
        if (l.text->IsEmpty()) {
            KV::MsgOk(GetSafeHwnd(), l.message);
            return false;
        }
    }
    return true;
}

bool CHDMSetDlg::StoreLabels(bool system) {
    // Many neighbouring arguments share a type, so a swapped pair would compile and be stored
    // under the wrong setting; the order is the one LoadSettings uses for reading.
    return DL::SetHdmDrawingSet(m_nEdgeElev, m_nFormationWidth, m_nLandWidth, m_nFormation, m_nBoardSize,
                                m_nSlopeGrade, m_nAllBoardNodes, m_nBoardGrade, m_nGroundGradePoints,
                                m_nCutGroundAtToe, m_nHeightWithPavement, m_strDesignElevText, m_strFillText,
                                m_strCutText, m_strFillAreaText, m_strCutAreaText, m_strLeftFormationText,
                                m_strRightFormationText, m_strLeftLandText, m_strRightLandText, system,
                                m_nLabelStyle);
}

void CHDMSetDlg::StoreLayoutInProject() const {
    const CString* texts[7] = {&m_strColumns, &m_strStakesPerColumn, &m_strRowSpacing, &m_strColumnSpacing,
                               &m_strXScale,  &m_strYScale,          &m_strCentreLength};
    // Writes the texts unchecked, relying on Validate having passed in OnOK. Each text goes with
    // the row of kHdmLayoutKeys at the same index.
    for (int i = 0; i < 7; ++i)
        DL::SetIniVal(kHdmLayoutKeys[i].key, *texts[i], kHdmLayoutSection);
    DL::SetIniVal(kHdmLayoutKeys[kHdmTextStyleKey].key, HdmNumberText(m_nTextStyle), kHdmLayoutSection);
    DL::SetIniVal(kHdmLayoutKeys[kHdmAdaptiveKey].key, m_strAdaptive == L"是" ? L"1" : L"0", kHdmLayoutSection);
}

void CHDMSetDlg::OnOK() {
    if (!Validate()) return;
    // The base OnOK ends the dialog with IDOK, which makes EditHdmDrawingSettings write the
    // layout; a failed check returns earlier and keeps the dialog open with its edits.
    StoreLabels(false);
    CAcUiDialog::OnOK();
}

void CHDMSetDlg::OnDefault() {
    UpdateData(TRUE);
    // Only the working copy changes: the system values reach the project if the user confirms with
    // OK, and Cancel drops them.
    LoadSettings(true);
    FillGrid();
    UpdateData(FALSE);
}

void CHDMSetDlg::OnSaveDefault() {
    if (!Validate()) return;
    const CString* texts[7] = {&m_strColumns, &m_strStakesPerColumn, &m_strXScale,     &m_strYScale,
                               &m_strCentreLength, &m_strRowSpacing,  &m_strColumnSpacing};
    // These texts are not in key order, so each needs its row number: index 2 is the horizontal
    // scale, row 4, 横向比例, and index 5 is the row spacing, row 2.
    const int keys[7] = {0, 1, 4, 5, 6, 2, 3};
    for (int i = 0; i < 7; ++i)
        DL::SetDefIniVal(kHdmLayoutKeys[keys[i]].key, *texts[i], kHdmLayoutSection);
    DL::SetDefIniVal(kHdmLayoutKeys[kHdmTextStyleKey].key, HdmNumberText(m_nTextStyle), kHdmLayoutSection);
    StoreLabels(true);
}

void CHDMSetDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    // WM_SIZE also arrives while the dialog is being created, before the frame is attached and the
    // grid exists. The base call comes first so that the frame has its new size when the grid
    // copies it.
    if (m_grid.GetSafeHwnd() == nullptr || m_frame.GetSafeHwnd() == nullptr) return;
    CRect box;
    m_frame.GetWindowRect(&box);
    ScreenToClient(&box);
    m_grid.MoveWindow(&box);
}

void CHDMSetDlg::OnPaint() {
    CAcUiDialog::OnPaint();
    if (m_grid.GetSafeHwnd() != nullptr) m_grid.RedrawControl();
}
