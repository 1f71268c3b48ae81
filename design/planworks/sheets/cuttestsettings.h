// The sheet cutting's test settings: which layers are never cut, how often
// TRIM runs, how the cut entities are selected, whether polylines are
// exploded before trimming and whether the cut outlines are drawn. They live
// in CTDEBUG.ini (section "Setting") of the user settings folder; the dialog
// CDebugPMCutDlg edits them and `dlpm_debug_cutdwg` shows it.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace planworks {

struct CutTestSettings {
    CStringArray excludedLayers;   // "不参加裁图的图层", as listed
    int trimCount = 3;             // "Trim次数"
    int selectMode = 0;            // "构造选择集的方式": 1 crossing polygon, else window polygon
    bool explodePolylines = false; // "炸开POLYLine"
    bool drawOutlines = false;     // "绘制外包矩形"
};

// The user settings folder's CTDEBUG.ini.
CString CutTestSettingsPath();
// The settings of the file, the defaults for a missing file or key; a
// switch is on only when its value reads as the number 1.
CutTestSettings ReadCutTestSettings();
// The layers the cutting never touches: the listed ones, then always
// "kv-ctx" (the sheet cut lines).
CStringArray CutExcludedLayers(const CutTestSettings& settings);

// (dlpm_debug_cutdwg): arguments ignored; shows CDebugPMCutDlg; no value.
int DebugCutDwgFn();

class CDebugPMCutDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1021,
        IDC_WP = 1089,
        IDC_CP = 1090,
        IDC_TRIM_COUNT = 1096,
        IDC_OUTLINES = 1091,
        IDC_EXPLODE = 1094,
        IDC_LAYERS = 1097,
        IDC_ADD_LAYER = 1047,
        IDC_DELETE_LAYER = 1099
    };

    explicit CDebugPMCutDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CDebugPMCutDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAddLayer();
    void OnDeleteLayer();

private:
    CKVListCtrl m_listLayers;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
