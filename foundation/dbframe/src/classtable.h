// The module's class table: one row per run-time class it registers.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>

class AcRxClass;

namespace Tarvel {

// What the module's database classes register with: the drawing format and
// maintenance release they are filed for, the proxy flags of entities
// (erase, colour, layer, linetype, linetype scale, visibility, lineweight,
// plot style and material changes, no proxy warning) and of objects (erase
// and clone, no proxy warning), and the application shown when a drawing
// holds them without the module.
inline constexpr int kClassDwgVersion = 23;
inline constexpr int kClassMaintenanceVersion = 3;
inline constexpr int kEntityProxyFlags = 0xF7D;
inline constexpr int kObjectProxyFlags = 0x481;
inline constexpr const wchar_t* kClassAppName =
    L"\"sitemodel\t|产品描述:    Tarvel公用库\t|公司:        Tarvel\t|网址:        www.tarvel.cn\"";

// The run-time members of one of the module's database classes: registered
// with the module's filing version, the given proxy flags, its DXF name and
// the module's application name.
#define DBFRAME_DEFINE_DB_CLASS(CLASS_NAME, PARENT_CLASS, DXF_NAME, PROXY_FLAGS)                             \
    ACRX_DEFINE_MEMBERS(CLASS_NAME)                                                                          \
    static AcRxObject* make##CLASS_NAME() {                                                                  \
        return new CLASS_NAME();                                                                             \
    }                                                                                                        \
    void CLASS_NAME::rxInit() {                                                                              \
        gpDesc =                                                                                             \
            newAcRxClass(ACRX_WIDEN_(#CLASS_NAME), ACRX_WIDEN_(#PARENT_CLASS), kClassDwgVersion,             \
                         kClassMaintenanceVersion, PROXY_FLAGS, &make##CLASS_NAME, DXF_NAME, kClassAppName); \
    }                                                                                                        \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr func) {                                                     \
        rxInit();                                                                                            \
        gpDesc->setAppNameChangeFunc(func);                                                                  \
    }

struct ClassRow {
    const wchar_t* name; // the name the class registers under
    AcRxClass** desc;    // the class's cached description (its gpDesc)
    void (*init)();      // registers the class (its rxInit)
    bool registered = false;
};

// Registers every row's class and builds the class hierarchy once. A name
// already held by a class other than the row's own ends the host with
// "Class mismatch".
void registerClasses(ClassRow* rows, size_t count);
// Removes every registered row's class, the classes derived from it first,
// whatever their order in the table.
void removeClasses(ClassRow* rows, size_t count);

} // namespace Tarvel

#pragma GCC visibility pop
