// The entity selection dialog and the combined selection of one civil
// entity of a class.
#include "editorkit/entseldlg.h"

#include "dbframe/civilentity.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/resbuflist.h"
#include "dbframe/sysvars.h"
#include "editorkit/promptfuncs.h"
#include "editorkit/selset.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

namespace Tarvel {

namespace {

using platform::dialogstyle::kChild;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CCivilUiDlgSelectEntity::IDD,
          .caption = L"选择一个%s",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 245, 169},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {
                  {CCivilUiDlgSelectEntity::IDC_ENTITY_LIST,
                   L"SysListView32",
                   L"",
                   kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                   {7, 7, 210, 134}},
                  {CCivilUiDlgSelectEntity::IDC_PICK,
                   L"Button",
                   L"",
                   kChild | WS_TABSTOP | BS_OWNERDRAW,
                   {221, 7, 17, 14}},
                  {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {130, 149, 52, 13}},
                  {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {186, 149, 52, 13}},
              }}},
});

CString displayNameOf(AcRxClass* cls) {
    CString name;
    if (cls) getClassDisplayName(cls, name);
    return name;
}

// The filter on the class's DXF name.
CResbufList classFilter(AcRxClass* cls) {
    return CResbufList(acutBuildList(RTDXF0, cls && cls->dxfName() ? cls->dxfName() : L"", 0));
}

// The resource scope is a local object, so it stays in force for the whole modal run and ends only
// after DoModal has returned.
INT_PTR runDialog(CCivilUiDlgSelectEntity& dialog) {
    platform::ResourceModuleScope resources(platform::ThisModule());
    return dialog.DoModal();
}

} // namespace

IMPLEMENT_DYNAMIC(CCivilUiDlgSelectEntity, CAcUiDialog)

BEGIN_MESSAGE_MAP(CCivilUiDlgSelectEntity, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CCivilUiDlgSelectEntity::OnAcadKeepFocus)
ON_BN_CLICKED(CCivilUiDlgSelectEntity::IDC_PICK, &CCivilUiDlgSelectEntity::OnPick)
END_MESSAGE_MAP()

CCivilUiDlgSelectEntity::CCivilUiDlgSelectEntity(AcRxClass* cls, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_class(cls), m_displayName(displayNameOf(cls)) {
    m_candidates.setGrowLength(8);
}

// An empty candidates array does not mean an empty choice: OnInitDialog then falls back to the
// class's entities in model space and to the caption built from the class name.
CCivilUiDlgSelectEntity::CCivilUiDlgSelectEntity(AcRxClass* cls, const AcDbObjectIdArray& candidates,
                                                 CWnd* parent, HINSTANCE resources)
    : CCivilUiDlgSelectEntity(cls, parent, resources) {
    m_candidates = candidates;
}

CCivilUiDlgSelectEntity::~CCivilUiDlgSelectEntity() = default;

void CCivilUiDlgSelectEntity::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ENTITY_LIST, m_list);
    DDX_Control(dx, IDC_PICK, m_pick);
}

