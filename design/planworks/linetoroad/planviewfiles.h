// The road drawing dialog's file steps, on its data (the dialog derives from
// CPlanviewFiles, which edits its segments as CPlanviewEdit): the road drawing settings "hzdl.dat" in the user settings
// folder saved on confirming and read on opening, the same layout saved to
// and loaded from a file the user names, and the stake segments saved as a
// line-to-road data file (.zhd).
#pragma once
#pragma GCC visibility push(default)

#include "planworks/boards/roadsettings.h"
#include "planworks/linetoroad/zhdfile.h"
#include "planworks/plandraw/segmentedit.h"

#include "mfc/cstring.h"

class CPlanviewFiles : public CPlanviewEdit {
public:

    // The segments validated with messages, then "hzdl.dat" written from the
    // values and the first segment; false when either fails.
    bool SaveHzdlFile();
    // "hzdl.dat" read into the values: one segment (stakes 0) of the layout
    // read, the board list emptied; then the left boards listed and true,
    // or, with a side without boards, the side radios disabled and false.
    // A file that does not read changes nothing.
    bool LoadHzdlFile();
    // The save button: the board list committed, a road name required
    // ("道路名称不能为空! 请重输!"), the segments validated, then the file the
    // user names (".dat", "hzdl" in the project folder) written.
    void SaveRoadDataAs();
    // The load button: a file the host's file prompt names, read as
    // LoadHzdlFile reads, the chosen side listed whatever it holds. A
    // cancelled prompt or a file that does not read changes nothing.
    void LoadRoadData();
    // The stake segments into the .zhd the user names ("xzdl" in the
    // project folder), stakes in the road's broken-chain notation.
    bool SaveZhdFile();
    // A line-to-road data file given by the file opener: the path must end
    // in ".zhd" (case ignored) and read (ReadZhdSegments: stakes through the
    // file's own broken chains), else -1 and nothing changes. 0 after the
    // road fields and the segments were taken over, the last one current;
    // a file without segments gives one over the road's range of template 3
    // ("三块板路", symmetric).
    int LoadZhdFile(const CString& path);

    CString m_strRoadName;  // box 1057
    CString m_strStakeCode; // edit 1004
    int m_nGrade = 0;       // position in the grade list (box 1051)
    double m_dSpeed = 60.0; // box 1371, km/h
    BOOL m_bCrossing = FALSE; // 1034 "交叉处理"
    BOOL m_bTurning = FALSE;  // 1194 "转弯处理"

protected:
    virtual void FocusRoadName() {}

private:
    HzdlSettings CurrentSettings() const;
    ZhdRoad CurrentZhdRoad() const;
    // Steps shared by both loads: the values and one segment of the layout.
    void TakeSettings(const HzdlSettings& settings);
    void ListSide(const CRdSesData& layout, bool left);
    bool WriteSettings(const CString& path);
};

#pragma GCC visibility pop
