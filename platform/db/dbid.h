// Handles and object ids, and the database's global enumerations.
//
// A handle is the 64-bit number that names an object inside its database
// for ever (also in files); its text is upper-case hexadecimal without
// leading zeros ("2F"). An object id is the in-memory reference to an object
// of a loaded database: copying it is cheap, it stays valid after the object
// is erased (isErased), and the null id means "none". Ids order by database
// and then by handle.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "ge/acarray.h"
#include "ge/adesk.h"

#include <cstddef>

#include <cstdint>

class AcDbDatabase;
class AcDbStub;

// A plain 64-bit value in which zero is the null handle. Comparison, stepping and addition work on
// the number itself and wrap as unsigned arithmetic does, so stepping past the highest value gives
// the null handle.
class AcDbHandle {
public:
    AcDbHandle() = default;
    // Not explicit, so an integer turns into a handle silently; the way back needs a cast or
    // value().
    AcDbHandle(std::uint64_t value) : mValue(value) {}
    // The low half comes first: low 0x2F with high 1 gives 0x10000002F. The high half is widened
    // before the shift, because shifting a 32-bit value by 32 places is undefined.
    AcDbHandle(Adesk::UInt32 low, Adesk::UInt32 high) : mValue((std::uint64_t(high) << 32) | low) {}
    // From hexadecimal text (either case); bad text gives the null handle.
    explicit AcDbHandle(const wchar_t* text);
    explicit AcDbHandle(const char* text);

    bool isNull() const { return mValue == 0; }
    void setNull() { mValue = 0; }
    // The cast drops the upper 32 bits: for 0x10000002F this gives 0x2F, and high() gives 1.
    Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(mValue); }
    Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(mValue >> 32); }
    // The mask clears the old low half and keeps the high one: setLow(5) on 0x10000002F gives
    // 0x100000005.
    void setLow(Adesk::UInt32 v) { mValue = (mValue & 0xFFFFFFFF00000000ull) | v; }
    void setHigh(Adesk::UInt32 v) { mValue = (mValue & 0xFFFFFFFFull) | (std::uint64_t(v) << 32); }
    std::uint64_t value() const { return mValue; }
    explicit operator std::uint64_t() const { return mValue; }

    // Upper-case hex into a buffer of at least 17 characters; false when the
    // buffer is too small (it then gets an empty string when nBufLen > 0).
    bool getIntoAsciiBuffer(wchar_t* pBuf, std::size_t nBufLen = 17) const;
    // The default length fits the longest text, 16 digits and the terminator. It is not taken from
    // the real array, so a caller with a smaller buffer must pass its size.
    bool getIntoAsciiBuffer(char* pBuf, std::size_t nBufLen = 17) const;

    AcDbHandle& operator++() {
        ++mValue;
        return *this;
    }
    // Returns the handle as it was before the step, so the caller can use the current number and
    // leave the next one in place.
    AcDbHandle operator++(int) {
        AcDbHandle old = *this;
        ++mValue;
        return old;
    }
    void increment() { ++mValue; }
    // Nothing stops at zero: decrementing the null handle wraps to 0xFFFFFFFFFFFFFFFF, which is no
    // longer null.
    void decrement() { --mValue; }
    AcDbHandle operator+(const AcDbHandle& h) const { return AcDbHandle(mValue + h.mValue); }
    AcDbHandle& operator+=(const AcDbHandle& h) {
        mValue += h.mValue;
        return *this;
    }
    bool operator==(const AcDbHandle& h) const { return mValue == h.mValue; }
    bool operator!=(const AcDbHandle& h) const { return mValue != h.mValue; }
    bool operator<(const AcDbHandle& h) const { return mValue < h.mValue; }
    bool operator>(const AcDbHandle& h) const { return mValue > h.mValue; }
    bool operator<=(const AcDbHandle& h) const { return mValue <= h.mValue; }
    bool operator>=(const AcDbHandle& h) const { return mValue >= h.mValue; }

private:
    std::uint64_t mValue = 0;
};

// One pointer to a stub, which the id does not own. Equality compares the pointers alone, while
// ordering and most queries look inside the stub, so a sorted container of ids needs the stubs to
// stay alive as long as it is used.
class AcDbObjectId {
public:
    AcDbObjectId() = default;
    explicit AcDbObjectId(AcDbStub* stub) : mStub(stub) {}

    // A ready null id for comparing and passing; it equals any default-constructed id.
    static const AcDbObjectId kNull;

