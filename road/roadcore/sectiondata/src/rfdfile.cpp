// The grade-pulling reference point file.
#include "roadcore/sectiondata/rfdfile.h"

#include "profiletext.h"

#include "roadstore/brokenchain.h"
#include "roadstore/sheetarray.h"

#include "base/pathmap.h"
#include "base/textlines.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "mfc/archive.h"
#include "mfc/file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace ZDM {

namespace {

constexpr const wchar_t* kTagLine = L"VORL80&LBL";
constexpr const wchar_t* kRfdSheet = L"拉坡参考点";
// The first letters of a text file, in any case.
constexpr const char* kTagLetters = "vorl";
constexpr std::size_t kRfdTagLength = 4;
// A binary record: two doubles and at least the remark's length byte.
constexpr ULONGLONG kMinRecordBytes = 2 * sizeof(double) + 1;

bool IsRfd(const CString& path) {
    return profiletext::Tail4(path) == L".rfd";
}

// The text after the first two fields of the line, trimmed.
CString RestAfterTwo(const CString& line, const CStringArray& fields) {
    int at = line.Find(fields[0]);
    if (at < 0) return CString();
    at += fields[0].GetLength();
    const int second = line.Find(fields[1], at);
    if (second < 0) return CString();
    CString rest = line.Mid(second + fields[1].GetLength());
    rest.Trim(L" \t");
    return rest;
}

bool ParseText(const CStringArray& lines, CRfdDataArray& points, const CBrokenChain* chain) {
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        CStringArray fields;
        if (KVOLD::DisSpaceString(lines[i], fields) < 2) continue;
        CString line = lines[i];
        line.Trim();
        const double stake =
            chain != nullptr ? chain->GetRealStake(fields[0], true) : profiletext::Number(fields[0]);
        points.Add(CRfdData(stake, profiletext::Number(fields[1]), RestAfterTwo(line, fields)));
    }
    return true;
}

bool ParseArchive(const std::string& bytes, CRfdDataArray& points) {
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        const int count = ar.ReadIntCount(kMinRecordBytes);
        int ignored = 0;
        ar >> ignored;
        ar.CheckCount(static_cast<ULONGLONG>(count), kMinRecordBytes);
        for (int i = 0; i < count; ++i) {
            CRfdData point;
            point.Serialize(ar);
            points.Add(point);
        }
        ar.Close();
    } catch (CArchiveException* e) {
        e->Delete();
        return false;
    } catch (CFileException* e) {
        e->Delete();
        return false;
    }
    return true;
}

} // namespace

bool ZdmGetRfd(const CString& path, CRfdDataArray& points, CBrokenChain* chain) {
    CRfdDataArray read;
    CBrokenChain work;
    const CBrokenChain* used = nullptr;
    if (chain != nullptr) {
        work = *chain;
        used = &work;
    }
    if (IsRfd(path)) {
        const std::filesystem::path native = platform::MapPath(path.GetString());
        std::error_code ec;
        if (!std::filesystem::is_regular_file(native, ec)) return false;
        std::ifstream in(native, std::ios::binary);
        if (!in) return false;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || bytes.empty()) return false;
        const std::size_t start =
            bytes.starts_with(platform::kUtf8ByteOrderMark) ? platform::kUtf8ByteOrderMark.size() : 0;
        std::string head = bytes.substr(start, kRfdTagLength);
        for (char& c : head)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (head == kTagLetters) {
            CStringArray lines;
            if (profiletext::ReadLines(path, lines) != profiletext::TextRead::kOk) return false;
            ParseText(lines, read, used);
        } else if (!ParseArchive(bytes, read)) {
            return false;
        }
    } else {
        CStringArray lines;
        if (!DL::ReadStringArrayFromExcel(kRfdSheet, path, lines)) return false;
        ParseText(lines, read, used);
    }
    points.RemoveAll();
    points.Copy(read);
    return true;
}

bool ZdmSaveRfd(const CString& path, const CRfdDataArray& points, CBrokenChain* chain) {
    CStringArray lines;
    lines.Add(kTagLine);
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const CRfdData& p = points[i];
        CString line;
        if (chain != nullptr)
            line.Format(L"%s %.3f %s", profiletext::StakeText(*chain, p.stake).GetString(), p.elevation,
                        p.remark.GetString());
        else
            line.Format(L"%.3f %.3f %s", p.stake, p.elevation, p.remark.GetString());
        lines.Add(line);
    }
    if (KV::GetFileExt(path).CompareNoCase(L"rfd") == 0) return profiletext::WriteLines(path, lines);
    return DL::WriteStringArrayToExcel(kRfdSheet, path, lines);
}

void SortRfdArray(CRfdDataArray& points) {
    profiletext::StableSortByStake(points);
}

} // namespace ZDM
