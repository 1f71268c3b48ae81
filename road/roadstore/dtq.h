// Retaining walls (Dtq): the wall types, a road's wall records (.dtq file),
// the wall chosen for a section (CDtq, stored in the slope result file), the
// size database's data sets and the wall outlines.
//
// Sizes and embedment depths are millimetres; stakes, fill/cut heights and
// outline points are metres. Archive forms write members directly (no tags):
// - CDtqData: type, embedment, largest cut height (ints), N0-N3, the row
//   count and per row nUse and the nine sizes, then the name as an archive
//   string (read from version 110 on).
// - CDtqSetData: the band bounds, then the fill and the cut data set.
// - CDtqFileData: the stake range, positioning distance and ratio, mode, the
//   band count and the bands.
// - CDtq: type, cut flag (1 for a cut wall), positioning distance and ratio,
//   mode, embedment, the thirteen sizes; for type 5 only the step count, the
//   steps and the name as a 32-bit length and UTF-16 units.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/dlpoint.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

class CArchive;

namespace Dtq {

enum DtqType : int { kYXS = 1, kFXS = 2, kZLS = 3, kHZS = 4, kCustom = 5 };

// The longest name a stored user-defined wall may have (UTF-16 units).
inline constexpr int kMaxDtqName = 259;

// The sizes of one wall.
struct DtqSize {
    double N0 = 0, N1 = 0, N2 = 0, N3 = 0, h = 0, b1 = 0, b = 0, b2 = 0, h1 = 0, h2 = 0, b3 = 0, b4 = 0,
           h4 = 0;
};

// One row of a size table (for a user-defined set, one outline step: h the
// step's height, b1 its width).
struct DtqSizeNoN {
    int nUse = 1; // 0: never chosen by fill/cut height
    double h = 0, b1 = 0, b = 0, b2 = 0, h1 = 0, h2 = 0, b3 = 0, b4 = 0, h4 = 0;
    // The nine sizes into `size` (N0-N3 stay).
    void GetDtqSize(DtqSize& size) const;
};

// Fill-wall positioning defaults of one wall type.
struct TfDtqDingWei {
    int nType = 1;
    double dDist = 0; // mm
    double dRatio = 0;
    int nMode = 0;
};

// The size database's table names.
struct TableName {
    static const wchar_t* const YxSize;
    static const wchar_t* const FxSize;
    static const wchar_t* const ZlSize;
    static const wchar_t* const HzSize;
    static const wchar_t* const PoDu;
    static const wchar_t* const ConnectPt;
    static const wchar_t* const CustomSize;
    TableName& operator=(const TableName&) { return *this; }
};

using DtqSizeArray = CArray<DtqSizeNoN, const DtqSizeNoN&>;
using PointArray = CArray<DL::Point2d, const DL::Point2d&>;

class CDtq;

// One wall data set: a type and its size rows.
class CDtqData : public CObject {
    DECLARE_SERIAL(CDtqData)
public:
    CDtqData() { InitVar(); }
    CDtqData(const CDtqData& other) : CObject() { ForOne(other); }
    CDtqData& operator=(const CDtqData& other);
    ~CDtqData() override = default;
    void Serialize(CArchive& ar) override;

    // Fills `wall` for a wall height in metres (Searth: the set's rows are
    // sorted by h in place). False without rows, or for a user-defined set
    // whose outline has no height.
    bool Searth(double height, CDtq& wall);
    // The rows' height range in metres; false without rows (or, for a
    // user-defined set, without outline height).
    bool GetMinH_MaxH(double& least, double& greatest) const;
    // Rows from database values by the set's type (row widths 6, 7, 7, 8),
    // N0-N3 from the first PoDu row (5 values) of the type's code. An
    // incomplete last row is dropped with a trace.
    void InitDtqSizeArr(const CStringArray& sizeValues, const CStringArray& poduValues);

