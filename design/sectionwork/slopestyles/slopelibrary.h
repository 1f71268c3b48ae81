// The component library of the slope parameter dialog: the fifteen built-in
// prototypes, then the user's custom components, which live on in the store
// "CustomSlpStore.xml" of the user settings folder. The library owns its
// components.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopes/customslope.h"

// The store's path: the user settings folder, a backslash, the file name.
CString CustomSlopeStorePath();

class CSlopeModuleLibrary {
public:
    static constexpr int kBuiltInCount = 15;

    CSlopeModuleLibrary() = default;
    ~CSlopeModuleLibrary() = default;
    CSlopeModuleLibrary(const CSlopeModuleLibrary&) = delete;
    CSlopeModuleLibrary& operator=(const CSlopeModuleLibrary&) = delete;

    // The built-ins in their order, then the store's components in document
    // order (every attribute-bearing element is one). A store that cannot be
    // read to its end gives what was read before the fault.
    void InitSlopeModules();
    // Takes ownership; appended after the last custom component.
    void AddCustomSlope(CCustomSlope* slope);
    // Deletes the custom component at the library index; false for a
    // built-in or an index out of range.
    bool RemoveCustomSlope(int index);
    // When the dialog ends, whichever way: the custom components are written
    // to the store, or the store is deleted when there is none. A store that
    // was read only part-way is replaced or deleted only when the user says
    // Yes (No by default).
    void WriteStore();

    const SlopeModuleList& Modules() const { return m_modules; }
    bool StoreReadFailed() const { return m_storeReadFailed; }

private:
    SlopeModuleList m_modules;
    bool m_storeReadFailed = false;
};

#pragma GCC visibility pop
