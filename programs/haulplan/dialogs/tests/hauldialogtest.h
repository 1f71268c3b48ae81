// What the dialog tests share: a sandbox, a dialog run through the UI
// driver with its steps (and a hook acting on it once it is open), the
// message boxes shown, the rows of a list, and the steps that touch a list.
#pragma once

#include "haultest.h"

#include "base/interaction.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"
#include "ui/controls.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hauldialogtest {

namespace step = suitetest::step;

using Row = std::vector<std::wstring>;

// "click ID ROW COLUMN": the left button on a cell of a list view.
inline std::wstring ClickCell(int id, int row, int column) {
    return step::Of(L"click", id) + L" " + std::to_wstring(row) + L" " + std::to_wstring(column);
}
// A popup menu's command.
inline std::wstring Menu(unsigned command) {
    return L"menu " + std::to_wstring(command);
}

inline std::vector<Row> Rows(const CListCtrl& list) {
    std::vector<Row> rows;
    const int columns = const_cast<CListCtrl&>(list).GetHeaderCtrl()->GetItemCount();
    for (int r = 0; r < list.GetItemCount(); ++r) {
        Row row;
        for (int c = 0; c < columns; ++c)
            row.emplace_back(list.GetItemText(r, c).GetString());
        rows.push_back(row);
    }
    return rows;
}

// Sets every cell of the list's rows (rows that are missing are added).
inline void SetRows(CListCtrl& list, const std::vector<Row>& rows) {
    list.DeleteAllItems();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        list.InsertItem(r, rows[r][0].c_str());
        for (int c = 1; c < static_cast<int>(rows[r].size()); ++c)
            list.SetItemText(r, c, rows[r][c].c_str());
    }
}

// The right button released over the list: its NM_RCLICK to the dialog.
inline void RightClick(CWnd& dialog, CListCtrl& list) {
    NMHDR header{list.m_hWnd, static_cast<UINT_PTR>(list.GetDlgCtrlID()), NM_RCLICK};
    dialog.SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Interaction::Instance().Reset(); }
    void TearDown() override { ui::SetDriver(nullptr); }

    // Runs the dialog modally with the steps; `atOpening` acts on it first.
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::initializer_list<std::wstring_view> steps,
                const std::function<void(Dialog&)>& atOpening = {}) {
        suitetest::OnOpenDriver<Dialog> driver;
        driver.onOpen = atOpening;
        ui::SetDriver(&driver);
        for (std::wstring_view s : steps)
            platform::Interaction::Instance().Push(std::wstring(s));
        const INT_PTR result = dialog.DoModal();
        ui::SetDriver(nullptr);
        EXPECT_TRUE(ui::ScriptErrors().empty()) << "a step could not be taken";
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << "steps left over";
        ui::ClearScriptErrors();
        return result;
    }

    // The message boxes shown since the last call, as "caption: text"; their
    // icons (MB_ICONINFORMATION …) into `icons` when asked.
    std::vector<std::wstring> Boxes(std::vector<UINT>* icons = nullptr) { return haultest::BoxesSince(m_seen, icons); }

    suitetest::Sandbox sandbox;

private:
    std::size_t m_seen = 0;
};

} // namespace hauldialogtest
