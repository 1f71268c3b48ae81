// The project's data-file index: which file of each kind (file type) a road,
// known by its stake code, uses. The record is "AutoUpdate_stk.xml" in the
// project folder:
//
//   <ProjectSet>
//     <RoadSet StakeCode="R1" bghn=".\R1.bghn" cg="..\other\R1.xls"/>
//   </ProjectSet>
//
// one attribute per recorded type, named by the type's first extension, its
// value the path ConvertToRelativePath gives. A road or type the index does
// not name has the default file "<project folder>\<stake code>.<extension>".
//
// Beside it the stake ranges: CStakeRange, one range of continuous stations,
// and CDynUpdateStakeRange, the ranges a dynamic update is limited to.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "ge/acarray.h"
#include "mfc/cstring.h"

class CBrokenChain;
class CStringArray;

class CProjManager {
public:
    // The kinds of a road's data files; the first extension of a type is its
    // default extension and its name in the index.
    enum EFileType {
        eTjd = 0,    // tjd: intersection points
        eSl = 1,     // sl: stake list
        eBgz = 2,    // bgz: profile ground elevations
        eBgs = 3,    // bgs: profile design elevations
        eRfd = 4,    // rfd: grading reference points
        eZdData = 5, // ZdData: profile composite data
        eZdm = 6,    // zdm: profile drawing
        eHdm = 7,    // hdm: cross-sections
        eBghn = 8,   // bghn, bgh: cross-section ground elevations
        eCg = 9,     // cg: superelevation
        eJk = 10,    // jk: widening
        eCgt = 11,   // cgt: superelevation diagram
        eSpd = 12,   // spd: slope parameters
        eHthn = 13,  // hthn, hth: soil replacement thickness
        eZbg = 14,   // zbg: left ditch
        eYbg = 15,   // ybg: right ditch
        eDtq = 16,   // dtq: retaining walls
        eDtqLM = 17, // dtqLM: retaining-wall elevations
        eWtj = 18,   // wtj: benching
        eHdr = 19,   // hdr: slope results
        eEwk = 20,   // ewk: earthwork results
        eZdmj = 21,  // zdmj: land acquisition lines
        eBdm = 22,   // bdm: standard cross-sections
        eNotProjectFile = 23,
    };

    CProjManager() = default;

    // The type of a path by its extension (ignoring case); eNotProjectFile
    // for any other.
    static EFileType GetFileType(const CString& path);
    // The type's name ("" outside 0..22).
    static CString GetFileTypeStr(EFileType type);
    // The first extension; `extensions` (replaced) gets all of them and
    // `spreadsheet` whether the type may also be an xls or xlsx workbook.
    static CString GetFileExt(EFileType type, CStringArray* extensions = nullptr,
                              bool* spreadsheet = nullptr);
    // The name with the type's first extension added when it has none.
    static CString GetFileNameExt(const CString& name, EFileType type);

    // The form stored in the index: relative to the project folder
    // (".\R1.hdr", ".\sub\R1.hdr", "..\other\R1.hdr") when the path lies on
    // the folder's drive, server or native root, else the path unchanged;
    // "" for an empty path or a project folder without a root.
    static CString ConvertToRelativePath(const CString& path);
    // The absolute path of a stored form, its "." and ".." resolved where
    // they stand (never above the root); "" when `mustExist` and no file is
    // there.
    static CString ConvertToAbsolutePath(const CString& stored, bool mustExist);

    // The road's file of a type: the recorded one when its extension fits the
    // type and the file exists, else the default one (with `mustExist` only
    // an existing default). False when the path is empty.
    static bool GetFilePath(EFileType type, const CString& stakeCode, CString& path, bool mustExist);
    // The same for several types, paths in the types' order; false when any
    // path is empty.
    static bool GetFilePath(const AcArray<EFileType>& types, const CString& stakeCode, CStringArray& paths,
                            bool mustExist);
    // All 23 types in order with their paths.
    static bool GetTypesAndFilePaths(const CString& stakeCode, AcArray<EFileType>& types, CStringArray& paths,
                                     bool mustExist);
    // Records the road's file of a type. A path whose extension fits neither
    // the type nor (for a spreadsheet-allowed type) xls or xlsx is not
    // recorded. False when the index cannot be read (it is then left as it
    // is) or written. The index is changed under a lock on the project
    // folder and replaced as a whole.
    static bool SetFilePath(EFileType type, const CString& stakeCode, const CString& path);
    static bool SetFilePath(const AcArray<EFileType>& types, const CString& stakeCode,
                            const CStringArray& paths);
    // True when the road has an existing file of the type.
    static bool FileExist(EFileType type, const CString& stakeCode);
    // The road a data file belongs to: the road of the stake-code database
    // whose file of that type is the path, else (with a project folder as the
    // current project) the road named by the file's title, else the project's
    // only road. False when none fits (or the project has several roads).
    static bool GetStakeCode(const CString& path, CString& stakeCode);
    // Removes the road's element from the index; true also without an index.
    static bool DeleteOneStakeRecord(const CString& stakeCode);

private:
    static CString GetFilePathByStakeCode(EFileType type, const CString& stakeCode, bool mustExist);
    static CString GetProfileXMLPath();
};

namespace roadstore {

// Whether the file lies in the current project's folder, the links of both
// resolved (a file not there yet counts by its folder). False without a
// project folder.
bool IsInProjectFolder(const CString& path);
// Whether a file that a project's index named may be written (`deleting`:
// deleted): one in the project's folder may; one outside it (an index
// received with the project may name any file) only when the designer
// answers Yes to a question naming the file, its links resolved.
bool MayChangeIndexedFile(const CString& path, bool deleting);

} // namespace roadstore

// One range of continuous stations.
struct CStakeRange {
    CStakeRange() { SetUnLogical(); }
    CStakeRange(double a, double b) { Set(a, b); }

    // [min(a, b), max(a, b)].
    void Set(double a, double b);
    // Holds no station (start 1e30 above end -1e30): spans nothing yet.
    void SetAsHuge();
    // Start 0, end -1.
    void SetUnLogical();
    // start - tolerance <= station < end + tolerance: the upper end is open.
    bool IsInRange(double station, double tolerance) const;
    bool operator<(const CStakeRange& other) const { return m_start < other.m_start; }
    bool operator==(const CStakeRange& other) const {
        return m_start == other.m_start && m_end == other.m_end;
    }
    // Becomes the union with an overlapping or touching range (true); a
    // disjoint one leaves it unchanged (false).
    bool AddRange(const CStakeRange& other);
    bool IsOverlap(const CStakeRange& other) const;

    double m_start = 0;
    double m_end = -1;
};

// The ranges a dynamic update of dependent data is limited to; the whole
// road when not restricted.
struct CDynUpdateStakeRange {
    // Ranges within this of each other's ends are merged (metres).
    static constexpr double kMergeTol = road::kSameStake;
    // A station this far outside a range still counts as in it (metres).
    static constexpr double kRangeTol = 0.0001;

    bool IsInRange(double station) const;
    // Trace lines of the ranges (stakes as broken-chain texts when a chain is
    // given).
    void TestData(const CBrokenChain* chain) const;
    // Sorts the ranges and merges each into its predecessor when they overlap
    // across an end or are the same range (within kMergeTol); ranges that
    // touch, and a range inside its predecessor, stay apart.
    void AddjustStakeRange();

    BOOL m_restricted = FALSE;
    AcArray<CStakeRange> m_ranges;
};

#pragma GCC visibility pop