// TRUE asks the host to leave the keyboard focus with the dialog instead of taking it back to the
// drawing.
LRESULT CCivilUiDlgSelectEntity::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CCivilUiDlgSelectEntity::OnInitDialog() {
    SetDialogName(L"CCivilUiDlgSelectEntity");
    CAcUiDialog::OnInitDialog();

    // m_title counts only when there are candidates. Otherwise the caption from the dialog
    // template serves as a format string, and its %s takes the display name of the class.
    if (!m_candidates.isEmpty()) {
        SetWindowText(m_title);
    } else {
        CString caption;
        GetWindowText(caption);
        CString title;
        title.Format(caption, static_cast<const wchar_t*>(m_displayName));
        SetWindowText(title);
    }

    m_pick.AutoLoad();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT);
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1);
    if (HICON icon = getClassIcon(m_class)) m_images.Add(icon);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.InsertColumn(0, L"名称", LVCFMT_LEFT, 120);
    m_list.InsertColumn(1, L"描述", LVCFMT_LEFT, 180);

    // Works on a copy, so the scan below adds to entries and leaves m_candidates as the caller
    // gave it. With no candidates and no class the list stays empty.
    AcDbObjectIdArray entries = m_candidates;
    if (entries.isEmpty() && m_class) {
        // The class's entities of model space.
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTableRecord* space = nullptr;
        if (db && acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
            AcDbBlockTableRecordIterator* it = nullptr;
            space->newIterator(it);
            for (; it && !it->done(); it->step()) {
                AcDbEntity* entity = nullptr;
                // The continue still runs the loop's step, so an entity that cannot be opened is
                // passed over and the scan goes on.
                if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
                // Only the id is kept and the entity is closed at once; the loop below opens it
                // again by that id.
                if (entity->isKindOf(m_class)) entries.append(entity->objectId());
                entity->close();
            }
            delete it;
            space->close();
        }
    }
    for (int i = 0; i < entries.length(); ++i) {
        CCivilDbEntity* entity = nullptr;
        // The open is typed, so an id whose object is not a CCivilDbEntity fails here and gets no
        // row, just like an object that cannot be opened.
        if (acdbOpenObject(entity, entries[i], AcDb::kForRead) != Acad::eOk) continue;
        // Name and description are copied into strings before close(), because the entity must not
        // be used after it.
        CString name = entity->GetName();
        const CString description = entity->GetDescription();
        entity->close();
        name.Trim();
        // An entity whose name is blank after trimming gets no row. It cannot be chosen in this
        // dialog, and picking it in the drawing leads to the message in OnPick.
        if (name.IsEmpty()) continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), name, 0);
        m_list.SetItemText(row, 1, description);
        // The row carries its own id, because row numbers and positions in entries drift apart
        // when entries are skipped. With A, nameless B and C, row 1 is C although C is entries[2].
        m_list.SetItemData(row, static_cast<DWORD_PTR>(entries[i].asOldId()));
    }
    // The caller's previous choice is selected first. If it is null or not listed, the first row
    // is selected, so OK works at once unless the list is empty.
    if (!SelectRow(m_selectedId) && m_list.GetItemCount() > 0) {
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(0, FALSE);
    }
    return TRUE;
}

// Rebuilds the ids from the item data in row order, so an index into the result is also a row
// number. SelectRow and OnOK both rely on this.
AcDbObjectIdArray CCivilUiDlgSelectEntity::ListedIds() const {
    AcDbObjectIdArray ids;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        AcDbObjectId id;
        id.setFromOldId(static_cast<std::intptr_t>(m_list.GetItemData(row)));
        ids.append(id);
    }
    return ids;
}

// Returns false for a null or unlisted id and then leaves the present selection alone. The list is
// single-selection, so selecting the found row releases the earlier one.
bool CCivilUiDlgSelectEntity::SelectRow(const AcDbObjectId& id) {
    if (id.isNull()) return false;
    const AcDbObjectIdArray ids = ListedIds();
    for (int row = 0; row < ids.length(); ++row) {
        if (ids[row] != id) continue;
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(row, FALSE);
        return true;
    }
    return false;
}

void CCivilUiDlgSelectEntity::OnPick() {
    // The dialog has to give way to the drawing editor while the user picks. CompleteEditorCommand
    // must follow on every path, which is why it comes before the status is tested.
    BeginEditorCommand();
    CString prompt;
    prompt.Format(L"\n选择%s", static_cast<const wchar_t*>(m_displayName));
    const CResbufList filter = classFilter(m_class);
    AcDbObjectId picked;
    AcGePoint3d at;
    const CAcUiPrBase::Status status = selectEntity(prompt, filter.data(), picked, at);
    CompleteEditorCommand(TRUE);
    // A cancelled or empty pick is no error: the dialog returns with its selection unchanged and
    // shows no message.
    if (status != CAcUiPrBase::kNormal) return;
    if (SelectRow(picked)) return;
    CString message;
    message.Format(L"错误: 所选%s不在列表中。", static_cast<const wchar_t*>(m_displayName));
    MessageBox(message, nullptr, MB_OK | MB_ICONWARNING);
}

