// The draw-frame dialog and the LISP function "drawtitleframes".
#include "titleframes/frames/tkdrawdlg.h"
#include "commonkit/strtools.h"
#include "ui/dialog.h"

#include "titleframes/env/softrel.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "drafting/hztk.h"
#include "drafting/tksetting.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/hostconst.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace {

// The position in this array is the sheet index used throughout the dialog: entry 2 is A2, row 2
// of m_table and the "2" in the size text "A2". Reordering the ids would pair a button with
// another sheet's measures.
constexpr int kSizeIds[] = {CTkDrawDlg::IDC_A0, CTkDrawDlg::IDC_A1, CTkDrawDlg::IDC_A2, CTkDrawDlg::IDC_A3,
                            CTkDrawDlg::IDC_A4};
// The position of a name is the titleBlockKind that is saved to the file and cast to
// CKvHztk::enumTQ when drawing, so a name cannot move without changing what older choices mean.
constexpr const wchar_t* kKindNames[] = {L"通用式", L"下通栏式", L"上通栏式", L"上下两块式"};
constexpr int kA4 = 4;
// The range of a sheet side, millimetres on paper.
constexpr double kMinSide = 100.0;
// Both limits are inclusive: 100 and 3000 pass, 99.9 and 3000.1 are refused by CollectParams.
constexpr double kMaxSide = 3000.0;
// Turns the scale factor into the number after "1 ：" on the label: a factor of 0.5 shows as 500.
constexpr double kUnitScale = 1000.0;

platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Dlg = CTkDrawDlg;
    platform::DialogTemplate draw{.id = Dlg::IDD,
                                  .caption = L"绘制图框",
                                  .style = kModal,
                                  .rect = {0, 0, 250, 170},
                                  .fontName = L"宋体",
                                  .fontSize = 9};
    auto& c = draw.controls;
    c.push_back({0xFFFF, L"Static", L"出图比例：", kChild, {7, 7, 40, 8}});
    c.push_back({Dlg::IDC_SCALE, L"Static", L"", kChild, {50, 7, 60, 8}});
    c.push_back({0xFFFF, L"Button", L"标准图幅", kGroup, {7, 20, 50, 80}});
    const wchar_t* names[] = {L"A0", L"A1", L"A2", L"A3", L"A4"};
    // WS_GROUP on A0 alone makes the five radio buttons one group. Rows are 13 units apart, so A4
    // starts at 32 + 13 * 4 = 84 and ends at 94, inside the group box that ends at 100.
    for (int i = 0; i < 5; ++i)
        c.push_back({static_cast<UINT>(kSizeIds[i]), L"Button", names[i], kRadio | (i == 0 ? WS_GROUP : 0),
                     {12, static_cast<short>(32 + 13 * i), 40, 10}});
    // WS_GROUP here closes the group of size buttons; without it the group would run on into the
    // controls that follow.
    c.push_back({0xFFFF, L"Button", L"加长系数", kGroup | WS_GROUP, {62, 20, 60, 80}});
    c.push_back({Dlg::IDC_FACTORS, L"ListBox", L"", kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, {66, 32, 52, 64}});
    c.push_back({0xFFFF, L"Button", L"放置样式", kGroup, {127, 20, 60, 40}});
    c.push_back({Dlg::IDC_LANDSCAPE, L"Button", L"横式", kRadio | WS_GROUP, {132, 32, 40, 10}});
    c.push_back({Dlg::IDC_PORTRAIT, L"Button", L"立式", kRadio, {132, 45, 40, 10}});
    // Ends the group of the two orientation buttons, as the factor box does for the sizes.
    c.push_back({0xFFFF, L"Button", L"图签样式", kGroup | WS_GROUP, {127, 62, 60, 38}});
    c.push_back({Dlg::IDC_KIND, L"ComboBox", L"", kDropList, {131, 76, 52, 60}});
    c.push_back({0xFFFF, L"Button", L"幅面尺寸(mm)", kGroup, {7, 104, 180, 30}});
    c.push_back({0xFFFF, L"Static", L"长：", kChild, {12, 117, 16, 8}});
    c.push_back({Dlg::IDC_LENGTH, L"Edit", L"", kEdit, {30, 115, 60, 12}});
    c.push_back({0xFFFF, L"Static", L"宽：", kChild, {96, 117, 16, 8}});
    c.push_back({Dlg::IDC_WIDTH, L"Edit", L"", kEdit, {114, 115, 60, 12}});
    c.push_back({IDOK, L"Button", L"绘制", kButton | BS_DEFPUSHBUTTON, {194, 24, 50, 14}});
    c.push_back({Dlg::IDC_CONFIRM, L"Button", L"确认", kButton, {194, 44, 50, 14}});
    c.push_back({Dlg::IDC_CUT, L"Button", L"裁图", kButton, {194, 64, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"取消", kButton, {194, 84, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(draw));
    return table;
}

// Built during static initialization, before a dialog can be constructed; ResourceModule hands out
// the module it holds.
const platform::ResourceRegistration kResources(Templates());

CString FormatNumber(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

} // namespace

// A0 has an entry of its own, so its id need not adjoin A1's, while A1 to A4 must stay a range
// without other buttons. IDOK needs no entry because OnOK is a virtual override.
BEGIN_MESSAGE_MAP(CTkDrawDlg, CAcUiDialog)
ON_CONTROL_RANGE(BN_CLICKED, CTkDrawDlg::IDC_A1, CTkDrawDlg::IDC_A4, &CTkDrawDlg::OnSizeClicked)
ON_CONTROL_RANGE(BN_CLICKED, CTkDrawDlg::IDC_A0, CTkDrawDlg::IDC_A0, &CTkDrawDlg::OnSizeClicked)
ON_LBN_SELCHANGE(CTkDrawDlg::IDC_FACTORS, &CTkDrawDlg::OnFactorChanged)
ON_BN_CLICKED(CTkDrawDlg::IDC_CONFIRM, &CTkDrawDlg::OnConfirm)
ON_BN_CLICKED(CTkDrawDlg::IDC_CUT, &CTkDrawDlg::OnCut)
END_MESSAGE_MAP()

CTkDrawDlg::CTkDrawDlg(bool returnMode, CWnd* parent)
    : CAcUiDialog(IDD, parent, titleframes::ResourceModule()), m_table(titleframes::SheetTable()),
      m_returnMode(returnMode) {}

CTkDrawDlg::~CTkDrawDlg() = default;

// The style names must be in the combo box before ApplyParams runs, because SetCurSel can select
// only an entry that exists.
BOOL CTkDrawDlg::OnInitDialog() {
    SetDialogName(L"dlg::TkDraw");
    CAcUiDialog::OnInitDialog();
    CString scale;
    // Rounded rather than truncated: a product of 499.9999 must still read 500.
    scale.Format(L"1 ：%d", static_cast<int>(std::lround(titleframes::GetScaleFactor() * kUnitScale)));
    SetDlgItemText(IDC_SCALE, scale);
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
    for (const wchar_t* name : kKindNames) kinds->AddString(name);
    titleframes::tagTkDrawParams params;
    // The result can be ignored: when no usable choice is stored, the record comes back holding
    // the A2 defaults.
    titleframes::ReadPreTk(params);
    ApplyParams(params);
    // Confirm and cut merely answer the LISP caller, and outside return mode that caller gets nil
    // whichever button ends the dialog.
    if (!m_returnMode) {
        GetDlgItem(IDC_CONFIRM)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_CUT)->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// Writes one record into all the controls and makes it m_params. The click handlers end here, so
// size, factor list, measures and enabled state change together. Setting checks and selections
// from code sends no click or selection message, so the handlers are not entered again.
void CTkDrawDlg::ApplyParams(const titleframes::tagTkDrawParams& given) {
    titleframes::tagTkDrawParams params = given;
    int index = titleframes::SheetIndex(params.size);
    // An unknown size discards the whole record, not just its name, so that foreign measures are
    // not shown beside a standard size. The default size has to be in the table, since index is
    // used below without another check.
    if (index < 0) {
        params = titleframes::tagTkDrawParams{};
        index = titleframes::SheetIndex(params.size);
    }
    m_params = params;
    for (int i = 0; i < 5; ++i) CheckDlgButton(kSizeIds[i], i == index ? BST_CHECKED : BST_UNCHECKED);
    auto* factors = static_cast<CListBox*>(GetDlgItem(IDC_FACTORS));
    factors->ResetContent();
    for (double factor : m_table[index].factors) factors->AddString(FormatNumber(L"%0.3f", factor));
    // The factor is matched as text with the three decimals of the list entries, which avoids
    // comparing doubles: 0.25 becomes "0.250" and finds that row.
    const CString wanted = FormatNumber(L"%.3f", params.extension);
    // Row 0, the unlengthened sheet, stays selected when no entry matches.
    int selected = 0;
    for (int i = 0; i < factors->GetCount(); ++i) {
        CString entry;
        factors->GetText(i, entry);
        if (entry.Find(wanted) == 0) {
            selected = i;
            break;
        }
    }
    factors->SetCurSel(selected);
    SetDlgItemText(IDC_LENGTH, FormatNumber(L"%.1f", params.length));
    SetDlgItemText(IDC_WIDTH, FormatNumber(L"%.1f", params.width));
    // A style outside 0 to 3 shows as the first one; CollectParams later takes the style from the
    // combo box, not from the record.
    const int kind = params.titleBlockKind >= 0 && params.titleBlockKind < 4 ? params.titleBlockKind : 0;
    static_cast<CComboBox*>(GetDlgItem(IDC_KIND))->SetCurSel(kind);
    // Any text other than 横式 counts as upright, so exactly one of the two buttons is checked.
    const bool landscape = params.orientation.CompareNoCase(L"横式") == 0;
    CheckDlgButton(IDC_LANDSCAPE, landscape ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PORTRAIT, landscape ? BST_UNCHECKED : BST_CHECKED);
    // An A4 sheet has no choice of orientation. The check marks stay as they are, and
    // DrawTitleframesFn reports A4 as upright whatever they say.
    GetDlgItem(IDC_LANDSCAPE)->EnableWindow(index != kA4);
    GetDlgItem(IDC_PORTRAIT)->EnableWindow(index != kA4);
}

// The checked button decides; without one the size of m_params is used, and index 2 (A2) if that
// is unknown too. The result is therefore a valid row of m_table.
int CTkDrawDlg::SizeIndex() const {
    for (int i = 0; i < 5; ++i)
        if (IsDlgButtonChecked(kSizeIds[i]) == BST_CHECKED) return i;
    return titleframes::SheetIndex(m_params.size) >= 0 ? titleframes::SheetIndex(m_params.size) : 2;
}

int CTkDrawDlg::OrientationIndex() const {
    return IsDlgButtonChecked(IDC_PORTRAIT) == BST_CHECKED ? 1 : 0;
}

// Reads the factor back from the list text, so it has the three decimals shown there. No selection
// gives 0.0, which means no lengthening.
double CTkDrawDlg::SelectedFactor() const {
    const auto* factors = static_cast<const CListBox*>(GetDlgItem(IDC_FACTORS));
    const int selected = factors->GetCurSel();
    if (selected < 0) return 0.0;
    CString entry;
    factors->GetText(selected, entry);
    double factor = 0.0; // an entry the dialog listed
    KV::ReadPlainNumber(entry, factor);
    return factor;
}

// Starts the size afresh: factor 0, the table's measures and the title-block style that the frame
// settings hold for this size. Of the user's earlier choices just the orientation is kept.
void CTkDrawDlg::OnSizeClicked(UINT id) {
    // The search stops at 4, so the index stays inside the table even for an id that is not
    // listed.
    int index = 0;
    while (index < 4 && kSizeIds[index] != static_cast<int>(id)) ++index;
    titleframes::tagTkDrawParams params;
    params.size.Format(L"A%d", index);
    params.extension = 0.0;
    params.length = m_table[index].length;
    params.width = m_table[index].width;
    CTkSettingFile settings;
    CTkSettingFile::tagTkSetting setting;
    // Preset so that the style is 0 if GetTkSetting leaves the field untouched.
    setting.spareValue = 0;
    settings.GetTkSetting(index, setting);
    params.titleBlockKind = setting.spareValue;
    params.orientation = OrientationIndex() == 1 ? L"立式" : L"横式";
    ApplyParams(params);
}

// Lengthening stretches the length and leaves the width: A1 with factor 0.5 gives 1.5 * 841 =
// 1261.5 by 594. A length typed by hand is overwritten, whereas the style chosen in the combo box
// survives, unlike after a click on a size.
void CTkDrawDlg::OnFactorChanged() {
    const int index = SizeIndex();
    titleframes::tagTkDrawParams params = m_params;
    params.size.Format(L"A%d", index);
    params.extension = SelectedFactor();
    params.length = (1.0 + params.extension) * m_table[index].length;
    params.width = m_table[index].width;
    params.titleBlockKind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND))->GetCurSel();
    params.orientation = OrientationIndex() == 1 ? L"立式" : L"横式";
    ApplyParams(params);
}

// Gathers the controls into a local record and assigns m_params at the very end, so a refused
// entry leaves the previous choice intact. Typed measures need not match the size and factor; they
// just have to be numbers within the limits.
bool CTkDrawDlg::CollectParams() {
    titleframes::tagTkDrawParams params;
    params.size.Format(L"A%d", SizeIndex());
    params.extension = SelectedFactor();
    if (!ui::FieldNumber(this, IDC_LENGTH, params.length) || !ui::FieldNumber(this, IDC_WIDTH, params.width))
        return false;
    const auto inRange = [](double side) { return side >= kMinSide && side <= kMaxSide; };
    if (!inRange(params.length) || !inRange(params.width)) {
        KV::ShowMessage(m_hWnd, L"幅面尺寸不合理,请重新输入", L"!");
        return false;
    }
    params.titleBlockKind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND))->GetCurSel();
    // GetCurSel gives -1 when nothing is selected, which must not reach the file or the enum cast.
    if (params.titleBlockKind < 0) params.titleBlockKind = 0;
    params.orientation = OrientationIndex() == 1 ? L"立式" : L"横式";
    m_params = params;
    return true;
}

