// The library of the six board templates, one for each section type at the
// index of its type, kept in "DLbkxx.dat" in the user settings folder.
// Templates 0 to 4 are symmetric (the section's boards on both sides);
// template 5 (custom) has a left and a right list of its own. Stakes, type
// and symmetry stored in a template are not used: whoever takes one sets
// them.
//
// The file: for each of templates 0 to 4 a begin marker ("[简绘道路开始]"
// ...), one line "name=width" (three decimals) a board of its left side and
// the end marker ("[简绘道路结束]" ...); then "[自定义左侧开始]" ...
// "[自定义左侧结束]" and "[自定义右侧开始]" ... "[自定义右侧结束]" with the two
// sides of template 5. Every line is written after an empty line, GBK with
// CR LF, through a temporary file renamed over the old one. Reading skips
// empty and comment lines, compares the markers without regard to case and
// puts each block at the index of its marker's type, whatever the order of
// the blocks.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/boards/boardkinds.h"

#include "roadstore/hdmboards.h"

#include "mfc/cstring.h"

#include <array>

using BkTemplateLibrary = std::array<CRdSesData, kPlanSesTypeCount>;

// "<user settings folder>\DLbkxx.dat".
CString BkTemplateFilePath();

// Reads the library from the file. False, the library emptied, when the file
// does not exist (no message: the caller decides), and, with the message box
// naming DLbkxx.dat, when a block lacks its end marker or the file does not
// give all six templates.
bool LoadBkTemplates(BkTemplateLibrary& library);
// The same from a given file.
bool LoadBkTemplates(BkTemplateLibrary& library, const CString& path);

// Writes the library back. With the custom type current, the rows (the
// dialog's board list) first replace part of template 5: both of its sides
// when `symmetric`, else the current side only (`currentLeft`). False, the
// old file kept, with the message box naming DLbkxx.dat, when it cannot be
// written.
bool SaveBkTemplates(BkTemplateLibrary& library, const CBkDataArray& rows, int currentSesType,
                     bool currentLeft, bool symmetric);
// The same into a given file.
bool SaveBkTemplates(BkTemplateLibrary& library, const CBkDataArray& rows, int currentSesType,
                     bool currentLeft, bool symmetric, const CString& path);

#pragma GCC visibility pop
