// "KVAPPCFG": the settings dialog of the loader, the installed products and
// whether the host loads the loader at its start (load reason 2) or when one
// of its commands is typed (4).
//
// The dialog shows the load reason of the loader's demand-load entry as the
// host reads it (the current user's entry, else the machine's), which is
// the entry OK writes; OK keeps the dialog open with a message when the
// entry cannot be written. Minimised, it shows its icon.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

namespace launchpad {

class CSettingDlg : public CAcUiDialog {
public:
    enum {
        IDD = 211,
        IDI_SETTINGS = 210,
        IDC_LIST_APPS = 200,
        IDC_RADIO_STARTUP = 201,
        IDC_RADIO_COMMAND = 202,
        IDC_STATIC_COMMAND = 203,
        IDC_STATIC_COMMAND_LABEL = 204,
    };

    explicit CSettingDlg(CWnd* parent = nullptr);

    CListCtrl m_listApps;
    int m_nLoadChoice = -1; // 0 at start-up, 1 on command

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT control) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    // Minimised, the dialog draws its icon centred on the icon background
    // and drags its icon.
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    DECLARE_MESSAGE_MAP()

    // Writes the load reason into the demand-load entry; false when the
    // entry could not be written.
    virtual bool StoreLoadReason(int reason);

private:
    HICON m_icon = nullptr;
};

// The handler of "KVAPPCFG": the dialog, modal over the host's frame, with
// the loader's resources.
void OnSettingsCommand();

} // namespace launchpad

#pragma GCC visibility pop
