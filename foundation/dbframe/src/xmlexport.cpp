// The wrapper XML export: one "Object" item per wrapper, written through the
// XML property exchange.
#include "wrapperdata.h"

#include "dbframe/wrapperstore.h"
#include "dbframe/xmlexport.h"
#include "dbframe/xmlvalues.h"

#include "xml/propexchange.h"

namespace Tarvel {

Acad::ErrorStatus CCivilEntity::DoPropExchange(CXTPPropExchange* px) {
    if (px == nullptr) return Acad::eOk;
    const CString className(GetRuntimeClass()->m_lpszClassName);
    CXTPPropExchangeSection section(px->GetSection(className.GetString()));
    if (static_cast<CXTPPropExchange*>(section) == nullptr) return Acad::eOk;
    double rotation = m_data->rotation;
    PX_Double(section, L"Rotation", rotation, m_data->rotation);
    m_data->rotation = rotation;
    if (px->IsLoading()) pxReadPoint3d(section, L"Position", m_data->position);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::ExportXml(CXTPPropExchange* px) {
    if (px == nullptr) return Acad::eNullObjectPointer;
    const CString className(GetRuntimeClass()->m_lpszClassName);
    pxWriteString(px, L"Class", className.GetString());
    pxWriteObjectId(px, L"Id", m_data->boundEntity);
    CXTPPropExchangeSection section(px->GetSection(L"CCivilEntity"));
    pxWriteObjectId(section, L"LayerId", m_data->layer);
    pxWriteObjectId(section, L"LinetypeId", m_data->linetype);
    pxWriteDouble(section, L"LinetypeScale", m_data->linetypeScale);
    pxWriteDouble(section, L"Rotation", m_data->rotation);
    pxWritePoint3d(section, L"Position", m_data->position);
    return Acad::eOk;
}

Acad::ErrorStatus exportCivilEntitiesXml(const wchar_t* path, const AcDbObjectIdArray& ids,
                                         int* failedIndex) {
    if (failedIndex != nullptr) *failedIndex = -1;
    if (path == nullptr || *path == L'\0') return Acad::eInvalidInput;
    CXTPPropExchangeXMLNode root(FALSE, nullptr, L"XmlDatabase");
    if (!root.OnBeforeExchange()) return Acad::eFileAccessErr;
    root.SetCompactMode(TRUE);
    CXTPPropExchangeSection objects(root.GetSection(L"Objects"));
    CXTPPropExchangeEnumeratorPtr items(objects->GetEnumerator(L"Object"));
    POSITION position = items->GetPosition(static_cast<DWORD>(ids.length()));
    for (int i = 0; i < ids.length(); ++i) {
        CCivilEntityPointer<CCivilEntity> wrapper(ids[i], AcDb::kForRead);
        if (wrapper.openStatus() != Acad::eOk) {
            if (failedIndex != nullptr) *failedIndex = i;
            return wrapper.openStatus();
        }
        CXTPPropExchangeSection item(items->GetNext(position));
        wrapper->ExportXml(item);
    }
    if (!root.SaveToFile(path, TRUE)) return Acad::eFileAccessErr;
    return Acad::eOk;
}

} // namespace Tarvel
