// The profile drawing settings file (.zdm, the road's project file of type
// 6): one complete setup of the new profile drawing dialog for one road,
// its base values, its drawing values, the stake kinds' switches and
// stakes, and the stake list with its remarks.
//
// The file is text in the ANSI code page with CR LF ends, written through a
// temporary file and a rename. The dynamic update rewrites its stake texts
// in place and relies on the line forms: every stake key on a line of its
// own, its stakes blank-separated broken-chain texts after the first "=";
// every table row between "[表格开始]" and "[表格结束]", holding "=", its
// stake between the first "=" and the first "," after it.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <array>
#include <vector>

namespace gradeworks {

// The eight stake kinds of a stake list, numbered as the file numbers them.
enum StakeKind : int {
    kPlanDimStakes = 1, // the plan stake labels of the road
    kGroundPoints = 2,  // the points of the ground elevation file
    kHCurvePoints = 3,  // the horizontal curves' feature points
    kVCurvePoints = 4,  // the grade points with their vertical curves' ends
    kIntStakes = 5,     // whole stakes at the interval
    kExtraStakes = 6,   // stakes the user added
    kCrossStakes = 7,   // intersection stakes
    kVCurveDense = 8,   // whole stakes at the densification interval inside vertical curves
};
inline constexpr int kStakeKindCount = 8;

// One row of the stake list: the stake as shown (broken-chain notation) and
// its remark.
struct ZdmStakeRow {
    CString stake;
    CString remark;
};

// What a settings file holds of the profile drawing dialog, under the
// dialog's member names.
struct ZdmSettings {
    // --- base ---
    CString m_strMainStake;
    CString m_strRoadName;
    CString m_strGroundFile;
    CString m_strDesignFile;
    CString m_strSuperFile;
    CString m_strJdFile;
    CString m_strZdDataFile;
    int m_nBZTF_Cmb = -1; // 0 to 4: A0 to A4
    int m_nSheetLength = 0; // paper mm
    int m_nSheetWidth = 0;
    // --- drawing ---
    int m_bFirstZh_Check = 0;
    CString m_strFirstZh = L"0";
    double m_dJGCHD_Edit = 0;
    int m_nFTCD_Edit = 0; // paper millimetres of one sheet
    int m_XScale_Edit = 1;
    int m_YScale_Edit = 1;
    int m_nXMove_Edit = 0;
    int m_YMove_Edit = 0;
    int m_bDim_SjxZrx = 0;
    int m_bHWG_Check = 0;
    int m_bHSX_Check = 0;
    double m_dBTDist = 0;
    int m_bRuleGrad = 0;
    double m_dRuleGrad = 1.0;
    int m_bNetGrad = 0;
    double m_dNetGrad = 1.0;
    int m_nRuleHeighStyle = 0; // 0 one ruler height, 1 adaptive
    // --- stake list ---
    // The switches, in the order of the file's "复选框" digits.
    int m_bPlanDimStakes = 0;
    int m_bGroundPoints = 0;
    int m_bHCurvePoints = 0;
    int m_bVCurvePoints = 0;
    int m_bIntStakes = 0;
    int m_bOnlyExtraStakes = 0;
    int m_bCrossStakes = 0;
    int m_bVCurveDense = 0;
    // The stakes of each kind (continuous stakes as decimal texts), kind k
    // at k - 1.
    std::array<std::vector<CString>, kStakeKindCount> m_KindStakes;
    double m_dIntStep = 0;
    double m_dRangeLow = 0;
    double m_dRangeHigh = 0;
    std::vector<ZdmStakeRow> m_Rows;

