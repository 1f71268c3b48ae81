// The wall elevation sketch: accessors, drawing and filing.
#include "roadobjects/dtqsketchentity.h"
#include "roadobjects/module.h"

#include "dxfread.h"

#include "db/dbfiler.h"
#include "gi/acgi.h"
#include "gi/textstyle.h"

#include <cmath>
#include <limits>

namespace {

// Both filers write this ahead of the other fields. The readers turn a higher number into a proxy,
// so raise it whenever the order or set of filed fields changes.
constexpr Adesk::UInt16 kVersion = 1;
// Marks the sketch's own data in DXF. dxfOutFields writes it and dxfInFields looks for it, so a
// changed text leaves the fields of existing files unread.
constexpr const wchar_t* kSubclass = L"KvDtqLiMianCaoTuEntity";
// Ruler: labels 5 units left of the ruler's left side, which is 1 unit left
// of the base point.
constexpr double kRulerWidth = 1.0;
constexpr double kRuleLabelOffset = 5.0;
constexpr double kRuleTextHeight = 2.5;
// Stake band: 5 units high, labels every 10 m.
constexpr double kBandHeight = 5.0;
constexpr double kLabelStep = 10.0;
// Line labels: 30 units left of the line's first point, 3 units high; two
// labels closer than 3 units apart are moved 3 units apart.
constexpr double kLineLabelOffset = 30.0;
constexpr double kLineTextHeight = 3.0;
constexpr double kLabelClearance = 3.0;
// Head: 30 units left, rows 15 units high, texts 6 units high.
constexpr double kHeadWidth = 30.0;
constexpr double kHeadRow = 15.0;
constexpr double kHeadTextHeight = 6.0;
// A ruler or band with more labels than this is a damaged sketch: its
// labels are not drawn (the drawing would not end).
constexpr double kMaxLabels = 100000.0;

const AcGeVector3d& X() {
    return AcGeVector3d::kXAxis;
}
const AcGeVector3d& Y() {
    return AcGeVector3d::kYAxis;
}

void Line(AcGiWorldDraw* mode, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGePoint3d pts[2] = {a, b};
    mode->geometry().polyline(2, pts);
}

// The text gets the size the module style has at the call, so the height must be set first. The
// length -1 means up to the terminating zero, and false lets %% codes in the text take effect.
void Text(AcGiWorldDraw* mode, const AcGePoint3d& at, const wchar_t* text) {
    mode->geometry().text(at, AcGeVector3d::kZAxis, X(), text, -1, false, roadobjects::ModuleTextStyle());
}

// Sets the module style's height for one drawing piece and puts the old one
// back at the end.
class TextHeight {
public:
    // The style is shared, so a height left behind would change texts drawn later; the destructor
    // restores it on every way out of the method.
    TextHeight() : m_saved(roadobjects::ModuleTextStyle().textSize()) {}
    ~TextHeight() { roadobjects::ModuleTextStyle().setTextSize(m_saved); }
    void Set(double height) { roadobjects::ModuleTextStyle().setTextSize(height); }

private:
    double m_saved;
};

// "%d" of the value truncated to a whole number; values beyond the 32-bit
// range (a damaged sketch) are written whole without it.
CString WholeNumber(double value) {
    CString text;
    const double whole = std::trunc(value);
    // The limits are checked before the cast, since converting a double outside the range of int
    // is undefined. 1234.9 gives "1234"; 3e9 takes the other branch and gives "3000000000".
    if (whole >= double(std::numeric_limits<int>::min()) && whole <= double(std::numeric_limits<int>::max()))
        text.Format(L"%d", int(whole));
    else
        text.Format(L"%.0f", whole);
    return text;
}

// The target is emptied first, so the two must be different arrays. Beyond kMaxLinePoints the
// first points are kept, the rest dropped and the loss traced.
void CopyCapped(const AcGePoint3dArray& from, AcGePoint3dArray& to, const wchar_t* which) {
    to.setLogicalLength(0);
    const int n = from.length() > KvDtqLiMianCaoTuEntity::kMaxLinePoints
                      ? KvDtqLiMianCaoTuEntity::kMaxLinePoints
                      : from.length();
    if (n < from.length()) roadobjects::Trace(L"\n%s: %d points kept of %d", which, n, from.length());
    for (int i = 0; i < n; ++i)
        to.append(from[i]);
}

} // namespace

ACRX_DXF_DEFINE_MEMBERS(KvDtqLiMianCaoTuEntity, AcDbEntity, 27, 1, 0, KVDTQLIMIANCAOTUENTITY, roadobjects)

KvDtqLiMianCaoTuEntity::KvDtqLiMianCaoTuEntity() {
    m_line1.setGrowLength(8);
    m_line2.setGrowLength(8);
}

