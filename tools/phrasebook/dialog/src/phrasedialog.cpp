// The phrase dialog as far as it keeps the library: the file, the sections,
// the two lists with their 14-phrase split, adding, deleting, dragging and
// saving.
#include "phrasebook/dialog/phrasedialog.h"
#include "phrasebook/dialog/waitingdialog.h"
#include "phrasebook/library/phrasefile.h"

#include "dialogsupport.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"

#include "commonkit/fileutil.h"

#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "win/files.h"
#include "win/msgbox.h"

namespace {

constexpr int kListColumnWidth = 500;
constexpr int kTipDelayMs = 200;
constexpr int kTipMaxWidth = 115;
constexpr const wchar_t* kFileName = L"\\ziku.txt";
constexpr const wchar_t* kListTip = L"按住鼠标左键拖动，可以改变当前选择项的位置。";

// Compares whole texts and returns the first match, or -1. The row given as skip is passed over;
// -1 passes over none.
int IndexOfText(const CListCtrl& list, const CString& text, int skip) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (i != skip && list.GetItemText(i, 0) == text) return i;
    return -1;
}

void MoveItem(CListCtrl& from, int index, CListCtrl& to, int at) {
    const CString text = from.GetItemText(index, 0);
    from.DeleteItem(index);
    to.InsertItem(at, text);
}

} // namespace

IMPLEMENT_DYNAMIC(CPHRASEBOOKDialog, CAcUiDialog)

BEGIN_MESSAGE_MAP(CPHRASEBOOKDialog, CAcUiDialog)
ON_BN_CLICKED(CPHRASEBOOKDialog::IDC_ADD, &CPHRASEBOOKDialog::OnAdd)
ON_BN_CLICKED(CPHRASEBOOKDialog::IDC_DELETE, &CPHRASEBOOKDialog::OnDelete)
ON_BN_CLICKED(CPHRASEBOOKDialog::IDC_SAVE, &CPHRASEBOOKDialog::OnSave)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_COMMAND_RANGE(CPHRASEBOOKDialog::IDC_SECTION_FIRST, CPHRASEBOOKDialog::IDC_SECTION_COMMON,
                 &CPHRASEBOOKDialog::OnChooseSection)
ON_MESSAGE(phrasebook::kDropOnSelfMessage, &CPHRASEBOOKDialog::OnDropOnSelf)
ON_MESSAGE(phrasebook::kDropFromListMessage, &CPHRASEBOOKDialog::OnDropFromList)
ON_MESSAGE(phrasebook::kDeleteKeyMessage, &CPHRASEBOOKDialog::OnDeleteKey)
ON_BN_CLICKED(CPHRASEBOOKDialog::IDC_APPLY, &CPHRASEBOOKDialog::OnApply)
ON_BN_CLICKED(CPHRASEBOOKDialog::IDC_LEADER, &CPHRASEBOOKDialog::OnLeader)
ON_NOTIFY(NM_CLICK, CPHRASEBOOKDialog::IDC_LEFT_LIST, &CPHRASEBOOKDialog::OnListClick)
ON_NOTIFY(NM_CLICK, CPHRASEBOOKDialog::IDC_RIGHT_LIST, &CPHRASEBOOKDialog::OnListClick)
ON_EN_SETFOCUS(CPHRASEBOOKDialog::IDC_UPPER, &CPHRASEBOOKDialog::OnUpperFocus)
ON_EN_SETFOCUS(CPHRASEBOOKDialog::IDC_LOWER, &CPHRASEBOOKDialog::OnLowerFocus)
ON_BN_CLICKED(CPHRASEBOOKDialog::IDC_PICK, &CPHRASEBOOKDialog::OnPickText)
ON_BN_CLICKED(CPHRASEBOOKDialog::IDC_HORIZONTAL, &CPHRASEBOOKDialog::OnHorizontal)
ON_BN_CLICKED(CPHRASEBOOKDialog::IDC_VERTICAL, &CPHRASEBOOKDialog::OnVertical)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CPHRASEBOOKDialog::OnAcadKeepFocus)
END_MESSAGE_MAP()

CPHRASEBOOKDialog::CPHRASEBOOKDialog(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : phrasebook::ResourceModule()), m_map(10),
      m_strPrevMarker(phrasebook::OpeningLine(L"O")), m_strMarker(phrasebook::OpeningLine(L"O")) {
    m_dHeight = phrasebook::StandardTextHeight();
}

// CMapStringToPtr does not free what its pointers lead to, so the phrase arrays have to be
// released here.
CPHRASEBOOKDialog::~CPHRASEBOOKDialog() {
    phrasebook::ClearPhraseMap(m_map);
}

