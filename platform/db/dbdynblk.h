// Dynamic blocks: named properties of a block definition (a distance, an
// angle, a flip or visibility state, a point ...) whose values each block
// reference reads and sets.
//
// A property has a name, a type (the group code of its value: 70 16-bit
// integer, 90 32-bit integer, 40 real, 1 string, 10 2-D point, 11 3-D
// point), a value and a read-only flag. The definition keeps the properties
// with their default values in the extended record "DYNAMIC_PROPERTIES" of
// the block record's extension dictionary; a reference keeps the values set
// on it in a record of the same name in its own extension dictionary, and
// reads the definition's default for a property it has not set. Both are
// ordinary extended records, so they are filed, copied and saved with their
// owners.
//
// A reference whose properties differ from the definition's defaults may
// show an anonymous block ("*U…") drawn for those values: that block is a
// representation of the dynamic block. It names its dynamic block in the
// extended record "AcDbRepData" (group 340, the block record) of the
// dictionary "AcDbBlockRepresentation" in its own extension dictionary, as
// drawings store it; the reference's dynamic block record is then the
// named one.
#pragma once
#pragma GCC visibility push(default)

#include "db/acstring.h"
#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <vector>

class AcDbBlockReference;
class AcDbBlockTableRecord;

// One property value, typed by its group code (0 when empty).
class AcDbEvalVariant {
public:
    AcDbEvalVariant() = default;
    explicit AcDbEvalVariant(short value);
    explicit AcDbEvalVariant(Adesk::Int32 value);
    explicit AcDbEvalVariant(double value);
    explicit AcDbEvalVariant(const wchar_t* value);
    explicit AcDbEvalVariant(const AcGePoint2d& value);
    explicit AcDbEvalVariant(const AcGePoint3d& value);

    short getType() const { return mType; }
    // eOk, or eInvalidInput when the value has another type.
    Acad::ErrorStatus getValue(short& value) const;
    Acad::ErrorStatus getValue(Adesk::Int32& value) const;
    Acad::ErrorStatus getValue(double& value) const;
    Acad::ErrorStatus getValue(AcString& value) const;
    Acad::ErrorStatus getValue(AcGePoint2d& value) const;
    Acad::ErrorStatus getValue(AcGePoint3d& value) const;

    // Same type and the same value (numbers and text exactly, points
    // component by component).
    bool operator==(const AcDbEvalVariant& other) const;
    bool operator!=(const AcDbEvalVariant& other) const { return !(*this == other); }

private:
    short mType = 0;
    Adesk::Int32 mInt = 0;
    double mReal = 0.0;
    AcString mText;
    AcGePoint3d mPoint;
};

// One property as a reference sees it.
class AcDbDynBlockReferenceProperty {
public:
    AcDbDynBlockReferenceProperty() = default;

    AcString propertyName() const { return mName; }
    short propertyType() const { return mValue.getType(); }
    AcDbEvalVariant value() const { return mValue; }
    bool readOnly() const { return mReadOnly; }
    AcDbObjectId blockId() const { return mRef; }
    // Sets the value on the reference: eIsWriteProtected for a read-only
    // property, eInvalidInput for a value of another type, the open status
    // when the reference cannot be opened for write (the caller may hold it
    // open for write: it is then used as it is).
    Acad::ErrorStatus setValue(const AcDbEvalVariant& value);

private:
    friend class AcDbDynBlockReference;
    AcDbObjectId mRef;
    AcDbBlockReference* mRefPtr = nullptr;
    AcString mName;
    AcDbEvalVariant mValue;
    bool mReadOnly = false;
};

typedef std::vector<AcDbDynBlockReferenceProperty> AcDbDynBlockReferencePropertyArray;

// The dynamic view of one block reference.
class AcDbDynBlockReference {
public:
    explicit AcDbDynBlockReference(AcDbObjectId blockRefId);
    // The reference as the caller holds it open.
    explicit AcDbDynBlockReference(AcDbBlockReference* blockRef);

    // The reference's dynamic block declares at least one property.
    bool isDynamicBlock() const;
    static bool isDynamicBlock(AcDbObjectId blockTableRecordId);
    // The dynamic block the reference shows: its block, or the block its
    // block represents.
    AcDbObjectId dynamicBlockTableRecord() const;
    // The block's properties in their declared order with the reference's
    // values (the defaults where it set none).
    void getBlockProperties(AcDbDynBlockReferencePropertyArray& properties) const;

private:
    AcDbObjectId mRef;
    AcDbBlockReference* mRefPtr = nullptr;
};

// Declares a property on a block definition, or changes the declared
// default and read-only flag of one of that name (letter case ignored).
// eInvalidInput for an empty name or a value without type; the block must
// be in a database (eNotInDatabase).
Acad::ErrorStatus acdbDeclareDynBlockProperty(AcDbObjectId blockTableRecordId, const wchar_t* name,
                                              const AcDbEvalVariant& defaultValue, bool readOnly = false);

// Makes the block (an anonymous one) a representation of the dynamic block:
// the record of the layout above, replaced when there is one. eInvalidInput
// for a null id or a block that would represent itself; both must be block
// records of one database (eNotInDatabase, eWrongObjectType).
Acad::ErrorStatus acdbSetBlockRepresentation(AcDbObjectId anonymousBlockId, AcDbObjectId dynamicBlockId);

#pragma GCC visibility pop
