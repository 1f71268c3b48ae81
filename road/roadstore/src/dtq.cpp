/*
 * Chooses retaining wall sizes from tables and reads and writes them as archives. A file holds a
 * header and records, each record covers a range of stakes and holds bands of fill or cut height,
 * and each band has one size table for fill and one for cut. FindDtqData finds the record for a
 * stake, and GetDtqByTWG then picks the band and row and fills a CDtq; Searth does the same from a
 * single table. Row sizes are in millimetres, while heights passed in and band limits are in
 * metres. The file version is handed down through m_nVersion before each nested load.
 */
#include "roadstore/dtq.h"

#include "archivefile.h"
#include "outlineheight.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "mfc/archive.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Dtq {

IMPLEMENT_SERIAL(CDtqData, CObject, 1)
IMPLEMENT_SERIAL(CDtqSetData, CObject, 1)
IMPLEMENT_SERIAL(CDtqFileData, CObject, 1)
IMPLEMENT_SERIAL(CDtq, CObject, 1)

const wchar_t* const TableName::YxSize = L"YxSize";
const wchar_t* const TableName::FxSize = L"FxSize";
const wchar_t* const TableName::ZlSize = L"ZlSize";
const wchar_t* const TableName::HzSize = L"HzSize";
const wchar_t* const TableName::PoDu = L"PoDu";
const wchar_t* const TableName::ConnectPt = L"ConnectPt";
const wchar_t* const TableName::CustomSize = L"CustomSize";

namespace {

// Written at the head of the file and also the highest version the reader accepts. A change to the
// stored fields needs a new number and a version test in the Serialize concerned.
constexpr int kFileVersion = 110;
constexpr wchar_t kOpenError[] = L"打开挡土墙数据文件错误!";
constexpr int kBufSize = 512;
// Wall heights in millimetres closer than this are the same height.
constexpr double kHeightTol = 0.0001;
// The fewest bytes of archived rows, data sets and bands.
constexpr ULONGLONG kRowBytes = 4 + 9 * 8;
// Two band limits, then two tables of three integers, four slopes and a row count: 16 + 2 × 48 =
// 112 bytes. The table's name is left out because files below version 110 have none.
constexpr ULONGLONG kSetBytes = 2 * 8 + 2 * (3 * 4 + 4 * 8 + 4);
constexpr ULONGLONG kRecordBytes = 4 * 8 + 2 * 4;
constexpr ULONGLONG kPointBytes = 2 * 8;

// The position is the type number less one, with the custom type last; both TypeChange functions
// and kNames depend on this order.
const wchar_t* const kCodes[] = {L"YXS", L"FXS", L"ZLS", L"HZS", L"Custom"};
const wchar_t* const kNames[] = {L"仰斜式", L"俯斜式", L"直立式", L"衡重式", L"自定义"};

std::vector<double> RowHeights(const DtqSizeArray& rows) {
    std::vector<double> v;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        v.push_back(rows[i].h);
    return v;
}

// The order of the fields is the file format, so both branches must change together.
void SerializeRow(CArchive& ar, DtqSizeNoN& r) {
    if (ar.IsStoring())
        ar << r.nUse << r.h << r.b1 << r.b << r.b2 << r.h1 << r.h2 << r.b3 << r.b4 << r.h4;
    else
        ar >> r.nUse >> r.h >> r.b1 >> r.b >> r.b2 >> r.h1 >> r.h2 >> r.b3 >> r.b4 >> r.h4;
}

CString SizeText(const DtqSize& s) {
    CString t;
    t.Format(
        L"[N0=%.1f N1=%.1f N2=%.1f N3=%.1f h=%.1f b1=%.1f b=%.1f b2=%.1f h1=%.1f h2=%.1f b3=%.1f b4=%.1f "
        L"h4=%.1f]",
        s.N0, s.N1, s.N2, s.N3, s.h, s.b1, s.b, s.b2, s.h1, s.h2, s.b3, s.b4, s.h4);
    return t;
}

} // namespace

// Copies the nine dimensions and leaves N0 to N3 alone, so callers can set the slopes before or
// after.
void DtqSizeNoN::GetDtqSize(DtqSize& s) const {
    s.h = h;
    s.b1 = b1;
    s.b = b;
    s.b2 = b2;
    s.h1 = h1;
    s.h2 = h2;
    s.b3 = b3;
    s.b4 = b4;
    s.h4 = h4;
}