// The choice travels through the stored file: DrawTitleframesFn reads it back after DoModal, so it
// has to be written before the dialog ends.
void CTkDrawDlg::OnConfirm() {
    if (!CollectParams()) return;
    titleframes::WritePreTk(m_params);
    EndDialog(kConfirmed);
}

// Differs from OnConfirm in the end code, which becomes the last number of the LISP list: 1 for
// cut, 0 for confirm.
void CTkDrawDlg::OnCut() {
    if (!CollectParams()) return;
    titleframes::WritePreTk(m_params);
    EndDialog(kCut);
}

// Draws while the dialog still exists. BeginEditorCommand hands control to the drawing editor so
// that the user can place the frame there, and CompleteEditorCommand must follow before EndDialog.
void CTkDrawDlg::OnOK() {
    if (!CollectParams()) return;
    titleframes::WritePreTk(m_params);
    CKvHztk::tag_hztk_params scale;
    scale.scale = titleframes::GetScaleFactor();
    CKvHztk frame(scale);
    BeginEditorCommand();
    KV::Set0();
    // An empty layer leaves the frame's own layers alone; a given one applies to both the text and
    // the title block.
    if (!layer.IsEmpty()) {
        frame.SetTextLayer(layer);
        frame.SetTtlbLayer(layer);
    }
    resbuf* drawn = frame.DrawTitleframes(AcGePoint2d(0.0, 0.0), m_params.length, m_params.width,
                                          OrientationIndex(), static_cast<CKvHztk::enumTQ>(m_params.titleBlockKind),
                                          drag, true);
    KV::Set1();
    // The returned result buffers belong to this caller and are released unused.
    if (drawn != nullptr) acutRelRb(drawn);
    CompleteEditorCommand();
    EndDialog(IDOK);
}

