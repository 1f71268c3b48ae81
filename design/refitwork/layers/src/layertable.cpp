/*
 * Reads, checks and saves the rebuild layer rows of the PELVALayer table, one group of rows per
 * page of the layer sheet. ReadLayerGroup fills a page's rows, and SystemLayerNames gathers the
 * names those rows may not take. CheckLayerGroups then returns the first fault as a message, or an
 * empty string, and SaveLayerGroups replaces the stored groups in one transaction. SaveLayerGroups
 * does not run the checks itself, so they belong before it.
 */
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/layers/layertable.h"

#include "commonkit/adoforvc.h"
#include "roadstore/stkcd.h"

#include "mfc/collections.h"

#include <cwchar>

namespace refitwork {
namespace {

// Indexed by page number; the fourth group has no name here, so the checks stop at index 2.
constexpr const wchar_t* kClassNames[] = {L"面积类", L"长度类", L"个体类"};
constexpr int kColumns = 6;

bool Same(const CString& a, const CString& b) {
    return a.CompareNoCase(b) == 0;
}

long long Whole(const CString& text) {
    return refitwork::CatalogueInteger(text);
}

} // namespace

// Other values pass through trimmed, so "25" stays "25". LineWeightValue must mirror these three
// words, or a weight that is shown and saved again would change.
CString LineWeightText(const CString& stored) {
    const CString value = CString(stored).Trim();
    if (value == L"-3") return L"默认";
    if (value == L"-1") return L"随层";
    if (value == L"-2") return L"随块";
    return value;
}

CString LineWeightValue(const CString& shown) {
    const CString value = CString(shown).Trim();
    if (value == L"默认") return L"-3";
    if (value == L"随层") return L"-1";
    if (value == L"随块") return L"-2";
    return value;
}

bool ReadLayerGroup(CAdoForDL& db, int group, std::vector<LAYER_INFO>& rows) {
    CStringArray values;
    if (db.GetRecordFromDB(L"SELECT * FROM [PELVALayer] WHERE [所属模块] = ?", {DbParam::Integer(group)}, values) < 0)
        return false;
    // The cells arrive as one flat array, six to a row in column order; a tail shorter than six is
    // left out, so 13 cells give two rows.
    for (INT_PTR i = 0; i + kColumns <= values.GetSize(); i += kColumns)
        rows.push_back({values[i], values[i + 1], values[i + 2], values[i + 3], values[i + 4], values[i + 5]});
    return true;
}

bool SystemLayerNames(CAdoForDL& db, std::vector<CString>& names) {
    // All columns, so that an old table without the group column (whose
    // every name is a system layer) is read without a failing query.
    CStringArray values;
    const int rows = db.GetRecordFromDB(L"SELECT * FROM [KvVrTcGl]", values);
    if (rows < 0) return false;
    // Returning here keeps the division below from dividing by zero.
    if (rows == 0) return true;
    const INT_PTR columns = values.GetSize() / rows;
    for (INT_PTR r = 0; r < rows; ++r) {
        const INT_PTR at = r * columns;
        if (columns >= kColumns) {
            const long long group = Whole(values[at + kColumns - 1]);
            // Rows of the three checked classes are no system layers; kept, they would clash with
            // the user's own rows of the same name.
            if (group >= kFirstLayerGroup && group < kFirstLayerGroup + 3) continue;
        }
        names.push_back(values[at]);
    }
    return true;
}

CString CheckLayerGroups(const LayerGroups& groups, const std::vector<CString>& systemNames) {
    CString message;
    // Names shared between classes: area with length, unit with length, area with unit.
    const int pairs[][2] = {{0, 1}, {2, 1}, {0, 2}};
    // This pass comes before the checks within a class, so a name in two classes is told first
    // even if a class also holds a layer '0'.
    for (const auto& pair : pairs)
        for (const LAYER_INFO& row : groups[pair[0]])
            for (const LAYER_INFO& other : groups[pair[1]])
                if (Same(row.name, other.name)) {
                    message.Format(L"'%s'和'%s'的'%s'图层重复", kClassNames[pair[0]], kClassNames[pair[1]],
                                   row.name.GetString());
                    return message;
                }
    for (int kind = 0; kind < 3; ++kind) {
        const std::vector<LAYER_INFO>& rows = groups[kind];
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].name == L"0") {
                message.Format(L"'%s' 的图层名不能为 '0' !", kClassNames[kind]);
                return message;
            }
            for (size_t j = i + 1; j < rows.size(); ++j)
                if (Same(rows[i].name, rows[j].name)) {
                    message.Format(L"%s中的'%s'图层名重复", kClassNames[kind], rows[i].name.GetString());
                    return message;
                }
            for (const CString& system : systemNames)
                if (Same(rows[i].name, system)) {
                    message.Format(L"%s中的'%s'图层名和系统的图层名重复", kClassNames[kind], rows[i].name.GetString());
                    return message;
                }
        }
    }
    return message;
}

bool SaveLayerGroups(CAdoForDL& db, const LayerGroups& groups) {
    if (db.BeginTrans() == 0) return false;
    bool ok = true;
    for (int page = 0; page < kLayerGroups && ok; ++page) {
        const int group = kFirstLayerGroup + page;
        // The group is emptied and refilled, so rows deleted in the sheet vanish; the group number
        // comes from the page, not from the row.
        ok = db.ExecuteSQL(L"DELETE FROM [PELVALayer] WHERE [所属模块] = ?", {DbParam::Integer(group)}) != 0;
        for (const LAYER_INFO& row : groups[page]) {
            if (!ok) break;
            ok = db.ExecuteSQL(L"INSERT INTO [PELVALayer] ([图层名], [图层含义], [颜色], [线型], [线宽], [所属模块]) "
                               L"VALUES (?, ?, ?, ?, ?, ?)",
                               {DbParam::Text(row.name), DbParam::Text(row.meaning), DbParam::Integer(Whole(row.colour)),
                                DbParam::Text(row.linetype), DbParam::Integer(Whole(LineWeightValue(row.weight))),
                                DbParam::Integer(group)}) != 0;
        }
    }
    // One failed statement brings back the rows deleted above, those of earlier pages included.
    if (!ok) {
        db.RollbackTrans();
        return false;
    }
    return db.CommitTrans() != 0;
}

} // namespace refitwork
