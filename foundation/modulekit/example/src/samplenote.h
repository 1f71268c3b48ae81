// A note kept in the drawing's named object dictionary: a text, where it
// belongs and a text height. Filed through DWG (also the undo record) and
// DXF (class SAMPLENOTE); without the module a drawing keeps its notes as
// proxies and writes them back unchanged. While notes exist the module
// cannot unload.
#pragma once
#pragma GCC visibility push(default)

#include "modulekit/entry.h"

#include "db/acstring.h"
#include "db/dbmain.h"

namespace samplemod {
// The module (module.cpp); its notes keep it loaded.
extern const modulekit::Module kModule;
} // namespace samplemod

class SampleNote : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(SampleNote);

    SampleNote() = default;

    const wchar_t* text() const { return m_text.kwszPtr(); }
    AcGePoint3d position() const { return m_position; }
    double height() const { return m_height; }
    Acad::ErrorStatus setText(const wchar_t* text);
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    // eInvalidInput for a height that is not positive.
    Acad::ErrorStatus setHeight(double height);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
    // Written first; a newer version than this module knows is kept as a
    // proxy (eMakeMeProxy).
    static constexpr Adesk::Int16 kVersion = 1;

    AcString m_text;
    AcGePoint3d m_position;
    double m_height = 2.5;
    modulekit::ModuleHold m_hold{samplemod::kModule};
};

// The notes of a database, in the named object dictionary under
// "SAMPLE_NOTES", by key.
namespace samplemod {
inline constexpr const wchar_t* kDictionary = L"SAMPLE_NOTES";
// The note of a key opened as asked (the caller closes it), or null.
SampleNote* OpenNote(AcDbDatabase* db, const wchar_t* key, AcDb::OpenMode mode);
// Writes a note, made when the key has none. eOk or the database's error.
Acad::ErrorStatus WriteNote(AcDbDatabase* db, const wchar_t* key, const wchar_t* text,
                            const AcGePoint3d& position, double height);
} // namespace samplemod

#pragma GCC visibility pop