KvDtqLiMianCaoTuEntity::~KvDtqLiMianCaoTuEntity() = default;

// As in the other setters, assertWriteEnabled comes before the change, so that the old state is
// recorded for undo. The base point moves the ruler and the band; the two lines keep their own
// coordinates.
void KvDtqLiMianCaoTuEntity::SetBasePt(AcGePoint3d base) {
    assertWriteEnabled();
    m_base = base;
}

AcGePoint3d KvDtqLiMianCaoTuEntity::GetBasePt() const {
    assertReadEnabled();
    return m_base;
}

// Takes the stakes in any order. An end below the start draws the band to the left of the base
// point, with labels at its two ends only.
void KvDtqLiMianCaoTuEntity::SetZh(double start, double end) {
    assertWriteEnabled();
    m_startZh = start;
    m_endZh = end;
}

double KvDtqLiMianCaoTuEntity::GetBaseZh() const {
    assertReadEnabled();
    return m_startZh;
}

double KvDtqLiMianCaoTuEntity::GetEndZh() const {
    assertReadEnabled();
    return m_endZh;
}

void KvDtqLiMianCaoTuEntity::SetRule(int start, int end) {
    assertWriteEnabled();
    m_ruleStart = start;
    m_ruleEnd = end;
}

double KvDtqLiMianCaoTuEntity::GetBaseH() const {
    assertReadEnabled();
    return double(m_ruleStart);
}

void KvDtqLiMianCaoTuEntity::SetLine1(const AcGePoint3dArray& design) {
    assertWriteEnabled();
    CopyCapped(design, m_line1, L"SetLine1");
}

void KvDtqLiMianCaoTuEntity::SetLine2(const AcGePoint3dArray& ground) {
    assertWriteEnabled();
    CopyCapped(ground, m_line2, L"SetLine2");
}

// Adds to what the array already holds, so pass an empty one to get the line alone.
void KvDtqLiMianCaoTuEntity::GetLine1(AcGePoint3dArray& out) const {
    assertReadEnabled();
    for (int i = 0; i < m_line1.length(); ++i)
        out.append(m_line1[i]);
}

void KvDtqLiMianCaoTuEntity::GetLine2(AcGePoint3dArray& out) const {
    assertReadEnabled();
    for (int i = 0; i < m_line2.length(); ++i)
        out.append(m_line2[i]);
}

// A null path is passed on as an empty one. The chain affects only the numbers in the stake
// labels; their positions come from the unadjusted stakes.
void KvDtqLiMianCaoTuEntity::SetBrokenChainFile(const wchar_t* path) {
    assertWriteEnabled();
    m_chain.ReadBCFile(path ? path : L"");
}

