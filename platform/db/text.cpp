#include "base/interaction.h"
#include "curvegeom.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "dxfitems.h"
#include "mtextfiling.h"

#include <cmath>
#include <cwchar>
#include <limits>
#include <memory>
#include <string>

using namespace dbgeom;

namespace {
using dxfimpl::pointOf;
void record(const std::wstring& s) {
    platform::Interaction::Instance().Record(s);
}
AcDbObjectId styleByName(AcDbDatabase* db, const wchar_t* name) {
    AcDbObjectId id;
    AcDbTextStyleTable* t = nullptr;
    if (db && db->getTextStyleTable(t) == Acad::eOk) {
        t->getAt(name, id);
        t->close();
    }
    return id;
}
AcString styleName(AcDbObjectId id) {
    const AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(dbimpl::peek(id));
    return r ? AcString(r->name()) : AcString(L"Standard");
}
} // namespace

// ---------------------------------------------------------------------------
// Text metrics: the fixed font metrics text is measured and drawn with (the
// drawing output uses the same functions).

namespace {
std::wstring shownTextOf(const wchar_t* pStr, int length, bool raw) {
    std::wstring out;
    if (pStr == nullptr) return out;
    size_t n = std::wcslen(pStr);
    if (length >= 0 && static_cast<size_t>(length) < n) n = static_cast<size_t>(length);
    if (raw) return std::wstring(pStr, n);
    for (size_t i = 0; i < n; ++i) {
        if (pStr[i] == L'%' && i + 2 < n && pStr[i + 1] == L'%') {
            wchar_t code = pStr[i + 2];
            switch (code) {
            case L'd':
            case L'D':
                out += L'\u00B0';
                i += 2;
                continue;
            case L'p':
            case L'P':
                out += L'\u00B1';
                i += 2;
                continue;
            case L'c':
            case L'C':
                out += L'\u2300';
                i += 2;
                continue;
            case L'%':
                out += L'%';
                i += 2;
                continue;
            case L'u':
            case L'U':
            case L'o':
            case L'O':
                i += 2;
                continue;
            default:
                break;
            }
            if (code >= L'0' && code <= L'9') {
                size_t j = i + 2;
                unsigned value = 0;
                int digits = 0;
                while (j < n && digits < 3 && pStr[j] >= L'0' && pStr[j] <= L'9') {
                    value = value * 10 + static_cast<unsigned>(pStr[j] - L'0');
                    ++j;
                    ++digits;
                }
                out += static_cast<wchar_t>(value);
                i = j - 1;
                continue;
            }
        }
        out += pStr[i];
    }
    return out;
}
} // namespace

double acdbCharWidth(wchar_t ch) {
    auto c = static_cast<std::uint32_t>(ch);
    bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 1.0 : 0.5;
}

AcString acdbShownText(const wchar_t* text, int length, bool raw) {
    return AcString(shownTextOf(text, length, raw).c_str());
}

double acdbTextCells(const wchar_t* text, int length, bool raw) {
    double cells = 0;
    for (wchar_t ch : shownTextOf(text, length, raw))
        cells += acdbCharWidth(ch);
    return cells;
}

// ---------------------------------------------------------------------------
// AcDbPoint

ACRX_DXF_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POINT,
                        "Host Classes")

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& p) : mPos(p) {}
Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mPos = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::setThickness(double t) {
    assertWriteEnabled();
    mThickness = t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mNormal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::setEcsRotation(double r) {
    assertWriteEnabled();
    mRotation = r;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents(mPos, mPos);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    mPos = m * mPos;
    AcGeVector3d n = m * mNormal;
    if (!n.isZeroLength()) mNormal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::getGripPoints(AcGePoint3dArray& g, AcDbIntArray&, AcDbIntArray&) const {
    g.append(mPos);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                            const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snaps,
                                            AcDbIntArray&) const {
    if (mode == AcDb::kOsModeNode || mode == AcDb::kOsModeNear) snaps.append(mPos);
    return Acad::eOk;
}
void AcDbPoint::list() const {
    listBase();
    wchar_t buf[120];
    std::swprintf(buf, 120, L"                  at point  X=%10.4f  Y=%10.4f  Z=%10.4f", mPos.x, mPos.y,
                  mPos.z);
    record(buf);
}
Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPos);
    f->writeDouble(mThickness);
    f->writeDouble(mRotation);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mPos);
    f->readDouble(&mThickness);
    f->readDouble(&mRotation);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbPoint");
    f->writeItem(10, mPos);
    if (mThickness != 0) f->writeItem(39, mThickness);
    if (!mNormal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mNormal);
    if (mRotation != 0) f->writeItem(50, mRotation * 180 / kPi);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbPoint")) return f->filerStatus();
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 10:
            mPos = pointOf(rb);
            break;
        case 39:
            mThickness = rb.resval.rreal;
            break;
        case 210:
            mNormal = pointOf(rb).asVector();
            break;
        case 50:
            mRotation = rb.resval.rreal * kPi / 180;
            break;
        default:
            f->pushBackItem();
            return f->filerStatus();
        }
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// AcDbText

struct AcDbText::Data {
    AcGePoint3d pos, align;
    AcGeVector3d normal{0, 0, 1};

    double thickness = 0, oblique = 0, rotation = 0, height = 0, widthFactor = 1;
    bool mirrorX = false, mirrorY = false;
    AcDb::TextHorzMode h = AcDb::kTextLeft;
    AcDb::TextVertMode v = AcDb::kTextBase;
    AcString text;
    AcDbObjectId style;
    // The text as a drawing file gave it: while nothing changes, its
    // position stays the file's.
    std::shared_ptr<const Data> asRead;
    dbimpl::KeptGroups embedded; // an attribute's, see mtextfiling.h
    dbimpl::KeptGroups attributePart; // so

    bool sameAs(const Data& o) const {
        auto same = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        return same(pos, o.pos) && same(align, o.align) && normal.x == o.normal.x && normal.y == o.normal.y &&
               normal.z == o.normal.z && thickness == o.thickness && oblique == o.oblique &&
               rotation == o.rotation && height == o.height && widthFactor == o.widthFactor &&
               mirrorX == o.mirrorX && mirrorY == o.mirrorY && h == o.h && v == o.v && text == o.text &&
               style == o.style;
    }
};

