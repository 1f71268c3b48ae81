/*
 * Implements dimension entities of a drawing: linear, radial and three-point angular ones that
 * keep their defining points, format the measured value and draw themselves as lines, arrows, arcs
 * and text. The base class holds style, overrides, text and file data in one shared Data object;
 * derived classes supply the points through the layout methods and the value through measurement.
 * buildPicture picks a builder by asking those layout methods, and its entities serve extents,
 * exploding, the default text place and the picture block. Changes only mark that block out of
 * date; it is rebuilt when the dimension is closed after writing.
 */
#include "base/interaction.h"
#include "curvegeom.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "dbimpl.h"
#include "dxfitems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <map>
#include <memory>
#include <string>

using namespace dbgeom;

namespace {
// How far, in units in the last place of the larger coordinate, a point may
// lie from its projection and still count as already projected.
constexpr double kProjectionUlps = 4;

// The foot of x2 on the dimension line through onLine along the unit
// direction dir: the definition point. A line point that already is that
// foot (a definition point read back from an entity list or a file) stays as
// it is: projecting it again would move it by the rounding, and at survey
// coordinates its groups and picture would drift with every round trip.
AcGePoint3d definitionPoint(const AcGePoint3d& x2, const AcGePoint3d& onLine, const AcGeVector3d& dir) {
    // Projects x2 onto the line through onLine. The result is right only for a unit dir, so
    // callers normalise it first.
    AcGePoint3d foot = onLine + dir * (x2 - onLine).dotProduct(dir);
    // The size of one rounding step grows with the coordinates, so the tolerance is taken from the
    // largest coordinate of either point. Near 1,000,000 a step is about 1.16e-10, which lets a
    // gap of about 4.7e-10 count as none.
    double scale = std::max({std::fabs(onLine.x), std::fabs(onLine.y), std::fabs(onLine.z), std::fabs(foot.x),
                             std::fabs(foot.y), std::fabs(foot.z)});
    double ulp = std::nextafter(scale, HUGE_VAL) - scale;
    double gap = (foot - onLine).length();
    return gap <= kProjectionUlps * ulp ? onLine : foot;
}

// DIMSTYLE group codes of the variables the picture uses.
enum {
    // These numbers are the keys of the override maps in Data, the codes in the DSTYLE extended
    // data and the codes asked of the style record. They are a separate numbering from the groups
    // of the DIMENSION entity itself: 73 here is DIMTIH, while keptCode's 73 is an entity group.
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
    kDimsah = 173,
    kDimtxsty = 340,
    kDimblk = 342,
    kDimblk1 = 343,
    kDimblk2 = 344,
};
using dxfimpl::pointOf;
using dxfimpl::readItems;
// Upper bound for each count that dwgInFields reads ahead of a list. A count outside 0 to 10000 is
// taken as damaged data and ends the read before anything of that list is read.
constexpr int kMaxOverrides = 10000;

// One entity of a dimension's picture: with the dimension's properties, or
// as its block holds it (layer 0, linetype, lineweight and colour by block);
// a colour that is not by block (DIMCLRx) wins.
void addPictureEntity(const AcDbDimension* dim, AcDbVoidPtrArray& set, bool forBlock, AcDbEntity* e,
                      const AcCmColor& c) {
    // Without a database there are no layer or linetype ids to give, so a picture asked for as
    // block contents then falls back to the dimension's own properties.
    AcDbDatabase* db = dim->database();
    if (forBlock && db) {
        // Colour index 0 is "by block": the piece takes the colour of the dimension that shows the
        // block.
        AcCmColor byBlock;
        byBlock.setColorIndex(0);
        e->setLayer(db->layerZero());
        e->setLinetype(db->byBlockLinetype());
        e->setLineWeight(AcDb::kLnWtByBlock);
        e->setColor(byBlock);
    } else {
        // Copies the dimension's properties first; the colour has to be set after this, or it
        // would be overwritten.
        e->setPropertiesFrom(dim);
    }
    if (!c.isByBlock()) e->setColor(c);
    // The array holds bare pointers. Whoever asked for the picture must append each entity to a
    // database or delete it.
    set.append(e);
}
} // namespace

// State shared by the base class and its derived classes through mDim. The override maps hold only
// values set on this dimension: a missing key means the style decides. Code that changes anything
// drawn must also clear blockCurrent, otherwise the old picture stays in use.
struct AcDbDimension::Data {
    AcGePoint3d textPos;
    // True when textPos was placed by the user. Otherwise the builders work the place out and
    // textPos is not used for drawing.
    bool userTextPos = false;
    // textPos is the default place as a file gave it (group 11), which its
    // picture block shows until the dimension is changed.
    bool storedTextPos = false;
    // Text that replaces the measurement. Empty shows the measurement alone; a "<>" inside it
    // marks where the number goes.
    std::wstring text;
    // In radians. Zero means no rotation of its own, so the linear and angular builders then turn
    // the text along the line or arc.
    double textRotation = 0;
    AcDbObjectId style;
    AcGeVector3d normal{0, 0, 1};
    // Overrides by DIMSTYLE code, one map for each kind of value. Being ordered maps, they are
    // written out in ascending code order.
    std::map<int, double> reals;
    std::map<int, int> ints;
    std::map<int, AcCmColor> colors;
    // A null id means no override, unlike the arrow map below, where a stored null id counts as
    // one.
    AcDbObjectId txsty;
    std::map<int, AcDbObjectId> ids; // arrow blocks
    AcGePoint3d defPoint;            // as read from DXF (group 10)
    AcDbObjectId block;              // the picture block
    // Says that the block shows the present state. isDimBlockCurrent also checks that the block
    // exists and is not erased, so test that method rather than this flag.
    bool blockCurrent = false;
    // A file gave the definition point: written back as given while the
    // point it was read into (the dimension line's) is unchanged.
    bool defPointRead = false;
    // Groups a file gave that the dimension does not draw by, written back
    // as read: the insertion point of its block's copies (12), its text
    // attachment (71), line spacing (72, 41), horizontal direction (51),
    // version (280) ... in the AcDbDimension part (`own` false), and the
    // like of its own part (16 of a three-point angular dimension, 50 of an
    // aligned one). Points move with the dimension.
    struct Kept {
        int code = 0;
        bool own = false;
        AcGePoint3d p;
        // Holds real and integer groups alike; writeKept turns the value back into a 16-bit
        // integer by the type of the code.
        double v = 0;
    };
    // Kept in reading order, so that the groups are written back in the order they came.
    std::vector<Kept> kept;

    // The style in force (a default one when none can be read).
    const AcDbDimStyleTableRecord* styleOf(const AcDbDimension* self,
                                           std::unique_ptr<AcDbDimStyleTableRecord>& fallback) const {
        // The dimension's own style goes first, and the database's current one is used only when
        // the own id is null. An id that does not lead to a dimension style gives a default
        // record, not the database's style. That record is owned by the caller's fallback pointer,
        // so the result must not be used after that pointer goes out of scope.
        AcDbObjectId id = style;
        if (id.isNull() && self->database()) id = self->database()->dimstyle();
        if (const auto* r = AcDbDimStyleTableRecord::cast(dbimpl::peek(id))) return r;
        fallback = std::make_unique<AcDbDimStyleTableRecord>();
        return fallback.get();
    }
};

