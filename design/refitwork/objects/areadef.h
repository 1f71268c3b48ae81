// Defining rebuild areas: the dialog that chooses the type and the ways of
// making the boundaries (points picked inside closed regions, closed curves
// copied — the P way —, or one region of selected entities — the X way),
// then the boundaries put on the type's layer, tagged and hatched.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

namespace refitwork {

class CRRDefineAreaDlg : public CAcUiDialog {
public:
    enum {
        IDD = 4210,
        IDC_TYPES = 4211,
        IDC_FILL = 4212,
        IDC_DELETE_SOURCES = 4213,
    };

    explicit CRRDefineAreaDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL DestroyWindow() override;

    // After OK: the chosen type's name (trimmed) and the two check boxes.
    const CString& TypeName() const { return m_typeName; }
    bool Fill() const { return m_fill; }
    bool DeleteSources() const { return m_deleteSources; }
    // The list's line selected at opening, and the type names shown.
    int InitialSelection() const { return m_initialSelection; }
    const std::vector<CString>& Types() const { return m_types; }

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void Remember();

    std::vector<CString> m_types;
    CString m_typeName;
    bool m_fill = false;
    bool m_deleteSources = false;
    int m_initialSelection = -1;
    bool m_remembered = false;

    DECLARE_MESSAGE_MAP()
};

// Makes boundaries in the way the user chooses and tags them as areas of
// the named type, hatched when `fill`; in the P way the source curves are
// erased when `deleteSources`. Cancelling the picking of points erases the
// boundaries made so far.
void DefineAreas(const CString& typeName, bool fill, bool deleteSources);

// plv_areadef: the dialog again after every definition until it is
// cancelled; CMDECHO is 0 meanwhile, CLAYER and CMDECHO come back at the end.
void RunAreaDefinition(HINSTANCE resources);

} // namespace refitwork

#pragma GCC visibility pop
