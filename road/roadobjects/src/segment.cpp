// The wall elevation segment: accessors, drawing, listing and filing.
#include "roadobjects/dtqentity.h"
#include "roadobjects/module.h"

#include "dxfread.h"

#include "db/dbfiler.h"
#include "ed/aced.h"
#include "gi/acgi.h"

#include <cmath>
#include <cwchar>

namespace {

// Raise this when the filed fields change; both readers turn an entity with a higher number into a
// proxy.
constexpr Adesk::UInt16 kVersion = 1;
// Written as the DXF subclass marker and looked for on reading, so the two must stay the same
// text.
constexpr const wchar_t* kSubclass = L"KvYxsDtqLiMianEntity";
// A dimension value at most this (drawing units) draws no line.
constexpr double kNoLine = 0.001;
// A value greater than its side's height becomes this share of the height.
constexpr double kOversizeShare = 0.2;
// Heights and burial depths are filed in tenfold units.
constexpr double kUnitsPerMetre = 10.0;
// The balance-weight wall's middle line: dashes scaled to the top edge's span
// over this.
constexpr double kHzsDashSpan = 1000.0;
constexpr double kDashScale = 0.5;

// Ignores case, because the constructor's code is "YXS" while the comparisons here use "Yxs".
bool IsType(const CString& code, const wchar_t* name) {
    return code.CompareNoCase(name) == 0;
}

bool IsKnownType(const CString& code) {
    return IsType(code, L"Yxs") || IsType(code, L"Fxs") || IsType(code, L"Zls") || IsType(code, L"Hzs");
}

void Line(AcGiWorldDraw* mode, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGePoint3d pts[2] = {a, b};
    mode->geometry().polyline(2, pts);
}

} // namespace

// These macros define the gpDesc and rxInit that the module's class table refers to. The second
// class names the first as its parent.
ACRX_DXF_DEFINE_MEMBERS(KvYxsDtqLiMianEntity, AcDbEntity, 27, 1, 0, KVYXSDTQLIMIANENTITY, roadobjects)
ACRX_DXF_DEFINE_MEMBERS(KvHzsDtqLiMianEntity, KvYxsDtqLiMianEntity, 27, 1, 0, KVHZSDTQLIMIANENTITY,
                        roadobjects)

KvYxsDtqLiMianEntity::KvYxsDtqLiMianEntity() : m_type(L"YXS") {
    m_pt[kStartBottom] = AcGePoint3d(0, 0, 0);
    m_pt[kStartTop] = AcGePoint3d(0, 10, 0);
    m_pt[kEndBottom] = AcGePoint3d(10, 0, 0);
    m_pt[kEndTop] = AcGePoint3d(10, 10, 0);
}

KvYxsDtqLiMianEntity::~KvYxsDtqLiMianEntity() = default;

// A null code becomes an empty one, which no type test matches; worldDraw of this class then draws
// only the outline.
void KvYxsDtqLiMianEntity::SetDtqType(const wchar_t* typeCode) {
    assertWriteEnabled();
    m_type = typeCode ? typeCode : L"";
}

CString KvYxsDtqLiMianEntity::GetDtqName() const {
    assertReadEnabled();
    return m_type;
}

// An unknown code comes back as it is.
CString KvYxsDtqLiMianEntity::GetStrDtqTypeChinese() const {
    if (IsType(m_type, L"Yxs")) return L"仰斜式立面";
    if (IsType(m_type, L"Fxs")) return L"俯斜式立面";
    if (IsType(m_type, L"Zls")) return L"直立式立面";
    if (IsType(m_type, L"Hzs")) return L"衡重式立面";
    return m_type;
}

// The value is not checked: grip moves have rules for 0 (fill) and 1 (cut) only.
void KvYxsDtqLiMianEntity::SetTwf(Adesk::UInt16 kind) {
    assertWriteEnabled();
    m_twf = kind;
}

int KvYxsDtqLiMianEntity::GetTwf() const {
    assertReadEnabled();
    return m_twf;
}

void KvYxsDtqLiMianEntity::SetVertex(AcGePoint3d point, PtType kind) {
    // Tested before assertWriteEnabled, so a wrong kind does not mark the entity as modified.
    if (kind < kStartBottom || kind > kEndTop) return;
    assertWriteEnabled();
    m_pt[kind] = point;
    Normalize();
}

