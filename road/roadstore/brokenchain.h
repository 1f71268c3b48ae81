// The broken chains of a road: where the written stake numbering jumps.
//
// In memory a stake is always the continuous station; the written stake
// text (in files and on screen) carries the chain's letter ("a" before the
// first break, then "b", "c" ...) when the road has breaks, an optional "K"
// and the written value. Within chain k the written value is the continuous
// station plus the sum over the breaks before it of (after - before).
//
// The breaks are kept in the road's ".dl" file in the project folder: the
// tag line "VORL80", then one break a line, its before and after values.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

// One break: the written value where one chain's numbering stops and the one
// where the next chain's starts.
class CBCData : public CObject {
    DECLARE_SERIAL(CBCData)
public:
    CBCData() = default;
    CBCData(double before, double after) : m_before(before), m_after(after) {}
    CBCData(const CBCData& other) = default;
    CBCData& operator=(const CBCData& other) = default;

    // Orders by the before value alone.
    bool operator<(const CBCData& other) const { return m_before < other.m_before; }
    // The before value, then the after value, as two doubles.
    void Serialize(CArchive& ar) override;

    double m_before = 0;
    double m_after = 0;
};

using CBCDataArray = CArray<CBCData, const CBCData&>;

class CBrokenChain {
public:
    CBrokenChain() = default;
    // As SetStakeCode (its result dropped).
    explicit CBrokenChain(const CString& stakeCode);
    CBrokenChain(const CBrokenChain& other);
    CBrokenChain& operator=(const CBrokenChain& other);
    ~CBrokenChain() = default;

    // Loads the road's breaks from "<project folder>\<stake code>.dl". False
    // when the file is missing (the stake code is then kept) or holds no
    // break (the new stake code is taken).
    bool SetStakeCode(const CString& stakeCode);
    // The road the breaks belong to (empty until a file was found).
    const CString& GetStakeCode() const { return m_stakeCode; }
    // Replaces the table by the file's breaks, sorted. False when the file
    // cannot be read or has no line after the tag. A row that is not two
    // plain numbers a road's stakes can be (commonkit/rowfile.h) refuses the
    // file, the table then empty, every such line named by its line in the
    // file ("断链文件<path>第2行有错:  断后桩号 abc 表示有问题，该文件未读入。").
    bool ReadBCFile(const CString& path);
    // Sorts the table and writes the file (through a temporary file renamed
    // over the old one); false when it could not be written, the old file
    // then kept.
    bool SaveBCFile(const CString& path);
    // Appends a break at the end, unsorted: add in road order, or save and
    // read, before converting.
    void AddOneBC(double before, double after);
    bool IsEmpty() const { return m_breaks.GetSize() == 0; }
    // Empties `breaks` and copies the table into it.
    void GetBCData(CBCDataArray& breaks) const;
    // The letters of the first and the last chain; empty without breaks.
    void GetPrefixRange(CString& first, CString& last) const;

    // The written value and chain letter of a continuous station (the letter
    // is empty without breaks).
    double AdjustStake(double station, CString& letter) const;
    // The written stake text of a continuous station given as text (a
    // leading "K" dropped first when `stripK`) or as a number.
    CString GetBCStake(const CString& station, bool withK, bool stripK) const;
    CString GetBCStake(double station, bool withK) const;
    // Every continuous station that carries the written value, in chain
    // order, with its letter appended to `letters`; `stations` is emptied.
    void GetRealStake(double written, CArray<double, double>& stations, CStringArray& letters) const;
    void GetRealStake(double written, CArray<double, double>& stations) const;
    // The continuous station of a written stake text ("b1250.5", "-a12.5",
    // "a-12.5"; with `allowK` also "K1250.5", "bK1250.5" and "-K12.5", so
    // that every text GetBCStake writes reads back). False when the
    // text is no stake text or no chain carries its value; false and 0 when
    // its number lies beyond the stakes a road has (road::kMostStake) or is
    // not finite ("5e550").
    bool GetRealStake(const CString& text, double& station, bool allowK) const;
    // The same, returning the station (the value read when false).
    double GetRealStake(const CString& text, bool allowK) const;
    // Whether the stake text's number, or the station the chains give it,
    // lies beyond the stakes a road has or is not finite ("5e550"): a line
    // of a road's file holding it is refused (GetRealStake gives 0 for it).
    bool IsPastRoad(const CString& text, bool allowK) const;
    // A stake word of a row file (commonkit/rowfile.h): a plain number
    // (KV::ReadPlainNumber), not beyond the stakes a road has, read through
    // the chains; or a stake text of the chains' form whose number is plain
    // ("b1250.5", "-a12.5", "a-12.5"; with `allowK` "K1250.5" too) that they
    // carry. False for any other word ("abc", "1e2", "a1e2", "nan").
    bool ReadRowStake(const CString& text, double& station, bool allowK) const;
    bool IsHaveStake(double written) const;
    bool IsHaveStake(const CString& text) const;

    // With a reference chain, becomes its copy (true). Without one, loads the
    // breaks of the road the data file belongs to (CProjManager::GetStakeCode);
    // true when that road has breaks.
    bool InitByReference(const CString& dataFilePath, const CBrokenChain* reference);

    // The road's broken-chain entry in the project's stake-code database:
    // true when the road has a row there, `hasBreaks` then telling whether
    // the entry is "是"; false (and `hasBreaks` true) when it has none or
    // the database cannot be read.
    static bool GetStkDlValue(const CString& stakeCode, bool& hasBreaks);

private:
    void SortBreaks();

    CBCDataArray m_breaks; // in road order (ascending before values)
    CString m_stakeCode;
};

#pragma GCC visibility pop
