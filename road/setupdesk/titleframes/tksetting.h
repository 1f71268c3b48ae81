// The title-frame settings file "tkset.cfg" of the user folder: one row per
// sheet size A0 to A4 saying which frame parts are drawn (centring marks,
// zone marks, countersign strip and its corner), the title-block type of the
// size, and the frame's line widths and margins in paper millimetres.
//
// A row is "(" + ten quoted items separated by single blanks + ")"; lines
// beginning with ";" or "//" are comments and blank lines are ignored. A
// missing file is made with the five default rows; rewriting a row keeps
// every other line of the file, comments and blank lines included.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <memory>

class CStringArray;

namespace setupdesk {

class CTkSettingFile {
public:
    // The settings of one sheet size. The fields hold the margins in the
    // order binding margin, margin; the row holds margin (item 7) before
    // binding margin (item 8).
    struct tagTkSetting {
        CString name = L"A1";        // item 0
        bool centerMarks = true;     // item 1, centring marks "对中线"
        bool zoneMarks = true;       // item 2, zone marks "标尺线"
        bool countersign = true;     // item 3, countersign strip "会签栏"
        int countersignLower = 0;    // item 4, 0 upper left, non-zero lower left
        int titleBlockType = 0;      // item 5, CKvHztk::enumTQ
        double frameLineWidth = 1.0; // item 6
        double bindingMargin = 25.0; // item 8
        double margin = 10.0;        // item 7
        double jointLineWidth = 1.0; // item 9, the joint of a two-piece title block
    };

    // Locates the file in the user folder (CKvHztk::get_userdir), makes it
    // with the default rows when it is missing and reads its rows. Without
    // an installation folder there is no file: nothing is made and every
    // read fails.
    CTkSettingFile();
    virtual ~CTkSettingFile();
    CTkSettingFile(const CTkSettingFile&) = delete;
    CTkSettingFile& operator=(const CTkSettingFile&) = delete;

    // The row of the sheet size (0 = A0 ... 4 = A4; other numbers look for
    // "A2"), its name compared without case. False, the record left as it
    // was, when the file holds fewer than five rows or none of that name.
    bool GetTkSetting(int sheetSize, tagTkSetting& setting) const;
    // Replaces the row at position `index` (0 to 4, counted over the rows
    // only) with the record's row and writes the file back. False, nothing
    // written, for an index outside 0 to 4 or beyond the rows, or when the
    // file cannot be read or written.
    bool SetTkSetting(int index, const tagTkSetting& setting);

    // The file's path; empty without an installation folder.
    const CString& GetPath() const { return m_path; }

private:
    bool ConstructTkSettingFile() const;
    static CString MapTfToCStr(int sheetSize);
    bool Ok() const;
    static CString AQ(const CString& text);

    std::unique_ptr<CStringArray> m_lines; // the rows, comments dropped
    CString m_path;
};

} // namespace setupdesk

#pragma GCC visibility pop
