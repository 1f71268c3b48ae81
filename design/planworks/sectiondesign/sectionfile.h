// The standard cross-section data file (.bdm, "绘制道路数据文件(*.bdm)|*.bdm||")
// as the standard cross-section designer writes and reads it: the drawing
// scales, kerb heights and remaining red-line widths, the road name, the
// section's form index and symmetry, both sides' boards (name, width, cross
// slope, crown) and one block a pipe:
//
//     横向比例=%.1f  竖向比例=%.1f  分隔带道牙高度M=%.3f  人行道道牙高度M=%.3f
//     左侧剩余红线宽度=%.3f  右侧剩余红线宽度=%.3f  道路名称=%s  板块类型=%d
//     左右对称=%d, (empty line) [左侧板块开始] name=width slope crown ...
//     [左侧板块结束], (empty line) [右侧板块开始] ... [右侧板块结束], and a pipe:
//     (empty line) [管沟管线开始] 形状=%s 性质=%s 宽度MM=%.3f 高度MM=%.3f
//     埋深M=%.3f 中距=%.3f [管沟管线结束]
//
// A board's crown is CBkData::m_nSpare (1 two-way, 0 single slope), as the
// road library's section sketch keeps it.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"
#include "roadstore/progressbar.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

using CPipeArray = CArray<GGGXData, const GGGXData&>;

struct StandardSection {
    double m_dHorScale = 200.0; // denominators of the drawing scales
    double m_dVerScale = 50.0;
    double m_dBeltKerb = 0.18;  // kerb height at a green belt, m
    double m_dWalkKerb = 0.18;  // kerb height at a sidewalk, m
    double m_dLeftRemain = 0.0; // from the outer board edge to the red line, m
    double m_dRightRemain = 0.0;
    CString m_strRoadName;
    CRdSesData m_section; // form index, symmetry and boards
    CPipeArray m_pipes;
};

// Writes the file, replacing it, and adds it to the current project. False
// with the message "保存标准横断面数据文件失败!", nothing added, when it cannot
// be written or the road name or a pipe's text holds a line break.
bool WriteStandardSectionFile(const CString& path, const StandardSection& section);
// Reads every key; markers compared without regard to case, board kinds by
// BkTypeFromName, a crown for any nonzero third value; pipes key by key up
// to their end marker. Keys the file lacks keep their values. False with the
// message "读取标准横断面数据文件失败!", `section` unchanged, when the file
// cannot be read or a block lacks its end marker.
bool ReadStandardSectionFile(const CString& path, StandardSection& section);

#pragma GCC visibility pop
