// The value store: small named settings kept beside the drawings, in two
// independent files looked up in the project folder, then the user settings
// folder, then the system settings folder.
//
// - Named values, kvsysvar.ksv: records of 160 bytes, a 32-byte key and a
//   128-byte value, each ANSI text (GBK) ended by a zero byte. Keys are
//   found without regard to case; keys over 31 and values over 127 bytes are
//   refused.
// - Numbered values, KvVrCfg.cfg: an archive of CSysVal records, each an
//   integer, a real or a text under a key id; (id, type) names one value.
//
// Neither file is made from nothing: a setter first copies the file from the
// next folder that has one. Files are rewritten through a temporary file and
// a rename; a file that cannot be read whole is never written, so no stored
// record is lost.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/object.h"

// One record of the numbered store.
class CSysVal : public CObject {
    DECLARE_SERIAL(CSysVal)
public:
    enum : int { kInt = 1000, kReal = 2000, kText = 3000 };

    CSysVal() = default;
    CSysVal(const CSysVal& other);
    CSysVal& operator=(const CSysVal& other);
    ~CSysVal() override;

    void Serialize(CArchive& ar) override;
    CString GetStrValue() const { return m_strValue; }

    unsigned int m_nKey = 0;
    int m_nType = 0;
    int m_nValue = 0;
    double m_dValue = 0;
    CString m_strValue;
};

namespace DL {

// The first of the project, user and system folders holding the file.
bool GetPrjFileName(const wchar_t* fileName, CString& path);

// Named values.
bool GetPrjVal(const wchar_t* key, CString& value);
bool GetDefVal(const wchar_t* key, CString& value);
bool SetPrjVal(const wchar_t* key, const wchar_t* value);

// Numbered values.
bool GetPrjVal(unsigned int key, int& value);
bool GetPrjVal(unsigned int key, double& value);
bool GetPrjVal(unsigned int key, CString& value);
bool GetDefVal(unsigned int key, int& value);
bool GetDefVal(unsigned int key, double& value);
bool GetDefVal(unsigned int key, CString& value);
bool SetPrjVal(unsigned int key, int value);
bool SetPrjVal(unsigned int key, double value);
bool SetPrjVal(unsigned int key, const CString& value);
bool SetDefVal(unsigned int key, int value);
bool SetDefVal(unsigned int key, double value);
bool SetDefVal(unsigned int key, const CString& value);

} // namespace DL

#pragma GCC visibility pop
