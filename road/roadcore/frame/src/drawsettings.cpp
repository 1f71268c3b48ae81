// The drawing's settings records and the number formatting built on them.
#include "roadcore/frame/drawsettings.h"
#include "commonkit/strtools.h"

#include "roadcore/frame/sharedconsts.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "drafting/arxutil.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "makerlibs/corelib.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/vector2d.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// Record keys that only this file reads (the others are shared constants).
constexpr const wchar_t* kAngForm = L"ANG_FORM";
constexpr const wchar_t* kAngPrec = L"ANG_PREC";
constexpr const wchar_t* kTextStyle = L"TEXT_STYLE";
constexpr const wchar_t* kLRoadWidRange = L"LROADWID_RANGE";
constexpr const wchar_t* kRRoadWidRange = L"RROADWID_RANGE";

// The most stored decimals that are taken as they are (road::kDefaultDecimals
// when the drawing has none).
constexpr int kMaxStoredDecimals = 10;
// With this north the turn in TransCoord is zero: 90 - 90 = 0.
constexpr double kNoRelationNorth = 90.0;

// The record's items (null when it has none); `readable` false when the
// drawing cannot be read.
modulekit::RbChain ReadRecord(const wchar_t* key, bool& readable) {
    // The pointers that FirstOf returns lead into the chain, so the RbChain must outlive their
    // use.
    resbuf* data = nullptr;
    readable = KV::GetXRecord(g_strDataDict, key, data);
    return modulekit::RbChain(data);
}

// The order of the chain decides, not the order of the codes: with {70, 90} and a chain holding 90
// and then 70, the 90 item is returned.
const resbuf* FirstOf(const resbuf* rb, std::initializer_list<int> codes) {
    for (; rb != nullptr; rb = rb->rbnext)
        for (int code : codes)
            if (rb->restype == code) return rb;
    return nullptr;
}

// `out` is written only when an item is found, so a caller can preset its default.
bool GetReal(const wchar_t* key, double& out) {
    bool readable = false;
    modulekit::RbChain record = ReadRecord(key, readable);
    const resbuf* item = FirstOf(record.get(), {40});
    if (item == nullptr) return false;
    out = item->resval.rreal;
    return true;
}

bool GetShort(const wchar_t* key, int& out) {
    bool readable = false;
    modulekit::RbChain record = ReadRecord(key, readable);
    const resbuf* item = FirstOf(record.get(), {70});
    if (item == nullptr) return false;
    out = item->resval.rint;
    return true;
}

// A null list means that nothing could be built, and the stored record is then left alone.
bool Store(const wchar_t* key, modulekit::RbChain items) {
    if (items == nullptr) return false;
    return KV::SetXRecord(g_strDataDict, key, items.get()) == 1;
}

bool SetReal(const wchar_t* key, double value) {
    return Store(key, modulekit::RbChain(acutBuildList(40, value, 0)));
}

// The value is cut to 16 bits, so it must lie within -32768 to 32767 to be read back unchanged.
bool SetShort(const wchar_t* key, int value) {
    return Store(key, modulekit::RbChain(acutBuildList(70, static_cast<short>(value), 0)));
}

// The relation of drawing and survey coordinates, when the drawing holds a
// complete one.
struct Relation {
    // x0 goes with the drawing's second coordinate and y0 with its first, because survey axes are
    // swapped against drawing axes; north is in degrees.
    double x0 = 0, y0 = 0, north = kNoRelationNorth;
};

// The record counts only when it has the marker text, the base point and the north angle together,
// and the marker equals g_strPdXY. Otherwise `relation` keeps its defaults.
bool ReadRelation(Relation& relation) {
    bool readable = false;
    modulekit::RbChain record = ReadRecord(g_strCoordXY, readable);
    const resbuf* marker = FirstOf(record.get(), {1});
    const resbuf* base = FirstOf(record.get(), {10});
    const resbuf* north = FirstOf(record.get(), {50});
    if (marker == nullptr || base == nullptr || north == nullptr) return false;
    if (marker->resval.rstring == nullptr || g_strPdXY != marker->resval.rstring) return false;
    relation.x0 = base->resval.rpoint[0];
    relation.y0 = base->resval.rpoint[1];
    relation.north = north->resval.rreal;
    return true;
}

