/*
 * Copies, compares and archives a road's slope components in an old, a middle and a new layout. In
 * the new one, CNewRoadSpd holds a left and a right list of stake ranges, each range holds height
 * bands, and each band holds fill and cut lists of components with their steps. The version is not
 * in the stream here: the caller sets m_nVersion on the outermost object, and each container hands
 * it down before serializing an element. Storing writes the full layout whatever the version,
 * while loading reads just the fields its version had, so a stored CNewRoadSpd reads back
 * completely under 904.
 */
#include "roadstore/slpdata.h"

#include "commonkit/strtools.h"
#include "mfc/archive.h"

#include <cmath>

namespace HDM {

// The 1 is MFC's own schema number. The loaders below choose their fields by m_nVersion, which is
// separate from it.
IMPLEMENT_SERIAL(CStepSlpGully, CObject, 1)
IMPLEMENT_SERIAL(CStepSlpData, CObject, 1)
IMPLEMENT_SERIAL(CSlpData, CObject, 1)
IMPLEMENT_SERIAL(CSpdData, CObject, 1)
IMPLEMENT_SERIAL(CRoadSpd, CObject, 1)
IMPLEMENT_SERIAL(CSpdDataMidVer, CObject, 1)
IMPLEMENT_SERIAL(CFillDigSpdData, CObject, 1)
IMPLEMENT_SERIAL(CNewSpdData, CObject, 1)
IMPLEMENT_SERIAL(CNewRoadSpd, CObject, 1)

namespace {

// The fewest bytes of the archived records, to check counts before reading.
constexpr ULONGLONG kStepBytes = 3 * 8;
// A flag takes 8 bytes, since PutBool writes a double: one flag and six values make 56. The step
// size above counts three values, because versions before 801 have no fourth.
constexpr ULONGLONG kCustomBytes = 7 * 8;
// Two ints and the 22 doubles that CSlpData reads in every version: 8 + 176 = 184 bytes. What
// later versions add must not be counted, or the minimum would be too high for older records.
constexpr ULONGLONG kSlpBytes = 2 * 4 + 22 * 8;
// Two heights and the counts of two lists that may be empty: 24 bytes.
constexpr ULONGLONG kBandBytes = 2 * 8 + 2 * 4;
// Two stakes and the band count, 20 bytes; the flag after the bands is left out because it is read
// only from version 904 on.
constexpr ULONGLONG kNewSpdBytes = 2 * 8 + 4;
// Two stakes, two more values and four list counts: 48 bytes.
constexpr ULONGLONG kMidVerBytes = 4 * 8 + 4 * 4;

bool Eq(double a, double b) {
    return KV::IsDoubleEQ(a, b);
}

// Used for stakes and band heights, whose tolerance is kSpdRangeTol; a difference of exactly that
// much already counts as unequal. The other values go through Eq.
bool Near(double a, double b) {
    return std::fabs(a - b) < kSpdRangeTol;
}

void PutBool(CArchive& ar, bool b) {
    ar << (b ? 1.0 : 0.0);
}

// Reads the double PutBool wrote; any value above 0 is true, zero and negative ones are false.
bool GetBool(CArchive& ar) {
    double d = 0;
    ar >> d;
    return d > 0;
}

// Position matters: the same elements in another order are not equal. Comparing the sizes first
// keeps the index valid for both lists.
template <class T> bool SameList(const CArray<T, const T&>& a, const CArray<T, const T&>& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A list of components: count, then each with the version in force.
void StoreSlps(CArchive& ar, const CSlpDataArray& list, int version) {
    ar << static_cast<int>(list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // The list is const and its elements may carry another version, so a copy takes the
        // version and is written in their place.
        CSlpData copy(list[i]);
        copy.m_nVersion = version;
        copy.Serialize(ar);
    }
}

// Replaces the list. Each component must get the version before Serialize, which decides by it how
// many fields to take from the stream; a wrong one would put everything after it out of step.
void LoadSlps(CArchive& ar, CSlpDataArray& list, int version) {
    list.RemoveAll();
    int n = ar.ReadIntCount(kSlpBytes);
    for (int i = 0; i < n; ++i) {
        CSlpData slp;
        slp.m_nVersion = version;
        slp.Serialize(ar);
        list.Add(slp);
    }
}

// Gives the containers one call for both directions, so the order of their lists is written once
// and cannot differ between storing and loading.
void SerializeSlps(CArchive& ar, CSlpDataArray& list, int version) {
    if (ar.IsStoring())
        StoreSlps(ar, list, version);
    else
        LoadSlps(ar, list, version);
}

// The new-layout record a middle-layout one becomes: bands 0-1 (low lists)
// and 1-1000.
CNewSpdData FromMidVer(const CSpdDataMidVer& mid) {
    // The two extra values of the middle record, m_dValue1 and m_dValue2, have no place in the new
    // one and are not carried over. The record keeps the version it was loaded with.
    CNewSpdData rec;
    rec.m_nVersion = mid.m_nVersion;
    rec.m_dStartStake = mid.m_dStartStake;
    rec.m_dEndStake = mid.m_dEndStake;
    CFillDigSpdData low;
    low.m_nVersion = mid.m_nVersion;
    low.m_dLowHeight = 0;
    low.m_dHighHeight = 1;
    low.m_fillSlopes.Copy(mid.m_lowFill);
    low.m_cutSlopes.Copy(mid.m_lowCut);
    // Starting from low brings the version along; heights and both lists are then replaced, so
    // none of the low slopes remain in the upper band.
    CFillDigSpdData high = low;
    high.m_dLowHeight = 1;
    high.m_dHighHeight = 1000;
    high.m_fillSlopes.Copy(mid.m_fill);
    high.m_cutSlopes.Copy(mid.m_cut);
    rec.m_bands.Add(low);
    rec.m_bands.Add(high);
    return rec;
}

} // namespace

// ---- CStepSlpGully ---------------------------------------------------------

void CStepSlpGully::ForOne(const CStepSlpGully& o) {
    m_bFlag = o.m_bFlag;
    m_dValue1 = o.m_dValue1;
    m_dValue2 = o.m_dValue2;
    m_dValue3 = o.m_dValue3;
    m_dValue4 = o.m_dValue4;
    m_dValue5 = o.m_dValue5;
    m_dValue6 = o.m_dValue6;
    m_dValue7 = o.m_dValue7;
}

CStepSlpGully& CStepSlpGully::operator=(const CStepSlpGully& o) {
    if (this != &o) ForOne(o);
    return *this;
}

bool CStepSlpGully::operator==(const CStepSlpGully& o) const {
    return m_bFlag == o.m_bFlag && Eq(m_dValue1, o.m_dValue1) && Eq(m_dValue2, o.m_dValue2) &&
           Eq(m_dValue3, o.m_dValue3) && Eq(m_dValue4, o.m_dValue4) && Eq(m_dValue5, o.m_dValue5) &&
           Eq(m_dValue6, o.m_dValue6) && Eq(m_dValue7, o.m_dValue7);
}

// The flag and seven values take 64 bytes, in the same order both ways. No version is looked at,
// as the layout is the same in all of them.
void CStepSlpGully::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        PutBool(ar, m_bFlag);
        ar << m_dValue1 << m_dValue2 << m_dValue3 << m_dValue4 << m_dValue5 << m_dValue6 << m_dValue7;
    } else {
        m_bFlag = GetBool(ar);
        ar >> m_dValue1 >> m_dValue2 >> m_dValue3 >> m_dValue4 >> m_dValue5 >> m_dValue6 >> m_dValue7;
    }
}

