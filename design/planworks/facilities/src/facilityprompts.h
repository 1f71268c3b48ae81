// What the facility dialogs share: their kept values, the picks that Enter
// ends and the view adjustment while the dialog hides.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/preview.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"

#include "planworks/junctiontools/pickers.h"
#include "planworks/junctiontools/sectionrefresh.h"

#include "db/dbid.h"
#include "ed/aced.h"
#include "hostui/acui.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"

namespace planworks {

class SectionRefreshTarget;

// The transition kinds of the width dialogs' combo, in order: "线性",
// "高次抛物线".
inline constexpr const wchar_t* kFacilityTransitionNames[2] = {L"线性", L"高次抛物线"};

// A kept number (text); false, the value left, when absent or no number.
bool ReadFacilityValue(const CAcUiDialog& dialog, const wchar_t* name, double& value);
void ReadFacilityCount(const CAcUiDialog& dialog, const wchar_t* name, int& value);
// Kept as "%.3f" (`trimmed`: its trailing zeros and point dropped).
void KeepFacilityValue(CAcUiDialog& dialog, const wchar_t* name, double value, bool trimmed);
void KeepFacilityCount(CAcUiDialog& dialog, const wchar_t* name, int value);
// A kept flag (integer or text): set when absent or 1.
BOOL ReadFacilityFlag(const CAcUiDialog& dialog, const wchar_t* name);
// A kept switch (integer or text): on when not 0 ("1" for a text); the
// fallback when absent.
BOOL ReadFacilitySwitch(const CAcUiDialog& dialog, const wchar_t* name, BOOL fallback);

// The road of the centre-line pieces a facility dialog works on: its stake
// model, the stake code of the first piece (trimmed) and the broken chains
// of that code, in the dialog's copy and the model's. True when the road
// has a stake code.
bool LoadFacilityRoad(const AcDbObjectIdArray& pieces, CRoadStake& stake, CString& stakeCode, CBrokenChain& chains);
// The OK step of the dialogs that keep ranges pending: every pending range
// of the road refreshed in the section file when `save` is on and the file
// exists (then the file registered), the update of the kind started when
// `update` is on; through the target when one is given.
void RefreshPendingFacilityRanges(const CString& stakeCode, const CString& path, CDynUpdate::EDataType kind,
                                  BOOL save, BOOL update, SectionRefreshTarget* target);

// The "更新设置" group of the dialogs that keep ranges pending: the
// "保存横断" and "关联更新" boxes, the section path edit and the dynamic
// update's settings button.
struct FacilityUpdateControls {
    int save, update, path, settings;
};
// The kept flags and path ("m_bSaveSection", "m_bUpdate",
// "m_EditSectionPath"); each left as it is when absent.
void LoadFacilitySwitches(const CAcUiDialog& dialog, BOOL& save, BOOL& update, CString& path);
// The flags kept only for a road with a stake code; the path always.
void KeepFacilitySwitches(CAcUiDialog& dialog, bool staked, BOOL save, BOOL update, const CString& path);
// At OnInitDialog: with a stake code the road's section path, else both
// flags off and their boxes disabled; the drawing backed up when the update
// is on; the controls shown from the values.
void ShowFacilitySwitches(CAcUiDialog& dialog, const FacilityUpdateControls& controls, bool staked,
                          const CString& stakeCode, BOOL& save, BOOL& update, CString& path);
// The boxes and the path read; the path edit and the settings button
// enabled by them.
void ReadFacilitySwitches(CAcUiDialog& dialog, const FacilityUpdateControls& controls, BOOL& save, BOOL& update,
                          CString& path);
// The open-file dialog for a section file in the project folder; the chosen
// path into the edit.
void BrowseFacilitySection(CAcUiDialog& dialog, int pathControl, CString& path);

// A facility's changed ranges through the refresh, the target when one is
// given, else the road's file and the dynamic update (RefreshSectionRanges).
bool RefreshFacilityRanges(const CString& stakeCode, const CString& path, const AcArray<CStakeRange>& ranges,
                           CDynUpdate::EDataType kind, bool save, bool update, SectionRefreshTarget* target);

// The dialog's preview control shows the drawing of the dialog-picture
// folder.
void ShowFacilityPreview(CGsPreviewBlink& preview, CWnd& dialog, UINT control, const wchar_t* drawing);
// Enter and Down arrow move the focus on, Up arrow back (swallowed when
// nothing has the focus); true when the key was taken.
bool StepFocusByKeys(CAcUiDialog& dialog, const MSG* msg);

// CMDECHO off for the object's life, then as it was.
class FacilityEchoOff {
public:
    FacilityEchoOff();
    ~FacilityEchoOff();
    FacilityEchoOff(const FacilityEchoOff&) = delete;
    FacilityEchoOff& operator=(const FacilityEchoOff&) = delete;

private:
    int m_echo = 0;
};

// A LISP entry of a dialog on one road: the road chosen (Enter takes the
// main road), the dialog given its centre-line pieces and shown with the
// module's resources; nothing more when no road is chosen. No value.
template <class RoadDialog>
int ShowForChosenRoad() {
    acedGetArgs(); // read and ignored
    AcDbObjectIdArray ids;
    if (SelectRoadAxis(ids, false)) {
        CAcModuleResourceOverride resources;
        RoadDialog dialog;
        dialog.m_centreLine = ids;
        dialog.DoModal();
    }
    acedRetVoid();
    return RTNORM;
}

// Whether the last pick was answered with Enter (rather than missing).
bool PickEndedByEnter();

// The dialog hidden while "\n 请使用鼠标或者视区工具调整视区" (Enter allowed)
// lets the user pan and zoom.
void AdjustViewWhileHidden(CAcUiDialog& dialog);

// Makes the road layers "AXIS", "Road", "Road-1", "XRoad" (from the layer
// standard) and lists them in that order.
void MakeRoadEdgeLayers(CStringArray& names);
// With CMDECHO off and the module's resources pushed: the dialog shown once,
// or again after each OK until it is cancelled (an exception ends that with
// the trace line).
void ShowWithEchoOff(CAcUiDialog& dialog);
void ShowUntilCancelled(CAcUiDialog& dialog, const wchar_t* trace);

} // namespace planworks

#pragma GCC visibility pop
