// The retaining-wall entries of the module: the wall design, the wall
// elevation design window and its settings, the expansion joints, the test
// wall section, the wall elevation window's commands, the wall summary
// table and the dimension style of the wall sheets.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

#include <string>
#include <vector>

namespace sectionwork::shell {

// The dimension style "DTQ" of the wall plan and elevation sheets, made
// when the working drawing lacks it (an existing one is left as it is); its
// id, null when the table cannot be opened.
AcDbObjectId EnsureDtqDimStyle();

// Runs the wall dialog of that name that is built ("CDtqDesignDlg",
// "CManageCustomDTQDlg", "CExpandDTQDlg", "CDtqLiMianSetDlg",
// "CDtqLiMianSSFDlg"): true with its answer; false for the others.
bool RunBuiltWallDialog(const wchar_t* name, const std::vector<std::wstring>& values, int& answer);

// Runs the wall chooser of that name that is built ("CSelLeftRightDlg",
// values "mode", "stakeCode" and "file"): true with its answer, the side
// in `choice` and the result file in `text` after OK; false for the others.
bool RunBuiltWallChooser(const wchar_t* name, const std::vector<std::wstring>& values, int& choice,
                         std::wstring& text, int& answer);

// The commands the wall elevation window queues and the summary table.
void DrawDtqChaoTuCommand(); // HDM_DRAWDTQCHAOTU
void DtqModiCommand();       // HDM_DTQMODI
void DtqYlbCommand();        // DTQYLB
void DelLmctCommand();       // DLHDM_DELLMCT

} // namespace sectionwork::shell

#pragma GCC visibility pop
