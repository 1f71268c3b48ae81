// The retaining-wall size database: standard size tables, slope ratios,
// fill-wall positioning and user-defined walls, read through CAdoForDL with
// every matched value bound as a parameter.
#include "roadstore/dtq.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "roadstore/stkcd.h"

#include "base/crt.h"

#include <algorithm>
#include <cmath>

namespace Dtq {
namespace {

// A value of the section database by the row rule (no number: 0).
double DbNumber(const CString& text) {
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}
int DbWhole(const CString& text) {
    int value = 0;
    KV::ReadWholeInt(text, value);
    return value;
}

// A user-defined step whose height and width are both within this (mm) is
// no step.
constexpr double kNoStepTol = 0.001;

// A table name cannot be bound as a parameter, so it goes into the SQL text itself; the callers
// here pass TableName constants.
CString SelectAll(const wchar_t* table) {
    CString sql;
    sql.Format(L"SELECT * FROM [%s]", table);
    return sql;
}

CString SelectNames() {
    CString sql;
    sql.Format(L"SELECT [名称] FROM [%s]", TableName::CustomSize);
    return sql;
}

// Rows of a query; 0 on failure as for no rows.
int Query(CAdoForDL& db, const CString& sql, CStringArray& values) {
    // Emptied first, so that fields left by an earlier query cannot be taken for this one's when
    // the call fails.
    values.RemoveAll();
    return std::max(db.GetRecordFromDB(sql, values), 0);
}

int Query(CAdoForDL& db, const CString& sql, const CString& value, CStringArray& values) {
    CStringArray params;
    params.Add(value);
    values.RemoveAll();
    return std::max(db.GetRecordFromDB(sql, params, values), 0);
}

} // namespace

// False has two meanings: the database did not open, and both arrays are empty, or it gave no
// user-defined names, and the four standard sets and the positions are already filled in.
bool ReadDtqSizeMdb(const CString& path, CArray<CDtqData, const CDtqData&>& sets,
                    CArray<TfDtqDingWei, const TfDtqDingWei&>& positions) {
    sets.RemoveAll();
    positions.RemoveAll();
    CDtqData d;
    CAdoForDL db;
    if (!db.OpenAccess(path)) return false;

    struct Standard {
        DtqType type;
        const wchar_t* table;
    } const standards[] = {{kYXS, TableName::YxSize},
                           {kFXS, TableName::FxSize},
                           {kZLS, TableName::ZlSize},
                           {kHZS, TableName::HzSize}};
    CStringArray values;
    const CStringArray noPoDu;
    for (const Standard& s : standards) {
        d.m_nType = s.type;
        // This name is also the key of the slope ratio query below, so it must match the text in
        // the DtqType column.
        d.m_strName = TypeChange(s.type, true);
        Query(db, SelectAll(s.table), values);
        d.InitDtqSizeArr(values, noPoDu);
        CString sql;
        sql.Format(L"SELECT * FROM [%s] WHERE [DtqType]=?", TableName::PoDu);
        Query(db, sql, d.m_strName, values);
        // The fields of a result lie flat in one array, so five values mean one row; its first
        // field is not used.
        if (values.GetSize() == 5) {
            d.m_dN0 = DbNumber(values[1]);
            d.m_dN1 = DbNumber(values[2]);
            d.m_dN2 = DbNumber(values[3]);
            d.m_dN3 = DbNumber(values[4]);
        }
        sets.Add(d);
    }

    Query(db, SelectAll(TableName::ConnectPt), values);
    // Four rows of four fields. Any other count leaves positions empty without making the read
    // fail.
    if (values.GetSize() == 16) {
        for (int i = 0; i < 16; i += 4) {
            TfDtqDingWei p;
            p.nType = TypeChange(values[i]);
            p.nMode = DbWhole(values[i + 1]);
            p.dDist = DbNumber(values[i + 2]);
            p.dRatio = DbNumber(values[i + 3]);
            positions.Add(p);
        }
    }

    CStringArray names;
    if (Query(db, SelectNames(), names) == 0) return false;
    d.m_nType = kCustom;
    for (INT_PTR k = 0; k < names.GetSize(); ++k) {
        if (names[k].IsEmpty()) continue;
        // The same d serves every set, so the steps of the previous one must go before this wall's
        // are added.
        d.m_sizeArr.RemoveAll();
        d.m_strName = names[k];
        CString sql;
        sql.Format(L"SELECT * FROM [%s] WHERE [名称]=?", TableName::CustomSize);
        const INT_PTR n = Query(db, sql, names[k], values) > 0 ? values.GetSize() : 0;
        // Field 0 is passed over and the rest read as height and width pairs. The bound keeps
        // values[i + 1] inside the row: 7 fields give pairs at 1, 3 and 5, while 6 give 1 and 3
        // and drop the last field.
        for (INT_PTR i = 1; i < n - 1; i += 2) {
            const double h = DbNumber(values[i]), b1 = DbNumber(values[i + 1]);
            if (std::fabs(h) < kNoStepTol && std::fabs(b1) < kNoStepTol) continue;
            DtqSizeNoN step;
            step.h = h;
            step.b1 = b1;
            d.m_sizeArr.Add(step);
        }
        sets.Add(d);
    }
    return true;
}

// Appends to names without emptying it, and leaves it untouched on false.
bool GetCustomDTQNames(const CString& path, CStringArray& names) {
    CAdoForDL db;
    if (!db.OpenAccess(path)) return false;
    CStringArray values;
    if (Query(db, SelectNames(), values) == 0) return false;
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        if (!values[i].IsEmpty()) names.Add(values[i]);
    return true;
}

} // namespace Dtq
