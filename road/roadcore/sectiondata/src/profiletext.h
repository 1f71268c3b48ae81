// The text and workbook forms the profile files share.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

class CBrokenChain;
class CStringArray;

namespace ZDM {
struct CBgzRefusal;
}

namespace ZDM::profiletext {

enum class TextRead {
    kOk,
    kMissing,    // nothing at the path
    kUnreadable, // something there that does not read as a file (a folder)
};

// The file's lines in the ANSI code page (UTF-8 behind a byte-order mark),
// CR LF or LF ends, each trimmed of blanks, tabs and line ends; empty lines
// and lines beginning with ';' dropped. `lines` is emptied first, and so is
// `numbers` (when given), which gets each line's number in the file.
TextRead ReadLines(const CString& path, CStringArray& lines, std::vector<int>* numbers = nullptr);
// The lines as the whole file (ANSI code page, CR LF) through a temporary
// file renamed over the old one; false when it cannot be written.
bool WriteLines(const CString& path, const CStringArray& lines);

// The rows of sheet `sheet` of a workbook (DL::ReadStringArrayFromExcel),
// `numbers` emptied first and given each row's number on the sheet (blank
// rows passed over); false when the workbook does not read.
bool ReadSheetRows(const CString& sheet, const CString& path, CStringArray& rows, std::vector<int>& numbers);

// The path's last four characters, lower case.
CString Tail4(const CString& path);
bool IsWorkbook(const CString& tail4);

// A stake of a profile file by the plain row rule (CBrokenChain::ReadRowStake):
// a plain number or a stake text of the chains' form whose number is plain,
// within the stakes a road has, read through the chains (one that no chain
// carries is read as written). Any other word is no stake ("abc", "1e2",
// "K0+1e2", "a1e2").
bool ReadStake(const CBrokenChain& chain, const CString& text, double& stake);
// The words of a line of a profile file, split at blanks: the first its
// stake, each later one a number named by the label in its place
// ("高程"); a word beyond the labels is not looked at, a label beyond the
// words not asked for. No word is read by its leading digits ("19.O12" is
// no 19): false when one does not read, `refusal` then holding `line` and
// every such word ("  高程 19.O12 表示有问题"). `refusal` has the stake
// wherever it read, `values` the numbers in the labels' order. Without a
// chain the stake is a plain number too, as a file of continuous stakes
// holds it ("K0+100" is none).
bool ReadLineWords(const CBrokenChain* chain, const CStringArray& words, int line,
                   std::initializer_list<const wchar_t*> labels, CBgzRefusal& refusal, double* values);

// A stake text of the chain's notation at the drawing's dimension decimals.
CString StakeText(const CBrokenChain& chain, double stake);
// "%.3f", then trailing zeros and a trailing point removed ("0" for 0).
CString Elevation3(double value);

} // namespace ZDM::profiletext

namespace ZDM::profiletext {

// Sorts the records of an array by their stakes, equal stakes keeping their
// order.
template <class Array> void StableSortByStake(Array& records) {
    using Record = std::remove_cvref_t<decltype(records[0])>;
    std::vector<Record> sorted;
    sorted.reserve(static_cast<std::size_t>(records.GetSize()));
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        sorted.push_back(records[i]);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Record& a, const Record& b) { return a.stake < b.stake; });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        records[static_cast<INT_PTR>(i)] = sorted[i];
}

} // namespace ZDM::profiletext

#pragma GCC visibility pop
