// What the creation commands and their dialogs share: the kind's style from
// the library, the fields every generator gets, the undo group around a
// drawing run, the output settings group of the dialogs ("输出方式": five
// output modes, "绘制图框", the frame list "A0" to "A4", the style button
// "出图设置"), and the checks of files and stake codes before they are used.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/styles/tableitem.h"

#include "roadstore/ewkfile.h"

#include "base/guid.h"
#include "mfc/cstring.h"

class CBrokenChain;
class CDrawTable;
class CTableStyle;
class CWnd;
class CComboBox;
class CAcUiDialog;

namespace scheduleui {

// Output modes of a table.
enum OutputMode : int { kModelSpace = 0, kSingleLayout = 1, kMultipleLayouts = 2, kWordDocument = 3, kSpreadsheet = 4 };

// The kind's style read afresh from the style library, else the kind's
// default style; the caller's (null only for a kind without style class).
CTableStyle* KindStyle(TableType kind);

// The fields of every creation run: output mode, frame type (3 outside 0 to
// 4), draw-frame flag, a new table identifier unless `keepId`, the current
// project's name, the kind's style (the generator's from then on).
void FillCommonFields(CDrawTable& generator, TableType kind, int outputMode, int frameType, bool drawBorder,
                      bool keepId = false);

// An undo group for the life of the object (nothing when undo is off).
class CreationUndoGroup {
public:
    CreationUndoGroup();
    ~CreationUndoGroup();
    CreationUndoGroup(const CreationUndoGroup&) = delete;
    CreationUndoGroup& operator=(const CreationUndoGroup&) = delete;
};

// The controls of a dialog's output settings group.
struct OutputGroupIds {
    int radios[5]; // output modes 0 to 4
    int drawBorder;
    int frameList;
    int styleButton;
};

// How the frame list follows the other controls: through the check (the
// list enabled when the check is enabled and set), or by the draw-frame flag
// alone in every output mode.
enum class FrameListRule { kThroughCheck, kByFlagAlone };

// The check and the style button enabled for modes 0 to 2 and disabled for
// 3 and 4; the list by the rule. With kByFlagAlone a mode outside 0 to 4
// changes nothing.
void ApplyOutputRule(CWnd& dialog, const OutputGroupIds& ids, int outputMode, bool drawBorder, FrameListRule rule);
// "A0" to "A4" with item data 0 to 4, the item of the frame type selected.
void FillFrameList(CComboBox& list, int frameType);
// The item data of the selection; `fallback` without one.
int SelectedFrameType(CComboBox& list, int fallback);
// The stored dialog value of that name into `value`; `value` kept without
// one.
void ReadStoredInt(const CAcUiDialog& dialog, const wchar_t* name, int& value);
// The style button: the kind's style in the table style dialog, parented to
// the creation dialog. Saving it is the style dialog's business.
void EditKindStyle(TableType kind, CWnd* parent);

// True when a file (not a folder, not a pattern) is at the path.
bool IsDataFile(const CString& path);
// A stake code that can name a road's files ("<folder>\<code>.dl", checked
// as a plain file name); an empty result for any other.
CString UsableStakeCode(const CString& stakeCode);

// The records of an earthwork result file and their smallest and largest
// stake (the records need not be in order); false, nothing changed, for a
// missing file or one without records.
bool ReadEwkRange(const CString& path, HDM::CEwkDataArray& records, double& first, double& last);

// The earthwork result file chosen in a file dialog opening in the project
// folder (with the file dialog's `flags`): its path and the stake code the
// project gives it (left as it is without one, emptied when it cannot name
// files). False when the user cancels.
bool BrowseEwkFile(CWnd& parent, unsigned long flags, CString& path, CString& stakeCode);

// The message box caption of the module's dialogs.
inline constexpr const wchar_t* kTipTitle = L"Tarvel提示";
// A balloon tip at the dialog's control for 4000 ms.
void ShowControlTip(CWnd& dialog, int control, const CString& text);

// The broken-chain stake text of a continuous stake at the drawing's
// precision.
CString ChainStakeText(const CBrokenChain& chain, double stake);
// The edits of a typed stake range and the edit that tells an end not above
// the start.
struct StakeRangeEdits {
    int start;
    int end;
    int order;
};
// The range typed as broken-chain stake texts checked against the smallest
// and the largest stake, a balloon tip at the edit at fault: a text that is
// no stake of the chains, a start below `first`, an end above `last` (each
// beyond the drawing's precision), an end not above the start. True with the
// continuous stakes.
bool CheckTypedStakeRange(CWnd& dialog, const CBrokenChain& chain, const CString& startText, const CString& endText,
                          double first, double last, const StakeRangeEdits& edits, double& start, double& end);

} // namespace scheduleui

#pragma GCC visibility pop
