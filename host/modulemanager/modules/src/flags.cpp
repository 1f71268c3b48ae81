#include "modulemanager/modules/flags.h"

#include "commonkit/regkey.h"
#include "commonkit/rowfile.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "win/registry.h"

#include <cwctype>

namespace modulemanager::modules {
namespace {

// The value under the product key of the root; "" when the key or the value
// is not there.
CString ReadValue(HKEY root, const wchar_t* value) {
    CKey key;
    CString text;
    if (key.Open(root, KV::GetSoftRegItem(), KEY_READ)) key.GetStringValue(text, value);
    return text;
}

} // namespace

bool IsOn(const wchar_t* text) {
    int value = 0;
    return text != nullptr && KV::ReadWholeInt(text, value) && value == 1;
}

bool IsTrue(const wchar_t* text) {
    if (text == nullptr) return false;
    const wchar_t* expected = L"true";
    for (; *expected != L'\0'; ++expected, ++text)
        if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*text))) != *expected) return false;
    return *text == L'\0';
}

bool InstalledOn(const wchar_t* value) {
    return IsOn(ReadValue(HKEY_LOCAL_MACHINE, value));
}

bool UserTrue(const wchar_t* value) {
    return IsTrue(ReadValue(HKEY_CURRENT_USER, value));
}

bool InstalledAndChosen(const wchar_t* installed, const wchar_t* choice) {
    return InstalledOn(installed) && UserTrue(choice);
}

} // namespace modulemanager::modules
