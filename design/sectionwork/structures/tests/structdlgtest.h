// What the structure dialogs' tests share: the road product with the
// project whose main road is "R1" (its file T:\Prj\R1.xml), a system
// structure library the test fills, the UI driver for the dialog, and what
// the message boxes showed.
#pragma once

#include "sectionwork/structures/structfile.h"

#include "opendriver.h"

#include "roadtest/projecttest.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace structtest {

inline constexpr const wchar_t* kSysLibrary = L"T:\\Road\\Sys\\hdmDraw.xml";
inline constexpr const wchar_t* kUserLibrary = L"T:\\Road\\User\\hdmDraw.xml";
inline constexpr const wchar_t* kProjectFile = L"T:\\Prj\\R1.xml";

// Whether a message box showed the text.
inline bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"[msgbox") != std::wstring::npos && line.find(text) != std::wstring::npos) return true;
    return false;
}

// Column `column` of the list's rows.
inline std::vector<std::wstring> ListColumn(const CListCtrl& list, int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column).GetString());
    return texts;
}

template <class Dialog> class StructDlgTest : public roadtest::ProjectTest {
protected:
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }
    // The system library's records.
    virtual void FillLibrary(CHdmStructFile& library) const = 0;
    void SetUp() override {
        ProjectTest::SetUp();
        platform::Interaction::Instance().Reset();
        CStringArray roads;
        roads.Add(L"R1");
        roads.Add(L"一号路");
        WriteRoads(roads);
        CHdmStructFile library;
        FillLibrary(library);
        ASSERT_TRUE(library.Save(kSysLibrary));
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        EXPECT_FALSE(platform::Interaction::Instance().RanDry());
        ProjectTest::TearDown();
    }
    static void Apply(Dialog& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << error;
    }
    sectionworktest::OnOpenDriver<Dialog> m_driver;
};

} // namespace structtest
