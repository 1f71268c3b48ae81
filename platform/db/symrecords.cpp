#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "dxfitems.h"

#include <cmath>
#include <cwchar>
#include <map>
#include <vector>

namespace {
using dxfimpl::readItems;
bool takeName(AcDbSymbolTableRecord* rec, const resbuf& rb) {
    if (rb.restype != 2) return false;
    const wchar_t* n = rb.resval.rstring ? rb.resval.rstring : L"";
    if (dbimpl::acceptedSymbolName(n) || n[0] == L'*') rec->setName(n);
    return true;
}
using dxfimpl::pointOf;
} // namespace

// ---------------------------------------------------------------------------
// Text styles

ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, STYLE, "Host Classes")

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
void AcDbTextStyleTableRecord::setIsShapeFile(bool shape) {
    assertWriteEnabled();
    mFlags = static_cast<Adesk::Int16>(shape ? (mFlags | 1) : (mFlags & ~1));
}
void AcDbTextStyleTableRecord::setIsVertical(bool v) {
    assertWriteEnabled();
    mFlags = static_cast<Adesk::Int16>(v ? (mFlags | 4) : (mFlags & ~4));
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
    if (size < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    mSize = size;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double x) {
    if (!(x > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mXScale = x;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double a) {
    assertWriteEnabled();
    mOblique = a;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double s) {
    assertWriteEnabled();
    mPriorSize = s;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(wchar_t*& name) const {
    name = acutNewString(mFile.GetString());
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const wchar_t* name) {
    assertWriteEnabled();
    mFile = name ? name : L"";
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(wchar_t*& name) const {
    name = acutNewString(mBigFont.GetString());
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const wchar_t* name) {
    assertWriteEnabled();
    mBigFont = name ? name : L"";
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const wchar_t* typeface, bool bold, bool italic,
                                                    int charset, int pitch) {
    assertWriteEnabled();
    mTypeface = typeface ? typeface : L"";
    mBold = bold;
    mItalic = italic;
    mCharset = charset;
    mPitch = pitch;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::font(wchar_t*& typeface, bool& bold, bool& italic, int& charset,
                                                 int& pitch) const {
    typeface = acutNewString(mTypeface.GetString());
    bold = mBold;
    italic = mItalic;
    charset = mCharset;
    pitch = mPitch;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writeDouble(mSize);
    f->writeDouble(mXScale);
    f->writeDouble(mOblique);
    f->writeDouble(mPriorSize);
    f->writeUInt8(mGenFlags);
    f->writeString(mFile.GetString());
    f->writeString(mBigFont.GetString());
    f->writeString(mTypeface.GetString());
    f->writeBool(mBold);
    f->writeBool(mItalic);
    f->writeInt32(mCharset);
    f->writeInt32(mPitch);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readDouble(&mSize);
    f->readDouble(&mXScale);
    f->readDouble(&mOblique);
    f->readDouble(&mPriorSize);
    f->readUInt8(&mGenFlags);
    f->readString(mFile);
    f->readString(mBigFont);
    f->readString(mTypeface);
    f->readBool(&mBold);
    f->readBool(&mItalic);
    Adesk::Int32 c = 0, p = 0;
    f->readInt32(&c);
    f->readInt32(&p);
    mCharset = c;
    mPitch = p;
    return f->filerStatus();
}
Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbSymbolTableRecord::dxfOutFields(f);
    f->writeItem(100, L"AcDbTextStyleTableRecord");
    f->writeItem(2, name());
    f->writeInt16(70, mFlags);
    f->writeItem(40, mSize);
    f->writeItem(41, mXScale);
    f->writeItem(50, mOblique);
    f->writeInt16(71, mGenFlags);
    f->writeItem(42, mPriorSize);
    f->writeItem(3, mFile.GetString());
    f->writeItem(4, mBigFont.GetString());
    if (!mTypeface.IsEmpty()) {
        resbuf head{};
        head.restype = 1001;
        head.resval.rstring = const_cast<wchar_t*>(L"ACAD");
        f->writeResBuf(head);
        f->writeItem(1000, mTypeface.GetString());
        Adesk::Int32 flags =
            (mBold ? 0x2000000 : 0) | (mItalic ? 0x1000000 : 0) | ((mCharset & 0xFF) << 8) | (mPitch & 0xFF);
        f->writeInt32(1071, flags);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbSymbolTableRecord::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbTextStyleTableRecord")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        if (takeName(this, rb)) return true;
        switch (rb.restype) {
        case 70:
            mFlags = rb.resval.rint;
            return true;
        case 40:
            mSize = rb.resval.rreal;
            return true;
        case 41:
            mXScale = rb.resval.rreal;
            return true;
        case 50:
            mOblique = rb.resval.rreal;
            return true;
        case 71:
            mGenFlags = static_cast<Adesk::UInt8>(rb.resval.rint);
            return true;
        case 42:
            mPriorSize = rb.resval.rreal;
            return true;
        case 3:
            mFile = rb.resval.rstring ? rb.resval.rstring : L"";
            return true;
        case 4:
            mBigFont = rb.resval.rstring ? rb.resval.rstring : L"";
            return true;
        default:
            return false;
        }
    });
    // The TrueType typeface, filed after the class data as the ACAD
    // application's face name (1000) and flags (1071).
    resbuf rb{};
    if (f->readResBuf(&rb) != Acad::eOk) return f->filerStatus();
    if (rb.restype != 1001 || rb.resval.rstring == nullptr || std::wcscmp(rb.resval.rstring, L"ACAD") != 0) {
        f->pushBackItem();
        return f->filerStatus();
    }
    AcString face;
    Adesk::Int32 flags = 0;
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 1000) {
            face = rb.resval.rstring ? rb.resval.rstring : L"";
        } else if (rb.restype == 1071) {
            flags = rb.resval.rlong;
        } else {
            f->pushBackItem();
            break;
        }
    }
    mTypeface = face;
    mBold = (flags & 0x2000000) != 0;
    mItalic = (flags & 0x1000000) != 0;
    mCharset = (flags >> 8) & 0xFF;
    mPitch = flags & 0xFF;
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Linetypes

struct AcDbLinetypeTableRecord::Pattern {
    AcString comments;
    double length = 0;
    std::vector<double> dashes;
    bool scaledToFit = false;
};

ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, LTYPE, "Host Classes")

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() : mPattern(new Pattern) {}
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() {
    delete mPattern;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::comments(wchar_t*& s) const {
    s = acutNewString(mPattern->comments.GetString());
    return Acad::eOk;
}
const wchar_t* AcDbLinetypeTableRecord::comments() const {
    return mPattern->comments.GetString();
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const wchar_t* s) {
    assertWriteEnabled();
    mPattern->comments = s ? s : L"";
    return Acad::eOk;
}
double AcDbLinetypeTableRecord::patternLength() const {
    return mPattern->length;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double len) {
    if (len < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    mPattern->length = len;
    return Acad::eOk;
}
int AcDbLinetypeTableRecord::numDashes() const {
    return static_cast<int>(mPattern->dashes.size());
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count) {
    if (count < 0 || count > 12) return Acad::eInvalidInput;
    assertWriteEnabled();
    mPattern->dashes.resize(static_cast<size_t>(count), 0.0);
    return Acad::eOk;
}
double AcDbLinetypeTableRecord::dashLengthAt(int i) const {
    return i >= 0 && i < numDashes() ? mPattern->dashes[static_cast<size_t>(i)] : 0.0;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int i, double v) {
    if (i < 0 || i >= numDashes()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mPattern->dashes[static_cast<size_t>(i)] = v;
    return Acad::eOk;
}
bool AcDbLinetypeTableRecord::isScaledToFit() const {
    return mPattern->scaledToFit;
}
void AcDbLinetypeTableRecord::setIsScaledToFit(bool v) {
    assertWriteEnabled();
    mPattern->scaledToFit = v;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writeString(mPattern->comments.GetString());
    f->writeDouble(mPattern->length);
    f->writeBool(mPattern->scaledToFit);
    f->writeInt32(numDashes());
    for (double d : mPattern->dashes)
        f->writeDouble(d);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readString(mPattern->comments);
    f->readDouble(&mPattern->length);
    f->readBool(&mPattern->scaledToFit);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    if (n < 0 || n > 12) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    mPattern->dashes.assign(static_cast<size_t>(n), 0.0);
    for (auto& d : mPattern->dashes)
        f->readDouble(&d);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbSymbolTableRecord::dxfOutFields(f);
    f->writeItem(100, L"AcDbLinetypeTableRecord");
    f->writeItem(2, name());
    f->writeInt16(70, mFlags);
    f->writeItem(3, mPattern->comments.GetString());
    f->writeInt16(72, 65);
    f->writeInt16(73, static_cast<Adesk::Int16>(numDashes()));
    f->writeItem(40, mPattern->length);
    for (double d : mPattern->dashes) {
        f->writeItem(49, d);
        f->writeInt16(74, 0);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLinetypeTableRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbSymbolTableRecord::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbLinetypeTableRecord")) return f->filerStatus();
    mPattern->dashes.clear();
    readItems(f, [&](const resbuf& rb) {
        if (takeName(this, rb)) return true;
        switch (rb.restype) {
        case 70:
            mFlags = rb.resval.rint;
            return true;
        case 3:
            mPattern->comments = rb.resval.rstring ? rb.resval.rstring : L"";
            return true;
        case 40:
            mPattern->length = rb.resval.rreal;
            return true;
        case 49:
            if (mPattern->dashes.size() < 12) mPattern->dashes.push_back(rb.resval.rreal);
            return true;
        case 72:
        case 73:
        case 74:
        case 75:
        case 44:
        case 45:
        case 46:
        case 50:
        case 9:
        case 340:
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}

namespace {
const AcDbLinetypeDefinition kCatalogue[] = {
    {L"BORDER", L"Border __ __ . __ __ . __ __ . __ __ . __ __ .", 6, {12.7, -6.35, 12.7, -6.35, 0, -6.35}},
    {L"CENTER", L"Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", 4, {31.75, -6.35, 6.35, -6.35}},
    {L"DASHDOT", L"Dash dot __ . __ . __ . __ . __ . __ . __ . __", 4, {12.7, -6.35, 0, -6.35}},
    {L"DASHED", L"Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", 2, {12.7, -6.35}},
    {L"DIVIDE", L"Divide ____ . . ____ . . ____ . . ____ . . ____", 6, {12.7, -6.35, 0, -6.35, 0, -6.35}},
    {L"DOT", L"Dot . . . . . . . . . . . . . . . . . . . . . . . .", 2, {0, -6.35}},
    {L"HIDDEN", L"Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ __", 2, {6.35, -3.175}},
    {L"PHANTOM",
     L"Phantom ______  __  __  ______  __  __  ______",
     6,
     {31.75, -6.35, 6.35, -6.35, 6.35, -6.35}},
    {L"ACAD_ISO02W100", L"ISO dash __ __ __ __ __ __ __ __ __ __ __ __ __", 2, {12, -3}},
    {L"ACAD_ISO03W100", L"ISO dash space __    __    __    __    __    __", 2, {12, -18}},
    {L"ACAD_ISO04W100", L"ISO long-dash dot ____ . ____ . ____ . ____ . _", 4, {24, -3, 0, -3}},
    {L"ACAD_ISO10W100", L"ISO dash dot __ . __ . __ . __ . __ . __ . __ .", 4, {12, -3, 0, -3}},
};
} // namespace

int acdbLinetypeCatalogueSize() {
    return static_cast<int>(sizeof kCatalogue / sizeof kCatalogue[0]);
}
const AcDbLinetypeDefinition* acdbLinetypeCatalogue() {
    return kCatalogue;
}

Acad::ErrorStatus acdbLoadLinetype(AcDbDatabase* db, const wchar_t* name, AcDbObjectId* id) {
    if (db == nullptr || name == nullptr) return Acad::eInvalidInput;
    const AcDbLinetypeDefinition* def = nullptr;
    for (const auto& d : kCatalogue)
        if (dbimpl::fold(d.name) == dbimpl::fold(name)) def = &d;
    AcDbLinetypeTable* table = nullptr;
    Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbObjectId existing;
    if (table->getAt(name, existing) == Acad::eOk) {
        table->close();
        if (id) *id = existing;
        return Acad::eOk;
    }
    if (def == nullptr) {
        table->close();
        return Acad::eKeyNotFound;
    }
    auto* rec = new AcDbLinetypeTableRecord;
    rec->setName(def->name);
    rec->setComments(def->description);
    rec->setNumDashes(def->numDashes);
    double len = 0;
    for (int i = 0; i < def->numDashes; ++i) {
        rec->setDashLengthAt(i, def->dashes[i]);
        len += def->dashes[i] < 0 ? -def->dashes[i] : def->dashes[i];
    }
    rec->setPatternLength(len);
    AcDbObjectId newId;
    es = table->add(newId, rec);
    if (es != Acad::eOk)
        delete rec;
    else
        rec->close();
    table->close();
    if (id) *id = newId;
    return es;
}

// ---------------------------------------------------------------------------
// Dimension styles: variables by DXF group code.

struct AcDbDimStyleTableRecord::Vars {
    std::map<int, double> reals;
    std::map<int, int> ints;
    std::map<int, AcDbObjectId> ids;
    std::map<int, AcCmColor> colors;
};

ACRX_DXF_DEFINE_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, DIMSTYLE, "Host Classes")

namespace {
// DXF codes of the DIMSTYLE record.
enum {
    kDimscale = 40,
    kDimasz = 41,
    kDimexo = 42,
    kDimexe = 44,
    kDimtxt = 140,
    kDimgap = 147,
    kDimlfac = 144,
    kDimtih = 73,
    kDimtoh = 74,
    kDimtad = 77,
    kDimzin = 78,
    kDimclrd = 176,
    kDimclre = 177,
    kDimclrt = 178,
    kDimadec = 179,
    kDimdec = 271,
    kDimtxsty = 340,
    kDimblk = 342,
    kDimblk1 = 343,
    kDimblk2 = 344,
    kDimsah = 173
};
} // namespace

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() : mVars(new Vars) {
    mVars->reals = {{kDimscale, 1.0}, {kDimasz, 2.5},   {kDimexo, 0.625}, {kDimexe, 1.25},
                    {kDimtxt, 2.5},   {kDimgap, 0.625}, {kDimlfac, 1.0}};
    mVars->ints = {{kDimtih, 0}, {kDimtoh, 0}, {kDimtad, 1}, {kDimzin, 8}, {kDimadec, 0}, {kDimdec, 2}};
    AcCmColor byBlock;
    byBlock.setColorIndex(0);
    mVars->colors = {{kDimclrd, byBlock}, {kDimclre, byBlock}, {kDimclrt, byBlock}};
}
AcDbDimStyleTableRecord::~AcDbDimStyleTableRecord() {
    delete mVars;
}

double AcDbDimStyleTableRecord::realVar(int code) const {
    auto it = mVars->reals.find(code);
    return it == mVars->reals.end() ? 0.0 : it->second;
}
Acad::ErrorStatus AcDbDimStyleTableRecord::setRealVar(int code, double v) {
    assertWriteEnabled();
    mVars->reals[code] = v;
    return Acad::eOk;
}
int AcDbDimStyleTableRecord::intVar(int code) const {
    auto it = mVars->ints.find(code);
    return it == mVars->ints.end() ? 0 : it->second;
}
Acad::ErrorStatus AcDbDimStyleTableRecord::setIntVar(int code, int v) {
    assertWriteEnabled();
    mVars->ints[code] = v;
    return Acad::eOk;
}

#define DIM_REAL(GET, SET, CODE)                                                                             \
    double AcDbDimStyleTableRecord::GET() const {                                                            \
        return realVar(CODE);                                                                                \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDimStyleTableRecord::SET(double v) {                                               \
        if (v < 0 && CODE != kDimexo) return Acad::eInvalidInput;                                            \
        return setRealVar(CODE, v);                                                                          \
    }
#define DIM_INT(TYPE, GET, SET, CODE)                                                                        \
    TYPE AcDbDimStyleTableRecord::GET() const {                                                              \
        return static_cast<TYPE>(intVar(CODE));                                                              \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDimStyleTableRecord::SET(TYPE v) {                                                 \
        return setIntVar(CODE, static_cast<int>(v));                                                         \
    }
#define DIM_COLOR(GET, SET, CODE)                                                                            \
    AcCmColor AcDbDimStyleTableRecord::GET() const {                                                         \
        return mVars->colors[CODE];                                                                          \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDimStyleTableRecord::SET(const AcCmColor& v) {                                     \
        assertWriteEnabled();                                                                                \
        mVars->colors[CODE] = v;                                                                             \
        return Acad::eOk;                                                                                    \
    }
#define DIM_ID(GET, SET, CODE)                                                                               \
    AcDbObjectId AcDbDimStyleTableRecord::GET() const {                                                      \
        auto it = mVars->ids.find(CODE);                                                                     \
        return it == mVars->ids.end() ? AcDbObjectId() : it->second;                                         \
    }                                                                                                        \
    Acad::ErrorStatus AcDbDimStyleTableRecord::SET(AcDbObjectId v) {                                         \
        assertWriteEnabled();                                                                                \
        mVars->ids[CODE] = v;                                                                                \
        return Acad::eOk;                                                                                    \
    }
DIM_REAL(dimtxt, setDimtxt, kDimtxt)
DIM_REAL(dimasz, setDimasz, kDimasz)
DIM_REAL(dimgap, setDimgap, kDimgap)
DIM_REAL(dimexo, setDimexo, kDimexo)
DIM_REAL(dimexe, setDimexe, kDimexe)
DIM_REAL(dimscale, setDimscale, kDimscale)
DIM_REAL(dimlfac, setDimlfac, kDimlfac)
DIM_INT(int, dimtad, setDimtad, kDimtad)
DIM_INT(bool, dimtih, setDimtih, kDimtih)
DIM_INT(bool, dimtoh, setDimtoh, kDimtoh)
DIM_INT(int, dimdec, setDimdec, kDimdec)
DIM_INT(int, dimadec, setDimadec, kDimadec)
DIM_INT(int, dimzin, setDimzin, kDimzin)
DIM_COLOR(dimclrd, setDimclrd, kDimclrd)
DIM_COLOR(dimclre, setDimclre, kDimclre)
DIM_COLOR(dimclrt, setDimclrt, kDimclrt)
DIM_ID(dimtxsty, setDimtxsty, kDimtxsty)
DIM_ID(dimblk, setDimblk, kDimblk)
DIM_ID(dimblk1, setDimblk1, kDimblk1)
DIM_ID(dimblk2, setDimblk2, kDimblk2)
DIM_INT(bool, dimsah, setDimsah, kDimsah)

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writeInt32(static_cast<Adesk::Int32>(mVars->reals.size()));
    for (auto& [c, v] : mVars->reals) {
        f->writeInt16(static_cast<Adesk::Int16>(c));
        f->writeDouble(v);
    }
    f->writeInt32(static_cast<Adesk::Int32>(mVars->ints.size()));
    for (auto& [c, v] : mVars->ints) {
        f->writeInt16(static_cast<Adesk::Int16>(c));
        f->writeInt32(v);
    }
    f->writeInt32(static_cast<Adesk::Int32>(mVars->ids.size()));
    for (auto& [c, v] : mVars->ids) {
        f->writeInt16(static_cast<Adesk::Int16>(c));
        f->writeHardPointerId(v);
    }
    f->writeInt32(static_cast<Adesk::Int32>(mVars->colors.size()));
    for (auto& [c, v] : mVars->colors) {
        f->writeInt16(static_cast<Adesk::Int16>(c));
        v.dwgOut(f);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    auto count = [&]() {
        Adesk::Int32 n = 0;
        f->readInt32(&n);
        return n < 0 || n > 1000 ? 0 : n;
    };
    Adesk::Int16 c = 0;
    mVars->reals.clear();
    for (int i = count(); i > 0; --i) {
        double v = 0;
        f->readInt16(&c);
        f->readDouble(&v);
        mVars->reals[c] = v;
    }
    mVars->ints.clear();
    for (int i = count(); i > 0; --i) {
        Adesk::Int32 v = 0;
        f->readInt16(&c);
        f->readInt32(&v);
        mVars->ints[c] = v;
    }
    mVars->ids.clear();
    for (int i = count(); i > 0; --i) {
        AcDbHardPointerId v;
        f->readInt16(&c);
        f->readHardPointerId(&v);
        mVars->ids[c] = v;
    }
    mVars->colors.clear();
    for (int i = count(); i > 0; --i) {
        AcCmColor v;
        f->readInt16(&c);
        v.dwgIn(f);
        mVars->colors[c] = v;
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDimStyleTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbSymbolTableRecord::dxfOutFields(f);
    f->writeItem(100, L"AcDbDimStyleTableRecord");
    f->writeItem(2, name());
    f->writeInt16(70, mFlags);
    for (auto& [c, v] : mVars->reals)
        f->writeItem(c, v);
    for (auto& [c, v] : mVars->ints)
        f->writeInt16(c, static_cast<Adesk::Int16>(v));
    for (auto& [c, v] : mVars->colors)
        f->writeInt16(c, static_cast<Adesk::Int16>(v.colorIndex()));
    for (auto& [c, v] : mVars->ids)
        f->writeItem(c, v);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDimStyleTableRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbSymbolTableRecord::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbDimStyleTableRecord")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        if (takeName(this, rb)) return true;
        int c = rb.restype;
        if (c == 70) {
            mFlags = rb.resval.rint;
            return true;
        }
        if (c >= 1000 || c == 0) return false;
        switch (acdbGroupCodeToType(c)) {
        case AcDb::kDwgReal:
            mVars->reals[c] = rb.resval.rreal;
            return true;
        case AcDb::kDwgInt16:
            if (c >= 176 && c <= 178) {
                AcCmColor col;
                col.setColorIndex(static_cast<Adesk::UInt16>(rb.resval.rint));
                mVars->colors[c] = col;
            } else {
                mVars->ints[c] = rb.resval.rint;
            }
            return true;
        case AcDb::kDwgHardPointerId: {
            AcDbObjectId id;
            acdbGetObjectId(id, rb.resval.rlname);
            mVars->ids[c] = id;
            return true;
        }
        case AcDb::kDwgText:
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Registered applications

ACRX_DXF_DEFINE_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, APPID, "Host Classes")
AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;

bool acdbRegApp(const wchar_t* appName, AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || !dbimpl::validSymbolName(appName)) return false;
    AcDbRegAppTable* t = nullptr;
    // A known application only reads the table: writers of extended data
    // register their application at every write, and a table opened for
    // write is copied for undo.
    if (db->getRegAppTable(t, AcDb::kForRead) == Acad::eOk) {
        const bool known = t->has(appName);
        t->close();
        if (known) return true;
    }
    if (db->getRegAppTable(t, AcDb::kForWrite) != Acad::eOk) return false;
    bool ok = true;
    if (!t->has(appName)) {
        auto* rec = new AcDbRegAppTableRecord;
        rec->setName(appName);
        if (t->add(rec) == Acad::eOk)
            rec->close();
        else {
            delete rec;
            ok = false;
        }
    }
    t->close();
    return ok;
}

// ---------------------------------------------------------------------------
// Views, viewports, UCS

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)
ACRX_DXF_DEFINE_MEMBERS(AcDbViewTableRecord, AcDbAbstractViewTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, VIEW, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, VPORT, "Host Classes")
ACRX_DXF_DEFINE_MEMBERS(AcDbUCSTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, UCS, "Host Classes")

AcDbViewTableRecord::AcDbViewTableRecord() = default;
void AcDbViewTableRecord::setIsPaperspaceView(bool p) {
    assertWriteEnabled();
    mFlags = static_cast<Adesk::Int16>(p ? (mFlags | 1) : (mFlags & ~1));
}
AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
AcDbUCSTableRecord::AcDbUCSTableRecord() = default;

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writePoint2d(mCenter);
    f->writeDouble(mHeight);
    f->writeDouble(mWidth);
    f->writeDouble(mTwist);
    f->writeDouble(mLens);
    f->writeDouble(mFront);
    f->writeDouble(mBack);
    f->writePoint3d(mTarget);
    f->writeVector3d(mDir);
    f->writeInt16(mViewMode);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readPoint2d(&mCenter);
    f->readDouble(&mHeight);
    f->readDouble(&mWidth);
    f->readDouble(&mTwist);
    f->readDouble(&mLens);
    f->readDouble(&mFront);
    f->readDouble(&mBack);
    f->readPoint3d(&mTarget);
    f->readVector3d(&mDir);
    f->readInt16(&mViewMode);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAbstractViewTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbSymbolTableRecord::dxfOutFields(f);
    bool vport = AcDbViewportTableRecord::cast(this) != nullptr;
    f->writeItem(100, vport ? L"AcDbViewportTableRecord" : L"AcDbViewTableRecord");
    f->writeItem(2, name());
    f->writeInt16(70, mFlags);
    if (vport) {
        auto* v = AcDbViewportTableRecord::cast(this);
        f->writeItem(10, v->lowerLeftCorner());
        f->writeItem(11, v->upperRightCorner());
        f->writeItem(12, mCenter);
        f->writeItem(16, mDir);
        f->writeItem(17, mTarget);
        f->writeItem(40, mHeight);
        const double aspect = mHeight > 0 ? mWidth / mHeight : 1.0;
        f->writeItem(41, std::isfinite(aspect) ? aspect : 1.0);
    } else {
        f->writeItem(40, mHeight);
        f->writeItem(10, mCenter);
        f->writeItem(41, mWidth);
        f->writeItem(11, mDir);
        f->writeItem(12, mTarget);
    }
    f->writeItem(42, mLens);
    f->writeItem(43, mFront);
    f->writeItem(44, mBack);
    f->writeItem(51, mTwist);
    f->writeInt16(71, mViewMode);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbAbstractViewTableRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbSymbolTableRecord::dxfInFields(f);
    AcDbViewportTableRecord* vport = AcDbViewportTableRecord::cast(this);
    if (!f->atSubclassData(vport ? L"AcDbViewportTableRecord" : L"AcDbViewTableRecord"))
        return f->filerStatus();
    double aspect = 0;
    readItems(f, [&](const resbuf& rb) {
        if (takeName(this, rb)) return true;
        AcGePoint3d p = pointOf(rb);
        switch (rb.restype) {
        case 70:
            mFlags = rb.resval.rint;
            return true;
        case 10:
            if (vport)
                vport->setLowerLeftCorner(p.convert2d());
            else
                mCenter = p.convert2d();
            return true;
        case 11:
            if (vport)
                vport->setUpperRightCorner(p.convert2d());
            else
                mDir = p.asVector();
            return true;
        case 12:
            if (vport)
                mCenter = p.convert2d();
            else
                mTarget = p;
            return true;
        case 16:
            mDir = p.asVector();
            return true;
        case 17:
            mTarget = p;
            return true;
        case 40:
            mHeight = rb.resval.rreal;
            return true;
        case 41:
            if (vport)
                aspect = rb.resval.rreal;
            else
                mWidth = rb.resval.rreal;
            return true;
        case 42:
            mLens = rb.resval.rreal;
            return true;
        case 43:
            mFront = rb.resval.rreal;
            return true;
        case 44:
            mBack = rb.resval.rreal;
            return true;
        case 51:
            mTwist = rb.resval.rreal;
            return true;
        case 71:
            mViewMode = rb.resval.rint;
            return true;
        default:
            return rb.restype > 0 && rb.restype < 1000 && rb.restype != 100 && rb.restype != 102;
        }
    });
    if (vport && aspect > 0) mWidth = mHeight * aspect;
    return f->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbAbstractViewTableRecord::dwgOutFields(f);
    f->writePoint2d(mLL);
    f->writePoint2d(mUR);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbViewportTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbAbstractViewTableRecord::dwgInFields(f);
    f->readPoint2d(&mLL);
    f->readPoint2d(&mUR);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbUCSTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writePoint3d(mOrigin);
    f->writeVector3d(mX);
    f->writeVector3d(mY);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbUCSTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readPoint3d(&mOrigin);
    f->readVector3d(&mX);
    f->readVector3d(&mY);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbUCSTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbSymbolTableRecord::dxfOutFields(f);
    f->writeItem(100, L"AcDbUCSTableRecord");
    f->writeItem(2, name());
    f->writeInt16(70, mFlags);
    f->writeItem(10, mOrigin);
    f->writeItem(11, mX);
    f->writeItem(12, mY);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbUCSTableRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbSymbolTableRecord::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbUCSTableRecord")) return f->filerStatus();
    readItems(f, [&](const resbuf& rb) {
        if (takeName(this, rb)) return true;
        switch (rb.restype) {
        case 70:
            mFlags = rb.resval.rint;
            return true;
        case 10:
            mOrigin = pointOf(rb);
            return true;
        case 11:
            mX = pointOf(rb).asVector();
            return true;
        case 12:
            mY = pointOf(rb).asVector();
            return true;
        case 79:
        case 146:
        case 346:
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}
