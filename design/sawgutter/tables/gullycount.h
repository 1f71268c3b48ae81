// The count table of the gullies drawn on the plan: one row a gully block
// with its count, listed in the count dialog, drawn by the shared quantity
// table drawer with each block scaled into its legend cell.
#pragma once
#pragma GCC visibility push(default)

#include "quantitytables/tablemodel.h"
#include "quantitytables/tablestyledlg.h"

#include "roadstore/kvlistctrl.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"

#include <functional>
#include <memory>
#include <vector>

class AcDbDatabase;

namespace sawgutter {

// The rows counted from the plan gullies, in their order: a gully's block is
// its reference's own block; one row a block name (case ignored), 1 a gully,
// unit "个".
void CollectGullyCounts(const std::vector<AcDbObjectId>& ids, std::vector<RRProjectCell>& rows);

// What the count dialog remembers.
struct GullyTableSettings {
    int showTypes[2] = {1, 1}; // Ⅱ型雨水口, Ⅲ型雨水口
    int selectAll = 1;         // 全选
    RRTableStyle style;
};

// The settings of a first use: the five columns "序号", "名称", "数量",
// "单位" and "图例", every text in the current text style.
GullyTableSettings DefaultGullyTableSettings(const CString& currentTextStyle);

// The remembered texts by their keys ("strShowType" in three parts,
// "strLineHeight", "strFL", "strHead", "strTextStyle"), lists joined with
// "'". A text of the wrong form leaves its settings as they were.
using SettingReader = std::function<bool(const wchar_t* key, CString& value)>;
using SettingWriter = std::function<void(const wchar_t* key, const CString& value)>;
void ReadGullyTableSettings(const SettingReader& read, const CString& currentTextStyle, GullyTableSettings& settings);
void WriteGullyTableSettings(const SettingWriter& write, const GullyTableSettings& settings);

// The gully blocks the table draws its legend from: the user copy of the
// block library (copied from the install copy when missing) read into a
// side database.
class CGullySamples {
public:
    CGullySamples();
    ~CGullySamples();

    // False, after the message naming the install copy, when neither copy
    // exists or the library cannot be read.
    bool Prepare();
    // The block of the name scaled into the cell (corner at the bottom left)
    // and centred in it; a name the library lacks gets "标记 \"%s\" 不存在!".
    void DrawGullySample(const AcGePoint3d& corner, double width, double height, const CString& name);

    AcDbDatabase* Library() const { return m_library.get(); }

private:
    std::unique_ptr<AcDbDatabase> m_library;
};

// Draws the count table of the rows with the style (its shown columns).
void DrawGullyCountTable(const RRTableStyle& style, const std::vector<RRProjectCell>& rows);

// The table style dialog behind "表格样式": template 129 and its controls;
// its move buttons are brought up to date at opening, its messages are
// owned by the host's main window.
extern const quantitytables::TableStyleDialogKind kProjectTableStyle;

// The count dialog: the rows of the handed-over plan gullies, which the user
// checks, orders and corrects before the table is drawn.
class CRRCreateProjectTableDlg : public CAcUiDialog {
public:
    enum {
        IDD = 130,
        IDC_TYPE2 = 167,
        IDC_TYPE3 = 168,
        IDC_LIST = 169,
        IDC_ALL = 170,
        IDC_UP = 3,
        IDC_DOWN = 4,
        IDC_STYLE = 5,
    };
    enum { kNumberColumn = 0, kNameColumn, kQuantityColumn, kUnitColumn };

    explicit CRRCreateProjectTableDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    std::vector<AcDbObjectId> m_objects; // set by the caller, in selection order
    CKVListCtrl m_list;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;

    const std::vector<RRProjectCell>& Rows() const { return m_rows; }
    const GullyTableSettings& Settings() const { return m_settings; }
    void FillGullyList();
    void LoadTableSettings();
    void SaveTableSettings();

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnAll();
    void OnStyle();
    void OnUp();
    void OnDown();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void UpdateMoveButtons();
    void Renumber();

    std::vector<RRProjectCell> m_rows;
    GullyTableSettings m_settings;
    bool m_loaded = false;
    bool m_syncing = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace sawgutter

#pragma GCC visibility pop