// Looks the style up in the working database. An empty name, a missing style and a table that
// cannot be opened give the null id alike.
AcDbObjectId StyleId(const wchar_t* name) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || name == nullptr || *name == L'\0') return AcDbObjectId::kNull;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    table->close();
    return id;
}

} // namespace

namespace DL {

// The scale may be stored as a 16-bit (70) or a 32-bit (90) item and whichever comes first counts.
// A stored value of zero or less is taken as no scale, and `scale` then stays as it was.
bool GetDrawingScale(int& scale) {
    bool readable = false;
    modulekit::RbChain record = ReadRecord(g_strEnvScale, readable);
    const resbuf* item = FirstOf(record.get(), {70, 90});
    if (item == nullptr) return false;
    const int stored = item->restype == 70 ? item->resval.rint : item->resval.rlong;
    if (stored <= 0) return false;
    scale = stored;
    return true;
}

bool SetDrawingScale(int scale) {
    if (scale <= 0) return false;
    // A record holding the scale as a 16-bit item ahead of the 32-bit one
    // would go on reading the old scale: its 16-bit items go.
    bool readable = false;
    modulekit::RbChain record = ReadRecord(g_strEnvScale, readable);
    if (!readable) return false;
    const resbuf* first = FirstOf(record.get(), {70, 90});
    // The record is rewritten only when a 70 item comes first, as that is the one GetDrawingScale
    // would read. The other items are duplicated into a new list, because the old chain still owns
    // its nodes.
    if (first != nullptr && first->restype == 70) {
        modulekit::RbList kept;
        for (const resbuf* rb = record.get(); rb != nullptr; rb = rb->rbnext)
            if (rb->restype != 70) kept.Add(KV::duplicateResbufNode(rb));
        if (KV::SetXRecord(g_strDataDict, g_strEnvScale, kept.Head()) == -1) return false;
    }
    // The scale is written as a 32-bit item, since one above 32767 does not fit into 16 bits. The
    // status line text follows only once the record is stored.
    if (!OxData::SetDWGxRecord(g_strDataDict, g_strEnvScale, 90, scale, 0)) return false;
    CString text;
    text.Format(L"==比例 1:%d==", scale);
    KV::SetCADVar(L"MODEMACRO", text.GetString());
    return true;
}

bool GetTextHeight(double& height) {
    return GetReal(g_strEnvTextSize, height);
}
bool SetTextHeight(double height) {
    return SetReal(g_strEnvTextSize, height);
}
bool GetTextWidthFactor(double& factor) {
    return GetReal(g_strEnvTextWidth, factor);
}
bool SetTextWidthFactor(double factor) {
    return SetReal(g_strEnvTextWidth, factor);
}
bool GetLRoadWidRange(double& range) {
    return GetReal(kLRoadWidRange, range);
}
bool SetLRoadWidRange(double range) {
    return SetReal(kLRoadWidRange, range);
}
bool GetRRoadWidRange(double& range) {
    return GetReal(kRRoadWidRange, range);
}
bool SetRRoadWidRange(double range) {
    return SetReal(kRRoadWidRange, range);
}

bool GetDimPrec(int& decimals) {
    return GetShort(g_strDimDotKeep, decimals);
}
// Stored values from 0 to 10 are used as they are; a missing one, -1 or 12 gives the default
// instead. Formatting relies on this range when it is asked for negative decimals.
int DrawingDecimals() {
    int n = road::kDefaultDecimals;
    if (!GetDimPrec(n) || n < 0 || n > kMaxStoredDecimals) n = road::kDefaultDecimals;
    return n;
}
bool SetDimPrec(int decimals) {
    return SetShort(g_strDimDotKeep, decimals);
}
bool GetAngForm(int& form) {
    return GetShort(kAngForm, form);
}
bool SetAngForm(int form) {
    return SetShort(kAngForm, form);
}
bool GetAngPrec(int& precision) {
    return GetShort(kAngPrec, precision);
}
bool SetAngPrec(int precision) {
    return SetShort(kAngPrec, precision);
}

// `name` first gets the current style of the editor, so it is filled even when the result is
// false. It is replaced only when the record names a style that exists in the working database.
bool GetTextStyle(CString& name) {
    name = KV::GetCADStrVar(L"textstyle");
    bool readable = false;
    modulekit::RbChain record = ReadRecord(kTextStyle, readable);
    if (!readable) return false;
    const resbuf* item = FirstOf(record.get(), {300});
    const CString stored = item != nullptr && item->resval.rstring != nullptr ? item->resval.rstring : L"";
    if (StyleId(stored).isNull()) return false;
    name = stored;
    return true;
}

bool SetTextStyle(const wchar_t* name) {
    return Store(kTextStyle, modulekit::RbChain(acutBuildList(300, name != nullptr ? name : L"", 0)));
}

// The result of GetTextStyle can be ignored here because `name` is filled either way; a name that
// leads to no style falls back to the current one.
AcDbObjectId GetTextStyleID() {
    CString name;
    GetTextStyle(name);
    AcDbObjectId id = StyleId(name);
    return id.isNull() ? GetCurTextStyleID() : id;
}

AcDbObjectId GetCurTextStyleID() {
    return StyleId(KV::GetCADStrVar(L"textstyle"));
}

// Direction 0 goes from drawing to survey, any other value goes back. Without a stored relation
// both directions just swap the first two coordinates. The inputs are read before the outputs are
// written, so `in` and `out` may be the same array.
int TransCoord(const double in[3], double out[3], int direction) {
    Relation relation;
    const double z = in[2];
    if (!ReadRelation(relation)) {
        const double x = in[0], y = in[1];
        out[0] = y;
        out[1] = x;
        out[2] = z;
        return 1;
    }
    // With base x0 = 1000, y0 = 2000 and north 90 the angle is 0: drawing (2005, 1010) becomes
    // (1010 - 1000, 2005 - 2000) = (10, 5).
    const double angle = (relation.north - 90.0) / 180.0 * road::kStoredPi;
    if (direction == 0) {
        // Drawing (easting, northing) to survey (northing, easting).
        const AcGeVector2d v = AcGeVector2d(in[1] - relation.x0, in[0] - relation.y0).rotateBy(angle);
        out[0] = v.x;
        out[1] = v.y;
    } else {
        // The inverse runs in reverse order, turning back first and adding the base after. With
        // the same base, (10, 5) gives x = 1010, y = 2005, and the swap restores (2005, 1010).
        const AcGeVector2d v = AcGeVector2d(in[0], in[1]).rotateBy(-angle);
        const double x = relation.x0 + v.x, y = relation.y0 + v.y;
        out[0] = y;
        out[1] = x;
    }
    out[2] = z;
    return 1;
}

double GetNorthDirection() {
    Relation relation;
    return ReadRelation(relation) ? relation.north : kNoRelationNorth;
}

// The step of the last decimal, 0.001 for 3. Negative `decimals` means the drawing's own setting.
double GetDoublePrec(int decimals) {
    const int n = decimals < 0 ? DrawingDecimals() : decimals;
    return n == 0 ? 1.0 : std::pow(0.1, n);
}

void SetDblPrec(double value, CString& text, int decimals) {
    const int n = decimals < 0 ? DrawingDecimals() : decimals;
    CString format;
    format.Format(L"%%.%df", n);
    text.Format(format.GetString(), value);
    // Trailing zeros go first and then a bare point: 12.500 becomes 12.5, and 100.000 becomes 100.
    // With no decimals nothing may be trimmed, or 100 would turn into 1.
    if (n > 0) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
}

// Rounds by way of the text, so the number agrees with what the text form shows: 1.23456 with 3
// decimals becomes 1.235.
double SetDblPrec(double value, int decimals) {
    CString text;
    SetDblPrec(value, text, decimals);
    double rounded = 0;
    KV::ReadPlainNumber(text, rounded);
    return rounded;
}

void SetDblPrec(const CString& number, CString& text, int decimals) {
    double value = 0; // a number text (no number: 0)
    KV::ReadPlainNumber(number, value);
    SetDblPrec(value, text, decimals);
}

double SetDblPrec(const CString& number, int decimals) {
    double value = 0;
    KV::ReadPlainNumber(number, value);
    return SetDblPrec(value, decimals);
}

// Formats the number in a stake that may begin with letters. An empty stake or a lone "-" comes
// back unchanged. With two-letter prefixes "AK12.340" is split into "AK" and "12.340" and gives
// "AK12.34" at 3 decimals.
CString SetBCStakePrec(const CString& stake, int decimals, bool twoLetterPrefix) {
    CString rest = stake;
    rest.Trim();
    if (rest.IsEmpty() || rest == L"-") return stake;
    CString prefix;
    // Moves the first character of `rest` to the end of the prefix.
    auto takeOne = [&] {
        prefix += rest.Left(1);
        rest = rest.Mid(1);
    };
    if (!corelib::IsRealNumber(rest)) {
        // A minus ahead of the letters is set aside and put back on the number: "-K12.50" gives
        // prefix "K" and rest "-12.50", so the result is "K-12.5".
        const bool negative = rest[0] == L'-';
        if (negative) rest = rest.Mid(1);
        // After a minus, K counts as the whole prefix, so no second letter is taken even when two
        // are allowed.
        if (negative && twoLetterPrefix && !rest.IsEmpty() && rest[0] == L'K') {
            takeOne();
        } else {
            takeOne();
            if (twoLetterPrefix && !corelib::IsRealNumber(rest)) takeOne();
        }
        if (negative) rest = L"-" + rest;
    }
    CString number;
    SetDblPrec(rest, number, decimals);
    return prefix + number;
}

// Brings an angle in radians into the range from 0 up to, but not including, a full turn: -90
// degrees becomes 270. An infinite or undefined angle gives 0.
double FormatAngle(double angle) {
    const double turn = 2.0 * road::kStoredPi;
    if (!std::isfinite(angle)) {
        DebugPrintf(L"\nUnexpect angle");
        return 0.0;
    }
    double a = std::fmod(angle, turn);
    if (a < 0) a += turn;
    // A tiny negative angle plus a full turn can round to exactly a full turn, which this brings
    // back to 0.
    if (a >= turn) a -= turn;
    return a;
}

// Empty texts are passed on as null pointers, which is how the settings class is told that there
// is none.
CString StakeToDimStr(double stake, const double* second, const CString& text1, const CString& text2) {
    CStakeDimBaseSet set;
    set.GetSet();
    return set.StakeToDimStr(stake, second, text1.IsEmpty() ? nullptr : text1.GetString(),
                             text2.IsEmpty() ? nullptr : text2.GetString());
}

CString StakeToFullDimStr(const CStakeDimBaseSet& settings, double stake, const double* largest,
                          const wchar_t* stakeCode) {
    // The flag is set on a copy, so the caller's settings stay as they are.
    CStakeDimBaseSet full = settings;
    full.SetAlwaysWithK(true);
    return full.StakeToDimStr(stake, largest, stakeCode, nullptr);
}

CString StakeToFullDimStr(double stake, const double* largest) {
    CStakeDimBaseSet set;
    set.GetSet();
    return StakeToFullDimStr(set, stake, largest);
}

CString StakeRangeStr(double start, double end) {
    CStakeDimBaseSet set;
    set.GetSet();
    const CString first = StakeToFullDimStr(set, start);
    // Stakes closer together than one step of the last decimal are written as one: with 3
    // decimals, 100 and 100.0004 give a single text instead of a range.
    if (std::fabs(end - start) < GetDoublePrec(-1)) return first;
    return first + L" ~ " + StakeToFullDimStr(set, end);
}

} // namespace DL