DtqType TypeChange(const CString& code) {
    // Compares the four standard codes without regard to case; other text, an empty one included,
    // becomes the custom type.
    for (int i = 0; i < 4; ++i)
        if (code.CompareNoCase(kCodes[i]) == 0) return static_cast<DtqType>(i + 1);
    return kCustom;
}

CString TypeChange(int type, bool code) {
    int i = (type >= 1 && type <= 4) ? type - 1 : 4;
    return code ? kCodes[i] : kNames[i];
}

// Works out the dependent slopes and widths of a wall from its given ones. Each divisor is tested
// before the first write, so on false the sizes are unchanged.
bool ResetSizeData(int type, DtqSize& s) {
    if (KV::IsDoubleEQ(s.b, 0)) return false;
    switch (type) {
    case kYXS:
        s.N2 = s.h2 / s.b;
        break;
    case kFXS: {
        // The height left for the front slope. With h 5000, h1 600, h2 400, N0 0, b1 500, b 2000,
        // b2 300 and N2 0.1, d is 4000, N1 = 700 / 4000 = 0.175, and b3 = 1700 - 100 = 1600.
        double d = s.h - s.h1 - s.h2 - s.N0 * s.b1;
        if (KV::IsDoubleEQ(d, 0)) return false;
        s.N1 = (s.b - s.b2 - s.b1 - s.N2 * s.h) / d;
        s.N3 = s.h2 / s.b;
        s.b3 = (s.b - s.b2) - s.N2 * (s.h1 + s.h2);
        break;
    }
    case kZLS:
        s.N2 = 0;
        s.N3 = s.h2 / s.b;
        s.b3 = s.b1 + (s.h - s.h1 - s.h2) * s.N1;
        break;
    case kHZS: {
        double d = s.h - s.h4 - 500 * s.N0;
        if (KV::IsDoubleEQ(d, 0)) return false;
        // N1 has to be worked out first, as b2 on the next line uses the new value.
        s.N1 = ((s.h - s.h1) * s.N3 + s.b - s.b4 - 500 - s.N2 * s.h1 - s.b1) / d;
        s.b2 = 500 + (s.N1 + s.N2) * s.h1;
        s.b3 = s.N3 * s.h4 + s.b - s.b4;
        break;
    }
    default:
        DebugPrintf(L"\nunexpect default");
        break;
    }
    return true;
}

int FindDtqData(const CDtqFileArray& records, double stake) {
    // Both ends belong to the range and the first match wins: with records 0..100 and 100..200,
    // stake 100 gives the first.
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        if (records[i].m_dSZh <= stake && stake <= records[i].m_dEZh) return static_cast<int>(i);
    return -1;
}

// ---- CDtqData --------------------------------------------------------------

void CDtqData::InitVar() {
    m_nVersion = 0;
    m_nType = kYXS;
    m_nMaiShen = 1000;
    m_nMaxH = 5000;
    m_dN0 = m_dN1 = m_dN2 = m_dN3 = 0.2;
    m_sizeArr.RemoveAll();
    m_strName = L"YXS";
}

// Assignment goes through here, so a member added to the class must be copied here as well or it
// is lost.
void CDtqData::ForOne(const CDtqData& o) {
    m_nVersion = o.m_nVersion;
    m_nType = o.m_nType;
    m_nMaiShen = o.m_nMaiShen;
    m_nMaxH = o.m_nMaxH;
    m_dN0 = o.m_dN0;
    m_dN1 = o.m_dN1;
    m_dN2 = o.m_dN2;
    m_dN3 = o.m_dN3;
    m_sizeArr.Copy(o.m_sizeArr);
    m_strName = o.m_strName;
}

CDtqData& CDtqData::operator=(const CDtqData& o) {
    if (this != &o) ForOne(o);
    return *this;
}