// Writes three decimals and cuts the idle ones: an adjusted stake of 1250.5 gives "1250.500", then
// "1250.5". Zeros go before the point, so 1250 becomes "1250." and then "1250"; the point protects
// the zero in front of it.
CString KvDtqLiMianCaoTuEntity::StakeText(double stake) const {
    CString letter;
    CString text;
    text.Format(L"%.3f", m_chain.AdjustStake(stake, letter));
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

// Draws the height ruler upwards from the base point and the stake band below it. One step of the
// rule is m_vScale units high: a rule from 10 to 15 at scale 10 has sides 50 units long and six
// labels, 10 units apart.
void KvDtqLiMianCaoTuEntity::DrawRule(AcGiWorldDraw* mode) const {
    assertReadEnabled();
    TextHeight height;
    const double s = m_vScale;
    const AcGePoint3d& b = m_base;
    // The ends become doubles before the subtraction, which could overflow in 32 bits.
    const double length = std::trunc((double(m_ruleEnd) - double(m_ruleStart)) * s);
    AcGePoint3d p = b - kRulerWidth * X();
    AcGePoint3d q = b;
    Line(mode, p, p + length * Y());
    Line(mode, q, q + length * Y());
    height.Set(kRuleTextHeight);
    if (double(m_ruleEnd) - double(m_ruleStart) < kMaxLabels) {
        // Both ends get a label. The 64-bit counter can step past the largest 32-bit end, so the
        // loop finishes there too.
        for (long long i = m_ruleStart; i <= m_ruleEnd; ++i) {
            CString label;
            label.Format(L"%d", int(i));
            Text(mode, p - kRuleLabelOffset * X(), label.GetString());
            Line(mode, p, q);
            p += s * Y();
            q += s * Y();
        }
    }

    // Lengthwise the band takes one drawing unit per unit of stake; m_vScale does not apply to it.
    const double zs = m_startZh, ze = m_endZh;
    const AcGeVector3d along = (ze - zs) * X();
    const AcGePoint3d bandBottom = b - kBandHeight * Y();
    Line(mode, b, b + along);
    Line(mode, bandBottom, bandBottom + along);
    Line(mode, b, bandBottom);
    const double half = kBandHeight / 2;
    Text(mode, b - half * Y(), StakeText(zs).GetString());

    // The first multiple of 10 beyond the start: 123 gives 130, and so does 120, because the start
    // stake already has its own label.
    const double first = std::floor(zs / kLabelStep) * kLabelStep + kLabelStep;
    if ((ze - first) / kLabelStep < kMaxLabels) {
        AcGePoint3d t = b - half * Y() + (first - zs) * X();
        double sign = -1;
        // Counted, so that stakes too large to move by a step still end.
        for (long long k = 0; k < kMaxLabels && first + double(k) * kLabelStep < ze; ++k) {
            const double station = first + double(k) * kLabelStep;
            // Labels alternate between the bottom and the middle of the band, 5 and 2.5 units
            // below the base point, so neighbours do not share a level. Each tick covers the half
            // band above its label.
            t += sign * half * Y();
            CString letter;
            Text(mode, t, WholeNumber(m_chain.AdjustStake(station, letter)).GetString());
            Line(mode, t, t + half * Y());
            sign = -sign;
            t += kLabelStep * X();
        }
    }
    const AcGePoint3d e = bandBottom + along;
    // The loop stops short of the end stake, which is labelled here with its decimals.
    Text(mode, e, StakeText(ze).GetString());
    Line(mode, e, e + half * Y());
}

// The points are drawn as stored, without the base point or the scale. Each colour covers a line
// and its label, and the last call goes back to 7 for whatever is drawn next.
void KvDtqLiMianCaoTuEntity::DrawLine(AcGiWorldDraw* mode) const {
    assertReadEnabled();
    TextHeight height;
    mode->subEntityTraits().setColor(2);
    for (int i = 1; i < m_line1.length(); ++i)
        Line(mode, m_line1[i - 1], m_line1[i]);
    height.Set(kLineTextHeight);
    if (!m_line1.isEmpty()) Text(mode, m_line1[0] - kLineLabelOffset * X(), L"挡墙接入点设计标高线");
    mode->subEntityTraits().setColor(3);
    for (int i = 1; i < m_line2.length(); ++i)
        Line(mode, m_line2[i - 1], m_line2[i]);
    // The second label is placed relative to the first, so it needs a point in both lines.
    if (!m_line1.isEmpty() && !m_line2.isEmpty()) {
        const double dy = m_line2[0].y - m_line1[0].y;
        AcGePoint3d at;
        // With the ground line starting 5 units higher, its label stands at its own height. At 1
        // unit higher it would overlap, so it goes 3 units above the design label; at 0 or -1 it
        // goes 3 below.
        if (std::fabs(dy) > kLabelClearance)
            at = m_line2[0] - kLineLabelOffset * X();
        else
            at = m_line1[0] - kLineLabelOffset * X() + (dy > 0 ? kLabelClearance : -kLabelClearance) * Y();
        Text(mode, at, L"挡墙接入点自然标高线");
    }
    mode->subEntityTraits().setColor(7);
}

void KvDtqLiMianCaoTuEntity::DrawHead(AcGiWorldDraw* mode) const {
    assertReadEnabled();
    TextHeight height;
    AcGePoint3d p = m_base - kHeadWidth * X();
    AcGePoint3d q = m_base;
    Line(mode, p, p - 3 * kHeadRow * Y());
    Line(mode, q, q - 3 * kHeadRow * Y());
    height.Set(kHeadTextHeight);
    q += std::fabs(m_endZh - m_startZh) * X();
    for (const wchar_t* title : {L"桩号", L"墙顶高", L"墙低高"}) {
        Line(mode, p, q);
        p -= kHeadRow * Y();
        q -= kHeadRow * Y();
        Text(mode, p, title);
    }
    Line(mode, p, q);
}

// DrawRule sets no colour itself, so the 7 set here is what the ruler and band get; it must come
// before that call.
bool KvDtqLiMianCaoTuEntity::worldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    mode->subEntityTraits().setColor(7);
    DrawRule(mode);
    DrawLine(mode);
    return AcDbEntity::worldDraw(mode);
}

Acad::ErrorStatus KvDtqLiMianCaoTuEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                        AcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_base);
    return Acad::eOk;
}

// Offers the vertices of both lines whatever the snap mode or pick point. The ruler and the band
// add no snap points.
Acad::ErrorStatus KvDtqLiMianCaoTuEntity::getOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                         const AcGePoint3d&, const AcGeMatrix3d&,
                                                         AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
    assertReadEnabled();
    for (int i = 0; i < m_line1.length(); ++i)
        snapPoints.append(m_line1[i]);
    for (int i = 0; i < m_line2.length(); ++i)
        snapPoints.append(m_line2[i]);
    return Acad::eOk;
}

