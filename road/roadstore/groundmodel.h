// The natural ground of a road's cross-sections, in its two forms:
//
// - CBghData (points CDhhData) is the calculation form: per stake the centre
//   elevation and the ground points on each side, signed offsets (left
//   negative), nearest the centre first; a point may carry a second elevation
//   (a vertical step going outwards).
// - OneHDMData, collected in HDMDataArray, is the editing form: per stake the
//   centre elevation and (offset, elevation) pairs per side; an empty side
//   holds the single pair (0, 0). Elevations held are always absolute; the
//   array's ElevMode says how texts and grid cells give them.
//
// The ground elevation file (.bghn text, its txt export, the workbook form and
// the old .bgh archive), the interpolation along and across the road, the
// grid cells of the editor and the foreign text formats are members here too.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/dlpoint.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

#include <cmath>

class CBrokenChain;
class CArchive;

namespace HDM {
class CHthnData;
}

namespace Bghn {

// Absolute offsets closer than this are the same distance from the centre
// when points are sorted.
inline constexpr double kDistOrderTol = 1e-6;
// Offsets, stakes and elevations (m) within this are the same in the ground
// operations (a centre elevation below it counts as none).
inline constexpr double kGroundTol = 0.001;

struct PingJu_GaoChen {
    double PingJu = 0;   // offset from the centre line
    double GaoCheng = 0; // elevation at that offset
    PingJu_GaoChen() = default;
    PingJu_GaoChen(double offset, double elev) : PingJu(offset), GaoCheng(elev) {}
};

using PingJuArray = CArray<PingJu_GaoChen, const PingJu_GaoChen&>;

// How side-point values are given in texts and grid cells.
enum ElevMode : int {
    JueDuiGaoCheng = 0,   // elevations and offsets as they are
    XiangDuiMidZh = 1,    // heights above the side's centre elevation
    XiangDuiQianDian = 2, // steps from the previous point (the first from the centre)
};

class CDhhData : public CObject {
    DECLARE_SERIAL(CDhhData)
public:
    CDhhData() = default;
    CDhhData(double offset, double elev) : m_dPingJu(offset), m_dGaoCheng1(elev) {}
    CDhhData(double offset, double elev, double elev2)
        : m_dPingJu(offset), m_dGaoCheng1(elev), m_dGaoCheng2(elev2), m_bTwoGaoCheng(true) {}
    CDhhData(const CDhhData& other) = default;
    CDhhData& operator=(const CDhhData& other) = default;
    // Offsets and first elevations equal (configured tolerance); the second
    // elevations too when this point is flagged, and both flagged alike.
    bool operator==(const CDhhData& other) const;
    bool operator!=(const CDhhData& other) const { return !(*this == other); }
    // Offset, both elevations, then the flag as a 32-bit 1 or 0.
    void Serialize(CArchive& ar) override;
    // The elevation going outwards from the point.
    double Outer() const { return m_bTwoGaoCheng ? m_dGaoCheng2 : m_dGaoCheng1; }

    double m_dPingJu = 0;
    double m_dGaoCheng1 = 0;
    double m_dGaoCheng2 = 0;
    bool m_bTwoGaoCheng = false;
};

using DhhArray = CArray<CDhhData, const CDhhData&>;

class CBghData : public CObject {
    DECLARE_SERIAL(CBghData)
public:
    CBghData() = default;
    explicit CBghData(double stake) : m_dZh(stake) {}
    CBghData(const CBghData& other);
    CBghData(CBghData&& other) noexcept;
    CBghData& operator=(const CBghData& other);
    CBghData& operator=(CBghData&& other) noexcept;
    bool operator==(const CBghData& other) const;
    bool operator!=(const CBghData& other) const { return !(*this == other); }

    // The centre elevation (of the left side when `first`, else of the right
    // side), derived from the nearest points when none is given.
    bool GetMidElev(double& elev, bool first) const;
    bool GetMidElev(double& elev1, double& elev2) const;
    // Both point lists by distance from the centre.
    void Sort();
    void Serialize(CArchive& ar) override;

    // Ground elevation at a signed offset; level beyond the last point.
    bool GetElev(double offset, double& elev) const;
    // The side's ground line as drawing points (base + offset·xScale,
    // base + (elev − baseElev)·yScale), appended to pts.
    bool GetPts(CArray<DL::Point2d, const DL::Point2d&>& pts, bool left, double xScale, double yScale,
                const DL::Point2d& base, double baseElev) const;
    // The part of the side's line between two distances from the centre.
    bool GetPts(CArray<DL::Point2d, const DL::Point2d&>& pts, double from, double to, bool left,
                double xScale, double yScale, const DL::Point2d& base, double baseElev) const;
    // Makes this section (its stake set) the interpolation of two others.
    bool NeiCha(const CBghData& before, const CBghData& after);
    bool NeiChaMidElev(const CBghData& before, const CBghData& after);
    void NeiChaLeft(const CBghData& before, const CBghData& after);
    void NeiChaRight(const CBghData& before, const CBghData& after);
    bool NeiChaDhh(const CBghData& before, const CBghData& after, double offset, CDhhData& point) const;
    // Lowers the ground line by the soil replacement of this stake; false
    // (nothing changed) when no record covers it.
    bool AddHthnData(const CArray<HDM::CHthnData, const HDM::CHthnData&>& records, int& pos);

