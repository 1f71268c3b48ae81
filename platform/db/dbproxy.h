// Proxies for objects of classes this program does not have (see below).
// Included by db/dbmain.h, so the proxy flags are at hand wherever the
// database is.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

// Proxies: objects and entities of classes unknown when their drawing was
// opened (custom classes whose module is not loaded, and entity kinds this
// program does not make: meshes kept as POLYLINE, LEADER ...). A proxy holds
// the DXF type name, the class record of the CLASSES section and the groups
// of the class data exactly as read (handles as they were in the file), and
// is written out unchanged. What a proxy allows follows its class's proxy
// flags (AcDbProxyFlags): erasing needs kEraseAllowed when the file declared
// the class. A proxy entity's picture and properties are those of the file:
// transforming it and changing its layer, colour, linetype, linetype scale,
// lineweight, visibility, transparency or plot style answer
// eNotAllowedForThisProxy and change nothing.
class AcDbProxyObject : public AcDbObject, public AcDbProxyFlags {
    ACRX_DECLARE_MEMBERS(AcDbProxyObject);

public:
    AcDbProxyObject();
    ~AcDbProxyObject() override;

    // The C++ class name, DXF name and application of the original class.
    const wchar_t* originalClassName() const;
    const wchar_t* originalDxfName() const;
    const wchar_t* applicationDescription() const;
    int proxyFlags() const;
    // The objects the class data names (handle groups 320-369).
    Acad::ErrorStatus getReferences(AcDbObjectIdArray& ids) const;
    // Count and items of the recorded groups (value as UTF-8 text).
    int numGroups() const;
    int groupCode(int i) const;
    const char* groupValue(int i) const;

    Acad::ErrorStatus subErase(bool erasing) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

    struct Record;
    Record* record() const { return mRec; }

private:
    Record* mRec;
};

class AcDbProxyEntity : public AcDbEntity, public AcDbProxyFlags {
    ACRX_DECLARE_MEMBERS(AcDbProxyEntity);

public:
    AcDbProxyEntity();
    ~AcDbProxyEntity() override;

    const wchar_t* originalClassName() const;
    const wchar_t* originalDxfName() const;
    const wchar_t* applicationDescription() const;
    int proxyFlags() const;
    Acad::ErrorStatus getReferences(AcDbObjectIdArray& ids) const;
    int numGroups() const;
    int groupCode(int i) const;
    const char* groupValue(int i) const;

    Acad::ErrorStatus subErase(bool erasing) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true) override;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true) override;
    Acad::ErrorStatus setLayer(const wchar_t* newVal, bool doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLayer(AcDbObjectId newVal, bool doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLinetype(const wchar_t* newVal, bool doSubents = true) override;
    Acad::ErrorStatus setLinetype(AcDbObjectId newVal, bool doSubents = true) override;
    Acad::ErrorStatus setLinetypeScale(double newval, bool doSubents = true) override;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, bool doSubents = true) override;
    Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, bool doSubents = true) override;
    using AcDbEntity::setPlotStyleName;
    Acad::ErrorStatus setPlotStyleName(const wchar_t* newName, bool doSubents = true) override;
    Acad::ErrorStatus setTransparency(const AcCmTransparency& trans, bool doSubents = true) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

    AcDbProxyObject::Record* record() const { return mRec; }

private:
    AcDbProxyObject::Record* mRec;
};

#pragma GCC visibility pop