    bool isNull() const { return mStub == nullptr; }
    void setNull() { mStub = nullptr; }
    // The id names an object of a loaded database (erased or not).
    bool isValid() const;
    // False for the null id as well, so a false answer alone does not prove that there is an
    // object; isResident() does.
    bool isErased() const;
    // The same answer as isErased(); the state of the owners is not looked at.
    bool isEffectivelyErased() const { return isErased(); }
    bool isResident() const;
    AcDbDatabase* database() const;
    AcDbDatabase* originalDatabase() const { return database(); }
    AcDbHandle handle() const;
    // Takes a number that asOldId() gave in the same process. It is cast to a stub pointer without
    // a check, so any other number yields an id whose queries read arbitrary memory.
    AcDbObjectId& setFromOldId(std::intptr_t oldId);
    // The number is the stub's address, so it has no meaning in another run; the handle is what
    // can be stored.
    std::intptr_t asOldId() const { return reinterpret_cast<std::intptr_t>(mStub); }

    bool operator==(const AcDbObjectId& id) const { return mStub == id.mStub; }
    bool operator!=(const AcDbObjectId& id) const { return mStub != id.mStub; }
    // A null id sorts before every other id, and no id is less than itself. The three operators
    // below are built on this one, so a change to the order belongs here.
    bool operator<(const AcDbObjectId& id) const;
    bool operator>(const AcDbObjectId& id) const { return id < *this; }
    bool operator<=(const AcDbObjectId& id) const { return !(id < *this); }
    bool operator>=(const AcDbObjectId& id) const { return !(*this < id); }
    // Implicit, so an id can stand where a stub pointer is expected or be tested in a condition,
    // where null reads as false.
    operator AcDbStub*() const { return mStub; }
    AcDbStub* stub() const { return mStub; }

private:
    AcDbStub* mStub = nullptr;
};