    double m_dZh = 0;
    double m_dMidElev1 = 0;
    double m_dMidElev2 = 0;
    bool m_bHasMidElev = false;
    bool m_bHasMidElev2 = false;
    DhhArray m_LeftArr;
    DhhArray m_RightArr;

private:
    bool GetDhhArr(double from, double to, DhhArray& points) const;
    void NeiChaSide(const CBghData& before, const CBghData& after, bool left);
};

using BghArray = CArray<CBghData, const CBghData&>;

// By distance from the centre (exchange sort; nearly equal distances keep
// their order).
void DhhArrSort(DhhArray& points);
// By stake, stable.
void BghArrSort(BghArray& sections);

struct OneHDMData {
    double Zh = 0;
    double MidElev1 = 0;
    double MidElev2 = 0; // 0: none
    bool bHasMidElev = false;
    bool bHasMidElev2 = false;
    PingJuArray LeftArr;
    PingJuArray RightArr;

    OneHDMData() = default;
    OneHDMData(const OneHDMData& other) { _ToThis(other); }
    OneHDMData(OneHDMData&& other) noexcept = default;
    OneHDMData& operator=(OneHDMData&& other) noexcept = default;
    OneHDMData& operator=(const OneHDMData& other) {
        if (this != &other) _ToThis(other);
        return *this;
    }
    void _ToThis(const OneHDMData& other);

    // Starts a section, one pair at offset 0 appended to each side.
    void Init(double stake);
    void Init(double stake, double elev);
    void Init(double stake, double elev1, double elev2);
    // Appended to out's lists; zero-offset pairs dropped.
    void ToBgh(CBghData& out) const;
    // Appended to this section's lists; an empty side then gets (0, 0).
    void CopyFromBgh(const CBghData& in);
    void RefreshElev(ElevMode mode, double elev, bool hasSecond, double secondElev);
    void FanShuanFirstZhongGao();
    static void FanShuanFirstZhongGao(OneHDMData* section);
    // By signed offset (equalAnswer is taken as false: near-equal offsets are
    // never before one another).
    static void SortP_GArr(PingJuArray& pairs, bool equalAnswer);

    // The centre elevation the right side hangs on: the second one when
    // there is one.
    double RightCentreElev() const { return std::fabs(MidElev2) >= kGroundTol ? MidElev2 : MidElev1; }

    // The text forms of the ground elevation file.
    CString GetLeftStr(ElevMode mode) const { return GetStr(mode, true); }
    CString GetRightStr(ElevMode mode) const { return GetStr(mode, false); }
    void InitBghnOneLine(const CString& line, CBrokenChain* chain);
    void InitBghnOneLine(CStringArray& words, ElevMode mode, CBrokenChain* chain);
    void InitBghn3Line(const CStringArray& stakeWords, const CStringArray& leftWords,
                       const CStringArray& rightWords, ElevMode mode, CBrokenChain* chain);
    // The side points at the centre (an offset the file writes as 0), which
    // the ground elevation file keeps no point at, taken out of the sides:
    // a side's first one gives the elevation that side hangs on (the left
    // side's the centre elevation, the right side's the second one where it
    // differs). `centreGiven` when the centre elevation was given (else the
    // left point's is it). Readers of side pairs call it before giving an
    // empty side its pair (0, 0).
    void TakeCentrePoints(bool centreGiven);

private:
    static bool DistCompare__(const PingJu_GaoChen& a, const PingJu_GaoChen& b);
    double ReCalMidData(const PingJu_GaoChen& left, const PingJu_GaoChen& right) const;
    CString GetStr(ElevMode mode, bool left) const;
    void ReadStakeWords(const CStringArray& words, CBrokenChain* chain);
};

class HDMDataArray : public CArray<OneHDMData, const OneHDMData&> {
public:
    HDMDataArray() { SetSize(0, 1000); }
    HDMDataArray(const HDMDataArray&) = delete;
    HDMDataArray& operator=(const HDMDataArray&) = delete;
    HDMDataArray(HDMDataArray&& other) noexcept = default;
    HDMDataArray& operator=(HDMDataArray&& other) noexcept = default;
    ~HDMDataArray() override { Purge(); }

    // Removes every section; the mode becomes 0.
    void Purge();
    void SetElevMode(ElevMode mode) { m_ElevMode = mode; }
    ElevMode GetElevMode() const { return m_ElevMode; }
    // By stake, stable.
    void SortByZh();
    void CopyFromBghArr(const BghArray& sections);
    // Both outputs untouched without sections.
    void GetMinZh_MaxZh(double& minZh, double& maxZh) const;

