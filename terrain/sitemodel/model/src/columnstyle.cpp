// The column style of schedule tables: its fields and filing.
#include "sitemodel/base/filing.h"
#include "sitemodel/model/table.h"

#include "db/acstring.h"
#include "db/dbfiler.h"

using Tarvel::CCivilObject;

// Holds the width, header text, data text and two mode values of a table column and files them in
// a fixed order. Both reading entry points end in ReadFields, one after the base record and
// version, the other directly.
IMPLEMENT_SERIAL(CCivilColumnStyle, CCivilObject, CCivilColumnStyle::kVersion)

CCivilColumnStyle::CCivilColumnStyle(double width, const wchar_t* header, const wchar_t* data)
    : m_width(width), m_header(header != nullptr ? header : L""), m_data(data != nullptr ? data : L"") {}

Acad::ErrorStatus CCivilColumnStyle::SetWidth(double width) {
    m_width = width;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilColumnStyle::SetHeader(const wchar_t* text) {
    // Null is stored as an empty string, as in the constructor, so the text can be passed on
    // without a null test.
    m_header = text != nullptr ? text : L"";
    return Acad::eOk;
}

Acad::ErrorStatus CCivilColumnStyle::SetData(const wchar_t* text) {
    m_data = text != nullptr ? text : L"";
    return Acad::eOk;
}

// Reads all five values into locals and assigns them together, so a failed read leaves the style
// unchanged. One status check is enough because the filer keeps its error.
Acad::ErrorStatus CCivilColumnStyle::ReadFields(AcDbDwgFiler* filer) {
    double width = 0.0;
    wchar_t* header = nullptr;
    wchar_t* data = nullptr;
    Adesk::Int16 headerMode = 0, dataMode = 0;
    filer->readDouble(&width);
    filer->readString(&header);
    filer->readString(&data);
    filer->readInt16(&headerMode);
    filer->readInt16(&dataMode);
    const Acad::ErrorStatus es = filer->filerStatus();
    if (es == Acad::eOk) {
        m_width = width;
        m_header = header != nullptr ? header : L"";
        m_data = data != nullptr ? data : L"";
        m_headerMode = headerMode;
        m_dataMode = dataMode;
    }
    // The filer allocated these strings, so they are released on success and failure alike.
    acutDelString(header);
    acutDelString(data);
    return es;
}

Acad::ErrorStatus CCivilColumnStyle::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    // For data in which neither the base record nor a version precedes the fields.
    return ReadFields(filer);
}

Acad::ErrorStatus CCivilColumnStyle::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilObject::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    return ReadFields(filer);
}

Acad::ErrorStatus CCivilColumnStyle::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilObject::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    // ReadFields expects exactly this order; a new field must be added to both.
    filer->writeDouble(m_width);
    filer->writeString(m_header.GetString());
    filer->writeString(m_data.GetString());
    filer->writeInt16(static_cast<Adesk::Int16>(m_headerMode));
    filer->writeInt16(static_cast<Adesk::Int16>(m_dataMode));
    return filer->filerStatus();
}
