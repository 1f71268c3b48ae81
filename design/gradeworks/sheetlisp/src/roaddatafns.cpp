// The main road's superelevation, widening and geological data for LISP.
#include "gradeworks/sheetlisp/sheetlisp.h"

#include "sheetrb.h"

#include "roadcore/model/roadlookup.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/zddata.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "db/adsdef.h"
#include "ed/aced.h"

#include <optional>
#include <vector>

namespace {

// Lines of a superelevation and of a widening block.
constexpr int kCgBlockLines = 7;
// One line of values followed by four stake lines; a superelevation block has one header and six
// stakes.
constexpr int kJkBlockLines = 5;

// A number word, or, on a road with breaks, a stake in broken-chain text
// turned continuous through its chains; none for any other word.
std::optional<double> RoadDataNumber(const CString& word, const CBrokenChain& chain) {
    if (word.IsEmpty()) return std::nullopt;
    double station = 0;
    // Plain numbers are tried first, so on a road with breaks they are taken as they stand,
    // without going through the chains.
    if (KV::ReadPlainNumber(word, station)) return station;
    if (!chain.IsEmpty() && chain.GetRealStake(word, station, false)) return station;
    return std::nullopt;
}

// The first word of a line, leading blanks dropped.
CString RoadDataFirstWord(CString line) {
    // Word 0 is what is asked for next, so leading blanks have to go first. The line is a copy and
    // the caller's text stays unchanged.
    line.TrimLeft();
    return KV::GetWordFromStr(line, 0, L' ');
}

// The lines after the tag line of the main road's file of the kind, and its
// chains; false (RTERROR) after the message of the failure.
bool RoadDataLines(CProjManager::EFileType kind, const wchar_t* missing, CStringArray& lines, CBrokenChain& chain) {
    CString folder, code;
    // A missing project folder or main road code ends here without a message; the two failures
    // further down print one.
    if (!DL::GetCurPrjDir(folder) || folder.IsEmpty() || !DL::GetMainStake(code) || code.IsEmpty()) return false;
    chain.SetStakeCode(code);
    CString path;
    // The outcome is judged by the path and the file's existence, not by the call's return value.
    CProjManager::GetFilePath(kind, code, path, false);
    if (path.IsEmpty() || !corelib::FileExists(path)) {
        acutPrintf(L"%s", missing);
        return false;
    }
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != KV::FO_OK) {
        acutPrintf(L"\n读文件错误!");
        return false;
    }
    // With the tag line gone the first block starts at index 0, which the block loops count on. An
    // empty file stays empty and yields no blocks.
    if (lines.GetSize() > 0) lines.RemoveAt(0);
    return true;
}

} // namespace

int ZdmGetcgzhFn() {
    acedRetNil();
    CStringArray lines;
    CBrokenChain chain;
    if (!RoadDataLines(CProjManager::eCg, L"\n超高文件不存在", lines, chain)) return RTERROR;
    modulekit::RbList list;
    // Steps by whole blocks and ignores a short rest: 16 lines give blocks at 0 and 7, and the
    // last two are not read.
    for (int first = 0; lines.GetSize() - first >= kCgBlockLines; first += kCgBlockLines) {
        CString header = lines[first];
        header.TrimRight();
        // A header that does not end in a digit drops all seven lines of its block, since the step
        // is fixed; the search does not slide on by one line.
        if (header.IsEmpty() || !KV::IsInt(header.Right(1))) continue;
        std::vector<double> stakes;
        for (int i = 1; i < kCgBlockLines; ++i) {
            const std::optional<double> stake = RoadDataNumber(RoadDataFirstWord(lines[first + i]), chain);
            if (!stake) break;
            stakes.push_back(*stake);
        }
        // The stake loop stops at the first unreadable word, so a short count means a bad block,
        // and it is left out whole.
        if (stakes.size() != kCgBlockLines - 1) continue;
        list.Add(acutNewRb(RTLB));
        // Turns the header's last character into its value, so a header ending in 3 gives 3. The
        // six stakes follow it in the same sublist.
        list.Add(gradeworks::sheetlisp::SheetShort(header.Right(1)[0] - L'0'));
        for (double stake : stakes)
            list.Add(gradeworks::sheetlisp::SheetReal(stake));
        list.Add(acutNewRb(RTLE));
    }
    modulekit::RetList(list.Take());
    return RTNORM;
}

int ZdmGetjkzhFn() {
    acedRetNil();
    CStringArray lines;
    CBrokenChain chain;
    if (!RoadDataLines(CProjManager::eJk, L"\n加宽文件不存在", lines, chain)) return RTERROR;
    modulekit::RbList list;
    for (int first = 0; lines.GetSize() - first >= kJkBlockLines; first += kJkBlockLines) {
        std::vector<double> values;
        // Counting starts at 1, so the line's word 0 is passed over. These are plain numbers and,
        // unlike the stakes, are not looked up in the chains.
        for (int word = 1; word <= 6; ++word) {
            double value = 0;
            if (!KV::ReadPlainNumber(KV::GetWordFromStr(lines[first], word, L' '), value)) break;
            values.push_back(value);
        }
        std::vector<double> stakes;
        for (int i = 1; i < kJkBlockLines; ++i) {
            const std::optional<double> stake = RoadDataNumber(RoadDataFirstWord(lines[first + i]), chain);
            if (!stake) break;
            stakes.push_back(*stake);
        }
        // Both loops stop early on a bad word, so a block is returned only with all four stakes
        // and all six values.
        if (stakes.size() != 4 || values.size() != 6) continue;
        list.Add(acutNewRb(RTLB));
        // Each block becomes two sublists inside one, the four stakes first and the six values
        // second, so LISP can take them apart without counting.
        list.Add(acutNewRb(RTLB));
        for (double stake : stakes)
            list.Add(gradeworks::sheetlisp::SheetReal(stake));
        list.Add(acutNewRb(RTLE));
        list.Add(acutNewRb(RTLB));
        for (double value : values)
            list.Add(gradeworks::sheetlisp::SheetReal(value));
        list.Add(acutNewRb(RTLE));
        list.Add(acutNewRb(RTLE));
    }
    modulekit::RetList(list.Take());
    return RTNORM;
}

int ZdmGetdzgkdataFn() {
    acedRetNil();
    CString code, path;
    // Failures here and below leave nil and return RTNORM without a message, where the
    // superelevation and widening functions return RTERROR.
    if (!DL::GetMainStake(code) || code.IsEmpty()) return RTNORM;
    if (!CProjManager::GetFilePath(CProjManager::eZdData, code, path, false) || path.IsEmpty()) return RTNORM;
    ZDM::CXMLReadDZGZ data;
    if (!data.ReadFile(path, nullptr)) return RTNORM;
    modulekit::RbList list;
    for (int i = 0; i < data.m_geology.GetSize(); ++i) {
        const ZDM::DZData& record = data.m_geology[i];
        list.Add(acutNewRb(RTLB));
        list.Add(gradeworks::sheetlisp::SheetReal(record.m_startStake));
        list.Add(gradeworks::sheetlisp::SheetReal(record.m_endStake));
        resbuf* text = acutNewRb(RTSTR);
        // The string has to be a separate allocation from acutNewString: releasing the result
        // buffer frees it, and the record's own text ends with data when this function returns.
        text->resval.rstring = acutNewString(record.m_text.GetString());
        list.Add(text);
        list.Add(acutNewRb(RTLE));
    }
    modulekit::RetList(list.Take());
    return RTNORM;
}
