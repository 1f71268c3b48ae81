// Civil drawing settings: the root and its lookups, the drawing set-up and
// the layers of the civil classes.
#include "dbframe/civilvars.h"

#include "classtable.h"
#include "filedversion.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"

namespace Tarvel {

const wchar_t* const kCivilVarsName = L"CIVIL_VARS";
const wchar_t* const CCivilDbVarsDwgSetup::kKey = L"CIVIL_VARS_DWG_SETUP";
const wchar_t* const CCivilDbVarsObjectLayer::kKey = L"CIVIL_VARS_OBJECT_LAYER";

namespace {
// Asked of an object that is in no drawing.
constexpr auto kNotInDrawing = static_cast<Acad::ErrorStatus>(124);

bool Writable(AcDbObject* object) {
    const Acad::ErrorStatus es = object->upgradeOpen();
    return es == Acad::eOk || es == Acad::eWasOpenForWrite;
}

CString ReadString(AcDbDwgFiler* filer) {
    AcString text;
    filer->readString(text);
    return CString(text.kwszPtr());
}

// A table as a 32-bit count and its keys with their values, in order.
template <class Map, class WriteValue>
void WriteTable(AcDbDwgFiler* filer, const Map& map, WriteValue&& write) {
    filer->writeUInt32(static_cast<Adesk::UInt32>(map.GetCount()));
    for (auto* pair = map.PGetFirstAssoc(); pair; pair = map.PGetNextAssoc(pair)) {
        filer->writeString(pair->key.GetString());
        write(pair->value);
    }
}

// Replaces the map by the filed table; stops at the first failed read.
template <class Map, class ReadValue>
Acad::ErrorStatus ReadTable(AcDbDwgFiler* filer, Map& map, ReadValue&& read) {
    map.RemoveAll();
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        const CString key = ReadString(filer);
        auto value = read();
        if (filer->filerStatus() == Acad::eOk) map.SetAt(key, value);
    }
    return filer->filerStatus();
}
} // namespace

// ---------------------------------------------------------------------------
// The root

DBFRAME_DEFINE_DB_CLASS(CCivilDbVars, CCivilDbObject, L"CIVIL_VARS", kObjectProxyFlags)

Acad::ErrorStatus CCivilDbVars::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbVars::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    return ReadVersion(filer, kCurrentVersionNumber, version);
}

