// The temporary table files through which the stake coordinate table and the
// subgrade earth and rock table reach the office writers, and their readers.
//
// A run makes its own file (CTableTempFile): a new file, readable and
// writable by the user alone, created exclusively under a unique name in the
// user's temporary folder, handed to the writer by path and removed when the
// run is done. No two runs, and no two hosts, share a file.
//
// Lines hold fields separated by runs of blanks and tabs; a field that
// begins with a double quote runs to the next double quote, blanks included.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablerows.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <cstddef>

namespace reporttables {

class CTableTempFile {
public:
    // "<temp>\<stem>-XXXXXX<extension>", made at once; Ok() tells whether it could.
    CTableTempFile(const wchar_t* stem, const wchar_t* extension);
    ~CTableTempFile(); // the file is removed
    CTableTempFile(const CTableTempFile&) = delete;
    CTableTempFile& operator=(const CTableTempFile&) = delete;

    bool Ok() const { return !m_path.IsEmpty(); }
    // The file's path in Windows form; empty when it could not be made.
    const CString& Path() const { return m_path; }
    // Replaces the file's contents by the lines, each ended by CR LF, in the
    // ANSI code page. False when it cannot be written.
    bool WriteLines(const CStringArray& lines) const;

private:
    CString m_path;
};

} // namespace reporttables

// The stake coordinate rows of the file: each line four fields (stake, two
// coordinates, direction). Quotes around a field are dropped; the
// direction's "%%d" becomes "°", trailing backslashes go, and a closing
// double quote dropped from it is put back. False, after a message box, when
// the file cannot be read ("不能读取<path>文件!") or a line has another
// number of fields ("临时文件格式有误!"); the rows read before stay.
bool ReadZzzbbTableFile(const CString& path, CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&>& rows);
// The same without a box: the message goes into `error` (a box when null).
bool ReadZzzbbTableFile(const CString& path, CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&>& rows, CString* error);

// The fields of a row line and of a subtotal line of the subgrade earth and
// rock table file (older files: rows of 31 and subtotals of 26, without the
// long haul and the total haul; subtotals of 29, without the fill made in
// place).
inline constexpr std::size_t kLjtsfjsbRowFields = 34;
inline constexpr std::size_t kLjtsfjsbSubtotalFields = 31;
// The label of the line that holds the table's note (three fields: the
// label, the note, an empty field), which older readers skip.
inline constexpr const wchar_t* kLjtsfjsbTableNoteLabel = L"表注";

// The subgrade earth and rock table of the file: a one-field line is the
// title; 16, 26 or 29 fields, or 31 after the label "本页小计" or "本公里小计",
// a subtotal row (the label dropped); more than 26 a data row (31 or 34
// fields: the last is the kilometre flag, 34 with the long haul, the total
// haul and the fill made in place; otherwise field 27);
// 19 fields the row that closes a group (stake, two values, the flag last);
// 2 fields a note whose "|" are line breaks; 3 fields after the label
// kLjtsfjsbTableNoteLabel the note under the whole table (into `tableNote`
// when given). Other lines are skipped. The rows are emptied first; the
// title, subtotals and notes are added to. False, after the message box,
// only when the file cannot be read.
bool ReadLjtsfjsbTableFile(const CString& path, CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&>& rows,
                           CString& title, CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&>& subtotals,
                           CStringArray& notes);
// The same without a box: the message goes into `error` (a box when null).
bool ReadLjtsfjsbTableFile(const CString& path, CArray<LJTSFJSB_STRUCT, const LJTSFJSB_STRUCT&>& rows,
                           CString& title, CArray<LJTSFJSB_XJ_STRUCT, const LJTSFJSB_XJ_STRUCT&>& subtotals,
                           CStringArray& notes, CString* error, CString* tableNote = nullptr);

#pragma GCC visibility pop
