// The extended-data removal dialog and the replacement of text styles.
#include "setupdesk/tools/drawtools.h"

#include "drafting/dims.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/texts.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"
#include "ui/controls.h"
#include "win/msgbox.h"

#include <vector>

namespace {

// Strips chosen groups of extended data from picked entities and gives texts another text style.
// The removal dialog stays open and handles one selection after another, lending the screen to the
// editor for each. ReplaceTextStyle gathers texts by a free pick or by the type and layer of a
// model text, then takes the new style from a second picked text; its T answer opens the style
// dialog, which hands names to ReplaceStyleOfTexts for a search of the whole drawing. Both routes
// end in SetStyle, and TakeIds turns each selection set into ids and frees it first.
constexpr const wchar_t* kCaption = L"Tarvel提示";
// In a selection filter a comma separates alternatives, so this one string lets through
// single-line and multiline texts.
constexpr const wchar_t* kTextTypes = L"text,mtext";
using namespace platform::dialogstyle;

// The source list has LBS_EXTENDEDSEL and the target list has not. CTxtStyleDlg depends on this:
// it uses SetSel, GetSelCount and GetSelItems on the first and SetCurSel and GetCurSel on the
// second, and these calls fail on a list box of the other kind.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CEntityDataDelDlg::IDD,
          .caption = L"实体扩展数据删除",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 190, 90},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CEntityDataDelDlg::IDC_STAKES, L"Button", L"取消DOZI＊(桩号定义)", kCheck, {10, 8, 170, 12}},
               {CEntityDataDelDlg::IDC_CURVES,
                L"Button",
                L"取消KVVRHHQX＊(缓和曲线定义)",
                kCheck,
                {10, 24, 170, 12}},
               {CEntityDataDelDlg::IDC_ROAD,
                L"Button",
                L"取消VORLZYXX(道路专业信息)",
                kCheck,
                {10, 40, 170, 12}},
               {IDOK, L"Button", L"选择实体", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {30, 66, 55, 14}},
               {IDCANCEL, L"Button", L"退出", kChild | WS_TABSTOP | BS_PUSHBUTTON, {105, 66, 55, 14}}}},
         {.id = CTxtStyleDlg::IDD,
          .caption = L"字型样式替换",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 200, 150},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{static_cast<UINT>(-1), L"Static", L"字型样式:", kChild | SS_LEFT, {8, 6, 80, 8}},
               {CTxtStyleDlg::IDC_SOURCES,
                L"ListBox",
                L"",
                kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY,
                {8, 16, 85, 105}},
               {static_cast<UINT>(-1), L"Static", L"目标样式:", kChild | SS_LEFT, {107, 6, 80, 8}},
               {CTxtStyleDlg::IDC_TARGET,
                L"ListBox",
                L"",
                kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY,
                {107, 16, 85, 105}},
               {IDOK, L"Button", L"替换", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {40, 128, 50, 14}},
               {IDCANCEL, L"Button", L"退出", kChild | WS_TABSTOP | BS_PUSHBUTTON, {110, 128, 50, 14}}}}},
});

// The application-name patterns of the boxes, in the dialog's order.
constexpr const wchar_t* kStakePattern = L"DOZI*";
constexpr const wchar_t* kCurvePattern = L"KVVRHHQX*";
// No asterisk here, unlike the two patterns above; the label of this box shows a single name too.
constexpr const wchar_t* kRoadPattern = L"VORLZYXX";

// The entity names of a selection set, which is freed.
std::vector<AcDbObjectId> TakeIds(ads_name set) {
    // Call it only after acedSSGet has returned RTNORM, and do not use the set afterwards.
    std::vector<AcDbObjectId> ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name one;
        AcDbObjectId id;
        // A name that gives no id is skipped, so the result can be shorter than the set.
        if (acedSSName(set, i, one) == RTNORM && acdbGetObjectId(id, one) == Acad::eOk) ids.push_back(id);
    }
    acedSSFree(set);
    return ids;
}

