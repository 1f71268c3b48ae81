// What the facility dialogs share (facilityprompts.h).
#include "facilityprompts.h"

#include "drafting/cadvar.h"

#include "ed/aced.h"
#include "mfc/cstring.h"

#include <cwchar>

namespace planworks {
namespace {

// The host's error number after a pick answered with Enter.
constexpr int kEnterPickErrno = 52;

} // namespace

bool ReadFacilityValue(const CAcUiDialog& dialog, const wchar_t* name, double& value) {
    CString text;
    if (!dialog.GetDialogData(name, text) || text.IsEmpty()) return false;
    wchar_t* end = nullptr;
    const double read = std::wcstod(text.GetString(), &end);
    if (end == text.GetString()) return false;
    value = read;
    return true;
}

void ReadFacilityCount(const CAcUiDialog& dialog, const wchar_t* name, int& value) {
    double read = 0;
    if (ReadFacilityValue(dialog, name, read)) value = static_cast<int>(read);
}

void KeepFacilityValue(CAcUiDialog& dialog, const wchar_t* name, double value, bool trimmed) {
    CString text;
    text.Format(L"%.3f", value);
    if (trimmed) {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    dialog.SetDialogData(name, text.GetString());
}

void KeepFacilityCount(CAcUiDialog& dialog, const wchar_t* name, int value) {
    CString text;
    text.Format(L"%d", value);
    dialog.SetDialogData(name, text.GetString());
}

bool PickEndedByEnter() {
    int errorNumber = 0;
    KV::GetCADVar(L"ERRNO", errorNumber);
    return errorNumber == kEnterPickErrno;
}

void AdjustViewWhileHidden(CAcUiDialog& dialog) {
    dialog.BeginEditorCommand();
    acedInitGet(RSG_OTHER, nullptr);
    ads_point at = {0, 0, 0};
    acedGetPoint(nullptr, L"\n 请使用鼠标或者视区工具调整视区", at);
    dialog.CompleteEditorCommand();
}

} // namespace planworks