// Runs on each UpdateData. The first pass, from the base OnInitDialog, attaches the control
// members, so the lists and edits cannot be used before it. Height and angle must read as numbers,
// or UpdateData(TRUE) returns FALSE.
void CPHRASEBOOKDialog::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SAVE, m_btnSave);
    DDX_Control(dx, IDC_RIGHT_LIST, m_listRight);
    DDX_Control(dx, IDC_LEFT_LIST, m_listLeft);
    DDX_Control(dx, IDC_UPPER, m_editUpper);
    DDX_Control(dx, IDC_LOWER, m_editLower);
    DDX_Check(dx, IDC_LEADER, m_bLeader);
    DDX_Text(dx, IDC_UPPER, m_strUpper);
    DDX_Text(dx, IDC_LOWER, m_strLower);
    DDX_Text(dx, IDC_HEIGHT, m_dHeight);
    DDX_Text(dx, IDC_ANGLE, m_dAngle);
    DDX_Radio(dx, IDC_HORIZONTAL, m_nLayout);
}

BOOL CPHRASEBOOKDialog::OnInitDialog() {
    m_dHeight = phrasebook::StandardTextHeight();
    // Set before the base OnInitDialog, whose UpdateData(FALSE) writes height and layout to the
    // controls.
    m_nLayout = m_bWithArgs != 0 ? 1 : 0;
    CAcUiDialog::OnInitDialog();
    m_strFilePath = CString(g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->UserSettingsDir() : L"") + kFileName;
    for (CDropListCtrl* list : {&m_listLeft, &m_listRight})
        list->InsertColumn(0, L"", LVCFMT_LEFT, kListColumnWidth);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    m_tooltip.SetDelayTime(TTDT_AUTOMATIC, kTipDelayMs);
    m_tooltip.SetMaxTipWidth(kTipMaxWidth);
    m_tooltip.AddTool(&m_listLeft, kListTip);
    m_tooltip.AddTool(&m_listRight, kListTip);
    CheckRadioButton(IDC_SECTION_FIRST, IDC_SECTION_COMMON, IDC_SECTION_COMMON);
    if (!LoadPhrases()) {
        SendMessage(WM_CLOSE);
        return TRUE;
    }
    // Forced, because the previous and the current marker both start as section O's: without it
    // ShowSection would see no change and leave the lists empty.
    ShowSection(m_nSection, true);
    for (CDropListCtrl* list : {&m_listLeft, &m_listRight}) {
        list->Register();
        list->ModifyStyleEx(0, WS_EX_TRANSPARENT);
    }
    GetDlgItem(IDC_LEADER)->EnableWindow(m_nLayout == 0);
    return TRUE;
}

BOOL CPHRASEBOOKDialog::PreTranslateMessage(MSG* msg) {
    if (m_tooltip.m_hWnd != nullptr) m_tooltip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

// Reads the user's own ziku.txt, which is first copied from the system settings folder when it is
// missing. With neither file there, or when reading fails, it shows a message and returns false,
// and OnInitDialog closes the dialog.
bool CPHRASEBOOKDialog::LoadPhrases() {
    // Without the product's folders there is no file to use.
    const bool folders = g_pVorlAppInfo != nullptr && *g_pVorlAppInfo->UserSettingsDir() != L'\0';
    if (!folders || !KV::IsExist(m_strFilePath)) {
        const CString system = CString(folders ? g_pVorlAppInfo->SysSettingsDir() : L"") + kFileName;
        if (!folders || !KV::IsExist(system)) {
            AfxMessageBox(L"软件被破坏，请重新安装!");
            return false;
        }
        KV::MkMDir(g_pVorlAppInfo->UserSettingsDir());
        ::CopyFileW(system, m_strFilePath, TRUE);
    }
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(m_strFilePath, lines, true, nullptr, m_hWnd) != KV::FO_OK) {
        AfxMessageBox(L"字库文件被破坏，不能打开!");
        return false;
    }
    phrasebook::ParsePhraseLines(lines, m_map);
    return true;
}

// Replaces the rows without storing them, so edits must have gone into the map through StoreLists
// before. m_strKey changes only on a refill and so keeps naming the section whose rows are in the
// lists.
void CPHRASEBOOKDialog::ShowSection(int number, bool force) {
    m_nSection = number;
    m_strMarker = phrasebook::OpeningLine(phrasebook::SectionKey(number));
    if (force || m_strMarker != m_strPrevMarker) {
        m_listLeft.DeleteAllItems();
        m_listRight.DeleteAllItems();
        m_strKey = phrasebook::SectionKey(number);
        if (const CStringArray* phrases = phrasebook::SectionPhrases(m_map, m_strKey)) {
            for (INT_PTR i = 0; i < phrases->GetSize(); ++i) {
                // Indices 0 to 13 go left and the rest right: 20 phrases give 14 and 6.
                CDropListCtrl& list = i < kLeftListSize ? m_listLeft : m_listRight;
                list.InsertItem(list.GetItemCount(), (*phrases)[i]);
            }
        }
        m_btnSave.EnableWindow(m_bModified != 0);
    }
    UpdateData(FALSE);
}