// Where a text's alignment point puts its start, as the host places it on
// close: its position when it is left-aligned, aligned or fitted.
static AcGePoint3d TextAlignedStart(const AcDbText& t) {
    const AcDb::TextHorzMode h = t.horizontalMode();
    const AcDb::TextVertMode v = t.verticalMode();
    if ((h == AcDb::kTextLeft && v == AcDb::kTextBase) || h == AcDb::kTextAlign || h == AcDb::kTextFit)
        return t.position();
    double w = acdbTextCells(t.textStringConst()) * t.height() * t.widthFactor();
    AcGeVector3d dir(std::cos(t.rotation()), std::sin(t.rotation()), 0);
    AcGeVector3d up(-std::sin(t.rotation()), std::cos(t.rotation()), 0);
    double fx = h == AcDb::kTextCenter || h == AcDb::kTextMid ? 0.5
                : h == AcDb::kTextRight                       ? 1.0
                                                              : 0.0;
    double fy = h == AcDb::kTextMid       ? 0.5
                : v == AcDb::kTextVertMid ? 0.5
                : v == AcDb::kTextTop     ? 1.0
                : v == AcDb::kTextBottom  ? -0.2
                                          : 0.0;
    return t.alignmentPoint() - dir * (w * fx) - up * (t.height() * fy);
}

ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TEXT,
                        "Host Classes")

AcDbText::AcDbText() : mText(new Data) {}
AcDbText::AcDbText(const AcGePoint3d& position, const wchar_t* text, AcDbObjectId style, double height,
                   double rotation)
    : mText(new Data) {
    mText->pos = mText->align = position;
    mText->text = text ? text : L"";
    mText->style = style;
    mText->height = height;
    mText->rotation = rotation;
}
AcDbText::~AcDbText() {
    delete mText;
}