void CDtqData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_nType) << m_nMaiShen << m_nMaxH << m_dN0 << m_dN1 << m_dN2 << m_dN3;
        ar << static_cast<int>(m_sizeArr.GetSize());
        for (INT_PTR i = 0; i < m_sizeArr.GetSize(); ++i)
            SerializeRow(ar, m_sizeArr[i]);
        ar << m_strName;
        return;
    }
    int type = 0;
    ar >> type >> m_nMaiShen >> m_nMaxH >> m_dN0 >> m_dN1 >> m_dN2 >> m_dN3;
    m_nType = static_cast<DtqType>(type);
    m_sizeArr.RemoveAll();
    int n = ar.ReadIntCount(kRowBytes);
    for (int i = 0; i < n; ++i) {
        DtqSizeNoN row;
        SerializeRow(ar, row);
        m_sizeArr.Add(row);
    }
    // Storing writes the name in any case, but loading takes it only from version 110 on. The
    // owner must set m_nVersion before the load; with a lower value the name's bytes would be read
    // as the next field.
    if (m_nVersion >= 110) ar >> m_strName;
}

// Fills the wall for a height in metres. Some of its fields are set before the table is checked,
// so a false result can leave the wall partly changed.
bool CDtqData::Searth(double height, CDtq& wall) {
    const double H = height * 1000;
    if (m_nType == kCustom) {
        const double s = OutlineExtent(RowHeights(m_sizeArr));
        if (s == 0) return false;
        // A custom outline is scaled in both directions to reach the height: an extent of 4000 and
        // a height of 6 m give f = 1.5, and a row with b1 200 and h 1000 becomes the point (300,
        // 1500).
        const double f = H / s;
        wall.m_ptArr.RemoveAll();
        for (INT_PTR i = 0; i < m_sizeArr.GetSize(); ++i)
            wall.m_ptArr.Add(DL::Point2d(m_sizeArr[i].b1 * f, m_sizeArr[i].h * f));
        wall.m_strName = m_strName;
        wall.m_size.h = H;
        wall.m_nType = kCustom;
        return m_sizeArr.GetSize() > 0;
    }
    wall.m_nType = m_nType;
    wall.m_size.N0 = m_dN0;
    wall.m_size.N1 = m_dN1;
    wall.m_size.N2 = m_dN2;
    wall.m_size.N3 = m_dN3;
    const INT_PTR n = m_sizeArr.GetSize();
    if (n == 0) return false;
    // Sorts the object's own rows, so their new order also remains for later calls and for saving.
    // The tests below need ascending heights.
    std::stable_sort(m_sizeArr.GetData(), m_sizeArr.GetData() + n,
                     [](const DtqSizeNoN& a, const DtqSizeNoN& b) { return a.h < b.h; });
    // At or below the lowest row that row is taken unchanged, so the wall's h is the row's and not
    // H. The same holds at the top end.
    if (H - m_sizeArr[0].h < kHeightTol) {
        m_sizeArr[0].GetDtqSize(wall.m_size);
        return true;
    }
    if (H - m_sizeArr[n - 1].h > -kHeightTol) {
        m_sizeArr[n - 1].GetDtqSize(wall.m_size);
        return true;
    }
    for (INT_PTR i = 1; i < n; ++i) {
        const DtqSizeNoN& row = m_sizeArr[i];
        // Stops at the first row not lower than H.
        if (H - row.h >= kHeightTol) continue;
        row.GetDtqSize(wall.m_size);
        // The row is taller than needed, so b2 grows by what the two slopes cover in the
        // difference. For H 4500 and a row of 5000 with N1 0.2 and N2 0.1, b2 gains 500 × 0.3 =
        // 150.
        if (m_nType == kFXS || m_nType == kZLS)
            wall.m_size.b2 = wall.m_size.b2 + (row.h - H) * (wall.m_size.N1 + wall.m_size.N2);
        // Must follow GetDtqSize, which has just written the row's own height.
        wall.m_size.h = H;
        wall.m_strName = m_strName;
        return true;
    }
    return false; // not reached: the highest row is above H
}

bool CDtqData::GetMinH_MaxH(double& least, double& greatest) const {
    if (m_nType == kCustom) {
        const double s = OutlineExtent(RowHeights(m_sizeArr));
        if (m_sizeArr.GetSize() == 0 || s == 0) return false;
        // An outline can be scaled down to any height, so the range starts at 0 and ends at its
        // drawn height in metres.
        least = 0;
        greatest = s / 1000;
        return true;
    }
    if (m_sizeArr.GetSize() == 0) return false;
    least = 9999;
    greatest = -9999;
    for (INT_PTR i = 0; i < m_sizeArr.GetSize(); ++i) {
        least = std::min(least, m_sizeArr[i].h / 1000);
        greatest = std::max(greatest, m_sizeArr[i].h / 1000);
    }
    return true;
}