// ---- CStepSlpData ----------------------------------------------------------

void CStepSlpData::ForOne(const CStepSlpData& o) {
    m_dValue1 = o.m_dValue1;
    m_dValue2 = o.m_dValue2;
    m_dValue3 = o.m_dValue3;
    m_dValue4 = o.m_dValue4;
    m_gully = o.m_gully;
}

CStepSlpData& CStepSlpData::operator=(const CStepSlpData& o) {
    if (this != &o) ForOne(o);
    return *this;
}

bool CStepSlpData::operator==(const CStepSlpData& o) const {
    return m_nVersion == o.m_nVersion && Eq(m_dValue1, o.m_dValue1) && Eq(m_dValue2, o.m_dValue2) &&
           Eq(m_dValue3, o.m_dValue3) && Eq(m_dValue4, o.m_dValue4) && m_gully == o.m_gully;
}

void CStepSlpData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dValue1 << m_dValue2 << m_dValue3 << m_dValue4;
    } else {
        // The fourth value exists from version 801 on; for older streams it keeps what the object
        // held before.
        ar >> m_dValue1 >> m_dValue2 >> m_dValue3;
        if (m_nVersion >= 801) ar >> m_dValue4;
    }
    // The gully is in the stream only when the third value is negative, so that value has to be
    // read before this test. A stored step with -1 there takes 32 + 64 = 96 bytes, one with 2
    // takes 32.
    if (m_dValue3 < 0) m_gully.Serialize(ar);
}