AcGePoint3d AcDbText::position() const {
    return mText->pos;
}
Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mText->pos = p;
    return Acad::eOk;
}
AcGePoint3d AcDbText::alignmentPoint() const {
    return mText->align;
}
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mText->align = p;
    return Acad::eOk;
}
bool AcDbText::isDefaultAlignment() const {
    return mText->h == AcDb::kTextLeft && mText->v == AcDb::kTextBase;
}
AcGeVector3d AcDbText::normal() const {
    return mText->normal;
}
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mText->normal = n.normal();
    return Acad::eOk;
}
double AcDbText::thickness() const {
    return mText->thickness;
}
Acad::ErrorStatus AcDbText::setThickness(double t) {
    assertWriteEnabled();
    mText->thickness = t;
    return Acad::eOk;
}
double AcDbText::oblique() const {
    return mText->oblique;
}
Acad::ErrorStatus AcDbText::setOblique(double a) {
    assertWriteEnabled();
    mText->oblique = a;
    return Acad::eOk;
}
double AcDbText::rotation() const {
    return mText->rotation;
}
Acad::ErrorStatus AcDbText::setRotation(double a) {
    assertWriteEnabled();
    mText->rotation = a;
    return Acad::eOk;
}
double AcDbText::height() const {
    return mText->height;
}
Acad::ErrorStatus AcDbText::setHeight(double h) {
    if (!(h > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mText->height = h;
    return Acad::eOk;
}
double AcDbText::widthFactor() const {
    return mText->widthFactor;
}
Acad::ErrorStatus AcDbText::setWidthFactor(double w) {
    if (!(w > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mText->widthFactor = w;
    return Acad::eOk;
}
bool AcDbText::isMirroredInX() const {
    return mText->mirrorX;
}
Acad::ErrorStatus AcDbText::mirrorInX(bool m) {
    assertWriteEnabled();
    mText->mirrorX = m;
    return Acad::eOk;
}
bool AcDbText::isMirroredInY() const {
    return mText->mirrorY;
}
Acad::ErrorStatus AcDbText::mirrorInY(bool m) {
    assertWriteEnabled();
    mText->mirrorY = m;
    return Acad::eOk;
}
AcDb::TextHorzMode AcDbText::horizontalMode() const {
    return mText->h;
}
Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode m) {
    if (m < AcDb::kTextLeft || m > AcDb::kTextFit) return Acad::eInvalidInput;
    assertWriteEnabled();
    mText->h = m;
    return Acad::eOk;
}
AcDb::TextVertMode AcDbText::verticalMode() const {
    return mText->v;
}
Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode m) {
    if (m < AcDb::kTextBase || m > AcDb::kTextTop) return Acad::eInvalidInput;
    assertWriteEnabled();
    mText->v = m;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setJustification(int j) {
    // 0 left, 1 center, 2 right, 3 align, 4 middle, 5 fit ...; TL..BR 6..14
    if (j < 0 || j > 14) return Acad::eInvalidInput;
    assertWriteEnabled();
    if (j <= 5) {
        mText->h = static_cast<AcDb::TextHorzMode>(j);
        mText->v = AcDb::kTextBase;
    } else {
        int k = j - 6;
        mText->v = static_cast<AcDb::TextVertMode>(3 - k / 3);
        mText->h = static_cast<AcDb::TextHorzMode>(k % 3);
    }
    return Acad::eOk;
}
wchar_t* AcDbText::textString() const {
    return acutNewString(mText->text.GetString());
}
const wchar_t* AcDbText::textStringConst() const {
    return mText->text.GetString();
}
Acad::ErrorStatus AcDbText::setTextString(const wchar_t* s) {
    if (s == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    // A multiline attribute's embedded text was the old text's.
    if (mText->text != s) {
        mText->embedded.clear();
        mText->attributePart.clear();
    }
    mText->text = s;
    return Acad::eOk;
}
AcDbObjectId AcDbText::textStyle() const {
    return mText->style;
}
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId id) {
    if (AcDbTextStyleTableRecord::cast(dbimpl::peek(id)) == nullptr) return Acad::eWrongObjectType;
    assertWriteEnabled();
    mText->style = id;
    return Acad::eOk;
}
void AcDbText::subSetDatabaseDefaults(AcDbDatabase* db) {
    if (mText->style.isNull()) mText->style = db->textstyle();
    if (mText->height <= 0) mText->height = db->textsize();
}

void AcDbText::corners(AcGePoint3d pts[4]) const {
    double w = acdbTextCells(mText->text) * mText->height * mText->widthFactor;
    AcGeVector3d dir(std::cos(mText->rotation), std::sin(mText->rotation), 0);
    AcGeVector3d up(-std::sin(mText->rotation), std::cos(mText->rotation), 0);
    const AcGePoint3d at = TextAlignedStart(*this);
    pts[0] = at;
    pts[1] = at + dir * w;
    // An oblique text leans its top along its direction.
    AcGeVector3d lean = dir * (mText->height * std::tan(mText->oblique));
    pts[2] = pts[1] + up * mText->height + lean;
    pts[3] = at + up * mText->height + lean;
}
Acad::ErrorStatus AcDbText::adjustAlignment(const AcDbDatabase*) {
    if (isDefaultAlignment()) return Acad::eOk;
    assertWriteEnabled();
    mText->pos = TextAlignedStart(*this);
    return Acad::eOk;
}
// A justified text added to or changed in a drawing takes its position from
// its alignment point when it is closed, as the host's does. Only a change
// moves it: an open that changed nothing leaves the text as it was, and a
// text read from a file keeps the file's position until it is changed.
struct dbimpl::TextAccess {
    static AcDbText::Data& of(AcDbText* text) { return *text->mText; }
};
void dbimpl::textClosing(AcDbText* text) {
    AcDbText::Data& d = TextAccess::of(text);
    if (d.asRead) {
        if (d.asRead->sameAs(d)) return;
        d.asRead.reset();
    }
    if (text->database() && !text->isErased() && !text->isUndoing() && !text->isCancelling() &&
        !text->isDefaultAlignment() && !TextAlignedStart(*text).isEqualTo(text->position()))
        text->adjustAlignment(text->database());
}
const dbimpl::KeptGroups& dbimpl::attributeEmbeddedObject(const AcDbText& t) {
    return TextAccess::of(const_cast<AcDbText*>(&t)).embedded;
}
void dbimpl::setAttributeEmbeddedObject(AcDbText& t, KeptGroups groups) {
    t.assertWriteEnabled();
    TextAccess::of(&t).embedded = std::move(groups);
}
const dbimpl::KeptGroups& dbimpl::attributePartGroups(const AcDbText& t) {
    return TextAccess::of(const_cast<AcDbText*>(&t)).attributePart;
}
void dbimpl::setAttributePartGroups(AcDbText& t, KeptGroups groups) {
    t.assertWriteEnabled();
    TextAccess::of(&t).attributePart = std::move(groups);
}
bool dbimpl::textAsReadNow(const AcDbText* text) {
    const AcDbText::Data& d = TextAccess::of(const_cast<AcDbText*>(text));
    return d.asRead && d.asRead->sameAs(d);
}
void dbimpl::textAsRead(AcDbText* text) {
    AcDbText::Data& d = TextAccess::of(text);
    d.asRead.reset();
    d.asRead = std::make_shared<const AcDbText::Data>(d);
}
Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& ext) const {
    AcGePoint3d pts[4];
    corners(pts);
    ext = AcDbExtents();
    for (auto& p : pts)
        ext.addPoint(p);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d dir(std::cos(mText->rotation), std::sin(mText->rotation), 0);
    AcGeVector3d mdir = m * dir;
    AcGeVector3d mup = m * AcGeVector3d(-dir.y, dir.x, 0);
    if (mdir.isZeroLength()) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    mText->pos = m * mText->pos;
    mText->align = m * mText->align;
    mText->rotation = angleOf(mdir.x, mdir.y);
    mText->height *= mup.length();
    if (mdir.length() > 0 && mup.length() > 0) mText->widthFactor *= mdir.length() / mup.length();
    AcGeVector3d n = m * mText->normal;
    if (!n.isZeroLength()) mText->normal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbText::getGripPoints(AcGePoint3dArray& g, AcDbIntArray&, AcDbIntArray&) const {
    g.append(mText->pos);
    if (!isDefaultAlignment()) g.append(mText->align);
    return Acad::eOk;
}
void AcDbText::list() const {
    listBase();
    record(std::wstring(L"                  Style = \"") + styleName(mText->style).GetString() + L"\"");
    record(std::wstring(L"                  Value = ") + mText->text.GetString());
    wchar_t buf[160];
    std::swprintf(buf, 160, L"                  start point  X=%10.4f  Y=%10.4f  Z=%10.4f", mText->pos.x,
                  mText->pos.y, mText->pos.z);
    record(buf);
    std::swprintf(buf, 160, L"                  height %10.4f", mText->height);
    record(buf);
}
Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mText->pos);
    f->writePoint3d(mText->align);
    f->writeVector3d(mText->normal);
    f->writeDouble(mText->thickness);
    f->writeDouble(mText->oblique);
    f->writeDouble(mText->rotation);
    f->writeDouble(mText->height);
    f->writeDouble(mText->widthFactor);
    f->writeBool(mText->mirrorX);
    f->writeBool(mText->mirrorY);
    f->writeInt16(static_cast<Adesk::Int16>(mText->h));
    f->writeInt16(static_cast<Adesk::Int16>(mText->v));
    f->writeString(mText->text.GetString());
    f->writeHardPointerId(mText->style);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mText->pos);
    f->readPoint3d(&mText->align);
    f->readVector3d(&mText->normal);
    f->readDouble(&mText->thickness);
    f->readDouble(&mText->oblique);
    f->readDouble(&mText->rotation);
    f->readDouble(&mText->height);
    f->readDouble(&mText->widthFactor);
    f->readBool(&mText->mirrorX);
    f->readBool(&mText->mirrorY);
    Adesk::Int16 h = 0, v = 0;
    f->readInt16(&h);
    f->readInt16(&v);
    mText->h = static_cast<AcDb::TextHorzMode>(h);
    mText->v = static_cast<AcDb::TextVertMode>(v);
    f->readString(mText->text);
    AcDbHardPointerId style;
    f->readHardPointerId(&style);
    mText->style = style;
    return f->filerStatus();
}
Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbText");
    if (mText->thickness != 0) f->writeItem(39, mText->thickness);
    f->writeItem(10, mText->pos);
    f->writeItem(40, mText->height);
    f->writeItem(1, mText->text.GetString());
    if (mText->rotation != 0) f->writeItem(50, mText->rotation * 180 / kPi);
    if (mText->widthFactor != 1) f->writeItem(41, mText->widthFactor);
    if (mText->oblique != 0) f->writeItem(51, mText->oblique * 180 / kPi);
    f->writeItem(7, styleName(mText->style).GetString());
    int gen = (mText->mirrorX ? 2 : 0) | (mText->mirrorY ? 4 : 0);
    if (gen) f->writeInt16(71, static_cast<Adesk::Int16>(gen));
    if (mText->h != AcDb::kTextLeft) f->writeInt16(72, static_cast<Adesk::Int16>(mText->h));
    if (!isDefaultAlignment()) f->writeItem(11, mText->align);
    if (!mText->normal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mText->normal);
    // The vertical mode follows in a second subclass, as the format has it.
    bool attribute = AcDbAttribute::cast(this) != nullptr;
    bool attdef = AcDbAttributeDefinition::cast(this) != nullptr;
    if (!attribute && !attdef) {
        f->writeItem(100, L"AcDbText");
        if (mText->v != AcDb::kTextBase) f->writeInt16(73, static_cast<Adesk::Int16>(mText->v));
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbText::dxfInText(AcDbDxfFiler* f) {
    resbuf rb{};
    AcDbDatabase* db = f->database();
    while (f->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 39:
            mText->thickness = rb.resval.rreal;
            break;
        case 10:
            mText->pos = pointOf(rb);
            break;
        case 11:
            mText->align = pointOf(rb);
            break;
        case 40:
            mText->height = rb.resval.rreal;
            break;
        case 1:
            mText->text = rb.resval.rstring ? rb.resval.rstring : L"";
            break;
        case 50:
            mText->rotation = rb.resval.rreal * kPi / 180;
            break;
        case 41:
            mText->widthFactor = rb.resval.rreal;
            break;
        case 51:
            mText->oblique = rb.resval.rreal * kPi / 180;
            break;
        case 7: {
            AcDbObjectId id = styleByName(db, rb.resval.rstring);
            if (!id.isNull()) mText->style = id;
            break;
        }
        case 71:
            mText->mirrorX = (rb.resval.rint & 2) != 0;
            mText->mirrorY = (rb.resval.rint & 4) != 0;
            break;
        case 72:
            mText->h = static_cast<AcDb::TextHorzMode>(rb.resval.rint);
            break;
        case 73:
        case 74:
            mText->v = static_cast<AcDb::TextVertMode>(rb.resval.rint);
            break;
        case 210:
            mText->normal = pointOf(rb).asVector();
            break;
        default:
            f->pushBackItem();
            return f->filerStatus();
        }
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbText")) return f->filerStatus();
    // An alignment point given is kept: an attribute's vertical mode, read
    // after it, may still make the text justified.
    const AcGePoint3d before = mText->align;
    mText->align.x = std::numeric_limits<double>::quiet_NaN();
    dxfInText(f);
    if (f->atSubclassData(L"AcDbText")) dxfInText(f);
    if (std::isnan(mText->align.x)) mText->align = isDefaultAlignment() ? mText->pos : before;
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Attribute definitions and attributes

ACRX_DXF_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ATTDEF, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbAttribute, AcDbText, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ATTRIB,
                        "Host Classes")

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;
AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const wchar_t* text,
                                                 const wchar_t* tag, const wchar_t* prompt,
                                                 AcDbObjectId style)
    : AcDbText(position, text, style), mTag(tag ? tag : L""), mPrompt(prompt ? prompt : L"") {}
AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;
wchar_t* AcDbAttributeDefinition::prompt() const {
    return acutNewString(mPrompt.GetString());
}
const wchar_t* AcDbAttributeDefinition::promptConst() const {
    return mPrompt.GetString();
}
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const wchar_t* s) {
    assertWriteEnabled();
    mPrompt = s ? s : L"";
    return Acad::eOk;
}
wchar_t* AcDbAttributeDefinition::tag() const {
    return acutNewString(mTag.GetString());
}
const wchar_t* AcDbAttributeDefinition::tagConst() const {
    return mTag.GetString();
}
Acad::ErrorStatus AcDbAttributeDefinition::setTag(const wchar_t* s) {
    if (s == nullptr || *s == 0 || std::wcschr(s, L' ')) return Acad::eInvalidInput;
    assertWriteEnabled();
    mTag = s;
    return Acad::eOk;
}
#define ATT_FLAG(CLASS, GET, SET, BIT)                                                                       \
    bool CLASS::GET() const {                                                                                \
        return (mFlags & BIT) != 0;                                                                          \
    }                                                                                                        \
    Acad::ErrorStatus CLASS::SET(bool v) {                                                                   \
        assertWriteEnabled();                                                                                \
        mFlags = static_cast<Adesk::Int16>(v ? (mFlags | BIT) : (mFlags & ~BIT));                            \
        return Acad::eOk;                                                                                    \
    }
ATT_FLAG(AcDbAttributeDefinition, isInvisible, setInvisible, 1)
ATT_FLAG(AcDbAttributeDefinition, isConstant, setConstant, 2)
ATT_FLAG(AcDbAttributeDefinition, isVerifiable, setVerifiable, 4)
ATT_FLAG(AcDbAttributeDefinition, isPreset, setPreset, 8)
ATT_FLAG(AcDbAttributeDefinition, lockPositionInBlock, setLockPositionInBlock, 0x100)
ATT_FLAG(AcDbAttribute, isInvisible, setInvisible, 1)
ATT_FLAG(AcDbAttribute, isConstant, setConstant, 2)
ATT_FLAG(AcDbAttribute, isVerifiable, setVerifiable, 4)
ATT_FLAG(AcDbAttribute, isPreset, setPreset, 8)
ATT_FLAG(AcDbAttribute, lockPositionInBlock, setLockPositionInBlock, 0x100)

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbText::dwgOutFields(f);
    f->writeString(mTag.GetString());
    f->writeString(mPrompt.GetString());
    f->writeInt16(mFlags);
    dbimpl::writeKeptGroups(f, dbimpl::attributeEmbeddedObject(*this));
    dbimpl::writeKeptGroups(f, dbimpl::attributePartGroups(*this));
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* f) {
    AcDbText::dwgInFields(f);
    f->readString(mTag);
    f->readString(mPrompt);
    f->readInt16(&mFlags);
    dbimpl::readKeptGroups(f, dbimpl::TextAccess::of(this).embedded);
    dbimpl::readKeptGroups(f, dbimpl::TextAccess::of(this).attributePart);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbText::dxfOutFields(f);
    f->writeItem(100, L"AcDbAttributeDefinition");
    f->writeItem(3, mPrompt.GetString());
    f->writeItem(2, mTag.GetString());
    f->writeInt16(70, static_cast<Adesk::Int16>(mFlags & 15));
    if (verticalMode() != AcDb::kTextBase) f->writeInt16(74, static_cast<Adesk::Int16>(verticalMode()));
    if (mFlags & 0x100) f->writeInt16(280, 1); // lock position
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* f) {
    AcDbText::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbAttributeDefinition")) return f->filerStatus();
    resbuf rb{};
    bool tagSeen = false;
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 3)
            mPrompt = rb.resval.rstring ? rb.resval.rstring : L"";
        else if (rb.restype == 2)
            mTag = rb.resval.rstring ? rb.resval.rstring : L"", tagSeen = true;
        else if (rb.restype == 70)
            mFlags = static_cast<Adesk::Int16>((mFlags & 0x100) | (rb.resval.rint & 15));
        else if (rb.restype == 74)
            setVerticalMode(static_cast<AcDb::TextVertMode>(rb.resval.rint));
        else if (rb.restype == 280 && !tagSeen)
            continue;               // the version
        else if (rb.restype == 280) // after the tag: lock position
            mFlags = static_cast<Adesk::Int16>(rb.resval.rint ? (mFlags | 0x100) : (mFlags & ~0x100));
        else if (rb.restype == 73)
            continue;
        else {
            f->pushBackItem();
            break;
        }
    }
    return f->filerStatus();
}