// Fills the rows from a flat list of table values, one row after another. m_nType must be set
// before, as it decides the row's length and column order; for the custom type the rows are just
// emptied.
void CDtqData::InitDtqSizeArr(const CStringArray& sizeValues, const CStringArray& poduValues) {
    m_sizeArr.RemoveAll();
    // Column order of each type's size table.
    enum Col { H, B1, B, B2, H1, H2, B3, B4, H4 };
    static const std::vector<Col> kYx = {H, B1, B, B2, H1, H2};
    static const std::vector<Col> kFxZl = {H, B1, B3, B, B2, H1, H2};
    static const std::vector<Col> kHz = {H, H1, B1, B, B2, B3, B4, H4};
    const std::vector<Col>* map = nullptr;
    switch (m_nType) {
    case kYXS:
        map = &kYx;
        break;
    case kFXS:
    case kZLS:
        map = &kFxZl;
        break;
    case kHZS:
        map = &kHz;
        break;
    default:
        return;
    }
    // The database's values by the row rule (no number: 0).
    const auto number = [](const CString& text) {
        double value = 0;
        KV::ReadPlainNumber(text, value);
        return value;
    };
    const INT_PTR w = static_cast<INT_PTR>(map->size());
    const INT_PTR n = sizeValues.GetSize();
    for (INT_PTR at = 0; at + w <= n; at += w) {
        DtqSizeNoN row;
        // Must list the fields in the order of Col, whose values are used as the index. In a kFXS
        // row the third value has column B3, index 6, and so lands in b3.
        double* fields[] = {&row.h, &row.b1, &row.b, &row.b2, &row.h1, &row.h2, &row.b3, &row.b4, &row.h4};
        for (INT_PTR k = 0; k < w; ++k)
            *fields[(*map)[static_cast<std::size_t>(k)]] = number(sizeValues[at + k]);
        m_sizeArr.Add(row);
    }
    if (n % w != 0)
        DebugPrintf(L"\nUnexpect size values %d not whole rows of %d: the last row is dropped",
                    static_cast<int>(n), static_cast<int>(w));

    const CString code = TypeChange(m_nType, true);
    // Groups of five: a type code and its N0 to N3. The first group with this type's code is used;
    // without one the slopes stay as they are.
    for (INT_PTR at = 0; at + 5 <= poduValues.GetSize(); at += 5) {
        if (poduValues[at].CompareNoCase(code) != 0) continue;
        m_dN0 = number(poduValues[at + 1]);
        m_dN1 = number(poduValues[at + 2]);
        m_dN2 = number(poduValues[at + 3]);
        m_dN3 = number(poduValues[at + 4]);
        break;
    }
}

// ---- CDtqSetData -----------------------------------------------------------

void CDtqSetData::InitVar() {
    m_nVersion = 0;
    m_dMinH = m_dMaxH = 0;
}

void CDtqSetData::ForOne(const CDtqSetData& o) {
    m_nVersion = o.m_nVersion;
    m_dMinH = o.m_dMinH;
    m_dMaxH = o.m_dMaxH;
    m_fillData = o.m_fillData;
    m_cutData = o.m_cutData;
}

CDtqSetData& CDtqSetData::operator=(const CDtqSetData& o) {
    if (this != &o) ForOne(o);
    return *this;
}

void CDtqSetData::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dMinH << m_dMaxH;
    else
        ar >> m_dMinH >> m_dMaxH;
    // Both tables need the version before they load, since it decides whether a name is read. The
    // fill table comes first in the file.
    m_fillData.m_nVersion = m_nVersion;
    m_cutData.m_nVersion = m_nVersion;
    m_fillData.Serialize(ar);
    m_cutData.Serialize(ar);
}

// ---- CDtqFileData ----------------------------------------------------------

void CDtqFileData::InitVar() {
    m_nVersion = kFileVersion;
    m_dSZh = m_dEZh = 0;
    m_setArr.RemoveAll();
    m_dDingWeiDist = m_dDingWeiRatio = 0;
    m_nDingWeiMode = 0;
}

