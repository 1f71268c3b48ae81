#include "hostui/hatchpalette.h"

#include "base/interaction.h"
#include "db/hatchpatterns.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

void RecordPalette(const std::wstring& line) {
    platform::Interaction::Instance().Record(line);
}

std::wstring UpperText(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

std::wstring TrimText(const std::wstring& s) {
    const std::size_t a = s.find_first_not_of(L" \t");
    if (a == std::wstring::npos) return L"";
    return s.substr(a, s.find_last_not_of(L" \t") - a + 1);
}

// The palette's pattern of that name, in the table's spelling; empty when
// it offers none.
std::wstring Offered(const std::vector<std::wstring>& names, const std::wstring& name) {
    const std::wstring key = UpperText(TrimText(name));
    for (const std::wstring& n : names)
        if (UpperText(n) == key) return n;
    return L"";
}

} // namespace

bool acedHatchPalletteDialog(const wchar_t* pcurrentPattern, bool bShowCustom, wchar_t*& pSelectedPattern) {
    (void)bShowCustom;
    pSelectedPattern = nullptr;
    const std::vector<std::wstring> names = dbhatch::standardPatternNames();
    const std::wstring current = pcurrentPattern != nullptr ? pcurrentPattern : L"";
    std::wstring shown = L"[hatch palette] " + current + L" (";
    for (std::size_t i = 0; i < names.size(); ++i)
        shown += (i ? L", " : L"") + names[i];
    shown += L")";
    RecordPalette(shown);
    const auto step = platform::Interaction::Instance().Next(L"dialog", shown);
    const std::wstring text = step ? TrimText(*step) : L"cancel";
    const std::size_t sp = text.find_first_of(L" \t");
    const std::wstring word = UpperText(text.substr(0, sp));
    const std::wstring rest = sp == std::wstring::npos ? L"" : TrimText(text.substr(sp));
    std::wstring chosen, why;
    if (word == L"CANCEL") {
        RecordPalette(L"  -> cancel");
        return false;
    }
    if (word == L"PATTERN") {
        chosen = Offered(names, rest);
        if (chosen.empty()) why = L"the palette offers no pattern \"" + rest + L"\"";
    } else if (word == L"OK" && rest.empty()) {
        chosen = Offered(names, current);
        if (chosen.empty()) why = L"no pattern is chosen";
    } else {
        why = L"the hatch palette needs \"pattern NAME\", ok or cancel";
    }
    if (chosen.empty()) {
        RecordPalette(L"[dialog error] " + shown + L": " + *step + L": " + why);
        RecordPalette(L"  -> cancel");
        return false;
    }
    pSelectedPattern = new wchar_t[chosen.size() + 1];
    std::wmemcpy(pSelectedPattern, chosen.c_str(), chosen.size() + 1);
    RecordPalette(L"  -> " + chosen);
    return true;
}
