/*
 * Keeps, per stake code, the input file paths of a section calculation and a row of existence
 * flags in one ini section. Reading turns the stored paths absolute, parses the flags, then tests
 * the required files on disk; writing turns the paths relative and works the flags out afresh.
 * Both sides find an entry by its index in two parallel tables, one of ini keys and one of project
 * file types.
 */
#include "sectionwork/calc/calcbasis.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/corecalls.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/rowfile.h"

#include "mfc/collections.h"
#include "win/profile.h"

#include <cwchar>
#include <vector>

namespace {

constexpr const wchar_t* kBasisSectionPrefix = L"HDMCalBasis_";
constexpr const wchar_t* kExistSetKey = L"ExistSet";
constexpr const wchar_t* kExistSetDefault = L"0,0,0,0,0,0,0,0,0";
// Index i here and in kBasisTypes must mean the same entry: index 4 is DtqFile here and eDtq
// there. A new key needs its type at the same place.
constexpr const wchar_t* kBasisKeys[CalcBasis::kEntryCount] = {
    L"BghFile", L"BgsFile",  L"HdmFile",    L"SpdFile", L"DtqFile", L"DtqLMFile", L"CgFile",
    L"JkFile",  L"HthnFile", L"ZddataFile", L"WtjFile", L"ZbgFile", L"YbgFile"};
constexpr CProjManager::EFileType kBasisTypes[CalcBasis::kEntryCount] = {
    CProjManager::eBghn, CProjManager::eBgs,  CProjManager::eHdm,    CProjManager::eSpd,
    CProjManager::eDtq,  CProjManager::eDtqLM, CProjManager::eCg,    CProjManager::eJk,
    CProjManager::eHthn, CProjManager::eZdData, CProjManager::eWtj, CProjManager::eZbg,
    CProjManager::eYbg};

// A null stake code gives the bare prefix as the section name.
CString BasisSection(const wchar_t* stakeCode) {
    return CString(kBasisSectionPrefix) + (stakeCode ? stakeCode : L"");
}

// The items between commas, empty ones included.
std::vector<CString> SplitExistSet(const CString& text) {
    // The result holds one item more than there are commas: "1,,0" gives "1", "" and "0", and an
    // empty text gives one empty item.
    std::vector<CString> items;
    int start = 0;
    for (;;) {
        const int comma = text.Find(L',', start);
        if (comma < 0) {
            items.push_back(text.Mid(start));
            return items;
        }
        items.push_back(text.Mid(start, comma - start));
        start = comma + 1;
    }
}

// A flag of the setting: a whole number, 0 for none; one that is no number
// is named (once) and counts as 0.
bool ExistFlagOf(const CString& item, const CString& where) {
    CString trimmed = item;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    int flag = 0;
    if (KV::ReadWholeInt(trimmed, flag)) return flag != 0;
    KV::NameSettingFault(where, trimmed, L"0");
    return false;
}

} // namespace

int CalcBasis::FileType(int entry) {
    return entry >= 0 && entry < kEntryCount ? kBasisTypes[entry] : CProjManager::eNotProjectFile;
}

// False has two meanings: without a usable ini file basis is left untouched, while with a required
// file gone the paths are already filled in.
bool ReadCalcBasis(const wchar_t* stakeCode, CalcBasis& basis) {
    CString iniPath;
    if (!DL::CheckKvvrcfgIni(iniPath)) return false;
    INISetting ini;
    if (!ini.SetFilePath(iniPath)) return false;
    const CString section = BasisSection(stakeCode);
    for (int i = 0; i < CalcBasis::kEntryCount; ++i) {
        const CString stored = ini.GetSetting(kBasisKeys[i], L"", section);
        // The path stays filled when its file is gone: the existence test
        // below is the one that tells.
        basis.paths[i] = stored.IsEmpty() ? CString() : CProjManager::ConvertToAbsolutePath(stored, false);
    }
    const std::vector<CString> items = SplitExistSet(ini.GetSetting(kExistSetKey, kExistSetDefault, section));
    // A row of another length is only logged: basis.exist then keeps what the caller had in it,
    // and the result does not change.
    if (static_cast<int>(items.size()) == CalcBasis::kFlagCount) {
        for (int k = 0; k < CalcBasis::kFlagCount; ++k)
            basis.exist[k] = ExistFlagOf(items[k], KV::SettingPlace(iniPath, section, kExistSetKey));
    } else {
        DebugPrintf(L"\nUnexpect exist set.len:%d", static_cast<int>(items.size()));
    }
    // Only the entries before kFirstOptional decide the result; a missing optional file does not
    // fail the read.
    for (int i = 0; i < CalcBasis::kFirstOptional; ++i)
        if (!DL::CoreIsExist(basis.paths[i])) return false;
    return true;
}

bool WriteCalcBasis(const wchar_t* stakeCode, const CalcBasis& basis) {
    CString iniPath;
    if (!DL::CheckKvvrcfgIni(iniPath)) return false;
    const CString section = BasisSection(stakeCode);

    // The section's other keys stay; the record's keys are written anew.
    std::vector<wchar_t> buffer(32768, L'\0');
    const DWORD got = GetPrivateProfileSection(section, buffer.data(), static_cast<DWORD>(buffer.size()), iniPath);
    CStringArray lines;
    // Each line ends in a null and an empty one ends the list, hence the step of length plus one.
    // A missing or empty section gives got 0 and no lines.
    for (const wchar_t* line = buffer.data(); got > 0 && *line; line += std::wcslen(line) + 1) {
        CString key(line);
        const int equal = key.Find(L'=');
        key = equal < 0 ? key : key.Left(equal);
        key.Trim();
        bool ours = key.CompareNoCase(kExistSetKey) == 0;
        for (const wchar_t* basisKey : kBasisKeys)
            ours = ours || key.CompareNoCase(basisKey) == 0;
        if (!ours) lines.Add(CString(line));
    }
    for (int i = 0; i < CalcBasis::kEntryCount; ++i) {
        const CString stored =
            basis.paths[i].IsEmpty() ? CString() : CProjManager::ConvertToRelativePath(basis.paths[i]);
        lines.Add(CString(kBasisKeys[i]) + L"=" + stored);
    }
    CString flags;
    for (int i = CalcBasis::kFirstOptional; i < CalcBasis::kEntryCount; ++i) {
        // The flags come from the project manager at the time of writing; basis.exist is not
        // consulted.
        const bool exists =
            CProjManager::FileExist(kBasisTypes[i], stakeCode);
        flags += exists ? L"1" : L"0";
        if (i + 1 < CalcBasis::kEntryCount) flags += L",";
    }
    lines.Add(CString(kExistSetKey) + L"=" + flags);

    wchar_t* block = KV::Get00Buffer(lines, nullptr, 0);
    // This call replaces the whole section, so the foreign lines had to be collected above or they
    // would be lost.
    const bool written = WritePrivateProfileSection(section, block, iniPath) != FALSE;
    delete[] block;
    return written;
}