// The order matters: the old marker is kept for the comparison in ShowSection, and the rows are
// stored while m_strKey still names their section. Ids map to numbers from 1, so 200 gives section
// 1 and 221 gives 22. Choosing the current section again leaves the lists as they are.
void CPHRASEBOOKDialog::OnChooseSection(UINT id) {
    m_strPrevMarker = m_strMarker;
    StoreLists(false);
    ShowSection(static_cast<int>(id - IDC_SECTION_FIRST) + 1, false);
}

bool CPHRASEBOOKDialog::StoreLists(bool write) {
    if (!m_bModified) return true;
    CWaitingDialog wait;
    if (wait.Create(CWaitingDialog::IDD, this)) {
        wait.SetText(L"正在保存字库，请稍候…");
        CRect client, box;
        GetClientRect(&client);
        ClientToScreen(&client);
        wait.GetWindowRect(&box);
        wait.SetWindowPos(nullptr, client.CenterPoint().x - box.Width() / 2,
                          client.CenterPoint().y - box.Height() / 2, 0, 0, SWP_NOSIZE);
        wait.Progress().SetPos(0);
        wait.ShowWindow(write ? SW_SHOW : SW_HIDE);
    }
    CStringArray& section = phrasebook::EnsureSection(m_map, m_strKey);
    section.RemoveAll();
    const int total = m_listLeft.GetItemCount() + m_listRight.GetItemCount();
    if (wait.m_hWnd != nullptr) wait.Progress().SetRange32(0, total - 1);
    int stored = 0;
    // Left before right, the reverse of the split in ShowSection, so the phrases keep their order
    // in the section.
    for (CDropListCtrl* list : {&m_listLeft, &m_listRight})
        for (int i = 0; i < list->GetItemCount(); ++i) {
            section.Add(list->GetItemText(i, 0));
            if (wait.m_hWnd != nullptr) wait.Progress().SetPos(stored);
            ++stored;
        }
    bool written = true;
    if (write) written = WritePhraseFile();
    if (wait.m_hWnd != nullptr) wait.DestroyWindow();
    // A failed write keeps the changes marked: they are asked about again.
    if (write && written) m_bModified = 0;
    return written;
}

bool CPHRASEBOOKDialog::WritePhraseFile() {
    if (m_map.IsEmpty()) return true;
    CStringArray lines;
    phrasebook::BuildPhraseLines(m_map, lines);
    if (KV::WriteStringArrayToTextFile(m_strFilePath, lines, false) == KV::FO_OK) return true;
    AfxMessageBox(L"字库保存失败！");
    return false;
}

void CPHRASEBOOKDialog::SetModified() {
    m_bModified = 1;
    m_btnSave.EnableWindow(TRUE);
}

void CPHRASEBOOKDialog::OnSave() {
    StoreLists(true);
    m_btnSave.EnableWindow(m_bModified != 0);
}

void CPHRASEBOOKDialog::OnAdd() {
    if (!UpdateData(TRUE)) return;
    if (m_strUpper.IsEmpty()) {
        AfxMessageBox(L"不能添加空项！");
        m_editUpper.SetFocus();
        return;
    }
    // Marker lines divide the sections in the file, so a phrase that looks like one would be taken
    // for a section boundary on the next load.
    if (phrasebook::LooksLikeMarker(m_strUpper)) {
        AfxMessageBox(L"该项不能以#BEGIN_或#END_开头！");
        m_editUpper.SetFocus();
        m_editUpper.SetSel(0, -1);
        return;
    }
    bool exists = false;
    for (CDropListCtrl* list : {&m_listLeft, &m_listRight}) {
        // Index -1 addresses all rows, so the old selection is cleared and what ends up selected
        // is the match found or the new row.
        list->SetItemState(-1, 0, LVIS_SELECTED);
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == m_strUpper) {
                exists = true;
                list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
                list->EnsureVisible(i, FALSE);
            }
    }
    if (exists) {
        AfxMessageBox(L"该项已经存在！");
    } else {
        // The right list takes phrases only once the left one is full. Deleting and dragging keep
        // the same rule: while the right list has rows, the left one has 14.
        CDropListCtrl& list = m_listLeft.GetItemCount() < kLeftListSize ? m_listLeft : m_listRight;
        const int at = list.InsertItem(list.GetItemCount(), m_strUpper);
        list.SetItemState(at, LVIS_SELECTED, LVIS_SELECTED);
        list.EnsureVisible(at, FALSE);
        SetModified();
    }
    m_editUpper.SetFocus();
    m_editUpper.SetSel(0, -1);
}

