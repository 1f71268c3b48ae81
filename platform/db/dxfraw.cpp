#include "db/dbfiler.h"
#include "db/dxfinternal.h"
#include "db/dxfio.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbDxfRawObject, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ACDBDXFRAWOBJECT, "RoadSuite")
ACRX_DXF_DEFINE_MEMBERS(AcDbDxfRawEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ACDBDXFRAWENTITY, "RoadSuite")

namespace dxfimpl {
void registerRawClasses() {
    static bool done = [] {
        AcDbDxfRawObject::rxInit();
        AcDbDxfRawEntity::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    (void)done;
}
} // namespace dxfimpl

namespace {
constexpr Adesk::Int32 kMaxRawGroups = 1 << 24;

void writeText(AcDbDwgFiler* f, const std::string& s) {
    f->writeInt32(static_cast<Adesk::Int32>(s.size()));
    if (!s.empty()) f->writeBytes(s.data(), s.size());
}
bool readText(AcDbDwgFiler* f, std::string& s) {
    Adesk::Int32 n = 0;
    if (f->readInt32(&n) != Acad::eOk || n < 0 || static_cast<std::size_t>(n) > dxf::kMaxValueLength)
        return false;
    s.resize(static_cast<std::size_t>(n));
    return n == 0 || f->readBytes(s.data(), s.size()) == Acad::eOk;
}
} // namespace

Acad::ErrorStatus AcDbDxfRawObject::Record::dwgOut(AcDbDwgFiler* f) const {
    f->writeString(type.c_str());
    f->writeString(className.c_str());
    f->writeString(appName.c_str());
    f->writeInt32(proxyFlags);
    f->writeBool(hasClass);
    f->writeInt32(static_cast<Adesk::Int32>(groups.size()));
    for (const auto& [code, value] : groups) {
        f->writeInt16(static_cast<Adesk::Int16>(code));
        writeText(f, value);
    }
    return f->filerStatus();
}

Acad::ErrorStatus AcDbDxfRawObject::Record::dwgIn(AcDbDwgFiler* f) {
    AcString t, c, a;
    f->readString(t);
    f->readString(c);
    f->readString(a);
    Adesk::Int32 flags = 0, n = 0;
    f->readInt32(&flags);
    bool has = false;
    f->readBool(&has);
    f->readInt32(&n);
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    if (n < 0 || n > kMaxRawGroups) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    std::vector<std::pair<int, std::string>> g;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        Adesk::Int16 code = 0;
        std::string v;
        if (f->readInt16(&code) != Acad::eOk || !readText(f, v)) {
            if (f->filerStatus() == Acad::eOk) f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            return f->filerStatus();
        }
        g.emplace_back(code, std::move(v));
    }
    type = t.GetString();
    className = c.GetString();
    appName = a.GetString();
    proxyFlags = flags;
    hasClass = has;
    groups = std::move(g);
    return f->filerStatus();
}

// ---------------------------------------------------------------------------

AcDbDxfRawObject::AcDbDxfRawObject() : mRec(new Record) {}
AcDbDxfRawObject::~AcDbDxfRawObject() {
    delete mRec;
}
const wchar_t* AcDbDxfRawObject::dxfType() const {
    return mRec->type.c_str();
}
const wchar_t* AcDbDxfRawObject::className() const {
    return mRec->className.c_str();
}
const wchar_t* AcDbDxfRawObject::appName() const {
    return mRec->appName.c_str();
}
int AcDbDxfRawObject::proxyFlags() const {
    return mRec->proxyFlags;
}
int AcDbDxfRawObject::numGroups() const {
    return static_cast<int>(mRec->groups.size());
}
int AcDbDxfRawObject::groupCode(int i) const {
    return i >= 0 && i < numGroups() ? mRec->groups[static_cast<std::size_t>(i)].first : 0;
}
const char* AcDbDxfRawObject::groupValue(int i) const {
    return i >= 0 && i < numGroups() ? mRec->groups[static_cast<std::size_t>(i)].second.c_str() : "";
}
Acad::ErrorStatus AcDbDxfRawObject::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    return mRec->dwgOut(f);
}
Acad::ErrorStatus AcDbDxfRawObject::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    return mRec->dwgIn(f);
}

AcDbDxfRawEntity::AcDbDxfRawEntity() : mRec(new AcDbDxfRawObject::Record) {}
AcDbDxfRawEntity::~AcDbDxfRawEntity() {
    delete mRec;
}
const wchar_t* AcDbDxfRawEntity::dxfType() const {
    return mRec->type.c_str();
}
const wchar_t* AcDbDxfRawEntity::className() const {
    return mRec->className.c_str();
}
const wchar_t* AcDbDxfRawEntity::appName() const {
    return mRec->appName.c_str();
}
int AcDbDxfRawEntity::proxyFlags() const {
    return mRec->proxyFlags;
}
int AcDbDxfRawEntity::numGroups() const {
    return static_cast<int>(mRec->groups.size());
}
int AcDbDxfRawEntity::groupCode(int i) const {
    return i >= 0 && i < numGroups() ? mRec->groups[static_cast<std::size_t>(i)].first : 0;
}
const char* AcDbDxfRawEntity::groupValue(int i) const {
    return i >= 0 && i < numGroups() ? mRec->groups[static_cast<std::size_t>(i)].second.c_str() : "";
}
Acad::ErrorStatus AcDbDxfRawEntity::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    return mRec->dwgOut(f);
}
Acad::ErrorStatus AcDbDxfRawEntity::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    return mRec->dwgIn(f);
}