void CDtqFileData::ForOne(const CDtqFileData& o) {
    m_nVersion = o.m_nVersion;
    m_dSZh = o.m_dSZh;
    m_dEZh = o.m_dEZh;
    m_setArr.Copy(o.m_setArr);
    m_dDingWeiDist = o.m_dDingWeiDist;
    m_dDingWeiRatio = o.m_dDingWeiRatio;
    m_nDingWeiMode = o.m_nDingWeiMode;
}

CDtqFileData& CDtqFileData::operator=(const CDtqFileData& o) {
    if (this != &o) ForOne(o);
    return *this;
}

void CDtqFileData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dSZh << m_dEZh << m_dDingWeiDist << m_dDingWeiRatio << m_nDingWeiMode;
        ar << static_cast<int>(m_setArr.GetSize());
        for (INT_PTR i = 0; i < m_setArr.GetSize(); ++i) {
            m_setArr[i].m_nVersion = m_nVersion;
            m_setArr[i].Serialize(ar);
        }
        return;
    }
    ar >> m_dSZh >> m_dEZh >> m_dDingWeiDist >> m_dDingWeiRatio >> m_nDingWeiMode;
    m_setArr.RemoveAll();
    int n = ar.ReadIntCount(kSetBytes);
    for (int i = 0; i < n; ++i) {
        CDtqSetData set;
        // A new set does not know the file's version, so it is passed on before the load.
        set.m_nVersion = m_nVersion;
        set.Serialize(ar);
        m_setArr.Add(set);
    }
}

// Picks the wall for a fill (positive) or cut (zero or negative) height in metres. Even when no
// row fits and the result is false, the wall's fill flag and positioning values have been changed.
bool CDtqFileData::GetDtqByTWG(double twg, CDtq& wall) const {
    wall.m_bFill = twg > 0;
    const double a = std::fabs(twg);
    wall.m_dDingWeiDist = m_dDingWeiDist;
    wall.m_dDingWeiRatio = m_dDingWeiRatio;
    wall.m_nDingWeiMode = m_nDingWeiMode;
    for (INT_PTR i = 0; i < m_setArr.GetSize(); ++i) {
        const CDtqSetData& band = m_setArr[i];
        // Both limits belong to the band. If a matching band has no fitting row the loop goes on,
        // so at a shared limit the next band gets its turn.
        if (!(band.m_dMinH <= a && a <= band.m_dMaxH)) continue;
        const CDtqData& d = wall.m_bFill ? band.m_fillData : band.m_cutData;
        wall.m_nType = d.m_nType;
        wall.m_strName = d.m_strName;
        wall.m_nMaiShen = d.m_nMaiShen;
        wall.m_size.N0 = d.m_dN0;
        wall.m_size.N1 = d.m_dN1;
        wall.m_size.N2 = d.m_dN2;
        wall.m_size.N3 = d.m_dN3;
        // The full wall height in millimetres, with the buried depth added: 3.2 m and a depth of
        // 1000 give 4200.
        const double H = std::trunc(a * 1000 + d.m_nMaiShen);
        // A copy of the rows in use, so sorting leaves the stored table's order alone.
        std::vector<DtqSizeNoN> rows;
        for (INT_PTR k = 0; k < d.m_sizeArr.GetSize(); ++k)
            if (d.m_sizeArr[k].nUse != 0) rows.push_back(d.m_sizeArr[k]);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const DtqSizeNoN& x, const DtqSizeNoN& y) { return x.h < y.h; });
        const DtqSizeNoN* chosen = nullptr;
        if (wall.m_bFill) {
            // Fill takes the lowest row that reaches H: with rows 4000 and 5000 and H 4200, it is
            // 5000.
            for (const DtqSizeNoN& r : rows)
                if (H <= r.h) {
                    chosen = &r;
                    break;
                }
        } else {
            // Cut takes the highest row not above H, here 4000, and passes over rows lower than
            // the buried depth.
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                if (d.m_nMaiShen <= it->h && it->h <= H) {
                    chosen = &*it;
                    break;
                }
            // Only cut walls are held to m_nMaxH. With rows 4000, 5000 and 6000, H 5500 and a
            // limit of 4500, the row of 5000 is given up for 4000.
            if (chosen && chosen->h > d.m_nMaxH) {
                chosen = nullptr;
                for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                    if (it->h <= d.m_nMaxH) {
                        chosen = &*it;
                        break;
                    }
            }
        }
        if (chosen) {
            // Copies the row out while rows still exists, because chosen points into it. The
            // wall's h becomes the row's height, not H.
            chosen->GetDtqSize(wall.m_size);
            return true;
        }
    }
    return false;
}

