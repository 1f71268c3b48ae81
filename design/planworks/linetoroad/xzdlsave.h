// The line-to-road dialog's steps around a conversion, on its data (the
// dialog derives from CXzdlRoadSave, which holds its board panel): the road
// name and section path taken from the fields, and what follows a
// conversion that built the road: the road name recorded for the stake code
// in the project's stake-code database, the standard earthwork section file
// (.hdm) written from the stake segments, the junctions of the profile
// composite data file (.ZdData) and the dynamic update started. A failed
// conversion writes nothing.
//
// A stake code that makes part of a file path must be a plain file-name
// component (setupdesk::IsPlainFileName); with any other code nothing is
// saved and the user is told.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/linetoroad/boardpanel.h"
#include "planworks/linetoroad/roadlayout.h"

#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/zddata.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

class CXzdlRoadSave : public CXzdlBoardPanel {
public:
    // The road name trimmed, its blanks removed ("新建道路" when empty). With
    // stakes and "保存横断": the section path trimmed (blanks inside kept);
    // empty: "横断文件路径不能为空! 请重输!", the path field focused and false;
    // a path whose extension is not hdm (case ignored) gets ".hdm" appended.
    bool CheckNameAndSectionPath();
    // After the conversion: nothing when it failed (false) or the pieces
    // carry no stakes (true). Otherwise the road name recorded for the stake
    // code; with "保存横断" the .hdm written from the segments alone (with
    // "交叉处理" the road's junctions into the ZdData file first), with
    // "关联更新" the path registered when the project has none and the
    // update of kind 1 started, the file added to the project. False, with a
    // message, when the stake code is no plain file-name component or the
    // .hdm could not be made or written (no update then).
    bool SaveConversionResults(bool converted);
    // The junctions into the road's ZdData file: read when it exists (a file
    // that does not read is left alone: false), else a new one for the road;
    // a junction already there at the same stake keeps its record, the
    // others are the given ones. "更新纵断综合数据文件: <path>成功" or "失败",
    // as an update log entry with "关联更新", else on the command line. The
    // file added to the project and registered when it has none yet. False
    // without a path for the road, or when reading or writing failed.
    // The road built from staked pieces: the layers "AXIS", "Road-1", "Road"
    // and "XRoad" made, the last current, the drawing variables kept; the
    // segments as sections converted interactively (ConvertLinesToRoad),
    // the stake model then holding the broken pieces. A failure (segments
    // that give no sections, a conversion that fails or throws) undoes the
    // drawing back to the caller's undo mark: false. Pieces without stakes
    // are not converted here (false).
    bool RunConversion(RoadPub::RoadGrade grade, double speed);
    // The conversion of the main button after its checks: an undo mark,
    // RunConversion, then SaveConversionResults of its outcome; false, the
    // drawing at the mark and nothing saved, when the road was not built.
    bool ConvertAndSave(RoadPub::RoadGrade grade, double speed);
    bool UpdateZdDataJunctions(const CArray<ZDM::JckData, const ZDM::JckData&>& junctions);

    bool m_bStaked = false;       // the pieces carry stakes
    BOOL m_bCrossing = TRUE;      // check box 1449 "交叉处理"
    BOOL m_bSaveHdm = TRUE;       // check box 1462 "保存横断"
    BOOL m_bUpdate = TRUE;        // check box 1388 "关联更新"
    CString m_strSectionPath;     // edit 1459
    CXzdlSegmentArray m_segments; // list 1450
    CRoadStake m_road;            // the road's stake model, its broken chains in m_brokenChain
    CDynUpdate m_update;

protected:
    virtual void FocusSectionPath() {}

private:
    void ReportZdData(const CString& path, bool written);
};

#pragma GCC visibility pop