// Asks before deleting the first selected row; without a selection it does nothing. With refill,
// the gap in the left list is closed by the right list's first row: 14 and 6 become 13 and 6, then
// 14 and 5.
void CPHRASEBOOKDialog::DeleteFromList(CDropListCtrl& list, bool refill) {
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0) return;
    CString question;
    question.Format(L"确实要删除吗？\n当前选择：〔%s〕", list.GetItemText(selected, 0).GetString());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_editUpper.SetFocus();
        m_editUpper.SetSel(0, -1);
        return;
    }
    list.DeleteItem(selected);
    if (refill && m_listLeft.GetItemCount() < kLeftListSize && m_listRight.GetItemCount() > 0)
        MoveItem(m_listRight, 0, m_listLeft, m_listLeft.GetItemCount());
    SetModified();
    m_strUpper.Empty();
    UpdateData(FALSE);
}

// Right goes first: refilling the left list moves the right list's first row, which would lose its
// selection before its turn came. With a selection in both lists, each one is asked about.
void CPHRASEBOOKDialog::OnDelete() {
    DeleteFromList(m_listRight, false);
    DeleteFromList(m_listLeft, true);
}

LRESULT CPHRASEBOOKDialog::OnDeleteKey(WPARAM, LPARAM) {
    OnDelete();
    return 0;
}

LRESULT CPHRASEBOOKDialog::OnDropOnSelf(WPARAM listParam, LPARAM) {
    auto* list = reinterpret_cast<CDropListCtrl*>(listParam);
    if (list != &m_listLeft && list != &m_listRight) return 0;
    const int target = list->HitTest(list->DropPoint());
    if (target < 0) return 0;
    const CString dragged = list->DroppedText();
    // The dragged row is still in the list and is found by its text, leaving out the copy just
    // inserted. Dragging A onto C in A B C D gives A B A C D, and deleting row 0 leaves B A C D.
    list->InsertItem(target, dragged);
    const int old = IndexOfText(*list, dragged, target);
    if (old >= 0) list->DeleteItem(old);
    SetModified();
    return 0;
}

LRESULT CPHRASEBOOKDialog::OnDropFromList(WPARAM sourceParam, LPARAM targetParam) {
    auto* source = reinterpret_cast<CDropListCtrl*>(sourceParam);
    auto* target = reinterpret_cast<CDropListCtrl*>(targetParam);
    const bool ours = (source == &m_listLeft && target == &m_listRight) ||
                      (source == &m_listRight && target == &m_listLeft);
    // A drop from outside arrives with a null source and ends here.
    if (!ours) return 0;
    const int at = target->HitTest(target->DropPoint());
    if (at < 0) return 0;
    const CString dragged = target->DroppedText();
    const int old = IndexOfText(*source, dragged, -1);
    if (old < 0) return 0;
    target->InsertItem(at, dragged);
    source->DeleteItem(old);
    // Restores the split. With a1 to a14 left and b1, b2 right, dropping b2 on a3 makes the left
    // list 15 long, so a14 moves to the front of the right one: a14, b1.
    if (source == &m_listRight && m_listLeft.GetItemCount() > kLeftListSize - 1)
        MoveItem(m_listLeft, m_listLeft.GetItemCount() - 1, m_listRight, 0);
    // In the other direction the left list is down to 13 and takes the right list's first row.
    // Dropping a3 on b1 puts a3 at the front of the right list, so a3 itself comes back as the
    // last row on the left.
    if (source == &m_listLeft && m_listLeft.GetItemCount() < kLeftListSize && m_listRight.GetItemCount() > 0)
        MoveItem(m_listRight, 0, m_listLeft, m_listLeft.GetItemCount());
    SetModified();
    return 0;
}

// Windows destroys the child windows only after the parent's WM_DESTROY, so the lists can still be
// read for the save.
void CPHRASEBOOKDialog::OnDestroy() {
    CAcUiDialog::OnDestroy();
    if (m_bModified && AfxMessageBox(L"当前字库未保存\n需要保存吗？", MB_YESNO | MB_ICONWARNING) == IDYES)
        StoreLists(true);
}

void CPHRASEBOOKDialog::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    if (type != SIZE_MINIMIZED) return;
    if (CWnd* parent = GetParent()) {
        parent->ModifyStyleEx(0, WS_EX_TOPMOST);
        parent->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

namespace phrasebook {

void ShowPhraseDialog(int withArgs) {
    acDocManager->pushResourceHandle(ResourceModule());
    {
        // The inner block ends the dialog before its resource module is popped. SetCalledWithArgs
        // has to come before DoModal, because OnInitDialog picks the layout from it.
        CPHRASEBOOKDialog dialog(acedGetAcadFrame());
        dialog.SetCalledWithArgs(withArgs);
        dialog.DoModal();
    }
    acDocManager->popResourceHandle();
}

} // namespace phrasebook
