// The pavement structure dialog: its template, the name and layer lists,
// the structure types of the user's library, the data file's opening and
// saving and the drawing at a picked point.
#include "sectionwork/structures/lmstructdlg.h"

#include "structdlgs.h"

#include "roadstore/superedit.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"

#include <cwchar>

namespace {

using LmDlg = CLMStructDlg;

constexpr wchar_t kLmDialogKey[] = L"HDM-LMStruct";
constexpr wchar_t kLmNoLayers[] = L"操作错误：您没有填写任何结构参数。请重试。";

// Builds the dialog's template in memory. The control ids here have to match those in the message
// map and in DoDataExchange, or the handlers and list members have nothing to attach to.
platform::ResourceTable LmStructTemplate() {
    platform::DialogTemplate d{.id = LmDlg::IDD,
                               .caption = L"路面结构定义",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 360, 200},
                               .fontName = L"新宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kButton;
    // LVS_SHOWSELALWAYS keeps the selected structure visible while the focus is in the other list
    // or on a button.
    constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    // Controls that the code does not address share the id 0xFFFF.
    add(0xFFFF, L"Button", L"结构名称", kChild | BS_GROUPBOX, {7, 4, 110, 170});
    add(LmDlg::IDC_LM_NAMES, L"SysListView32", L"", kList | LVS_SINGLESEL, {12, 16, 100, 135});
    add(LmDlg::IDC_LM_NEW, L"Button", L"新建", kButton, {12, 155, 45, 14});
    add(LmDlg::IDC_LM_DELETE, L"Button", L"删除", kButton, {67, 155, 45, 14});
    add(0xFFFF, L"Static", L"结构类型：", kChild, {124, 8, 42, 8});
    add(LmDlg::IDC_LM_TYPE, L"ComboBox", L"", kButton | WS_VSCROLL | CBS_DROPDOWNLIST, {168, 6, 185, 100});
    add(0xFFFF, L"Button", L"结构参数", kChild | BS_GROUPBOX, {122, 22, 231, 152});
    add(LmDlg::IDC_LM_LAYERS, L"SysListView32", L"", kList, {127, 34, 221, 135});
    add(LmDlg::IDC_LM_OPEN, L"Button", L"打开文件", kButton, {7, 180, 60, 14});
    add(LmDlg::IDC_LM_SAVE, L"Button", L"保存文件", kButton, {163, 180, 60, 14});
    add(LmDlg::IDC_LM_DRAW, L"Button", L"绘  制", kButton | BS_DEFPUSHBUTTON, {228, 180, 60, 14});
    add(IDCANCEL, L"Button", L"退  出", kButton, {293, 180, 60, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built during static initialisation, so the constructor can fall back on its module when the
// caller passes no resource handle.
const platform::ResourceRegistration kLmStructResources(LmStructTemplate());

// Returns the first entry whose name matches without regard to case, or -1. The name is the only
// link between a list row, m_curStruct and the entry in the file.
int FindLmStruct(const CHdmStructFile& file, const CString& name) {
    for (INT_PTR i = 0; i < file.m_arrLMStruct.GetSize(); ++i)
        if (file.m_arrLMStruct[i].m_strName.CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

} // namespace

IMPLEMENT_DYNAMIC(CLMStructDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CLMStructDlg, CAcUiDialog)
ON_BN_CLICKED(CLMStructDlg::IDC_LM_NEW, &CLMStructDlg::OnNew)
ON_BN_CLICKED(CLMStructDlg::IDC_LM_DELETE, &CLMStructDlg::OnDelete)
ON_BN_CLICKED(CLMStructDlg::IDC_LM_SAVE, &CLMStructDlg::OnSave)
ON_BN_CLICKED(CLMStructDlg::IDC_LM_OPEN, &CLMStructDlg::OnOpenFile)
ON_BN_CLICKED(CLMStructDlg::IDC_LM_DRAW, &CLMStructDlg::OnDraw)
ON_CBN_SELCHANGE(CLMStructDlg::IDC_LM_TYPE, &CLMStructDlg::OnTypeChosen)
ON_COMMAND(CLMStructDlg::ID_LM_ADD_LAYER, &CLMStructDlg::OnAddLayer)
ON_COMMAND(CLMStructDlg::ID_LM_DELETE_LAYER, &CLMStructDlg::OnDeleteLayer)
ON_NOTIFY(LVN_BEGINLABELEDIT, CLMStructDlg::IDC_LM_NAMES, &CLMStructDlg::OnNameBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CLMStructDlg::IDC_LM_NAMES, &CLMStructDlg::OnNameEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CLMStructDlg::IDC_LM_NAMES, &CLMStructDlg::OnNameChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CLMStructDlg::IDC_LM_LAYERS, &CLMStructDlg::OnParamBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CLMStructDlg::IDC_LM_LAYERS, &CLMStructDlg::OnEndlabeleditListParam)
ON_NOTIFY(LVN_ITEMCHANGED, CLMStructDlg::IDC_LM_LAYERS, &CLMStructDlg::OnParamChanged)
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CLMStructDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CLMStructDlg::CLMStructDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kLmStructResources.Module()) {}

CLMStructDlg::~CLMStructDlg() = default;

// The base class's OnInitDialog runs this exchange, so the list and combo members can be used only
// after that call.
void CLMStructDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LM_NAMES, m_listName);
    DDX_Control(dx, IDC_LM_LAYERS, m_listParam);
    DDX_Control(dx, IDC_LM_TYPE, m_cbType);
}

// Sets up the lists, loads the data and the type library, then selects the structure named by
// m_strName. Outside pick mode the data comes from the project file; in pick mode the dialog shows
// what m_drawFile already holds.
BOOL CLMStructDlg::OnInitDialog() {
    // The name has to be set before the base class's OnInitDialog, which uses it to find the
    // dialog's stored position.
    SetDialogName(kLmDialogKey);
    CAcUiDialog::OnInitDialog();
    structdlg::SetUpList(m_listName);
    structdlg::SetUpList(m_listParam);
    CRect names;
    m_listName.GetClientRect(&names);
    // Column 0 is a narrow column without text; names, thicknesses and layer texts start at column
    // 1, which the handlers below rely on.
    m_listName.InsertColumn(0, L"", LVCFMT_LEFT, 20);
    m_listName.InsertColumn(1, L"结构代号", LVCFMT_LEFT, names.Width() - 20);
    m_listParam.InsertColumn(0, L"", LVCFMT_LEFT, 20);
    m_listParam.InsertColumn(1, L"厚度(m)", LVCFMT_LEFT, 55);
    m_listParam.InsertColumn(2, L"结构层标注文字", LVCFMT_LEFT, 165);

    if (!m_bPick) {
        m_strDataPath = structdlg::StoredDataFolder(*this);
        structdlg::ReadProjectFile(m_drawFile);
    }
    CString userPath, systemPath;
    if (!structdlg::PrepareLibrary(userPath, systemPath)) {
        // Without a library the dialog still opens, but the type list, the names and the layers
        // stay empty.
        KV::ShowMessage(systemPath + L"\n该系统文件被破坏,重装软件可解决问题!", nullptr);
        return TRUE;
    }
    m_library.Load(userPath);
    for (INT_PTR i = 0; i < m_library.m_arrLMStruct.GetSize(); ++i)
        m_cbType.AddString(m_library.m_arrLMStruct[i].m_strName);
    // A type is chosen from the start because OnNew copies its layers and does nothing without
    // one.
    if (m_cbType.GetCount() > 0) m_cbType.SetCurSel(0);

    // A name set by the caller wins; otherwise the first structure of the file is shown.
    if (m_strName.IsEmpty() && m_drawFile.m_arrLMStruct.GetSize() > 0)
        m_strName = m_drawFile.m_arrLMStruct[0].m_strName;
    FillNames();
    for (int row = 0; row < m_listName.GetItemCount(); ++row) {
        if (m_listName.GetItemText(row, 1).CompareNoCase(m_strName) != 0) continue;
        const int found = FindLmStruct(m_drawFile, m_listName.GetItemText(row, 1));
        // The structure is copied before its row is selected, so m_curStruct already matches the
        // row when the selection handler runs.
        if (found >= 0) m_curStruct = m_drawFile.m_arrLMStruct[found];
        structdlg::SelectRow(m_listName, row);
        break;
    }
    FillParams();
    // In pick mode the two buttons change their meaning: saving becomes choosing nothing and
    // drawing becomes confirming. OnSave and OnDraw branch on the same flag.
    if (m_bPick) {
        SetDlgItemText(IDC_LM_SAVE, L"空选择");
        SetDlgItemText(IDC_LM_DRAW, L"确定");
    }
    return TRUE;
}

void CLMStructDlg::FillNames() {
    m_listName.DeleteAllItems();
    for (INT_PTR i = 0; i < m_drawFile.m_arrLMStruct.GetSize(); ++i) {
        const int row = m_listName.InsertItem(static_cast<int>(i), L"");
        m_listName.SetItemText(row, 1, m_drawFile.m_arrLMStruct[i].m_strName);
    }
}

// Shows m_curStruct in the layer list, the reverse of UpdateValue. Cells changed since the last
// UpdateValue are overwritten, so callers that want to keep them must store them first.
void CLMStructDlg::FillParams() {
    m_listParam.DeleteAllItems();
    for (INT_PTR i = 0; i < m_curStruct.m_arrData.GetSize(); ++i) {
        const int row = m_listParam.InsertItem(static_cast<int>(i), L"");
        m_listParam.SetItemText(row, 1, structdlg::CellNumber(m_curStruct.m_arrData[i].dThickness));
        m_listParam.SetItemText(row, 2, m_curStruct.m_arrData[i].strText);
    }
    if (m_listParam.GetItemCount() > 0) structdlg::MarkRow(m_listParam, 0);
}

// Takes the layer list over into m_curStruct and from there into the file's entry of the same
// name. Returns false, with nothing changed, when a thickness cell does not hold a usable number.
bool CLMStructDlg::UpdateValue() {
    UpdateData(TRUE);
    // All thicknesses are checked before the old layers are removed; a bad third row would
    // otherwise leave a structure with only two layers.
    for (int row = 0; row < m_listParam.GetItemCount(); ++row) {
        double thickness = 0;
        if (!ui::CellNumber(m_listParam, row, 1, thickness)) return false;
    }
    m_curStruct.m_arrData.RemoveAll();
    DebugPrintf(L"\n[UpdateValue");
    DebugPrintf(L"\n nane = %s", m_curStruct.m_strName.GetString());
    for (int row = 0; row < m_listParam.GetItemCount(); ++row) {
        LMStructData layer;
        const CString thickness = m_listParam.GetItemText(row, 1);
        layer.dThickness = structdlg::ShownNumber(thickness);
        layer.strText = m_listParam.GetItemText(row, 2);
        m_curStruct.AddData(layer);
        DebugPrintf(L"\n %d = %s", row, thickness.GetString());
    }
    DebugPrintf(L"\n]");
    // A structure that is not in the file, such as one just deleted, is updated in m_curStruct
    // only and is not added again.
    const int found = FindLmStruct(m_drawFile, m_curStruct.m_strName);
    if (found >= 0) m_drawFile.m_arrLMStruct[found] = m_curStruct;
    return true;
}

// False when no type is selected or the library has none of that name; callers then leave the
// current structure alone.
bool CLMStructDlg::SelectedType(CLMStructView& type) const {
    const int sel = m_cbType.GetCurSel();
    if (sel < 0) return false;
    CString chosen;
    m_cbType.GetLBText(sel, chosen);
    return m_library.FindLMStruct(chosen, type);
}

// Replaces the layers but keeps the structure's name. The file's entry follows at the next
// UpdateValue.
void CLMStructDlg::OnTypeChosen() {
    CLMStructView type;
    if (!SelectedType(type)) return;
    m_curStruct.SetData(type.m_arrData);
    FillParams();
}

// Creates a structure with a new name and the layers of the selected library type. The order
// matters: the old structure is stored first, while m_curStruct and the layer list still belong to
// it.
void CLMStructDlg::OnNew() {
    const CString name = structdlg::NewName(m_listName);
    CLMStructView type;
    if (!SelectedType(type)) return;
    CLMStructView created;
    created.SetName(name);
    created.SetData(type.m_arrData);
    // The structure shown so far is stored as its row loses the selection.
    m_listName.SetItemState(-1, 0, LVIS_SELECTED);
    // The entry joins the file before its row is selected, because the selection handler looks the
    // structure up there by name.
    m_drawFile.m_arrLMStruct.Add(created);
    m_curStruct = created;
    const int row = m_listName.InsertItem(m_listName.GetItemCount(), L"");
    m_listName.SetItemText(row, 1, name);
    FillParams();
    // The row needs its name by now, since the handler reads it from column 1.
    structdlg::SelectRow(m_listName, row);
}

// The entry leaves the file before its row leaves the list. If removing the row sets off the
// selection handler, its UpdateValue no longer finds the entry and cannot write it back.
void CLMStructDlg::OnDelete() {
    m_curStruct.m_arrData.RemoveAll();
    m_listParam.DeleteAllItems();
    const int found = FindLmStruct(m_drawFile, m_curStruct.m_strName);
    if (found >= 0) m_drawFile.m_arrLMStruct.RemoveAt(found);
    POSITION pos = m_listName.GetFirstSelectedItemPosition();
    if (pos != nullptr) m_listName.DelItem(m_listName.GetNextSelectedItem(pos));
}

void CLMStructDlg::OnSave() {
    if (m_bPick) {
        // In pick mode an empty name closed with IDOK tells the caller that no structure is
        // wanted.
        m_strName.Empty();
        EndDialog(IDOK);
        return;
    }
    // Open cell edits are ended before the rows are counted and read.
    m_listName.EndEdit();
    m_listParam.EndEdit();
    if (m_listName.GetItemCount() == 0) {
        KV::ShowMessage(L"操作错误：您没有建立任何结构名称,因此不能保存数据。\n请点击“新建”按钮建立一种结构名称后重试。",
                        nullptr);
        return;
    }
    if (m_listParam.GetItemCount() == 0) {
        KV::ShowMessage(kLmNoLayers, nullptr);
        return;
    }
    CString path;
    if (!structdlg::ChooseSaveFile(*this, m_strDataPath, path)) return;
    // The file object receives the shown layers only through UpdateValue, so this has to come
    // before the saving. A cancelled file choice or a bad cell ends here without writing.
    if (!UpdateValue()) return;
    structdlg::SaveDataFile(*this, m_drawFile, path, m_strDataPath);
}

// Loads the chosen file, remembers its folder and shows its first structure. Cancelling the choice
// leaves data and lists as they are.
void CLMStructDlg::OnOpenFile() {
    CString path;
    if (!structdlg::ChooseOpenFile(*this, m_strDataPath, path)) return;
    m_drawFile.Load(path);
    structdlg::KeepDataFolder(*this, path, m_strDataPath);
    FillNames();
    if (m_drawFile.m_arrLMStruct.GetSize() == 0) return;
    // m_curStruct and the layer list are brought to the new file before the row is selected, so
    // they no longer hold layers from the previous one.
    m_curStruct = m_drawFile.m_arrLMStruct[0];
    FillParams();
    structdlg::SelectRow(m_listName, 0);
}

// In pick mode this returns the marked structure's name to the caller; otherwise it asks for a
// base point and draws the current structure there. Both paths first take over the edited cells
// and stop if one is bad.
void CLMStructDlg::OnDraw() {
    m_listName.EndEdit();
    m_listParam.EndEdit();
    if (!UpdateValue()) return;
    if (m_bPick) {
        const int row = m_listName.GetSelectionMark();
        // The mark can be -1 or lie past the last row after deletions; the name is then empty, the
        // same answer as choosing nothing.
        m_strName = row >= 0 && row < m_listName.GetItemCount() ? m_listName.GetItemText(row, 1) : CString();
        EndDialog(IDOK);
        return;
    }
    if (m_listParam.GetItemCount() == 0) {
        KV::ShowMessage(kLmNoLayers, nullptr);
        return;
    }
    // Hands the input to the AutoCAD editor so that a point can be picked while the dialog is
    // open. Each path from here on has to complete the command again.
    BeginEditorCommand();
    Tarvel::CAcUiPrPoint prompt(L"\n指定基点:", nullptr);
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) {
        // Without a point the dialog comes back as it was.
        CompleteEditorCommand();
        return;
    }
    m_curStruct.Draw(prompt.value());
    // FALSE keeps the dialog from being shown again, since it closes right after the drawing.
    CompleteEditorCommand(FALSE);
    EndDialog(IDOK);
}

// Left empty so that Enter, which arrives as IDOK, does not close the dialog in the middle of an
// entry. The buttons close it through EndDialog.
void CLMStructDlg::OnOK() {}

// The new layer exists only as a row with thickness 0.00 and a default text until UpdateValue
// takes it over.
void CLMStructDlg::OnAddLayer() {
    const int row = m_listParam.InsertItem(m_listParam.GetItemCount(), L"");
    m_listParam.SetItemText(row, 1, L"0.00");
    m_listParam.SetItemText(row, 2, L"碾压路床");
    structdlg::MarkRow(m_listParam, row);
}

// Like adding, this changes only the list; m_curStruct keeps its layers until the next
// UpdateValue.
void CLMStructDlg::OnDeleteLayer() {
    m_listParam.DelItem(-1);
}

void CLMStructDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    // Clicks for which no rows menu is shown go on to the base class.
    if (!structdlg::ShowRowsMenu(*this, m_listParam, wnd, point, ID_LM_ADD_LAYER, ID_LM_DELETE_LAYER)) CAcUiDialog::OnContextMenu(wnd, point);
}

