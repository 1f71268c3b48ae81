/*
 * Reads and writes lists of earthwork records, either as rows of an Excel sheet or as a versioned
 * binary archive, the path's ending choosing between the two. The sheet form carries the stake,
 * the twelve areas and the two clearing values, while the archive also holds the flags, the spare
 * and alternative values and the left and right components. Both readers fill a local array first,
 * so the caller's records stay as they were when a file is refused. EwkInsertData builds on this:
 * it reads the old file, keeps what lies outside a stake range, and sorts that together with the
 * new records.
 */
#include "roadstore/ewkfile.h"

#include "archivefile.h"

#include "roadstore/projmanager.h"
#include "roadstore/sheetarray.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "mfc/archive.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace HDM {

// The archive code below calls Serialize on the objects directly, so neither a class tag nor this
// schema number goes into the file; kEwkVersion governs the layout instead.
IMPLEMENT_SERIAL(CEwkDMData, CObject, 1)
IMPLEMENT_SERIAL(CEwkData, CObject, 1)

namespace {

constexpr wchar_t kOpenError[] = L"打开土方计算结果文件错误！";
constexpr wchar_t kSaveError[] = L"保存土方结果数据文件错误！";
// Takes two strings, the path first and then the reason, in the order ReadArchive hands them to
// Format.
constexpr wchar_t kDamaged[] =
    L"读取EWK文件：%s时发生错误，错误原因：\n\n%s。\n\n建议：请使用“横断计算绘图”功能重新计算该文件。";
constexpr wchar_t kSheetName[] = L"土方结果";
// Nine words, in the same order as the words WriteSheet puts in a row and SheetRowLayout expects.
// ReadSheet skips this row without checking it.
constexpr wchar_t kSheetHeader[] = L"桩号 填挖方 快车道 慢车道 绿化带 人行道 路肩 边坡 清表面积";
// The fewest bytes of an archived component and record.
constexpr ULONGLONG kComponentBytes = 4 + 5 * 8;
// 108 bytes: the stake (8), the valid flag stored as an int (4) and twelve areas (96). That is all
// a record below version 200 holds, so a bigger figure here would be wrong for the oldest layout.
constexpr ULONGLONG kRecordBytes = 8 + 4 + 12 * 8;

// The spreadsheet form: the path's last four characters, any case.
bool IsSheetPath(const CString& path) {
    CString tail = path.Right(4);
    return tail.CompareNoCase(L".xls") == 0 || tail.CompareNoCase(L"xlsx") == 0;
}

// An int count followed by that many components, the same in both directions. Loading empties the
// array before sizing it, so that no component starts from values left by an earlier load.
void SerializeComponents(CArchive& ar, CEwkDMDataArray& components) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(components.GetSize());
        for (INT_PTR i = 0; i < components.GetSize(); ++i)
            components[i].Serialize(ar);
        return;
    }
    components.RemoveAll();
    const int n = ar.ReadIntCount(kComponentBytes);
    components.SetSize(n);
    for (int i = 0; i < n; ++i)
        components[i].Serialize(ar);
}

// A flag takes four bytes as an int, not one as a bool, which is what the 4 in kRecordBytes
// counts. On load 1 alone means true; 0, 2 or -1 all give false.
void SerializeFlag(CArchive& ar, bool& flag) {
    if (ar.IsStoring()) {
        ar << (flag ? 1 : 0);
    } else {
        int v = 0;
        ar >> v;
        flag = v == 1;
    }
}

// Writes the header and then two rows for each record, fill before cut, so three records give
// seven rows. Three decimals are kept: a stake of 12.3456 comes back as 12.346. Components, flags
// and the spare and alternative values are not written, so a round trip through a sheet loses
// them.
bool WriteSheet(const CString& path, const CEwkDataArray& records) {
    CStringArray rows;
    rows.SetSize(0, 1 + 2 * records.GetSize());
    rows.Add(kSheetHeader);
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const CEwkData& r = records[i];
        const double* f = r.m_dFillArea;
        const double* c = r.m_dCutArea;
        CString line;
        line.Format(L"%.3f 填 %.3f %.3f %.3f %.3f %.3f %.3f %.3f", r.m_dStake, f[0], f[1], f[2], f[3], f[4],
                    f[5], r.m_dClearFill);
        rows.Add(line);
        // The underscore holds the stake's place, so that both rows have nine words and the areas
        // sit at the same positions in each.
        line.Format(L"_ 挖 %.3f %.3f %.3f %.3f %.3f %.3f %.3f", c[0], c[1], c[2], c[3], c[4], c[5],
                    r.m_dClearCut);
        rows.Add(line);
    }
    return DL::WriteStringArrayToExcel(kSheetName, path, rows);
}