namespace {
// Groups of a dimension's parts that it keeps as read (Data::kept) where
// the part does not read them itself.
bool keptCode(int code) {
    // Consulted only from the default branch of a part's reader. A code that a part reads itself,
    // such as 40 or 15 in a radial dimension, therefore does not reach this list and is not
    // written twice.
    switch (code) {
    case 12:
    case 15:
    case 16:
    case 17:
    case 40:
    case 41:
    case 50:
    case 51:
    case 52:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 280:
        return true;
    default:
        return false;
    }
}
bool isPointCode(int code) {
    // DXF gives the X of a point in the codes 10 to 18, and the whole point travels under that
    // code.
    return code >= 10 && code <= 18;
}
// Takes a group the dimension keeps as read; false for others.
bool keep(AcDbDimension::Data& d, const resbuf& rb, bool own) {
    // Returning false tells the reader that the group was not taken.
    if (!keptCode(rb.restype)) return false;
    AcDbDimension::Data::Kept k;
    k.code = rb.restype;
    // Remembers which part of the entity the group came from, so that it goes back after the same
    // subclass marker.
    k.own = own;
    // The same three-way choice of point, real or integer is made in writeKept. A new code in
    // keptCode must fall into the same branch in both, or its value is read from one field and
    // written from another.
    if (isPointCode(k.code))
        k.p = pointOf(rb);
    else if (acdbGroupCodeToType(k.code) == AcDb::kDwgReal)
        k.v = rb.resval.rreal;
    else
        k.v = rb.resval.rint;
    d.kept.push_back(k);
    return true;
}
// Called once by the base part with own false and once by the derived part with own true. Between
// them the two passes write each kept group once.
void writeKept(AcDbDxfFiler* f, const AcDbDimension::Data& d, bool own) {
    for (const AcDbDimension::Data::Kept& k : d.kept) {
        if (k.own != own) continue;
        if (isPointCode(k.code))
            f->writeItem(k.code, k.p);
        else if (acdbGroupCodeToType(k.code) == AcDb::kDwgReal)
            f->writeItem(k.code, k.v);
        else
            f->writeInt16(k.code, static_cast<Adesk::Int16>(k.v));
    }
}
} // namespace

// The base class is declared without a constructor for the class system, as it cannot be created
// by itself. The four concrete classes share the DXF name DIMENSION, so in a DXF file it is the
// type in group 70 and the subclass markers that tell them apart.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDimension, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(AcDbRotatedDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbAlignedDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbRadialDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDb3PointAngularDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DIMENSION, "Host Classes")

void acdbRegisterDimensionClasses() {
    // The base class goes first, because the classes after it name it as their parent.
    AcDbDimension::rxInit();
    AcDbRotatedDimension::rxInit();
    AcDbAlignedDimension::rxInit();
    AcDbRadialDimension::rxInit();
    AcDb3PointAngularDimension::rxInit();
}

// mDim is an owning raw pointer, allocated here and freed in the destructor. It is there from the
// start, so the other methods use it without a null check.
AcDbDimension::AcDbDimension() : mDim(new Data) {}
AcDbDimension::~AcDbDimension() {
    delete mDim;
}

AcGePoint3d AcDbDimension::textPosition() const {
    // A position from a file holds only while the picture block that came with it is current.
    // After a change the place is worked out afresh from the picture.
    if (mDim->userTextPos || (mDim->storedTextPos && isDimBlockCurrent())) return mDim->textPos;
    // The default place: as the picture puts it.
    AcDbVoidPtrArray ents;
    // Builds a complete temporary picture just to find where its text lands. The builders read
    // mDim->textPos directly and must not call this method, which would recurse without end.
    getDimBlockEntities(ents);
    // Stays the answer when the picture holds no text, for instance with a dimension text of ".".
    AcGePoint3d p = mDim->textPos;
    for (void* e : ents) {
        if (auto* t = AcDbText::cast(static_cast<AcDbEntity*>(e))) p = t->alignmentPoint();
        delete static_cast<AcDbEntity*>(e);
    }
    return p;
}
Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& p) {
    // The pattern of the setters below: check for write access before touching anything, mark the
    // picture out of date, then store the value. The block is not rebuilt here, so a run of
    // setters costs one rebuild, in subClose.
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mDim->textPos = p;
    mDim->userTextPos = true;
    return Acad::eOk;
}
bool AcDbDimension::isUsingDefaultTextPosition() const {
    return !mDim->userTextPos;
}
Acad::ErrorStatus AcDbDimension::useDefaultTextPosition() {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    // textPos keeps its old value, but with the flag down the builders no longer look at it.
    mDim->userTextPos = false;
    return Acad::eOk;
}
AcString AcDbDimension::dimensionText() const {
    return AcString(mDim->text.c_str());
}
Acad::ErrorStatus AcDbDimension::setDimensionText(const wchar_t* t) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    // A null pointer clears the text, which brings the plain measurement back.
    mDim->text = t ? t : L"";
    return Acad::eOk;
}
double AcDbDimension::textRotation() const {
    return mDim->textRotation;
}
Acad::ErrorStatus AcDbDimension::setTextRotation(double a) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mDim->textRotation = a;
    return Acad::eOk;
}
AcDbObjectId AcDbDimension::dimensionStyle() const {
    return mDim->style;
}
Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId id) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mDim->style = id;
    return Acad::eOk;
}
AcGeVector3d AcDbDimension::normal() const {
    return mDim->normal;
}
Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& n) {
    // Refused before write access is checked or anything changes. The stored normal is kept at
    // unit length because the layouts and the builders use it directly in dot and cross products.
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mDim->normal = n.normal();
    return Acad::eOk;
}
double AcDbDimension::elevation() const {
    // Height of the dimension's plane above the origin, measured along the normal. With normal
    // (0,0,1) and a line point of (5,7,3) it is 3. Radial dimensions give their centre and angular
    // ones their arc point as the point on the line.
    AcGePoint3d x1, x2, on;
    AcGeVector3d dir;
    linearLayout(x1, x2, on, dir);
    return on.asVector().dotProduct(mDim->normal);
}

double AcDbDimension::dimVarReal(int code) const {
    // An override on the dimension wins; only without one is the style asked. The value is as
    // stored, without DIMSCALE, which the picture builders apply.
    auto it = mDim->reals.find(code);
    if (it != mDim->reals.end()) return it->second;
    std::unique_ptr<AcDbDimStyleTableRecord> fb;
    return mDim->styleOf(this, fb)->realVar(code);
}
Acad::ErrorStatus AcDbDimension::setDimVarReal(int code, double v) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    // The code is not checked against the known variables, so a code this file does not draw by is
    // stored and written out like the others.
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
    mDim->blockCurrent = false;
    mDim->ints[code] = v;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDimension::removeDimVarOverrides() {
    // Clears the four maps and the text style, so that the style decides these variables again.
    // The style itself, the text and its position stay.
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mDim->reals.clear();
    mDim->ints.clear();
    mDim->colors.clear();
    mDim->ids.clear();
    mDim->txsty.setNull();
    return Acad::eOk;
}

// Defines a getter and setter pair over dimVarReal and setDimVarReal, so that the lookup order and
// the marking of the picture live in one place.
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
// GET names both the method defined here and the one called on the style record, so the two
// classes must use the same name. Colours have their own map because they are whole AcCmColor
// values here, although the DSTYLE data carries them as index numbers.
#define DIMVAR_COLOR(GET, SET, CODE)                                                                         \
    AcCmColor AcDbDimension::GET() const {                                                                   \
        auto it = mDim->colors.find(CODE);                                                                   \
        if (it != mDim->colors.end()) return it->second;                                                     \
        std::unique_ptr<AcDbDimStyleTableRecord> fb;                                                         \
        return mDim->styleOf(this, fb)->GET();                                                               \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDimension::SET(const AcCmColor& v) {                                               \
        assertWriteEnabled();                                                                                \
        mDim->blockCurrent = false;                                                                          \
        mDim->colors[CODE] = v;                                                                              \
        return Acad::eOk;                                                                                    \
    }
DIMVAR_COLOR(dimclrd, setDimclrd, kDimclrd)
DIMVAR_COLOR(dimclre, setDimclre, kDimclre)
DIMVAR_COLOR(dimclrt, setDimclrt, kDimclrt)
#undef DIMVAR_COLOR
AcDbObjectId AcDbDimension::dimtxsty() const {
    // Null stands for "not overridden", so passing a null id to setDimtxsty hands the choice back
    // to the style.
    if (!mDim->txsty.isNull()) return mDim->txsty;
    std::unique_ptr<AcDbDimStyleTableRecord> fb;
    return mDim->styleOf(this, fb)->dimtxsty();
}
Acad::ErrorStatus AcDbDimension::setDimtxsty(AcDbObjectId v) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mDim->txsty = v;
    return Acad::eOk;
}