// ---- CustomSlp -------------------------------------------------------------

bool CustomSlp::operator==(const CustomSlp& o) const {
    return m_bFlag == o.m_bFlag && Eq(m_dValue1, o.m_dValue1) && Eq(m_dValue2, o.m_dValue2) &&
           Eq(m_dValue3, o.m_dValue3) && Eq(m_dValue4, o.m_dValue4) && Eq(m_dValue5, o.m_dValue5) &&
           Eq(m_dValue6, o.m_dValue6);
}

// ---- CSlpData --------------------------------------------------------------

int CSlpData::TypeToCode(int type) {
    // Archive codes are not the enum values, so a type must pass through here before it is
    // written. Unknown types become 6, which CodeToType reads as type 5.
    if (type >= kShoulder && type <= kFixedWidth) return type + 1;
    if (type == kUserDefined) return 16;
    if (type >= kWall && type <= kInterceptDitch) return type;
    return 6;
}

// Undoes TypeToCode: codes 1 to 11 are types 0 to 10, 12 to 15 stand for themselves and 16 is
// kUserDefined. Any other code, 0 or 17 say, gives kFree instead of an error.
CSlpData::ComType CSlpData::CodeToType(int code) {
    if (code >= 1 && code <= 11) return static_cast<ComType>(code - 1);
    if (code >= 12 && code <= 15) return static_cast<ComType>(code);
    if (code == 16) return kUserDefined;
    return kFree;
}

// Unlike operator==, which leaves the component's own version out, this takes m_nVersion over as
// well.
void CSlpData::ForOne(const CSlpData& o) {
    m_nVersion = o.m_nVersion;
    m_nComType = o.m_nComType;
    m_nFlag = o.m_nFlag;
    // The values are separate members, so two pointer tables pair them up. Both must list the same
    // members in the same order and number, as the loop goes by the size of dst alone; a new value
    // belongs in both, and in the tables of operator==.
    double* dst[] = {&m_dValue1,  &m_dValue2,  &m_dValue3,  &m_dValue4,  &m_dValue5,  &m_dValue6,
                     &m_dValue7,  &m_dValue8,  &m_dValue9,  &m_dValue10, &m_dValue11, &m_dValue12,
                     &m_dValue13, &m_dValue14, &m_dValue15, &m_dValue16, &m_dValue17, &m_dValue18,
                     &m_dValue19, &m_dValue20, &m_dValue21, &m_dValue22, &m_dValue23, &m_dValue24,
                     &m_dValue25, &m_dValue26, &m_dValue27, &m_dValue28, &m_dValue29};
    const double* src[] = {&o.m_dValue1,  &o.m_dValue2,  &o.m_dValue3,  &o.m_dValue4,  &o.m_dValue5,
                           &o.m_dValue6,  &o.m_dValue7,  &o.m_dValue8,  &o.m_dValue9,  &o.m_dValue10,
                           &o.m_dValue11, &o.m_dValue12, &o.m_dValue13, &o.m_dValue14, &o.m_dValue15,
                           &o.m_dValue16, &o.m_dValue17, &o.m_dValue18, &o.m_dValue19, &o.m_dValue20,
                           &o.m_dValue21, &o.m_dValue22, &o.m_dValue23, &o.m_dValue24, &o.m_dValue25,
                           &o.m_dValue26, &o.m_dValue27, &o.m_dValue28, &o.m_dValue29};
    for (std::size_t i = 0; i < std::size(dst); ++i)
        *dst[i] = *src[i];
    m_bFlag2 = o.m_bFlag2;
    m_bFlag3 = o.m_bFlag3;
    m_bFlag4 = o.m_bFlag4;
    m_steps.Copy(o.m_steps);
    m_strName = o.m_strName;
    m_customs.Copy(o.m_customs);
}

