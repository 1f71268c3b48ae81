// The module's entry point: at load the foundation module dbframe, the
// land model's run-time classes, the module service and the services
// object, the display names and icons; at unload the same taken back.
#include "shell.h"

#include "sitemodel/base/createbyname.h"
#include "sitemodel/curves/curve3d.h"
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/feature.h"
#include "sitemodel/model/gradeable.h"
#include "sitemodel/model/grading.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/site.h"
#include "sitemodel/model/slopepattern.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/table.h"
#include "sitemodel/model/varsland.h"
#include "sitemodel/services/reactors.h"
#include "sitemodel/services/services.h"

#include "dbframe/sysvars.h"
#include "modulekit/entry.h"

#include "base/codepage.h"
#include "base/resources.h"
#include "rx/dynlinker.h"
#include "rx/rxdict.h"
#include "win/cursor.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace sitemodel::shell {
namespace {

// Loads and unloads the land model around one table of run-time classes. modulekit receives the
// entry messages and is given InitEntry and UnloadSitemodel to run. Loading goes from the
// foundation module through the classes to the services object and the display names, each step
// relying on those before it; unloading starts with the services object and ends with the
// foundation. The registered flags in the table and g_loadedFoundation record what a load has
// done, so an unload can also follow a load that stopped halfway.
constexpr const wchar_t* kFoundationModule = L"dbframe.dbx";
constexpr const wchar_t* kModuleService = L"sitemodel";

// One run-time class. desc is the address of the class's static descriptor pointer, not its value:
// the pointer is filled by init, and removal has to set it back to null. registered marks the rows
// that an unload must take back.
struct ClassRow {
    const wchar_t* name;
    AcRxClass** desc;
    void (*init)();
    bool registered = false;
};

// The class name is turned into the dictionary name, so the two cannot drift apart. The lambda
// captures nothing and therefore converts to the plain function pointer in the row.
#define SITEMODEL_CLASS_ROW(CLASS_NAME) {ACRX_WIDEN_(#CLASS_NAME), &CLASS_NAME::gpDesc, [] { CLASS_NAME::rxInit(); }}

// In table order; the hierarchy is built once after all of them.
ClassRow g_classes[] = {
    SITEMODEL_CLASS_ROW(CCivilDbSurface),
    SITEMODEL_CLASS_ROW(CCivilDbSurfaceTin),
    SITEMODEL_CLASS_ROW(CCivilDbAlignment),
    SITEMODEL_CLASS_ROW(CCivilDbSite),
    SITEMODEL_CLASS_ROW(CCivilDbSampleLine),
    SITEMODEL_CLASS_ROW(CCivilDbSurfaceStyle),
    SITEMODEL_CLASS_ROW(CCivilDbAlignmentStyle),
    SITEMODEL_CLASS_ROW(CCivilDbSiteStyle),
    SITEMODEL_CLASS_ROW(CCivilDbSampleLineStyle),
    SITEMODEL_CLASS_ROW(CSitemodelServices),
    SITEMODEL_CLASS_ROW(CCivilDbSection),
    SITEMODEL_CLASS_ROW(CCivilDbGradingGroup),
    SITEMODEL_CLASS_ROW(CCivilDbScheduleTable),
    SITEMODEL_CLASS_ROW(CCivilDbScheduleTableStyle),
    SITEMODEL_CLASS_ROW(CCivilDbSampleLineGroup),
    SITEMODEL_CLASS_ROW(CCivilDbSectionStyle),
    SITEMODEL_CLASS_ROW(CCivilDbSlopePattern),
    SITEMODEL_CLASS_ROW(CCivilDbVarsLand),
    SITEMODEL_CLASS_ROW(CSitemodelEventReactor),
    SITEMODEL_CLASS_ROW(CCivilDbFeature),
    SITEMODEL_CLASS_ROW(CCivilDbFeatureLine),
    SITEMODEL_CLASS_ROW(CCivilDbFace),
    SITEMODEL_CLASS_ROW(CCivilDbGrading),
    SITEMODEL_CLASS_ROW(CCivilDbGraph),
    SITEMODEL_CLASS_ROW(CCivilDbGraphCrossSection),
    SITEMODEL_CLASS_ROW(CCivilDbGraphStyle),
    SITEMODEL_CLASS_ROW(CCivilDbGraphStyleCrossSection),
    SITEMODEL_CLASS_ROW(CCivilDbGraphStyleBands),
    SITEMODEL_CLASS_ROW(CCivilDbGraphStyleSectionBands),
    SITEMODEL_CLASS_ROW(CCivilDbGraphStyleSectionDataBands),
    SITEMODEL_CLASS_ROW(CCivilDbFeatureLineStyle),
    SITEMODEL_CLASS_ROW(CCivilDbGradingStyle),
    SITEMODEL_CLASS_ROW(CSitemodelDatabaseReactor),
};

#undef SITEMODEL_CLASS_ROW

// The group icons of the classes shown with one: one 16 by 16 image of 256
// colours each (the header the host reads the size from). 220 is not used.
constexpr int kSurfaceIcon = 102, kAlignmentIcon = 103, kSectionIcon = 104, kSectionViewIcon = 105,
              kSpareIcon = 220;

// The type, the count, the planes and the colour depth are 16-bit little-endian fields, so setting
// the low byte is enough; width and height are single bytes.
std::vector<BYTE> SmallIcon() {
    std::vector<BYTE> header(22, 0);
    header[2] = 1; // icons
    header[4] = 1; // one image
    header[6] = 16;
    header[7] = 16;
    header[10] = 1; // one plane
    header[12] = 8; // 256 colours
    return header;
}

// Built with the module's other static objects, before the entry point runs, so the icons are
// there when RegisterDisplayNames loads them by the same numbers.
const platform::ResourceRegistration kResources({
    .binaries = {{.type = RT_GROUP_ICON, .name = kSurfaceIcon, .bytes = SmallIcon()},
                 {.type = RT_GROUP_ICON, .name = kAlignmentIcon, .bytes = SmallIcon()},
                 {.type = RT_GROUP_ICON, .name = kSectionIcon, .bytes = SmallIcon()},
                 {.type = RT_GROUP_ICON, .name = kSectionViewIcon, .bytes = SmallIcon()},
                 {.type = RT_GROUP_ICON, .name = kSpareIcon, .bytes = SmallIcon()}},
});

// Empty when the foundation was already there before the load; it then stays loaded after the
// unload.
std::wstring g_loadedFoundation; // the foundation module this load loaded

// Deletes derived classes before their base by calling itself for each registered child. For the
// band styles, CCivilDbGraphStyleBands leads to the section bands and these to the section data
// bands, which are deleted first. Rows already removed through their parent are skipped when
// RemoveClasses reaches them.
void RemoveRow(ClassRow& row) {
    if (!row.registered) return;
    row.registered = false; // before the children, so a cycle cannot recurse
    AcRxClass* cls = *row.desc;
    for (ClassRow& other : g_classes)
        if (other.registered && *other.desc != nullptr && cls != nullptr && (*other.desc)->myParent() == cls)
            RemoveRow(other);
    // Deleted only while the name still leads to this very class; a class of another owner under
    // the same name is left alone.
    if (cls != nullptr && acrxFindAcRxClass(row.name) == cls) deleteAcRxClass(cls);
    *row.desc = nullptr;
}

void RemoveClasses() {
    for (ClassRow& row : g_classes)
        RemoveRow(row);
}

// Every name is checked before any class is made: a conflict leaves
// nothing behind.
void RegisterClasses() {
    for (const ClassRow& row : g_classes) {
        AcRxClass* existing = acrxFindAcRxClass(row.name);
        // A class that is already this module's own is no conflict; only a different one under the
        // name is.
        if (existing != nullptr && existing != *row.desc)
            throw std::runtime_error(platform::WideToUtf8(std::wstring(L"Class mismatch: ") + row.name));
    }
    bool created = false;
    for (ClassRow& row : g_classes) {
        // A class that is already there is not initialised twice, but its row is still marked, so
        // the unload removes it as well.
        if (acrxFindAcRxClass(row.name) == nullptr) {
            row.init();
            created = true;
        }
        row.registered = true;
    }
    // Links the new classes to their parents. RemoveRow finds the children through myParent and
    // depends on it.
    if (created) acrxBuildClassHierarchy();
}

// Needs the descriptors, so it runs after RegisterClasses. Four of the eight named classes also
// get an icon.
void RegisterDisplayNames() {
    const struct {
        AcRxClass* cls;
        const wchar_t* name;
    } names[] = {
        {CCivilDbSurfaceTin::desc(), L"曲面"},      {CCivilDbAlignment::desc(), L"路线"},
        {CCivilDbSampleLine::desc(), L"断面线"},    {CCivilDbSection::desc(), L"断面"},
        {CCivilDbGraphCrossSection::desc(), L"断面图"}, {CCivilDbFeatureLine::desc(), L"要素线"},
        {CCivilDbGrading::desc(), L"放坡"},         {CCivilDbGradingGroup::desc(), L"放坡组"},
    };
    for (const auto& row : names)
        Tarvel::setClassDisplayName(row.cls, row.name);
    const struct {
        AcRxClass* cls;
        int icon;
    } icons[] = {{CCivilDbSurfaceTin::desc(), kSurfaceIcon},
                 {CCivilDbAlignment::desc(), kAlignmentIcon},
                 {CCivilDbSection::desc(), kSectionIcon},
                 {CCivilDbGraphCrossSection::desc(), kSectionViewIcon}};
    for (const auto& row : icons)
        Tarvel::setClassIcon(row.cls, LoadIconW(platform::ThisModule(), MAKEINTRESOURCE(row.icon)));
}

void RemoveModuleService() {
    AcRxDictionary* services = acrxServiceDictionary();
    if (services == nullptr) return;
    // remove hands the object over to the caller. When the service was not registered it returns
    // null, and the delete does nothing.
    delete services->remove(kModuleService);
}

void InitEntry(void*) {
    InitSitemodel(kFoundationModule);
}

const modulekit::Module kSitemodelModule{.name = L"sitemodel", .init = InitEntry, .unload = UnloadSitemodel};

} // namespace

