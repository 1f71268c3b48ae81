#include "refitwork/tables/projecttable.h"

#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/objects/rebuildtags.h"

#include "roadcore/frame/layers.h"

#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "roadstore/dltools.h"

#include <cwchar>

namespace refitwork {
namespace {

constexpr int kDefaultRowsPerBlock = 50;
constexpr int kMostRowsPerBlock = 100000;
constexpr wchar_t kJoin = L'\'';

const wchar_t* const kKindApps[] = {kAreaApp, kCurveApp, kUnitApp};
const wchar_t* const kDefaultUnits[] = {L"平方米", L"米", L"个"};

CStringArray Parts(const CString& text) {
    CStringArray parts;
    KV::SeparateString(text, kJoin, parts, false);
    return parts;
}

double Number(const CString& text) {
    return std::wcstod(text.GetString(), nullptr);
}

int Whole(const CString& text) {
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

CString Height(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return DL::TrimRight0(text);
}

bool Carries(AcDbObjectId id, const wchar_t* app) {
    CString found = app;
    return KV::GetEntAppName(id, found);
}

} // namespace

void CollectQuantities(const std::vector<AcDbObjectId>& objects, int kind, const CTinyXmlFile& catalogue,
                       std::vector<RRProjectCell>& rows) {
    if (kind < 0 || kind > 2) return;
    const wchar_t* app = kKindApps[kind];
    for (AcDbObjectId id : objects) {
        if (!Carries(id, app)) continue;
        OxData data(id);
        CString typeId, name, unit;
        if (data.GetxData(app, kTextCode, typeId, 1) != 1) typeId.Empty();
        if (typeId.IsEmpty() || catalogue.GetItemValue(name, typeId, L"Name", L"") == 0)
            data.GetxData(app, kTextCode, name, 0);
        double quantity = 1;
        if (kind != 2 && data.GetxData(app, kQuantityCode, quantity, 0) != 0) quantity = 0;
        if ((typeId.IsEmpty() || catalogue.GetItemValue(unit, typeId, L"Units", L"") == 0) &&
            catalogue.GetItemValue(unit, name, L"Units", L"") == 0)
            unit = kDefaultUnits[kind];
        bool added = false;
        for (RRProjectCell& row : rows)
            if (row.typeId.CompareNoCase(typeId) == 0) {
                row.quantity += quantity;
                added = true;
                break;
            }
        if (!added) rows.push_back({kind, typeId, name, quantity, unit, CString()});
    }
}

ProjectTableSettings DefaultProjectTableSettings(const CString& currentTextStyle) {
    ProjectTableSettings settings;
    settings.style.selectAll = 1;
    const struct {
        const wchar_t* key;
        double width;
    } kColumns[] = {{L"序号", 20}, {L"名称", 30}, {L"数量", 20}, {L"单位", 20}, {L"图例", 30}, {L"备注", 50}};
    for (const auto& c : kColumns)
        settings.style.columns.push_back({c.key, c.key, c.width, 1});
    settings.style.titleStyle = settings.style.headStyle = settings.style.dataStyle = currentTextStyle;
    return settings;
}

void ReadProjectTableSettings(const SettingReader& read, const CString& currentTextStyle,
                              ProjectTableSettings& settings) {
    CString text;
    RRTableStyle& style = settings.style;
    if (read(L"strShowType", text)) {
        const CStringArray parts = Parts(text);
        if (parts.GetSize() == 4) {
            for (int i = 0; i < 3; ++i)
                settings.showKinds[i] = parts[i] == L"1" ? 1 : 0;
            settings.selectAll = parts[3] == L"1" ? 1 : 0;
        }
    }
    if (read(L"strLineHeight", text) && !CString(text).Trim().IsEmpty()) style.rowHeight = Number(text);
    if (read(L"strFL", text)) {
        const CStringArray parts = Parts(text);
        if (parts.GetSize() == 2) {
            style.split = Whole(parts[0]);
            const int rows = Whole(parts[1]);
            style.rowsPerBlock = rows >= 1 && rows <= kMostRowsPerBlock ? rows : kDefaultRowsPerBlock;
        }
    }
    if (read(L"strHead", text)) {
        const CStringArray parts = Parts(text);
        if (parts.GetSize() >= 1) {
            style.selectAll = Whole(parts[0]) == 1 ? 1 : 0;
            style.columns.clear();
            for (INT_PTR i = 1; i + 3 < parts.GetSize(); i += 4)
                style.columns.push_back({parts[i], parts[i + 1], Number(parts[i + 2]), Whole(parts[i + 3]) != 0 ? 1 : 0});
        }
    }
    if (read(L"strTextStyle", text)) {
        const CStringArray parts = Parts(text);
        if (parts.GetSize() == 8) {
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
        }
    }
}

void WriteProjectTableSettings(const SettingWriter& write, const ProjectTableSettings& settings) {
    const RRTableStyle& style = settings.style;
    CString text;
    text.Format(L"%d'%d'%d'%d'", settings.showKinds[0], settings.showKinds[1], settings.showKinds[2],
                settings.selectAll);
    write(L"strShowType", text);
    write(L"strLineHeight", Height(style.rowHeight));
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
    text.Format(L"%s'%s'%s'%s'%d'%s'%s'%d", style.titleStyle.GetString(), Height(style.titleHeight).GetString(),
                style.headStyle.GetString(), Height(style.headHeight).GetString(), style.headAlign,
                style.dataStyle.GetString(), Height(style.dataHeight).GetString(), style.dataAlign);
    write(L"strTextStyle", text);
}

} // namespace refitwork