void CDtqFileData::PrintData() const {
    DebugPrintf(L"\n桩号范围:[%f,%f]", m_dSZh, m_dEZh);
    for (INT_PTR i = 0; i < m_setArr.GetSize(); ++i) {
        const CDtqSetData& s = m_setArr[i];
        DebugPrintf(L"\n填挖高范围:[%f,%f][T%f,%f,%f,%f][W%f,%f,%f,%f]", s.m_dMinH, s.m_dMaxH,
                    s.m_fillData.m_dN0, s.m_fillData.m_dN1, s.m_fillData.m_dN2, s.m_fillData.m_dN3,
                    s.m_cutData.m_dN0, s.m_cutData.m_dN1, s.m_cutData.m_dN2, s.m_cutData.m_dN3);
    }
}

// ---- CDtq ------------------------------------------------------------------

void CDtq::InitVar() {
    m_nType = kYXS;
    m_bFill = true;
    m_nMaiShen = 0;
    m_size = DtqSize();
    m_dDingWeiDist = m_dDingWeiRatio = 0;
    m_nDingWeiMode = 0;
    m_strName = L"YXS";
    m_ptArr.RemoveAll();
}

void CDtq::ForOne(const CDtq& o) {
    m_nType = o.m_nType;
    m_bFill = o.m_bFill;
    m_nMaiShen = o.m_nMaiShen;
    m_size = o.m_size;
    m_dDingWeiDist = o.m_dDingWeiDist;
    m_dDingWeiRatio = o.m_dDingWeiRatio;
    m_nDingWeiMode = o.m_nDingWeiMode;
    m_strName = o.m_strName;
    m_ptArr.Copy(o.m_ptArr);
}

CDtq& CDtq::operator=(const CDtq& o) {
    if (this != &o) ForOne(o);
    return *this;
}

void CDtq::SetMaiShen(double metres) {
    // Parts of a millimetre are cut off, not rounded: 1.2507 m gives 1250.
    m_nMaiShen = static_cast<int>(std::trunc(metres * 1000));
}

void CDtq::Serialize(CArchive& ar) {
    DtqSize& s = m_size;
    if (ar.IsStoring()) {
        // The flag is stored the other way round, 0 for fill and 1 for cut; loading turns it back.
        ar << static_cast<int>(m_nType) << (m_bFill ? 0 : 1) << m_dDingWeiDist << m_dDingWeiRatio
           << m_nDingWeiMode << m_nMaiShen;
        ar << s.N0 << s.N1 << s.N2 << s.N3 << s.h << s.b1 << s.b << s.b2 << s.h1 << s.h2 << s.b3 << s.b4
           << s.h4;
        // A standard wall ends here, and loading gives it the code of its type as name. Only a
        // custom wall has its outline and name in the file.
        if (m_nType != kCustom) return;
        ar << static_cast<int>(m_ptArr.GetSize());
        for (INT_PTR i = 0; i < m_ptArr.GetSize(); ++i)
            ar << m_ptArr[i].x << m_ptArr[i].y;
        std::u16string name = platform::WideToUtf16(std::wstring_view(m_strName.GetString()));
        // Cut to the length that loading accepts, as a longer name would make the whole file fail
        // there.
        if (name.size() > static_cast<std::size_t>(kMaxDtqName)) name.resize(kMaxDtqName);
        ar << static_cast<int>(name.size());
        // Each character is stored as a 16-bit unit, so the file does not depend on the size of
        // wchar_t.
        for (char16_t c : name)
            ar << static_cast<WORD>(c);
        return;
    }
    int type = 0, cut = 0;
    ar >> type >> cut >> m_dDingWeiDist >> m_dDingWeiRatio >> m_nDingWeiMode >> m_nMaiShen;
    m_nType = static_cast<DtqType>(type);
    m_bFill = cut == 0;
    ar >> s.N0 >> s.N1 >> s.N2 >> s.N3 >> s.h >> s.b1 >> s.b >> s.b2 >> s.h1 >> s.h2 >> s.b3 >> s.b4 >> s.h4;
    if (m_nType != kCustom) {
        m_strName = TypeChange(m_nType, true);
        return;
    }
    m_ptArr.RemoveAll();
    int n = ar.ReadIntCount(kPointBytes);
    for (int i = 0; i < n; ++i) {
        DL::Point2d p;
        ar >> p.x >> p.y;
        m_ptArr.Add(p);
    }
    int len = ar.ReadIntCount(2);
    if (len > kMaxDtqName) AfxThrowArchiveException(CArchiveException::genericException);
    std::u16string name(static_cast<std::size_t>(len), u'\0');
    for (int i = 0; i < len; ++i) {
        WORD w = 0;
        ar >> w;
        name[static_cast<std::size_t>(i)] = static_cast<char16_t>(w);
    }
    m_strName = CString(platform::Utf16ToWide(name).c_str());
}