bool AcDbDimension::dimsah() const {
    return dimVarInt(kDimsah) != 0;
}
Acad::ErrorStatus AcDbDimension::setDimsah(bool v) {
    return setDimVarInt(kDimsah, v ? 1 : 0);
}
// Arrow blocks are overridden by the presence of a key, not by its value. A null id stored here
// hides the style's block, and buildPicture then draws the plain filled arrow.
#define DIMVAR_ID(GET, SET, CODE)                                                                            \
    AcDbObjectId AcDbDimension::GET() const {                                                                \
        auto it = mDim->ids.find(CODE);                                                                      \
        if (it != mDim->ids.end()) return it->second;                                                        \
        std::unique_ptr<AcDbDimStyleTableRecord> fb;                                                         \
        return mDim->styleOf(this, fb)->GET();                                                               \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDimension::SET(AcDbObjectId v) {                                                   \
        assertWriteEnabled();                                                                                \
        mDim->blockCurrent = false;                                                                          \
        mDim->ids[CODE] = v;                                                                                 \
        return Acad::eOk;                                                                                    \
    }
DIMVAR_ID(dimblk, setDimblk, kDimblk)
DIMVAR_ID(dimblk1, setDimblk1, kDimblk1)
DIMVAR_ID(dimblk2, setDimblk2, kDimblk2)
#undef DIMVAR_ID

resbuf* AcDbDimension::dimStyleOverrides() const {
    // No overrides give a null pointer rather than an empty DSTYLE group. Otherwise the chain is
    // newly allocated and the caller has to release it.
    if (mDim->reals.empty() && mDim->ints.empty() && mDim->colors.empty() && mDim->ids.empty() &&
        mDim->txsty.isNull())
        return nullptr;
    // The chain reads: ACAD, DSTYLE, an opening brace, pairs of variable code and value, and a
    // closing brace. A DIMTXT of 2.5 becomes 1070 with 140 followed by 1040 with 2.5.
    resbuf* head = acutBuildList(1001, L"ACAD", 1000, L"DSTYLE", 1002, L"{", 0);
    resbuf* tail = head;
    while (tail->rbnext)
        tail = tail->rbnext;
    // Appends at the end and moves the end on, so that a long chain is not walked again for each
    // item.
    auto push = [&](resbuf* rb) { tail = tail->rbnext = rb; };
    auto code = [&](int c) {
        resbuf* rb = acutNewRb(1070);
        rb->resval.rint = static_cast<short>(c);
        push(rb);
    };
    auto handle = [&](int c, AcDbObjectId id) {
        code(c);
        // A handle has up to 16 hexadecimal digits and needs one more place for the terminator. A
        // null id is written as handle 0.
        wchar_t text[17] = L"0";
        if (!id.isNull()) id.handle().getIntoAsciiBuffer(text, 17);
        resbuf* rb = acutNewRb(1005);
        rb->resval.rstring = acutNewString(text);
        push(rb);
    };
    for (const auto& [c, v] : mDim->reals) {
        code(c);
        resbuf* rb = acutNewRb(1040);
        rb->resval.rreal = v;
        push(rb);
    }
    // Works on a copy, so that colours can join the integers as index numbers and the two go out
    // together in code order without touching the dimension.
    std::map<int, int> ints = mDim->ints;
    for (const auto& [c, v] : mDim->colors)
        ints[c] = v.colorIndex();
    for (const auto& [c, v] : ints) {
        code(c);
        resbuf* rb = acutNewRb(1070);
        rb->resval.rint = static_cast<short>(v);
        push(rb);
    }
    if (!mDim->txsty.isNull()) handle(kDimtxsty, mDim->txsty);
    for (const auto& [c, id] : mDim->ids)
        handle(c, id);
    resbuf* close = acutNewRb(1002);
    close->resval.rstring = acutNewString(L"}");
    push(close);
    return head;
}

Acad::ErrorStatus AcDbDimension::setDimStyleOverrides(const resbuf* chain) {
    // Reads the format that dimStyleOverrides writes, though the DSTYLE marker may stand anywhere
    // in the chain. The chain stays the caller's. Values are laid over the overrides already
    // present; for a clean start removeDimVarOverrides must be called first.
    const resbuf* rb = chain;
    while (rb &&
           !(rb->restype == 1000 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"DSTYLE") == 0))
        rb = rb->rbnext;
    if (rb == nullptr) return Acad::eInvalidInput;
    rb = rb->rbnext;
    // The opening brace is required. Both format checks come before the write check, so an
    // unusable chain leaves the dimension as it was.
    if (rb == nullptr || rb->restype != 1002) return Acad::eInvalidInput;
    assertWriteEnabled();
    mDim->blockCurrent = false;
    AcDbDatabase* db = database();
    // Takes two items at a time, a code and its value. The closing brace is a 1002 item and ends
    // the loop, as does a code with nothing after it.
    for (rb = rb->rbnext; rb && rb->restype == 1070 && rb->rbnext; rb = rb->rbnext->rbnext) {
        int c = rb->resval.rint;
        const resbuf* v = rb->rbnext;
        if (v->restype == 1040) {
            mDim->reals[c] = v->resval.rreal;
        } else if (v->restype == 1070) {
            if (c == kDimclrd || c == kDimclre || c == kDimclrt) {
                AcCmColor col;
                // By block is 0, by layer is 256, and the colours proper lie between. The range is
                // tested before the cast because -1 would otherwise turn into 65535. A colour
                // outside the range is skipped and leaves that variable as it was.
                if (v->resval.rint >= 0 && v->resval.rint <= 256 &&
                    col.setColorIndex(static_cast<Adesk::UInt16>(v->resval.rint)) == Acad::eOk)
                    mDim->colors[c] = col;
            } else {
                mDim->ints[c] = v->resval.rint;
            }
        } else if (v->restype == 1005) {
            // The id stays null when there is no database or the handle is not found. For the text
            // style that means "as the style says"; for an arrow it is stored as an override and
            // selects the filled arrow.
            AcDbObjectId id;
            if (db && v->resval.rstring) db->getAcDbObjectId(id, false, AcDbHandle(v->resval.rstring));
            if (c == kDimtxsty)
                mDim->txsty = id;
            else
                mDim->ids[c] = id;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::formatMeasurement(AcString& out, double value,
                                                   const wchar_t* dimText) const {
    // Limits the decimals to 0 to 8 whatever the override or style holds, which also bounds the
    // length of the printed number.
    int dec = std::clamp(dimdec(), 0, 8);
    // (The largest double has 309 digits before its point: a measurement
    // of a damaged drawing's points can be that long.)
    wchar_t buf[400];
    if (std::swprintf(buf, std::size(buf), L"%.*f", dec, value) < 0) buf[0] = L'\0';
    std::wstring num = buf;
    // Bit 8 of DIMZIN drops trailing zeros: 12.50 becomes 12.5 and 12.00 becomes 12. The test for
    // a point protects whole numbers, since 100 would otherwise be cut to 1.
    if ((dimzin() & 8) && num.find(L'.') != std::wstring::npos) {
        while (!num.empty() && num.back() == L'0')
            num.pop_back();
        if (!num.empty() && num.back() == L'.') num.pop_back();
    }
    // Tiny negative values can round to a signed zero: -0.001 with two decimals prints -0.00, is
    // trimmed to -0 and ends as 0.
    if (num == L"-0") num = L"0";
    // A null dimText means the dimension's own text, while an empty string given by the caller
    // asks for the bare measurement.
    std::wstring t = dimText ? dimText : mDim->text.c_str();
    if (t.empty()) {
        t = num;
    } else {
        // Only the first "<>" is replaced: "2x <>" with 12.5 gives "2x 12.5". Text without the
        // mark is shown as it stands, and the measurement does not appear.
        size_t at = t.find(L"<>");
        if (at != std::wstring::npos) t.replace(at, 2, num);
    }
    out = AcString(t.c_str());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::recomputeDimBlock(bool) {
    assertReadEnabled();
    mDim->blockCurrent = false;
    if (database() == nullptr || !isWriteEnabled()) return Acad::eOk; // remade on close
    // Whatever keeps the block from being rebuilt, the caller gets eNotOpenForWrite.
    return rebuildDimBlock() ? Acad::eOk : Acad::eNotOpenForWrite;
}

AcDbObjectId AcDbDimension::dimBlockId() const {
    return mDim->block;
}
Acad::ErrorStatus AcDbDimension::setDimBlockId(AcDbObjectId id) {
    assertWriteEnabled();
    mDim->block = id;
    // A block handed in is taken to show the present state, so closing the dimension does not
    // redraw it. A null id marks the picture as missing, and the next close makes one.
    mDim->blockCurrent = !id.isNull();
    return Acad::eOk;
}
bool AcDbDimension::isDimBlockCurrent() const {
    // An erased block counts as out of date even with the flag set, so rebuildDimBlock gets the
    // chance to bring it back.
    return mDim->blockCurrent && !mDim->block.isNull() && !mDim->block.isErased();
}

Acad::ErrorStatus AcDbDimension::subClose() {
    // Rebuilds once for the changes made while the dimension was open. Erased dimensions need no
    // picture, and during undo or cancel the earlier state is being put back and must not be
    // overwritten. The rebuild comes before the base class closes the object, while it is still
    // open for write, and a failure does not stop the close.
    if (!isDimBlockCurrent() && isWriteEnabled() && database() && !isErased() && !isUndoing() &&
        !isCancelling())
        rebuildDimBlock();
    return AcDbEntity::subClose();
}

Acad::ErrorStatus AcDbDimension::subErase(bool erasing) {
    AcDbObject* b = nullptr;
    // The picture block is erased and brought back together with its dimension. It has to be
    // opened even when erased, or bringing the dimension back would not reach it.
    if (!mDim->block.isNull() && acdbOpenAcDbObject(b, mDim->block, AcDb::kForWrite, true) == Acad::eOk) {
        // Skips a block that already is in the wanted state.
        if (b->isErased() != erasing) b->erase(erasing);
        b->close();
    }
    return AcDbEntity::subErase(erasing);
}

// Puts the picture into the dimension's block (made when it has none or it
// was erased); false when the block or the block table cannot be opened for
// write (the block stays out of date and is remade at the next chance).
bool AcDbDimension::rebuildDimBlock() {
    AcDbDatabase* db = database();
    if (db == nullptr) return false;
    // The picture is the dimension's, whatever the layers of its pieces.
    db::LockedLayerWrites picture;
    AcDbBlockTableRecord* btr = nullptr;
    // The existing block is emptied and filled again rather than replaced, so its id stays the
    // same for whatever refers to it. An erased one is revived first.
    if (!mDim->block.isNull() && acdbOpenObject(btr, mDim->block, AcDb::kForWrite, true) == Acad::eOk) {
        if (btr->isErased()) btr->erase(false);
        for (const AcDbObjectId& id : btr->entityIds()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
            e->erase();
            e->close();
        }
    } else {
        AcDbBlockTable* bt = nullptr;
        if (db->getBlockTable(bt, AcDb::kForWrite) != Acad::eOk) return false;
        btr = new AcDbBlockTableRecord;
        // The leading asterisk makes this an anonymous block, the kind AutoCAD uses for dimension
        // pictures.
        btr->setName(L"*D");
        AcDbObjectId id;
        Acad::ErrorStatus es = bt->add(id, btr);
        // Closed before the status is looked at, so that the table does not stay open on either
        // path.
        bt->close();
        if (es != Acad::eOk) {
            // A record the table did not accept still belongs to this method. An accepted one
            // belongs to the database and is closed at the end instead.
            delete btr;
            return false;
        }
        mDim->block = id;
    }
    AcDbVoidPtrArray ents;
    // The status is not needed: a degenerate layout returns before adding anything, so the block
    // is left empty and still counts as current until the next change.
    buildPicture(ents, true);
    for (void* p : ents) {
        auto* e = static_cast<AcDbEntity*>(p);
        AcDbObjectId id;
        // Appending passes the entity to the database, so it is closed. When that fails it is
        // still ours and has to be deleted.
        if (btr->appendAcDbEntity(id, e) == Acad::eOk)
            e->close();
        else
            delete e;
    }
    btr->close();
    mDim->blockCurrent = true;
    // The block now shows the computed text place, so the place a file gave no longer applies.
    mDim->storedTextPos = false;
    return true;
}

Acad::ErrorStatus AcDbDimension::getDimBlockEntities(AcDbVoidPtrArray& set) const {
    // These entities are in no database; the caller owns them and has to delete or append them.
    return buildPicture(set, false);
}

// The picture with the dimension's properties, or as the block holds it:
// layer 0, linetype, lineweight and colour by block (DIMCLRx when set).
Acad::ErrorStatus AcDbDimension::buildPicture(AcDbVoidPtrArray& set, bool forBlock) const {
    // The layout methods decide the kind of picture: the base versions return false, and a class
    // that overrides one returns true. Whatever answers neither is drawn as a linear dimension.
    assertReadEnabled();
    AcGePoint3d centre, chord;
    double leader = 0;
    if (radialLayout(centre, chord, leader)) return buildRadialPicture(set, forBlock);
    AcGePoint3d vertex, a1, a2, arcAt;
    if (angularLayout(vertex, a1, a2, arcAt)) return buildAngularPicture(set, forBlock);
    AcGePoint3d x1, x2, onLine;
    AcGeVector3d dir;
    linearLayout(x1, x2, onLine, dir);
    // Happens for an aligned dimension whose two points coincide or differ only along the normal.
    if (dir.isZeroLength()) return Acad::eDegenerateGeometry;
    dir = dir.normal();
    const AcGeVector3d n = mDim->normal;
    // A scale of zero or less counts as 1. The sizes below are multiplied by it: DIMTXT 2.5 at
    // DIMSCALE 50 gives text 125 high.
    double s = dimscale() > 0 ? dimscale() : 1.0;
    double asz = dimasz() * s, exo = dimexo() * s, exe = dimexe() * s, txt = dimtxt() * s, gap = dimgap() * s;
    // Feet of the extension lines on the dimension line, from the
    // definition point (so that a dimension read back draws the same).
    AcGePoint3d p2 = definitionPoint(x2, onLine, dir);
    // With points (0,0) and (10,4), a line point (3,8) and dir along X, p2 is (10,8) and p1 is
    // (0,8). The dimension line then runs between these feet, not through the original points.
    AcGePoint3d p1 = p2 + dir * (x1 - p2).dotProduct(dir);
    auto add = [&](AcDbEntity* e, const AcCmColor& c) { addPictureEntity(this, set, forBlock, e, c); };
    AcCmColor clre = dimclre(), clrd = dimclrd(), clrt = dimclrt();
    // Extension lines: from DIMEXO off the point to DIMEXE beyond the line.
    for (int k = 0; k < 2; ++k) {
        const AcGePoint3d& x = k == 0 ? x1 : x2;
        const AcGePoint3d& p = k == 0 ? p1 : p2;
        AcGeVector3d u = p - x;
        // Also covers a point lying exactly on the line, where there would be no direction to
        // normalise.
        if (u.length() <= exo) continue; // the point lies on the dimension line
        u = u.normal();
        // For a point (0,0) with its foot at (0,8), an offset of 0.625 and an extension of 1.25,
        // the line runs from (0,0.625) to (0,9.25).
        add(new AcDbLine(x + u * exo, p + u * exe), clre);
    }
    add(new AcDbLine(p1, p2), clrd);
    // Arrows, tips on the extension lines, pointing out: closed filled, or
    // the arrow block (DIMBLK; DIMBLK1 and DIMBLK2 with DIMSAH) inserted at
    // the tip, scaled by the arrow size and turned along the way out (an
    // arrow block points to +X with its tip at its origin).
    AcGeVector3d along = p2 - p1;
    // Both points may share one foot, as when a rotated dimension measures across points that lie
    // square to it. Then there is no direction for arrows and none are drawn.
    if (!along.isZeroLength() && asz > 0) {
        along = along.normal();
        // Half the width of the arrow's base. The base is a third of the length: an arrow 3 long
        // is 1 wide.
        AcGeVector3d side = n.crossProduct(along) * (asz / 6);
        bool separate = dimsah();
        AcGeVector3d ox, oy;
        ge::arbitraryAxes(n, ox, oy);
        for (int k = 0; k < 2; ++k) {
            const AcGePoint3d& tip = k == 0 ? p1 : p2;
            // Points from the tip into the dimension line, so its negative is the way out. For a
            // line along X the first arrow block is turned by half a turn and the second not at
            // all.
            AcGeVector3d back = k == 0 ? along : -along;
            AcDbObjectId blk = separate ? (k == 0 ? dimblk1() : dimblk2()) : dimblk();
            if (!blk.isNull() && !blk.isErased()) {
                auto* ref = new AcDbBlockReference(tip, blk);
                ref->setNormal(n);
                ref->setRotation(std::atan2(-back.dotProduct(oy), -back.dotProduct(ox)));
                ref->setScaleFactors(AcGeScale3d(asz, asz, asz));
                add(ref, clrd);
                continue;
            }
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
    // A dimension text of "." suppresses the text.
    if (!shown.IsEmpty() && shown != L".") {
        AcGeVector3d read = dir;
        // Turns a direction that runs to the left, or straight down, the other way round, so that
        // the text is not upside down: (-1,0) becomes (1,0) and (0,-1) becomes (0,1). The
        // tolerance keeps a vertical line with a rounding error in x from being taken for one that
        // runs left.
        if (read.x < -ge::kRelTol || (std::fabs(read.x) <= ge::kRelTol && read.y < 0)) read = -read;
        // Taken after the turn, so "above" is the upper side of the text as it is read and not a
        // fixed side of the dimension line.
        AcGeVector3d up = n.crossProduct(read);
        double angle = std::atan2(read.y, read.x);
        if (dimtih()) angle = 0, up = AcGeVector3d(0, 1, 0);
        // A rotation set on the dimension wins over both the line's direction and DIMTIH. It
        // changes only the angle; the offset above the line stays as worked out.
        if (mDim->textRotation != 0) angle = mDim->textRotation;
        AcGePoint3d mid = p1 + (p2 - p1) / 2;
        // A user position goes before the computed place. With DIMTAD on, a gap of 0.625 and a
        // height of 2.5, the middle of the text sits 0.625 + 1.25 = 1.875 off the line.
        AcGePoint3d at = mDim->userTextPos ? mDim->textPos : dimtad() != 0 ? mid + up * (gap + txt / 2) : mid;
        auto* t = new AcDbText(at, shown.GetString(), dimtxsty(), txt, angle);
        t->setNormal(n);
        t->setHorizontalMode(AcDb::kTextMid);
        // textPosition reads this point back as the default text place, so it must hold the text's
        // middle. adjustAlignment comes last, as it works from the mode and the point set before
        // it.
        t->setAlignmentPoint(at);
        t->adjustAlignment();
        add(t, clrt);
    }
    return Acad::eOk;
}

// False sends buildPicture on to its next kind of layout; the arguments are left untouched.
bool AcDbDimension::radialLayout(AcGePoint3d&, AcGePoint3d&, double&) const {
    return false;
}

bool AcDbDimension::angularLayout(AcGePoint3d&, AcGePoint3d&, AcGePoint3d&, AcGePoint3d&) const {
    return false;
}

// The arc of an angular dimension (see dbdim.h) through its arc point about
// the vertex, between the two extension lines, with the angle in degrees
// at its middle; the properties as buildPicture gives them.
Acad::ErrorStatus AcDbDimension::buildAngularPicture(AcDbVoidPtrArray& set, bool forBlock) const {
    AcGePoint3d centre, x1, x2, arcAt;
    // The result is not tested, since buildPicture comes here only after the same call has
    // returned true.
    angularLayout(centre, x1, x2, arcAt);
    const AcGeVector3d n = mDim->normal;
    AcGeVector3d ox, oy;
    ge::arbitraryAxes(n, ox, oy);
    const AcGeVector3d v1 = x1 - centre, v2 = x2 - centre;
    const double radius = (arcAt - centre).length();
    // Without two directions and a radius there is no arc. Returning before anything is added
    // keeps the set free of half a picture.
    if (v1.isZeroLength() || v2.isZeroLength() || radius <= 0) return Acad::eDegenerateGeometry;
    auto angleOf = [&](const AcGeVector3d& v) { return std::atan2(v.dotProduct(oy), v.dotProduct(ox)); };
    // The smaller way from the first line to the second.
    double start = angleOf(v1), end = angleOf(v2);
    // Brings the difference into the range from -180 to 180 degrees. Lines at 170 and -170 degrees
    // differ by -340, which becomes 20, and the arc runs from 170 to 190.
    double sweep = std::remainder(end - start, 2 * kPi);
    // Arcs are drawn counterclockwise, so a negative way is drawn from the other line. From -170
    // to 170 degrees the way is -20; after the exchange the arc starts at 170 and sweeps 20.
    if (sweep < 0) std::swap(start, end), sweep = -sweep;
    const double s = dimscale() > 0 ? dimscale() : 1.0;
    const double exo = dimexo() * s, exe = dimexe() * s, txt = dimtxt() * s, gap = dimgap() * s;
    auto add = [&](AcDbEntity* e, const AcCmColor& c) { addPictureEntity(this, set, forBlock, e, c); };
    const AcCmColor clre = dimclre(), clrd = dimclrd(), clrt = dimclrt();
    for (const AcGeVector3d& v : {v1, v2}) {
        const AcGeVector3d u = v.normal();
        // An extension line is drawn only when the arc lies farther out than the point plus the
        // offset; otherwise the line would run back towards the vertex.
        if (v.length() + exo < radius) add(new AcDbLine(centre + v + u * exo, centre + u * (radius + exe)), clre);
    }
    auto* arc = new AcDbArc(centre, n, radius, start, start + sweep);
    add(arc, clrd);
    double value = 0;
    measurement(value);
    AcString shown;
    // An angular measurement is in radians, so it is turned into degrees here, before rounding to
    // DIMDEC places.
    formatMeasurement(shown, value * 180 / kPi);
    if (!shown.IsEmpty()) {
        const double mid = start + sweep / 2;
        const AcGeVector3d out = ox * std::cos(mid) + oy * std::sin(mid);
        const AcGePoint3d at =
            mDim->userTextPos ? mDim->textPos : centre + out * (radius + (dimtad() != 0 ? gap + txt / 2 : 0));
        // Square to the radius through the arc's middle: at the top of a circle, 90 degrees, the
        // text lies level.
        const double angle = mDim->textRotation != 0 ? mDim->textRotation : mid - kPi / 2;
        // "%%d" is the text control code for the degree sign.
        auto* t = new AcDbText(at, (std::wstring(shown.GetString()) + L"%%d").c_str(), dimtxsty(), txt, angle);
        t->setNormal(n);
        t->setHorizontalMode(AcDb::kTextMid);
        t->setAlignmentPoint(at);
        t->adjustAlignment();
        add(t, clrt);
    }
    return Acad::eOk;
}

// The leader of a radial dimension (see dbdim.h), with the properties as
// buildPicture gives them.
Acad::ErrorStatus AcDbDimension::buildRadialPicture(AcDbVoidPtrArray& set, bool forBlock) const {
    AcGePoint3d centre, chord;
    double leader = 0;
    radialLayout(centre, chord, leader);
    AcGeVector3d out = chord - centre;
    // A chord point on the centre gives no direction for the leader or the arrow, so nothing is
    // drawn.
    if (out.isZeroLength()) return Acad::eDegenerateGeometry;
    out = out.normal();
    const AcGeVector3d n = mDim->normal;
    const double s = dimscale() > 0 ? dimscale() : 1.0;
    const double asz = dimasz() * s, txt = dimtxt() * s;
    auto add = [&](AcDbEntity* e, const AcCmColor& c) { addPictureEntity(this, set, forBlock, e, c); };
    const AcCmColor clrd = dimclrd(), clrt = dimclrt();
    // A positive leader length carries the line on past the chord point; with zero or less it ends
    // there. Centre (0,0), chord point (10,0) and leader 4 give a line to (14,0).
    add(new AcDbLine(centre, leader > 0 ? chord + out * leader : chord), clrd);
    if (asz > 0) {
        const AcGeVector3d side = n.crossProduct(out) * (asz / 6);
        // The tip touches the chord point and the body lies on the centre's side, so the arrow
        // points outwards.
        const AcGePoint3d base = chord - out * asz;
        add(new AcDbSolid(chord, base + side, base - side), clrd);
    }
    double value = 0;
    measurement(value);
    AcString shown;
    formatMeasurement(shown, value);
    if (!shown.IsEmpty()) {
        // With a leader the text sits at its end, at (14,0) in the case above. Without one it sits
        // halfway along the radius, at (5,0).
        const AcGePoint3d end = leader != 0 ? chord + out * leader : centre + (chord - centre) / 2;
        const AcGePoint3d at = mDim->userTextPos ? mDim->textPos : end;
        const double angle = mDim->textRotation;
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
    // Measured on a fresh picture and not on the block, so the extents are right even while the
    // block is out of date.
    Acad::ErrorStatus es = getDimBlockEntities(ents);
    ext = AcDbExtents();
    for (void* p : ents) {
        auto* e = static_cast<AcDbEntity*>(p);
        AcDbExtents one;
        if (e->getGeomExtents(one) == Acad::eOk) ext.addExt(one);
        // Freed before the status is returned below, so the error path does not leak either.
        delete e;
    }
    if (es != Acad::eOk) return es;
    return ext.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}
Acad::ErrorStatus AcDbDimension::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d n = m * mDim->normal;
    // A matrix that flattens the normal to nothing is refused before any point has moved.
    if (n.isZeroLength()) return Acad::eCannotScaleNonUniformly;
    assertWriteEnabled();
    mDim->blockCurrent = false;
    // Must run while mDim->normal still holds the old value: the rotated dimension reads its
    // direction in the old plane and works out the new plane itself.
    transformPoints(m);
    mDim->textPos.transformBy(m);
    // Moves along with the dimension line's point, so that the comparison in dxfOutFields still
    // finds the two equal and the point read from the file is kept in use.
    mDim->defPoint.transformBy(m);
    for (Data::Kept& k : mDim->kept)
        if (isPointCode(k.code)) k.p.transformBy(m);
    mDim->normal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDimension::explode(AcDbVoidPtrArray& set) const {
    // The pieces carry the dimension's properties, not the by-block ones, as they are to stand on
    // their own.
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
    // The order and width of these fields are a contract with dwgInFields. A field added or moved
    // in one must change in the other. Each list is preceded by its length.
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
    f->writeInt32(static_cast<Adesk::Int32>(mDim->ids.size()));
    for (const auto& [code, id] : mDim->ids) {
        f->writeInt16(static_cast<Adesk::Int16>(code));
        f->writeHardPointerId(id);
    }
    f->writeHardPointerId(mDim->block);
    f->writeBool(mDim->storedTextPos);
    f->writeBool(mDim->defPointRead);
    f->writePoint3d(mDim->defPoint);
    f->writeInt32(static_cast<Adesk::Int32>(mDim->kept.size()));
    for (const Data::Kept& k : mDim->kept) {
        f->writeInt16(static_cast<Adesk::Int16>(k.code));
        f->writeBool(k.own);
        f->writePoint3d(k.p);
        f->writeDouble(k.v);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDimension::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    // Everything is read into a local copy and moved into place only at the end, so a failed read
    // leaves the earlier Data as it was.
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
    // The three passes read the real, integer and colour overrides, in the order dwgOutFields
    // writes them.
    for (int kind = 0; kind < 3; ++kind) {
        Adesk::Int32 count = 0;
        f->readInt32(&count);
        if (count < 0 || count > kMaxOverrides) {
            f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            return f->filerStatus();
        }
        // The status is checked on each turn, so that a stream that ends early stops the loop
        // instead of filling the map with empty values.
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
    Adesk::Int32 count = 0;
    f->readInt32(&count);
    if (count < 0 || count > kMaxOverrides) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    for (Adesk::Int32 i = 0; i < count && f->filerStatus() == Acad::eOk; ++i) {
        Adesk::Int16 code = 0;
        AcDbHardPointerId id;
        f->readInt16(&code);
        f->readHardPointerId(&id);
        d.ids[code] = id;
    }
    AcDbHardPointerId block;
    f->readHardPointerId(&block);
    // A copy (clone, another database) makes its own picture block; the
    // file and undo keep the one they name.
    AcDb::FilerType type = f->filerType();
    if (type == AcDb::kFileFiler || type == AcDb::kUndoFiler) d.block = block;
    // A block named by the stream is taken as showing the state just read. A copy has none, so it
    // counts as out of date and gets its own when it is closed.
    d.blockCurrent = !d.block.isNull();
    f->readBool(&d.storedTextPos);
    f->readBool(&d.defPointRead);
    f->readPoint3d(&d.defPoint);
    Adesk::Int32 kept = 0;
    f->readInt32(&kept);
    if (kept < 0 || kept > kMaxOverrides) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    for (Adesk::Int32 i = 0; i < kept && f->filerStatus() == Acad::eOk; ++i) {
        Data::Kept k;
        Adesk::Int16 code = 0;
        f->readInt16(&code);
        k.code = code;
        f->readBool(&k.own);
        f->readPoint3d(&k.p);
        f->readDouble(&k.v);
        d.kept.push_back(k);
    }
    if (f->filerStatus() == Acad::eOk) *mDim = std::move(d);
    return f->filerStatus();
}

// DXF: the DIMENSION groups (10 the definition point on the dimension line,
// 11 the text's middle, 70 the type with 128 for a user text position, 1 the
// text, 53 its rotation, 3 the style's name, 42 the measurement).
// 2 the picture block's name. Per-dimension overrides go in the "ACAD"
// extended data (see dimStyleOverrides), written by the file writer.
Acad::ErrorStatus AcDbDimension::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbDimension");
    // The block name is left out when there is no block or it is erased, so that the file does not
    // name a missing block.
    if (const auto* b = AcDbSymbolTableRecord::cast(dbimpl::peek(mDim->block)); b && !mDim->block.isErased())
        f->writeItem(2, b->name());
    AcGePoint3d x1, x2, onLine;
    AcGeVector3d dir;
    linearLayout(x1, x2, onLine, dir);
    // Radial and angular dimensions give a zero direction. For them the point goes out as it is:
    // the centre or the arc point.
    AcGePoint3d def = dir.isZeroLength() ? onLine : definitionPoint(x2, onLine, dir.normal());
    // The point of the file is written back exactly, as long as the line point has not moved away
    // from it. Projecting it could give another point on the same line.
    if (mDim->defPointRead && onLine.isEqualTo(mDim->defPoint, ge::kCurveTol)) def = mDim->defPoint;
    f->writeItem(10, def);
    // May build a temporary picture when the place is neither set by the user nor still valid from
    // a file.
    f->writeItem(11, textPosition());
    // A type code of 0 gives 32, or 160 when the user has placed the text.
    const int flags = dimTypeCode() | 32 | (mDim->userTextPos ? 128 : 0);
    const std::string* written = dbimpl::asWritten(this, 70, flags);
    f->writeInt16(70, static_cast<Adesk::Int16>(written ? std::stoi(*written) : flags));
    if (!mDim->text.empty()) f->writeItem(1, mDim->text.c_str());
    // DXF angles are in degrees, while the members hold radians; the readers convert back.
    if (mDim->textRotation != 0) f->writeItem(53, mDim->textRotation * 180 / kPi);
    double value = 0;
    measurement(value);
    f->writeItem(42, value);
    const AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(dbimpl::peek(mDim->style));
    // The group carries a name, so a dimension without a readable style is written under
    // "Standard".
    f->writeItem(3, r ? r->name() : L"Standard");
    writeKept(f, *mDim, false);
    if (!mDim->normal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mDim->normal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDimension::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbDimension")) return f->filerStatus();
    AcGePoint3d textMid;
    bool userPos = false, hasTextMid = false;
    // The object may have been read or used before, so the groups kept from an earlier read have
    // to go, or they would be written twice.
    mDim->kept.clear();
    mDim->defPointRead = false;
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 10:
            mDim->defPoint = pointOf(rb);
            mDim->defPointRead = true;
            return true;
        case 11:
            textMid = pointOf(rb);
            hasTextMid = true;
            return true;
        case 70:
            // Only the text position bit is taken from here; the kind of dimension comes from the
            // class itself.
            userPos = (rb.resval.rint & 128) != 0;
            // A file that does not say the picture block is this
            // dimension's alone (32) has its flags written back as they
            // were while the dimension's type and text position are those
            // read.
            if ((rb.resval.rint & 32) == 0)
                dbimpl::keepAsWritten(objectId(), 70, std::to_string(rb.resval.rint), rb.resval.rint | 32);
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
                // A name not found in the table leaves the style as it was.
                if (t->getAt(rb.resval.rstring, id) == Acad::eOk) mDim->style = id;
                t->close();
            }
            return true;
        }
        case 210:
            mDim->normal = pointOf(rb).asVector();
            return true;
        // Taken but not stored: the measurement is worked out from the points when needed.
        case 2:
        case 42:
            return true;
        default:
            return keep(*mDim, rb, false);
        }
    });
    // Set after the loop because the meaning of group 11 depends on group 70, and the two may come
    // in either order. Without the 128 bit the point is the default place that the file's picture
    // shows.
    mDim->textPos = textMid;
    mDim->userTextPos = userPos;
    mDim->storedTextPos = hasTextMid && !userPos;
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Rotated and aligned dimensions

AcDbRotatedDimension::AcDbRotatedDimension() = default;
AcDbRotatedDimension::AcDbRotatedDimension(double rotation, const AcGePoint3d& x1, const AcGePoint3d& x2,
                                           const AcGePoint3d& line, const wchar_t* text, AcDbObjectId style)
    : mX1(x1), mX2(x2), mLine(line), mRotation(rotation) {
    // The members of Data are reached directly here, as a new object has no picture to mark out of
    // date.
    mDim->text = text ? text : L"";
    mDim->style = style;
}
Acad::ErrorStatus AcDbRotatedDimension::setXLine1Point(const AcGePoint3d& p) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mX1 = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRotatedDimension::setXLine2Point(const AcGePoint3d& p) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mX2 = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRotatedDimension::setDimLinePoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mLine = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRotatedDimension::setRotation(double a) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    // In radians, measured from the X axis of the dimension's own plane.
    mRotation = a;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRotatedDimension::setOblique(double a) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mOblique = a;
    return Acad::eOk;
}
void AcDbRotatedDimension::linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                                        AcGeVector3d& dir) const {
    AcGeVector3d ox, oy;
    // The plane's X and Y axes follow from the normal by the arbitrary axis rule of DXF. With the
    // normal along Z they are the world axes, so a rotation of 90 degrees measures along Y.
    ge::arbitraryAxes(mDim->normal, ox, oy);
    x1 = mX1, x2 = mX2, onLine = mLine;
    dir = ox * std::cos(mRotation) + oy * std::sin(mRotation);
}
Acad::ErrorStatus AcDbRotatedDimension::measurement(double& value) const {
    AcGePoint3d x1, x2, on;
    AcGeVector3d dir;
    linearLayout(x1, x2, on, dir);
    // The distance along the line's direction only. Points (0,0) and (3,4) measure 3 at rotation 0
    // and 4 at 90 degrees. The absolute value makes the order of the points irrelevant, and
    // DIMLFAC converts to the units shown.
    value = std::fabs((x2 - x1).dotProduct(dir)) * dimlfac();
    return Acad::eOk;
}
void AcDbRotatedDimension::transformPoints(const AcGeMatrix3d& m) {
    AcGePoint3d x1, x2, on;
    AcGeVector3d dir;
    // The direction is taken before anything moves, and then carried through the matrix as a
    // vector.
    linearLayout(x1, x2, on, dir);
    AcGeVector3d d = m * dir;
    mX1.transformBy(m);
    mX2.transformBy(m);
    mLine.transformBy(m);
    AcGeVector3d n = (m * mDim->normal).normal();
    AcGeVector3d ox, oy;
    ge::arbitraryAxes(n, ox, oy);
    // The angle is measured again in the axes of the new plane. Turning the drawing by 30 degrees
    // about Z takes a rotation of 0 to 30 degrees. The length of d does not matter, so scaling
    // leaves the angle alone.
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
    // The base part goes first, as in dwgOutFields, and the members follow in the order they were
    // written.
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
    // The points and angles go out in the aligned part, followed by the marker of the rotated one.
    // Kept groups are written after that last marker, whichever of the two parts they were read
    // from.
    f->writeItem(100, L"AcDbAlignedDimension");
    f->writeItem(13, mX1);
    f->writeItem(14, mX2);
    f->writeItem(50, mRotation * 180 / kPi);
    if (mOblique != 0) f->writeItem(52, mOblique * 180 / kPi);
    f->writeItem(100, L"AcDbRotatedDimension");
    writeKept(f, *mDim, true);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRotatedDimension::dxfInFields(AcDbDxfFiler* f) {
    // The definition point (10) lies on the dimension line.
    AcDbDimension::dxfInFields(f);
    // Relies on the base part having been read just before. Group 10 is the only source for the
    // line point, as the part below does not carry it.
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
            return keep(*mDim, rb, true);
        }
    });
    // Other writers give the angles after the rotated dimension's own marker.
    if (!f->atSubclassData(L"AcDbRotatedDimension")) return f->filerStatus();
    // Angles found here replace those read from the aligned part above.
    readItems(f, [&](const resbuf& rb) {
        if (rb.restype == 50)
            mRotation = rb.resval.rreal * kPi / 180;
        else if (rb.restype == 52)
            mOblique = rb.resval.rreal * kPi / 180;
        else
            return keep(*mDim, rb, true);
        return true;
    });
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
    mDim->blockCurrent = false;
    mX1 = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& p) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mX2 = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mLine = p;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbAlignedDimension::setOblique(double a) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    mOblique = a;
    return Acad::eOk;
}
void AcDbAlignedDimension::linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                                        AcGeVector3d& dir) const {
    x1 = mX1, x2 = mX2, onLine = mLine;
    // Left at its natural length on purpose: measurement uses that length, while buildPicture and
    // dxfOutFields normalise it themselves.
    dir = mX2 - mX1;
    // Measured in the dimension's plane.
    dir -= mDim->normal * dir.dotProduct(mDim->normal);
}
Acad::ErrorStatus AcDbAlignedDimension::measurement(double& value) const {
    AcGePoint3d x1, x2, on;
    AcGeVector3d dir;
    linearLayout(x1, x2, on, dir);
    // The true distance within the dimension's plane: (0,0) and (3,4) measure 5. A height
    // difference along the normal does not count.
    value = dir.length() * dimlfac();
    return Acad::eOk;
}
void AcDbAlignedDimension::transformPoints(const AcGeMatrix3d& m) {
    // No angle has to be mended here, as the direction is worked out from the points each time.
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
    // Written only when set; a file without group 52 leaves the member as it is on reading.
    if (mOblique != 0) f->writeItem(52, mOblique * 180 / kPi);
    writeKept(f, *mDim, true);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAlignedDimension::dxfInFields(AcDbDxfFiler* f) {
    AcDbDimension::dxfInFields(f);
    // The line point is not written in the aligned part; it comes from group 10 of the base part.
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
            return keep(*mDim, rb, true);
        }
    });
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Radial dimensions