void CLMStructDlg::OnNameBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    structdlg::BeginNameEdit(m_listName, *reinterpret_cast<NMLVDISPINFO*>(header));
}

// A rename has to reach the row, the file's entry and m_curStruct. If m_curStruct kept the old
// name, UpdateValue would no longer find the entry and later layer edits would not get into the
// file.
void CLMStructDlg::OnNameEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto& info = *reinterpret_cast<NMLVDISPINFO*>(header);
    CString name, old;
    if (!structdlg::EndNameEdit(m_listName, info, name, old)) return;
    const int row = info.item.iItem, column = info.item.iSubItem;
    DebugPrintf(L"\n 结束修改名称 = [%d.%d,%s]", row, column, name.GetString());
    // The old name is compared exactly here, case included, unlike in FindLmStruct.
    for (INT_PTR i = 0; i < m_drawFile.m_arrLMStruct.GetSize(); ++i)
        if (m_drawFile.m_arrLMStruct[i].m_strName == old) m_drawFile.m_arrLMStruct[i].m_strName = name;
    if (m_curStruct.m_strName == old) m_curStruct.m_strName = name;
    m_listName.SetItemText(row, 1, name);
}

// Moving the selection brings one notification for the row that loses it and one for the row that
// gains it. The first stores the shown layers under the old structure, the second loads the new
// one.
void CLMStructDlg::OnNameChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    // Changes other than of state, such as a new cell text, must not store or reload anything, and
    // a negative index has no row to read.
    if ((nm->uChanged & LVIF_STATE) == 0 || nm->iItem < 0) return;
    const CString name = m_listName.GetItemText(nm->iItem, 1);
    if (structdlg::Deselected(*nm)) {
        DebugPrintf(L"\n 项目改变前面 = [%d,%d,%s]", nm->iItem, nm->iSubItem, name.GetString());
        UpdateValue();
    } else if (structdlg::NewlySelected(*nm)) {
        DebugPrintf(L"\n 项目改变后面 = [%d,%d.%s]", nm->iItem, nm->iSubItem, name.GetString());
        // The lookup goes by the row's name, not its index, so the list and the file need not be
        // in the same order.
        const int found = FindLmStruct(m_drawFile, name);
        if (found < 0) return;
        m_curStruct = m_drawFile.m_arrLMStruct[found];
        FillParams();
        structdlg::MarkRow(m_listName, nm->iItem);
    }
}

