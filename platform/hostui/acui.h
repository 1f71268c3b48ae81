// The CAD host's dialog classes on the headless dialog layer.
//
// CAdUiBaseDialog / CAdUiDialog / CAcUiDialog are CDialog with the host's
// additions; they run headless like every dialog (ui/dialog.h), answered by
// the current UI driver.
//
// - Dialog name and data: SetDialogName("module:ClassName") names the key
//   under which the host keeps the dialog's data and its placement. Data
//   (SetDialogData/GetDialogData, text or number) lives in the registry under
//   HKEY_CURRENT_USER\<host key>\Profiles\<current profile>\Dialogs\<name>
//   and is there the next time, in this run or the next one; it works
//   without a window. The placement (left, top, width, height in pixels) is
//   kept under ...\DialogPlacement\<name>: written when the window is
//   destroyed, applied in OnInitDialog. A dialog without a name keeps
//   nothing.
// - Editor commands: BeginEditorCommand steps the dialog aside (hides it,
//   re-enables its owner) so that the handler can ask prompts; the prompts
//   take the next steps of the same interaction script. CompleteEditorCommand
//   (restoreDialogs TRUE) shows it again; with FALSE it stays hidden.
//   CancelEditorCommand (the work in the drawing given up) returns to the
//   dialog too: it is shown again and stays open. Each is recorded in the
//   transcript ("[editor command] begin <caption>" …).
// - The keep-focus message WM_ACAD_KEEPFOCUS: the host asks a modeless
//   window whether it keeps the focus; the base answers TRUE while the dialog
//   is visible and not stepped aside. Derived dialogs map the message to
//   their own OnAcadKeepFocus. hostui::KeepsFocus asks as the host does.
// - Layout (StretchControlX/Y/XY, MoveControlX/Y/XY, SetControlProperty,
//   LockDialogWidth/Height): there is no screen to resize, so these change
//   nothing; each call is recorded in LayoutCalls() ("StretchControlXY 1001
//   100 50").
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <string>
#include <vector>

// The host's private message asking whether a window keeps the focus.
inline constexpr UINT WM_ACAD_KEEPFOCUS = WM_USER + 0x6D01;

// One entry of SetControlProperty (the host's anchoring table).
struct DLGCTLINFO {
    UINT id;
    BYTE type;    // 1 move, 2 elastic (stretch)
    BYTE percent; // how much of the size change the control takes
};
typedef DLGCTLINFO* PDLGCTLINFO;
inline constexpr BYTE MOVEX = 0, MOVEY = 1, MOVEXY = 2, ELASTICX = 3, ELASTICY = 4, ELASTICXY = 5;

class CAdUiBaseDialog : public CDialog {
    DECLARE_DYNAMIC(CAdUiBaseDialog)
public:
    CAdUiBaseDialog() = default;
    explicit CAdUiBaseDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAdUiBaseDialog() override;

    // Modal and modeless runs look the template up in `resources` first
    // (the module given to the constructor) when one was given.
    INT_PTR DoModal() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

    // Editor commands (see the top of this file).
    virtual void BeginEditorCommand();
    virtual void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
    virtual void CancelEditorCommand();
    bool InEditorCommand() const { return m_inEditorCommand; }

    // The dialog's name and the data kept under it.
    void SetDialogName(LPCTSTR name);
    LPCTSTR GetDialogName() const { return m_dialogName.c_str(); }
    // The registry key (under HKEY_CURRENT_USER) of the data; empty without a name.
    CString GetDialogKey() const;
    BOOL GetDialogData(LPCTSTR valueName, CString& data) const;
    BOOL GetDialogData(LPCTSTR valueName, DWORD& data) const;
    BOOL SetDialogData(LPCTSTR valueName, LPCTSTR data);
    BOOL SetDialogData(LPCTSTR valueName, DWORD data);
    // Whether the placement is kept (TRUE by default).
    void SetPersistency(BOOL keep) { m_persist = keep != FALSE; }

