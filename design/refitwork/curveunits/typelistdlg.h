// The dialogs that define rebuild curves and units: a list of the type
// names of one catalogue section with the remembered line ("nCurSel"),
// OK refused while no line is selected, values stored when the window goes.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <vector>

namespace refitwork {

class CRRTypeListDlg : public CAcUiDialog {
public:
    enum { IDC_TYPES = 4221 };

    CRRTypeListDlg(UINT templateId, const wchar_t* dialogName, const wchar_t* section, CWnd* parent,
                   HINSTANCE resources);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL DestroyWindow() override;

    const CString& TypeName() const { return m_typeName; }
    const CString& SettingsPath() const { return m_settingsPath; }
    int InitialSelection() const { return m_initialSelection; }
    const std::vector<CString>& Types() const { return m_types; }

protected:
    // False: the files the dialog needs are missing (the message was shown,
    // the list stays empty).
    virtual bool LocateFiles();
    // The chosen type is taken; false keeps the dialog open.
    virtual bool Accept() { return true; }
    // The dialog's own values, read at opening and stored at the end.
    virtual void ReadRemembered() {}
    virtual void StoreRemembered() {}

    CString m_settingsPath;

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void Remember();

    const wchar_t* m_dialogName;
    const wchar_t* m_section;
    std::vector<CString> m_types;
    CString m_typeName;
    int m_initialSelection = -1;
    bool m_remembered = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace refitwork

#pragma GCC visibility pop