AcDbAttribute::AcDbAttribute() = default;
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const wchar_t* text, const wchar_t* tag,
                             AcDbObjectId style)
    : AcDbText(position, text, style), mTag(tag ? tag : L"") {}
AcDbAttribute::~AcDbAttribute() = default;
wchar_t* AcDbAttribute::tag() const {
    return acutNewString(mTag.GetString());
}
const wchar_t* AcDbAttribute::tagConst() const {
    return mTag.GetString();
}
Acad::ErrorStatus AcDbAttribute::setTag(const wchar_t* s) {
    if (s == nullptr || *s == 0 || std::wcschr(s, L' ')) return Acad::eInvalidInput;
    assertWriteEnabled();
    mTag = s;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* def,
                                                       const AcGeMatrix3d& xf) {
    if (def == nullptr) return Acad::eNullObjectPointer;
    assertWriteEnabled();
    setPropertiesFrom(def);
    mText->pos = def->position();
    mText->align = def->alignmentPoint();
    mText->normal = def->normal();
    mText->thickness = def->thickness();
    mText->oblique = def->oblique();
    mText->rotation = def->rotation();
    mText->height = def->height();
    mText->widthFactor = def->widthFactor();
    mText->mirrorX = def->isMirroredInX();
    mText->mirrorY = def->isMirroredInY();
    mText->h = def->horizontalMode();
    mText->v = def->verticalMode();
    mText->text = def->textStringConst();
    mText->style = def->textStyle();
    mTag = def->tagConst();
    mFlags = static_cast<Adesk::Int16>((def->isInvisible() ? 1 : 0) | (def->isConstant() ? 2 : 0) |
                                       (def->isVerifiable() ? 4 : 0) | (def->isPreset() ? 8 : 0) |
                                       (def->lockPositionInBlock() ? 0x100 : 0));
    return transformBy(xf);
}
Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcGeMatrix3d& xf) {
    return transformBy(xf);
}
Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbText::dwgOutFields(f);
    f->writeString(mTag.GetString());
    f->writeInt16(mFlags);
    dbimpl::writeKeptGroups(f, dbimpl::attributeEmbeddedObject(*this));
    dbimpl::writeKeptGroups(f, dbimpl::attributePartGroups(*this));
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* f) {
    AcDbText::dwgInFields(f);
    f->readString(mTag);
    f->readInt16(&mFlags);
    dbimpl::readKeptGroups(f, dbimpl::TextAccess::of(this).embedded);
    dbimpl::readKeptGroups(f, dbimpl::TextAccess::of(this).attributePart);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbText::dxfOutFields(f);
    f->writeItem(100, L"AcDbAttribute");
    f->writeItem(2, mTag.GetString());
    f->writeInt16(70, static_cast<Adesk::Int16>(mFlags & 15));
    if (verticalMode() != AcDb::kTextBase) f->writeInt16(74, static_cast<Adesk::Int16>(verticalMode()));
    if (mFlags & 0x100) f->writeInt16(280, 1); // lock position
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* f) {
    AcDbText::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbAttribute")) return f->filerStatus();
    resbuf rb{};
    bool tagSeen = false;
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 2)
            mTag = rb.resval.rstring ? rb.resval.rstring : L"", tagSeen = true;
        else if (rb.restype == 70)
            mFlags = static_cast<Adesk::Int16>((mFlags & 0x100) | (rb.resval.rint & 15));
        else if (rb.restype == 74)
            setVerticalMode(static_cast<AcDb::TextVertMode>(rb.resval.rint));
        else if (rb.restype == 280 && !tagSeen)
            continue;               // the version
        else if (rb.restype == 280) // after the tag: lock position
            mFlags = static_cast<Adesk::Int16>(rb.resval.rint ? (mFlags | 0x100) : (mFlags & ~0x100));
        else if (rb.restype == 73)
            continue;
        else {
            f->pushBackItem();
            break;
        }
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// AcDbMText

struct AcDbMText::Data {
    AcGePoint3d location;
    AcGeVector3d normal{0, 0, 1}, direction{1, 0, 0};
    double width = 0, height = 0, spacing = 1;
    double frameHeight = 0; // the defined height (group 46)
    bool frameHeightRead = false; // a file gave group 46
    AttachmentPoint attachment = kTopLeft;
    FlowDirection flow = kLtoR;
    AcDbObjectId style;
    AcString contents;
    AcDb::LineSpacingStyle spacingStyle = AcDb::kAtLeast;
    bool fill = false, windowColor = false, borders = false;
    AcCmColor fillColor;
    double fillScale = 1.5;
    AcCmTransparency fillTransparency;
    dbimpl::KeptGroups embedded; // see mtextfiling.h
};

