// The quantity table's data: the rows summed by type from tagged objects,
// and the table settings a user keeps between uses (the kinds shown, the
// table style), read from and written to the dialog's remembered texts.
#pragma once
#pragma GCC visibility push(default)

#include "quantitytables/tablemodel.h"

#include "db/dbid.h"
#include "mfc/cstring.h"

#include <functional>
#include <vector>

namespace refitwork {

class CTinyXmlFile;

// The rows of one kind (0 areas, 1 lengths, 2 units) appended for the
// objects carrying its tag, in their order: one row a type identifier (case
// ignored), its quantities summed (each unit counts 1); the name and unit
// from the catalogue, else the tag's name and the kind's default unit.
void CollectQuantities(const std::vector<AcDbObjectId>& objects, int kind, const CTinyXmlFile& catalogue,
                       std::vector<RRProjectCell>& rows);

// What the quantity dialog remembers.
struct ProjectTableSettings {
    int showKinds[3] = {1, 1, 1}; // 面积类, 长度类, 个体类
    int selectAll = 1;            // 全选
    RRTableStyle style;
};

// The settings of a first use: the six columns, every text in the current
// text style.
ProjectTableSettings DefaultProjectTableSettings(const CString& currentTextStyle);

// The remembered texts by their keys ("strShowType", "strLineHeight",
// "strFL", "strHead", "strTextStyle"), lists joined with "'". A text of the
// wrong form leaves its settings as they were; a rows-per-block outside 1 to
// 100000 is read as 50.
using SettingReader = std::function<bool(const wchar_t* key, CString& value)>;
using SettingWriter = std::function<void(const wchar_t* key, const CString& value)>;
void ReadProjectTableSettings(const SettingReader& read, const CString& currentTextStyle,
                              ProjectTableSettings& settings);
void WriteProjectTableSettings(const SettingWriter& write, const ProjectTableSettings& settings);

} // namespace refitwork

#pragma GCC visibility pop
