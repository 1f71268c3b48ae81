// The label settings sheet through the UI driver on the catalogue of
// rebuildtest.h: what its pages show, what OK writes, a file without
// AreaLabel, and a prefix GBK cannot hold.
#include "rebuildtest.h"

#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/labelsettings/labelsettingsdlg.h"

#include "drafting/cadvar.h"
#include "testkit/dialoghooks.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Sheet = refitwork::CRRLabelSettingSheet;
using Page = refitwork::CRRLabelSettingPage;

// Opens the file on disk afresh, so the result shows what was saved and not what a sheet still
// holds in memory.
std::vector<std::wstring> Section(const wchar_t* name) {
    refitwork::CTinyXmlFile file(rebuildtest::kUserXml);
    CStringArray texts;
    file.GetSectionTexts(texts, name);
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        out.emplace_back(texts[i].GetString());
    return out;
}

// Gives an empty text both for a missing control and for no selection.
std::wstring Selected(Page& page, int id) {
    auto* box = static_cast<CComboBox*>(page.GetDlgItem(id));
    const int at = box != nullptr ? box->GetCurSel() : -1;
    CString text;
    if (at >= 0) box->GetLBText(at, text);
    return text.GetString();
}

std::wstring Text(Page& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return text.GetString();
}

// SelectString searches from the top and accepts a prefix, so "0.000" stops at that entry before
// the longer ones. ASSERT_* leaves only this helper on failure; the calling test goes on.
void Choose(Page& page, int id, const wchar_t* text) {
    auto* box = static_cast<CComboBox*>(page.GetDlgItem(id));
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->SelectString(-1, text), 0) << platform::WideToUtf8(text);
}