CSlpData& CSlpData::operator=(const CSlpData& o) {
    if (this != &o) ForOne(o);
    return *this;
}

// The component's own m_nVersion is not compared. Names are equal regardless of case, and steps
// and customs must match in order.
bool CSlpData::operator==(const CSlpData& o) const {
    if (m_nComType != o.m_nComType || m_nFlag != o.m_nFlag) return false;
    const double a[] = {m_dValue1,  m_dValue2,  m_dValue3,  m_dValue4,  m_dValue5,  m_dValue6,
                        m_dValue7,  m_dValue8,  m_dValue9,  m_dValue10, m_dValue11, m_dValue12,
                        m_dValue13, m_dValue14, m_dValue15, m_dValue16, m_dValue17, m_dValue18,
                        m_dValue19, m_dValue20, m_dValue21, m_dValue22, m_dValue23, m_dValue24,
                        m_dValue25, m_dValue26, m_dValue27, m_dValue28, m_dValue29};
    const double b[] = {o.m_dValue1,  o.m_dValue2,  o.m_dValue3,  o.m_dValue4,  o.m_dValue5,  o.m_dValue6,
                        o.m_dValue7,  o.m_dValue8,  o.m_dValue9,  o.m_dValue10, o.m_dValue11, o.m_dValue12,
                        o.m_dValue13, o.m_dValue14, o.m_dValue15, o.m_dValue16, o.m_dValue17, o.m_dValue18,
                        o.m_dValue19, o.m_dValue20, o.m_dValue21, o.m_dValue22, o.m_dValue23, o.m_dValue24,
                        o.m_dValue25, o.m_dValue26, o.m_dValue27, o.m_dValue28, o.m_dValue29};
    for (std::size_t i = 0; i < std::size(a); ++i)
        if (!Eq(a[i], b[i])) return false;
    return m_bFlag2 == o.m_bFlag2 && m_bFlag3 == o.m_bFlag3 && m_bFlag4 == o.m_bFlag4 &&
           m_strName.CompareNoCase(o.m_strName) == 0 && SameList(m_steps, o.m_steps) &&
           SameList(m_customs, o.m_customs);
}

