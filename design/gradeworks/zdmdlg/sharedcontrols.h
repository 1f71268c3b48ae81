// What the two profile drawing dialogs (the new one and the older one)
// share on their faces: the ids of their common controls, the drawing
// values' rows and the stake list group, at the same places in both.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/zdmdlg/stakelist.h"

#include "roadstore/kvlistctrl.h"

#include "base/resources.h"

#include <vector>

namespace gradeworks {

struct ZdmDialogIds {
    enum : int {
        IDC_MAIN_STAKE = 217,
        IDC_ROAD_NAME = 218,
        IDC_SHEET_SIZE = 225,
        IDC_SHEET_LENGTH = 223,
        IDC_SHEET_WIDTH = 224,
        IDC_FIRST_CHECK = 226,
        IDC_FIRST_STAKE = 235,
        IDC_LAYER_THICK = 234,
        IDC_SPLIT_LENGTH = 233,
        IDC_HSCALE = 232,
        IDC_VSCALE = 231,
        IDC_XMOVE = 230,
        IDC_YMOVE = 229,
        IDC_RULER_GAP = 254,
        IDC_DIM_LINES = 354,
        IDC_DRAW_GRID = 227,
        IDC_DRAW_VLINES = 228,
        IDC_STAKE_LIST = 246,
        IDC_KIND_PLAN = 236,
        IDC_KIND_GROUND = 237,
        IDC_KIND_HCURVE = 238,
        IDC_KIND_VCURVE = 239,
        IDC_KIND_WHOLE = 240,
        IDC_KIND_CROSS = 249,
        IDC_KIND_DENSE = 352,
        IDC_INTERVAL = 242,
        IDC_EXTRA_STAKE = 241,
        IDC_ADD_STAKE = 243,
        IDC_DELETE_STAKE = 244,
        IDC_ONLY_EXTRA = 245,
        IDC_READ_FILE = 247,
        IDC_SAVE_FILE = 248,
    };
};

// The drawing values' rows from "首幅图桩号" down to "Y偏移量(mm)" in the
// "绘图参数" group.
void AppendDrawingValueControls(std::vector<platform::DialogControlTemplate>& controls);
// The stake list, its kind check boxes, the interval, the extra stake with
// "加桩" and "删除桩号", and "仅显示加桩" in the "桩号列表" group.
void AppendStakeListControls(std::vector<platform::DialogControlTemplate>& controls);

// The start-up's pieces: a path the host's file search finds (emptied when
// it finds none); the question whether to start from the road's settings
// file (IDYES, IDNO or IDCANCEL); its failed read on the command line.
bool KeepFoundFile(CString& path);
int AskForSettingsFile(HWND owner, const CString& path);
void ReportSettingsFileUnread(const CString& path);

// "删除桩号": the selected rows deleted, the next row selected.
void DeleteSelectedStakes(CKVListCtrl& list, ZdmStakeList& stakes, std::vector<ZdmStakeRow>& rows);
// "仅显示加桩" switched: the rows taken back, the view switched and shown,
// the kind check boxes of the dialog enabled exactly when every row shows.
void SwitchOnlyExtraStakes(CWnd& dialog, CKVListCtrl& list, ZdmStakeList& stakes, std::vector<ZdmStakeRow>& rows,
                           bool on);

} // namespace gradeworks

#pragma GCC visibility pop
