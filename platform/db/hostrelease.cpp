#include "db/hostrelease.h"

#include <string>

namespace {

const wchar_t* const kOwnRelease = L"R17.0";

std::wstring& Release() {
    static std::wstring text = kOwnRelease;
    return text;
}

} // namespace

const wchar_t* acdbHostReleaseText() {
    return Release().c_str();
}

void acdbSetHostReleaseText(const wchar_t* text) {
    Release() = (text != nullptr && *text != L'\0') ? text : kOwnRelease;
}
