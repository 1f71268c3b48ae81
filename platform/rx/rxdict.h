// The system registry: a process-wide dictionary of named objects.
//
// acrxSysRegistry() holds, by name, the class dictionary ("ClassDictionary",
// also acrxClassDictionary), the dynamic linker ("DynamicLinker"), the
// service dictionary ("ServiceDictionary") and whatever the host registers
// later (the editor under "AcEditor"). Names are compared without regard to
// ASCII case unless the dictionary was made case-sensitive.
#pragma once
#pragma GCC visibility push(default)

#include "rx/rxobject.h"

class AcRxDictionaryIterator;

class AcRxDictionary : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcRxDictionary);

public:
    // A dictionary owning its entries deletes them with itself.
    explicit AcRxDictionary(bool sorted = true, bool ignoreCase = true, bool deleteObjects = false);
    ~AcRxDictionary() override;
    AcRxDictionary(const AcRxDictionary&) = delete;
    AcRxDictionary& operator=(const AcRxDictionary&) = delete;

    AcRxObject* at(const wchar_t* key) const;
    AcRxObject* at(std::uint32_t id) const;
    AcRxObject* operator[](const wchar_t* key) const { return at(key); }
    // Adds or replaces; answers the object replaced (the caller's now), or
    // null.
    AcRxObject* atPut(const wchar_t* key, AcRxObject* pObject);
    AcRxObject* atPut(const wchar_t* key, AcRxObject* pObject, std::uint32_t& retId);
    bool resetKey(const wchar_t* oldKey, const wchar_t* newKey);
    bool atKeyAndIdPut(const wchar_t* newKey, std::uint32_t id, AcRxObject* pObject);
    // Removes the entry and answers its object (now the caller's), or null.
    AcRxObject* remove(const wchar_t* key);
    AcRxObject* remove(std::uint32_t id);
    bool has(const wchar_t* entryName) const;
    bool has(std::uint32_t id) const;
    std::uint32_t idAt(const wchar_t* key) const; // (uint32_t)-1 when absent
    const wchar_t* keyAt(std::uint32_t id) const;
    std::uint32_t numEntries() const;
    AcRxDictionaryIterator* newIterator() const;
    bool deletesObjects() const;
    bool isCaseSensitive() const;
    bool isSorted() const;

private:
    friend class AcRxDictionaryIterator;
    struct Impl;
    Impl* mImpl;
};

class AcRxDictionaryIterator {
public:
    explicit AcRxDictionaryIterator(const AcRxDictionary* dict);
    bool done() const;
    bool next();
    const wchar_t* key() const;
    AcRxObject* object() const;
    std::uint32_t id() const;

private:
    const AcRxDictionary* mDict;
    std::uint32_t mPos = 0;
};

// The process's system registry and class dictionary.
AcRxDictionary* acrxSysRegistry();
AcRxDictionary* acrxClassDictionaryPtr();
#define acrxClassDictionary (acrxClassDictionaryPtr())

inline constexpr const wchar_t* ACRX_CLASS_DICTIONARY = L"ClassDictionary";
inline constexpr const wchar_t* ACRX_SERVICE_DICTIONARY = L"ServiceDictionary";
inline constexpr const wchar_t* ACRX_DYNAMIC_LINKER = L"DynamicLinker";
inline constexpr const wchar_t* ACRX_EDITOR = L"AcEditor";

// A service a module provides; other modules depend on it by name, and a
// module with dependents may not be unloaded.
class AcRxService : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcRxService);

public:
    AcRxService() = default;
    void addDependency() { ++mDependents; }
    void removeDependency() {
        if (mDependents > 0) --mDependents;
    }
    bool unloadable() const { return mDependents == 0; }
    AcRxObject* getSysInfo() const { return mSysInfo; }
    void setSysInfo(AcRxObject* sysInfo) { mSysInfo = sysInfo; }

private:
    int mDependents = 0;
    AcRxObject* mSysInfo = nullptr;
};

bool acrxServiceIsRegistered(const wchar_t* serviceName);
// Registers a new service under the name (a service already there is
// answered as it is).
AcRxObject* acrxRegisterService(const wchar_t* serviceName);
bool acrxUnregisterService(const wchar_t* serviceName);
AcRxDictionary* acrxServiceDictionary();

#pragma GCC visibility pop