// Without a selected row the dialog stays open, as EndDialog is not reached; IDOK therefore means
// that m_selectedId was taken from a row.
void CCivilUiDlgSelectEntity::OnOK() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        CString message;
        message.Format(L"\n请选择一个%s！", static_cast<const wchar_t*>(m_displayName));
        MessageBox(message, nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    m_selectedId = ListedIds()[row];
    EndDialog(IDOK);
}

// id works both ways: on entry it names the row to preselect, and it is overwritten only when the
// user confirms. With the flag set the dialog is not opened directly; selectEntityOfClass decides
// whether it is needed.
bool selectEntityOfClassEx(AcRxClass* cls, AcDbObjectId& id, bool usePickfirstAndPrompts) {
    if (usePickfirstAndPrompts) return selectEntityOfClass(cls, id);
    CCivilUiDlgSelectEntity dialog(cls, acedGetAcadFrame(), platform::ThisModule());
    dialog.m_selectedId = id;
    if (runDialog(dialog) != IDOK) return false;
    id = dialog.m_selectedId;
    return true;
}

bool selectFromCandidates(const wchar_t* title, AcRxClass* cls, const AcDbObjectIdArray& candidates,
                          AcDbObjectId& id) {
    CCivilUiDlgSelectEntity dialog(cls, candidates, acedGetAcadFrame(), platform::ThisModule());
    dialog.m_title = title ? title : L"";
    dialog.m_selectedId = id;
    if (runDialog(dialog) != IDOK) return false;
    id = dialog.m_selectedId;
    return true;
}

// Tries the cheapest answer first: a single preselected entity, then the only entity found in the
// graph, then a pick in the drawing, and the dialog only if the user presses Enter. id is
// untouched when false is returned.
bool selectEntityOfClass(AcRxClass* cls, AcDbObjectId& id) {
    const CResbufList filter = classFilter(cls);
    {
        CAcSelSet implied;
        const bool one =
            implied.impliedSelect(filter.data()) == CAcSelSet::kSelected && implied.length() == 1;
        AcDbObjectIdArray ids;
        if (one) implied.asArray(ids);
        // The preselection is cleared whether or not it was usable. The ids were copied out before
        // this, so the result does not depend on it.
        SetPickfirstSelection(nullptr);
        if (one && ids.length() == 1) {
            id = ids[0];
            return true;
        }
    }

    const CString displayName = displayNameOf(cls);
    AcDbObjectIdArray found;
    // The objects come from the relation graph, while the dialog scans model space, so the two can
    // differ. Without a graph, found stays empty and the user is told that nothing is available.
    if (CObjRelGraph* graph = getObjRelGraph(acdbHostApplicationServices()->workingDatabase()))
        graph->GetObjects(found, cls, false);
    if (found.isEmpty()) {
        acutPrintf(L"\n图面上未发现可用的%s。", static_cast<const wchar_t*>(displayName));
        return false;
    }
    if (found.length() == 1) {
        id = found[0];
        return true;
    }

    CString prompt;
    prompt.Format(L"\n选择%s或 <回车从列表选择>", static_cast<const wchar_t*>(displayName));
    AcDbObjectId picked;
    AcGePoint3d at;
    const CAcUiPrBase::Status status = selectEntity(prompt, filter.data(), picked, at);
    if (status == CAcUiPrBase::kNormal) {
        id = picked;
        return true;
    }
    // kNone is the bare Enter offered in the prompt; other outcomes, such as a cancel, end the
    // selection.
    if (status != CAcUiPrBase::kNone) return false;
    // Passing false opens the dialog directly. Passing true would lead straight back into this
    // function.
    return selectEntityOfClassEx(cls, id, false);
}

} // namespace Tarvel
