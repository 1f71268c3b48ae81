// The profile composite data of a road (ZDM): its name and stake range,
// geology notes, junctions, structures with their spans, the joining roads at
// its ends and free stake notes, kept in the XML file ".ZdData".
//
// The file: the root "构造物数据" (ver="1"), then the groups "道路信息"
// (always), "地质概况数据", "交叉口范围", "沿线构造物", "起终点接路" and
// "自定义" (each only with entries), one element "member" per entry with its
// values as attributes in a fixed order; the reader takes the attributes by
// position and any element inside a group as an entry. Stakes are written
// through the road's broken chains without "K". "是否标注" holds "0" when the
// join is labelled. A structure's skew angle is written in degrees.
//
// Stakes are continuous stakes (m); -1e30 marks a value not set, +1e30 an
// unset end stake of the road.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

class CBrokenChain;
struct CStakeRange;

namespace ZDM {

// Not set.
inline constexpr double kUnset = -1e30;
// An unset end stake of the road.
inline constexpr double kUnsetEnd = 1e30;
// Stakes closer than this are the same stake (ZHInfo order, the road's range
// in IsEqualFileData).
inline constexpr double kStakeTol = road::kSameStake;

// A geology note over a stake range.
struct DZData {
    double m_startStake = 0;
    double m_endStake = 0;
    CString m_text;
    // Stakes within the common tolerance, texts exactly.
    bool operator==(const DZData& other) const;
    bool operator!=(const DZData& other) const { return !(*this == other); }
};

// How a junction's stakes are handled: as road sections ("同道路段"),
// deducted ("扣除"), or sampled ("采样").
enum CrossDealType { eAsRoad = 0, eDeduction = 1, eSampling = 2 };

// A junction on the road that needs vertical design.
struct JckData {
    double m_centerStake = kUnset;
    double m_frontDist = kUnset; // from the centre towards smaller stakes
    double m_backDist = kUnset;  // towards larger stakes
    double m_leftDist = 50;
    double m_rightDist = 50;
    double m_sampleStep = 4;
    int m_mode = 0; // treatment mode
    // The six numbers within the common tolerance, the same mode.
    bool operator==(const JckData& other) const;
    bool operator!=(const JckData& other) const { return !(*this == other); }
    // [centre - front, centre + back].
    void GetCrossRange(CStakeRange& range) const;
};

// A structure along the road.
class FormationData {
public:
    enum FormationType {
        kNoType = 0, // a record never given a type
        kBridge = 1,
        kOverpass = 2,  // separated interchange, the road over
        kUnderpass = 3, // separated interchange, the road under
        kInterchangeOver = 4,
        kInterchangeUnder = 5,
        kBoxCulvert = 10,
        kPipeCulvert = 11,
        kSlabCulvert = 12,
        kArchCulvert = 13,
        kBoxPassage = 14,
    };

    // Type, the span lists, bottom elevation, centre stake and skew angle
    // (common tolerance), label and display parameters; not the extra text
    // nor the start and end stakes.
    bool operator==(const FormationData& other) const;
    bool operator!=(const FormationData& other) const { return !(*this == other); }

    // The display name ("桥梁" ...); empty for a value that is no type.
    static CString GetStrByFmDataType(int type);
    // The type of that exact display name; any other text gives kBridge.
    static FormationType GetFmDataTypeByStr(const CString& text);
    // Parses a span text ("3*20*1.5+2*25*1.5", "20", "4*3") and appends one
    // entry per group to the lists (not emptied); `total` is the sum of count
    // times length.
    static void SeprateStrToSpanArr(const CString& text, CArray<int, int>& counts,
                                    CArray<double, double>& lengths, CArray<double, double>& heights,
                                    double& total);
    // The same into the record's own lists; the stakes are not changed.
    void SeprateStrToSpanArr(const CString& text);
    // "count*length*height" per group, joined with "+", numbers with four
    // decimals at most. Every group carries its height, so the text reads back
    // as written.
    static CString CombineSpanArrToStr(const CArray<int, int>& counts, const CArray<double, double>& lengths,
                                       const CArray<double, double>& heights);
    // Checks a span text typed for a structure type; false with the message
    // set. `row` is the editing grid's row from 0, or -1.
    static bool CheckKuaJing(const CString& text, int type, CString& message, int row);
    // Trace lines of the record.
    void Print() const;

    FormationType m_type = kNoType;
    CArray<int, int> m_spanCounts;
    CArray<double, double> m_spanLengths; // m
    CArray<double, double> m_spanHeights; // m
    double m_bottomElev = kUnset;         // culverts
    double m_centerStake = kUnset;
    double m_skewAngle = kUnset; // radians
    CString m_label;
    CString m_extraText; // copied with the record, neither stored nor compared
    CString m_displayParam;
    double m_startStake = kUnset;
    double m_endStake = kUnset;
};

// The joining road at the road's start (first entry) or end (second).
struct JoinData {
    CString m_label;
    bool m_showLabel = true;
    bool operator==(const JoinData& other) const {
        return m_label == other.m_label && m_showLabel == other.m_showLabel;
    }
    bool operator!=(const JoinData& other) const { return !(*this == other); }
};

// A free stake note.
struct ZHInfo {
    ZHInfo() = default;
    ZHInfo(double stake, const CString& remark) : m_stake(stake), m_remark(remark) {}
    double m_stake = 0;
    CString m_remark;
    // Stakes within the common tolerance, texts exactly.
    bool operator==(const ZHInfo& other) const;
    bool operator!=(const ZHInfo& other) const { return !(*this == other); }
    // The stake smaller by more than kStakeTol.
    bool operator<(const ZHInfo& other) const { return m_stake < other.m_stake - kStakeTol; }
};

// The composite data of one road and its file.
class CXMLReadDZGZ {
public:
    CXMLReadDZGZ() = default;
    CXMLReadDZGZ(const CXMLReadDZGZ& other) = default;
    CXMLReadDZGZ& operator=(const CXMLReadDZGZ& other) = default;
    virtual ~CXMLReadDZGZ() = default;

    void ClearData();
    // Replaces the data by the file's. False, the data unchanged, when the
    // file is missing or not a well-formed document. The chains (or, when
    // null, the road's own) read the stakes.
    bool ReadFile(const CString& path, const CBrokenChain* chain);
    // Writes the file (through a temporary file); false when it cannot be
    // written, the old file then kept. The chains (or, when null, those of
    // the data's stake code) write the stakes.
    bool WriteFile(const CString& path, const CBrokenChain* chain) const;
    // Texts equal, the road's stakes within kStakeTol, the arrays entry by
    // entry equal.
    bool IsEqualFileData(const CXMLReadDZGZ& other) const;

    CString m_stakeCode;
    CString m_roadName;
    double m_startStake = kUnset;
    double m_endStake = kUnsetEnd;
    CArray<DZData, const DZData&> m_geology;
    CArray<JckData, const JckData&> m_junctions;
    CArray<FormationData, const FormationData&> m_formations;
    CArray<JoinData, const JoinData&> m_joins;
    CArray<ZHInfo, const ZHInfo&> m_stakeNotes;
};

} // namespace ZDM

#pragma GCC visibility pop
