// corelib: the maker's foundation base library, as far as the suite's
// database framework and road data library call it.
//
// The application object answers nine questions through its virtual
// operations, in this order: the product name, the product version, the
// language id, the build number, the installation folder, the user folder,
// the product's registry key path ("" when none is known), the product id
// and the feature flags. Its values are set by the host program (and the
// tests) through the setters. Unset, the product's key and installation
// folder are those of the product the installation registered among the
// installed applications ("RegPath" without its root, and "InstallDir", of
// the first entry under HKEY_LOCAL_MACHINE
// "Software\Tarvel\Common\R17.0\launchpad\Applications" that names a
// key); without one the key is empty and the folder the program's.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

#include <cstdint>
#include <vector>

struct CRuntimeClass;
class CStringArray;

namespace corelib {

class CBaseServices;

class CCoreApplication {
public:
    virtual ~CCoreApplication();
    virtual CString GetProductName() const;    // operation 2
    virtual CString GetProductVersion() const; // operation 3
    virtual int GetLanguageId() const;         // operation 4
    virtual int GetBuildNumber() const;        // operation 5
    virtual CString GetInstallFolder() const;  // operation 6
    virtual CString GetUserFolder() const;     // operation 7
    virtual CString GetProductKey() const;     // operation 8
    virtual int GetProductId() const;          // operation 9
    virtual int GetFeatureFlags() const;       // operation 10

    void SetProductName(const CString& s) { m_productName = s; }
    void SetProductVersion(const CString& s) { m_productVersion = s; }
    void SetLanguageId(int v) { m_languageId = v; }
    void SetBuildNumber(int v) { m_buildNumber = v; }
    void SetInstallFolder(const CString& s) { m_installFolder = s; }
    void SetUserFolder(const CString& s) { m_userFolder = s; }
    void SetProductKey(const CString& s) { m_productKey = s; }
    void SetProductId(int v) { m_productId = v; }
    void SetFeatureFlags(int v) { m_featureFlags = v; }
    // Back to the defaults (for the tests).
    void Reset();

private:
    CString m_productName;
    CString m_productVersion;
    int m_languageId = 2052;
    int m_buildNumber = 0;
    CString m_installFolder;
    CString m_userFolder;
    CString m_productKey;
    int m_productId = 0;
    int m_featureFlags = 0;
};

// The base services the application object hands out: a named integer
// store the suite's modules share.
class CBaseServices {
public:
    virtual ~CBaseServices();
    virtual int GetValue(const wchar_t* name, int fallback) const;
    virtual void SetValue(const wchar_t* name, int value);
    // The drawing set-up step the editor's commands run first: 0 on success
    // (this base library sets up nothing beyond it and always succeeds).
    virtual int SetupDrawing();
    // The installation folder (the application object's), ending in a
    // backslash; written to `dir` and returned.
    virtual CString& GetInstallDir(CString& dir) const;
};

// The application object; never null.
CCoreApplication* GetCoreApplication();
// The base services of an application object (null for null).
CBaseServices* GetBaseServices(CCoreApplication* app);
// The application's integer operation: the value stored under the number
// ("int.<n>" in the base services), 0 when none.
int CallIntOperation(CCoreApplication* app, int value);

// A REG_DWORD value: true with `value` written when it exists.
bool RegReadDword(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, unsigned int& value);
// Creates the key when needed and sets the value; true on success.
bool RegWriteDword(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, unsigned int value);

// A REG_SZ value: `value` holds the text, or is empty when the key or the
// value is missing or is no text. True when a text was read.
bool RegReadString(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, CString& value);
// Creates the key when needed and sets the text; an empty or null value name
// writes the key's default value. True on success.
bool RegWriteString(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, const wchar_t* text);

// The process-wide debug mode (off at start).
bool GetDebugMode();
void SetDebugMode(bool on);

// The bytes of a file, held for a caller that embeds the buffer (a gallery
// item's picture). Empty when constructed.
class CByteBuffer {
public:
    CByteBuffer();
    ~CByteBuffer();
    CByteBuffer(const CByteBuffer&) = default;
    CByteBuffer& operator=(const CByteBuffer&) = default;

    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    bool IsEmpty() const { return m_bytes.empty(); }

private:
    friend bool LoadFileIntoBuffer(CByteBuffer& buffer, const wchar_t* path);
    std::vector<unsigned char> m_bytes;
};
// Replaces the buffer's contents by the file's bytes; false (the buffer then
// empty) when the file cannot be read.
bool LoadFileIntoBuffer(CByteBuffer& buffer, const wchar_t* path);
// The buffer's handle as the callers pass it on: the address of its first
// byte, 0 when it is empty.
std::uint64_t BufferAccess(const CByteBuffer& buffer);

// The MFC run-time class of that name among the loaded modules; null when
// no loaded module registered it.
CRuntimeClass* FindRuntimeClass(const wchar_t* className);

// True when a file (not a folder) exists at the path.
bool FileExists(const wchar_t* path);

// File and text services. Text files are in the ANSI code page
// (SUITE_ANSI_CODEPAGE, GBK by default), the one the suite's other text
// readers and writers use, with CR LF line ends.

// True when the whole text is a real number: an optional sign, digits with at
// most one decimal point (at least one digit), an optional exponent. No
// blanks, no "inf" or "nan".
bool IsRealNumber(const wchar_t* text);

// Reads the file's lines in file order into the emptied array, in the ANSI
// code page or UTF-8 after a byte-order mark (base/textlines.h): each line
// trimmed of blanks, tabs and line ends at both ends; empty lines and lines
// that begin with `commentMark` (when it is not 0) dropped. False when the
// file cannot be opened or read (the array is then empty).
bool ReadTextLines(const wchar_t* path, CStringArray& lines, wchar_t commentMark);

// Writes each element as one line (trailing blanks trimmed: base/textlines.h)
// of a new text file at the path. With `replace` false an existing file is
// kept and the result is false. The new contents go to a temporary file that is renamed
// over the old one, so a failed write keeps the old file. True on success.
bool WriteTextLines(const wchar_t* path, const CStringArray& lines, bool replace);

// Empties `pieces` and fills it with the non-empty pieces of the text between
// separators, in order; returns their number.
int SplitText(const wchar_t* text, wchar_t separator, CStringArray& pieces);

// The screen colour (COLORREF, red in the low byte) the CAD host shows for a
// colour index; kNoColor (the platform's CLR_INVALID) outside 0..255.
inline constexpr COLORREF kNoColor = 0xFFFFFFFF;
COLORREF ColorIndexToRgb(int colorIndex);

} // namespace corelib

#pragma GCC visibility pop
