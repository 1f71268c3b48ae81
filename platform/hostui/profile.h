// The host's profile manager, minimal: profiles are the sub keys of
// HKEY_CURRENT_USER\<host key>\Profiles. The current one is the host's,
// held while it runs: taken at first use from the default value of that key
// ("Default" when unset; the default profile exists from the first use on),
// and written there again by every ProfileSetCurrent, so that the host's
// next run starts with it. A program that writes the value itself changes
// the next run's profile, not this one's. Dialog data of acui.h lives under
// the current profile, so changing profiles changes the data dialogs see.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include "base/hostconst.h"

// Told of changes of the current profile: ProfileSetCurrent tells
// currentProfileWillChange before it and currentProfileChanged after it
// succeeded, with the profile's name. The reset events belong to the host's
// profile reset, which the stand-in does not offer.
class AcApProfileManagerReactor {
public:
    virtual ~AcApProfileManagerReactor() = default;
    virtual void currentProfileWillChange(const wchar_t* newProfile) {}
    virtual void currentProfileChanged(const wchar_t* newProfile) {}
    virtual void currentProfileWillBeReset(const wchar_t* currentProfile) {}
    virtual void currentProfileReset(const wchar_t* currentProfile) {}
};

class AcApProfileManager {
public:
    // Reactors the caller keeps alive until removed; adding one twice keeps one.
    void addReactor(AcApProfileManagerReactor* reactor);
    void removeReactor(AcApProfileManagerReactor* reactor);
    // Whether the reactor is added (tests look).
    bool hasReactor(const AcApProfileManagerReactor* reactor) const;
    // The names of all profiles, in name order.
    void ProfileListNames(CStringArray& names);
    // Whether a profile of that name exists.
    bool ProfileExists(LPCTSTR name);
    // The registry key (under HKEY_CURRENT_USER) of a profile; "" for the current one.
    void ProfileRegistryKey(CString& key, LPCTSTR name = nullptr);
    // Makes a profile current; it is created when missing (Acad::eOk).
    Acad::ErrorStatus ProfileSetCurrent(LPCTSTR name);
    Acad::ErrorStatus ProfileGetCurrent(CString& name);
    // Creates `newName` as a copy of `base` (keys and values), eOk; eInvalidInput
    // when the base is missing or the new name is taken.
    Acad::ErrorStatus ProfileCopy(LPCTSTR newName, LPCTSTR base);
    Acad::ErrorStatus ProfileDelete(LPCTSTR name);
    // Imports a profile file (.arg) as `name`: the profile is made when
    // missing and records the file ("ImportedFrom"), the description and
    // whether path settings were taken ("ImportedPaths"); the file's own
    // settings are not read. eOk; eInvalidInput without a name;
    // eFileNotFound when no file of that path exists.
    Acad::ErrorStatus ProfileImport(LPCTSTR name, LPCTSTR file, LPCTSTR description, bool importPathInfo);
    Acad::ErrorStatus ProfileRename(LPCTSTR newName, LPCTSTR oldName);
};

AcApProfileManager* acProfileManagerPtr();
#define acProfileManager acProfileManagerPtr()

#pragma GCC visibility pop