    // The keep-focus answer of the base.
    virtual LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Layout calls (recorded; see the top of this file).
    void StretchControlX(UINT id, long percent);
    void StretchControlY(UINT id, long percent);
    void StretchControlXY(UINT id, long percentX, long percentY);
    void MoveControlX(UINT id, long percent);
    void MoveControlY(UINT id, long percent);
    void MoveControlXY(UINT id, long percentX, long percentY);
    BOOL SetControlProperty(PDLGCTLINFO info, DWORD count);
    void LockDialogWidth() { Layout(L"LockDialogWidth"); }
    void LockDialogHeight() { Layout(L"LockDialogHeight"); }
    const std::vector<std::wstring>& LayoutCalls() const { return m_layout; }

    HINSTANCE m_hResourceModule = nullptr;

protected:
    void Layout(const std::wstring& call) { m_layout.push_back(call); }
    // Saves / applies the placement under the dialog name.
    void SavePlacement();
    void RestorePlacement();

private:
    std::wstring m_dialogName;
    bool m_persist = true;
    bool m_inEditorCommand = false;
    bool m_ownerWasDisabled = false;
    std::vector<std::wstring> m_layout;
};

class CAdUiDialog : public CAdUiBaseDialog {
    DECLARE_DYNAMIC(CAdUiDialog)
public:
    CAdUiDialog() = default;
    explicit CAdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr)
        : CAdUiBaseDialog(templateId, parent, resources) {}
};

class CAcUiDialog : public CAdUiDialog {
    DECLARE_DYNAMIC(CAcUiDialog)
public:
    CAcUiDialog() = default;
    explicit CAcUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr)
        : CAdUiDialog(templateId, parent, resources) {}
};

// Tabbed dialogs: the main dialog holds a tab control and one child dialog
// per tab. Headless: AddTab records the child; SetActiveTab/GetActiveTab keep
// the index; the children are made (as child windows) when the main dialog's
// window exists and shown one at a time.
class CAcUiTabChildDialog;

class CAdUiTab {
public:
    int AddTab(int index, LPCTSTR name, UINT templateId, CAcUiTabChildDialog* child);
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    CAcUiTabChildDialog* GetDialogPtr(int index) const;
    CString GetTabName(int index) const;
    int GetCurSel() const { return m_active; }
    BOOL SetActiveTab(int index);

private:
    friend class CAcUiTabMainDialog;
    struct Tab {
        std::wstring name;
        UINT templateId;
        CAcUiTabChildDialog* child;
    };
    std::vector<Tab> m_tabs;
    int m_active = -1;
    [[maybe_unused]] CWnd* m_owner = nullptr;
};

class CAcUiTabMainDialog : public CAcUiDialog {
    DECLARE_DYNAMIC(CAcUiTabMainDialog)
public:
    CAcUiTabMainDialog() = default;
    explicit CAcUiTabMainDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr)
        : CAcUiDialog(templateId, parent, resources) {}
    // The tab control is a headless model (no control of the template).
    BOOL SetAcadTabPointer(CAdUiTab* tab);
    CAdUiTab* GetTab() const { return m_tab; }
    BOOL AddTab(int index, LPCTSTR name, UINT templateId, CAcUiTabChildDialog* child);
    BOOL SetActiveTab(int index);
    int GetActiveTab() const;
    BOOL OnInitDialog() override;
    // OK and Cancel are passed to every child (OnTabExit / OnOK) first.
    void OnOK() override;

private:
    CAdUiTab m_ownTab;
    CAdUiTab* m_tab = nullptr;
};

class CAcUiTabChildDialog : public CAcUiDialog {
    DECLARE_DYNAMIC(CAcUiTabChildDialog)
public:
    explicit CAcUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr)
        : CAcUiDialog(0, parent, resources) {}
    CAcUiTabMainDialog* GetMainDialog() const { return m_main; }
    virtual void OnTabActivation(BOOL activate) {}
    // FALSE keeps the tab (and refuses OK).
    virtual BOOL OnTabChanging() { return TRUE; }
    virtual void OnMainDialogOK() {}
    void SetDirty(BOOL dirty = TRUE) { m_dirty = dirty != FALSE; }
    BOOL IsDirty() const { return m_dirty; }

