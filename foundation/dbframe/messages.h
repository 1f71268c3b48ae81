// Messages to the user, the two standard reports of a host status, and the
// conversions between object ids, entity names and handle text.
//
// A host status is printed on the command line as "\nAutoCAD 错误: %s" or
// shown in a warning box as "AutoCAD 错误: %s", always with the host's text
// of the status. Message boxes take their answers from the interaction
// script (the console host never blocks).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "mfc/cstring.h"

class AcDbDatabase;
class AcDbObject;
class AcDbObjectId;

int WarningMessageBox(const wchar_t* text);
int ErrorMessageBox(const wchar_t* text);
int InfoMessageBox(const wchar_t* text);
// Shows "尚未实现: %s".
void NotImplementedMessageBox(const wchar_t* feature);
// Yes is the default button only for IDYES.
int YesNoMessageBox(const wchar_t* text, int defaultAnswer);
// Yes for IDYES, No for IDNO, Cancel for anything else.
int YesNoCancelMessageBox(const wchar_t* text, int defaultAnswer);

// "AutoCAD 错误: %s" in a warning box; nothing for eOk.
void ShowAcadError(Acad::ErrorStatus es);

namespace Tarvel {

// "\nAutoCAD 错误: %s" on the command line; nothing for eOk.
void printAcadError(Acad::ErrorStatus es);
// The host's text of a status.
const wchar_t* acadErrorText(Acad::ErrorStatus es);

Acad::ErrorStatus objIdToAdsName(const AcDbObjectId& id, ads_name name);
// Prints the host failure.
Acad::ErrorStatus enameToObjId(const ads_name name, AcDbObjectId& id);
// The id of a handle in `db` (required). eOk, or eInvalidInput for any
// failure, printed first as "\n错误: 不能转换句柄为对象ID(%s)" when `report`.
Acad::ErrorStatus handleStrToObjId(AcDbDatabase* db, const wchar_t* handle, AcDbObjectId& id, bool report);
// The id's handle as upper-case hexadecimal text.
const wchar_t* objIdToHandleStr(const AcDbObjectId& id, CString& handle);
CString objIdToHandleStr(const AcDbObjectId& id);
const wchar_t* objectToHandleStr(const AcDbObject* obj, CString& handle);
CString objectToHandleStr(const AcDbObject* obj);

} // namespace Tarvel

#pragma GCC visibility pop
