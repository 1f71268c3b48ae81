// The suite's main settings file kvvrcfg.ini: the system copy in the
// installation's "Sys" folder and the project's own copy, made from the
// system copy the first time it is needed; single values of either copy, and
// the accessors of a few global setting groups.
//
// Without a known installation folder or project folder no path is built:
// what needs the file fails (false, the default, nothing written).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace DL {

// The project copy of the file `name` (made from the system copy when
// missing); false after the message box when neither exists or the copy
// fails.
bool FindWorkFile(CString& path, const wchar_t* name);
// Values of the project copy (the default when there is none).
CString GetIniVal(const wchar_t* key, const wchar_t* defaultValue, const wchar_t* section);
bool SetIniVal(const wchar_t* key, const wchar_t* value, const wchar_t* section);
// Values of the system copy; "" (not the default) and a trace when it is
// missing.
CString GetDefIniVal(const wchar_t* key, const wchar_t* defaultValue, const wchar_t* section);
bool SetDefIniVal(const wchar_t* key, const wchar_t* value, const wchar_t* section);
// The project copy of kvvrcfg.ini exists or was made from the system copy.
bool CheckKvvrcfgIni(CString& path);

// "设计高程线" (0, 1 or 2; else 0) and "在中分带顶" of "设计高程线位置".
bool GetDesignLinePos(int& position, int& onDivider);
// The widening curve ("加宽方式" of "超高加宽"): 0 or 1; else 0.
bool GetWidenType(int& type);

// The cross-section drawing settings: items 1 to 11 under "横断面绘制参数",
// items 12 to 20 (label texts) and 21 under "横断面标注设置"; from the
// system copy when `system`, else the project copy.
bool GetHdmDrawingSet(int& edgeElev, int& formationWidth, int& landWidth, int& formation, int& boardSize,
                      int& slopeGrade, int& allBoardNodes, int& boardGrade, int& groundGradePoints,
                      int& cutGroundAtToe, int& heightWithPavement, CString& designElevText,
                      CString& fillText, CString& cutText, CString& fillAreaText, CString& cutAreaText,
                      CString& leftFormationText, CString& rightFormationText, CString& leftLandText,
                      CString& rightLandText, bool system, int& labelStyle);
bool SetHdmDrawingSet(int edgeElev, int formationWidth, int landWidth, int formation, int boardSize,
                      int slopeGrade, int allBoardNodes, int boardGrade, int groundGradePoints,
                      int cutGroundAtToe, int heightWithPavement, const CString& designElevText,
                      const CString& fillText, const CString& cutText, const CString& fillAreaText,
                      const CString& cutAreaText, const CString& leftFormationText,
                      const CString& rightFormationText, const CString& leftLandText,
                      const CString& rightLandText, bool system, int& labelStyle);

// The project's cold-area flag (1 or 0), mirrored under "超高加宽".
void GetColdArea(int& cold);
void SetColdArea(int cold);
// The project's plateau flag and altitude; the altitude is written only
// with a non-zero flag.
void GetGYArea(int& plateau, double& altitude);
void SetGYArea(int plateau, double altitude);

} // namespace DL

namespace CalDrawPub {
// The project copy of "标志标线.ini" exists or was made from the system copy.
bool CheckQELIni(CString& path);
} // namespace CalDrawPub

#pragma GCC visibility pop