// Builds the type condition and, when a layer is given, a second one for group 8.
// TextFilter(L"TEXT", L"A") yields (0 . "TEXT") (8 . "A"), and both must hold for an entity to
// pass. RTDXF0 stands for group 0 because a plain 0 would end the argument list of acutBuildList.
modulekit::RbChain TextFilter(const wchar_t* type = kTextTypes, const wchar_t* layer = nullptr) {
    modulekit::RbList filter;
    filter.Add(acutBuildList(RTDXF0, type, 0));
    if (layer) filter.Add(acutBuildList(8, layer, 0));
    return filter.Take();
}

// The text style of a text or multiline text; null for other entities.
AcDbObjectId StyleOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
    // AcDbText and AcDbMText are unrelated below AcDbEntity, so each needs its own cast.
    if (auto* text = AcDbText::cast(entity.object())) return text->textStyle();
    if (auto* mtext = AcDbMText::cast(entity.object())) return mtext->textStyle();
    return AcDbObjectId::kNull;
}

// Gives each text the style; entities that cannot be opened are skipped.
int SetStyle(const std::vector<AcDbObjectId>& ids, AcDbObjectId style) {
    // Counts the texts that accepted the style. An id listed twice is set twice to the same style,
    // which changes nothing more in the drawing but counts twice.
    int changed = 0;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk) continue;
        if (auto* text = AcDbText::cast(entity.object())) {
            if (text->setTextStyle(style) == Acad::eOk) ++changed;
        } else if (auto* mtext = AcDbMText::cast(entity.object())) {
            if (mtext->setTextStyle(style) == Acad::eOk) ++changed;
        }
    }
    return changed;
}

// An entity that cannot be opened for reading counts as no text, so the callers treat it like a
// pick of another kind.
bool IsTextKind(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    return entity.openStatus() == Acad::eOk &&
           (AcDbText::cast(entity.object()) || AcDbMText::cast(entity.object()));
}

} // namespace

// --- CEntityDataDelDlg -------------------------------------------------------

CEntityDataDelDlg::CEntityDataDelDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

// The dialog name is set first because the stored box states are read under it.
BOOL CEntityDataDelDlg::OnInitDialog() {
    SetDialogName(L"setupdesk:CEntityDataDelDlg");
    CAcUiDialog::OnInitDialog();
    // Each row holds a reference to its member, so the loop below writes straight into the
    // members. A value that was never stored leaves the member as it was.
    struct Stored {
        const wchar_t* name;
        BOOL& box;
    } stored[] = {{L"m_BDLZH", m_BDLZH}, {L"m_BKVVRHYQX", m_BKVVRHYQX}, {L"m_BVORLZYXX", m_BVORLZYXX}};
    for (Stored& one : stored)
        if (DWORD value = 0; GetDialogData(one.name, value)) one.box = value != 0;
    // Without this the boxes would still show the states from before the stored values were read.
    UpdateData(FALSE);
    return TRUE;
}

// Serves both directions: UpdateData(FALSE) fills the boxes from the members and UpdateData(TRUE)
// reads them back.
void CEntityDataDelDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_STAKES, m_BDLZH);
    DDX_Check(dx, IDC_CURVES, m_BKVVRHYQX);
    DDX_Check(dx, IDC_ROAD, m_BVORLZYXX);
}

