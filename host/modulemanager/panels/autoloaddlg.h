// The start-up configuration dialog "Tarvel市政启动配置" (201): which optional
// modules are installed and, for each installed one, whether its menu panel
// opens at start-up, whether its menu is merged into the product's menu and
// whether it is loaded at start-up. It edits the registry values of the
// product key and nothing else; every choice counts from the next start.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

#include "modulemanager/modules/panels.h"

class CKey;

namespace modulemanager::panels {

// The hooks the panel windows and this dialog answer, installed as the
// module loads.
modules::PanelHooks PanelWindowHooks();

class CAutoLoadDlg : public CAcUiDialog {
public:
    enum {
        IDD = 201,
        IDC_AUTOLOAD_YUX = 210,
        IDC_AUTOLOAD_PELVA = 211,
        IDC_MERGE_YUX = 212,
        IDC_MERGE_PELVA = 213,
        IDC_MENU_VORL = 214,
        IDC_MENU_YUX = 215,
        IDC_MENU_PELVA = 216,
        IDC_AUTOLOAD_VORL = 217,
        IDC_SETUP_YUX = 218,
        IDC_SETUP_PELVA = 219,
        IDC_SETUP_TRAFFIC = 220,
        IDC_MENU_TRAFFIC = 221,
        IDC_MERGE_TRAFFIC = 222,
        IDC_AUTOLOAD_TRAFFIC = 223,
        IDC_GROUP_AUTOLOAD = 226,
        IDC_GROUP_MENU = 227,
        IDC_GROUP_MERGE = 228,
    };

    explicit CAutoLoadDlg(CWnd* parent = nullptr);

    // The installed states, held until OK.
    bool m_bInterchange = false;
    bool m_bOldRoad = false;
    bool m_bTraffic = false;
    // The check boxes: the product's own two start ticked, the nine others clear.
    int m_nMenuVorl = TRUE;
    int m_nMenuYux = FALSE;
    int m_nMenuPelva = FALSE;
    int m_nMenuTraffic = FALSE;
    int m_nMergeYux = FALSE;
    int m_nMergePelva = FALSE;
    int m_nMergeTraffic = FALSE;
    int m_nAutoLoadVorl = TRUE;
    int m_nAutoLoadYux = FALSE;
    int m_nAutoLoadPelva = FALSE;
    int m_nAutoLoadTraffic = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnSetupInterchange();
    void OnSetupOldRoad();
    void OnSetupTraffic();
    DECLARE_MESSAGE_MAP()

    // Writes one value into the open key of `root`; false when it was not stored.
    virtual bool StoreValue(HKEY root, CKey& key, const wchar_t* name, const wchar_t* text);

private:
    // The buttons' texts and which check boxes may be changed.
    void Refresh();
    // Hides the control and gives its height plus `extra` back: what lies
    // below moves up, the group box around it and the dialog shrink.
    int CloseUp(int id, int extra);
};

} // namespace modulemanager::panels

#pragma GCC visibility pop