// A row pair of the sheet by the row rule (commonkit/rowfile.h): the fill
// row's stake, "填", the six fill areas and the clearing's fill part; the cut
// row's "_", "挖", the six cut areas and the clearing's cut part. The second
// word names the row's kind: a fill row where the cut row should be (a pair
// short of its cut row) is no cut row. The cut row's first word is not read.
const KV::RowLayout& SheetRowLayout(bool fill) {
    // Builds a layout of nine words: the stake or its placeholder, the kind, six areas and the
    // clearing part. Values therefore land at 0 for the stake, 2 to 7 for the areas and 8 for the
    // clearing, the positions ReadSheet picks out.
    static const auto make = [](bool fillRow) {
        const KV::RowWordReader any = [](const CString&, double& value) {
            value = 0;
            return true;
        };
        const wchar_t* kind = fillRow ? L"填" : L"挖";
        const KV::RowWordReader kindWord = [kind](const CString& word, double& value) {
            value = 0;
            return word == kind;
        };
        KV::RowLayout l;
        l.words = {{L"桩号", fillRow ? KV::RowWordReader() : any}, {L"填挖方", kindWord}};
        for (const wchar_t* board : {L"快车道", L"慢车道", L"绿化带", L"人行道", L"路肩", L"边坡"})
            l.words.push_back({CString(board) + (fillRow ? L"填方" : L"挖方"), {}});
        l.words.push_back({fillRow ? L"清表面积填方" : L"清表面积挖方", {}});
        l.least = l.words.size();
        return l;
    };
    static const KV::RowLayout fillRow = make(true), cutRow = make(false);
    return fill ? fillRow : cutRow;
}

// Every pair of rows after the header; a row that is no row of its pair (a
// word that is no number read as 0 before, or a pair of another count left
// out) refuses the sheet, every such row named.
bool ReadSheet(const CString& path, CEwkDataArray& records) {
    CStringArray rows;
    std::vector<int> numbers; // each row's row on the sheet, blank rows counted
    if (!DL::ReadStringArrayFromExcel(kSheetName, path, rows, numbers)) return false;
    CEwkDataArray read;
    CString faults;
    for (INT_PTR i = 1; i + 1 < rows.GetSize(); i += 2) {
        KV::RowRead fill, cut;
        bool good = true;
        // Both rows of the pair are read even when the first is bad, so that one message can name
        // every faulty row.
        for (int k = 0; k < 2; ++k) {
            KV::RowRead& row = k == 0 ? fill : cut;
            if (KV::ReadRow(rows[i + k], SheetRowLayout(k == 0), row)) continue;
            faults += (faults.IsEmpty() ? L"土方结果" : L"\n土方结果") +
                      KV::RowFaultText(path, numbers[static_cast<std::size_t>(i + k)], row.fault);
            good = false;
        }
        if (!good) continue;
        CEwkData r;
        r.m_dStake = fill.values[0];
        for (int k = 0; k < 6; ++k) {
            r.m_dFillArea[k] = fill.values[2 + k];
            r.m_dCutArea[k] = cut.values[2 + k];
        }
        r.m_dClearFill = fill.values[8];
        r.m_dClearCut = cut.values[8];
        read.Add(r);
    }
    // A last fill row without its cut row is no record: named, not dropped.
    if (rows.GetSize() > 1 && rows.GetSize() % 2 == 0) {
        const INT_PTR last = rows.GetSize() - 1;
        faults += (faults.IsEmpty() ? L"土方结果" : L"\n土方结果") +
                  KV::RowFaultText(path, numbers[static_cast<std::size_t>(last)], L"  填方行之后没有挖方行");
    }
    if (!faults.IsEmpty()) {
        roadstore::InfoBox(faults + L"，该文件未读入。");
        return false;
    }
    // Records are added behind those the caller already has, whereas ReadArchive replaces the
    // array. A sheet holding just the header adds nothing and still succeeds.
    records.Append(read);
    return true;
}