void CSlpData::Serialize(CArchive& ar) {
    // The order of this table is the stream's order, and both directions use it. m_dValue13 is
    // missing on purpose: it comes after these 22, and only the versions listed further down have
    // it.
    double* first[] = {&m_dValue1,  &m_dValue2,  &m_dValue3,  &m_dValue4,  &m_dValue5,  &m_dValue6,
                       &m_dValue7,  &m_dValue8,  &m_dValue9,  &m_dValue10, &m_dValue11, &m_dValue12,
                       &m_dValue14, &m_dValue15, &m_dValue16, &m_dValue17, &m_dValue18, &m_dValue19,
                       &m_dValue20, &m_dValue21, &m_dValue22, &m_dValue23};
    if (ar.IsStoring()) {
        // The flag is stored as 2 for 1 and as 1 for everything else; loading turns 2 into 1 and
        // the rest into 0, so a flag of 5 would come back as 0.
        ar << TypeToCode(m_nComType) << (m_nFlag == 1 ? 2 : 1);
        for (double* v : first)
            ar << *v;
        ar << m_dValue13 << m_dValue24 << m_dValue25 << m_dValue27;
        ar << static_cast<int>(m_steps.GetSize());
        for (INT_PTR i = 0; i < m_steps.GetSize(); ++i) {
            // A copy of the step takes the component's version, which leaves m_steps unchanged
            // while storing.
            CStepSlpData step(m_steps[i]);
            step.m_nVersion = m_nVersion;
            step.Serialize(ar);
        }
        PutBool(ar, m_bFlag3);
        PutBool(ar, m_bFlag4);
        ar << m_dValue28 << m_dValue29;
        PutBool(ar, m_bFlag2);
        ar << m_dValue26 << m_strName;
        ar << static_cast<int>(m_customs.GetSize());
        for (INT_PTR i = 0; i < m_customs.GetSize(); ++i) {
            const CustomSlp& c = m_customs[i];
            PutBool(ar, c.m_bFlag);
            ar << c.m_dValue1 << c.m_dValue2 << c.m_dValue3 << c.m_dValue4 << c.m_dValue5 << c.m_dValue6;
        }
        return;
    }

    int code = 0, flag = 0;
    ar >> code >> flag;
    m_nComType = CodeToType(code);
    m_nFlag = flag == 2 ? 1 : 0;
    for (double* v : first)
        ar >> *v;
    // From here each version stops where its layout ended: 300, 401 and 500 after m_dValue13, 600
    // after m_dValue25, 700 after the steps, 800 and 801 after m_dValue29, 802 and 900 after
    // m_dValue26, while 901 to 904 read to the end. Fields not reached, lists included, keep what
    // the object held, so loading expects a fresh object.
    const int v = m_nVersion;
    if (v == 300 || v == 401 || v == 500) {
        ar >> m_dValue13;
        return;
    }
    const bool late = (v >= 800 && v <= 802) || (v >= 900 && v <= 904);
    // Versions not named, such as 400 or 905, end after the 22 values. A new version must be added
    // to late, or the fields stored after those values would be taken for the next record.
    if (v != 600 && v != 700 && !late) return;
    ar >> m_dValue13 >> m_dValue24 >> m_dValue25;
    if (v == 600) return;
    ar >> m_dValue27;
    m_steps.RemoveAll();
    int steps = ar.ReadIntCount(kStepBytes);
    for (int i = 0; i < steps; ++i) {
        CStepSlpData step;
        // Needed before Serialize: under 700 and 800 a step has three values, from 801 on four.
        step.m_nVersion = v;
        step.Serialize(ar);
        m_steps.Add(step);
    }
    if (v == 700) return;
    m_bFlag3 = GetBool(ar);
    m_bFlag4 = GetBool(ar);
    ar >> m_dValue28 >> m_dValue29;
    if (v <= 801) return;
    m_bFlag2 = GetBool(ar);
    ar >> m_dValue26;
    if (v <= 900) return;
    ar >> m_strName;
    m_customs.RemoveAll();
    int customs = ar.ReadIntCount(kCustomBytes);
    for (int i = 0; i < customs; ++i) {
        CustomSlp c;
        c.m_bFlag = GetBool(ar);
        ar >> c.m_dValue1 >> c.m_dValue2 >> c.m_dValue3 >> c.m_dValue4 >> c.m_dValue5 >> c.m_dValue6;
        m_customs.Add(c);
    }
}