// Does not call the base class, so the dialog stays open after a removal and the user can go on
// with the next selection; the exit button ends it.
void CEntityDataDelDlg::OnOK() {
    UpdateData(TRUE);
    std::vector<const wchar_t*> patterns;
    if (m_BDLZH) patterns.push_back(kStakePattern);
    if (m_BKVVRHYQX) patterns.push_back(kCurvePattern);
    if (m_BVORLZYXX) patterns.push_back(kRoadPattern);
    if (patterns.empty()) {
        ::MessageBox(GetSafeHwnd(), L"请选择要取消的项", L"", MB_OK);
        return;
    }
    // Hides the dialog and lets the editor take the pick. Every path from here must reach
    // CompleteEditorCommand, which brings the dialog back, so there is no return in between.
    BeginEditorCommand();
    // Starts again for each selection; a cancelled pick leaves it at 0.
    m_removedFrom = 0;
    acutPrintf(L"\n 请选择实体:");
    ads_name set;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, set) == RTNORM) {
        for (const AcDbObjectId& id : TakeIds(set)) {
            OxData data(id);
            // Every ticked pattern is applied to an entity before the next one is taken, so three
            // ticked boxes and ten entities make thirty calls.
            for (const wchar_t* pattern : patterns) {
                CStringArray names;
                data.DeleteXData(pattern, names);
            }
            ++m_removedFrom;
        }
        acutPrintf(L"\n操作成功!!!");
    }
    CompleteEditorCommand();
    // The states are kept after a cancelled pick as well, but not when no box was ticked, since
    // that case returned earlier.
    SetDialogData(L"m_BDLZH", static_cast<DWORD>(m_BDLZH ? 1 : 0));
    SetDialogData(L"m_BKVVRHYQX", static_cast<DWORD>(m_BKVVRHYQX ? 1 : 0));
    SetDialogData(L"m_BVORLZYXX", static_cast<DWORD>(m_BVORLZYXX ? 1 : 0));
}

// --- CTxtStyleDlg --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTxtStyleDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CTxtStyleDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CTxtStyleDlg::CTxtStyleDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// TRUE keeps the keyboard focus in the dialog when the mouse moves over the drawing window.
LRESULT CTxtStyleDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CTxtStyleDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CStringArray names;
    DL::GetAllTextStyle(names);
    auto* sources = static_cast<CListBox*>(GetDlgItem(IDC_SOURCES));
    auto* target = static_cast<CListBox*>(GetDlgItem(IDC_TARGET));
    if (!sources || !target) return TRUE;
    // Both lists sort their rows, so a row number says nothing about the place of a name in this
    // array.
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        sources->AddString(names[i]);
        target->AddString(names[i]);
    }
    // The first row is selected in both lists, so they start out on the same style.
    if (sources->GetCount() > 0) sources->SetSel(0, TRUE);
    if (target->GetCount() > 0) target->SetCurSel(0);
    return TRUE;
}