namespace titleframes {

HINSTANCE ResourceModule() {
    return kResources.Module();
}

namespace {

// The module's resources current while a dialog is built and runs.
class OwnResources {
public:
    OwnResources() { acDocManager->pushResourceHandle(ResourceModule()); }
    ~OwnResources() { acDocManager->popResourceHandle(); }
    // A copy would pop the resource handle a second time.
    OwnResources(const OwnResources&) = delete;
    OwnResources& operator=(const OwnResources&) = delete;
};

} // namespace

// Takes up to three arguments: non-nil for return mode, a layer name or nil, and an integer where
// 0 turns dragging off. Missing ones keep the defaults, an empty layer and dragging on. A wrong
// type prints a message and returns nil before a dialog is built.
int DrawTitleframesFn() {
    // Both guards undo their change on every return path, including the early ones for wrong
    // arguments.
    const OwnResources resources;
    const CmdEchoOff echo;
    const resbuf* rb = acedGetArgs();
    const bool returnMode = rb != nullptr && rb->restype != RTNIL;
    CString layer;
    bool drag = true;
    if (rb != nullptr) rb = rb->rbnext;
    if (rb != nullptr) {
        if (rb->restype == RTSTR) {
            layer = rb->resval.rstring;
        } else if (rb->restype != RTNIL) {
            acutPrintf(L"\n DrawTitleframes: 第二个参数为无效类型.");
            acedRetNil();
            return RTERROR;
        }
        rb = rb->rbnext;
    }
    if (rb != nullptr) {
        if (rb->restype == RTSHORT) {
            drag = rb->resval.rint != 0;
        } else if (rb->restype != RTNIL) {
            acutPrintf(L"\n DrawTitleframes: 第三个参数为无效类型.");
            acedRetNil();
            return RTERROR;
        }
    }
    CTkDrawDlg dialog(returnMode, acedGetAcadFrame());
    dialog.layer = layer;
    dialog.drag = drag;
    const INT_PTR answer = dialog.DoModal();
    // Drawing also ends in nil, because OnOK has done the work by then; just confirm and cut have
    // a choice to hand back.
    if (!returnMode || (answer != CTkDrawDlg::kConfirmed && answer != CTkDrawDlg::kCut)) {
        acedRetNil();
        return RTNORM;
    }
    tagTkDrawParams chosen;
    ReadPreTk(chosen);
    const bool vertical = chosen.orientation.CompareNoCase(L"横式") != 0 || chosen.size.CompareNoCase(L"A4") == 0;
    // The order is length, width, upright flag, style, cut flag: the default A2 ended with cut
    // gives (594.0 420.0 0 0 1). The final 0 ends the variable arguments.
    resbuf* list = acutBuildList(RTREAL, chosen.length, RTREAL, chosen.width, RTSHORT, vertical ? 1 : 0, RTSHORT,
                                 chosen.titleBlockKind, RTSHORT, answer == CTkDrawDlg::kCut ? 1 : 0, 0);
    acedRetList(list);
    acutRelRb(list);
    return RTNORM;
}

} // namespace titleframes