class LabelSettingsTest : public rebuildtest::RebuildTest {
protected:
    // Clears the driver once more, in case a test left Run before its own reset.
    void TearDown() override {
        ui::SetDriver(nullptr);
        RebuildTest::TearDown();
    }
    // SetDriver gets a raw pointer, so the shared pointer has to outlive DoModal and the driver is
    // taken out before it goes. The steps are queued first because DoModal blocks until the sheet
    // closes.
    INT_PTR Run(std::function<void(Sheet&)> onOpen, const std::wstring& steps) {
        auto driver = std::make_shared<suitetest::OnOpenDriver<Sheet>>();
        driver->onOpen = std::move(onOpen);
        ui::SetDriver(driver.get());
        Script(steps);
        Sheet sheet;
        const INT_PTR result = sheet.DoModal();
        ui::SetDriver(nullptr);
        return result;
    }
    // Looks for a part of a line, so the caller need not know the rest of the message.
    bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

// Goes through both directions in one run: stored texts to controls, then three edited controls
// back to the file. The length page is left alone to prove that an untouched section survives the
// save.
TEST_F(LabelSettingsTest, ThePagesShowTheSectionsAndOkWritesThemBack) {
    WriteCatalogue();
    const std::vector<std::wstring> curve = Section(refitwork::kCurveLabel);
    const std::wstring current = KV::GetCADStrVar(L"TEXTSTYLE").GetString();
    EXPECT_EQ(Run(
                  [&](Sheet& s) {
                      Page& area = s.m_pages[0];
                      EXPECT_EQ(Text(area, Page::IDC_PREFIX), L"面积=");
                      EXPECT_EQ(Selected(area, Page::IDC_PRECISION), L"0.00");
                      EXPECT_EQ(Text(area, Page::IDC_HEIGHT), L"2.5");
                      EXPECT_EQ(area.IsDlgButtonChecked(Page::IDC_TYPE_LINE), BST_UNCHECKED);
                      EXPECT_EQ(s.m_pages[1].IsDlgButtonChecked(Page::IDC_TYPE_LINE), BST_CHECKED);
                      Page& unit = s.m_pages[2];
                      // The stored style is missing from the drawing, so the page selects the
                      // current one, and OK then writes that name.
                      EXPECT_EQ(Selected(unit, Page::IDC_STYLE), current) << "HZ is not in the drawing";
                      EXPECT_FALSE(unit.GetDlgItem(Page::IDC_PREFIX)->IsWindowEnabled());
                      EXPECT_FALSE(unit.GetDlgItem(Page::IDC_PRECISION)->IsWindowEnabled());
                      Choose(area, Page::IDC_PRECISION, L"0.000");
                      // Clears a valid height to reach the fallback in Values.
                      area.SetDlgItemText(Page::IDC_HEIGHT, L"");
                      unit.SetDlgItemText(Page::IDC_HEIGHT, L"3");
                  },
                  L"ok"),
              IDOK);
    EXPECT_EQ(Section(refitwork::kAreaLabel), (std::vector<std::wstring>{L"面积=", L"0.000", L"Standard", L"2.5", L"0"}))
        << "an empty height falls back to 2.5";
    EXPECT_EQ(Section(refitwork::kCurveLabel), curve);
    // Exactly two texts: the empty placeholders for prefix and precision must not reach the file.
    EXPECT_EQ(Section(refitwork::kUnitLabel), (std::vector<std::wstring>{current, L"3"}));
}

TEST_F(LabelSettingsTest, AFileWithoutAreaLabelOpensWithDefaultsAndOkWritesEverySection) {
    std::wstring text = rebuildtest::CatalogueXml();
    const size_t from = text.find(L"  <AreaLabel>");
    // The count to erase runs from the opening tag's indent to past the closing line break. With
    // the start at 100 and the closing tag at 300, it is 300 + 14 - 100 = 214 characters, so no
    // blank line remains.
    text.erase(from, text.find(L"</AreaLabel>\r\n") + std::wstring(L"</AreaLabel>\r\n").size() - from);
    WriteCatalogue(text);
    const std::wstring current = KV::GetCADStrVar(L"TEXTSTYLE").GetString();
    EXPECT_EQ(Run(
                  [&](Sheet& s) {
                      EXPECT_EQ(Text(s.m_pages[0], Page::IDC_PREFIX), L"");
                      EXPECT_EQ(Selected(s.m_pages[0], Page::IDC_PRECISION), L"0");
                  },
                  L"ok"),
              IDOK);
    // These are the controls' own defaults: no prefix, the first precision, the current style, the
    // template's height and the checked type line.
    EXPECT_EQ(Section(refitwork::kAreaLabel), (std::vector<std::wstring>{L"", L"0", current, L"2.5", L"1"}));
    refitwork::CTinyXmlFile file(rebuildtest::kUserXml);
    std::vector<std::wstring> order;
    // Walks the children of the root element in file order, because reading a section by name
    // would not reveal where it was put.
    for (const TiXmlElement* s = file.Document()->FirstChildElement()->FirstChildElement(); s != nullptr;
         s = s->NextSiblingElement())
        order.push_back(platform::AnsiToWide(s->Value()));
    EXPECT_EQ(order[3], L"AreaLabel") << "back at its place";
}

TEST_F(LabelSettingsTest, APrefixGbkCannotHoldIsRefusedAndTheFileKept) {
    WriteCatalogue();
    const std::string before = suitetest::ReadBytes(rebuildtest::kUserXml);
    // The refusal's message box is expected here, so the fixture must not count it as a failure.
    m_checkMessageBoxes = false;
    // The character lies outside GBK. The steps press OK, answer the message box and cancel; the
    // result IDCANCEL shows that the sheet was still open after the refusal.
    EXPECT_EQ(Run([](Sheet& s) { s.m_pages[0].SetDlgItemText(Page::IDC_PREFIX, L"面积\U0001F6A7"); },
                  L"ok\nOK\ncancel"),
              IDCANCEL);
    EXPECT_TRUE(Transcribed(L"中有不能保存的字符!"));
    // Compares bytes, so even a save that only changed the formatting would be noticed.
    EXPECT_EQ(suitetest::ReadBytes(rebuildtest::kUserXml), before);
}

} // namespace