// Sets all four corners before normalising once. Setting them one by one can make a side short for
// a moment, and Normalize would then rewrite a dimension for good: with a dimension of 8, a side
// passing through length 5 leaves it at 1.
void KvYxsDtqLiMianEntity::SetVertex(AcGePoint3d startBottom, AcGePoint3d startTop, AcGePoint3d endBottom,
                                     AcGePoint3d endTop) {
    assertWriteEnabled();
    m_pt[kStartBottom] = startBottom;
    m_pt[kStartTop] = startTop;
    m_pt[kEndBottom] = endBottom;
    m_pt[kEndTop] = endTop;
    Normalize();
}

AcGePoint3d KvYxsDtqLiMianEntity::GetVertex(PtType kind) const {
    assertReadEnabled();
    if (kind < kStartBottom || kind > kEndTop) return AcGePoint3d::kOrigin;
    return m_pt[kind];
}

// Maps a dimension to its slot in m_h: the first three belong to the start side, the last three to
// the end side. Any other kind gives -1, which the setter ignores and the getter answers with 0.
int KvYxsDtqLiMianEntity::HIndex(HType kind) const {
    switch (kind) {
    case kH0:
        return 0;
    case kH1:
        return 1;
    case kH2:
        return 2;
    case kH5:
        return 3;
    case kH6:
        return 4;
    case kH7:
        return 5;
    default:
        return -1;
    }
}

// Set the corners first: the values are in drawing units and are checked against the present side
// lengths, so one that is too large for the old side is shrunk.
void KvYxsDtqLiMianEntity::SetHn(double h0, double h1, double h2, double h5, double h6, double h7) {
    assertWriteEnabled();
    m_h[0] = h0;
    m_h[1] = h1;
    m_h[2] = h2;
    m_h[3] = h5;
    m_h[4] = h6;
    m_h[5] = h7;
    Normalize();
}

void KvYxsDtqLiMianEntity::SetHn(double value, HType kind) {
    const int i = HIndex(kind);
    if (i < 0) return;
    assertWriteEnabled();
    m_h[i] = value;
    Normalize();
}

double KvYxsDtqLiMianEntity::GetHn(HType kind) const {
    assertReadEnabled();
    const int i = HIndex(kind);
    return i < 0 ? 0.0 : m_h[i];
}

// Heights in metres from the difference in y alone: corners at 10 and 60 give 5. Normalize
// measures the full length of the side instead.
void KvYxsDtqLiMianEntity::GetH(double& start, double& end) const {
    assertReadEnabled();
    start = std::fabs(m_pt[kStartTop].y - m_pt[kStartBottom].y) / kUnitsPerMetre;
    end = std::fabs(m_pt[kEndTop].y - m_pt[kEndBottom].y) / kUnitsPerMetre;
}

// Stored tenfold, so 2 m becomes 20; the cut-side grip rules use the stored value directly as
// drawing units. A cut-side bottom grip move overwrites it.
void KvYxsDtqLiMianEntity::SetStartMaiShen(double metres) {
    assertWriteEnabled();
    m_startMaiShen = metres * kUnitsPerMetre;
}

double KvYxsDtqLiMianEntity::GetStartMaiShen() const {
    assertReadEnabled();
    return m_startMaiShen / kUnitsPerMetre;
}

void KvYxsDtqLiMianEntity::SetEndMaiShen(double metres) {
    assertWriteEnabled();
    m_endMaiShen = metres * kUnitsPerMetre;
}

double KvYxsDtqLiMianEntity::GetEndMaiShen() const {
    assertReadEnabled();
    return m_endMaiShen / kUnitsPerMetre;
}

// Makes each dimension non-negative and no longer than its side. With a side of 50, -8 becomes 8,
// 50 stays and 60 becomes 10; a side of length zero gives 0. Running it again changes nothing, so
// every setter and reader can call it.
void KvYxsDtqLiMianEntity::Normalize() {
    const double h0 = (m_pt[kStartBottom] - m_pt[kStartTop]).length();
    const double h1 = (m_pt[kEndBottom] - m_pt[kEndTop]).length();
    for (int i = 0; i < 6; ++i) {
        const double side = i < 3 ? h0 : h1;
        m_h[i] = std::fabs(m_h[i]);
        if (m_h[i] > side) m_h[i] = kOversizeShare * side;
    }
}