void CDtq::Geth(double& a, double& b, double& c) const {
    const DtqSize& s = m_size;
    switch (m_nType) {
    case kYXS:
    case kFXS:
    case kZLS:
        a = s.b1 * s.N0;
        b = s.h1;
        c = s.h2;
        break;
    case kHZS:
        a = 500 * s.N0;
        b = s.h - s.h1 - s.h4;
        c = s.h4;
        break;
    case kCustom: {
        double sum = 0;
        // Signed y values are added before the sign is dropped: 3000, 1000 and -500 give 3500, so
        // a is 3.5 m.
        for (INT_PTR i = 0; i < m_ptArr.GetSize(); ++i)
            sum += m_ptArr[i].y;
        a = std::fabs(sum);
        b = 0;
        c = 0;
        break;
    }
    default:
        break;
    }
    // The sizes are in millimetres, the results in metres.
    a /= 1000;
    b /= 1000;
    c /= 1000;
}

void CDtq::PrintDtq() const {
    CString code = (m_nType >= kYXS && m_nType <= kHZS) ? TypeChange(m_nType, true) : CString();
    DebugPrintf(L"\n%s %s %s", code.GetString(), m_bFill ? L"填" : L"挖", SizeText(m_size).GetString());
}

void CDtq::PrintDtqSize(const DtqSize& size) {
    DebugPrintf(L"\n%s", SizeText(size).GetString());
}

// ---- the .dtq file ---------------------------------------------------------

bool WriteDtqFile(const CString& path, CDtqFileData& header, CDtqFileArray& records) {
    return roadstore::WriteArchiveFile(
        path,
        [&](CArchive& ar) {
            // The count stands before the header, and ReadDtqFile takes the parts in this same
            // order.
            ar << kFileVersion << static_cast<int>(records.GetSize());
            header.m_nVersion = kFileVersion;
            header.Serialize(ar);
            for (INT_PTR i = 0; i < records.GetSize(); ++i) {
                // Records read from an older file are marked with the present version, since they
                // are now written in its layout.
                records[i].m_nVersion = kFileVersion;
                records[i].Serialize(ar);
            }
        },
        kBufSize);
}

// Loads into local objects first, so a failure partway leaves the caller's header and records
// untouched. On success the header is replaced, but the records are added to those already in the
// list.
bool ReadDtqFile(const CString& path, CDtqFileData& header, CDtqFileArray& records) {
    CDtqFileData head;
    CDtqFileArray read;
    auto reader = [&](CArchive& ar) {
        int version = 0;
        ar >> version;
        if (version < 100 || version > kFileVersion) return false;
        int n = ar.ReadIntCount(kRecordBytes);
        head.m_nVersion = version;
        head.Serialize(ar);
        for (int i = 0; i < n; ++i) {
            CDtqFileData rec;
            // Must be set before Serialize, which passes the version down to the sets and their
            // tables.
            rec.m_nVersion = version;
            rec.Serialize(ar);
            read.Add(rec);
        }
        return true;
    };
    if (roadstore::ReadArchiveFile(path, reader, kBufSize) != roadstore::ArchiveRead::kOk) {
        roadstore::OkBox(kOpenError);
        return false;
    }
    header = head;
    records.Append(read);
    return true;
}

} // namespace Dtq
