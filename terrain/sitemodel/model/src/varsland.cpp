// The drawing's land settings: the two surfaces and the object counters.
#include "sitemodel/model/varsland.h"

#include "sitemodel/base/filing.h"

#include "dbframe/civildb.h"
#include "dbframe/dbutil.h"

#include "db/acstring.h"
#include "db/dbdict.h"
#include "db/dbfiler.h"

const wchar_t* const CCivilDbVarsLand::kKey = L"CIVIL_VARS_LAND";
const wchar_t* const CCivilDbVarsLand::kSiteClassName = L"CCivilDbSite";

namespace {
// A filed counter: its name's length and its value.
constexpr unsigned kMinCounterBytes = sitemodel::kMinStringBytes + 2;
} // namespace

CCivilDbVarsLand* CCivilDbVarsLand::GetVars(AcDb::OpenMode mode, AcDbDatabase* db) {
    return CCivilDbVarsLand::cast(CCivilDbVars::GetVarsObject(desc(), kKey, mode, db));
}

CCivilDbVarsLand* CCivilDbVarsLand::FindVars(AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return nullptr;
    AcDbDictionary* nod = nullptr;
    if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbDictionary* civil = Tarvel::getSubDictionary(Tarvel::kCivilDictionaryName, nod);
    nod->close();
    if (civil == nullptr) return nullptr;
    AcDbDictionary* vars = Tarvel::getSubDictionary(Tarvel::kCivilVarsName, civil);
    civil->close();
    if (vars == nullptr) return nullptr;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = vars->getAt(kKey, object, AcDb::kForRead);
    vars->close();
    if (es != Acad::eOk) return nullptr;
    if (object->isA() != desc()) {
        object->close();
        return nullptr;
    }
    return static_cast<CCivilDbVarsLand*>(object);
}

Acad::ErrorStatus CCivilDbVarsLand::GetVarsId(AcDbObjectId& id, AcDbDatabase* db, bool create) {
    id = CCivilDbVars::GetVarsObjectId(desc(), kKey, db, create);
    return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

AcDbObjectId CCivilDbVarsLand::GetNaturalSurfaceId() const {
    assertReadEnabled();
    return m_naturalSurface;
}

Acad::ErrorStatus CCivilDbVarsLand::SetNaturalSurfaceId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_naturalSurface = id;
    return Acad::eOk;
}

AcDbObjectId CCivilDbVarsLand::GetDesignSurfaceId() const {
    assertReadEnabled();
    return m_designSurface;
}

Acad::ErrorStatus CCivilDbVarsLand::SetDesignSurfaceId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_designSurface = id;
    return Acad::eOk;
}

int CCivilDbVarsLand::GetObjectNumber(const AcRxClass* cls) const {
    assertReadEnabled();
    if (cls == nullptr) return 1;
    const auto found = m_numbers.find(cls->name());
    return found == m_numbers.end() ? 1 : found->second;
}

Acad::ErrorStatus CCivilDbVarsLand::IncrementObjectNumber(const AcRxClass* cls) {
    if (cls == nullptr) return Acad::eNullObjectPointer;
    const std::wstring name = cls->name();
    const auto found = m_numbers.find(name);
    if (found == m_numbers.end() && m_numbers.size() >= kMaxCounters) return Acad::eInvalidInput;
    if (found != m_numbers.end() && found->second == 0xFFFF) return Acad::eInvalidInput;
    assertWriteEnabled();
    Adesk::UInt16& number = m_numbers.try_emplace(name, 1).first->second;
    ++number;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbVarsLand::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbVars::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    filer->writeSoftPointerId(m_naturalSurface);
    filer->writeSoftPointerId(m_designSurface);
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_numbers.size()));
    for (const auto& [name, number] : m_numbers) {
        filer->writeString(name.c_str());
        filer->writeUInt16(number);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbVarsLand::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbVars::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    m_numbers.clear();
    AcDbSoftPointerId natural, design;
    if (Acad::ErrorStatus es = filer->readSoftPointerId(&natural); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readSoftPointerId(&design); es != Acad::eOk) return es;
    m_naturalSurface = natural;
    m_designSurface = design;
    if (version < 2) {
        Adesk::UInt16 sites = 0;
        if (Acad::ErrorStatus es = filer->readUInt16(&sites); es != Acad::eOk) return es;
        m_numbers[kSiteClassName] = sites;
        return filer->filerStatus();
    }
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, kMinCounterBytes)) return filer->filerStatus();
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        AcString name;
        Adesk::UInt16 number = 0;
        if (Acad::ErrorStatus es = filer->readString(name); es != Acad::eOk) return es;
        if (Acad::ErrorStatus es = filer->readUInt16(&number); es != Acad::eOk) return es;
        m_numbers[name.kwszPtr()] = number;
    }
    return filer->filerStatus();
}