// Draws the outline and up to three lines across it. With anyType the lines are drawn whatever the
// type code; hzsLines forces the middle line dashed and scales its dashes to the span.
void KvYxsDtqLiMianEntity::DrawSegment(AcGiWorldDraw* mode, bool anyType, bool hzsLines) const {
    mode->subEntityTraits().setColor(7);
    const AcGePoint3d& sb = m_pt[kStartBottom];
    const AcGePoint3d& st = m_pt[kStartTop];
    const AcGePoint3d& eb = m_pt[kEndBottom];
    const AcGePoint3d& et = m_pt[kEndTop];
    const AcGePoint3d outline[5] = {sb, eb, et, st, sb};
    mode->geometry().polyline(5, outline);
    if (!anyType && !IsKnownType(m_type)) return;

    const AcGeVector3d y = AcGeVector3d::kYAxis;
    const double k0 = m_h[0], k1 = m_h[1], k2 = m_h[2], k5 = m_h[3], k6 = m_h[4], k7 = m_h[5];
    // Measured down from the top corners. One non-zero end is enough, so a line may start on the
    // edge itself and run to a depth on the other side.
    if (std::fabs(k0) > kNoLine || std::fabs(k5) > kNoLine) Line(mode, st - k0 * y, et - k5 * y);
    if (std::fabs(k2) > kNoLine || std::fabs(k7) > kNoLine) Line(mode, sb + k2 * y, eb + k7 * y);
    // The middle line is measured from the lower one, so the heights add: k2 of 5 and k1 of 10 put
    // it 15 above the bottom. It is drawn last because the dashed linetype stays set for whatever
    // follows in this draw.
    if (std::fabs(k1) > kNoLine || std::fabs(k6) > kNoLine) {
        const bool dashed = hzsLines || IsType(m_type, L"Hzs");
        if (dashed) {
            AcDbObjectId dashes;
            roadobjects::GetLinetypeId(L"DASHED", dashes);
            mode->subEntityTraits().setLineType(dashes);
            // A top edge spanning 200 units gives a scale of 0.2.
            mode->subEntityTraits().setLineTypeScale(hzsLines ? std::fabs(et.x - st.x) / kHzsDashSpan
                                                              : kDashScale);
        }
        Line(mode, sb + (k2 + k1) * y, eb + (k7 + k6) * y);
    }
}

bool KvYxsDtqLiMianEntity::worldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    // An unknown type code draws the outline alone.
    DrawSegment(mode, false, false);
    return AcDbEntity::worldDraw(mode);
}

void KvYxsDtqLiMianEntity::list() const {
    assertReadEnabled();
    AcDbEntity::list();
    // Every kind other than 0 is listed as a cut wall.
    acutPrintf(L"\n\t\t%s\t\t%s", GetStrDtqTypeChinese().GetString(), m_twf == 0 ? L"填方墙" : L"挖方墙");
    double start = 0, end = 0;
    GetH(start, end);
    acutPrintf(L"\n\t\t开始墙高%.3f,结束墙高%.3f", start, end);
}

// The snap mode is not looked at, so the four corners are offered for each mode the host asks
// about.
Acad::ErrorStatus KvYxsDtqLiMianEntity::getOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                       const AcGePoint3d&, const AcGeMatrix3d&,
                                                       AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
    assertReadEnabled();
    snapPoints.append(m_pt[kStartTop]);
    snapPoints.append(m_pt[kStartBottom]);
    snapPoints.append(m_pt[kEndBottom]);
    snapPoints.append(m_pt[kEndTop]);
    return Acad::eOk;
}

// DWG data carries no tags, so the order and types here must match dwgInFields exactly. Single
// writes are not checked; the filer status at the end reports a failure of any of them.
Acad::ErrorStatus KvYxsDtqLiMianEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt16(kVersion);
    filer->writeString(m_type.GetString());
    filer->writeUInt16(m_twf);
    for (const AcGePoint3d& p : m_pt)
        filer->writePoint3d(p);
    for (double h : m_h)
        filer->writeDouble(h);
    filer->writeDouble(m_startMaiShen);
    filer->writeDouble(m_endMaiShen);
    return filer->filerStatus();
}

