// The band table settings file kvvrzdbt.dat: the sheet-wide settings line and
// the band rows under a profile sheet, top band first. One reader and one
// writer serve every caller of the profile module.
//
// The file has three copies: the user settings folder's (the only one
// written), the system settings folder's and the installation's
// "sys\kvvrzdbt.dat"; readers take the first that exists, in that order,
// and read it in place.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

namespace gradeworks {

// The 19 band kinds; the code is field 1 of a band line, the display name
// field 4.
enum class BandKind {
    DesignGradeAndDistance = 0,
    DesignElevationA = 1,
    GroundElevation = 2,
    CentreFillCut = 3,
    FillCutVolume = 4,
    Spacing = 5,
    Stake = 6,
    Intersection = 7,
    HorizontalCurve = 8,
    FillHeight = 9,
    CutDepth = 10,
    Superelevation = 11,
    Blank = 12,
    VerticalCurve = 13,
    DesignElevationB = 14,
    Geology = 15,
    ZigzagGutter = 16,
    DesignElevationC = 17,
    SubgradeElevation = 18,
};
inline constexpr int kBandKindCount = 19;

// The display name of a kind code ("设计坡度与距离" ...); empty outside 0 to 18.
CString BandKindName(int code);
// The code of a display name; -1 for a name that names no kind.
int BandKindCode(const CString& name);

// The settings line: the ten values in file order.
struct BandTableSet {
    double m_dHeaderWidth = 0;   // header column width, paper mm
    double m_dNameHeight = 0;    // text height of band names and labels, paper mm
    int m_nNameAlign = 0;        // 0 centred, 1 left, 2 right
    double m_dTopMargin = 0;     // metres of elevation kept above the lines
    double m_dBottomMargin = 0;  // metres kept below
    int m_nGradeNotation = 0;    // 0 percent, 1 per mille, 2 fraction
    double m_dCurveStakeStep = 0; // stake interval inside vertical curves, m
    int m_bFillCutWithLayer = 0; // fill and cut include the structure layer
    double m_dRulerTotal = 0;    // ruler total height, metres of elevation
    int m_bBandVLines = 0;       // vertical lines through the band rows
};

// One band row.
struct BLInfo {
    int nKind = 0;       // BandKind code
    double dHeight = 0;  // row height, paper mm
    int nDigits = 0;     // label decimals
    CString strKindName; // the kind's display name
    CString strName;     // the name in the header column
    int bZeroPad = 0;    // pad labels with zeros to nDigits
};
using BandRows = std::vector<BLInfo>;

// The three copies' paths, in lookup order: user, system, installation.
CString UserBandTablePath();
CString SystemBandTablePath();
CString InstalledBandTablePath();
// The first of the three copies of a band table file ("kvvrzdbt.dat", or
// its template drawing "kvvrzdbt.dwg") that exists; false, with the
// installation copy's path, when none does.
bool FindBandTableCopy(const wchar_t* fileName, CString& path);
// The first copy that exists; false (with the message "软件被破坏!找不到\n" +
// the installation copy's path + "文件。请重新或者修复安装本软件。") when none does.
bool FindBandTableFile(CString& path);

// The lines of a settings file read into the settings and the rows. The
// settings line fills the first nine values when it has 9 fields or more
// (m_bBandVLines then 0) and the tenth when it has 10; with fewer the
// settings keep their values. A band line of fewer than 5 fields (an empty
// line too) is no band; a sixth field "1" pads. The rows are replaced.
// `settingsRead`, when given, says whether the settings line was taken.
// Every number a taken line holds is read by the row rule (a count or a
// flag a whole number): false, the settings, the rows and `settingsRead` as
// they were, when one is not, `fault` naming it by `path` and line.
bool ParseBandTable(const std::vector<CString>& lines, BandTableSet& table, BandRows& bands,
                    bool* settingsRead = nullptr, const CString& path = CString(), CString* fault = nullptr);
// The file at the path read (LF or CR LF, a UTF-8 mark allowed); false when
// it cannot be read or a number of it does not (the fault then shown), the
// settings and rows then as they were.
bool ReadBandTableFile(const CString& path, BandTableSet& table, BandRows& bands, bool* settingsRead = nullptr);

// The file's lines for the settings and rows, each ending in "\n": reals
// with one decimal, flags 0 or 1, each band's code from its kind name.
// False, with the reason in `error`, when a kind name names no kind or a
// kind or band name is empty or holds a blank (its fields would shift).
bool FormatBandTable(const BandTableSet& table, const BandRows& bands, CStringArray& lines, CString& error);
// The user copy written through a temporary file and a rename (GBK, CR LF):
// false, the old file kept, when a row is refused (the reason in `error`)
// or the file cannot be written ("创建文件失败!").
bool WriteBandTableFile(const BandTableSet& table, const BandRows& bands, CString& error);

} // namespace gradeworks

#pragma GCC visibility pop
