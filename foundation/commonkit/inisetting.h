// INI settings files: the INISetting class that reads a whole file into
// memory and writes every change through at once, the free INI helpers it
// stands on, and the process-wide settings objects of the suite (INIT.ini,
// the project settings file, the CAD menu save file).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <memory>

class CStringArray;
class CMapStringToString;

class INISetting {
public:
    INISetting();
    explicit INISetting(const wchar_t* filePath);
    ~INISetting();
    INISetting(const INISetting&) = delete;
    INISetting& operator=(const INISetting&) = delete;

    // Sets the file and reads it; false when it does not exist or lists no
    // section (the sections held before are then kept).
    bool SetFilePath(const wchar_t* filePath);
    CString GetFilePath() const;

    // Names match without regard to case; key first, section last.
    CString GetSetting(const wchar_t* key, const wchar_t* defaultValue, const wchar_t* section) const;
    // Sets the value in memory and writes it to the file; true when written.
    bool SetSetting(const wchar_t* key, const wchar_t* value, const wchar_t* section);
    // The section's keys (upper case) and values at the same positions.
    int GetAllKeysAndValues(const wchar_t* section, CStringArray& keys, CStringArray& values) const;

private:
    struct Sections; // upper-case section name -> (upper-case key -> value)
    bool ReadFile();
    void ClearMap();

    CString m_filePath;
    std::unique_ptr<Sections> m_sections;
};

namespace KV {

// Reads the section's values for `keys` (all keys of the section, in file
// order, when `keys` is empty); always true.
bool ReadIni(const wchar_t* section, CStringArray& keys, CStringArray& values, const wchar_t* file);
// Reads the whole section into `map` (keys upper-cased when asked); true when
// the map is not empty.
bool ReadIni(const wchar_t* section, CMapStringToString& map, const wchar_t* file, bool upperCase);
// Writes keys[i]=values[i] and flushes; true when the flush succeeded.
bool WriteIni(const wchar_t* section, const CStringArray& keys, const CStringArray& values,
              const wchar_t* file);

// A number of a setting (a settings file's or the registry's value): read
// by the row rule (ReadPlainNumber; an integer by ReadWholeNumber). An empty
// or missing value gives the default without a word; a value that is no
// number gives the default and is named to the designer once a session, in
// a message box: "设置<where>的值<value>不是数,用默认值<default>" (`where`
// names the setting: "<file>[<section>]<key>", a registry value's path).
double SettingNumber(const wchar_t* value, double defaultValue, const wchar_t* where);
int SettingInteger(const wchar_t* value, int defaultValue, const wchar_t* where);
// The setting `key` of `section` of a settings file read so.
double GetSettingNumber(const INISetting& file, const wchar_t* key, double defaultValue, const wchar_t* section);
int GetSettingInteger(const INISetting& file, const wchar_t* key, int defaultValue, const wchar_t* section);
// Names a setting's value that is no number the same way, once a session,
// `defaultText` what is used instead: for a value of several numbers read
// word by word by the row rule.
void NameSettingFault(const wchar_t* where, const wchar_t* value, const wchar_t* defaultText);
// "<file>[<section>]<key>", the `where` of a settings file's value.
CString SettingPlace(const wchar_t* file, const wchar_t* section, const wchar_t* key);

// Zero-separated lists (each text ended by a zero, the list by one more).
int Get00Strings(const wchar_t* list, CStringArray& texts);
// Builds such a list from `texts`: into `buffer` (zero-filled over
// `bufferBytes` bytes) when given, else into a new buffer the caller frees
// with delete[]; null when the texts do not fit the given buffer.
wchar_t* Get00Buffer(const CStringArray& texts, wchar_t* buffer, int bufferBytes);

// The process-wide settings objects and paths.
INISetting& CInitSetting();   // INIT.ini
INISetting& CGCSetting();     // the current project's settings file
INISetting& CADMenuSetting(); // the CAD menu save file (ACADMenu.INI in the work folder)
CString SysINIFilePath();
CString UserINIFilePath();
CString GCINIFilePath();

} // namespace KV

#pragma GCC visibility pop
