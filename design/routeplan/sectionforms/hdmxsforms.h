// The cross-section form model that the form dialog (CHdmXsDlg) stands on:
// the dialog's forms by stake text, its default boards and intersection
// ranges, the board order rules, the forms made from a drawn road and from
// an old ".ses" archive, and the form files: the road's ".hdm", the plan
// drawing module's ".bdm" (one form), the board table's ".bk" and the
// ranges in the road's ".ZdData".
//
// CHdmXsDlg derives from CHdmXsForms and answers the stake list rows
// (GetStakeRowCount, GetStakeRowText, GetStakeRowFlag) and the owner of its
// messages.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/hdmboards.h"
#include "roadstore/zddata.h"

#include "base/wintypes.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CRdSesData;

namespace HDM {
class CSesData;
class CHdmDataFile;
using CSesDataArray = CArray<CSesData, const CSesData&>;
} // namespace HDM

// The board layout names, index = stored layout type.
inline constexpr int kHdmLayoutCount = 6;
extern const wchar_t* const kHdmLayoutNames[kHdmLayoutCount];

class CHdmXsForms {
public:
    using CSesMap = CMap<CString, LPCWSTR, HDM::CSesData*, HDM::CSesData*>;

    CHdmXsForms();
    virtual ~CHdmXsForms();
    CHdmXsForms(const CHdmXsForms&) = delete;
    CHdmXsForms& operator=(const CHdmXsForms&) = delete;

    // --- board rules and conversions ---------------------------------------
    // True when the form keeps the board order rules; the rules on the right
    // half apply only while m_bSymmetric is 0. With `report` the first
    // broken rule is shown.
    bool CheckBoardOrder(const HDM::CSesData& form, bool report) const;
    // The form of a road drawn in the drawing: its boards with the kind by
    // code (0-3 give 1-4; any other is traced and gives 5) and the values of
    // the kind; layout type from the road, not symmetric. True.
    bool RdSesToSes(const CRdSesData& road, HDM::CSesData& form) const;
    // The forms of an old ".ses" archive. A record's start form joins a form
    // at its stake with equal boards, its end form is kept unless an equal
    // form is at its stake. False with "打开标准断面文件错误！" or
    // "ses文件格式有误!!!", `forms` then unchanged.
    bool ReadOldSesFile(const CString& path, HDM::CSesDataArray& forms) const;
    // Layer thickness and kerb width 0 on every board of every form.
    void ClearShortFields(HDM::CSesDataArray& forms) const;

    // --- the road's .hdm and .ZdData ---------------------------------------
    // The forms of the stake rows, top to bottom, as a file object sorted and
    // checked (HDM::CHdmDataFile::SesArrSort); a row without a form is
    // traced and skipped, a form checkSes refuses fails the build.
    bool BuildHdmFile(HDM::CHdmDataFile& file, bool report) const;
    // Writes the file (on the main road's chains when the dialog has no stake
    // code and the path belongs to the main road); only a written file is
    // added to the project and recorded. The write's result.
    bool WriteHdmFile(const CString& path, HDM::CHdmDataFile& file) const;
    // The ranges into the road's .ZdData; false without one in the index, for
    // a file that exists but does not read (it is then left alone) and for a
    // failed write.
    bool WriteCrossRanges() const;

    // --- the plan drawing module's .bdm (one form) -------------------------
    // False, with a message and the form as it was, for a file that cannot
    // be read or (each line named by file and line) a board word or a
    // layout value that is no plain number.
    bool ReadBdmFile(const CString& path, HDM::CSesData& form) const;
    bool WriteBdmFile(const CString& path, const HDM::CSesData& form) const;

    // --- the board table's .bk ---------------------------------------------
    // A board table row (8 cells, or 6 in short board mode: kind, width,
    // slope, 坡型, 道牙高m, 加宽) as a .bk line of the eight board fields;
    // short mode writes 0 for layer thickness and kerb width.
    static CString BkRowToLine(const CStringArray& cells, bool shortMode);
    // A .bk line as the cells of a table row (8, or the 6 of short mode).
    static void BkLineToRow(const CString& line, bool shortMode, CStringArray& cells);
    // "VORL80" and the lines; "写板块定义文件失败!" and false when not written.
    bool WriteBkLines(const CString& path, const CStringArray& lines) const;
    // The lines after the first; "读取板块定义文件失败!" and false when the
    // file does not read (`lines` then unchanged).
    bool ReadBkLines(const CString& path, CStringArray& lines) const;

    // --- the stake maps -----------------------------------------------------
    // The map of an abrupt-change flag (0 m_mapSes, else m_mapSesAfter).
    CSesMap& StakeMap(int flag) { return flag == 0 ? m_mapSes : m_mapSesAfter; }
    const CSesMap& StakeMap(int flag) const { return flag == 0 ? m_mapSes : m_mapSesAfter; }
    // A copy of the form under the text, replacing (and freeing) any there.
    void StoreStakeForm(int flag, const CString& text, const HDM::CSesData& form);
    // The form stored under the text, null when none.
    const HDM::CSesData* FindStakeForm(int flag, const CString& text) const;
    // Frees both maps' forms and empties them.
    void FreeStakeMaps();

    CString m_strStakeCode;
    double m_dStartStake = -99999999.0;
    double m_dEndStake = 99999999.0;
    bool m_bShortBoard = false;
    int m_bSymmetric = 0;
    CSesMap m_mapSes;      // owned
    CSesMap m_mapSesAfter; // owned
    HDM::CBlkDataArray m_arrDefBlk;
    CArray<ZDM::JckData, const ZDM::JckData&> m_arrCross;
    CBrokenChain m_brokenChain;

protected:
    // The stake list rows (the dialog's list control).
    virtual int GetStakeRowCount() const { return 0; }
    virtual CString GetStakeRowText(int /*row*/) const { return CString(); }
    virtual int GetStakeRowFlag(int /*row*/) const { return 0; }
    // The owner of the messages shown.
    virtual HWND MessageOwner() const { return nullptr; }
};

#pragma GCC visibility pop