    std::vector<CString>& KindStakes(int kind) { return m_KindStakes[static_cast<size_t>(kind - 1)]; }
    const std::vector<CString>& KindStakes(int kind) const { return m_KindStakes[static_cast<size_t>(kind - 1)]; }
    // Whether kind k's switch is on (kind 6, the extra stakes, always is).
    bool KindOn(int kind) const;
};

// The two forms of the file: the new dialog's, and the older dialog's,
// whose base section has no superelevation file but the sheet's length and
// width, and whose drawing section ends at the vertical line switch.
enum class ZdmForm { kNew, kOlder };

// A standard sheet A0 to A4: length, width and the edge allowance taken off
// the length (paper mm).
struct ZdmSheetSize {
    int length;
    int width;
    int margin;
};
// The sheet of the index, clamped to 0 to 4.
const ZdmSheetSize& StandardSheet(int sheetSize);
// Paper millimetres of drawing on one sheet of the size, with the X offset
// and the measured sheet length (0: the standard one), the band table's
// header width (0 without a band table) taken off; the drawing scale does
// not enter.
int DefaultSheetLength(int sheetSize, int xOffset, int sheetLength);

// Whether a remark can stand in the stake table: the readers cut a remark
// at "," and "=", so a remark holding either is refused at entry.
bool ZdmRemarkAllowed(const CString& remark);
// The tip the stake list shows for a refused remark.
inline constexpr const wchar_t* kZdmRemarkRefused = L"备注中不能含有“,”或“=”";

// The file's lines as the writer writes them, the stakes of the kinds in
// the road's broken-chain notation.
void FormatZdmFile(const ZdmSettings& settings, const CBrokenChain& chain, CStringArray& lines,
                   ZdmForm form = ZdmForm::kNew);
// Writes the file (a temporary file renamed over the old one: a failed
// write keeps the old file); false, nothing written, when it cannot be
// written or a row's remark is not allowed.
bool WriteZdmFile(const CString& path, const ZdmSettings& settings, const CBrokenChain& chain,
                  ZdmForm form = ZdmForm::kNew);
// "存入文件" after the dialog's values were taken: the save-file dialog in
// the project folder proposing the road's recorded file, the file written
// ("创建文件失败!!!" when it cannot be), recorded as the road's type-6 file
// when the project records no existing one, and added to the project.
// False when cancelled or not written. The older form proposes the project
// folder's file of the stake code and records nothing.
bool SaveZdmFile(const ZdmSettings& settings, const CBrokenChain& chain, ZdmForm form = ZdmForm::kNew);

// What a read named, for the dialog to mark and enable after it.
struct ZdmReadResult {
    // The kinds whose stake line the file held.
    std::array<bool, kStakeKindCount> kindsRead{};
    // The file held a stake table.
    bool rowsRead = false;
    // A number key whose value is no number, named by file and line (the
    // file then refused, nothing taken).
    CString fault;
};

// The full read (the dialog's start on "yes", "读取文件"): the sheet size,
// the drawing values, the switches (only from eight digits), the kinds'
// stakes (kinds 1, 7 and 8 sorted; kind 2 gives the stake range), the
// interval and the stake table (sorted by stake). The road, its code and
// its files are not taken. False, nothing changed, when the file cannot be
// read or holds no line, or when a number key's value is no number (the
// row rule; `result->fault` names its file and line); what the file does not name stays. The older form
// also takes the sheet's length and width and, of the drawing section, the
// keys up to the vertical line switch.
bool ReadZdmFile(const CString& path, ZdmSettings& settings, const CBrokenChain& chain,
                 ZdmReadResult* result = nullptr, ZdmForm form = ZdmForm::kNew);
// The project pane's read, which also takes the older form: the road, its
// code and its elevation file paths as texts, the sheet size, the first ten
// drawing values, the first six switches (from six digits), kinds 1 to 6
// unsorted, the interval and the stake table. False when the file cannot be
// read or a number key's value is no number (as above); an empty file reads.
bool ReadZdmFileForOpen(const CString& path, ZdmSettings& settings, const CBrokenChain& chain,
                        ZdmReadResult* result = nullptr);

// The value of a stake text of the settings (blanks and a trailing point
// aside), as the settings' own formatting wrote it; 0 for none.
double ZdmStakeValue(CString text);
// Sorts stake texts by their value (blanks and trailing points aside);
// equal values stay in their order, none is removed.
void SortStakeTexts(std::vector<CString>& stakes);
// Appends the stakes of a blank-separated broken-chain stake text, each as
// its continuous stake with the drawing's decimals, trailing zeros kept.
void AppendStakeTexts(const CString& text, std::vector<CString>& stakes, const CBrokenChain& chain);

} // namespace gradeworks

#pragma GCC visibility pop