// The base class decides the result. The trace follows even when it fails, and also when an erase
// is undone.
Acad::ErrorStatus KvDtqLiMianCaoTuEntity::subErase(bool erasing) {
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    roadobjects::Trace(L"\nerase");
    return es;
}

// DWG data carries no field names, so dwgInFields must read the same types in the same order,
// after the base class has handled its part.
Acad::ErrorStatus KvDtqLiMianCaoTuEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt16(kVersion);
    filer->writePoint3d(m_base);
    filer->writeInt32(m_ruleStart);
    filer->writeInt32(m_ruleEnd);
    filer->writeDouble(m_hScale);
    filer->writeDouble(m_vScale);
    filer->writeDouble(m_startZh);
    filer->writeDouble(m_endZh);
    for (const AcGePoint3dArray* line : {&m_line1, &m_line2}) {
        // The count has 16 bits, so a line must stay within 65535 points for it to match the
        // points that follow.
        filer->writeUInt16(Adesk::UInt16(line->length()));
        for (int i = 0; i < line->length(); ++i)
            filer->writePoint3d(line->at(i));
    }
    return filer->filerStatus();
}

Acad::ErrorStatus KvDtqLiMianCaoTuEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt16 version = 0;
    filer->readUInt16(&version);
    // Checked before the fields are read, because a newer layout may differ; this status makes the
    // host keep the data as a proxy.
    if (version > kVersion) return Acad::eMakeMeProxy;
    // Zero is also what remains if the read delivers nothing; the fields then keep their values.
    if (version == 0) return filer->filerStatus();
    filer->readPoint3d(&m_base);
    filer->readInt32(&m_ruleStart);
    filer->readInt32(&m_ruleEnd);
    filer->readDouble(&m_hScale);
    filer->readDouble(&m_vScale);
    filer->readDouble(&m_startZh);
    filer->readDouble(&m_endZh);
    for (AcGePoint3dArray* line : {&m_line1, &m_line2}) {
        Adesk::UInt16 count = 0;
        filer->readUInt16(&count);
        line->setLogicalLength(0);
        // The status test ends the loop at the first failed read, so a wrong count cannot fill the
        // line with points that were never stored.
        for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
            AcGePoint3d p;
            filer->readPoint3d(&p);
            line->append(p);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus KvDtqLiMianCaoTuEntity::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeItem(100, kSubclass);
    filer->writeUInt16(70, kVersion);
    // Codes 90, 40, 10 and 70 repeat, so only the order tells the fields apart; dxfInFields relies
    // on it.
    filer->writePoint3d(10, m_base);
    filer->writeInt32(90, m_ruleStart);
    filer->writeInt32(90, m_ruleEnd);
    filer->writeDouble(40, m_hScale);
    filer->writeDouble(40, m_vScale);
    filer->writeDouble(40, m_startZh);
    filer->writeDouble(40, m_endZh);
    for (const AcGePoint3dArray* line : {&m_line1, &m_line2}) {
        filer->writeUInt16(70, Adesk::UInt16(line->length()));
        for (int i = 0; i < line->length(); ++i)
            filer->writePoint3d(10, line->at(i));
    }
    return Acad::eOk;
}

Acad::ErrorStatus KvDtqLiMianCaoTuEntity::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
    if (!filer->atSubclassData(kSubclass)) return filer->filerStatus();
    using roadobjects::ReadExpected;
    resbuf rb{};
    if (!ReadExpected(filer, 70, rb, true)) return filer->filerStatus();
    if (Adesk::UInt16(rb.resval.rint) > kVersion) return Acad::eMakeMeProxy;
    if (!ReadExpected(filer, 10, rb)) return filer->filerStatus();
    m_base.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    // Each value is stored as soon as it is read, so an early return leaves the earlier fields
    // changed and the later ones as they were.
    for (Adesk::Int32* rule : {&m_ruleStart, &m_ruleEnd}) {
        if (!ReadExpected(filer, 90, rb)) return filer->filerStatus();
        *rule = rb.resval.rlong;
    }
    for (double* value : {&m_hScale, &m_vScale, &m_startZh, &m_endZh}) {
        if (!ReadExpected(filer, 40, rb)) return filer->filerStatus();
        *value = rb.resval.rreal;
    }
    for (AcGePoint3dArray* line : {&m_line1, &m_line2}) {
        if (!ReadExpected(filer, 70, rb)) return filer->filerStatus();
        // The result buffer holds a signed 16-bit number. A count of 40000 arrives as -25536, and
        // the cast turns it back into 40000.
        const int count = Adesk::UInt16(rb.resval.rint);
        line->setLogicalLength(0);
        for (int i = 0; i < count; ++i) {
            if (!ReadExpected(filer, 10, rb)) return filer->filerStatus();
            line->append(AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]));
        }
    }
    return filer->filerStatus();
}
