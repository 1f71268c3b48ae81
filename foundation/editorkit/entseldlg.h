// The entity selection dialog: one of the suite's civil entities of a class,
// picked in the drawing or chosen by name from a list (name, description,
// the class's icon, a pick button); and the functions that combine the
// pickfirst set, a command-line pick and the dialog into one call.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

class AcRxClass;

namespace Tarvel {

class CCivilUiDlgSelectEntity : public CAcUiDialog {
    DECLARE_DYNAMIC(CCivilUiDlgSelectEntity)
public:
    enum { IDD = 214, IDC_ENTITY_LIST = 209, IDC_PICK = 222 };

    // The class's entities of model space are offered.
    CCivilUiDlgSelectEntity(AcRxClass* cls, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    // The candidates are offered (copied), under the title.
    CCivilUiDlgSelectEntity(AcRxClass* cls, const AcDbObjectIdArray& candidates, CWnd* parent = nullptr,
                            HINSTANCE resources = nullptr);
    ~CCivilUiDlgSelectEntity() override;

    // In: the row to select first; out after IDOK: the chosen entity.
    AcDbObjectId m_selectedId;
    CString m_title;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The pick button: the user picks an entity of the class in the drawing.
    void OnPick();
    // The dialog keeps the focus while it is shown.
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;

    // The rows' entities, in list order.
    AcDbObjectIdArray ListedIds() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    // Selects and focuses the row of the entity; false when none has it.
    bool SelectRow(const AcDbObjectId& id);

    CListCtrl m_list;
    CAcUiPickButton m_pick;
    CImageList m_images;
    AcRxClass* m_class;
    AcDbObjectIdArray m_candidates;
    CString m_displayName;
};

// One entity of the class: the single entity of the pickfirst set, or the
// single one of the drawing, or the one the user picks (Enter at the
// prompt opens the list). False when nothing was chosen or the drawing has
// none ("\n图面上未发现可用的%s。").
bool selectEntityOfClass(AcRxClass* cls, AcDbObjectId& id);
// With the flag, selectEntityOfClass; without, the list with `id`
// preselected (true on OK).
bool selectEntityOfClassEx(AcRxClass* cls, AcDbObjectId& id, bool usePickfirstAndPrompts);
// The list of the candidates under the title, `id` preselected; true on OK.
bool selectFromCandidates(const wchar_t* title, AcRxClass* cls, const AcDbObjectIdArray& candidates,
                          AcDbObjectId& id);

} // namespace Tarvel

#pragma GCC visibility pop
