// What the editors' tests share: the road product with the project's roads
// (K, the main road, first), the interaction script started afresh, the
// dynamic updates a case queued run before the project goes, and what the
// user was shown.
#pragma once

#include "roadcore/update/dynupdate.h"
#include "roadstore/stkcd.h"
#include "roadtest/projecttest.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hdmedittest {

class HdmEditTest : public roadtest::ProjectTest {
protected:
    virtual std::vector<std::wstring> RoadCodes() const { return {L"K"}; }
    void SetUp() override {
        ProjectTest::SetUp();
        CStringArray roads;
        for (const std::wstring& code : RoadCodes()) {
            roads.Add(code.c_str());
            roads.Add(L"路");
        }
        WriteRoads(roads);
        platform::Interaction::Instance().Reset();
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        while (CDynUpdate::RunPending()) {
        }
        DL::DisConnectkv_stkcd();
        ProjectTest::TearDown();
    }
    // A step of the dialog grammar applied to an open dialog.
    static void Apply(CWnd& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    // Whether the user was shown the text (a message, a dialog's caption).
    static bool Said(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

} // namespace hdmedittest
