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
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/zddata.h"

#include "ge/acarray.h"

class AcDbExtents;
class AcDbObjectId;
class AcGePoint3d;

namespace HDM {

class CHdmDataFile {
public:
    CHdmDataFile() = default;

    // Appends the sections of the ".hdm" or workbook file. False for another
    // extension, a file that cannot be read, one of a single line, (with
    // the message "横断面定义文件无版本信息!") no header tag, or a board,
    // junction or widening word that is no plain number (a type, flag or
    // kind no whole one), a stake that does not read (by the stake rule:
    // "K100", "k100" or "100"), or a line that belongs to no section (before
    // the first stake line, a board before its "Left" line, a side line out
    // of its place, a line of another word count, a section without its
    // "Right" line, a junction block without "[EndCross]"): the message then
    // names each such line by file and line (a sheet's by its row), and
    // nothing is read. Side words are read in any case.
    bool ReadSesFile(const wchar_t* path, const CBrokenChain* chains);
    // Writes the file (temporary file renamed over it); false for another
    // extension or when the write fails, the old file then kept.
    bool WriteSesFile(const wchar_t* path, const CBrokenChain* chains) const;
    // One section's lines (stake line, "Left" line, boards ...) appended to
    // `sections`; false when they are not a section or a word of them does
    // not read.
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

    // --- refresh from the drawing ------------------------------------------
    // The range extracted again from the drawn road (`m_strRoadCode`) and
    // merged into the sections; false when it could not be extracted or
    // nothing was left to merge (the sections then unchanged).
    bool RefreshRange(const CStakeRange& range, bool showProgress);
    // The ranges combined where they overlap or touch, each extracted and
    // merged; false when a range could not be extracted (the others are
    // merged all the same).
    bool RefreshRanges(const AcArray<CStakeRange>& ranges, bool showProgress);
    // Merges the sections into the stored ones: those beyond the stored ends
    // or inside a treated junction dropped, sections added at the junction
    // edges, a missing side taken from the stored section at the stake. With
    // `replaceWrong`, when the sections are not consistent the first one at
    // `replacement`'s stake is replaced by it. False (traced) when nothing is
    // left to merge.
    bool RefreshPart(const CSesDataArray& sections, bool replaceWrong, const CSesData& replacement);

    // --- preview on the plan -----------------------------------------------
    // Draws each section across the road's centre line, one coloured segment
    // per board, and steps through them on the command line (Enter: next,
    // All: the rest at once); everything drawn is erased at the end. False
    // when the user cancels.
    bool ShowHdmData(const CRoadStake& road) const;
    // The command-line text of a section ("\n当前桩号...(由左向右)" and its
    // boards from left to right); `offset` below 0 marks the first, above 0
    // the second section of a sudden change. A side without boards is left
    // out; empty for a section without boards.
    CString CreateHdmPrompt(const CSesData& section, double offset, const CBrokenChain& chains) const;

    CString m_strRoadCode;
    CSesDataArray m_SesArr;
    CArray<ZDM::JckData, const ZDM::JckData&> m_CrossArr;

private:
    friend class HdmRefreshProbe; // the tests' access to the merge steps

    static int GetNum(const CArray<int, int>& reserved, int from);
    static bool RebuildOneSide(const CSesData& a, const CSesData& b, CSesData& out, bool left);

    static void CombineRanges(AcArray<CStakeRange>& ranges);
    bool CheckNecessity(CSesDataArray& sections) const;
    bool AddCrossEdge(CSesDataArray& sections,
                      const CArray<ZDM::JckData, const ZDM::JckData&>& junctions) const;
    int GetCrossEdgeSes(const CSesDataArray& sections, double stake, CSesData& out) const;
    bool InsertSesData(const CSesData& section);
    int FindInsertPos(double stake) const;

    bool CreateShowEnt(const CSesData& section, const CRoadStake& road, AcArray<AcDbObjectId>& ids,
                       AcDbExtents& extents, double offset) const;
    bool TransectElement(const AcGePoint3d& from, const AcGePoint3d& to, unsigned short color,
                         AcDbObjectId& id) const;
};

} // namespace HDM

#pragma GCC visibility pop
