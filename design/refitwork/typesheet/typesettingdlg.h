// The rebuild settings sheet: three pages (面积类, 长度类, 个体类) editing
// the type sections of RoadRebuild.xml as lists, one row a type. OK or
// Apply checks the names of every page shown and writes their sections in
// one save.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"
#include "roadstore/stkcd.h"

#include "mfc/cstring.h"
#include "ui/propsheet.h"

#include <span>
#include <vector>

namespace refitwork {

class CTinyXmlFile;

class CRRTypeSettingPage : public CPropertyPage {
public:
    enum Editor { kNumber, kText, kLayer, kColour, kPattern, kScale, kAngle, kLinetype, kWeight, kMark, kInsertScale };
    struct Column {
        const wchar_t* heading;
        int width;
        Editor editor;
    };

    // kind 0 areas, 1 lengths, 2 units, on the page's template and controls.
    CRRTypeSettingPage(UINT templateId, int kind, UINT listId, UINT addId, UINT deleteId);

    CKVListCtrl m_list;
    std::vector<CString> m_ids; // one a row, never shown

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The rows' fields in file form, identifier first.
    std::vector<std::vector<CString>> Items() const;
    // False after the duplicate-name message.
    bool CheckNames() const;
    // The section rewritten from the rows, in memory.
    bool WriteSection(CTinyXmlFile& file) const;
    int Kind() const { return m_kind; }
    UINT ListId() const { return m_listId; }
    UINT AddId() const { return m_addId; }
    UINT DeleteId() const { return m_deleteId; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::span<const Column> Columns() const;
    void AddRow();
    void DeleteRows();
    void Renumber();
    void BeginEdit(int row, int column);
    void EndEdit(int row, int column, const wchar_t* text);

    int m_kind;
    UINT m_listId, m_addId, m_deleteId;
    CString m_settingsPath;
    CAdoForDL m_db;
    bool m_loaded = false;
};

class CRRSettingSheet : public CPropertySheet {
public:
    explicit CRRSettingSheet(CWnd* parent = nullptr);
    // The pages are members: they leave the sheet before they go.
    ~CRRSettingSheet() override;

    CRRTypeSettingPage m_areaPage;
    CRRTypeSettingPage m_curvePage;
    CRRTypeSettingPage m_unitPage;

    BOOL OnInitDialog() override;
    // Called by each shown page's OnApply, in page order: the first checks
    // every shown page and saves them all; false keeps the sheet open.
    BOOL ApplyFrom(const CRRTypeSettingPage* page);

private:
    bool SaveShownPages();
    bool m_saved = false;
};

} // namespace refitwork

#pragma GCC visibility pop
