// The rows of the suite's plain row files (the superelevation diagram file,
// the ground line, the allocation file, the section and stake files, the
// conversions' text inputs), read by one rule. A row is a line's words
// split at blanks and tabs; every word is a plain finite number
// (ReadPlainNumber: no exponent, nothing read by its leading digits, no
// NaN or infinity) unless the layout gives that word a reader of its own
// (a stake through the chains, an allocation pair); a row holds as many
// words as its layout says. A line that is no row is named by its file and
// line in one form:
//   文件<path>第<n>行有错:  <label> <word> 表示有问题
//   文件<path>第<n>行有错:  数据个数不对(有<k>个,<what>每行应有<m>个)
// and the caller chooses what the file then gives: nothing (the file
// refused), its rows up to the last whole row before that line, or its
// other rows (the line left out).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <cstddef>
#include <functional>
#include <vector>

class CStringArray;

namespace KV {

// Reads one word of a row into its value; false when the word does not
// read.
using RowWordReader = std::function<bool(const CString& word, double& value)>;

struct RowWord {
    CString label;      // the word's name in a fault ("高程")
    RowWordReader read; // empty: a plain number
};

struct RowLayout {
    std::vector<RowWord> words; // in their order; a row holds at most these
    std::size_t least = 0;      // words a row holds at least
    // The words repeat: a row is any whole number of them (at least
    // `least` words), each repetition read with the same labels.
    bool repeat = false;
    CString what; // what the rows are, in the count fault ("\"断面数据\"的")
    // The fault of a row of fewer than `least` words, where a file's
    // readers have long named it so ("没有桩号或高程"); empty: the count
    // fault.
    CString tooFew;
};
// A layout of `count` plain numbers, every one needed, named by place
// ("第1个数").
RowLayout PlainRowLayout(std::size_t count, const CString& what = CString());

struct RowRead {
    std::vector<CString> words;
    std::vector<double> values; // one a word, when the row reads
    CString fault;              // empty when the row reads
    bool countWrong = false;    // the fault is the row's word count
    std::vector<std::size_t> bad; // the words that do not read, by place
};

// A word that counts something or chooses among kinds (a board type, a
// flag, a version): a plain number (ReadPlainNumber) without a point that an
// int holds. False for any other word ("1O", "2.5", "1.0", "1e2").
bool ReadWholeNumber(const CString& word, double& value);
// The same into an int.
bool ReadWholeInt(const CString& word, int& value);

// The words of a line, split at blanks and tabs.
std::vector<CString> RowWords(const CString& line);
// Reads a line as a row of the layout: false, with `row.fault`, when its
// word count is not the layout's (its words then unread) or a word does
// not read (every such word named, in order).
bool ReadRow(const CString& line, const RowLayout& layout, RowRead& row);
// "  <label> <word> 表示有问题".
CString RowWordFault(const CString& label, const CString& word);
// "  数据个数不对(有<k>个,<what>每行应有<m>个)" ("2至3个" for a range,
// "为2的倍数" for repeated words).
CString RowCountFault(std::size_t words, const RowLayout& layout);
// A file's tag line, the form's name and version first ("VORL40&", then
// the file's header): empty when `line` begins with `tag`, else the fault
// ("  无版本行(首行应以VORL40&开头)"), the line then being no tag line but
// (most often) the file's first row, which would be lost taken for one.
CString TagLineFault(const CString& line, const wchar_t* tag);
// The line named: "文件<path>第<n>行有错:<fault>"; without a path (a log of
// one file) "文件第<n>行有错:<fault>".
CString RowFaultText(const CString& path, int line, const CString& fault);

// What a file gives when one of its lines is no row.
enum class RowFailure {
    kRefuseFile,        // nothing: the file is refused
    kEndAtLastWholeRow, // its rows before that line
    kLeaveOutLine,      // every other row
};

struct RowLine {
    int line = 0; // in the file, from 1
    RowRead row;
};
struct RowFile {
    std::vector<RowLine> rows;   // the rows the file gives
    std::vector<RowLine> failed; // the lines that are no row (with an end, the first only)
};
// Reads the lines as rows of the layout, empty lines passed over; a line's
// number is `numbers[i]` when given, else i + 1. False when the file is
// refused (`file.rows` then empty).
bool ReadRowLines(const CStringArray& lines, const std::vector<int>* numbers, const RowLayout& layout,
                  RowFailure failure, RowFile& file);

} // namespace KV

#pragma GCC visibility pop
