// The settings of drawing frames: the per-sheet-size frame table tkset.cfg
// (read and written by CTkSettingFile) and the frame settings of section
// "Tkset" of the user settings file kvzulpz.ini (stuTkSet).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <memory>

class CStringArray;
class INISetting;

// The frame settings of section "Tkset" (colours, centring marks, outer
// border); lengths at scale 1 except centreLineLength, which is scaled.
struct stuTkSet {
    int frameColour = 7;
    int outerBorderColour = 2;
    double centreLineLength[5] = {-1.0, -1.0, -1.0, -1.0, -1.0}; // A0 to A4
    bool centringMarksInward = true;
    bool drawCornerLine = false;
    double outerBorderWidth = 0.25;
    bool drawOuterBorder = true;
};

namespace KV {

// Reads section "Tkset" of `ini` (missing keys take their defaults) into
// `settings`; the tick lengths of Tk_dzxcd are multiplied by `scale`.
void ReadTkSet(const INISetting& ini, double scale, stuTkSet& settings);
// The file the frame settings are read from: the installation folder
// followed by "User\kvzulpz.ini".
CString TkSetIniPath();

} // namespace KV

class CTkSettingFile {
public:
    // One row of tkset.cfg.
    struct tagTkSetting {
        CString sheetName = L"A1";
        bool drawCentringMarks = true;
        bool drawZoneMarks = true;
        bool insertCountersign = true;
        int countersignPosition = 0;
        int spareValue = 0;
        double frameLineWidth = 1.0;
        double margin = 10.0;
        double bindingMargin = 25.0;
        double stripSeparatorWidth = 1.0;
    };

    // Finds the file in the user folder of the installation, creates it with
    // the default rows when it is missing and reads its rows. Without an
    // installation folder there is no file: nothing is created and every
    // lookup fails.
    CTkSettingFile();
    virtual ~CTkSettingFile();
    CTkSettingFile(const CTkSettingFile&) = delete;
    CTkSettingFile& operator=(const CTkSettingFile&) = delete;

    // The row of the sheet size (0 to 4; other numbers look for "A2"),
    // matched by name without regard to case. False, leaving the record as
    // it was, when the table holds no row of that name or fewer than five
    // rows.
    bool GetTkSetting(int sheetSize, tagTkSetting& setting) const;
    // Writes the record as the row of its sheet name: the row of that name is
    // replaced, or the row appended when the file has none; comment lines
    // stay. False for an index outside 0 to 4, a sheet name other than "A0"
    // to "A4", no file, or a failed write (the file is then as it was).
    bool SetTkSetting(int index, const tagTkSetting& setting);

    // The path of the table; empty without an installation folder.
    const CString& GetPath() const { return m_path; }
    // The row text of a record: ("A3" "1" "1" "1" "0" "0" "1.00" ...).
    static CString FormatRow(const tagTkSetting& setting);

private:
    bool ConstructTkSettingFile();
    static CString MapTfToCStr(int sheetSize);
    static CString AQ(const CString& text);
    bool Ok() const;

    CString m_path;
    std::unique_ptr<CStringArray> m_rows;
};

#pragma GCC visibility pop
