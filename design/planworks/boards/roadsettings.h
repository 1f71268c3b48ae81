// The road drawing settings file "hzdl.dat" in the user settings folder (and
// any file of that layout the user names): the last road the interactive
// road drawing drew, with its one board layout.
//
//     道路名称=<name>        道路等级=<grade position>   设计车速=<speed, %.1f>
//     板块类型=<0-5>         左右对称=<0|1>
//     自动倒角=<0|1>         转弯处理=<0|1>
//     (empty line) [左侧板块开始] name=width ... [左侧板块结束]
//     (empty line) [右侧板块开始] name=width ... [右侧板块结束]
//
// One key a line in that order, widths with three decimals, both sides
// written also for a symmetric layout.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"

#include "mfc/cstring.h"

struct HzdlSettings {
    CString m_strRoadName;
    int m_nGrade = 0;         // position in the dialog's grade list, from 0
    double m_dSpeed = 0.0;    // design speed, km/h
    bool m_bCrossing = false; // "交叉处理", written as "自动倒角"
    bool m_bTurning = false;  // "转弯处理"
    CRdSesData m_layout;      // section type, symmetry and boards
};

// "<user settings folder>\hzdl.dat".
CString HzdlFilePath();

// Writes the settings, replacing the file. False with a message when the
// road name holds a line break (nothing written) or the file cannot be
// written (the old file kept).
bool WriteHzdlFile(const CString& path, const HzdlSettings& settings);
// Reads the settings: keys the file lacks keep their values, but a missing
// section type or symmetry flag counts as 0; the stakes become 0. False,
// the settings unchanged, when the file cannot be read or a side's list has
// no end marker.
bool ReadHzdlFile(const CString& path, HzdlSettings& settings);

#pragma GCC visibility pop
