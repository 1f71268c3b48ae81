// The line-to-road data file (.zhd, "线转道路数据文件(*.zhd)"): the road's
// name, stake code, grade and design speed, then its stake segments, each
// with its stakes in the road's broken-chain notation, board form index,
// symmetry flag and both sides' boards. No transition data.
//
//     道路名称=<name>   桩号代号=<stake code>   道路等级=<grade position, -1 none>
//     设计车速=<%.1f>   桩号段数=<count>
//     (empty line) [桩号段开始]  起始桩号=<stake>  结束桩号=<stake>
//       板块类型=<0-5>  左右对称=<0|1>
//       [左侧板块开始] name=width ... [左侧板块结束]
//       [右侧板块开始] name=width ... [右侧板块结束]
//     [桩号段结束]
#pragma once
#pragma GCC visibility push(default)

#include "planworks/boards/stakesegments.h"
#include "planworks/linetoroad/roadlayout.h"

#include "roadcore/sectiondata/sesdata.h"

#include "mfc/cstring.h"

class CBrokenChain;

struct ZhdRoad {
    CString m_strRoadName;
    CString m_strStakeCode;
    int m_nGrade = -1;     // position in the grade list, -1 for none
    double m_dSpeed = 0.0; // km/h
};

// Writes the road and every segment, replacing the file; stakes as the
// chains write them, rounded to the drawing's stake decimals. False, the old
// file kept, with a message when a name holds a line break (nothing written)
// or the file cannot be written.
bool WriteZhdFile(const CString& path, const ZhdRoad& road, const CXzdlSegmentArray& segments,
                  const CBrokenChain& chains);
// Reads the road fields into `road` and the segments as sections by stake:
// a start and an end section a segment, each appended unless a section at
// its stake is the same; boards by RoadPub::GetBkLx, completed from the
// default board values; both transition kinds 3. False with the message
// "读取线转道路数据文件失败!" when the file cannot be read. A segment or board
// block without its end line, or a board kind the defaults do not cover,
// throws std::invalid_argument: the road fields read stay, `sections` is
// left as it was.
bool ReadZhdFile(const CString& path, const CBrokenChain& chains, const HDM::CBlkDataArray& defaults,
                 ZhdRoad& road, HDM::CSesDataArray& sections);

// The file as the road drawing dialog takes it: the road fields, then each
// segment block (its boards emptied first, a value it lacks the previous
// block's) appended at its end line, its stakes stake texts through the
// broken chains of the file's own stake code (none when that code cannot
// name a file), its boards as plan boards (BkTypeFromName). False with the
// message "读取线转道路数据文件失败!" when the file cannot be read, and with
// "桩号<text>不是道路的桩号!" for a stake text the chains do not convert;
// `road` and `segments` are then left as they were.
bool ReadZhdSegments(const CString& path, ZhdRoad& road, CRdSesDataArray& segments);

#pragma GCC visibility pop
