// A module with a custom entity and a custom object that the proxy tests
// unload and load again. The entity is a mark (a position and a size), the
// object a counted name; both file everything through DXF. A data object
// whose version group is above 1 (a newer version wrote it) is refused.
#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "rx/dynlinker.h"

#include <string>


// Four field methods file the same two members, mAt and mSize, so a new member has to be added to
// both the writing and the reading side of DXF and DWG.
class ProxyTestMark : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(ProxyTestMark);

public:
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        // The base class files its part first; the 100 marker then opens the part that dxfInFields
        // looks for.
        AcDbEntity::dxfOutFields(f);
        f->writeItem(100, L"ProxyTestMark");
        f->writeItem(10, mAt);
        f->writeItem(40, mSize);
        return f->filerStatus();
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override {
        AcDbEntity::dxfInFields(f);
        // Without its own marker the record can't be read, and the members keep the values they
        // had.
        if (!f->atSubclassData(L"ProxyTestMark")) return Acad::eBadDxfSequence;
        resbuf rb{};
        while (f->readResBuf(&rb) == Acad::eOk) {
            if (rb.restype == 10)
                mAt.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            else if (rb.restype == 40)
                mSize = rb.resval.rreal;
            else {
                // The first group of another code belongs to whoever reads next, so it is put back
                // before the loop ends.
                f->pushBackItem();
                break;
            }
        }
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbEntity::dwgOutFields(f);
        // DWG data has no group codes, so dwgInFields must read in this same order: the point,
        // then the size.
        f->writePoint3d(mAt);
        f->writeDouble(mSize);
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbEntity::dwgInFields(f);
        f->readPoint3d(&mAt);
        f->readDouble(&mSize);
        return f->filerStatus();
    }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override {
        assertWriteEnabled();
        mAt.transformBy(xform);
        return Acad::eOk;
    }

private:
    AcGePoint3d mAt;
    double mSize = 1;
};

class ProxyTestData : public AcDbObject {
    ACRX_DECLARE_MEMBERS(ProxyTestData);

public:
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        AcDbObject::dxfOutFields(f);
        f->writeItem(100, L"ProxyTestData");
        // The version goes out ahead of the count and the name, so a reader can refuse the record
        // before it has taken over either of them.
        f->writeInt16(70, 1);
        f->writeInt32(90, mCount);
        f->writeItem(1, mName.c_str());
        return f->filerStatus();
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override {
        AcDbObject::dxfInFields(f);
        if (!f->atSubclassData(L"ProxyTestData")) return Acad::eBadDxfSequence;
        resbuf rb{};
        while (f->readResBuf(&rb) == Acad::eOk) {
            // A 70 of 2 ends the reading with eMakeMeProxy, which asks for a proxy in place of
            // this object. A 70 of 1 passes through all the branches and is simply skipped.
            if (rb.restype == 70 && rb.resval.rint > 1)
                return Acad::eMakeMeProxy;
            else if (rb.restype == 90)
                mCount = rb.resval.rlong;
            else if (rb.restype == 1)
                mName = rb.resval.rstring ? rb.resval.rstring : L"";
            else if (rb.restype != 70) {
                f->pushBackItem();
                break;
            }
        }
        return f->filerStatus();
    }
    // No version is written here, so the refusal by version exists in DXF reading alone.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbObject::dwgOutFields(f);
        f->writeInt32(mCount);
        f->writeString(mName.c_str());
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbObject::dwgInFields(f);
        f->readInt32(&mCount);
        // The filer fills an AcString, so the text passes through one on its way to the
        // std::wstring member.
        AcString s;
        f->readString(s);
        mName = s.GetString();
        return f->filerStatus();
    }

private:
    Adesk::Int32 mCount = 0;
    std::wstring mName;
};

ACRX_DXF_DEFINE_MEMBERS(ProxyTestMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0xF7D,
                        PROXYTESTMARK, "ProxyTestApp")
ACRX_DXF_DEFINE_MEMBERS(ProxyTestData, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0x481,
                        PROXYTESTDATA, "ProxyTestApp")

ACRX_ENTRY_POINT(msg, appId) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        // An application is locked by default; unlocking it is what lets the host unload the
        // module again.
        acrxUnlockApplication(appId);
        ProxyTestMark::rxInit();
        ProxyTestData::rxInit();
        // Has to follow both rxInit calls, as it links the newly registered classes into the
        // runtime class tree.
        acrxBuildClassHierarchy();
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        // The class descriptors go with the module. Afterwards the static pointers are cleared, as
        // they would still hold the addresses of deleted descriptors.
        deleteAcRxClass(ProxyTestMark::desc());
        deleteAcRxClass(ProxyTestData::desc());
        ProxyTestMark::gpDesc = nullptr;
        ProxyTestData::gpDesc = nullptr;
        return AcRx::kRetOK;
    default:
        return AcRx::kRetOK;
    }
}