void CTxtStyleDlg::OnOK() {
    auto* sources = static_cast<CListBox*>(GetDlgItem(IDC_SOURCES));
    auto* target = static_cast<CListBox*>(GetDlgItem(IDC_TARGET));
    const int count = sources ? sources->GetSelCount() : 0;
    // Covers an empty selection, a missing control and the negative error value of GetSelCount.
    if (count <= 0) {
        ::MessageBox(GetSafeHwnd(), L"请选择字型样式。", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int chosen = target ? target->GetCurSel() : LB_ERR;
    if (chosen == LB_ERR) {
        ::MessageBox(GetSafeHwnd(), L"请选择目标样式。", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::vector<int> rows(static_cast<size_t>(count));
    sources->GetSelItems(count, rows.data());
    CStringArray names;
    // Rows are positions in the sorted list, so the names are read back from the list itself.
    for (int row : rows) {
        CString name;
        sources->GetText(row, name);
        names.Add(name);
    }
    CString targetName;
    target->GetText(chosen, targetName);
    // The names are copied out of the controls before the dialog ends, so the replacement works on
    // strings alone.
    CAcUiDialog::OnOK();
    m_changed = setupdesk::ReplaceStyleOfTexts(names, targetName);
}

namespace setupdesk {

// Returns the number of texts changed, and 0 when the target style is unknown, no source is given
// or no text matches.
int ReplaceStyleOfTexts(const CStringArray& sources, const wchar_t* target) {
    AcDbObjectId style;
    if (KV::GetTxtStyleIDbyName(target, style) != Acad::eOk || style.isNull() || sources.GetSize() == 0)
        return 0;
    // Joined with commas the names act as alternatives: "A" and "B" become "A,B", which matches
    // texts of either style.
    CString list;
    for (INT_PTR i = 0; i < sources.GetSize(); ++i)
        list += (i ? L"," : L"") + sources[i];
    modulekit::RbChain filter = TextFilter();
    // TextFilter without a layer is a single node, so its rbnext is free for the style condition.
    // With a layer this assignment would cut off the layer node.
    filter->rbnext = acutBuildList(7, list.GetString(), 0);
    ads_name set;
    // The X mode searches the whole drawing without asking the user.
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return 0;
    return SetStyle(TakeIds(set), style);
}

int ReplaceTextStyle(HINSTANCE resources) {
    // Null input is not forbidden, so Enter comes back as RTNONE and leads to the free pick below.
    acedInitGet(0, L"S s T t");
    wchar_t keyword[32] = {};
    const int answer = acedGetKword(L"\n选择某类文本(S)或[根据字型样式替换(T)]<选择文本>", keyword, 32);
    std::vector<AcDbObjectId> chosen;
    ads_name set;
    if (answer == RTNONE) {
        modulekit::RbChain filter = TextFilter();
        acutPrintf(L"\n选择文本:");
        if (acedSSGet(nullptr, nullptr, nullptr, filter.get(), set) != RTNORM) return RTNORM;
        chosen = TakeIds(set);
    } else if (answer == RTNORM && CString(keyword).CompareNoCase(L"S") == 0) {
        modulekit::RbChain types = TextFilter();
        CString none;
        AcDbObjectId model;
        AcGePoint3d at;
        // The filter limits what can be picked, and IsTextKind then confirms that the entity opens
        // and is a text.
        if (DL::mentsel(L"\n选择某类实体中的任一个:", none, types.get(), model, at) != 2 ||
            !IsTextKind(model))
            return RTNORM;
        // Group 0 of the model gives its type and group 8 its layer; together they form the filter
        // for the next selection.
        CString type, layer;
        OxData data(model);
        data.GetxData(L"", 0, type);
        data.GetxData(L"", 8, layer);
        acutPrintf(L"\n过滤%s层的%s实体, 请选择:", layer.GetString(), type.GetString());
        modulekit::RbChain filter = TextFilter(type, layer);
        acutPrintf(L"\n选择文本:");
        if (acedSSGet(nullptr, nullptr, nullptr, filter.get(), set) != RTNORM) return RTNORM;
        chosen = TakeIds(set);
        // The model is changed too, even if the user did not pick it again. If the selection holds
        // it already, it is merely set twice.
        chosen.push_back(model);
    } else if (answer == RTNORM && CString(keyword).CompareNoCase(L"T") == 0) {
        // Lives until the return of this branch, so the module's resources are in force while the
        // dialog runs. The dialog does the replacement in its own OnOK, which is why the target
        // question below is skipped.
        CAcModuleResourceOverride override;
        CTxtStyleDlg(acedGetAcadFrame(), resources).DoModal();
        return RTNORM;
    } else {
        return RTNORM;
    }
    if (chosen.empty()) return RTNORM;

    // Only a picked text ends the loop with a style. Another kind of entity or a keyword asks
    // again, and any other answer returns with the gathered texts unchanged.
    AcDbObjectId style;
    for (;;) {
        // Any entity is taken so that a pick of another kind can be told
        // from a pick that hits nothing.
        CString none;
        AcDbObjectId model;
        AcGePoint3d at;
        const int picked = DL::mentsel(L"\n选择目标文本:", none, nullptr, model, at);
        if (picked == 2 && IsTextKind(model)) {
            style = StyleOf(model);
            break;
        }
        if (picked == 2 || picked == 1) { // another kind of entity, or a keyword
            acutPrintf(L"\n没有选中实体,请重新选择.");
            continue;
        }
        return RTNORM;
    }
    SetStyle(chosen, style);
    return RTNORM;
}

} // namespace setupdesk
