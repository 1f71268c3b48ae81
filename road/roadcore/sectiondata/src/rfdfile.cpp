// The grade-pulling reference point file.
#include "roadcore/sectiondata/rfdfile.h"

#include "profiletext.h"

#include "roadstore/brokenchain.h"
#include "roadstore/sheetarray.h"

#include "base/pathmap.h"
#include "base/textlines.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "ed/aced.h"
#include "mfc/archive.h"
#include "mfc/file.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace ZDM {

namespace {

// Reading looks only at the first four letters of this line, in any case; the rest may differ.
constexpr const wchar_t* kTagLine = L"VORL80&LBL";
constexpr const wchar_t* kRfdSheet = L"拉坡参考点";
// The first letters of a text file, in any case.
constexpr const char* kTagLetters = "vorl";
// Must stay the length of kTagLetters, or the comparison of the file's head can not match.
constexpr std::size_t kRfdTagLength = 4;
// A binary record: two doubles and at least the remark's length byte.
constexpr ULONGLONG kMinRecordBytes = 2 * sizeof(double) + 1;

bool IsRfd(const CString& path) {
    return profiletext::Tail4(path) == L".rfd";
}

// The text after the first two fields of the line, trimmed.
CString RestAfterTwo(const CString& line, const CStringArray& fields) {
    // The words are looked up in the line itself, not joined again from the fields, so blanks
    // inside a remark survive: "100 12.5 left  bank" gives "left  bank" with both blanks.
    int at = line.Find(fields[0]);
    if (at < 0) return CString();
    at += fields[0].GetLength();
    // The search goes on behind the first word; in "100 100 x" it would otherwise find the stake
    // again and return "100 x".
    const int second = line.Find(fields[1], at);
    if (second < 0) return CString();
    CString rest = line.Mid(second + fields[1].GetLength());
    rest.Trim(L" \t");
    return rest;
}

// The points of the lines after the first (the tag line or row, whatever
// it holds), `numbers` the lines' numbers in the file. A line whose stake or
// elevation is no number, or that has no elevation, is left out and told
// in `refused`.
void ParseText(const CStringArray& lines, const std::vector<int>& numbers, CRfdDataArray& points,
               const CBrokenChain* chain, std::vector<CBgzRefusal>& refused) {
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        CStringArray fields;
        const int count = KVOLD::DisSpaceString(lines[i], fields);
        if (count == 0) continue;
        CBgzRefusal refusal;
        double elevation = 0;
        // No word is read by its leading digits: "1O2.5" is no 1.
        const bool read = profiletext::ReadLineWords(chain, fields, numbers[static_cast<std::size_t>(i)],
                                                     {L"高程"}, refusal, &elevation);
        // ReadLineWords does not report a label that has no word. The line "100" would pass with
        // the preset elevation 0, so the missing elevation is added as a fault here.
        if (count < 2) refusal.fault += L"  缺少高程";
        if (!read || count < 2) {
            refused.push_back(refusal);
            continue;
        }
        CString line = lines[i];
        line.Trim();
        points.Add(CRfdData(refusal.stake, elevation, RestAfterTwo(line, fields)));
    }
}

