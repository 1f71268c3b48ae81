// The layer standard's table, its line weights, its application to the
// drawing, and the reader of line type files.
#include "setupdesk/settings/layermanage.h"
#include "commonkit/strtools.h"
#include "commonkit/rowfile.h"

#include "commonkit/fileutil.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/stkcd.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "mfc/collections.h"
#include "mfc/file.h"
#include "win/files.h"

#include <cmath>
#include <cstdlib>

namespace setupdesk {
namespace {

// UpgradeLayerTable and SaveLayerStandard also spell this name out in lower case, in three
// literals that do not use the constant, so a rename must reach them too.
constexpr const wchar_t* kTable = L"KvVrTcGl";
constexpr const wchar_t* kDefaultWeightText = L"默认";
// AutoCAD's own number for a line weight left at the default, kLnWtByLwDefault.
constexpr int kDefaultWeight = -3;
// Query results arrive as one flat array, and this is the step from one row to the next. It must
// equal the number of columns SaveLayerStandard writes.
constexpr int kColumns = 6;

// x = millimetres × 100 below `below` gives `value`; beyond the last, 211.
struct WeightStep {
    double below;
    int value;
};
// Searched from the top, and the first step whose bound exceeds x wins, so the bounds must stay in
// rising order. A bound itself belongs to the next step: x = 3 gives 5, not 0.
constexpr WeightStep kWeightSteps[] = {
    {0, -3},  {3, 0},   {7, 5},     {11, 9},    {14, 13},   {17, 15},   {19, 18},   {23, 20},
    {28, 25}, {33, 30}, {38, 35},   {45, 40},   {52, 50},   {57, 53},   {65, 60},   {75, 70},
    {85, 80}, {95, 90}, {103, 100}, {113, 106}, {130, 120}, {149, 140}, {179, 158}, {206, 200},
};
constexpr int kHeaviestWeight = 211;

// The linetype's id in the drawing, made from the file's definition when
// missing; null when neither has it.
AcDbObjectId Linetype(AcDbDatabase* db, const CString& name, const std::vector<LinetypeDefinition>& file) {
    AcDbLinetypeTable* table = nullptr;
    AcDbObjectId id;
    if (db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk) return id;
    // A linetype already in the drawing is used as it stands; the file's definition does not
    // replace it.
    if (table->getAt(name, id) == Acad::eOk) {
        table->close();
        return id;
    }
    const LinetypeDefinition* found = nullptr;
    // The search does not stop at a match, so the later of two definitions with the same name
    // wins.
    for (const LinetypeDefinition& one : file)
        if (one.name.CompareNoCase(name) == 0) found = &one;
    if (!found || table->upgradeOpen() != Acad::eOk) {
        table->close();
        return AcDbObjectId::kNull;
    }
    // The record belongs to this function until add succeeds. From then on the database owns it
    // and it is closed, not deleted.
    auto* record = new AcDbLinetypeTableRecord;
    record->setName(found->name);
    record->setComments(found->description);
    double length = 0;
    // Gaps are negative, so the pattern length sums absolute values: 12.7, -6.35 gives 19.05.
    for (double dash : found->dashes)
        length += std::fabs(dash);
    record->setPatternLength(length);
    // The number of dashes is set first because setDashLengthAt needs its index to exist.
    record->setNumDashes(static_cast<int>(found->dashes.size()));
    for (size_t i = 0; i < found->dashes.size(); ++i)
        record->setDashLengthAt(static_cast<int>(i), found->dashes[i]);
    if (table->add(id, record) != Acad::eOk) {
        delete record;
        table->close();
        return AcDbObjectId::kNull;
    }
    record->close();
    table->close();
    return id;
}

} // namespace

// For example 0.25 mm gives x = 25, which is not below 23 but is below 28, so the result is 25. A
// negative input gives -3, and 2.5 mm passes every step and gives 211.
int LineWeightValue(double millimetres) {
    const double x = millimetres * 100.0;
    for (const WeightStep& step : kWeightSteps)
        if (x < step.below) return step.value;
    return kHeaviestWeight;
}

// Zero is a real weight and is shown as a number; only negative values become the default text.
CString LineWeightText(int value) {
    if (value < 0) return kDefaultWeightText;
    CString text;
    DL::SetDblPrec(value / 100.0, text, -1);
    return text;
}

// Writes the default text as "-3". When LoadLayerGroup reads that back, x is -300, LineWeightValue
// returns -3 and LineWeightText shows the default text again.
CString StoredLineWeight(const CString& shown) {
    CString text = shown;
    text.Trim();
    if (text.CompareNoCase(kDefaultWeightText) == 0) return L"-3";
    CString stored;
    double weight = 0; // the weight as the list shows it
    KV::ReadPlainNumber(text, weight);
    DL::SetDblPrec(weight, stored, -1);
    return stored;
}

// An empty result means the folder is unknown. Without the check the path would begin at the root
// of the current drive.
CString LayerDatabasePath() {
    if (!g_pVorlAppInfo || !*g_pVorlAppInfo->UserSettingsDir()) return CString();
    CString path;
    path.Format(L"%s\\setupdesk.mdb", g_pVorlAppInfo->UserSettingsDir());
    return path;
}

CString InstalledLayerDatabasePath() {
    if (!g_pVorlAppInfo || !*g_pVorlAppInfo->Location()) return CString();
    CString path;
    path.Format(L"%s\\sys\\setupdesk.mdb", g_pVorlAppInfo->Location());
    return path;
}

CString LinetypeFilePath() {
    if (!g_pVorlAppInfo || !*g_pVorlAppInfo->Location()) return CString();
    CString path;
    path.Format(L"%s\\sys\\acadiso.lin", g_pVorlAppInfo->Location());
    return path;
}

// Recognises the older layout by reading the AXIS row: five values mean that the module column is
// not there yet. Any other count, none included, returns true and changes nothing.
bool UpgradeLayerTable(CAdoForDL& db) {
    CStringArray values;
    CString query;
    query.Format(L"select * from %s where [图层名]='AXIS'", kTable);
    if (db.GetRecordFromDB(query, values) < 0) return false;
    if (values.GetSize() != 5) return true;
    // The update fills the rows that are already in the table, and it runs only if the column was
    // added.
    return db.ExecuteSQL(L"ALTER TABLE kvvrtcgl ADD COLUMN [所属模块] INTEGER DEFAULT -1") &&
           db.ExecuteSQL(L"update kvvrtcgl set [所属模块]=-1");
}

bool LoadLayerGroup(CAdoForDL& db, int group, LayerGroupRows& rows) {
    CStringArray values, parameters;
    CString query;
    query.Format(L"select * from %s where [所属模块]=?", kTable);
    CString number;
    number.Format(L"%d", group);
    parameters.Add(number);
    // A failed query returns before the clear, so the caller keeps the rows it had.
    if (db.GetRecordFromDB(query, parameters, values) < 0) return false;
    rows.clear();
    // The columns are taken by position, in the order SaveLayerStandard lists them. An incomplete
    // row at the end is ignored.
    for (INT_PTR at = 0; at + kColumns <= values.GetSize(); at += kColumns) {
        LayerStandardRow row{values[at], values[at + 1], values[at + 2], values[at + 3], CString()};
        double weight = 0; // the layer standard's weight (no number: 0)
        KV::ReadPlainNumber(values[at + 4], weight);
        // Passing through the step table rounds an odd weight to a standard one: 0.27 gives x = 27
        // and then 25, shown as 0.25 mm.
        row.weight = LineWeightText(LineWeightValue(weight));
        rows.push_back(row);
    }
    return true;
}

bool SaveLayerStandard(CAdoForDL& db, const LayerGroupRows (&groups)[4]) {
    CStringArray columns, values;
    for (const wchar_t* column : {L"图层名", L"图层含义", L"颜色", L"线型", L"线宽", L"所属模块"})
        columns.Add(column);
    // The page index chooses the module number, so the order of the groups must match
    // kLayerGroups.
    for (int page = 0; page < 4; ++page) {
        CString group;
        group.Format(L"%d", kLayerGroups[page]);
        for (const LayerStandardRow& row : groups[page]) {
            values.Add(row.name);
            values.Add(row.meaning);
            values.Add(row.colour);
            values.Add(row.linetype);
            values.Add(StoredLineWeight(row.weight));
            values.Add(group);
        }
    }
    if (!db.ReplaceTableRows(L"kvvrtcgl", columns, values)) return false;
    // Reached only after the rows were written; a failed save leaves the layer map alone.
    DL::ClearLayerMap();
    return true;
}

int ApplyLayerStandard(const LayerGroupRows (&groups)[4], const wchar_t* linetypeFile) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return 0;
    std::vector<LinetypeDefinition> file;
    // The result is not needed: without a readable file the list is empty, and only linetypes
    // already in the drawing are found.
    ReadLinetypeFile(linetypeFile, file);
    int changed = 0;
    AcDbObjectId last;
    for (const LayerGroupRows& rows : groups) {
        for (const LayerStandardRow& row : rows) {
            AcDbLayerTable* table = nullptr;
            AcDbObjectId id;
            if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return changed;
            const bool found = table->getAt(row.name, id) == Acad::eOk;
            // Closed before the linetype and the layer record are opened, and opened again for the
            // next row.
            table->close();
            if (!found) continue; // no layer is created
            const AcDbObjectId linetype = Linetype(db, row.linetype, file);
            AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForWrite);
            if (layer.openStatus() != Acad::eOk) continue;
            // The layer is thawed before it can become the current one below, because AutoCAD does
            // not accept a frozen layer as current.
            layer->setIsFrozen(false);
            layer->setIsLocked(false);
            layer->setIsOff(false);
            int colour = 0;
            KV::ReadWholeInt(row.colour, colour);
            // Only colour indexes 1 to 255 are applied; 0 and 256 stand for ByBlock and ByLayer.
            // With any other value the layer keeps its colour.
            if (colour >= 1 && colour <= 255) {
                AcCmColor color;
                color.setColorIndex(static_cast<Adesk::UInt16>(colour));
                layer->setColor(color);
            }
            if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
            const CString stored = StoredLineWeight(row.weight);
            double shownWeight = 0;
            KV::ReadPlainNumber(stored, shownWeight);
            // The default is recognised by its stored text. Any other weight goes through the step
            // table, so setLineWeight gets a value AutoCAD knows.
            const int weight = stored == L"-3" ? kDefaultWeight : LineWeightValue(shownWeight);
            layer->setLineWeight(static_cast<AcDb::LineWeight>(weight));
            last = id;
            ++changed;
        }
    }
    // The current layer becomes the last one changed, in the order of groups and rows.
    if (!last.isNull()) db->setClayer(last);
    return changed;
}