// A step that throws leaves the earlier ones in place; UnloadSitemodel is what takes them back.
void InitSitemodel(const wchar_t* foundation) {
    // Loaded before under its file name or its stem ("dbframe").
    const std::wstring name = foundation, stem = name.substr(0, name.find_last_of(L'.'));
    // Asked before loading, because afterwards the answer would be yes in either case.
    // "dbframe.dbx" has the stem "dbframe"; a name without a dot is its own stem.
    const bool loadedBefore =
        acrxDynamicLinker->isModuleLoaded(foundation) || acrxDynamicLinker->isModuleLoaded(stem.c_str());
    if (!acrxLoadModule(foundation, false, false))
        throw std::runtime_error(platform::WideToUtf8(std::wstring(foundation) + L" could not be loaded"));
    if (!loadedBefore) g_loadedFoundation = foundation;
    RegisterClasses();
    AllowCurveClasses();
    AllowGradeClasses();
    AllowBandClasses();
    AllowAlignmentClasses();
    acrxRegisterService(kModuleService);
    // After the classes: the working drawing is initialised here, and its land objects need them.
    CreateSitemodelServices();
    RegisterDisplayNames();
}

// Also after a partial load.
void UnloadSitemodel() {
    // The services object goes first, while its own class and the classes it works with still
    // exist.
    DeleteSitemodelServices();
    RemoveModuleService();
    ForgetAllowedClasses();
    RemoveClasses();
    // Last, as it was loaded first. The name is then cleared, so a later load that finds the
    // foundation present does not unload it on the strength of this one.
    if (!g_loadedFoundation.empty()) acrxUnloadModule(g_loadedFoundation.c_str());
    g_loadedFoundation.clear();
}

int ClassCount() {
    return static_cast<int>(std::size(g_classes));
}

const wchar_t* ClassName(int index) {
    // An index outside the table gives null.
    return index >= 0 && index < ClassCount() ? g_classes[index].name : nullptr;
}

} // namespace sitemodel::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(sitemodel::shell::kSitemodelModule, msg, appId);
}