CString GetSlpTypeString(CSlpData::ComType type) {
    // Indexed by the enum value and not by the archive code: the user-defined type is entry 11
    // here but code 16 in a stream. The entries must keep the enum's order.
    static const wchar_t* const kNames[] = {
        L"路肩",     L"矩形边沟", L"梯形边沟", L"定高放坡", L"护坡道",   L"自由放坡",
        L"向上直坡", L"向下直坡", L"向上放坡", L"向下放坡", L"定距放坡", L"用户自定义",
        L"挡土墙",   L"河堤边坡", L"分级放坡", L"截水沟",
    };
    int t = static_cast<int>(type);
    // Types outside the 16 entries give an empty string, so a damaged value cannot index past the
    // table.
    if (t < 0 || t >= static_cast<int>(std::size(kNames))) return L"";
    return kNames[t];
}

// ---- old and middle layouts ------------------------------------------------

void CSpdData::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dValue1;
    else
        ar >> m_dValue1;
    // These six lists are in every version and their order is fixed by the stream: left fill, cut
    // and low fill, then the same for the right.
    SerializeSlps(ar, m_leftFill, m_nVersion);
    SerializeSlps(ar, m_leftCut, m_nVersion);
    SerializeSlps(ar, m_leftLowFill, m_nVersion);
    SerializeSlps(ar, m_rightFill, m_nVersion);
    SerializeSlps(ar, m_rightCut, m_nVersion);
    SerializeSlps(ar, m_rightLowFill, m_nVersion);
    if (ar.IsStoring()) {
        ar << m_dValue2;
    } else {
        // Before version 400 the record ends here; the second value, the low cut lists and the
        // flag keep their earlier contents.
        if (m_nVersion < 400) return;
        ar >> m_dValue2;
    }
    SerializeSlps(ar, m_leftLowCut, m_nVersion);
    SerializeSlps(ar, m_rightLowCut, m_nVersion);
    if (ar.IsStoring())
        ar << m_nFlag;
    else
        ar >> m_nFlag;
}

void CRoadSpd::Serialize(CArchive& ar) {
    // Set ahead of both directions, since the inner record chooses its fields by its own version.
    m_spdData.m_nVersion = m_nVersion;
    if (ar.IsStoring())
        ar << m_dStartStake << m_dEndStake;
    else
        ar >> m_dStartStake >> m_dEndStake;
    m_spdData.Serialize(ar);
}

void CSpdDataMidVer::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dStartStake << m_dEndStake << m_dValue1 << m_dValue2;
    else
        ar >> m_dStartStake >> m_dEndStake >> m_dValue1 >> m_dValue2;
    // The low lists come after the normal ones here, although FromMidVer puts them into the first
    // band.
    SerializeSlps(ar, m_fill, m_nVersion);
    SerializeSlps(ar, m_cut, m_nVersion);
    SerializeSlps(ar, m_lowFill, m_nVersion);
    SerializeSlps(ar, m_lowCut, m_nVersion);
}

// ---- new layout ------------------------------------------------------------

bool CFillDigSpdData::operator==(const CFillDigSpdData& o) const {
    // Heights are compared by Near, so bands that differ by less than kSpdRangeTol are the same,
    // but their versions must be equal.
    return m_nVersion == o.m_nVersion && Near(m_dLowHeight, o.m_dLowHeight) &&
           Near(m_dHighHeight, o.m_dHighHeight) && SameList(m_fillSlopes, o.m_fillSlopes) &&
           SameList(m_cutSlopes, o.m_cutSlopes);
}

void CFillDigSpdData::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dLowHeight << m_dHighHeight;
    else
        ar >> m_dLowHeight >> m_dHighHeight;
    SerializeSlps(ar, m_fillSlopes, m_nVersion);
    SerializeSlps(ar, m_cutSlopes, m_nVersion);
}

bool CNewSpdData::operator==(const CNewSpdData& o) const {
    return m_nVersion == o.m_nVersion && Near(m_dStartStake, o.m_dStartStake) &&
           Near(m_dEndStake, o.m_dEndStake) && m_bFlag == o.m_bFlag && SameList(m_bands, o.m_bands);
}

