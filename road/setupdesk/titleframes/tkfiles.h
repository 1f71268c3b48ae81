// The files around a title-frame wizard: the sheet it chose (TkSheetRecord)
// kept in the project's "pretkcs.txt", the user's copy of "tkset.cfg", the
// slides of frame orientations and title-block types, and the drawing of a
// user frame.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace setupdesk {

// The sheet a wizard produced.
struct TkSheetRecord {
    CString name = L"A2";    // "A0" ... "A4"; its second character is the sheet index
    double lengthFactor = 0; // 0: the standard length
    double width = 594;      // frame length along x, paper mm
    double height = 420;     // frame width along y, paper mm
    int titleBlockType = 0;  // CKvHztk::enumTQ
    int orientation = 0;     // 0 landscape "横式", 1 upright "立式"
};

// "<project folder>\pretkcs.txt".
CString GetPreTkFilePath();
// The user's "tkset.cfg" (the file CTkSettingFile works on), copied from
// the installation's "USER" folder when missing; the path in every case,
// empty without an installation folder.
CString GetUserTkSetFilePath();
// The slide of the general picture (-1, -1), of a frame orientation (0, b)
// or of a title-block type a on orientation b: "<slides>\settq<b><a>.sld".
CString GetTqSlidePath(int a, int b);
// The sheet of "pretkcs.txt"; false, and the defaults, when the file is
// missing or holds no row.
bool ReadPreTkRecord(TkSheetRecord& record);
// Rewrites "pretkcs.txt" with its comment lines and the record's row; false
// after the message "没有设置工程名!" when it cannot be written.
bool WritePreTkRecord(const TkSheetRecord& record);
// The text in double quotes.
CString QuoteText(const CString& text);
// "<installation>\Using\图框\A<index>\<name>.dwg".
CString GetFrameDwgPath(const wchar_t* name, int sheetIndex);

} // namespace setupdesk

#pragma GCC visibility pop
