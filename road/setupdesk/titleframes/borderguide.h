// The drawing frame wizard ("图框向导"): a frame for one of the sheets A0 to
// A4 composed from its lengthening factor, placement, size, centring marks,
// ruler lines, countersign block and title block style; saved under a name
// as a border style of its sheet (OK), or its title and countersign block
// drawings fetched and saved back. A preview shows the frame as the frame
// drawer makes it; "预览" inserts it once into the drawing as a block.
//
// Each option change rewrites the sheet's row of the user's "tkset.cfg" in
// place (its other lines, comments included, kept); Cancel writes back the
// bytes the file held when the wizard opened.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>
#include <string>

class AcDbEntity;
class AcDbExtents;

// One frame: its sheet, size and options.
struct BorderFrameRecord {
    double width = 0;  // mm, the short side
    double length = 0; // mm, the long side with its lengthening
    int placement = 0; // 0 landscape "横式", 1 portrait "立式"
    int sheet = 0;     // 0 to 4: A0 to A4
    bool centring = true;
    bool ruler = true;
    bool countersign = true;
    int corner = 0; // of the countersign block: 0 upper left, 1 lower left
    int style = 0;  // title block: 0 "通用式", 1 "下通栏", 2 "上通栏", 3 "上下两块式"
    double factor = 0;
};

class CBorderGuideDlg : public CAcUiDialog {
public:
    enum { IDD = 330 };
    // The block drawing buttons and the menu of the two-part title block.
    enum : UINT {
        IDC_FACTOR = 281,
        IDC_NAME = 283,
        IDC_SHEET = 284,
        IDC_PLACEMENT = 285,
        IDC_LENGTH = 291,
        IDC_WIDTH = 292,
        IDC_CENTRING = 294,
        IDC_RULER = 295,
        IDC_COUNTERSIGN = 296,
        IDC_CORNER = 297,
        IDC_STYLE = 298,
        IDC_PREVIEW_AREA = 299,
        IDC_INSERT_ONCE = 290,
        IDC_FETCH_COUNTERSIGN = 286,
        IDC_SAVE_COUNTERSIGN = 287,
        IDC_FETCH_TITLE = 288,
        IDC_SAVE_TITLE = 289,
        IDC_RESTORE_TITLE = 300,
        IDR_TQ_MENU = 331,
        ID_UPPER_PART = 32810,
        ID_LOWER_PART = 32811
    };
    static constexpr int kSheets = 5;

    explicit CBorderGuideDlg(CWnd* parent = nullptr);
    ~CBorderGuideDlg() override;

    // Reads "tkset.cfg" (copied from the installation's "USER" folder when
    // the user has none) and makes the stored sheet ("nBorderType", A3 when
    // none) current.
    BOOL OnInitDialog() override;
    // Saves the frame as a border style named m_strName; stays open when the
    // name is empty or taken on the sheet, or the save failed.
    void OnOK() override;
    // Writes "tkset.cfg" back as it was found; stays open when that fails.
    void OnCancel() override;
    // Lets go of the preview's entities.
    void OnDestroy() override;

    // Draws the current frame anew into the preview (references as their
    // parts) and fits the view to it; nothing while the controls fill.
    void RefreshPreview();
    // The entities the preview shows and their extents, widened by a margin.
    int PreviewEntityCount() const;
    AcDbEntity* PreviewEntity(int index) const;
    const AcDbExtents& PreviewExtents() const;
    // "预览": the frame becomes an anonymous block of the drawing and the
    // wizard closes (the sheet kept); the user then places a reference.
    // Without a block table to add to, nothing changes and the wizard stays.
    void OnInsertOnce();

    // The controls' changes.
    void OnSheetChanged(int sheet);
    void OnFactorChanged(int index);
    void OnPlacementChanged(int placement);
    void OnCornerChanged(int corner);
    void OnStyleChanged(int style);
    void OnCentringChanged(bool on);
    void OnRulerChanged(bool on);
    void OnCountersignChanged(bool on);
    // Typed text of the length and width edits; 1 is taken for no value.
    void OnLengthChanged(const wchar_t* text);
    void OnWidthChanged(const wchar_t* text);
    // "保存图签" and "保存会签栏": the selected entities become the block
    // drawing (references as their parts); the selection is erased only
    // once the drawing is saved. `lowerPart` for the two-part title block.
    void OnSaveTitleBlock(bool lowerPart = false);
    void OnSaveCountersign();
    // "调出图签" and "调出会签栏": with the block drawing found, the wizard
    // closes (the sheet kept) and the drawing is placed, exploded, for
    // editing; a missing drawing is told and the wizard stays. True when
    // placed.
    bool OnFetchTitleBlock(bool lowerPart = false);
    bool OnFetchCountersign();
    // "默认图签": the default title block drawing copied over the user's.
    void OnRestoreTitleBlock(bool lowerPart = false);
    // The part of the title block a button acts on: for the two-part style
    // ("上下两块式") the menu "上部" / "下部" at the cursor, false when it is
    // dismissed; the upper part for the other styles.
    bool ChooseTitleBlockPart(bool& lowerPart);
    // The buttons 288 "调出图签", 289 "保存图签", 300 "默认图签" (the part
    // chosen first), 286 "调出会签栏" and 287 "保存会签栏".
    void OnFetchTitleBlockButton();
    void OnSaveTitleBlockButton();
    void OnRestoreTitleBlockButton();
    void OnFetchCountersignButton();
    // The controls' notifications: the value read from the control goes to
    // the matching On…Changed, then the controls show the frame again.
    void OnSheetSelected();
    void OnFactorSelected();
    void OnPlacementSelected();
    void OnCornerSelected();
    void OnStyleSelected();
    void OnCentringClicked();
    void OnRulerClicked();
    void OnCountersignClicked();
    void OnLengthEdited();
    void OnWidthEdited();

    const BorderFrameRecord& Current() const { return m_current; }
    const BorderFrameRecord& Record(int sheet) const { return m_records[sheet]; }
    // The lengthening factors the current sheet offers, as listed, and the selected one.
    const CStringArray& Factors() const { return m_factors; }
    int SelectedFactor() const { return m_factor; }
    bool RulerEnabled() const { return m_rulerEnabled; }
    bool PlacementEnabled() const { return m_placementEnabled; }
    bool CornerEnabled() const { return m_current.countersign; }
    // The user's frame settings file.
    static CString SettingsPath();

    CString m_strName;
    bool m_bSaved = false;

private:
    void FillControls();
    // The current frame into the controls (nothing without a window).
    void ShowFrame();
    int Selection(UINT id) const;
    bool Checked(UINT id) const;
    // Rebuilds the current sheet's row and writes the file; false when the
    // file cannot be written (told).
    bool WriteLine();
    bool WriteFile(const std::string& bytes);
    bool FetchBlockDrawing(const CString& path, const wchar_t* prompt, const wchar_t* done);
    bool SaveBlockDrawing(const CString& path, const wchar_t* prompt, bool baseUpperRight);
    void StoreSheet();

    BorderFrameRecord m_records[kSheets];
    BorderFrameRecord m_current;
    CStringArray m_factors;
    int m_factor = 0;
    bool m_rulerEnabled = true;
    bool m_placementEnabled = true;
    bool m_ready = false;
    CString m_path;
    std::string m_original; // the file's bytes at opening
    bool m_hadFile = false;
    CStringArray m_lines;    // the file's lines, comments included
    CArray<int, int> m_rows; // the line of each data row
    bool m_showing = false;  // the controls are being filled
    struct PreviewState;
    std::unique_ptr<PreviewState> m_preview;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
