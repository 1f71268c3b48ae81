#include "base/interaction.h"
#include "curvegeom.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dbimpl.h"
#include "db/dbsymtb.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace dbgeom;

namespace {
// DIMSTYLE group codes of the variables the picture uses.
enum {
    kDimscale = 40,
    kDimasz = 41,
    kDimexo = 42,
    kDimexe = 44,
    kDimtxt = 140,
    kDimlfac = 144,
    kDimgap = 147,
    kDimtih = 73,
    kDimtad = 77,
    kDimzin = 78,
    kDimclrd = 176,
    kDimclre = 177,
    kDimclrt = 178,
    kDimdec = 271,
};
AcGePoint3d pointOf(const resbuf& rb) {
    return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
}
template <class F> void readItems(AcDbDxfFiler* f, F&& take) {
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk)
        if (!take(rb)) {
            f->pushBackItem();
            break;
        }
}
constexpr int kMaxOverrides = 10000;
} // namespace

struct AcDbDimension::Data {
    AcGePoint3d textPos;
    bool userTextPos = false;
    std::wstring text;
    double textRotation = 0;
    AcDbObjectId style;
    AcGeVector3d normal{0, 0, 1};
    std::map<int, double> reals;
    std::map<int, int> ints;
    std::map<int, AcCmColor> colors;
    AcDbObjectId txsty;
    AcGePoint3d defPoint; // as read from DXF (group 10)

    // The style in force (a default one when none can be read).
    const AcDbDimStyleTableRecord* styleOf(const AcDbDimension* self,
                                           std::unique_ptr<AcDbDimStyleTableRecord>& fallback) const {
        AcDbObjectId id = style;
        if (id.isNull() && self->database()) id = self->database()->dimstyle();
        if (const auto* r = AcDbDimStyleTableRecord::cast(dbimpl::peek(id))) return r;
        fallback = std::make_unique<AcDbDimStyleTableRecord>();
        return fallback.get();
    }
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDimension, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(AcDbRotatedDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbAlignedDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "Host Classes")

void acdbRegisterDimensionClasses() {
    AcDbDimension::rxInit();
    AcDbRotatedDimension::rxInit();
    AcDbAlignedDimension::rxInit();
}

AcDbDimension::AcDbDimension() : mDim(new Data) {}
AcDbDimension::~AcDbDimension() {
    delete mDim;
}

AcGePoint3d AcDbDimension::textPosition() const {
    if (mDim->userTextPos) return mDim->textPos;
    // The default place: as the picture puts it.
    AcDbVoidPtrArray ents;
    getDimBlockEntities(ents);
    AcGePoint3d p = mDim->textPos;
    for (void* e : ents) {
        if (auto* t = AcDbText::cast(static_cast<AcDbEntity*>(e))) p = t->alignmentPoint();
        delete static_cast<AcDbEntity*>(e);
    }
    return p;
}
Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mDim->textPos = p;
    mDim->userTextPos = true;
    return Acad::eOk;
}
bool AcDbDimension::isUsingDefaultTextPosition() const {
    return !mDim->userTextPos;
}
Acad::ErrorStatus AcDbDimension::useDefaultTextPosition() {
    assertWriteEnabled();
    mDim->userTextPos = false;
    return Acad::eOk;
}
AcString AcDbDimension::dimensionText() const {
    return AcString(mDim->text.c_str());
}
Acad::ErrorStatus AcDbDimension::setDimensionText(const wchar_t* t) {
    assertWriteEnabled();
    mDim->text = t ? t : L"";
    return Acad::eOk;
}
double AcDbDimension::textRotation() const {
    return mDim->textRotation;
}
Acad::ErrorStatus AcDbDimension::setTextRotation(double a) {
    assertWriteEnabled();
    mDim->textRotation = a;
    return Acad::eOk;
}
AcDbObjectId AcDbDimension::dimensionStyle() const {
    return mDim->style;
}
Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId id) {
    assertWriteEnabled();
    mDim->style = id;
    return Acad::eOk;
}
AcGeVector3d AcDbDimension::normal() const {
    return mDim->normal;
}
Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mDim->normal = n.normal();
    return Acad::eOk;
}
double AcDbDimension::elevation() const {
    AcGePoint3d x1, x2, on;
    AcGeVector3d dir;
    linearLayout(x1, x2, on, dir);
    return on.asVector().dotProduct(mDim->normal);
}

