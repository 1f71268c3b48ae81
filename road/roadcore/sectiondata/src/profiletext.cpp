/*
 * Turns text files and workbook sheets into rows that keep their source line numbers, and the
 * words of a row into a stake and numbers. A reader picks the form with Tail4, gets its rows from
 * ReadLines or ReadSheetRows, and hands each split row to ReadLineWords, which gathers the faults
 * in a CBgzRefusal instead of stopping at the first. For saving, StakeText and Elevation3 make the
 * words and WriteLines puts them in a text file. No state is kept between calls.
 */
#include "profiletext.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/profiledata.h"

#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/sheetarray.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include "makerlibs/corelib.h"

#include "base/pathmap.h"
#include "mfc/collections.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace ZDM::profiletext {

TextRead ReadLines(const CString& path, CStringArray& lines, std::vector<int>* numbers) {
    lines.RemoveAll();
    if (numbers != nullptr) numbers->clear();
    if (path.IsEmpty()) return TextRead::kMissing;
    const std::filesystem::path native = platform::MapPath(path.GetString());
    std::error_code ec;
    // The error_code form does not throw. A lookup that is denied gives the type unknown, which
    // counts as existing, so it ends as kUnreadable and not as kMissing.
    const auto status = std::filesystem::status(native, ec);
    if (!std::filesystem::exists(status)) return TextRead::kMissing;
    if (!std::filesystem::is_regular_file(status)) return TextRead::kUnreadable;
    std::ifstream in(native, std::ios::binary);
    if (!in) return TextRead::kUnreadable;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return TextRead::kUnreadable;
    KV::DecodeTextLines(bytes, lines, {L";"}, numbers);
    return TextRead::kOk;
}

bool WriteLines(const CString& path, const CStringArray& lines) {
    return corelib::WriteTextLines(path, lines, true);
}

bool ReadSheetRows(const CString& sheet, const CString& path, CStringArray& rows, std::vector<int>& numbers) {
    numbers.clear();
    return DL::ReadStringArrayFromExcel(sheet, path, rows, numbers);
}

CString Tail4(const CString& path) {
    CString tail = path.Right(4);
    tail.MakeLower();
    return tail;
}

bool IsWorkbook(const CString& tail4) {
    // The tail is four characters long, so the longer extension shows up without its point.
    return tail4 == L".xls" || tail4 == L"xlsx";
}

CString StakeText(const CBrokenChain& chain, double stake) {
    return DL::SetBCStakePrec(chain.GetBCStake(stake, false), -1, false);
}

CString Elevation3(double value) {
    CString text;
    // 12.5 becomes "12.500" and then "12.5".
    text.Format(L"%.3f", value);
    return DL::TrimRight0(text);
}

bool ReadStake(const CBrokenChain& chain, const CString& text, double& stake) {
    if (chain.ReadRowStake(text, stake, true)) return true;
    // A stake text of the chains' form whose value no chain carries: the
    // form by the same row rule (no chains carry every value), the stake
    // read as written.
    double written = 0;
    // `written` only proves the form of the text and its value is not used. A stake past the road
    // is refused here, before the text is read as written.
    if (!CBrokenChain().ReadRowStake(text, written, true) || chain.IsPastRoad(text, true)) return false;
    stake = chain.GetRealStake(text, true);
    return true;
}

bool ReadLineWords(const CBrokenChain* chain, const CStringArray& words, int line,
                   std::initializer_list<const wchar_t*> labels, CBgzRefusal& refusal, double* values) {
    refusal = CBgzRefusal();
    refusal.line = line;
    if (words.GetSize() > 0) {
        refusal.stakeRead = chain != nullptr ? ReadStake(*chain, words[0], refusal.stake)
                                             : KV::ReadPlainNumber(words[0], refusal.stake);
        if (!refusal.stakeRead) refusal.fault += KV::RowWordFault(L"桩号", words[0]);
    }
    INT_PTR at = 1;
    for (const wchar_t* label : labels) {
        // Word 1 goes to values[0], word 2 to values[1]. A label without a word leaves its slot
        // untouched, so the caller must preset `values`; nor is a missing word a fault here.
        if (at < words.GetSize() && !KV::ReadPlainNumber(words[at], values[at - 1]))
            refusal.fault += KV::RowWordFault(label, words[at]);
        ++at;
    }
    return refusal.fault.IsEmpty();
}

} // namespace ZDM::profiletext
