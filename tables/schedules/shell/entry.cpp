// The module's entry point: at load the foundation module dbframe, the
// database classes of the table module and the table style library; at
// unload they go again in reverse order. The module registers no commands
// and no LISP functions: the table commands belong to scheduleui.
#include "shell.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tableentity/tbldata.h"
#include "schedules/styles/tablestyles.h"
#include "schedules/kinds/bcstaketable.h"
#include "schedules/kinds/ewktable.h"
#include "schedules/kinds/hcurvetable.h"
#include "schedules/kinds/intercurvetable.h"
#include "schedules/kinds/kinds.h"
#include "schedules/kinds/landstktable.h"
#include "schedules/kinds/slopeareatable.h"
#include "schedules/kinds/slopeworkstable.h"
#include "schedules/kinds/stkcoordtable.h"
#include "schedules/kinds/subgradeewktable.h"
#include "schedules/kinds/subgradetable.h"
#include "schedules/kinds/vcurvetable.h"
#include "schedules/kinds/widentable.h"

#include "modulekit/entry.h"

#include "base/codepage.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <iterator>
#include <stdexcept>
#include <string>

namespace schedules::shell {
namespace {

constexpr const wchar_t* kFoundationModule = L"dbframe.dbx";

struct ScheduleClass {
    const wchar_t* name;
    AcRxClass** desc;
    void (*init)();
};

// In registration order, a parent before its children.
ScheduleClass g_scheduleClasses[] = {
    {L"CTableEntity", &CTableEntity::gpDesc, [] { CTableEntity::rxInit(); }},
    {L"CTblDataObject", &CTblDataObject::gpDesc, [] { CTblDataObject::rxInit(); }},
    {L"CRDHCurveTblData", &CRDHCurveTblData::gpDesc, [] { CRDHCurveTblData::rxInit(); }},
    {L"CInterCurveTblData", &CInterCurveTblData::gpDesc, [] { CInterCurveTblData::rxInit(); }},
    {L"CRDVCurveTblData", &CRDVCurveTblData::gpDesc, [] { CRDVCurveTblData::rxInit(); }},
    {L"CRDWidenTblData", &CRDWidenTblData::gpDesc, [] { CRDWidenTblData::rxInit(); }},
    {L"CRDLandStkTblData", &CRDLandStkTblData::gpDesc, [] { CRDLandStkTblData::rxInit(); }},
    {L"CBCStakeTblData", &CBCStakeTblData::gpDesc, [] { CBCStakeTblData::rxInit(); }},
    {L"CRDStkCoordTblData", &CRDStkCoordTblData::gpDesc, [] { CRDStkCoordTblData::rxInit(); }},
    {L"CEwkTblData", &CEwkTblData::gpDesc, [] { CEwkTblData::rxInit(); }},
    {L"CSlopeAreaTblData", &CSlopeAreaTblData::gpDesc, [] { CSlopeAreaTblData::rxInit(); }},
    {L"CSlopeWorkTblData", &CSlopeWorkTblData::gpDesc, [] { CSlopeWorkTblData::rxInit(); }},
    {L"CSubEwkTblData", &CSubEwkTblData::gpDesc, [] { CSubEwkTblData::rxInit(); }},
    {L"CSubgradeTblData", &CSubgradeTblData::gpDesc, [] { CSubgradeTblData::rxInit(); }},
};

std::wstring g_loadedFoundation; // the foundation module this load loaded

void DeleteScheduleClass(ScheduleClass& row) {
    if (*row.desc != nullptr && acrxFindAcRxClass(row.name) == *row.desc) deleteAcRxClass(*row.desc);
    *row.desc = nullptr;
}

void RemoveScheduleClasses() {
    for (auto row = std::rbegin(g_scheduleClasses); row != std::rend(g_scheduleClasses); ++row)
        DeleteScheduleClass(*row);
}

// Registers the classes; throws, the classes of this load removed again,
// when another class object holds one of the names.
void RegisterScheduleClasses() {
    bool created = false;
    for (ScheduleClass& row : g_scheduleClasses) {
        AcRxClass* existing = acrxFindAcRxClass(row.name);
        if (existing != nullptr && existing == *row.desc) continue;
        if (existing != nullptr) {
            RemoveScheduleClasses();
            throw std::runtime_error(platform::WideToUtf8(std::wstring(L"Class mismatch: ") + row.name));
        }
        row.init();
        created = true;
    }
    if (created) acrxBuildClassHierarchy();
}

void InitEntry(void*) {
    InitSchedules(kFoundationModule);
}

const modulekit::Module kSchedulesModule{.name = L"schedules", .init = InitEntry, .unload = UnloadSchedules};

} // namespace

void InitSchedules(const wchar_t* foundation) {
    // Loaded before under its file name or its stem ("dbframe").
    const std::wstring name = foundation, stem = name.substr(0, name.find_last_of(L'.'));
    const bool loadedBefore =
        acrxDynamicLinker->isModuleLoaded(foundation) || acrxDynamicLinker->isModuleLoaded(stem.c_str());
    if (!acrxLoadModule(foundation, false, false))
        throw std::runtime_error(platform::WideToUtf8(std::wstring(foundation) + L" could not be loaded"));
    if (!loadedBefore) g_loadedFoundation = foundation;
    RegisterScheduleClasses();
    schedules::kinds::RegisterKindFactories();
    CTableStyles::GetInstance();
}

void UnloadSchedules() {
    CTableStyles::Destroy();
    schedules::kinds::RemoveKindFactories();
    RemoveScheduleClasses();
    if (!g_loadedFoundation.empty()) acrxUnloadModule(g_loadedFoundation.c_str());
    g_loadedFoundation.clear();
}

int ClassCount() {
    return static_cast<int>(std::size(g_scheduleClasses));
}

const wchar_t* ClassName(int index) {
    return index >= 0 && index < ClassCount() ? g_scheduleClasses[index].name : nullptr;
}

} // namespace schedules::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(schedules::shell::kSchedulesModule, msg, appId);
}