// The kinds of reference an object files: they say how cloning and purging
// follow the reference.
class AcDbHardOwnershipId : public AcDbObjectId {
public:
    AcDbHardOwnershipId() = default;
    // Implicit, so a plain id can be given where this kind is wanted. The kind lives in the static
    // type alone: no field records it, and it is lost once the id is copied into an AcDbObjectId.
    AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftOwnershipId : public AcDbObjectId {
public:
    AcDbSoftOwnershipId() = default;
    AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbHardPointerId : public AcDbObjectId {
public:
    AcDbHardPointerId() = default;
    AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftPointerId : public AcDbObjectId {
public:
    AcDbSoftPointerId() = default;
    AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;
// The elements are untyped, so the array cannot destroy what they point to; whoever empties it
// must know the real type and who frees it.
typedef AcArray<void*> AcDbVoidPtrArray;
typedef AcArray<double> AcGeDoubleArray;
typedef AcArray<int> AcDbIntArray;

namespace AcDb {
enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum FilerType {
    kFileFiler = 0,
    kCopyFiler = 1,
    kUndoFiler = 2,
    kBagFiler = 3,
    kIdXlateFiler = 4,
    kPageFiler = 5,
    kDeepCloneFiler = 6,
    kIdFiler = 7,
    kPurgeFiler = 8,
    kWblockCloneFiler = 9,
};

// Drawing-format versions filed by custom classes (their numbers only
// matter for ordering).
enum AcDbDwgVersion {
    kDHL_MC0_0 = 0,
    kDHL_AC1_2 = 1,
    kDHL_1012 = 12,
    kDHL_1013 = 13,
    kDHL_1014 = 14,
    // The number does not follow the name from here on: 1015 is 23, not 15. Compare with the
    // constants, never with a number taken from the name.
    kDHL_1015 = 23,
    kDHL_1018 = 25,
    kDHL_1021 = 27,
    kDHL_1024 = 29,
    kDHL_1027 = 31,
    // An alias for 27. The two versions listed just above are greater, so a test for "later than
    // current" is true for them.
    kDHL_CURRENT = kDHL_1021,
    // Unknown and Max lie above every real version, so an "at least" test passes for them too;
    // rule them out first where that matters.
    kDHL_Unknown = 32766,
    kDHL_Max = 32767,
};
enum MaintenanceReleaseVersion {
    kMRelease0 = 0,
    kMRelease1 = 1,
    kMRelease2 = 2,
    kMRelease3 = 3,
    kMReleaseCurrent = kMRelease3,
    kMReleaseUnknown = 126,
    kMReleaseMax = 127,
};

enum SaveType { kR12Save = 0, kR13Save, kR14Save, k2000Save, k2004Save, k2007Save, kR12DXF, kDxf = 2 };
// Zero means visible, so a value read as a boolean is true for a hidden entity.
enum Visibility { kInvisible = 1, kVisible = 0 };
// The values combine as bits: kExtendThis 1 and kExtendArg 2 together make kExtendBoth 3.
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
// Plain numbers, not bits: kOsModeEnd and kOsModeMid joined by "or" would give 3, which is
// kOsModeCen. The number 6 is left out.
enum OsnapMode {
    kOsModeEnd = 1,
    kOsModeMid = 2,
    kOsModeCen = 3,
    kOsModeNode = 4,
    kOsModeQuad = 5,
    kOsModeIns = 7,
    kOsModePerp = 8,
    kOsModeTan = 9,
    kOsModeNear = 10,
};
// How an entity names its plot style: by layer, by block, the plot-style
// dictionary's default, or a style by id.
enum PlotStyleNameType {
    kPlotStyleNameByLayer = 0,
    kPlotStyleNameByBlock = 1,
    kPlotStyleNameIsDictDefault = 2,
    kPlotStyleNameById = 3,
};
// Widths are in hundredths of a millimetre, so kLnWt025 is 0.25 mm. The three negative values are
// not widths but say where the width comes from, and must be resolved before any arithmetic.
enum LineWeight {
    kLnWt000 = 0,
    kLnWt005 = 5,
    kLnWt009 = 9,
    kLnWt013 = 13,
    kLnWt015 = 15,
    kLnWt018 = 18,
    kLnWt020 = 20,
    kLnWt025 = 25,
    kLnWt030 = 30,
    kLnWt035 = 35,
    kLnWt040 = 40,
    kLnWt050 = 50,
    kLnWt053 = 53,
    kLnWt060 = 60,
    kLnWt070 = 70,
    kLnWt080 = 80,
    kLnWt090 = 90,
    kLnWt100 = 100,
    kLnWt106 = 106,
    kLnWt120 = 120,
    kLnWt140 = 140,
    kLnWt158 = 158,
    kLnWt200 = 200,
    kLnWt211 = 211,
    kLnWtByLayer = -1,
    kLnWtByBlock = -2,
    kLnWtByLwDefault = -3,
};
// A fixed underlying type: a drawing file may hold a code this list lacks.
enum UnitsValue : int {
    kUnitsUndefined = 0,
    kUnitsInches = 1,
    kUnitsFeet = 2,
    kUnitsMiles = 3,
    kUnitsMillimeters = 4,
    kUnitsCentimeters = 5,
    kUnitsMeters = 6,
    kUnitsKilometers = 7,
};
enum TextHorzMode {
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextAlign = 3,
    kTextMid = 4,
    kTextFit = 5
};
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };
// The values jump from 0xC5 to 0xC8, so a range check alone would let 0xC6 and 0xC7 through.
enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kNone = 0xC8
};
enum DuplicateRecordCloning {
    kDrcNotApplicable = 0,
    kDrcIgnore = 1,
    kDrcReplace = 2,
    kDrcXrefMangleName = 3,
    kDrcMangleName = 4,
    kDrcUnmangleName = 5
};
// Group codes. Many names share a number because the meaning depends on the record being read: 71
// is a view mode, application flags or text style flags. Two such names cannot both be case labels
// in one switch.
enum DxfCode {
    kDxfInvalid = -9999,
    kDxfXDictionary = -6,
    kDxfPReactors = -5,
    kDxfOperator = -4,
    kDxfXDataStart = -3,
    kDxfHeaderId = -2,
    kDxfEnd = -1,
    kDxfStart = 0,
    kDxfText = 1,
    kDxfXRefPath = 1,
    kDxfShapeName = 2,
    kDxfBlockName = 2,
    kDxfAttributeTag = 2,
    kDxfSymbolTableName = 2,
    kDxfMstyleName = 2,
    kDxfSymTableRecName = 2,
    kDxfAttributePrompt = 3,
    kDxfDimStyleName = 3,
    kDxfLinetypeProse = 3,
    kDxfTextFontFile = 3,
    kDxfDescription = 3,
    kDxfDimPostStr = 3,
    kDxfTextBigFontFile = 4,
    kDxfDimAPostStr = 4,
    kDxfCLShapeName = 4,
    kDxfSymTableRecComments = 4,
    kDxfHandle = 5,
    kDxfDimBlk = 5,
    kDxfLinetypeName = 6,
    kDxfTextStyleName = 7,
    kDxfLayerName = 8,
    kDxfCLShapeText = 9,
    // The coordinates of a point lie ten apart: X at 10 puts Y at 20 and Z at 30. The normal at
    // 210, 220 and 230 follows the same step.
    kDxfXCoord = 10,
    kDxfYCoord = 20,
    kDxfZCoord = 30,
    kDxfElevation = 38,
    kDxfThickness = 39,
    kDxfReal = 40,
    kDxfViewportHeight = 40,
    kDxfTxtSize = 40,
    kDxfTxtStyleXScale = 41,
    kDxfViewWidth = 41,
    kDxfViewportAspect = 41,
    kDxfTxtStylePSize = 42,
    kDxfViewLensLength = 42,
    kDxfViewFrontClip = 43,
    kDxfViewBackClip = 44,
    kDxfShapeXOffset = 44,
    kDxfShapeYOffset = 45,
    kDxfViewHeight = 45,
    kDxfShapeScale = 46,
    kDxfPixelScale = 47,
    kDxfLinetypeScale = 48,
    kDxfDashLength = 49,
    kDxfMlineOffset = 49,
    kDxfLinetypeElement = 49,
    kDxfAngle = 50,
    kDxfViewportSnapAngle = 50,
    kDxfViewportTwist = 51,
    kDxfVisibility = 60,
    kDxfLayerLinetype = 61,
    kDxfColor = 62,
    kDxfHasSubentities = 66,
    kDxfViewportVisibility = 67,
    kDxfViewportActive = 68,
    kDxfViewportNumber = 69,
    kDxfInt16 = 70,
    kDxfViewMode = 71,
    kDxfCircleSides = 72,
    kDxfViewportZoom = 73,
    kDxfViewportIcon = 74,
    kDxfViewportSnap = 75,
    kDxfViewportGrid = 76,
    kDxfViewportSnapStyle = 77,
    kDxfViewportSnapPair = 78,
    kDxfRegAppFlags = 71,
    kDxfTxtStyleFlags = 71,
    kDxfLinetypeAlign = 72,
    kDxfLinetypePDC = 73,
    kDxfInt32 = 90,
    kDxfVertexIdentifier = 91,
    kDxfSubclass = 100,
    kDxfEmbeddedObjectStart = 101,
    kDxfControlString = 102,
    kDxfDimVarHandle = 105,
    kDxfUCSOrg = 110,
    kDxfUCSOriX = 111,
    kDxfUCSOriY = 112,
    kDxfXReal = 140,
    kDxfViewBrightness = 141,
    kDxfViewContrast = 142,
    kDxfInt64 = 160,
    kDxfXInt16 = 170,
    kDxfNormalX = 210,
    kDxfNormalY = 220,
    kDxfNormalZ = 230,
    kDxfXXInt16 = 270,
    kDxfInt8 = 280,
    kDxfRenderMode = 281,
    kDxfBool = 290,
    kDxfXTextString = 300,
    kDxfBinaryChunk = 310,
    kDxfArbHandle = 320,
    kDxfSoftPointerId = 330,
    kDxfHardPointerId = 340,
    kDxfSoftOwnershipId = 350,
    kDxfHardOwnershipId = 360,
    kDxfLineWeight = 370,
    kDxfPlotStyleNameType = 380,
    kDxfPlotStyleNameId = 390,
    kDxfXXXInt16 = 400,
    kDxfLayoutName = 410,
    kDxfColorRGB = 420,
    kDxfColorName = 430,
    kDxfAlpha = 440,
    kDxfGradientObjType = 450,
    kDxfGradientPatType = 451,
    kDxfGradientTintType = 452,
    kDxfGradientColCount = 453,
    kDxfGradientAngle = 460,
    kDxfGradientShift = 461,
    kDxfGradientTintVal = 462,
    kDxfGradientColVal = 463,
    kDxfGradientName = 470,
    kDxfFaceStyleId = 480,
    kDxfEdgeStyleId = 481,
    kDxfComment = 999,
    // Extended data starts here; its codes run from 1000 up to kDxfXdMax.
    kDxfXdAsciiString = 1000,
    kDxfRegAppName = 1001,
    kDxfXdControlString = 1002,
    kDxfXdLayerName = 1003,
    kDxfXdBinaryChunk = 1004,
    kDxfXdHandle = 1005,
    kDxfXdXCoord = 1010,
    kDxfXdYCoord = 1020,
    kDxfXdZCoord = 1030,
    kDxfXdWorldXCoord = 1011,
    kDxfXdWorldYCoord = 1021,
    kDxfXdWorldZCoord = 1031,
    kDxfXdWorldXDisp = 1012,
    kDxfXdWorldYDisp = 1022,
    kDxfXdWorldZDisp = 1032,
    kDxfXdWorldXDir = 1013,
    kDxfXdWorldYDir = 1023,
    kDxfXdWorldZDir = 1033,
    kDxfXdReal = 1040,
    kDxfXdDist = 1041,
    kDxfXdScale = 1042,
    kDxfXdInteger16 = 1070,
    kDxfXdInteger32 = 1071,
    // Equal to the highest extended data code above, so adding a larger one means raising this as
    // well.
    kDxfXdMax = 1071,
};
} // namespace AcDb

#pragma GCC visibility pop
