/*
 * Gathers quantities from tagged objects into one row per type and keeps the table settings.
 * CollectQuantities reads each object's extended data and takes names and units from the catalogue
 * first. The settings functions work through a reader and a writer callback, so they do not know
 * where the text is stored; defaults are to be set before reading, since reading replaces just
 * what it finds.
 */
#include "refitwork/tables/projecttable.h"

#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/objects/rebuildtags.h"

#include "quantitytables/tablesettings.h"

#include "roadcore/frame/layers.h"

#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "roadstore/dltools.h"

#include <cwchar>

namespace refitwork {
namespace {


// Both arrays are indexed by kind: 0 areas, 1 curves, 2 units.
const wchar_t* const kKindApps[] = {kAreaApp, kCurveApp, kUnitApp};
const wchar_t* const kDefaultUnits[] = {L"平方米", L"米", L"个"};

bool Carries(AcDbObjectId id, const wchar_t* app) {
    CString found = app;
    return KV::GetEntAppName(id, found);
}

} // namespace

// Appends to the rows it is given, so calling it for one kind after another builds a single list
// grouped by kind. A kind outside 0 to 2 changes nothing.
void CollectQuantities(const std::vector<AcDbObjectId>& objects, int kind, const CTinyXmlFile& catalogue,
                       std::vector<RRProjectCell>& rows) {
    if (kind < 0 || kind > 2) return;
    const wchar_t* app = kKindApps[kind];
    for (AcDbObjectId id : objects) {
        if (!Carries(id, app)) continue;
        OxData data(id);
        CString typeId, name, unit;
        // The tag holds the type id as its text number 1 and the name as number 0. The catalogue's
        // name for the id comes first; the object's own is the fallback.
        if (data.GetxData(app, kTextCode, typeId, 1) != 1) typeId.Empty();
        if (typeId.IsEmpty() || catalogue.GetItemValue(name, typeId, L"Name", L"") == 0)
            data.GetxData(app, kTextCode, name, 0);
        // Units have no quantity to read, so each object counts as 1 and three of one type sum to
        // 3.
        double quantity = 1;
        if (kind != 2 && data.GetxData(app, kQuantityCode, quantity, 0) != 0) quantity = 0;
        // The unit is looked up by type id, then by name, and the kind's default is taken last.
        if ((typeId.IsEmpty() || catalogue.GetItemValue(unit, typeId, L"Units", L"") == 0) &&
            catalogue.GetItemValue(unit, name, L"Units", L"") == 0)
            unit = kDefaultUnits[kind];
        // Objects of one type add to the same row, ids compared without regard to case. The name,
        // the unit and the row's place come from the first object met.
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
        const CStringArray parts = quantitytables::SettingParts(text);
        // Without exactly four parts the earlier values stay. Any part other than "1" counts as
        // off.
        if (parts.GetSize() == 4) {
            for (int i = 0; i < 3; ++i)
                settings.showKinds[i] = parts[i] == L"1" ? 1 : 0;
            settings.selectAll = parts[3] == L"1" ? 1 : 0;
        }
    }
    quantitytables::ReadTableStyle(read, currentTextStyle, style);
}

void WriteProjectTableSettings(const SettingWriter& write, const ProjectTableSettings& settings) {
    const RRTableStyle& style = settings.style;
    CString text;
    // Kinds on, off, on with everything selected are written as "1'0'1'1'", in the order the
    // reader expects.
    text.Format(L"%d'%d'%d'%d'", settings.showKinds[0], settings.showKinds[1], settings.showKinds[2],
                settings.selectAll);
    write(L"strShowType", text);
    quantitytables::WriteTableStyle(write, style);
}

} // namespace refitwork
