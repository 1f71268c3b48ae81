// The ground elevation editor's application object: start-up, the command
// line, the settings kept under "KV_Vorl40_HDM", the tips file, and the
// editor's side of the hand-off with the cross-section module (the shared
// window list of roadstore/share.h and the exchange file "222.Temp").
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/doc/apputil.h"
#include "levelsheet/doc/grounddoc.h"
#include "levelsheet/doc/handoff.h"
#include "mfc/cstring.h"
#include "ui/app.h"

#include <array>

// The about box's and the tip of the day's commands.
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_TIP_OF_THE_DAY = 104;

namespace levelsheet {

inline constexpr const wchar_t* kDefaultCellColors = L"65486 255 36243 194 65473 193 59367 182 51967 228 8218 113";

// The registry form: for each colour its low 16 bits, then its high 16
// bits, each number followed by a blank.
CString FormatCellColors(const CellColorSetting& setting);
// False (the setting unchanged) unless the text is exactly twelve numbers.
bool ParseCellColors(const CString& text, CellColorSetting& setting);
CellColorSetting DefaultCellColors();

// Two stakes of the hand-off are the same within road::kSameStake, judged
// on the four decimals the exchange writes them with.
bool SameHandOffStake(double a, double b);

// Merges the CAD side's answer into the data. An answer ending in "temp"
// names a text file of ground lines, read only when it lies in the folder
// of `exchangeFile`: each line replaces the section of its stake or is
// appended, then the data is sorted. Any other answer is one ground line
// that replaces the section of its stake; without one (or when empty)
// nothing changes. False when the answer was refused or unreadable.
bool MergeAnswer(Bghn::HDMDataArray& data, const CString& answer, const CString& exchangeFile,
                 CBrokenChain* chain);

} // namespace levelsheet

class CLevelsheetApp : public CWinApp {
public:
    CLevelsheetApp();
    ~CLevelsheetApp() override;

    BOOL InitInstance() override;
    // 1 when the start failed (a file named on the command line that is not
    // there), else 0.
    int ExitInstance() override;
    // Opens the file the program was started on, by its ending.
    void OpenCommandLineFile(const CString& path);
    // Refreshes the grid with the cell editor closed.
    void RefreshView();
    CString GetTipsFilePath() const;
    // Writes the tips text into GetTipsFilePath when its content differs.
    bool WriteTipsFile(const CString& text) const;
    // Only names ending in "bghn" (without case) enter the list.
    void AddToRecentFileList(LPCTSTR path) override;
    CString GetCurFilePath() const { return m_editor.curPath; }
    void SetCurFilePath(const CString& path) { m_editor.curPath = path; }

    // The settings of the section "SysSetting".
    void ReadSettings();
    void WriteSettings();

    levelsheet::GroundEditor m_editor;
    CellColorSetting& m_cellColors = m_editor.colors;
    // 1 or 3.
    int& m_nChartType = m_editor.chartType;
    // 1 on the NT family.
    int& m_nPlatform = m_editor.platform;
    // The program's version resource, read at start.
    CAppVersion m_version;
    // The grid's font: 宋体, 12 pixels.
    CFont m_gridFont;

    // Command 57664: the about box; 104: the tip of the day.
    void OnAppAbout();
    void OnTipOfTheDay();

protected:
    DECLARE_MESSAGE_MAP()
    // The stake-list dialog, run when a stake list yields no section.
    virtual void RunStakeList();

private:
    // Binds this run to the record the CAD side added last; false (with a
    // message) when there is none.
    bool BindHandOff();
    void ReadRoadChains();
    bool m_bSettingsRead = false;
    bool m_startFailed = false;
};

#pragma GCC visibility pop
