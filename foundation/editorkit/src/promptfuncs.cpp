#include "editorkit/promptfuncs.h"

#include "db/dbmain.h"
#include "dbframe/dbutil.h"
#include "dbframe/messages.h"
#include "ed/aced.h"
#include "editorkit/keywords.h"

namespace Tarvel {
namespace {

CAcUiPrBase::Status askYesNo(const wchar_t* message, bool& yes, const wchar_t* defaultKeyword) {
    CAcKeywordArray keywords;
    keywords.append(L"Yes", L"Yes", L"是(Y)");
    keywords.append(L"No", L"No", L"否(N)");
    CString list;
    CString display;
    keywords.keywordList(list);
    keywords.displayText(display);
    CString text(message ? message : L"");
    text.TrimRight();
    CString prompt;
    CAcUiPrBase::Status status = CAcUiPrBase::kCancel;
    CString picked;
    if (defaultKeyword) {
        prompt.Format(L"%s %s ", text.GetString(), display.GetString());
        CAcUiPrKeyWordDef ask(prompt, list, defaultKeyword);
        status = ask.go();
        picked = ask.keyWordPicked();
    } else {
        prompt.Format(L"%s %s", text.GetString(), display.GetString());
        CAcUiPrKeyWord ask(prompt, list);
        status = ask.go();
        picked = ask.keyWordPicked();
    }
    int index = -1;
    if (status != CAcUiPrBase::kNormal || !keywords.find(picked, index)) return CAcUiPrBase::kCancel;
    yes = index == 0;
    return CAcUiPrBase::kNormal;
}

} // namespace

CAcUiPrBase::Status yesNoPrompt(const wchar_t* message, bool& yes, bool defaultYes) {
    return askYesNo(message, yes, defaultYes ? L"Y" : L"N");
}

CAcUiPrBase::Status selectEntity(const wchar_t* prompt, const resbuf* filter, AcDbObjectId& id,
                                 AcGePoint3d& pickPoint) {
    CAcUiPrEntity ask(prompt, nullptr, filter);
    ask.setAllowNone(true);
    const CAcUiPrBase::Status status = ask.go();
    if (status != CAcUiPrBase::kNormal) return status;
    id = ask.objectId();
    ucsToWcs(pickPoint, ask.pickPoint());
    return status;
}

} // namespace Tarvel

using namespace Tarvel;

CAcUiPrBase::Status yesNoPromptNoDefault(const wchar_t* message, bool& yes) {
    return askYesNo(message, yes, nullptr);
}

int pressEnterToContinue(const wchar_t* prompt) {
    wchar_t text[512] = {};
    return acedGetString(0, prompt ? prompt : L"\n按 <回车> 继续...", text, 512);
}

bool selectEntityOrHandle(AcDbObjectId& id) {
    CAcUiPrEntity pick(L"选择一个实体或 <回车输入句柄>", nullptr);
    pick.setAllowNone(true);
    const CAcUiPrBase::Status status = pick.go();
    if (status == CAcUiPrBase::kNormal) {
        id = pick.objectId();
        return true;
    }
    if (status != CAcUiPrBase::kNone) return false;
    CAcUiPrString handle(L"输入数据库对象的句柄", false);
    if (handle.go() != CAcUiPrBase::kNormal) return false;
    AcDbObjectId found;
    AcDbDatabase* db = acdbCurDwg();
    if (db && handleStrToObjId(db, handle.value(), found, true) == Acad::eOk) {
        id = found;
        return true;
    }
    WarningMessageBox(L"无法找到此句柄!");
    return false;
}