AcDbRadialDimension::AcDbRadialDimension() = default;
AcDbRadialDimension::AcDbRadialDimension(const AcGePoint3d& center, const AcGePoint3d& chordPoint,
                                         double leaderLength, const wchar_t* text, AcDbObjectId style)
    : mCenter(center), mChord(chordPoint), mLeader(leaderLength) {
    mDim->text = text ? text : L"";
    mDim->style = style;
}
// A change of a point or length: the picture is out of date.
template <class T> Acad::ErrorStatus AcDbRadialDimension::changeLayout(T& member, const T& value) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    member = value;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbRadialDimension::setCenter(const AcGePoint3d& p) {
    return changeLayout(mCenter, p);
}
Acad::ErrorStatus AcDbRadialDimension::setChordPoint(const AcGePoint3d& p) {
    return changeLayout(mChord, p);
}
Acad::ErrorStatus AcDbRadialDimension::setLeaderLength(double length) {
    return changeLayout(mLeader, length);
}
// No linear layout: the definition point is the centre.
void AcDbRadialDimension::linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                                       AcGeVector3d& dir) const {
    x1 = x2 = onLine = mCenter;
    // The zero direction tells dxfOutFields not to project but to write the centre as group 10.
    dir = AcGeVector3d(0, 0, 0);
}
bool AcDbRadialDimension::radialLayout(AcGePoint3d& centre, AcGePoint3d& chordPoint, double& leaderLength) const {
    centre = mCenter;
    chordPoint = mChord;
    leaderLength = mLeader;
    // True makes buildPicture draw the radial picture and not look at linearLayout.
    return true;
}
Acad::ErrorStatus AcDbRadialDimension::measurement(double& value) const {
    // The radius times DIMLFAC. The leader length does not enter into it.
    value = (mChord - mCenter).length() * dimlfac();
    return Acad::eOk;
}
void AcDbRadialDimension::transformPoints(const AcGeMatrix3d& m) {
    mCenter.transformBy(m);
    mChord.transformBy(m);
    // The leader is a bare length and does not move with the points, so it has to follow the
    // matrix's scale by itself.
    mLeader *= m.scale();
}
Acad::ErrorStatus AcDbRadialDimension::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbDimension::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writePoint3d(mChord);
    f->writeDouble(mLeader);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRadialDimension::dwgInFields(AcDbDwgFiler* f) {
    AcDbDimension::dwgInFields(f);
    f->readPoint3d(&mCenter);
    f->readPoint3d(&mChord);
    f->readDouble(&mLeader);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRadialDimension::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbDimension::dxfOutFields(f);
    f->writeItem(100, L"AcDbRadialDimension");
    // The centre is missing here because the base part has already written it as group 10.
    f->writeItem(15, mChord);
    f->writeItem(40, mLeader);
    writeKept(f, *mDim, true);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRadialDimension::dxfInFields(AcDbDxfFiler* f) {
    AcDbDimension::dxfInFields(f);
    // The counterpart of linearLayout: group 10 of a radial dimension is its centre.
    mCenter = mDim->defPoint;
    if (!f->atSubclassData(L"AcDbRadialDimension")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 15:
            mChord = pointOf(rb);
            return true;
        case 40:
            mLeader = rb.resval.rreal;
            return true;
        default:
            return keep(*mDim, rb, true);
        }
    });
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Three-point angular dimensions

