#include "dbframe/messages.h"

#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "win/msgbox.h"

namespace {

CString HandleText(const AcDbHandle& handle) {
    wchar_t buffer[20] = {};
    handle.getIntoAsciiBuffer(buffer, 20);
    return CString(buffer);
}

} // namespace

int WarningMessageBox(const wchar_t* text) {
    return AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

int ErrorMessageBox(const wchar_t* text) {
    return AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

int InfoMessageBox(const wchar_t* text) {
    return AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void NotImplementedMessageBox(const wchar_t* feature) {
    CString text;
    text.Format(L"尚未实现: %s", feature ? feature : L"");
    InfoMessageBox(text);
}

int YesNoMessageBox(const wchar_t* text, int defaultAnswer) {
    const UINT button = defaultAnswer == IDYES ? MB_DEFBUTTON1 : MB_DEFBUTTON2;
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | button);
}

int YesNoCancelMessageBox(const wchar_t* text, int defaultAnswer) {
    UINT button = MB_DEFBUTTON3;
    if (defaultAnswer == IDYES)
        button = MB_DEFBUTTON1;
    else if (defaultAnswer == IDNO)
        button = MB_DEFBUTTON2;
    return AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION | button);
}

void ShowAcadError(Acad::ErrorStatus es) {
    if (es == Acad::eOk) return;
    CString text;
    text.Format(L"AutoCAD 错误: %s", acadErrorStatusText(es));
    WarningMessageBox(text);
}

namespace Tarvel {

void printAcadError(Acad::ErrorStatus es) {
    if (es == Acad::eOk) return;
    acutPrintf(L"\nAutoCAD 错误: %s", acadErrorStatusText(es));
}

const wchar_t* acadErrorText(Acad::ErrorStatus es) {
    return acadErrorStatusText(es);
}

Acad::ErrorStatus objIdToAdsName(const AcDbObjectId& id, ads_name name) {
    ads_name out = {0, 0};
    const Acad::ErrorStatus es = acdbGetAdsName(out, id);
    ads_name_set(out, name);
    return es;
}

Acad::ErrorStatus enameToObjId(const ads_name name, AcDbObjectId& id) {
    const Acad::ErrorStatus es = acdbGetObjectId(id, name);
    printAcadError(es);
    return es;
}

Acad::ErrorStatus handleStrToObjId(AcDbDatabase* db, const wchar_t* handle, AcDbObjectId& id, bool report) {
    Acad::ErrorStatus es = Acad::eNoDatabase;
    if (db != nullptr) es = db->getAcDbObjectId(id, false, AcDbHandle(handle ? handle : L""));
    if (es == Acad::eOk) return Acad::eOk;
    if (report) acutPrintf(L"\n错误: 不能转换句柄为对象ID(%s)", acadErrorStatusText(es));
    return Acad::eInvalidInput;
}

const wchar_t* objIdToHandleStr(const AcDbObjectId& id, CString& handle) {
    handle = HandleText(id.handle());
    return handle.GetString();
}

CString objIdToHandleStr(const AcDbObjectId& id) {
    return HandleText(id.handle());
}

const wchar_t* objectToHandleStr(const AcDbObject* obj, CString& handle) {
    AcDbHandle h;
    if (obj) obj->getAcDbHandle(h);
    handle = HandleText(h);
    return handle.GetString();
}

CString objectToHandleStr(const AcDbObject* obj) {
    CString text;
    objectToHandleStr(obj, text);
    return text;
}

} // namespace Tarvel