Acad::ErrorStatus KvYxsDtqLiMianEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt16 version = 0;
    filer->readUInt16(&version);
    // The host then keeps the newer data as a proxy instead of reading it wrongly.
    if (version > kVersion) return Acad::eMakeMeProxy;
    // Also the way out when the version could not be read: it is still 0 and the filer's error is
    // returned.
    if (version == 0) return filer->filerStatus();
    wchar_t* type = nullptr;
    filer->readString(&type);
    m_type = type ? type : L"";
    // The filer allocated the string; m_type holds its own copy by now, so it is freed here.
    acutDelString(type);
    filer->readUInt16(&m_twf);
    for (AcGePoint3d& p : m_pt)
        filer->readPoint3d(&p);
    for (double& h : m_h)
        filer->readDouble(&h);
    filer->readDouble(&m_startMaiShen);
    filer->readDouble(&m_endMaiShen);
    // Filed dimensions may not fit the filed corners, so the rule is applied again before the
    // entity is used.
    Normalize();
    return filer->filerStatus();
}

// Codes 70, 10 and 40 repeat, so only the position tells the values apart: dxfInFields must read
// in this same order. The eight reals under 40 are the six dimensions followed by the start and
// end burial depths.
Acad::ErrorStatus KvYxsDtqLiMianEntity::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeItem(100, kSubclass);
    filer->writeUInt16(70, kVersion);
    filer->writeString(300, m_type.GetString());
    filer->writeUInt16(70, m_twf);
    for (const AcGePoint3d& p : m_pt)
        filer->writePoint3d(10, p);
    for (double h : m_h)
        filer->writeDouble(40, h);
    filer->writeDouble(40, m_startMaiShen);
    filer->writeDouble(40, m_endMaiShen);
    return Acad::eOk;
}

Acad::ErrorStatus KvYxsDtqLiMianEntity::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
    // Without this class's marker none of its groups are read and the fields stay as they were.
    if (!filer->atSubclassData(kSubclass)) return filer->filerStatus();
    using roadobjects::ReadExpected;
    resbuf rb{};
    // Whatever was read before a wrong group stays in the entity.
    struct Normalizer {
        // The destructor runs on each return below, so a partly read entity also gets its
        // dimensions checked against whichever corners arrived.
        KvYxsDtqLiMianEntity* self;
        ~Normalizer() { self->Normalize(); }
    } normalizeAtEnd{this};
    if (!ReadExpected(filer, 70, rb, true)) return filer->filerStatus();
    // Tested before any other field is read, so a newer entity becomes a proxy with its type and
    // corners untouched.
    if (Adesk::UInt16(rb.resval.rint) > kVersion) return Acad::eMakeMeProxy;
    if (!ReadExpected(filer, 300, rb)) return filer->filerStatus();
    m_type = rb.resval.rstring ? rb.resval.rstring : L"";
    if (!ReadExpected(filer, 70, rb, true)) return filer->filerStatus();
    m_twf = Adesk::UInt16(rb.resval.rint);
    for (AcGePoint3d& p : m_pt) {
        if (!ReadExpected(filer, 10, rb)) return filer->filerStatus();
        p.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    }
    for (double& h : m_h) {
        if (!ReadExpected(filer, 40, rb)) return filer->filerStatus();
        h = rb.resval.rreal;
    }
    if (!ReadExpected(filer, 40, rb)) return filer->filerStatus();
    // Filed in drawing units just as stored, so no conversion to or from metres.
    m_startMaiShen = rb.resval.rreal;
    if (!ReadExpected(filer, 40, rb)) return filer->filerStatus();
    m_endMaiShen = rb.resval.rreal;
    return filer->filerStatus();
}

// The base constructor leaves the type code at "YXS" here too, so the class cannot rely on the
// code to be drawn as a balance-weight wall.
KvHzsDtqLiMianEntity::KvHzsDtqLiMianEntity() = default;
KvHzsDtqLiMianEntity::~KvHzsDtqLiMianEntity() = default;

bool KvHzsDtqLiMianEntity::worldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    // Both flags on: all lines are drawn whatever the type code says, and the middle one is dashed
    // to the span of the top edge.
    DrawSegment(mode, true, true);
    return AcDbEntity::worldDraw(mode);
}

void KvHzsDtqLiMianEntity::list() const {
    KvYxsDtqLiMianEntity::list();
}
