#include "samplenote.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"

ACRX_DXF_DEFINE_MEMBERS(SampleNote, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        AcDbProxyObject::kAllAllowedBits, SAMPLENOTE, "samplemod")

Acad::ErrorStatus SampleNote::setText(const wchar_t* text) {
    assertWriteEnabled();
    m_text = text ? text : L"";
    return Acad::eOk;
}

Acad::ErrorStatus SampleNote::setPosition(const AcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus SampleNote::setHeight(double height) {
    if (!(height > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_height = height;
    return Acad::eOk;
}

Acad::ErrorStatus SampleNote::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt16(kVersion);
    filer->writeString(m_text);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_height);
    return filer->filerStatus();
}

Acad::ErrorStatus SampleNote::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int16 version = 0;
    filer->readInt16(&version);
    if (version > kVersion) return Acad::eMakeMeProxy;
    filer->readString(m_text);
    filer->readPoint3d(&m_position);
    filer->readDouble(&m_height);
    return filer->filerStatus();
}

Acad::ErrorStatus SampleNote::dxfOutFields(AcDbDxfFiler* filer) const {
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeItem(100, L"SampleNote");
    filer->writeInt16(70, kVersion);
    filer->writeItem(1, m_text.kwszPtr());
    filer->writeItem(10, m_position);
    filer->writeItem(40, m_height);
    return filer->filerStatus();
}

Acad::ErrorStatus SampleNote::dxfInFields(AcDbDxfFiler* filer) {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"SampleNote")) return Acad::eBadDxfSequence;
    resbuf rb{};
    while (filer->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 70:
            if (rb.resval.rint > kVersion) return Acad::eMakeMeProxy;
            break;
        case 1:
            m_text = rb.resval.rstring ? rb.resval.rstring : L"";
            break;
        case 10:
            m_position.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            break;
        case 40:
            m_height = rb.resval.rreal;
            break;
        default:
            break;
        }
    }
    return filer->filerStatus();
}

namespace samplemod {

namespace {

// The notes' dictionary, made when asked to; the caller closes it.
AcDbDictionary* OpenNotes(AcDbDatabase* db, AcDb::OpenMode mode, bool make) {
    AcDbDictionary* named = nullptr;
    if (db == nullptr || db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectId id;
    bool found = named->getAt(kDictionary, id) == Acad::eOk;
    if (!found && make && named->upgradeOpen() == Acad::eOk) {
        auto* notes = new AcDbDictionary;
        if (named->setAt(kDictionary, notes, id) == Acad::eOk) {
            notes->close();
            found = true;
        } else {
            delete notes;
        }
    }
    named->close();
    AcDbDictionary* notes = nullptr;
    if (!found || acdbOpenObject(notes, id, mode) != Acad::eOk) return nullptr;
    return notes;
}

} // namespace

SampleNote* OpenNote(AcDbDatabase* db, const wchar_t* key, AcDb::OpenMode mode) {
    AcDbDictionary* notes = OpenNotes(db, AcDb::kForRead, false);
    if (notes == nullptr) return nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = notes->getAt(key, id);
    notes->close();
    SampleNote* note = nullptr;
    if (es != Acad::eOk || acdbOpenObject(note, id, mode) != Acad::eOk) return nullptr;
    return note;
}

Acad::ErrorStatus WriteNote(AcDbDatabase* db, const wchar_t* key, const wchar_t* text,
                            const AcGePoint3d& position, double height) {
    if (!(height > 0)) return Acad::eInvalidInput;
    if (SampleNote* note = OpenNote(db, key, AcDb::kForWrite)) {
        note->setText(text);
        note->setPosition(position);
        note->setHeight(height);
        note->close();
        return Acad::eOk;
    }
    AcDbDictionary* notes = OpenNotes(db, AcDb::kForWrite, true);
    if (notes == nullptr) return Acad::eNotOpenForWrite;
    auto* note = new SampleNote;
    note->setText(text);
    note->setPosition(position);
    note->setHeight(height);
    AcDbObjectId id;
    Acad::ErrorStatus es = notes->setAt(key, note, id);
    if (es == Acad::eOk)
        note->close();
    else
        delete note;
    notes->close();
    return es;
}

} // namespace samplemod