private:
    friend class CAcUiTabMainDialog;
    friend class CAdUiTab;
    CAcUiTabMainDialog* m_main = nullptr;
    bool m_dirty = false;
};

// The host's tabbed dialog as the modules that extend it see it: the host
// hands it to each module that declared an extension tab for the dialog
// (acedRegisterExtendedTab) with the application message kInitDialogMsg
// while it builds the dialog.
class CAdUiTabExtensionManager {
public:
    CAdUiTabExtensionManager(CAcUiTabMainDialog* dialog, LPCTSTR dialogName)
        : m_dialog(dialog), m_name(dialogName ? dialogName : L"") {}
    CString GetDialogName() const { return m_name; }
    CAcUiTabMainDialog* GetDialog() const { return m_dialog; }
    // The child (made from `templateId` of its own resources) becomes the
    // dialog's last tab under the name; FALSE without a dialog or child.
    BOOL AddTab(HINSTANCE resources, UINT templateId, LPCTSTR name, CAcUiTabChildDialog* child);

private:
    CAcUiTabMainDialog* m_dialog;
    CString m_name;
};

// The host's colour, linetype and lineweight combo boxes: CComboBox with the
// host's lists. Headless models: the current value is kept as a value, the
// list holds one row per entry in the host's order.
class CAcUiColorComboBox : public CComboBox {
    DECLARE_DYNAMIC(CAcUiColorComboBox)
public:
    // 1..255 an index, 0 by block, 256 by layer.
    int GetCurrentItemColor() const { return m_color; }
    void SetCurrentItemColor(int color) { m_color = color; }
    void SetCurrentLayerColor(int color) { m_layerColor = color; }
    int GetCurrentLayerColor() const { return m_layerColor; }

private:
    int m_color = 7;
    int m_layerColor = 7;
};
class CAcUiTrueColorComboBox : public CAcUiColorComboBox {
    DECLARE_DYNAMIC(CAcUiTrueColorComboBox)
};
class CAcUiLineTypeComboBox : public CComboBox {
    DECLARE_DYNAMIC(CAcUiLineTypeComboBox)
public:
    CString GetCurrentLineTypeName() const { return m_name.c_str(); }
    void SetCurrentLineTypeName(LPCTSTR name) { m_name = name ? name : L""; }

private:
    std::wstring m_name = L"BYLAYER";
};
class CAcUiLineWeightComboBox : public CComboBox {
    DECLARE_DYNAMIC(CAcUiLineWeightComboBox)
public:
    // Hundredths of a millimetre; -1 by layer, -2 by block, -3 default.
    int GetCurrentLineWeight() const { return m_weight; }
    void SetCurrentLineWeight(int weight) { m_weight = weight; }

private:
    int m_weight = -1;
};
// Buttons that pick in the drawing: plain buttons here (the handler calls
// BeginEditorCommand itself).
class CAcUiPickButton : public CButton {
    DECLARE_DYNAMIC(CAcUiPickButton)
public:
    BOOL AutoLoad() { return TRUE; }
};
class CAcUiSelectButton : public CAcUiPickButton {
    DECLARE_DYNAMIC(CAcUiSelectButton)
};

// Strings of the host's user-interface library. ConvertMenuExecString turns a
// menu macro as menus write it into the text the host executes: "^" and a
// letter (or one of "@[\]^_") becomes that control character ("^C" is the
// cancel, 3); a "^" before anything else stays.
class CAcUiString {
public:
    static void ConvertMenuExecString(CString& macro);
};

namespace hostui {
// Asks `window` whether it keeps the focus, as the host does (FALSE for no window).
BOOL KeepsFocus(HWND window);
// HKEY_CURRENT_USER\<this> is the host's own registry key.
const wchar_t* HostRegistryKey();
} // namespace hostui

#pragma GCC visibility pop