    // The ground elevation file. The form follows the path: ".xls" and
    // "xlsx" endings give the workbook form, anything else text; a null chain
    // takes the ".dl" file beside the data file. False when it could not be
    // written.
    bool SaveDataToFile(ElevMode mode, CString path, const CBrokenChain* chain) const;
    void SaveDataToFile_TxtXiangDuiMidZh(CString path) const;
    // Replaces the sections by the file's, in mode 0; false (the sections
    // kept) when it cannot be read. A word that is no number is never read
    // as 0: the line loses the point it belongs to, or is left out when its
    // stake or centre elevation does not read, and each such line is named
    // in `problems` (with what was done with it) when given. Its lines are
    // no rows of the plain row rule (commonkit/rowfile.h): a line holds as
    // many words as its sides have points, a centre elevation may carry its
    // second one in parentheses, and a pair that does not read loses that
    // point alone, the section's other points kept.
    bool InitFromBghnFile(const wchar_t* path, CBrokenChain* chain, CStringArray* problems = nullptr);
    // The old archive form; false (with the message, the array unchanged)
    // when it cannot be opened or is damaged.
    bool InitFromBghFile(CString path);

    // Along the road.
    bool GetElevAtStake(double stake, double& elev, bool& hasSecond, double& secondElev) const;
    void MakeHDMData(double from, double to, unsigned interval, CBrokenChain* chain);
    void UpdataHdmDataByZDMData(CStringArray& lines);

    // Grid cells of the editor: three rows per section.
    void GetTotalRow_TotalCol(unsigned& rows, unsigned& cols) const;
    unsigned GetTotalColAtRow(unsigned row) const;
    CString GetValue(int row, int col, int stakeCell);
    void UpdataHdmData_Zh(int section, int col, CString text);
    void UpdataHdmData_LeftOrRight(int row, int col, CString text);
    void UpdataPingjuByElevMode(PingJu_GaoChen* pair, CString text, double previousOffset);
    void UpdataGaoChengByElevMode(PingJu_GaoChen* pair, CString text, double base1, double base2);

    // Foreign text formats; each replaces the sections once its file is
    // read (a file that cannot be read changes nothing).
    void InitFromTxtFile(CString path);
    void InitFromWhsjyFile(CString path);
    void InitFromInpFile(CString path);
    void InitFromHdxFile(CString path);
    // The user-described form; a word that is no number is never read: the
    // pair it belongs to, or the section, is left out and named in
    // `problems` (when given) as CheckGroundWords names it.
    void InitFromCustomFile(CString path, wchar_t separator, ElevMode mode, int stakePrefix, int layout,
                            CStringArray* problems = nullptr);
    // The field survey form; false when it cannot be written.
    bool SaveWhsjyFile(CString path);

    ElevMode m_ElevMode = JueDuiGaoCheng;

protected:
    CString For_GetValue_PingJu(unsigned k, const PingJuArray& pairs);
    CString For_GetValue_GaoCheng(unsigned k, double base, const PingJuArray& pairs);
};

// Reads the text or workbook form into calculation records appended to the
// array, then sorts the whole array by stake. False when the path does not
// exist or cannot be read. A line or point that does not read is left out;
// `problems`, when given, gets each one named by its line and word
// ("第5行: …, 这一点未读入") for the caller to tell.
bool ReadBghnFile(const wchar_t* path, BghArray& sections, CBrokenChain* chain, CStringArray* problems = nullptr);

// A number of the ground data: the whole text, blanks around it aside, is a
// plain finite number by the row rule (KV::ReadPlainNumber: no "1e2"). False, and `value` untouched, for any other text.
bool ReadGroundNumber(const CString& text, double& value);
// The words of one section of the one-line form (stake, centre elevation
// with the second one behind it in parentheses, then offset and elevation
// pairs), read strictly: no word that is no number is taken as 0. A pair
// with such a word, or an offset without its elevation, is left out of
// `words`; a stake or a centre elevation that does not read gives no
// section (false). What is left out is named in `problems` (when given) as
// `where` (the line, "第N行"), ": " and what was done with it.
bool CheckGroundWords(CStringArray& words, const CString& where, const CBrokenChain& chain, CStringArray* problems);
// The offset and elevation pairs of one side, read as CheckGroundWords
// reads them: the pairs that do not read are left out and named.
void CheckGroundPairs(CStringArray& words, const CString& where, CStringArray* problems);
// A stake of the ground data: a stake text the chains carry, or a number
// within the stakes a road has (a stake no chain carries is read as
// written).
bool IsGroundStake(const CString& text, const CBrokenChain& chain);

// A numbered line of a foreign text file.
struct CInt_Str {
    int m_nInt = 0;
    CString m_str;
};

} // namespace Bghn

#pragma GCC visibility pop