AcDb3PointAngularDimension::AcDb3PointAngularDimension() = default;
AcDb3PointAngularDimension::AcDb3PointAngularDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point,
                                                       const AcGePoint3d& xLine2Point, const AcGePoint3d& arcPoint,
                                                       const wchar_t* text, AcDbObjectId style)
    : mCentre(centerPoint), mX1(xLine1Point), mX2(xLine2Point), mArc(arcPoint) {
    mDim->text = text ? text : L"";
    mDim->style = style;
}
// A change of a point: the picture is out of date.
Acad::ErrorStatus AcDb3PointAngularDimension::changeLayout(AcGePoint3d& member, const AcGePoint3d& value) {
    assertWriteEnabled();
    mDim->blockCurrent = false;
    member = value;
    return Acad::eOk;
}
Acad::ErrorStatus AcDb3PointAngularDimension::setCenterPoint(const AcGePoint3d& p) {
    return changeLayout(mCentre, p);
}
Acad::ErrorStatus AcDb3PointAngularDimension::setXLine1Point(const AcGePoint3d& p) {
    return changeLayout(mX1, p);
}
Acad::ErrorStatus AcDb3PointAngularDimension::setXLine2Point(const AcGePoint3d& p) {
    return changeLayout(mX2, p);
}
Acad::ErrorStatus AcDb3PointAngularDimension::setArcPoint(const AcGePoint3d& p) {
    return changeLayout(mArc, p);
}
// No linear layout: the definition point is the arc point.
void AcDb3PointAngularDimension::linearLayout(AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& onLine,
                                              AcGeVector3d& dir) const {
    x1 = x2 = onLine = mArc;
    // As with radial dimensions, the zero direction makes group 10 go out unprojected, here as the
    // arc point.
    dir = AcGeVector3d(0, 0, 0);
}
bool AcDb3PointAngularDimension::angularLayout(AcGePoint3d& centre, AcGePoint3d& x1, AcGePoint3d& x2,
                                               AcGePoint3d& arcPoint) const {
    centre = mCentre;
    x1 = mX1;
    x2 = mX2;
    arcPoint = mArc;
    return true;
}
Acad::ErrorStatus AcDb3PointAngularDimension::measurement(double& value) const {
    const AcGeVector3d a = mX1 - mCentre, b = mX2 - mCentre;
    // The value is left unset here, which is why the callers in this file start it at 0.
    if (a.isZeroLength() || b.isZeroLength()) return Acad::eDegenerateGeometry;
    // The angle between the two lines in radians, from 0 to 180 degrees, the same smaller way that
    // buildAngularPicture draws. DIMLFAC scales lengths and is not applied.
    value = a.angleTo(b);
    return Acad::eOk;
}
void AcDb3PointAngularDimension::transformPoints(const AcGeMatrix3d& m) {
    // Moving the four points is enough, since radius and angles are worked out from them when the
    // picture is built.
    mCentre.transformBy(m);
    mX1.transformBy(m);
    mX2.transformBy(m);
    mArc.transformBy(m);
}
Acad::ErrorStatus AcDb3PointAngularDimension::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbDimension::dwgOutFields(f);
    f->writePoint3d(mCentre);
    f->writePoint3d(mX1);
    f->writePoint3d(mX2);
    f->writePoint3d(mArc);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3PointAngularDimension::dwgInFields(AcDbDwgFiler* f) {
    AcDbDimension::dwgInFields(f);
    f->readPoint3d(&mCentre);
    f->readPoint3d(&mX1);
    f->readPoint3d(&mX2);
    f->readPoint3d(&mArc);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3PointAngularDimension::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbDimension::dxfOutFields(f);
    f->writeItem(100, L"AcDb3PointAngularDimension");
    f->writeItem(13, mX1);
    f->writeItem(14, mX2);
    // Group 15 is the vertex here, whereas in a radial dimension it is the chord point. The arc
    // point is already out as group 10.
    f->writeItem(15, mCentre);
    writeKept(f, *mDim, true);
    return f->filerStatus();
}
Acad::ErrorStatus AcDb3PointAngularDimension::dxfInFields(AcDbDxfFiler* f) {
    AcDbDimension::dxfInFields(f);
    // Takes the arc point from the base part, so that part must have been read first.
    mArc = mDim->defPoint;
    if (!f->atSubclassData(L"AcDb3PointAngularDimension")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 13:
            mX1 = pointOf(rb);
            return true;
        case 14:
            mX2 = pointOf(rb);
            return true;
        case 15:
            mCentre = pointOf(rb);
            return true;
        default:
            return keep(*mDim, rb, true);
        }
    });
    return f->filerStatus();
}