void CLMStructDlg::OnParamBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // Only thickness and layer text can be edited; column 0 holds no data.
    if (column != 1 && column != 2) return;
    const CString text = m_listParam.GetItemText(row, column);
    CSuperEdit* edit = m_listParam.ShowInPlaceEdit(row, column, text);
    // The thickness cell gets numeric input starting from the shown number, while the layer text
    // stays free.
    if (edit != nullptr && column == 1)
        edit->SetInputFloat(structdlg::ShownNumber(text), 0, 1e30, 0, 1, nullptr);
}

void CLMStructDlg::OnEndlabeleditListParam(NMHDR* header, LRESULT* result) {
    *result = 0;
    DebugPrintf(L"\n OnEndlabeleditListParam");
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means that the edit was cancelled, so the cell keeps its content. The row is
    // checked as well, because it may be gone by the time the edit ends.
    if (row < 0 || row >= m_listParam.GetItemCount() || column < 1 || info->item.pszText == nullptr) return;
    // Only the cell changes here; the number is checked and stored later by UpdateValue.
    m_listParam.SetItemText(row, column, info->item.pszText);
}

void CLMStructDlg::OnParamChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (structdlg::NewlySelected(*nm)) structdlg::MarkRow(m_listParam, nm->iItem);
}

// TRUE tells AutoCAD to leave the keyboard focus with the dialog; otherwise it could pass to the
// drawing window while a cell is being edited.
LRESULT CLMStructDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