// Reads a count, one int that is dropped, and then the records. Points read before a failure stay
// in `points`, so the caller passes a scratch array.
bool ParseArchive(const std::string& bytes, CRfdDataArray& points) {
    // The memory file works on the string's own buffer and does not free it, so `bytes` must
    // outlive the archive. The cast only meets the constructor's signature; the archive is opened
    // for loading.
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        const int count = ar.ReadIntCount(kMinRecordBytes);
        int ignored = 0;
        ar >> ignored;
        // The dropped int lies between the count and the first record, so the count is put to the
        // check once more from here.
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

// Can print refused lines and still return true, since those lines are left out and the others
// kept.
bool ZdmGetRfd(const CString& path, CRfdDataArray& points, CBrokenChain* chain) {
    std::vector<CBgzRefusal> refused;
    const bool read = ZdmGetRfd(path, points, chain, refused);
    if (!refused.empty()) acutPrintf(L"\n%s", RefusedRfdLinesText(path, refused).GetString());
    return read;
}

// Unlike the grade file, a bad line does not reject the file: good lines go to `points` and bad
// ones to `refused`. When the result is false, `points` keeps what it held and `refused` is empty.
bool ZdmGetRfd(const CString& path, CRfdDataArray& points, CBrokenChain* chain, std::vector<CBgzRefusal>& refused) {
    refused.clear();
    CRfdDataArray read;
    std::vector<CBgzRefusal> left;
    CBrokenChain work;
    const CBrokenChain* used = nullptr;
    // Works on a copy of the caller's chain. With no chain `used` stays null, and then
    // ReadLineWords accepts only plain numbers as stakes.
    if (chain != nullptr) {
        work = *chain;
        used = &work;
    }
    CStringArray lines;
    std::vector<int> numbers;
    if (IsRfd(path)) {
        const std::filesystem::path native = platform::MapPath(path.GetString());
        std::error_code ec;
        // A path with nothing at it is a failure here, whereas the grade file reader takes it as
        // an empty file.
        if (!std::filesystem::is_regular_file(native, ec)) return false;
        std::ifstream in(native, std::ios::binary);
        if (!in) return false;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || bytes.empty()) return false;
        // Steps over a byte-order mark, which would otherwise hide the tag letters and send a text
        // file to the archive reader.
        const std::size_t start =
            bytes.starts_with(platform::kUtf8ByteOrderMark) ? platform::kUtf8ByteOrderMark.size() : 0;
        // A file shorter than the tag just gives a shorter head, which matches nothing and is
        // tried as an archive.
        std::string head = bytes.substr(start, kRfdTagLength);
        for (char& c : head)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (head == kTagLetters) {
            // The bytes above only decide the form; a text file is read again here to get decoded
            // lines with their numbers.
            if (profiletext::ReadLines(path, lines, &numbers) != profiletext::TextRead::kOk) return false;
            ParseText(lines, numbers, read, used, left);
        } else if (!ParseArchive(bytes, read)) {
            return false;
        }
    } else {
        if (!profiletext::ReadSheetRows(kRfdSheet, path, lines, numbers)) return false;
        ParseText(lines, numbers, read, used, left);
    }
    // Reached only after a successful read, so the caller's points are not lost to a file that
    // fails.
    points.RemoveAll();
    points.Copy(read);
    refused = std::move(left);
    return true;
}

CString RefusedRfdLinesText(const CString& path, const std::vector<CBgzRefusal>& refused) {
    CString text;
    for (const CBgzRefusal& r : refused) {
        CString line;
        // Each message ends by saying that its own line was not read in, because the rest of the
        // file was.
        line.Format(L"参考点文件%s第%d行有错:%s，该行未读入。", path.GetString(), r.line, r.fault.GetString());
        text += (text.IsEmpty() ? L"" : L"\n") + line;
    }
    return text;
}

bool ZdmSaveRfd(const CString& path, const CRfdDataArray& points, CBrokenChain* chain) {
    // All lines are built before anything is written, so a value that is not finite returns false
    // with the old file untouched.
    CStringArray lines;
    lines.Add(kTagLine);
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const CRfdData& p = points[i];
        // "nan" or "inf" would not read back.
        if (!std::isfinite(p.stake) || !std::isfinite(p.elevation)) return false;
        CString line;
        // With a chain the stake is written in its notation, without one as a plain number. A file
        // written through a chain should be read with one too, as "K0+100" is refused without it.
        if (chain != nullptr)
            line.Format(L"%s %.3f %s", profiletext::StakeText(*chain, p.stake).GetString(), p.elevation,
                        p.remark.GetString());
        else
            line.Format(L"%.3f %.3f %s", p.stake, p.elevation, p.remark.GetString());
        lines.Add(line);
    }
    // Any other extension is written as a workbook, which matches the choice made on reading.
    if (KV::GetFileExt(path).CompareNoCase(L"rfd") == 0) return profiletext::WriteLines(path, lines);
    return DL::WriteStringArrayToExcel(kRfdSheet, path, lines);
}

void SortRfdArray(CRfdDataArray& points) {
    profiletext::StableSortByStake(points);
}

} // namespace ZDM
