// Number-to-text formatting.
#include "roadcore/frame/numbertext.h"
#include "commonkit/strtools.h"

#include "roadcore/frame/drawsettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace DL {

namespace {

// "%.<decimals>f" of the value by the C library.
std::string Fixed(double value, int decimals) {
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

// Trailing zeros, then a trailing point, removed.
void TrimZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

CString ToCString(const std::string& text) {
    return CString(std::wstring(text.begin(), text.end()).c_str());
}

} // namespace

CString FormatString(double value, int decimals, bool keepZeros) {
    if (decimals < 0) decimals = DrawingDecimals();
    std::string text = Fixed(value, decimals);
    if (!keepZeros && decimals != 0) TrimZeros(text);
    return ToCString(text);
}

CString ConvertToStr(double value, int minDecimals, int maxDecimals) {
    if (minDecimals <= 0) return FormatString(value, maxDecimals, false);
    if (maxDecimals < minDecimals) maxDecimals = minDecimals;
    std::string text = Fixed(value, maxDecimals);
    if (maxDecimals != 0) TrimZeros(text);
    const std::size_t point = text.find('.');
    if (point == std::string::npos || static_cast<int>(text.size() - point - 1) < minDecimals) {
        double shown = value; // the value the text shows
        KV::ReadPlainNumber(ToCString(text), shown);
        text = Fixed(shown, minDecimals);
    }
    return ToCString(text);
}

} // namespace DL
