// Registry access: the CKey class, one-call string accessors, and the
// product key under which the suite keeps its per-installation values.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

typedef DWORD REGSAM;

class CKey {
public:
    CKey() = default;
    ~CKey();
    CKey& operator=(const CKey& other) = default; // copies the handle; one owner closes it

    int Create(HKEY root, const wchar_t* keyPath, REGSAM access);
    int Open(HKEY root, const wchar_t* keyPath, REGSAM access);
    void Close();
    HKEY Handle() const { return m_key; }

    int SetStringValue(const wchar_t* text, const wchar_t* valueName);
    // Reads the value whole, whatever its size; zero (and `text` empty) when missing.
    int GetStringValue(CString& text, const wchar_t* valueName);
    int EnumKey(DWORD index, CString& name);
    int GetSubKeyCount(DWORD& count);

private:
    HKEY m_key = nullptr;
};

// eZULPart: the part code of the sibling water-supply-and-drainage line.
enum eZULPart : int {
    ZUL_NONE = -1,
    ZUL_PART2 = 2,
    ZUL_PART3,
    ZUL_PART4,
    ZUL_PART5,
    ZUL_PART6,
    ZUL_PART7,
    ZUL_PART8
};
// eVerType: the version type code.
enum eVerType : int { VER_NONE = -1, VER_TYPE1 = 1, VER_TYPE2 = 2, VER_TYPE3 = 3 };

namespace KV {

// The value whole, whatever its size; true when it was read.
bool GetRegStr(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, CString& text);
bool SetRegStr(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, const wchar_t* text);

// "SOFTWARE\<maker>\<product>\<version>" from INIT.ini section "System".
CString GetSoftRegItem();
CString RegItem();
CString RegVer();

bool GetRegInstallDir(CString& folder);
bool GetRegLocalDir(CString& folder);
bool GetRegWorkDir(CString& folder);
bool SetRegWorkDir(CString folder);

int GetOnUse();
// Writes the code through to the registry and reports the write's result.
bool SetOnUse(int code);
eZULPart GetZULPart();
eVerType GetVerType();

// Copies a key tree under HKEY_CURRENT_USER, values with their types.
bool CopyRegKeyTree(const wchar_t* source, const wchar_t* target);
// Deletes a key under HKEY_CURRENT_USER with all its sub keys.
bool DeleteRegKeyTree(const wchar_t* keyPath);

} // namespace KV

#pragma GCC visibility pop
