// What the facility dialogs share (facilityprompts.h).
#include "facilityprompts.h"

#include "planworks/junctiontools/sectionrefresh.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "mfc/cstring.h"

#include <cwchar>
#include <exception>

namespace planworks {
namespace {

// The host's error number after a pick answered with Enter.
constexpr int kEnterPickErrno = 52;

} // namespace

// Remembers the current echo setting before switching it off. The destructor restores it on every
// way out of the scope, including an exception, so the object has to live as long as the commands
// it quiets.
FacilityEchoOff::FacilityEchoOff() {
    KV::GetCADVar(L"CMDECHO", m_echo);
    KV::SetCADVar(L"CMDECHO", 0);
}

FacilityEchoOff::~FacilityEchoOff() {
    KV::SetCADVar(L"CMDECHO", m_echo);
}

// Stakes the road from all its pieces but takes the stake code from the first one. The caller's
// chains and the chains inside stake both get that code, so they convert stakes alike. After a
// false for a blank code, stake has already been set while chains is untouched.
bool LoadFacilityRoad(const AcDbObjectIdArray& pieces, CRoadStake& stake, CString& stakeCode, CBrokenChain& chains) {
    if (pieces.isEmpty()) return false;
    stake.Set(pieces, false);
    DL::GetRoadStakeCode(pieces[0], stakeCode);
    stakeCode.TrimRight();
    if (stakeCode.IsEmpty()) return false;
    chains.SetStakeCode(stakeCode);
    stake.m_brokenChain.SetStakeCode(stakeCode);
    return true;
}

// Passes an empty range list. Saving needs both the switch and an existing file at path, and the
// file is registered only after a refresh that also saved.
void RefreshPendingFacilityRanges(const CString& stakeCode, const CString& path, CDynUpdate::EDataType kind,
                                  BOOL save, BOOL update, SectionRefreshTarget* target) {
    const bool saving = save != FALSE && KV::IsExist(path);
    const bool refreshed =
        RefreshFacilityRanges(stakeCode, path, AcArray<CStakeRange>(), kind, saving, update != FALSE, target);
    if (saving && refreshed) RegisterSectionFile(stakeCode, path);
}

// The target is optional: null selects the overload without one, so the pointer is dereferenced
// only when set.
bool RefreshFacilityRanges(const CString& stakeCode, const CString& path, const AcArray<CStakeRange>& ranges,
                           CDynUpdate::EDataType kind, bool save, bool update, SectionRefreshTarget* target) {
    return target != nullptr ? RefreshSectionRanges(stakeCode, path, ranges, kind, save, update, *target)
                             : RefreshSectionRanges(stakeCode, path, ranges, kind, save, update);
}

// May be called repeatedly: the control is attached only while it has no window. Without the
// application info there is no folder to build the path from, and the preview stays as it was.
void ShowFacilityPreview(CGsPreviewBlink& preview, CWnd& dialog, UINT control, const wchar_t* drawing) {
    if (preview.Control().GetSafeHwnd() == nullptr) preview.Init(control, &dialog);
    if (g_pVorlAppInfo == nullptr) return;
    CString path;
    path.Format(L"%s\\%s", g_pVorlAppInfo->DlgShowDwgFileDir(), drawing);
    preview.CreateView(path);
}

// Enter and Down go to the next control, Up to the previous one. True means the key is used up,
// even when nothing has the focus; a caller that then drops the message keeps Enter from pressing
// the default button.
bool StepFocusByKeys(CAcUiDialog& dialog, const MSG* msg) {
    if (msg->message != WM_KEYDOWN) return false;
    const WPARAM key = msg->wParam;
    if (key != VK_RETURN && key != VK_DOWN && key != VK_UP) return false;
    if (CWnd::GetFocus() != nullptr) {
        if (key == VK_UP)
            dialog.PrevDlgCtrl();
        else
            dialog.NextDlgCtrl();
    }
    return true;
}

// Each argument keeps the caller's value when nothing is stored under its name.
void LoadFacilitySwitches(const CAcUiDialog& dialog, BOOL& save, BOOL& update, CString& path) {
    DWORD flag = 0;
    if (dialog.GetDialogData(L"m_bSaveSection", flag)) save = flag != 0;
    if (dialog.GetDialogData(L"m_bUpdate", flag)) update = flag != 0;
    CString kept;
    if (dialog.GetDialogData(L"m_EditSectionPath", kept)) path = kept;
}

// For an unstaked road ShowFacilitySwitches forces both switches off. Storing them then would
// overwrite the user's own choice, so only the path is kept.
void KeepFacilitySwitches(CAcUiDialog& dialog, bool staked, BOOL save, BOOL update, const CString& path) {
    if (staked) {
        dialog.SetDialogData(L"m_bSaveSection", static_cast<DWORD>(save ? 1 : 0));
        dialog.SetDialogData(L"m_bUpdate", static_cast<DWORD>(update ? 1 : 0));
    }
    dialog.SetDialogData(L"m_EditSectionPath", path);
}

// Staked roads get their path from the stake code, replacing the one passed in. Unstaked roads
// lose both switches and their check boxes are disabled. The path box then follows save, and the
// settings button follows update.
void ShowFacilitySwitches(CAcUiDialog& dialog, const FacilityUpdateControls& controls, bool staked,
                          const CString& stakeCode, BOOL& save, BOOL& update, CString& path) {
    if (staked) {
        path = RoadSectionPath(stakeCode);
    } else {
        update = FALSE;
        save = FALSE;
        for (const int id : {controls.save, controls.update})
            if (CWnd* box = dialog.GetDlgItem(id)) box->EnableWindow(FALSE);
    }
    // The backup is made when the dialog is shown with updating on, before the controls are
    // filled.
    if (staked && update) {
        CDynUpdate backup;
        backup.BackUpDwg();
    }
    dialog.CheckDlgButton(controls.save, save ? BST_CHECKED : BST_UNCHECKED);
    dialog.CheckDlgButton(controls.update, update ? BST_CHECKED : BST_UNCHECKED);
    dialog.SetDlgItemText(controls.path, path);
    if (CWnd* edit = dialog.GetDlgItem(controls.path)) edit->EnableWindow(save);
    if (CWnd* settings = dialog.GetDlgItem(controls.settings)) settings->EnableWindow(update);
}

// The reverse of ShowFacilitySwitches for the same controls; it repeats the enabling so that the
// path box and settings button follow a changed check box.
void ReadFacilitySwitches(CAcUiDialog& dialog, const FacilityUpdateControls& controls, BOOL& save, BOOL& update,
                          CString& path) {
    save = dialog.IsDlgButtonChecked(controls.save) == BST_CHECKED ? TRUE : FALSE;
    update = dialog.IsDlgButtonChecked(controls.update) == BST_CHECKED ? TRUE : FALSE;
    dialog.GetDlgItemText(controls.path, path);
    if (CWnd* edit = dialog.GetDlgItem(controls.path)) edit->EnableWindow(save);
    if (CWnd* settings = dialog.GetDlgItem(controls.settings)) settings->EnableWindow(update);
}

void BrowseFacilitySection(CAcUiDialog& dialog, int pathControl, CString& path) {
    CString project;
    DL::GetCurPrjDir(project);
    CFileDialog browse(TRUE, L"hdm", path, 4108, L"横断文件(*.hdm)|*.hdm|所有文件 (*.*)|*.*|", &dialog);
    // The structure holds only a pointer to the text, so project must stay alive until DoModal
    // returns. Cancelling leaves path and the box unchanged.
    browse.m_ofn.lpstrInitialDir = project;
    if (browse.DoModal() != IDOK) return;
    path = browse.GetPathName();
    dialog.SetDlgItemText(pathControl, path);
}

// Makes sure the layers exist and appends their names. Dialogs keep the chosen row as a number, so
// the order has meaning: row 1 is Road, and reordering would change what a kept row selects.
void MakeRoadEdgeLayers(CStringArray& names) {
    for (const wchar_t* layer : {L"AXIS", L"Road", L"Road-1", L"XRoad"}) {
        DL::MakeLayer(layer, false);
        names.Add(layer);
    }
}

void ShowWithEchoOff(CAcUiDialog& dialog) {
    const FacilityEchoOff echo;
    CAcModuleResourceOverride resources;
    dialog.DoModal();
}

// Shows the same dialog object again after each IDOK, so its members carry over; any other result
// ends the loop. The resource override lasts for one showing. A std::exception ends the loop with
// a trace, and the echo setting is still restored.
void ShowUntilCancelled(CAcUiDialog& dialog, const wchar_t* trace) {
    const FacilityEchoOff echo;
    try {
        for (;;) {
            CAcModuleResourceOverride resources;
            if (dialog.DoModal() != IDOK) break;
        }
    } catch (const std::exception&) {
        DebugPrintf(trace);
    }
}

// The value goes in as the present setting and comes out as the kept one. False means that nothing
// was kept and the value is untouched; an empty text counts as nothing.
bool ReadFacilityValue(const CAcUiDialog& dialog, const wchar_t* name, double& value) {
    CString text;
    if (!dialog.GetDialogData(name, text) || text.IsEmpty()) return false;
    value = KV::SettingNumber(text, value, dialog.GetDialogKey() + L"\\" + name);
    return true;
}

// Counts are read as numbers and cut toward zero, so a kept 3.9 gives 3.
void ReadFacilityCount(const CAcUiDialog& dialog, const wchar_t* name, int& value) {
    double read = 0;
    if (ReadFacilityValue(dialog, name, read)) value = static_cast<int>(read);
}

// Zeros are trimmed before the point: 12.5 goes from 12.500 to 12.5, and 100 from 100.000 to 100.
// and then 100. The point stops the first trim, so the zeros of 100 survive.
void KeepFacilityValue(CAcUiDialog& dialog, const wchar_t* name, double value, bool trimmed) {
    CString text;
    text.Format(L"%.3f", value);
    if (trimmed) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    dialog.SetDialogData(name, text.GetString());
}

// Looks for text first and then for a number. Only 1 means TRUE, but a flag that was never kept is
// TRUE as well.
BOOL ReadFacilityFlag(const CAcUiDialog& dialog, const wchar_t* name) {
    DWORD value = 1;
    CString text;
    if (dialog.GetDialogData(name, text) && !text.IsEmpty()) return text == L"1" ? TRUE : FALSE;
    if (!dialog.GetDialogData(name, value)) return TRUE;
    return value == 1 ? TRUE : FALSE;
}

// Differs from ReadFacilityFlag in two ways: any non-zero number is TRUE, so a stored 2 is on here
// and off there, and the caller chooses the result when nothing is kept.
BOOL ReadFacilitySwitch(const CAcUiDialog& dialog, const wchar_t* name, BOOL fallback) {
    DWORD value = 0;
    CString text;
    if (dialog.GetDialogData(name, text) && !text.IsEmpty()) return text == L"1" ? TRUE : FALSE;
    if (dialog.GetDialogData(name, value)) return value != 0 ? TRUE : FALSE;
    return fallback;
}

void KeepFacilityCount(CAcUiDialog& dialog, const wchar_t* name, int value) {
    CString text;
    text.Format(L"%d", value);
    dialog.SetDialogData(name, text.GetString());
}

// Call it straight after the failed pick, since ERRNO describes the latest error and a later call
// may change it.
bool PickEndedByEnter() {
    int errorNumber = 0;
    KV::GetCADVar(L"ERRNO", errorNumber);
    return errorNumber == kEnterPickErrno;
}

// The point is thrown away. The prompt only keeps the editor active so the user can pan and zoom;
// whatever answer ends it brings the dialog back.
void AdjustViewWhileHidden(CAcUiDialog& dialog) {
    dialog.BeginEditorCommand();
    acedInitGet(RSG_OTHER, nullptr);
    ads_point at = {0, 0, 0};
    acedGetPoint(nullptr, L"\n 请使用鼠标或者视区工具调整视区", at);
    dialog.CompleteEditorCommand();
}

} // namespace planworks
