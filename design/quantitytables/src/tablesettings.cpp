// The table style's settings: reading over the defaults, writing.
#include "quantitytables/tablesettings.h"

#include "roadstore/dltools.h"

#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "ui/dialog.h"

#include <cwchar>

namespace quantitytables {

namespace {

constexpr int kDefaultRowsPerBlock = 50;

// A size of the kept settings, as SettingHeight writes it (a tiny one in
// the exponent form), by the typed rule; 0 for one that is no number, which
// the settings' checks refuse.
double Number(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

int Whole(const CString& text) {
    int value = 0;
    KV::ReadWholeInt(CString(text).Trim(), value);
    return value;
}

} // namespace

CStringArray SettingParts(const CString& text) {
    CStringArray parts;
    KV::SeparateString(text, kSettingJoin, parts, false);
    return parts;
}

CString SettingHeight(double value) {
    CString text;
    text.Format(L"%.3f", value);
    text = DL::TrimRight0(text);
    // A size above 0 that three decimals write as 0 keeps three figures, so
    // that it reads back above 0 (the row height's reader refuses 0).
    if (value > 0 && !(Number(text) > 0)) text.Format(L"%.3g", value);
    return text;
}

bool ReadTextStyles(const CString& text, const CString& currentTextStyle, RRTableStyle& style) {
    const CStringArray parts = SettingParts(text);
    if (parts.GetSize() != 8) return false;
    const auto styleName = [&](const CString& part) {
        CString name = part;
        name.Trim();
        return name.IsEmpty() ? currentTextStyle : name;
    };
    style.titleStyle = styleName(parts[0]);
    style.titleHeight = Number(parts[1]);
    style.headStyle = styleName(parts[2]);
    style.headHeight = Number(parts[3]);
    style.headAlign = Whole(parts[4]);
    style.dataStyle = styleName(parts[5]);
    style.dataHeight = Number(parts[6]);
    style.dataAlign = Whole(parts[7]);
    return true;
}

CString TextStylesText(const RRTableStyle& style) {
    CString text;
    text.Format(L"%s'%s'%s'%s'%d'%s'%s'%d", style.titleStyle.GetString(), SettingHeight(style.titleHeight).GetString(),
                style.headStyle.GetString(), SettingHeight(style.headHeight).GetString(), style.headAlign,
                style.dataStyle.GetString(), SettingHeight(style.dataHeight).GetString(), style.dataAlign);
    return text;
}

void ReadTableStyle(const SettingReader& read, const CString& currentTextStyle, RRTableStyle& style) {
    CString text;
    if (read(L"strLineHeight", text) && !CString(text).Trim().IsEmpty() && Number(text) > 0)
        style.rowHeight = Number(text);
    if (read(L"strFL", text)) {
        const CStringArray parts = SettingParts(text);
        if (parts.GetSize() == 2) {
            style.split = Whole(parts[0]) == 1 ? 1 : 0;
            const int rows = Whole(parts[1]);
            style.rowsPerBlock = rows >= 1 && rows <= kMostRowsPerBlock ? rows : kDefaultRowsPerBlock;
        }
    }
    if (read(L"strHead", text)) {
        const CStringArray parts = SettingParts(text);
        if (parts.GetSize() >= 1 && (parts.GetSize() - 1) % 4 == 0) {
            style.selectAll = Whole(parts[0]) == 1 ? 1 : 0;
            style.columns.clear();
            for (INT_PTR i = 1; i + 3 < parts.GetSize(); i += 4)
                style.columns.push_back({parts[i], parts[i + 1], Number(parts[i + 2]), Whole(parts[i + 3]) != 0 ? 1 : 0});
        }
    }
    if (read(L"strTextStyle", text)) ReadTextStyles(text, currentTextStyle, style);
}

void WriteTableStyle(const SettingWriter& write, const RRTableStyle& style) {
    write(L"strLineHeight", SettingHeight(style.rowHeight));
    CString text;
    text.Format(L"%d'%d", style.split, style.rowsPerBlock);
    write(L"strFL", text);
    text.Format(L"%d", style.selectAll);
    for (const RRTableHeadCell& column : style.columns) {
        CString part;
        part.Format(L"'%s'%s'%.3f'%d", column.key.GetString(), column.caption.GetString(), column.width,
                    column.shown);
        text += part;
    }
    write(L"strHead", text);
    write(L"strTextStyle", TextStylesText(style));
}

} // namespace quantitytables