AcDbObjectId CCivilDbVars::GetVarsObjectId(AcRxClass* cls, const wchar_t* key, AcDbDatabase* db,
                                           bool create) {
    if (cls == nullptr || key == nullptr || cls == CCivilDbVars::desc() ||
        !cls->isDerivedFrom(CCivilDbVars::desc()))
        return AcDbObjectId();
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* civil = nullptr;
    if (acdbOpenObject(civil, GetCivilDictionary(db), AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId varsId;
    if (civil->getAt(kCivilVarsName, varsId) != Acad::eOk) {
        varsId.setNull();
        if (create && Writable(civil)) {
            auto* made = new AcDbDictionary;
            if (civil->setAt(kCivilVarsName, made, varsId) == Acad::eOk) {
                made->close();
            } else {
                delete made;
                varsId.setNull();
            }
        }
    }
    civil->close();
    AcDbDictionary* vars = nullptr;
    if (varsId.isNull() || acdbOpenObject(vars, varsId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    if (vars->getAt(key, id) != Acad::eOk) {
        id.setNull();
        if (create && Writable(vars)) {
            if (auto* made = CCivilDbVars::cast(cls->create())) {
                made->SetDefaults(vars->database());
                if (vars->setAt(key, made, id) == Acad::eOk) {
                    made->close();
                } else {
                    delete made;
                    id.setNull();
                }
            }
        }
    }
    vars->close();
    return id;
}

CCivilDbVars* CCivilDbVars::GetVarsObject(AcRxClass* cls, const wchar_t* key, AcDb::OpenMode mode,
                                          AcDbDatabase* db) {
    const AcDbObjectId id = GetVarsObjectId(cls, key, db, true);
    if (id.isNull()) return nullptr;
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, mode) != Acad::eOk) return nullptr;
    if (object->isA() != cls) {
        object->close();
        return nullptr;
    }
    return static_cast<CCivilDbVars*>(object);
}

// ---------------------------------------------------------------------------
// The drawing set-up

DBFRAME_DEFINE_DB_CLASS(CCivilDbVarsDwgSetup, CCivilDbVars, L"CIVIL_VARS_DWG_SETUP", kObjectProxyFlags)

AcDbObjectId CCivilDbVarsDwgSetup::GetVarsId(AcDbDatabase* db, bool create) {
    return GetVarsObjectId(desc(), kKey, db, create);
}

CCivilDbVarsDwgSetup* CCivilDbVarsDwgSetup::GetVars(AcDb::OpenMode mode, AcDbDatabase* db) {
    return cast(GetVarsObject(desc(), kKey, mode, db));
}

void CCivilDbVarsDwgSetup::SetDefaults(AcDbDatabase* db) {
    if (db) m_textStyle = db->textstyle();
}

void CCivilDbVarsDwgSetup::copyFrom(const CCivilDbVarsDwgSetup& other) {
    assertWriteEnabled();
    m_drawingScale = other.m_drawingScale;
    m_textHeight = other.m_textHeight;
    m_textStyle = other.m_textStyle;
    m_precision = other.m_precision;
    m_strings.RemoveAll();
    for (auto* pair = other.m_strings.PGetFirstAssoc(); pair; pair = other.m_strings.PGetNextAssoc(pair))
        m_strings.SetAt(pair->key, pair->value);
    m_integers = other.m_integers;
    m_reals = other.m_reals;
    m_ids = other.m_ids;
}

double CCivilDbVarsDwgSetup::GetDrawingScale() const {
    assertReadEnabled();
    return m_drawingScale;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetDrawingScale(double scale) {
    assertWriteEnabled();
    m_drawingScale = scale;
    return Acad::eOk;
}
double CCivilDbVarsDwgSetup::GetTextHeight() const {
    assertReadEnabled();
    return m_textHeight;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetTextHeight(double height) {
    assertWriteEnabled();
    m_textHeight = height;
    return Acad::eOk;
}
AcDbObjectId CCivilDbVarsDwgSetup::GetTextStyleId() const {
    assertReadEnabled();
    return m_textStyle;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetTextStyleId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_textStyle = id;
    return Acad::eOk;
}
Adesk::UInt8 CCivilDbVarsDwgSetup::GetPrecision() const {
    assertReadEnabled();
    return m_precision;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetPrecision(Adesk::UInt8 precision) {
    assertWriteEnabled();
    m_precision = precision;
    return Acad::eOk;
}

namespace {
template <class Map, class Value> Acad::ErrorStatus Get(const Map& map, const wchar_t* key, Value& value) {
    if (key == nullptr) return Acad::eKeyNotFound;
    Value found{};
    if (!map.Lookup(key, found)) return Acad::eKeyNotFound;
    value = found;
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus CCivilDbVarsDwgSetup::GetString(const wchar_t* key, CString& value) const {
    assertReadEnabled();
    return Get(m_strings, key, value);
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetString(const wchar_t* key, const wchar_t* value) {
    if (key == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_strings.SetAt(key, value ? value : L"");
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::GetInteger(const wchar_t* key, long& value) const {
    assertReadEnabled();
    return Get(m_integers, key, value);
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetInteger(const wchar_t* key, long value) {
    if (key == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_integers.SetAt(key, value);
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::GetReal(const wchar_t* key, double& value) const {
    assertReadEnabled();
    return Get(m_reals, key, value);
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetReal(const wchar_t* key, double value) {
    if (key == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_reals.SetAt(key, value);
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::GetObjectId(const wchar_t* key, AcDbObjectId& value) const {
    assertReadEnabled();
    return Get(m_ids, key, value);
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetObjectId(const wchar_t* key, const AcDbObjectId& value) {
    if (key == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_ids.SetAt(key, value);
    return Acad::eOk;
}

namespace {
// The working drawing's set-up object, not made, opened in the mode.
Acad::ErrorStatus OpenCurrentSetup(CCivilDbVarsDwgSetup*& setup, AcDb::OpenMode mode) {
    setup = nullptr;
    return acdbOpenObject(setup, CCivilDbVarsDwgSetup::GetVarsId(nullptr, false), mode);
}
} // namespace

// Reading needs no write access: the getters open the object for read
// only, so they work while another reader holds it.
Acad::ErrorStatus CCivilDbVarsDwgSetup::GetCurrentDrawingScale(double& scale) {
    CCivilDbVarsDwgSetup* setup = nullptr;
    if (Acad::ErrorStatus es = OpenCurrentSetup(setup, AcDb::kForRead); es != Acad::eOk) return es;
    scale = setup->GetDrawingScale();
    setup->close();
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::GetCurrentTextHeight(double& height) {
    CCivilDbVarsDwgSetup* setup = nullptr;
    if (Acad::ErrorStatus es = OpenCurrentSetup(setup, AcDb::kForRead); es != Acad::eOk) return es;
    height = setup->GetTextHeight();
    setup->close();
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetCurrentDrawingScale(double scale) {
    CCivilDbVarsDwgSetup* setup = nullptr;
    if (Acad::ErrorStatus es = OpenCurrentSetup(setup, AcDb::kForWrite); es != Acad::eOk) return es;
    setup->SetDrawingScale(scale);
    setup->close();
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbVarsDwgSetup::SetCurrentTextHeight(double height) {
    CCivilDbVarsDwgSetup* setup = nullptr;
    if (Acad::ErrorStatus es = OpenCurrentSetup(setup, AcDb::kForWrite); es != Acad::eOk) return es;
    setup->SetTextHeight(height);
    setup->close();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbVarsDwgSetup::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbVars::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeDouble(m_drawingScale);
    filer->writeDouble(m_textHeight);
    filer->writeHardPointerId(m_textStyle);
    filer->writeUInt8(m_precision);
    WriteTable(filer, m_strings, [&](const CString& v) { filer->writeString(v.GetString()); });
    WriteTable(filer, m_integers, [&](long v) { filer->writeInt32(static_cast<Adesk::Int32>(v)); });
    WriteTable(filer, m_reals, [&](double v) { filer->writeDouble(v); });
    WriteTable(filer, m_ids, [&](const AcDbObjectId& v) { filer->writeSoftPointerId(v); });
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbVarsDwgSetup::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbVars::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk) return es;
    filer->readDouble(&m_drawingScale);
    filer->readDouble(&m_textHeight);
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    m_textStyle = style;
    if (version < 2) return filer->filerStatus();
    filer->readUInt8(&m_precision);
    ReadTable(filer, m_strings, [&] { return ReadString(filer); });
    ReadTable(filer, m_integers, [&] {
        Adesk::Int32 v = 0;
        filer->readInt32(&v);
        return static_cast<long>(v);
    });
    ReadTable(filer, m_reals, [&] {
        double v = 0;
        filer->readDouble(&v);
        return v;
    });
    ReadTable(filer, m_ids, [&] {
        AcDbSoftPointerId v;
        filer->readSoftPointerId(&v);
        return AcDbObjectId(v);
    });
    return filer->filerStatus();
}

// ---------------------------------------------------------------------------
// The layers of the civil classes

DBFRAME_DEFINE_DB_CLASS(CCivilDbVarsObjectLayer, CCivilDbVars, L"CIVIL_VARS_OBJECT_LAYER", kObjectProxyFlags)

AcDbObjectId CCivilDbVarsObjectLayer::GetVarsId(AcDbDatabase* db, bool create) {
    return GetVarsObjectId(desc(), kKey, db, create);
}

CCivilDbVarsObjectLayer* CCivilDbVarsObjectLayer::GetVars(AcDb::OpenMode mode, AcDbDatabase* db) {
    return cast(GetVarsObject(desc(), kKey, mode, db));
}

Acad::ErrorStatus CCivilDbVarsObjectLayer::GetLayerId(const AcRxClass* cls, AcDbObjectId& layer) const {
    assertReadEnabled();
    if (cls == nullptr) return Acad::eKeyNotFound;
    AcDbObjectId found;
    if (!m_layers.Lookup(cls->name(), found)) return Acad::eKeyNotFound;
    layer = found;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbVarsObjectLayer::SetLayerId(const AcRxClass* cls, const AcDbObjectId& layer) {
    if (cls == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_layers.SetAt(cls->name(), layer);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbVarsObjectLayer::SetLayer(const AcRxClass* cls, const wchar_t* layerName) {
    if (database() == nullptr) return kNotInDrawing;
    if (cls == nullptr || layerName == nullptr) return Acad::eInvalidInput;
    AcDbLayerTable* table = nullptr;
    if (Acad::ErrorStatus es = database()->getLayerTable(table, AcDb::kForRead); es != Acad::eOk) return es;
    AcDbObjectId layer;
    const Acad::ErrorStatus es = table->getAt(layerName, layer, false);
    table->close();
    if (es != Acad::eOk) return es;
    return SetLayerId(cls, layer);
}

Acad::ErrorStatus CCivilDbVarsObjectLayer::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    // A count the record cannot hold is refused before anything is filed.
    if (m_layers.GetCount() > kMaxEntries) return Acad::eInvalidInput;
    if (Acad::ErrorStatus es = CCivilDbVars::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_layers.GetCount()));
    for (auto* pair = m_layers.PGetFirstAssoc(); pair; pair = m_layers.PGetNextAssoc(pair)) {
        filer->writeString(pair->key.GetString());
        filer->writeHardPointerId(pair->value);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbVarsObjectLayer::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbVars::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk) return es;
    m_layers.RemoveAll();
    Adesk::UInt16 count = 0;
    filer->readUInt16(&count);
    for (Adesk::UInt16 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        const CString name = ReadString(filer);
        AcDbHardPointerId layer;
        filer->readHardPointerId(&layer);
        if (filer->filerStatus() == Acad::eOk) m_layers.SetAt(name, layer);
    }
    return filer->filerStatus();
}

} // namespace Tarvel