void CNewSpdData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dStartStake << m_dEndStake << static_cast<int>(m_bands.GetSize());
        for (INT_PTR i = 0; i < m_bands.GetSize(); ++i) {
            // The band copy gets the version, which it passes on to its fill and cut lists; the
            // stored record itself stays unchanged.
            CFillDigSpdData band(m_bands[i]);
            band.m_nVersion = m_nVersion;
            band.Serialize(ar);
        }
        PutBool(ar, m_bFlag);
        return;
    }
    ar >> m_dStartStake >> m_dEndStake;
    m_bands.RemoveAll();
    int n = ar.ReadIntCount(kBandBytes);
    for (int i = 0; i < n; ++i) {
        CFillDigSpdData band;
        band.m_nVersion = m_nVersion;
        band.Serialize(ar);
        m_bands.Add(band);
    }
    // Under 902 and 903 the record ends with its bands, and the flag stays as constructed.
    if (m_nVersion >= 904) m_bFlag = GetBool(ar);
}

// Gives each side one record over the whole stretch from start to end, with independent copies, so
// changing the left one leaves the right alone. No band is added here.
CNewRoadSpd::CNewRoadSpd(double start, double end) {
    CNewSpdData rec;
    rec.m_dStartStake = start;
    rec.m_dEndStake = end;
    m_left.Add(rec);
    m_right.Add(rec);
}

bool CNewRoadSpd::IsEqualWith(const CNewRoadSpd& o) const {
    return m_nVersion == o.m_nVersion && m_nFlag == o.m_nFlag && m_left.GetSize() == o.m_left.GetSize() &&
           m_right.GetSize() == o.m_right.GetSize() && SameList(m_left, o.m_left) &&
           SameList(m_right, o.m_right);
}

// The left side is walked before the right, and the first finding decides: a record without bands
// gives false at once, a non-empty fill or cut list gives true. With slopes in the first left band
// the right records are not looked at. Bands whose lists are all empty give false.
bool CNewRoadSpd::IsHaveSlpData() const {
    if (m_left.GetSize() == 0 || m_right.GetSize() == 0) return false;
    for (const CNewSpdArray* side : {&m_left, &m_right}) {
        for (INT_PTR i = 0; i < side->GetSize(); ++i) {
            const CNewSpdData& rec = (*side)[i];
            if (rec.m_bands.GetSize() == 0) return false;
            for (INT_PTR k = 0; k < rec.m_bands.GetSize(); ++k)
                if (rec.m_bands[k].m_fillSlopes.GetSize() > 0 || rec.m_bands[k].m_cutSlopes.GetSize() > 0)
                    return true;
        }
    }
    return false;
}

void CNewRoadSpd::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nFlag;
        for (const CNewSpdArray* side : {&m_left, &m_right}) {
            ar << static_cast<int>(side->GetSize());
            for (INT_PTR i = 0; i < side->GetSize(); ++i) {
                CNewSpdData rec((*side)[i]);
                rec.m_nVersion = m_nVersion;
                rec.Serialize(ar);
            }
        }
        return;
    }
    ar >> m_nFlag;
    // Versions 900 and 901 hold middle-layout records, which are turned into new ones while
    // loading; every other version is read as the new layout.
    const bool mid = m_nVersion == 900 || m_nVersion == 901;
    for (CNewSpdArray* side : {&m_left, &m_right}) {
        side->RemoveAll();
        // The two layouts have different smallest sizes, 48 and 20 bytes, so the count is checked
        // against the one that follows.
        int n = ar.ReadIntCount(mid ? kMidVerBytes : kNewSpdBytes);
        for (int i = 0; i < n; ++i) {
            if (mid) {
                CSpdDataMidVer old;
                old.m_nVersion = m_nVersion;
                old.Serialize(ar);
                // A middle record is never kept as such: it becomes a record with the bands 0 to 1
                // and 1 to 1000, so the rest of the code sees only new-layout lists in m_left and
                // m_right.
                side->Add(FromMidVer(old));
            } else {
                CNewSpdData rec;
                rec.m_nVersion = m_nVersion;
                rec.Serialize(ar);
                side->Add(rec);
            }
        }
    }
}

} // namespace HDM
