/*
 * Edits the eleven dimension sizes that are stored as one line of numbers in the settings file.
 * Opening splits the line into a table by item and size; the edit boxes show one item of that
 * table at a time. Changing the item or confirming first checks the boxes against the limits of
 * the item they belong to and copies them into the table. Confirmation joins the table into a line
 * again and saves it.
 */
#include "setupdesk/settings/dimset.h"
#include "commonkit/inisetting.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "roadcore/frame/settingsfile.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/controls.h"

#include <cstdlib>

namespace {

constexpr const wchar_t* kKey = L"标注设置";
constexpr const wchar_t* kSection = L"系统标注设置";

// An unused size is left as {}, so used is false; it is then neither checked nor stored, and for B
// and C the box is hidden. The message states the range, so it must be changed together with low
// and high.
struct Limit {
    bool used;
    double low, high;
    const wchar_t* message;
};
struct ItemInfo {
    const wchar_t* name;
    UINT bitmap;
    Limit a, b, c;
};
// The limits include both ends.
constexpr ItemInfo kItems[CDimSetDlg::kItemCount] = {
    {L"箭头大小", 9008, {true, 1, 100, L"箭头大小A: 1 ~ 100"}, {true, 0.1, 100, L"箭头大小B: 0.1 ~ 100"}, {}},
    {L"半箭头大小",
     9009,
     {true, 1, 100, L"半箭头大小A: 1 ~ 100"},
     {true, 0.05, 50, L"半箭头大小B: 0.05 ~ 50"},
     {}},
    {L"短斜线大小",
     9011,
     {true, 0.5, 100, L"短斜线大小A: 0.5 ~ 100"},
     {true, 0, 50, L"短斜线大小B: 0.0 ~ 50"},
     {}},
    {L"标注文字位置",
     9012,
     {true, 0, 100, L"标注文字位置A: 0 ~ 100"},
     {true, 0, 50, L"标注文字位置B: 0 ~ 50"},
     {true, 0, 50, L"标注文字位置c: 0 ~ 50"}},
    {L"尺寸线与尺寸界限", 9013, {true, 0, 100, L"尺寸线与尺寸界限A: 0 ~ 100"}, {}, {}},
    {L"圆点大小", 9014, {true, 0.2, 100, L"圆点大小A: 0.2 ~ 100"}, {}, {}},
};
// Where each word of the line goes: item and size (0 A, 1 B, 2 C).
constexpr int kWords[11][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1},
                               {3, 0}, {3, 2}, {3, 1}, {4, 0}, {5, 0}};

using namespace platform::dialogstyle;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CDimSetDlg::IDD,
          .caption = L"标注设置",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 249, 127},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CDimSetDlg::IDC_ITEMS,
                L"ListBox",
                L"",
                kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY,
                {7, 7, 80, 90}},
               {CDimSetDlg::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {95, 7, 90, 60}},
               {CDimSetDlg::IDC_LABEL_A, L"Static", L"A：", kChild | SS_LEFT, {190, 10, 12, 8}},
               {CDimSetDlg::IDC_A, L"Edit", L"", kEdit, {204, 8, 38, 12}},
               {CDimSetDlg::IDC_LABEL_B, L"Static", L"B：", kChild | SS_LEFT, {190, 28, 12, 8}},
               {CDimSetDlg::IDC_B, L"Edit", L"", kEdit, {204, 26, 38, 12}},
               {CDimSetDlg::IDC_LABEL_C, L"Static", L"C：", kChild | SS_LEFT, {190, 46, 12, 8}},
               {CDimSetDlg::IDC_C, L"Edit", L"", kEdit, {204, 44, 38, 12}},
               {static_cast<UINT>(-1), L"Static", L"提示信息：", WS_CHILD | SS_LEFT, {95, 74, 40, 8}},
               {CDimSetDlg::IDC_MESSAGE, L"Static", L"", kChild | SS_LEFT, {95, 84, 147, 12}},
               {IDOK, L"Button", L"确认", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {130, 106, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {190, 106, 50, 14}}}}},
});

// Exactly 100 passes a limit of 1 to 100, and 100.5 is refused.
bool Outside(const Limit& limit, double value) {
    return limit.used && (value < limit.low || value > limit.high);
}

} // namespace

BEGIN_MESSAGE_MAP(CDimSetDlg, CAcUiDialog)
ON_LBN_SELCHANGE(CDimSetDlg::IDC_ITEMS, &CDimSetDlg::OnSelChangeItem)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimSetDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimSetDlg::CDimSetDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