    int m_nVersion = 0;
    DtqType m_nType = kYXS;
    int m_nMaiShen = 1000; // embedment, mm
    int m_nMaxH = 5000;    // largest cut wall height, mm
    double m_dN0 = 0.2, m_dN1 = 0.2, m_dN2 = 0.2, m_dN3 = 0.2;
    DtqSizeArray m_sizeArr;
    CString m_strName = L"YXS";

private:
    void InitVar();
    void ForOne(const CDtqData& other);
};

// One height band of a wall record.
class CDtqSetData : public CObject {
    DECLARE_SERIAL(CDtqSetData)
public:
    CDtqSetData() { InitVar(); }
    CDtqSetData(const CDtqSetData& other) : CObject() { ForOne(other); }
    CDtqSetData& operator=(const CDtqSetData& other);
    ~CDtqSetData() override = default;
    void Serialize(CArchive& ar) override;
    double GetN1(bool fill) const { return fill ? m_fillData.m_dN1 : m_cutData.m_dN1; }

    int m_nVersion = 0;
    double m_dMinH = 0, m_dMaxH = 0; // m, both inclusive
    CDtqData m_fillData;
    CDtqData m_cutData;

private:
    void InitVar();
    void ForOne(const CDtqSetData& other);
};

using CDtqSetArray = CArray<CDtqSetData, const CDtqSetData&>;

// One wall record of a road over a stake range.
class CDtqFileData : public CObject {
    DECLARE_SERIAL(CDtqFileData)
public:
    CDtqFileData() { InitVar(); }
    CDtqFileData(const CDtqFileData& other) : CObject() { ForOne(other); }
    CDtqFileData& operator=(const CDtqFileData& other);
    ~CDtqFileData() override = default;
    void Serialize(CArchive& ar) override;

    // The wall for a fill/cut height (positive fill); true when a row fitted.
    bool GetDtqByTWG(double twg, CDtq& wall) const;
    void PrintData() const;

    int m_nVersion = 110;
    double m_dSZh = 0, m_dEZh = 0; // m, both inclusive
    CDtqSetArray m_setArr;
    double m_dDingWeiDist = 0;  // mm
    double m_dDingWeiRatio = 0; // of the top width
    int m_nDingWeiMode = 0;     // 0: by distance, else by ratio

private:
    void InitVar();
    void ForOne(const CDtqFileData& other);
};

using CDtqFileArray = CArray<CDtqFileData, const CDtqFileData&>;

// One chosen wall.
class CDtq : public CObject {
    DECLARE_SERIAL(CDtq)
public:
    static constexpr double m_dUnit = 0.001; // mm to m

    CDtq() { InitVar(); }
    CDtq(const CDtq& other) : CObject() { ForOne(other); }
    CDtq& operator=(const CDtq& other);
    ~CDtq() override = default;
    void Serialize(CArchive& ar) override;

    double GetMaiShen() const { return m_nMaiShen / 1000.0; }
    // Metres, stored as whole millimetres truncated toward zero.
    void SetMaiShen(double metres);
    // Three heights in metres by type (see the outlines).
    void Geth(double& a, double& b, double& c) const;

