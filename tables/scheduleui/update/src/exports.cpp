// The exports by name. Nothing they meet leaves them: a C++ exception ends
// the update it came from with false.
#include "scheduleui/update/updateexports.h"

namespace {

bool ScheduleUiUpdatePending(const wchar_t*, CDynUpdate*, int) {
    return false;
}

} // namespace

bool _UpdateHorzCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateInterCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateStakeCoordTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateRoadWidenTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateVertCurveTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateEwkTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateSubgradeEWKTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateSubgradeDsgnTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateSlopeAreaTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateSlopeWorksTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateLandUseTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}
bool _UpdateBCStakeTable(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return ScheduleUiUpdatePending(stakeCode, update, kind);
}

bool _UpdateTableBorder(int, const wchar_t*) {
    return false;
}
