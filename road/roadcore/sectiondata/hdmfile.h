// A road's standard cross-sections (HDM::CHdmDataFile): the ".hdm" file with
// its junction ranges and the sections by stake, its spreadsheet form (sheet
// "横断面"), the temporary form used while sections are edited, sorting with
// validation and the section at any stake.
//
// Text form (GBK, CR LF; readers accept LF): "VORL90&<road code>";
// "[StartCross]", one junction a line ("<stake> back ahead left right
// interval treatment"), "[EndCross]"; then per section its stake line
// ("K120.5", a chain letter in front on a road with breaks), "Left <kind>",
// its left boards, "Right <kind>", its right boards. A board line is
// "type width slope two-way thickness kerb-height kerb-width widening".
// Stake texts go through the road's broken chains: the caller's, else those
// of the road the project's file index records for the file.
#pragma once

#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/zddata.h"

namespace HDM {

class CHdmDataFile {
public:
    CHdmDataFile() = default;

    // Appends the sections of the ".hdm" or workbook file. False for another
    // extension, a file that cannot be read, one of a single line, or (with
    // the message "横断面定义文件无版本信息!") no header tag.
    bool ReadSesFile(const wchar_t* path, const CBrokenChain* chains);
    // Writes the file (temporary file renamed over it); false for another
    // extension or when the write fails, the old file then kept.
    bool WriteSesFile(const wchar_t* path, const CBrokenChain* chains) const;
    // One section's lines (stake line, "Left" line, boards ...) appended to
    // `sections`; false when they are not a section.
    static bool ForReadFile(const CStringArray& lines, CSesDataArray& sections, const CBrokenChain* chains);
    // The lines of a temporary file: its sections appended to `sections`;
    // after a "VirualData" line the virtual section goes to `virtualSection`
    // and `hasVirtual` becomes true (false when none could be read there).
    static bool ReadTempSecFile(const CStringArray& lines, const CBrokenChain* chains,
                                CSesDataArray& sections, bool& hasVirtual, CSesData& virtualSection);
    // Appends the temporary form to the ".hdm" file (created when missing,
    // rewritten through a temporary file); false for another extension or a
    // failed write.
    static bool WriteSesToTempFile(const CString& path, const CBrokenChain* chains,
                                   const CSesDataArray& sections, const CString& roadCode, bool withVirtual,
                                   CSesData virtualSection);
    // Sorts by stake (stable) and validates: at least two sections, at most
    // two at one stake, neighbours at different stakes with one layout.
    // `showMessages` only decides whether the error is shown; false on error.
    bool SesArrSort(const CBrokenChain* chains, bool showMessages);
    // The section at `stake` (clamped into the sections' range; the array
    // sorted by SesArrSort) in `out`:
    // the bracketing index, or -1 (fewer than two sections, or neighbours
    // that cannot be interpolated).
    static int FindSesData(const CSesDataArray& sections, CSesData& out, double stake);
    int FindSesData(CSesData& out, double stake) const { return FindSesData(m_SesArr, out, stake); }
    // Same sections in the same order (road code and junctions not compared).
    bool IsEqualWith(const CHdmDataFile& other) const;
    // Numbers the lanes (types 1 and 2) of sorted sections in their boards'
    // first and second markers (the second for the far half of a crowned
    // board): a side laid out as in an earlier section takes its numbers;
    // where the layout changes the outermost lane continues the previous
    // section's outermost lane and the other lanes take the lowest free
    // numbers. False (traced) for an empty array.
    static bool CalBlkIndex(CSesDataArray& sections);
    static CString TypeShot(int type);
    void TestData(const CRoadStake* road, double unused) const;

    CString m_strRoadCode;
    CSesDataArray m_SesArr;
    CArray<ZDM::JckData, const ZDM::JckData&> m_CrossArr;

private:
    static bool ParseCorssData(const CStringArray& lines,
                               CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                               const CBrokenChain* chains);
    static int GetNum(const CArray<int, int>& reserved, int from);
    static bool RebuildOneSide(const CSesData& a, const CSesData& b, CSesData& out, bool left);
};

} // namespace HDM