    // The closed outline placed at `base` (x offset, y elevation) on the
    // side (true: the right, offsets growing outward): a fill wall with its
    // back against the road's fill and its face outward, a cut wall with
    // its back against the cut slope and its face toward the road; `points`
    // must be empty. A user-defined wall's steps draw it with its face on
    // the left and its back on the right, as the library's sketches draw a
    // wall; in fill its highest vertex (on a level top the connection
    // distance or ratio from the top's back end) stands at the base, in cut
    // the base lies on its front the burial above its lowest point. Returns
    // (0, 0) for a standard fill wall, the placed top corner of the back for
    // a standard cut wall; for a user-defined wall in fill its innermost
    // vertex, in cut its highest.
    DL::Point2d GetPointArr(const DL::Point2d& base, PointArray& points, double xScale, double yScale,
                            bool side) const;
    // The distance (mm) along the top of a standard fill wall from the
    // face's top corner to the base point: the connection distance and the
    // connection ratio of the width are measured from the back's top corner
    // (the distance cut to the top's width for the kinds 2 to 4), so this is
    // the rest of the top, which the design line crosses outward.
    double StandardConnectionDistance() const;
    // The factor the custom outline's increments are drawn at: the wall
    // height over the outline's extent from its lowest vertex to its
    // highest, whichever vertex its steps start from; 0 when it has none.
    double CustomOutlineScale() const;
    // The exposed faces from `base`, appended to `points`: of a fill wall
    // outward along the top to the face's top corner and down the face to
    // its foot, of a cut wall up the face to its top corner and over the
    // top to the back's corner. A user-defined wall's foot is the vertex of
    // its lower half farthest out (the lowest of those), its back's corner
    // the highest vertex on the way round (the last of those level).
    void GetPingJuGaoChengArr(const DL::Point2d& base, PointArray& points, bool side) const;
    // The hidden faces from `base`, appended to `points`: the outline the
    // other way round from the exposed faces, to where they end: of a fill
    // wall back along the top to the back's top corner, down the back and
    // along the base to the face's foot; of a cut wall down the face, along
    // the base and up the back to its top corner. A cut wall whose heel
    // lies deeper under its foot than its burial has its base below the
    // foot, off the outline: the base, then from where the exposed faces
    // meet the outline along the base and up the back. Nothing else when
    // the base does not lie on the outline.
    void GetHiddenFaces(const DL::Point2d& base, PointArray& points, bool side) const;
    // The face polyline of a cut wall with the base point at `index`; of a
    // user-defined wall its exposed faces (the base first, `index` 0).
    void GetPingJuGaoChengArr_wf(const DL::Point2d& base, PointArray& points, int& index, bool side) const;
    // 2 when a and b are level, 1 when b is higher, else 3.
    int For_GetPingJuGaoChengArr_wf(const DL::Point2d& a, const DL::Point2d& b, const DL::Point2d& c) const;

    void PrintDtq() const;
    static void PrintDtqSize(const DtqSize& size);

    DtqType m_nType = kYXS;
    bool m_bFill = true;
    int m_nMaiShen = 0; // mm
    DtqSize m_size;
    double m_dDingWeiDist = 0;
    double m_dDingWeiRatio = 0;
    int m_nDingWeiMode = 0;
    CString m_strName = L"YXS";
    PointArray m_ptArr; // type 5: x step width, y step height, mm

private:
    void InitVar();
    void ForOne(const CDtq& other);
    DL::Point2d PlaceStandard(const DL::Point2d& base, PointArray& points, double xScale, double yScale,
                              bool side) const;
    DL::Point2d GetPointArr_Custom(const DL::Point2d& base, PointArray& points, double xScale, double yScale,
                                   bool side) const;
    void GetPingJuGaoChengArr_Custom(const DL::Point2d& base, PointArray& points, bool side) const;
};

// "YXS" 1, "FXS" 2, "ZLS" 3, "HZS" 4 (any case), anything else 5.
DtqType TypeChange(const CString& code);
// The code (flag set) or display name of a type; outside 1-4 the custom one.
CString TypeChange(int type, bool code);
// Derived sizes of a type. False, nothing changed, when b is 0 or a divisor
// (type 2: h − h1 − h2 − N0·b1; type 4: h − h4 − 500·N0) is 0.
bool ResetSizeData(int type, DtqSize& size);
int FindDtqData(const CDtqFileArray& records, double stake);

// The .dtq file: version 110, the record count, the header record, the
// records. The reader takes versions 100-110 and appends to `records`; a
// refused or damaged file shows its message and changes nothing (false).
bool WriteDtqFile(const CString& path, CDtqFileData& header, CDtqFileArray& records);
bool ReadDtqFile(const CString& path, CDtqFileData& header, CDtqFileArray& records);

// The size database: the four standard sets (YXS, FXS, ZLS, HZS; a type
// without its own PoDu row keeps the slope ratios of the one before), then
// one set per user-defined wall, and the four positioning rows when
// ConnectPt holds exactly four. False when the database cannot be opened, or
// (with the standard sets filled) when it holds no user-defined wall.
bool ReadDtqSizeMdb(const CString& path, CArray<CDtqData, const CDtqData&>& sets,
                    CArray<TfDtqDingWei, const TfDtqDingWei&>& positions);
// Appends the names of the user-defined walls (empty names skipped).
bool GetCustomDTQNames(const CString& path, CStringArray& names);

} // namespace Dtq

#pragma GCC visibility pop