const dbimpl::KeptGroups& dbimpl::MTextAccess::embeddedObject(const AcDbMText& t) {
    return t.mData->embedded;
}
void dbimpl::MTextAccess::setEmbeddedObject(AcDbMText& t, KeptGroups groups) {
    t.assertWriteEnabled();
    t.mData->embedded = std::move(groups);
}
bool dbimpl::MTextAccess::definedHeightRead(const AcDbMText& t) {
    return t.mData->frameHeightRead;
}
void dbimpl::MTextAccess::setDefinedHeightRead(AcDbMText& t) {
    t.assertWriteEnabled();
    t.mData->frameHeightRead = true;
}
resbuf* dbimpl::MTextAccess::backgroundGroups(const AcDbMText& t) {
    const AcDbMText::Data& d = *t.mData;
    int flags = (d.fill ? (d.windowColor ? 2 : 1) : 0) | (d.borders ? 16 : 0);
    if (flags == 0) return nullptr;
    resbuf* head = acutNewRb(90);
    head->resval.rlong = flags;
    if (!d.fill) return head;
    resbuf* tail = head;
    auto add = [&](int code) { return tail = tail->rbnext = acutNewRb(code); };
    add(63)->resval.rint = static_cast<short>(d.fillColor.isByColor() ? AcCmColor::lookUpACI(d.fillColor.red(),
                                                                                              d.fillColor.green(),
                                                                                              d.fillColor.blue())
                                                                       : d.fillColor.colorIndex());
    if (d.fillColor.isByColor()) add(421)->resval.rlong = static_cast<std::int32_t>(d.fillColor.rgb());
    add(45)->resval.rreal = d.fillScale;
    add(441)->resval.rlong = static_cast<std::int32_t>(dbimpl::transparencyToDxf(d.fillTransparency));
    return head;
}
bool dbimpl::MTextBackground::take(int code, double value) {
    switch (code) {
    case 90:
        flags = static_cast<long long>(value);
        return true;
    case 63:
        index = static_cast<long long>(value);
        return true;
    case 421:
        rgb = static_cast<long long>(value);
        return true;
    case 45:
        scale = value;
        return true;
    case 441:
        transparency = static_cast<long long>(value);
        return true;
    default:
        return false;
    }
}
void dbimpl::MTextBackground::applyTo(AcDbMText& t) const {
    if (flags < 0) return;
    t.setShowBorders((flags & 16) != 0);
    t.setBackgroundFill((flags & 3) != 0);
    t.setUseBackgroundColor((flags & 2) != 0);
    AcCmColor c;
    if (rgb >= 0)
        c.setRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
    else if (index >= 0 && index <= 256)
        c.setColorIndex(static_cast<Adesk::UInt16>(index));
    if (rgb >= 0 || (index >= 0 && index <= 256)) t.setBackgroundFillColor(c);
    if (scale > 0) t.setBackgroundScaleFactor(scale);
    if (transparency >= 0) t.setBackgroundTransparency(transparencyFromDxf(transparency));
}

ACRX_DXF_DEFINE_MEMBERS(AcDbMText, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, MTEXT,
                        "Host Classes")

const wchar_t* const AcDbMText::blockBegin = L"{";
const wchar_t* const AcDbMText::blockEnd = L"}";
const wchar_t* const AcDbMText::paragraphBreak = L"\\P";
const wchar_t* const AcDbMText::lineBreak = L"\\P";