LRESULT CDimSetDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CDimSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const CString line = DL::GetIniVal(kKey, kDefaultLine, kSection);
    // The table kWords must serve reading and writing alike. Its order is not plain throughout:
    // for item 3 word 7 is size C and word 8 is size B.
    for (int word = 0; word < 11; ++word) {
        const CString text = KV::Nth(line, word, false);
        // Each word has its own default, taken from the same place in the default line, so a short
        // or damaged line loses only the words that are bad.
        m_sizes[kWords[word][0]][kWords[word][1]] =
            KV::SettingNumber(text, KV::SettingNumber(KV::Nth(kDefaultLine, word, false), 0.0, kKey), kKey);
    }
    // The list box has no sorting style, so a row number is also the index into kItems and
    // m_sizes.
    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_ITEMS)))
        for (const ItemInfo& item : kItems)
            list->AddString(item.name);
    m_selection = 0;
    ShowItem(0);
    return TRUE;
}

void CDimSetDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_LBIndex(dx, IDC_ITEMS, m_selection);
    DDX_Text(dx, IDC_A, m_editA);
    DDX_Text(dx, IDC_B, m_editB);
    DDX_Text(dx, IDC_C, m_editC);
    DDX_Text(dx, IDC_MESSAGE, m_message);
}

void CDimSetDlg::ShowItem(int item) {
    // Remembers whose sizes the boxes hold. m_selection cannot serve for that, as it changes as
    // soon as another row is read from the list.
    m_shown = item;
    m_picture = kItems[item].bitmap;
    m_editA = m_sizes[item][0];
    m_editB = m_sizes[item][1];
    m_editC = m_sizes[item][2];
    const bool withB = kItems[item].b.used, withC = kItems[item].c.used;
    for (int id : {IDC_B, IDC_LABEL_B})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(withB ? SW_SHOW : SW_HIDE);
    for (int id : {IDC_C, IDC_LABEL_C})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(withC ? SW_SHOW : SW_HIDE);
    UpdateData(FALSE);
}

// Needs the members read from the controls first. All the sizes are checked before one is stored,
// so a refused entry leaves the table as it was.
bool CDimSetDlg::Validate(int item) {
    const ItemInfo& info = kItems[item];
    const Limit* limits[3] = {&info.a, &info.b, &info.c};
    const double values[3] = {m_editA, m_editB, m_editC};
    for (int i = 0; i < 3; ++i) {
        if (!Outside(*limits[i], values[i])) continue;
        m_message = limits[i]->message;
        SetDlgItemText(IDC_MESSAGE, m_message);
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (limits[i]->used) m_sizes[item][i] = values[i];
    return true;
}

void CDimSetDlg::OnSelChangeItem() {
    // This reads the newly clicked row into m_selection while the boxes still hold the sizes of
    // the former item, which is why m_shown is checked.
    UpdateData(TRUE);
    const int wanted = m_selection;
    if (!Validate(m_shown)) {
        // With item 0 shown and 150 typed for A, a click on row 2 fails the limit of 100 and the
        // list goes back to row 0. SetCurSel sends no selection message, so this handler is not
        // entered again.
        if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_ITEMS))) list->SetCurSel(m_shown);
        m_selection = m_shown;
        return;
    }
    if (wanted < 0 || wanted >= kItemCount) return;
    ShowItem(wanted);
}

void CDimSetDlg::OnOK() {
    UpdateData(TRUE);
    // With no row selected the boxes still belong to the item last shown, so that one is checked.
    const int item = m_selection >= 0 && m_selection < kItemCount ? m_selection : m_shown;
    if (!Validate(item)) return;
    double words[11];
    for (int word = 0; word < 11; ++word)
        words[word] = m_sizes[kWords[word][0]][kWords[word][1]];
    CString line;
    // Spaces separate the words for the next reading, and three decimals are kept: 0.05 is written
    // as 0.050.
    line.Format(L"%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f", words[0], words[1], words[2],
                words[3], words[4], words[5], words[6], words[7], words[8], words[9], words[10]);
    // The dialog closes only after the settings file has taken the line.
    if (!DL::SetIniVal(kKey, line, kSection)) {
        // Nothing is lost: the dialog stays with the values entered.
        KV::MsgOk(GetSafeHwnd(), L"标注设置无法保存：设置文件 kvvrcfg.ini 不能写入!");
        return;
    }
    CAcUiDialog::OnOK();
}