// The archive form: the array is replaced only by a whole, accepted file.
bool ReadArchive(const CString& path, CEwkDataArray& records) {
    if (!KV::IsExist(path)) {
        roadstore::InfoBox(kOpenError);
        return false;
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        roadstore::InfoBox(kOpenError);
        return false;
    }
    CEwkDataArray read;
    try {
        // The archive is declared inside the try and the file outside it, so on a throw or an
        // early return the archive is destroyed while its file still exists.
        CArchive ar(&file, CArchive::load);
        int version = 0;
        ar >> version;
        // A newer layout may hold fields Serialize does not know, and reading on would shift every
        // later record, so it is refused before the count is read.
        if (version > kEwkVersion) {
            roadstore::InfoBox(kOpenError);
            return false;
        }
        const int n = ar.ReadIntCount(kRecordBytes);
        read.SetSize(n);
        for (int i = 0; i < n; ++i) {
            // The version stands once at the head of the file, not in each record. It must be set
            // before Serialize, which chooses the fields to load by it.
            read[i].m_nVersion = version;
            read[i].Serialize(ar);
        }
        ar.Close();
    } catch (CException* e) {
        wchar_t reason[256] = {};
        e->GetErrorMessage(reason, 255);
        // MFC exceptions caught by pointer must be freed with Delete, and only after the message
        // has been taken from them.
        e->Delete();
        CString text;
        text.Format(kDamaged, path.GetString(), reason);
        roadstore::InfoBox(text);
        return false;
    }
    records = std::move(read);
    return true;
}

} // namespace

// Types 0 to 10 are stored one higher, 12 and 13 as they are, and the rest as 14. Type 3 becomes
// code 4 and returns as 3; type 11 becomes 14 and returns as 11. A type outside 0 to 13 also
// becomes 14, so it returns as 11.
int CEwkDMData::CodeOfType(int type) {
    if (type >= 0 && type <= 10) return type + 1;
    if (type == 12 || type == 13) return type;
    return 14;
}

// The reverse of CodeOfType for codes 1 to 14; any other code found in a file falls back to type
// 5.
int CEwkDMData::TypeOfCode(int code) {
    if (code >= 1 && code <= 11) return code - 1;
    if (code == 12 || code == 13) return code;
    if (code == 14) return 11;
    return 5;
}

CEwkDMData& CEwkDMData::operator=(const CEwkDMData& o) {
    if (this == &o) return *this;
    m_nVersion = o.m_nVersion;
    m_nType = o.m_nType;
    m_dFillLength = o.m_dFillLength;
    m_dFillWidth = o.m_dFillWidth;
    m_dCutLength = o.m_dCutLength;
    m_dCutWidth = o.m_dCutWidth;
    m_dRise = o.m_dRise;
    return *this;
}

void CEwkDMData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The file's order is fill length, cut length, fill width, cut width, which differs from
        // the order of the assignments in operator=. The load below must follow this same order.
        ar << CodeOfType(m_nType) << m_dFillLength << m_dCutLength << m_dFillWidth << m_dCutWidth << m_dRise;
        return;
    }
    int code = 0;
    ar >> code >> m_dFillLength >> m_dCutLength >> m_dFillWidth >> m_dCutWidth >> m_dRise;
    m_nType = TypeOfCode(code);
}

CEwkData& CEwkData::operator=(const CEwkData& o) {
    if (this == &o) return *this;
    m_nVersion = o.m_nVersion;
    m_dStake = o.m_dStake;
    m_bValid = o.m_bValid;
    std::copy(std::begin(o.m_dCutArea), std::end(o.m_dCutArea), m_dCutArea);
    std::copy(std::begin(o.m_dFillArea), std::end(o.m_dFillArea), m_dFillArea);
    m_dClearCut = o.m_dClearCut;
    m_dClearFill = o.m_dClearFill;
    m_dSpare = o.m_dSpare;
    m_bSecondFlag = o.m_bSecondFlag;
    m_dAltClearCut = o.m_dAltClearCut;
    m_dAltClearFill = o.m_dAltClearFill;
    // MFC arrays have no copy assignment, so the components are copied element by element with
    // Copy.
    m_leftDM.Copy(o.m_leftDM);
    m_rightDM.Copy(o.m_rightDM);
    return *this;
}

