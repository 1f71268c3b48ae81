// The board definition file (.bk, "板块定义文件(*.bk)|*.bk|") and the
// standard cross-section data file (.bdm, "标准横断面数据文件(*.bdm)|*.bdm|")
// as line-to-road reads and writes them, on the road library's boards.
//
// .bk: the tag line "VORL80", then one board a line, from the centre line
// outwards, eight fields separated by a blank: name, width, cross slope
// (three decimals, zeros kept), "1" single slope or "2" two-way crown,
// thickness, kerb width, kerb height (three decimals) and widening (an
// integer).
//
// .bdm: "横向比例=200.0", "竖向比例=50.0", "分隔带道牙高度M=0.180",
// "人行道道牙高度M=0.180", "左侧剩余红线宽度=0.000", "右侧剩余红线宽度=0.000",
// "道路名称=...", "板块类型=...", "左右对称=...", then after an empty line
// the left boards "[左侧板块开始]" ... "[左侧板块结束]" and after another the
// right ones, each "name=width slope crown" (crown 1 two-way, 0 single).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/hdmboards.h"

#include "mfc/cstring.h"

// Writes the boards of one side, replacing the file. False with the message
// "写板块定义文件失败!" when it cannot be written (the old file kept).
bool WriteBkFile(const CString& path, const HDM::CBlkDataArray& boards);
// Reads the boards of a .bk: the first line is dropped when it is the tag;
// lines with fewer than eight fields and shoulders or unknown names are
// skipped; a crown when the fourth field is exactly 2. False with the
// message "读取板块定义文件失败!", `boards` unchanged, when the file cannot be
// read.
bool ReadBkFile(const CString& path, HDM::CBlkDataArray& boards);

// Writes a .bdm of the section with the fixed scale, kerb and red-line
// lines, and adds it to the current project. False with the message
// "保存标准横断面数据文件失败!", nothing added, when it cannot be written or
// the road name holds a line break.
bool WriteBdmFile(const CString& path, const HDM::CSesData& section, const CString& roadName);
// Reads a .bdm into the section: board form index, symmetry and both board
// blocks (name trimmed and mapped by RoadPub::GetBkLx; width, slope and a
// crown for any nonzero third value; the other values from the default
// board values of the type); pipe blocks skipped. False with the message
// "读取标准横断面数据文件失败!", the section unchanged, when the file cannot
// be read, a block lacks its end marker or a type has no default values.
bool ReadBdmFile(const CString& path, const HDM::CBlkDataArray& defaults, HDM::CSesData& section);

#pragma GCC visibility pop