double AcDbDimension::dimVarReal(int code) const {
    auto it = mDim->reals.find(code);
    if (it != mDim->reals.end()) return it->second;
    std::unique_ptr<AcDbDimStyleTableRecord> fb;
    return mDim->styleOf(this, fb)->realVar(code);
}
Acad::ErrorStatus AcDbDimension::setDimVarReal(int code, double v) {
    assertWriteEnabled();
    mDim->reals[code] = v;
    return Acad::eOk;
}
int AcDbDimension::dimVarInt(int code) const {
    auto it = mDim->ints.find(code);
    if (it != mDim->ints.end()) return it->second;
    std::unique_ptr<AcDbDimStyleTableRecord> fb;
    return mDim->styleOf(this, fb)->intVar(code);
}
Acad::ErrorStatus AcDbDimension::setDimVarInt(int code, int v) {
    assertWriteEnabled();
    mDim->ints[code] = v;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDimension::removeDimVarOverrides() {
    assertWriteEnabled();
    mDim->reals.clear();
    mDim->ints.clear();
    mDim->colors.clear();
    mDim->txsty.setNull();
    return Acad::eOk;
}

#define DIMVAR_REAL(GET, SET, CODE)                                                                          \
    double AcDbDimension::GET() const {                                                                      \
        return dimVarReal(CODE);                                                                             \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDimension::SET(double v) {                                                         \
        return setDimVarReal(CODE, v);                                                                       \
    }
DIMVAR_REAL(dimtxt, setDimtxt, kDimtxt)
DIMVAR_REAL(dimasz, setDimasz, kDimasz)
DIMVAR_REAL(dimgap, setDimgap, kDimgap)
DIMVAR_REAL(dimexo, setDimexo, kDimexo)
DIMVAR_REAL(dimexe, setDimexe, kDimexe)
DIMVAR_REAL(dimscale, setDimscale, kDimscale)
DIMVAR_REAL(dimlfac, setDimlfac, kDimlfac)
#undef DIMVAR_REAL
int AcDbDimension::dimtad() const {
    return dimVarInt(kDimtad);
}
Acad::ErrorStatus AcDbDimension::setDimtad(int v) {
    return setDimVarInt(kDimtad, v);
}
bool AcDbDimension::dimtih() const {
    return dimVarInt(kDimtih) != 0;
}
Acad::ErrorStatus AcDbDimension::setDimtih(bool v) {
    return setDimVarInt(kDimtih, v ? 1 : 0);
}
int AcDbDimension::dimdec() const {
    return dimVarInt(kDimdec);
}
Acad::ErrorStatus AcDbDimension::setDimdec(int v) {
    return setDimVarInt(kDimdec, v);
}
int AcDbDimension::dimzin() const {
    return dimVarInt(kDimzin);
}
Acad::ErrorStatus AcDbDimension::setDimzin(int v) {
    return setDimVarInt(kDimzin, v);
}
#define DIMVAR_COLOR(GET, SET, CODE)                                                                         \
    AcCmColor AcDbDimension::GET() const {                                                                   \
        auto it = mDim->colors.find(CODE);                                                                   \
        if (it != mDim->colors.end()) return it->second;                                                     \
        std::unique_ptr<AcDbDimStyleTableRecord> fb;                                                         \
        return mDim->styleOf(this, fb)->GET();                                                               \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDimension::SET(const AcCmColor& v) {                                               \
        assertWriteEnabled();                                                                                \
        mDim->colors[CODE] = v;                                                                              \
        return Acad::eOk;                                                                                    \
    }
DIMVAR_COLOR(dimclrd, setDimclrd, kDimclrd)
DIMVAR_COLOR(dimclre, setDimclre, kDimclre)
DIMVAR_COLOR(dimclrt, setDimclrt, kDimclrt)
#undef DIMVAR_COLOR
AcDbObjectId AcDbDimension::dimtxsty() const {
    if (!mDim->txsty.isNull()) return mDim->txsty;
    std::unique_ptr<AcDbDimStyleTableRecord> fb;
    return mDim->styleOf(this, fb)->dimtxsty();
}
Acad::ErrorStatus AcDbDimension::setDimtxsty(AcDbObjectId v) {
    assertWriteEnabled();
    mDim->txsty = v;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::formatMeasurement(AcString& out, double value,
                                                   const wchar_t* dimText) const {
    int dec = std::clamp(dimdec(), 0, 8);
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.*f", dec, value);
    std::wstring num = buf;
    if ((dimzin() & 8) && num.find(L'.') != std::wstring::npos) {
        while (!num.empty() && num.back() == L'0')
            num.pop_back();
        if (!num.empty() && num.back() == L'.') num.pop_back();
    }
    if (num == L"-0") num = L"0";
    std::wstring t = dimText ? dimText : mDim->text.c_str();
    if (t.empty()) {
        t = num;
    } else {
        size_t at = t.find(L"<>");
        if (at != std::wstring::npos) t.replace(at, 2, num);
    }
    out = AcString(t.c_str());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::recomputeDimBlock(bool) {
    // The picture is made from the current values whenever it is asked for.
    assertReadEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::getDimBlockEntities(AcDbVoidPtrArray& set) const {
    assertReadEnabled();
    AcGePoint3d x1, x2, onLine;
    AcGeVector3d dir;
    linearLayout(x1, x2, onLine, dir);
    if (dir.isZeroLength()) return Acad::eDegenerateGeometry;
    dir = dir.normal();
    const AcGeVector3d n = mDim->normal;
    double s = dimscale() > 0 ? dimscale() : 1.0;
    double asz = dimasz() * s, exo = dimexo() * s, exe = dimexe() * s, txt = dimtxt() * s, gap = dimgap() * s;
    // Feet of the extension lines on the dimension line.
    AcGePoint3d p1 = onLine + dir * (x1 - onLine).dotProduct(dir);
    AcGePoint3d p2 = onLine + dir * (x2 - onLine).dotProduct(dir);
    auto add = [&](AcDbEntity* e, const AcCmColor& c) {
        e->setPropertiesFrom(this);
        if (!c.isByBlock()) e->setColor(c);
        set.append(e);
    };
    AcCmColor clre = dimclre(), clrd = dimclrd(), clrt = dimclrt();
    // Extension lines: from DIMEXO off the point to DIMEXE beyond the line.
    for (int k = 0; k < 2; ++k) {
        const AcGePoint3d& x = k == 0 ? x1 : x2;
        const AcGePoint3d& p = k == 0 ? p1 : p2;
        AcGeVector3d u = p - x;
        if (u.length() <= exo) continue; // the point lies on the dimension line
        u = u.normal();
        add(new AcDbLine(x + u * exo, p + u * exe), clre);
    }
    add(new AcDbLine(p1, p2), clrd);
    // Arrows: closed filled, tips on the extension lines, pointing out.
    AcGeVector3d along = p2 - p1;
    if (!along.isZeroLength() && asz > 0) {
        along = along.normal();
        AcGeVector3d side = n.crossProduct(along) * (asz / 6);
        for (int k = 0; k < 2; ++k) {
            const AcGePoint3d& tip = k == 0 ? p1 : p2;
            AcGeVector3d back = k == 0 ? along : -along;
            AcGePoint3d base = tip + back * asz;
            add(new AcDbSolid(tip, base + side, base - side), clrd);
        }
    }
    // The text: centred on the line's middle (DIMGAP above it with DIMTAD),
    // reading from left to right.
    double value = 0;
    measurement(value);
    AcString shown;
    formatMeasurement(shown, value);
    if (!shown.IsEmpty() && shown != L".") {
        AcGeVector3d read = dir;
        if (read.x < -1e-9 || (std::fabs(read.x) <= 1e-9 && read.y < 0)) read = -read;
        AcGeVector3d up = n.crossProduct(read);
        double angle = std::atan2(read.y, read.x);
        if (dimtih()) angle = 0, up = AcGeVector3d(0, 1, 0);
        if (mDim->textRotation != 0) angle = mDim->textRotation;
        AcGePoint3d mid = p1 + (p2 - p1) / 2;
        AcGePoint3d at = mDim->userTextPos ? mDim->textPos : dimtad() != 0 ? mid + up * (gap + txt / 2) : mid;
        auto* t = new AcDbText(at, shown.GetString(), dimtxsty(), txt, angle);
        t->setNormal(n);
        t->setHorizontalMode(AcDb::kTextMid);
        t->setAlignmentPoint(at);
        t->adjustAlignment();
        add(t, clrt);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::getGeomExtents(AcDbExtents& ext) const {
    AcDbVoidPtrArray ents;
    Acad::ErrorStatus es = getDimBlockEntities(ents);
    ext = AcDbExtents();
    for (void* p : ents) {
        auto* e = static_cast<AcDbEntity*>(p);
        AcDbExtents one;
        if (e->getGeomExtents(one) == Acad::eOk) ext.addExt(one);
        delete e;
    }
    if (es != Acad::eOk) return es;
    return ext.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}
Acad::ErrorStatus AcDbDimension::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d n = m * mDim->normal;
    if (n.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    assertWriteEnabled();
    transformPoints(m);
    mDim->textPos.transformBy(m);
    mDim->normal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDimension::explode(AcDbVoidPtrArray& set) const {
    return getDimBlockEntities(set);
}
void AcDbDimension::list() const {
    listBase();
    double v = 0;
    measurement(v);
    AcString s;
    formatMeasurement(s, v);
    platform::Interaction::Instance().Record(std::wstring(L"  measurement ") + s.GetString());
}

Acad::ErrorStatus AcDbDimension::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mDim->textPos);
    f->writeBool(mDim->userTextPos);
    f->writeString(mDim->text.c_str());
    f->writeDouble(mDim->textRotation);
    f->writeHardPointerId(mDim->style);
    f->writeVector3d(mDim->normal);
    f->writeInt32(static_cast<Adesk::Int32>(mDim->reals.size()));
    for (const auto& [code, v] : mDim->reals) {
        f->writeInt16(static_cast<Adesk::Int16>(code));
        f->writeDouble(v);
    }
    f->writeInt32(static_cast<Adesk::Int32>(mDim->ints.size()));
    for (const auto& [code, v] : mDim->ints) {
        f->writeInt16(static_cast<Adesk::Int16>(code));
        f->writeInt32(v);
    }
    f->writeInt32(static_cast<Adesk::Int32>(mDim->colors.size()));
    for (const auto& [code, v] : mDim->colors) {
        f->writeInt16(static_cast<Adesk::Int16>(code));
        v.dwgOut(f);
    }
    f->writeHardPointerId(mDim->txsty);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDimension::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    Data d;
    f->readPoint3d(&d.textPos);
    f->readBool(&d.userTextPos);
    AcString text;
    f->readString(text);
    d.text = text.GetString();
    f->readDouble(&d.textRotation);
    AcDbHardPointerId style;
    f->readHardPointerId(&style);
    d.style = style;
    f->readVector3d(&d.normal);
    for (int kind = 0; kind < 3; ++kind) {
        Adesk::Int32 count = 0;
        f->readInt32(&count);
        if (count < 0 || count > kMaxOverrides) {
            f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            return f->filerStatus();
        }
        for (Adesk::Int32 i = 0; i < count && f->filerStatus() == Acad::eOk; ++i) {
            Adesk::Int16 code = 0;
            f->readInt16(&code);
            if (kind == 0) {
                double v = 0;
                f->readDouble(&v);
                d.reals[code] = v;
            } else if (kind == 1) {
                Adesk::Int32 v = 0;
                f->readInt32(&v);
                d.ints[code] = v;
            } else {
                AcCmColor c;
                c.dwgIn(f);
                d.colors[code] = c;
            }
        }
    }
    AcDbHardPointerId txsty;
    f->readHardPointerId(&txsty);
    d.txsty = txsty;
    if (f->filerStatus() == Acad::eOk) *mDim = std::move(d);
    return f->filerStatus();
}

// DXF: the DIMENSION groups (10 the definition point on the dimension line,
// 11 the text's middle, 70 the type with 128 for a user text position, 1 the
// text, 53 its rotation, 3 the style's name, 42 the measurement).
// Per-dimension overrides are filed with the DWG fields only.
Acad::ErrorStatus AcDbDimension::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbDimension");
    AcGePoint3d x1, x2, onLine;
    AcGeVector3d dir;
    linearLayout(x1, x2, onLine, dir);
    AcGePoint3d def =
        dir.isZeroLength() ? onLine : onLine + dir.normal() * (x2 - onLine).dotProduct(dir.normal());
    f->writeItem(10, def);
    f->writeItem(11, textPosition());
    f->writeInt16(70, static_cast<Adesk::Int16>(dimTypeCode() | 32 | (mDim->userTextPos ? 128 : 0)));
    if (!mDim->text.empty()) f->writeItem(1, mDim->text.c_str());
    if (mDim->textRotation != 0) f->writeItem(53, mDim->textRotation * 180 / kPi);
    double value = 0;
    measurement(value);
    f->writeItem(42, value);
    const AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(dbimpl::peek(mDim->style));
    f->writeItem(3, r ? r->name() : L"Standard");
    if (!mDim->normal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mDim->normal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDimension::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbDimension")) return f->filerStatus();
    AcGePoint3d textMid;
    bool userPos = false;
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 10:
            mDim->defPoint = pointOf(rb);
            return true;
        case 11:
            textMid = pointOf(rb);
            return true;
        case 70:
            userPos = (rb.resval.rint & 128) != 0;
            return true;
        case 1:
            mDim->text = rb.resval.rstring ? rb.resval.rstring : L"";
            return true;
        case 53:
            mDim->textRotation = rb.resval.rreal * kPi / 180;
            return true;
        case 3: {
            AcDbDimStyleTable* t = nullptr;
            AcDbDatabase* db = f->database();
            if (db && rb.resval.rstring && db->getDimStyleTable(t) == Acad::eOk) {
                AcDbObjectId id;
                if (t->getAt(rb.resval.rstring, id) == Acad::eOk) mDim->style = id;
                t->close();
            }
            return true;
        }
        case 210:
            mDim->normal = pointOf(rb).asVector();
            return true;
        case 2:
        case 12:
        case 41:
        case 42:
        case 51:
        case 71:
        case 72:
            return true;
        default:
            return false;
        }
    });
    mDim->textPos = textMid;
    mDim->userTextPos = userPos;
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Rotated and aligned dimensions

AcDbRotatedDimension::AcDbRotatedDimension() = default;
AcDbRotatedDimension::AcDbRotatedDimension(double rotation, const AcGePoint3d& x1, const AcGePoint3d& x2,
                                           const AcGePoint3d& line, const wchar_t* text, AcDbObjectId style)
    : mX1(x1), mX2(x2), mLine(line), mRotation(rotation) {
    mDim->text = text ? text : L"";
    mDim->style = style;
}
Acad::ErrorStatus AcDbRotatedDimension::setXLine1Point(const AcGePoint3d& p) {
    assertWriteEnabled();
    mX1 = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRotatedDimension::setXLine2Point(const AcGePoint3d& p) {
    assertWriteEnabled();
    mX2 = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRotatedDimension::setDimLinePoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mLine = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRotatedDimension::setRotation(double a) {
    assertWriteEnabled();
    mRotation = a;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRotatedDimension::setOblique(double a) {
    assertWriteEnabled();
    mOblique = a;
    return Acad::eOk;
}
void AcDbRotatedDimension::linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                                        AcGeVector3d& dir) const {
    AcGeVector3d ox, oy;
    ocsAxes(mDim->normal, ox, oy);
    x1 = mX1, x2 = mX2, onLine = mLine;
    dir = ox * std::cos(mRotation) + oy * std::sin(mRotation);
}
Acad::ErrorStatus AcDbRotatedDimension::measurement(double& value) const {
    AcGePoint3d x1, x2, on;
    AcGeVector3d dir;
    linearLayout(x1, x2, on, dir);
    value = std::fabs((x2 - x1).dotProduct(dir)) * dimlfac();
    return Acad::eOk;
}
void AcDbRotatedDimension::transformPoints(const AcGeMatrix3d& m) {
    AcGePoint3d x1, x2, on;
    AcGeVector3d dir;
    linearLayout(x1, x2, on, dir);
    AcGeVector3d d = m * dir;
    mX1.transformBy(m);
    mX2.transformBy(m);
    mLine.transformBy(m);
    AcGeVector3d n = (m * mDim->normal).normal();
    AcGeVector3d ox, oy;
    ocsAxes(n, ox, oy);
    mRotation = std::atan2(d.dotProduct(oy), d.dotProduct(ox));
}
Acad::ErrorStatus AcDbRotatedDimension::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbDimension::dwgOutFields(f);
    f->writePoint3d(mX1);
    f->writePoint3d(mX2);
    f->writePoint3d(mLine);
    f->writeDouble(mRotation);
    f->writeDouble(mOblique);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRotatedDimension::dwgInFields(AcDbDwgFiler* f) {
    AcDbDimension::dwgInFields(f);
    f->readPoint3d(&mX1);
    f->readPoint3d(&mX2);
    f->readPoint3d(&mLine);
    f->readDouble(&mRotation);
    f->readDouble(&mOblique);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRotatedDimension::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbDimension::dxfOutFields(f);
    f->writeItem(100, L"AcDbAlignedDimension");
    f->writeItem(13, mX1);
    f->writeItem(14, mX2);
    f->writeItem(50, mRotation * 180 / kPi);
    if (mOblique != 0) f->writeItem(52, mOblique * 180 / kPi);
    f->writeItem(100, L"AcDbRotatedDimension");
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRotatedDimension::dxfInFields(AcDbDxfFiler* f) {
    // The definition point (10) lies on the dimension line.
    AcDbDimension::dxfInFields(f);
    mLine = mDim->defPoint;
    if (!f->atSubclassData(L"AcDbAlignedDimension")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 13:
            mX1 = pointOf(rb);
            return true;
        case 14:
            mX2 = pointOf(rb);
            return true;
        case 50:
            mRotation = rb.resval.rreal * kPi / 180;
            return true;
        case 52:
            mOblique = rb.resval.rreal * kPi / 180;
            return true;
        default:
            return false;
        }
    });
    f->atSubclassData(L"AcDbRotatedDimension");
    return f->filerStatus();
}

AcDbAlignedDimension::AcDbAlignedDimension() = default;
AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& x1, const AcGePoint3d& x2,
                                           const AcGePoint3d& line, const wchar_t* text, AcDbObjectId style)
    : mX1(x1), mX2(x2), mLine(line) {
    mDim->text = text ? text : L"";
    mDim->style = style;
}
Acad::ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& p) {
    assertWriteEnabled();
    mX1 = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& p) {
    assertWriteEnabled();
    mX2 = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mLine = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAlignedDimension::setOblique(double a) {
    assertWriteEnabled();
    mOblique = a;
    return Acad::eOk;
}
void AcDbAlignedDimension::linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                                        AcGeVector3d& dir) const {
    x1 = mX1, x2 = mX2, onLine = mLine;
    dir = mX2 - mX1;
    // Measured in the dimension's plane.
    dir -= mDim->normal * dir.dotProduct(mDim->normal);
}
Acad::ErrorStatus AcDbAlignedDimension::measurement(double& value) const {
    AcGePoint3d x1, x2, on;
    AcGeVector3d dir;
    linearLayout(x1, x2, on, dir);
    value = dir.length() * dimlfac();
    return Acad::eOk;
}
void AcDbAlignedDimension::transformPoints(const AcGeMatrix3d& m) {
    mX1.transformBy(m);
    mX2.transformBy(m);
    mLine.transformBy(m);
}
Acad::ErrorStatus AcDbAlignedDimension::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbDimension::dwgOutFields(f);
    f->writePoint3d(mX1);
    f->writePoint3d(mX2);
    f->writePoint3d(mLine);
    f->writeDouble(mOblique);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAlignedDimension::dwgInFields(AcDbDwgFiler* f) {
    AcDbDimension::dwgInFields(f);
    f->readPoint3d(&mX1);
    f->readPoint3d(&mX2);
    f->readPoint3d(&mLine);
    f->readDouble(&mOblique);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAlignedDimension::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbDimension::dxfOutFields(f);
    f->writeItem(100, L"AcDbAlignedDimension");
    f->writeItem(13, mX1);
    f->writeItem(14, mX2);
    if (mOblique != 0) f->writeItem(52, mOblique * 180 / kPi);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAlignedDimension::dxfInFields(AcDbDxfFiler* f) {
    AcDbDimension::dxfInFields(f);
    mLine = mDim->defPoint;
    if (!f->atSubclassData(L"AcDbAlignedDimension")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 13:
            mX1 = pointOf(rb);
            return true;
        case 14:
            mX2 = pointOf(rb);
            return true;
        case 52:
            mOblique = rb.resval.rreal * kPi / 180;
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}