AcDbMText::AcDbMText() : mData(new Data) {}
AcDbMText::~AcDbMText() {
    delete mData;
}
AcGePoint3d AcDbMText::location() const {
    return mData->location;
}
Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) {
    assertWriteEnabled();
    mData->location = p;
    return Acad::eOk;
}
AcGeVector3d AcDbMText::normal() const {
    return mData->normal;
}
Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->normal = n.normal();
    return Acad::eOk;
}
AcGeVector3d AcDbMText::direction() const {
    return mData->direction;
}
// A direction of length 1 that stays itself when made of length 1 again,
// as reading the saved file does: so a save of a save is the same file.
static AcGeVector3d steadyUnit(AcGeVector3d d) {
    for (int i = 0; i < 8; ++i) {
        const AcGeVector3d n = d.normal();
        if (n.x == d.x && n.y == d.y && n.z == d.z) break;
        d = n;
    }
    return d;
}
Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& d) {
    if (d.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->direction = steadyUnit(d);
    return Acad::eOk;
}
double AcDbMText::rotation() const {
    return angleOf(mData->direction.x, mData->direction.y);
}
Acad::ErrorStatus AcDbMText::setRotation(double a) {
    assertWriteEnabled();
    mData->direction = steadyUnit(AcGeVector3d(std::cos(a), std::sin(a), 0));
    return Acad::eOk;
}
double AcDbMText::width() const {
    return mData->width;
}
Acad::ErrorStatus AcDbMText::setWidth(double w) {
    if (w < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->width = w;
    return Acad::eOk;
}
double AcDbMText::height() const {
    return mData->frameHeight;
}
Acad::ErrorStatus AcDbMText::setHeight(double h) {
    if (!(h >= 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->frameHeight = h;
    return Acad::eOk;
}
double AcDbMText::textHeight() const {
    return mData->height;
}
Acad::ErrorStatus AcDbMText::setTextHeight(double h) {
    if (!(h > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->height = h;
    return Acad::eOk;
}
AcDbMText::AttachmentPoint AcDbMText::attachment() const {
    return mData->attachment;
}
Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint a) {
    if (a < kTopLeft || a > kBottomRight) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->attachment = a;
    return Acad::eOk;
}
AcDbMText::FlowDirection AcDbMText::flowDirection() const {
    return mData->flow;
}
Acad::ErrorStatus AcDbMText::setFlowDirection(FlowDirection d) {
    assertWriteEnabled();
    mData->flow = d;
    return Acad::eOk;
}
AcDbObjectId AcDbMText::textStyle() const {
    return mData->style;
}
Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId id) {
    if (AcDbTextStyleTableRecord::cast(dbimpl::peek(id)) == nullptr) return Acad::eWrongObjectType;
    assertWriteEnabled();
    mData->style = id;
    return Acad::eOk;
}
double AcDbMText::lineSpacingFactor() const {
    return mData->spacing;
}
Acad::ErrorStatus AcDbMText::setLineSpacingFactor(double f) {
    if (f < 0.25 || f > 4) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->spacing = f;
    return Acad::eOk;
}
AcDb::LineSpacingStyle AcDbMText::lineSpacingStyle() const {
    return mData->spacingStyle;
}
Acad::ErrorStatus AcDbMText::setLineSpacingStyle(AcDb::LineSpacingStyle style) {
    if (style != AcDb::kAtLeast && style != AcDb::kExactly) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->spacingStyle = style;
    return Acad::eOk;
}
bool AcDbMText::backgroundFillOn() const {
    return mData->fill;
}
Acad::ErrorStatus AcDbMText::setBackgroundFill(bool enable) {
    assertWriteEnabled();
    mData->fill = enable;
    return Acad::eOk;
}
bool AcDbMText::useBackgroundColorOn() const {
    return mData->windowColor;
}
Acad::ErrorStatus AcDbMText::setUseBackgroundColor(bool enable) {
    assertWriteEnabled();
    mData->windowColor = enable;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::getBackgroundFillColor(AcCmColor& color) const {
    color = mData->fillColor;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setBackgroundFillColor(const AcCmColor& color) {
    assertWriteEnabled();
    mData->fillColor = color;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::getBackgroundScaleFactor(double& scale) const {
    scale = mData->fillScale;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setBackgroundScaleFactor(double scale) {
    if (!(scale >= 1 && scale <= 5)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->fillScale = scale;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::getBackgroundTransparency(AcCmTransparency& transparency) const {
    transparency = mData->fillTransparency;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setBackgroundTransparency(const AcCmTransparency& transparency) {
    assertWriteEnabled();
    mData->fillTransparency = transparency;
    return Acad::eOk;
}
bool AcDbMText::showBorders() const {
    return mData->borders;
}
Acad::ErrorStatus AcDbMText::setShowBorders(bool enable) {
    assertWriteEnabled();
    mData->borders = enable;
    return Acad::eOk;
}
wchar_t* AcDbMText::contents() const {
    return acutNewString(mData->contents.GetString());
}
const wchar_t* AcDbMText::contentsConst() const {
    return mData->contents.GetString();
}
Acad::ErrorStatus AcDbMText::setContents(const wchar_t* s) {
    if (s == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->contents = s;
    return Acad::eOk;
}
void AcDbMText::subSetDatabaseDefaults(AcDbDatabase* db) {
    if (mData->style.isNull()) mData->style = db->textstyle();
    if (mData->height <= 0) mData->height = db->textsize();
}

AcString AcDbMText::text() const {
    std::wstring out;
    const wchar_t* p = mData->contents.GetString();
    while (*p) {
        if (*p == L'{' || *p == L'}') {
            ++p;
            continue;
        }
        if (*p != L'\\') {
            out += *p++;
            continue;
        }
        wchar_t c = p[1];
        if (c == 0) break;
        p += 2;
        switch (c) {
        case L'P':
        case L'X':
            out += L'\n';
            break;
        case L'~':
            out += L' ';
            break;
        case L'\\':
        case L'{':
        case L'}':
            out += c;
            break;
        case L'L':
        case L'l':
        case L'O':
        case L'o':
        case L'K':
        case L'k':
            break;
        case L'S': {
            // Stacked text a^b; or a/b; or a#b;
            while (*p && *p != L';') {
                out += (*p == L'^' || *p == L'#') ? L'/' : *p;
                ++p;
            }
            if (*p) ++p;
            break;
        }
        case L'U':
            if (*p == L'+') {
                wchar_t hex[5] = {};
                for (int i = 0; i < 4 && p[1 + i]; ++i)
                    hex[i] = p[1 + i];
                out += static_cast<wchar_t>(std::wcstol(hex, nullptr, 16));
                p += 1 + std::wcslen(hex);
            }
            break;
        default:
            // \A1; \H0.7x; \f...; \C1; \W..; \Q..; \T..; \p...;
            while (*p && *p != L';')
                ++p;
            if (*p) ++p;
            break;
        }
    }
    return AcString(out.c_str());
}

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& ext) const {
    AcString plain = text();
    int lines = 1;
    double longest = 0, cur = 0;
    for (int i = 0; i < plain.GetLength(); ++i) {
        if (plain[i] == L'\n') {
            ++lines;
            cur = 0;
        } else {
            longest = std::max(longest, cur += acdbCharWidth(plain[i]));
        }
    }
    double w = mData->width > 0 ? mData->width : longest * mData->height;
    double h = mData->height * (1 + (lines - 1) * 5.0 / 3.0 * mData->spacing);
    int a = static_cast<int>(mData->attachment) - 1;
    double fx = (a % 3) * 0.5, fy = (a / 3) * 0.5; // from the top left
    AcGeVector3d dir = mData->direction;
    AcGeVector3d up = mData->normal.crossProduct(dir).normal();
    AcGePoint3d topLeft = mData->location - dir * (w * fx) + up * (h * fy);
    ext = AcDbExtents();
    ext.addPoint(topLeft);
    ext.addPoint(topLeft + dir * w);
    ext.addPoint(topLeft - up * h);
    ext.addPoint(topLeft + dir * w - up * h);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d d = m * mData->direction;
    if (d.isZeroLength()) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    double s = d.length();
    mData->location = m * mData->location;
    mData->direction = d.normal();
    mData->height *= s;
    mData->width *= s;
    mData->frameHeight *= s;
    AcGeVector3d n = m * mData->normal;
    if (!n.isZeroLength()) mData->normal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::explode(AcDbVoidPtrArray& set) const {
    AcString plain = text();
    std::wstring all = plain.GetString();
    AcGeVector3d dir = mData->direction;
    AcGeVector3d up = mData->normal.crossProduct(dir).normal();
    double step = mData->height * 5.0 / 3.0 * mData->spacing;
    size_t start = 0;
    int line = 0;
    while (start <= all.size()) {
        size_t nl = all.find(L'\n', start);
        std::wstring piece = all.substr(start, nl == std::wstring::npos ? std::wstring::npos : nl - start);
        if (!piece.empty()) {
            AcGePoint3d base = mData->location - up * (mData->height + step * line);
            auto* t = new AcDbText(base, piece.c_str(), mData->style, mData->height, rotation());
            t->setPropertiesFrom(this);
            t->setNormal(mData->normal);
            set.append(t);
        }
        ++line;
        if (nl == std::wstring::npos) break;
        start = nl + 1;
    }
    return Acad::eOk;
}
void AcDbMText::list() const {
    listBase();
    record(std::wstring(L"                  Contents: ") + mData->contents.GetString());
}
Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mData->location);
    f->writeVector3d(mData->normal);
    f->writeVector3d(mData->direction);
    f->writeDouble(mData->width);
    f->writeDouble(mData->height);
    f->writeDouble(mData->spacing);
    f->writeInt16(static_cast<Adesk::Int16>(mData->attachment));
    f->writeInt16(static_cast<Adesk::Int16>(mData->flow));
    f->writeHardPointerId(mData->style);
    f->writeString(mData->contents.GetString());
    f->writeDouble(mData->frameHeight);
    f->writeInt16(static_cast<Adesk::Int16>(mData->spacingStyle));
    f->writeBool(mData->fill);
    f->writeBool(mData->windowColor);
    f->writeBool(mData->borders);
    mData->fillColor.dwgOut(f);
    f->writeDouble(mData->fillScale);
    f->writeInt32(static_cast<Adesk::Int32>(dbimpl::transparencyToDxf(mData->fillTransparency)));
    dbimpl::writeKeptGroups(f, mData->embedded);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mData->location);
    f->readVector3d(&mData->normal);
    f->readVector3d(&mData->direction);
    f->readDouble(&mData->width);
    f->readDouble(&mData->height);
    f->readDouble(&mData->spacing);
    Adesk::Int16 a = 1, fl = 1;
    f->readInt16(&a);
    f->readInt16(&fl);
    mData->attachment = static_cast<AttachmentPoint>(a);
    mData->flow = static_cast<FlowDirection>(fl);
    AcDbHardPointerId style;
    f->readHardPointerId(&style);
    mData->style = style;
    f->readString(mData->contents);
    f->readDouble(&mData->frameHeight);
    Adesk::Int16 spacing = AcDb::kAtLeast;
    f->readInt16(&spacing);
    mData->spacingStyle = spacing == AcDb::kExactly ? AcDb::kExactly : AcDb::kAtLeast;
    f->readBool(&mData->fill);
    f->readBool(&mData->windowColor);
    f->readBool(&mData->borders);
    mData->fillColor.dwgIn(f);
    f->readDouble(&mData->fillScale);
    Adesk::Int32 transparency = 0;
    f->readInt32(&transparency);
    mData->fillTransparency = dbimpl::transparencyFromDxf(transparency);
    dbimpl::readKeptGroups(f, mData->embedded);
    return f->filerStatus();
}
void dbimpl::writeKeptGroups(AcDbDwgFiler* f, const KeptGroups& groups) {
    f->writeInt32(static_cast<Adesk::Int32>(groups.size()));
    for (const auto& [code, value] : groups) {
        f->writeInt16(static_cast<Adesk::Int16>(code));
        f->writeInt32(static_cast<Adesk::Int32>(value.size()));
        f->writeBytes(value.data(), value.size());
    }
}
void dbimpl::readKeptGroups(AcDbDwgFiler* f, KeptGroups& groups) {
    Adesk::Int32 count = 0;
    f->readInt32(&count);
    groups.clear();
    // A record's groups and values are no longer than a file's.
    constexpr Adesk::Int32 kMaxKept = 1 << 20;
    if (count < 0 || count > kMaxKept) f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    for (Adesk::Int32 k = 0; k < count && f->filerStatus() == Acad::eOk; ++k) {
        Adesk::Int16 code = 0;
        Adesk::Int32 size = 0;
        f->readInt16(&code);
        f->readInt32(&size);
        if (size < 0 || size > kMaxKept) {
            f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            break;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        if (size > 0) f->readBytes(value.data(), value.size());
        groups.emplace_back(code, std::move(value));
    }
}
Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbMText");
    f->writeItem(10, mData->location);
    f->writeItem(40, mData->height);
    f->writeItem(41, mData->width);
    if (mData->frameHeight != 0 || mData->frameHeightRead) f->writeItem(46, mData->frameHeight);
    f->writeInt16(71, static_cast<Adesk::Int16>(mData->attachment));
    f->writeInt16(72, static_cast<Adesk::Int16>(mData->flow));
    // Long contents go in 250-character chunks of group 3 before the last
    // piece in group 1.
    std::wstring all = mData->contents.GetString();
    while (all.size() > 250) {
        f->writeItem(3, all.substr(0, 250).c_str());
        all.erase(0, 250);
    }
    f->writeItem(1, all.c_str());
    f->writeItem(7, styleName(mData->style).GetString());
    if (!mData->normal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mData->normal);
    f->writeItem(11, mData->direction);
    f->writeInt16(73, static_cast<Adesk::Int16>(mData->spacingStyle));
    f->writeItem(44, mData->spacing);
    resbuf* background = dbimpl::MTextAccess::backgroundGroups(*this);
    for (const resbuf* rb = background; rb; rb = rb->rbnext)
        f->writeResBuf(*rb);
    acutRelRb(background);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbMText::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbMText")) return f->filerStatus();
    std::wstring contents;
    dbimpl::MTextBackground background;
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        AcDb::DwgDataType type = acdbGroupCodeToType(rb.restype);
        if (type == AcDb::kDwgInt32 && background.take(rb.restype, rb.resval.rlong)) continue;
        if (type == AcDb::kDwgInt16 && background.take(rb.restype, rb.resval.rint)) continue;
        if (type == AcDb::kDwgReal && background.take(rb.restype, rb.resval.rreal)) continue;
        switch (rb.restype) {
        case 10:
            mData->location = pointOf(rb);
            break;
        case 40:
            mData->height = rb.resval.rreal;
            break;
        case 41:
            mData->width = rb.resval.rreal;
            break;
        case 71:
            mData->attachment = static_cast<AttachmentPoint>(std::clamp<int>(rb.resval.rint, 1, 9));
            break;
        case 72:
            mData->flow = static_cast<FlowDirection>(rb.resval.rint);
            break;
        case 3:
        case 1:
            contents += rb.resval.rstring ? rb.resval.rstring : L"";
            break;
        case 7: {
            AcDbObjectId id = styleByName(f->database(), rb.resval.rstring);
            if (!id.isNull()) mData->style = id;
            break;
        }
        case 210:
            mData->normal = pointOf(rb).asVector();
            break;
        case 11:
            mData->direction = pointOf(rb).asVector();
            break;
        case 50:
            setRotation(rb.resval.rreal * kPi / 180);
            break;
        case 44:
            mData->spacing = rb.resval.rreal;
            break;
        case 46:
            if (rb.resval.rreal >= 0) {
                mData->frameHeight = rb.resval.rreal;
                mData->frameHeightRead = true;
            }
            break;
        case 73:
            if (rb.resval.rint == AcDb::kAtLeast || rb.resval.rint == AcDb::kExactly)
                mData->spacingStyle = static_cast<AcDb::LineSpacingStyle>(rb.resval.rint);
            break;
        case 42:
        case 43:
        case 75:
        case 76:
        case 78:
        case 79:
        case 48:
        case 49:
            break;
        default:
            f->pushBackItem();
            mData->contents = contents.c_str();
            background.applyTo(*this);
            return f->filerStatus();
        }
    }
    mData->contents = contents.c_str();
    background.applyTo(*this);
    return f->filerStatus();
}
