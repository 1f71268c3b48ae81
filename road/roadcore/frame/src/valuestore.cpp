// The value store: kvsysvar.ksv (named values) and KvVrCfg.cfg (numbered
// values) in the project, user and system settings folders.
#include "roadcore/frame/valuestore.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/project.h"

#include "commonkit/fileutil.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "mfc/archive.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "win/files.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CSysVal, CObject, 1)

CSysVal::CSysVal(const CSysVal& other)
    : CObject(), m_nKey(other.m_nKey), m_nType(other.m_nType), m_nValue(other.m_nValue),
      m_dValue(other.m_dValue), m_strValue(other.m_strValue) {}

CSysVal& CSysVal::operator=(const CSysVal& other) {
    if (this == &other) return *this;
    m_nKey = other.m_nKey;
    m_nType = other.m_nType;
    m_nValue = other.m_nValue;
    m_dValue = other.m_dValue;
    m_strValue = other.m_strValue;
    return *this;
}

CSysVal::~CSysVal() = default;

void CSysVal::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << int(1) << m_nKey << m_nType << m_nValue << m_dValue << m_strValue;
    } else {
        int version = 0;
        ar >> version >> m_nKey >> m_nType >> m_nValue >> m_dValue >> m_strValue;
    }
}

namespace {

constexpr const wchar_t* kNamedFile = L"kvsysvar.ksv";
constexpr const wchar_t* kNumberedFile = L"KvVrCfg.cfg";
constexpr size_t kKeyBytes = 32;
constexpr size_t kValueBytes = 128;
constexpr size_t kRecordBytes = kKeyBytes + kValueBytes;
// The smallest numbered record: version, key, type, integer, real and a
// one-byte text length.
constexpr size_t kMinNumberedRecord = 4 + 4 + 4 + 4 + 8 + 1;
constexpr size_t kNumberedHeader = 8;

enum class StoreFolder { Project, User, System };

bool FolderPath(StoreFolder folder, CString& path) {
    CString dir;
    switch (folder) {
    case StoreFolder::Project:
        if (!roadframe::ProjectDir(dir)) return false;
        break;
    case StoreFolder::User:
        if (g_pVorlAppInfo != nullptr) dir = g_pVorlAppInfo->UserSettingsDir();
        break;
    case StoreFolder::System:
        if (g_pVorlAppInfo != nullptr) dir = g_pVorlAppInfo->SysSettingsDir();
        break;
    }
    dir.TrimRight(L'\\');
    if (dir.IsEmpty()) return false;
    path = dir;
    return true;
}

bool FileIn(StoreFolder folder, const wchar_t* name, CString& path) {
    CString dir;
    if (!FolderPath(folder, dir)) return false;
    path = dir + L"\\" + name;
    return true;
}

// The first existing file of the name in the folders, in their order.
bool FindFile(std::initializer_list<StoreFolder> folders, const wchar_t* name, CString& path) {
    for (StoreFolder f : folders) {
        CString candidate;
        if (FileIn(f, name, candidate) && KV::IsExist(candidate)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

// The target file in the folder, copied from the first folder that has one
// when it is missing.
bool SeedFile(StoreFolder target, const wchar_t* name, CString& path) {
    if (!FileIn(target, name, path)) return false;
    if (KV::IsExist(path)) return true;
    CString source;
    if (!DL::GetPrjFileName(name, source)) return false;
    return CopyFile(source, path, TRUE) != FALSE;
}

bool ReadBytes(const CString& path, std::string& bytes) {
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteBytes(const CString& path, const std::string& bytes) {
    platform::AtomicFile file(platform::MapPath(path.GetString()));
    return file.ok() && file.Write(bytes) && file.Commit();
}

// --- named values ----------------------------------------------------------

CString FieldText(const std::string& bytes, size_t offset, size_t size) {
    const char* start = bytes.data() + offset;
    const void* zero = std::memchr(start, 0, size);
    const size_t length = zero != nullptr ? static_cast<const char*>(zero) - start : size;
    return CString(platform::AnsiToWide(std::string_view(start, length)).c_str());
}

// The index of the key among the file's whole records, -1 when absent.
long FindNamed(const std::string& bytes, const wchar_t* key) {
    const size_t records = bytes.size() / kRecordBytes;
    for (size_t n = 0; n < records; ++n)
        if (FieldText(bytes, n * kRecordBytes, kKeyBytes).CompareNoCase(key) == 0)
            return static_cast<long>(n);
    return -1;
}

bool ReadNamed(const CString& path, const wchar_t* key, CString& value) {
    std::string bytes;
    if (!ReadBytes(path, bytes)) return false;
    const long n = FindNamed(bytes, key);
    if (n < 0) return false;
    value = FieldText(bytes, static_cast<size_t>(n) * kRecordBytes + kKeyBytes, kValueBytes);
    return true;
}

// The text as a zero-padded field; false when it does not fit with its
// terminating zero.
bool Field(const wchar_t* text, size_t size, std::string& field) {
    field = platform::WideToAnsi(text != nullptr ? text : L"");
    if (field.size() >= size) return false;
    field.resize(size, '\0');
    return true;
}

// --- numbered values -------------------------------------------------------

struct NumberedFile {
    std::vector<CSysVal> records;
    bool whole = false; // every record the file announces was read
};

bool ReadNumbered(const CString& path, NumberedFile& file) {
    std::string bytes;
    if (!ReadBytes(path, bytes)) return false;
    file.records.clear();
    file.whole = false;
    if (bytes.size() < kNumberedHeader) return true;
    CMemFile mem(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&mem, CArchive::load);
    try {
        int version = 0, count = 0;
        ar >> version >> count;
        const size_t fits = (bytes.size() - kNumberedHeader) / kMinNumberedRecord;
        const bool countFits = count >= 0 && static_cast<size_t>(count) <= fits;
        const size_t reading = countFits ? static_cast<size_t>(count) : fits;
        for (size_t i = 0; i < reading; ++i) {
            CSysVal record;
            record.Serialize(ar);
            file.records.push_back(record);
        }
        file.whole = countFits;
    } catch (CException* e) {
        e->Delete();
    }
    ar.Abort();
    mem.Detach();
    return true;
}

bool WriteNumbered(const CString& path, const std::vector<CSysVal>& records) {
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        ar << int(1) << static_cast<int>(records.size());
        for (const CSysVal& record : records) {
            CSysVal copy(record);
            copy.Serialize(ar);
        }
        ar.Close();
    }
    const std::string bytes(reinterpret_cast<const char*>(mem.GetData()),
                            static_cast<size_t>(mem.GetLength()));
    return WriteBytes(path, bytes);
}

bool GetNumbered(std::initializer_list<StoreFolder> folders, unsigned int key, int type, CSysVal& found) {
    CString path;
    NumberedFile file;
    if (!FindFile(folders, kNumberedFile, path) || !ReadNumbered(path, file)) return false;
    for (const CSysVal& record : file.records)
        if (record.m_nKey == key && record.m_nType == type) {
            found = record;
            return true;
        }
    return false;
}

bool SetNumbered(StoreFolder target, const CSysVal& value) {
    CString path;
    if (!SeedFile(target, kNumberedFile, path)) return false;
    NumberedFile file;
    if (!ReadNumbered(path, file) || !file.whole) return false;
    bool matched = false;
    for (CSysVal& record : file.records) {
        if (record.m_nKey != value.m_nKey || record.m_nType != value.m_nType) continue;
        matched = true;
        switch (value.m_nType) {
        case CSysVal::kInt:
            record.m_nValue = value.m_nValue;
            break;
        case CSysVal::kReal:
            record.m_dValue = value.m_dValue;
            break;
        default:
            record.m_strValue = value.m_strValue;
        }
    }
    if (!matched) file.records.push_back(value);
    return WriteNumbered(path, file.records);
}

CSysVal Value(unsigned int key, int type) {
    CSysVal v;
    v.m_nKey = key;
    v.m_nType = type;
    return v;
}

constexpr std::initializer_list<StoreFolder> kProjectFirst = {StoreFolder::Project, StoreFolder::User, StoreFolder::System};
constexpr std::initializer_list<StoreFolder> kDefaults = {StoreFolder::User, StoreFolder::System};

} // namespace

namespace DL {

bool GetPrjFileName(const wchar_t* fileName, CString& path) {
    return FindFile(kProjectFirst, fileName, path);
}

bool GetPrjVal(const wchar_t* key, CString& value) {
    CString path;
    return FindFile(kProjectFirst, kNamedFile, path) && ReadNamed(path, key, value);
}

bool GetDefVal(const wchar_t* key, CString& value) {
    CString path;
    return FindFile(kDefaults, kNamedFile, path) && ReadNamed(path, key, value);
}

bool SetPrjVal(const wchar_t* key, const wchar_t* value) {
    std::string keyField, valueField;
    if (!Field(key, kKeyBytes, keyField) || !Field(value, kValueBytes, valueField)) return false;
    CString path;
    if (!SeedFile(StoreFolder::Project, kNamedFile, path)) return false;
    std::string bytes;
    if (!ReadBytes(path, bytes)) return false;
    const long n = FindNamed(bytes, key);
    if (n >= 0) {
        bytes.replace(static_cast<size_t>(n) * kRecordBytes + kKeyBytes, kValueBytes, valueField);
    } else {
        if (bytes.size() % kRecordBytes != 0) return false; // a damaged tail: nothing appended after it
        bytes += keyField + valueField;
    }
    return WriteBytes(path, bytes);
}

bool GetPrjVal(unsigned int key, int& value) {
    CSysVal v;
    if (!GetNumbered(kProjectFirst, key, CSysVal::kInt, v)) return false;
    value = v.m_nValue;
    return true;
}
bool GetPrjVal(unsigned int key, double& value) {
    CSysVal v;
    if (!GetNumbered(kProjectFirst, key, CSysVal::kReal, v)) return false;
    value = v.m_dValue;
    return true;
}
bool GetPrjVal(unsigned int key, CString& value) {
    CSysVal v;
    if (!GetNumbered(kProjectFirst, key, CSysVal::kText, v)) return false;
    value = v.m_strValue;
    return true;
}
bool GetDefVal(unsigned int key, int& value) {
    CSysVal v;
    if (!GetNumbered(kDefaults, key, CSysVal::kInt, v)) return false;
    value = v.m_nValue;
    return true;
}
bool GetDefVal(unsigned int key, double& value) {
    CSysVal v;
    if (!GetNumbered(kDefaults, key, CSysVal::kReal, v)) return false;
    value = v.m_dValue;
    return true;
}
bool GetDefVal(unsigned int key, CString& value) {
    CSysVal v;
    if (!GetNumbered(kDefaults, key, CSysVal::kText, v)) return false;
    value = v.m_strValue;
    return true;
}

bool SetPrjVal(unsigned int key, int value) {
    CSysVal v = Value(key, CSysVal::kInt);
    v.m_nValue = value;
    return SetNumbered(StoreFolder::Project, v);
}
bool SetPrjVal(unsigned int key, double value) {
    CSysVal v = Value(key, CSysVal::kReal);
    v.m_dValue = value;
    return SetNumbered(StoreFolder::Project, v);
}
bool SetPrjVal(unsigned int key, const CString& value) {
    CSysVal v = Value(key, CSysVal::kText);
    v.m_strValue = value;
    return SetNumbered(StoreFolder::Project, v);
}
bool SetDefVal(unsigned int key, int value) {
    CSysVal v = Value(key, CSysVal::kInt);
    v.m_nValue = value;
    return SetNumbered(StoreFolder::User, v);
}
bool SetDefVal(unsigned int key, double value) {
    CSysVal v = Value(key, CSysVal::kReal);
    v.m_dValue = value;
    return SetNumbered(StoreFolder::User, v);
}
bool SetDefVal(unsigned int key, const CString& value) {
    CSysVal v = Value(key, CSysVal::kText);
    v.m_strValue = value;
    return SetNumbered(StoreFolder::User, v);
}

} // namespace DL