bool ReadLinetypeFile(const wchar_t* path, std::vector<LinetypeDefinition>& definitions) {
    // Cleared first, so a false result leaves an empty list and no earlier definitions.
    definitions.clear();
    CStdioFile file;
    if (!path || !*path || !file.Open(path, CFile::modeRead | CFile::typeText)) return false;
    CString text, line;
    while (file.ReadString(line))
        text += line + L"\n";
    file.Close();
    definitions = ParseLinetypeText(text);
    return true;
}

// Reads pairs of lines. "*DASH,__ __" followed by "A,12.7,-6.35" gives the name DASH, the
// description "__ __" and the dashes 12.7 and -6.35.
std::vector<LinetypeDefinition> ParseLinetypeText(const CString& text) {
    std::vector<LinetypeDefinition> definitions;
    int at = 0;
    bool patternDue = false;
    while (at <= text.GetLength()) {
        int end = text.Find(L'\n', at);
        if (end < 0) end = text.GetLength();
        CString line = text.Mid(at, end - at);
        at = end + 1;
        line.TrimLeft();
        line.TrimRight(L"\r");
        if (line.Left(1) == L"*") {
            const int comma = line.Find(L',');
            LinetypeDefinition one;
            one.name = comma < 0 ? line.Mid(1) : line.Mid(1, comma - 1);
            one.description = comma < 0 ? CString() : line.Mid(comma + 1);
            one.name.Trim();
            one.description.Trim();
            definitions.push_back(one);
            patternDue = true;
            continue;
        }
        // Only the line directly after a header counts as its pattern. A bracket marks embedded
        // shapes or text; such a linetype stays in the list without dashes.
        if (patternDue && line.Left(2).CompareNoCase(L"A,") == 0 && line.Find(L'[') < 0) {
            CString rest = line.Mid(2);
            int from = 0;
            for (CString part = rest.Tokenize(L",", from); !part.IsEmpty() || from >= 0;
                 part = rest.Tokenize(L",", from)) {
                if (from < 0) break;
                part.Trim();
                double dash = 0; // a line type file's dash: the row rule
                if (!KV::ReadPlainNumber(part, dash)) {
                    // One part that is not a number discards the whole pattern, but the definition
                    // keeps its name and description.
                    definitions.back().dashes.clear();
                    break;
                }
                definitions.back().dashes.push_back(dash);
            }
        }
        patternDue = false;
    }
    return definitions;
}

} // namespace setupdesk
