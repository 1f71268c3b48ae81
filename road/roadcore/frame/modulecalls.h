// The calls the road library makes by name into the modules that build on
// it, each declared once here.
//
// The dynamic update's steps (CDynUpdate, roadcore/update/dynupdate.h): the
// update loads the module that owns a step by its file name, finds the step
// by its export name (C linkage, undecorated), calls it with the road's
// stake code, the running update and, for most, the update's data kind, and
// unloads the module again. A module that owns steps includes this header and
// defines them as declared: an export with another signature does not
// compile, and the update calls what it finds through the declared type and
// no other.
//
// setupdesk's LISP functions the library invokes by name (acedInvoke) follow;
// they take their arguments as the invocation's result-buffer list, and
// setupdesk's LISP table registers them under these names.
#pragma once
#pragma GCC visibility push(default)

class CDynUpdate;

extern "C" {

// sectionwork.arx: the slope results and earthwork files, the land
// acquisition file and the land-use drawing (stake code, update, data kind),
// the drawn cross-sections and the slope lines (stake code, update).
bool _UpdateHdrAndEwkFile(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateEwkFile(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateZdmjFile(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateTransectView(const wchar_t* stakeCode, CDynUpdate* update);
bool _UpdateSlopeLine(const wchar_t* stakeCode, CDynUpdate* update);
bool _UpdateLandUseView(const wchar_t* stakeCode, CDynUpdate* update, int kind);

// gradeworks.arx: the drawn profile sheets.
bool _UpdateProfileView(const wchar_t* stakeCode, CDynUpdate* update, int kind);

// scheduleui.arx: the tables of each kind drawn for the road.
bool _UpdateHorzCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateInterCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateStakeCoordTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateRoadWidenTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateVertCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateEwkTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateSubgradeEWKTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateSubgradeDsgnTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateSlopeAreaTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateSlopeWorksTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateLandUseTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);
bool _UpdateBCStakeTable(const wchar_t* stakeCode, CDynUpdate* update, int kind);

} // extern "C"

namespace roadupdate {

// One step: the file name of the module that owns it and the name of its
// export, whose type is Fn.
template <class Fn> struct Step {
    const wchar_t* module;
    const wchar_t* name;
};

inline constexpr const wchar_t* kSectionWork = L"sectionwork.arx";
inline constexpr const wchar_t* kGradeWorks = L"gradeworks.arx";
inline constexpr const wchar_t* kScheduleUi = L"scheduleui.arx";

// The step of a declared export: its type and its name from the declaration.
#define ROADUPDATE_STEP(module, exported) ::roadupdate::Step<decltype(&exported)>{module, L"" #exported}

inline constexpr auto kUpdateHdrAndEwkFile = ROADUPDATE_STEP(kSectionWork, _UpdateHdrAndEwkFile);
inline constexpr auto kUpdateEwkFile = ROADUPDATE_STEP(kSectionWork, _UpdateEwkFile);
inline constexpr auto kUpdateZdmjFile = ROADUPDATE_STEP(kSectionWork, _UpdateZdmjFile);
inline constexpr auto kUpdateTransectView = ROADUPDATE_STEP(kSectionWork, _UpdateTransectView);
inline constexpr auto kUpdateSlopeLine = ROADUPDATE_STEP(kSectionWork, _UpdateSlopeLine);
inline constexpr auto kUpdateLandUseView = ROADUPDATE_STEP(kSectionWork, _UpdateLandUseView);
inline constexpr auto kUpdateProfileView = ROADUPDATE_STEP(kGradeWorks, _UpdateProfileView);
inline constexpr auto kUpdateHorzCurveTable = ROADUPDATE_STEP(kScheduleUi, _UpdateHorzCurveTable);
inline constexpr auto kUpdateInterCurveTable = ROADUPDATE_STEP(kScheduleUi, _UpdateInterCurveTable);
inline constexpr auto kUpdateStakeCoordTable = ROADUPDATE_STEP(kScheduleUi, _UpdateStakeCoordTable);
inline constexpr auto kUpdateRoadWidenTable = ROADUPDATE_STEP(kScheduleUi, _UpdateRoadWidenTable);
inline constexpr auto kUpdateVertCurveTable = ROADUPDATE_STEP(kScheduleUi, _UpdateVertCurveTable);
inline constexpr auto kUpdateEwkTable = ROADUPDATE_STEP(kScheduleUi, _UpdateEwkTable);
inline constexpr auto kUpdateSubgradeEWKTable = ROADUPDATE_STEP(kScheduleUi, _UpdateSubgradeEWKTable);
inline constexpr auto kUpdateSubgradeDsgnTable = ROADUPDATE_STEP(kScheduleUi, _UpdateSubgradeDsgnTable);
inline constexpr auto kUpdateSlopeAreaTable = ROADUPDATE_STEP(kScheduleUi, _UpdateSlopeAreaTable);
inline constexpr auto kUpdateSlopeWorksTable = ROADUPDATE_STEP(kScheduleUi, _UpdateSlopeWorksTable);
inline constexpr auto kUpdateLandUseTable = ROADUPDATE_STEP(kScheduleUi, _UpdateLandUseTable);
inline constexpr auto kUpdateBCStakeTable = ROADUPDATE_STEP(kScheduleUi, _UpdateBCStakeTable);

} // namespace roadupdate

namespace roadframe {

// setupdesk's LISP functions (setupdesk.arx). Their results are not used.
// No arguments: refreshes the project pane's stake codes and main-file marks
// after another module changed the stake codes.
inline constexpr const wchar_t* kLispSetStakeCodes = L"setupdesk_SetStakeCodes";
// One string, the path of a broken-chain file: adds it to the current
// project.
inline constexpr const wchar_t* kLispAddDLFileToProject = L"setupdesk_AddDLFileToProject";

} // namespace roadframe

#pragma GCC visibility pop