// One field list serves both directions, which keeps them in step. Storing uses kEwkVersion
// whatever version the record was loaded from, while loading stops where the file's version ends:
// at version 300 the components are read, but m_dSpare and what follows keep the values they had.
// New fields belong at the end behind a higher version test, since inserting one earlier would
// shift the older files.
void CEwkData::Serialize(CArchive& ar) {
    const bool store = ar.IsStoring();
    const int version = store ? kEwkVersion : m_nVersion;
    auto value = [&](double& v) {
        if (store)
            ar << v;
        else
            ar >> v;
    };
    value(m_dStake);
    SerializeFlag(ar, m_bValid);
    for (double& v : m_dCutArea)
        value(v);
    for (double& v : m_dFillArea)
        value(v);
    if (version < 200) return;
    value(m_dClearCut);
    if (version < 300) return;
    SerializeComponents(ar, m_leftDM);
    SerializeComponents(ar, m_rightDM);
    if (version < 400) return;
    value(m_dSpare);
    value(m_dClearFill);
    if (version < 500) return;
    SerializeFlag(ar, m_bSecondFlag);
    value(m_dAltClearCut);
    value(m_dAltClearFill);
}

bool WriteEwkFile(const CString& path, CEwkDataArray& records) {
    if (IsSheetPath(path)) return WriteSheet(path, records);
    bool ok = roadstore::WriteArchiveFile(path, [&](CArchive& ar) {
        // Version, count, then the records without separators: exactly what ReadArchive takes
        // back.
        ar << kEwkVersion << static_cast<int>(records.GetSize());
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            records[i].Serialize(ar);
    });
    if (!ok) roadstore::InfoBox(kSaveError);
    return ok;
}

bool ReadEwkFile(const CString& path, CEwkDataArray& records) {
    return IsSheetPath(path) ? ReadSheet(path, records) : ReadArchive(path, records);
}

// Returns the first record closer to the stake than kEwkStakeTol, or -1. The scan is linear, so
// the array need not be sorted.
int FindEwkData(const CEwkDataArray& records, double stake) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        if (std::fabs(records[i].m_dStake - stake) < kEwkStakeTol) return static_cast<int>(i);
    return -1;
}

// Sorts indexes rather than records, because each record owns component arrays that are costly to
// swap; the records are copied once at the end.
void SortEwkData(CEwkDataArray& records) {
    const std::size_t n = static_cast<std::size_t>(records.GetSize());
    if (n < 2) return;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto stake = [&](std::size_t i) { return records[static_cast<INT_PTR>(i)].m_dStake; };
    // With distinct stakes every sort gives the one ascending order; equal
    // stakes (or ones that do not compare) take the exchange sort's own order.
    bool distinct =
        std::none_of(order.begin(), order.end(), [&](std::size_t i) { return std::isnan(stake(i)); });
    if (distinct) {
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return stake(a) < stake(b); });
        for (std::size_t i = 1; i < n && distinct; ++i)
            distinct = stake(order[i - 1]) < stake(order[i]);
    }
    if (!distinct) {
        // The indexes start again from file order, because the result for equal stakes depends on
        // the starting order. Stakes 20, 20, 10 give 10, then the second 20, then the first: the
        // swap that brings 10 forward sends the first 20 to the end.
        std::iota(order.begin(), order.end(), std::size_t{0});
        for (std::size_t i = 0; i + 1 < n; ++i)
            for (std::size_t k = i + 1; k < n; ++k)
                if (stake(order[k]) < stake(order[i])) std::swap(order[k], order[i]);
    }
    CEwkDataArray sorted;
    sorted.SetSize(static_cast<INT_PTR>(n));
    for (std::size_t i = 0; i < n; ++i)
        sorted[static_cast<INT_PTR>(i)] = records[static_cast<INT_PTR>(order[i])];
    records = std::move(sorted);
}

// Leaves the merged, sorted list in newRecords and does not write the file. Existence is tested
// before reading, so a failed read of a missing file counts as success with newRecords untouched,
// while a file that exists but cannot be read returns false.
bool EwkInsertData(const CString& path, CEwkDataArray& newRecords, const CDynUpdateStakeRange* range) {
    const bool exists = KV::IsExist(path);
    CEwkDataArray old;
    if (!ReadEwkFile(path, old)) {
        DebugPrintf(L"\nUnexpect read ewkData failed...:%s", path.GetString());
        return !exists;
    }
    CEwkDataArray kept;
    kept.SetSize(0, old.GetSize());
    // New records take the place of the old ones inside the range. Without a range no old record
    // is kept.
    for (INT_PTR i = 0; i < old.GetSize(); ++i)
        if (range && !range->IsInRange(old[i].m_dStake)) kept.Add(old[i]);
    newRecords.Append(kept);
    SortEwkData(newRecords);
    return true;
}

} // namespace HDM
