// What the tests of the curve dialogs share: a driver that runs the case on
// the open dialog, and the curve drawn and messages left behind.
#pragma once

#include "curvedesigntest.h"
#include "testkit/entities.h"

#include "routeplan/curves/curvedesigndlg.h"

#include "drafting/rbutil.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace curvedlgtest {

// Runs the case on the open dialog, then closes it as "退出" does.
class DialogDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CCurveDesignDlg*>(session.window); dialog != nullptr && onOpen) {
            auto body = std::move(onOpen);
            onOpen = nullptr;
            body(*dialog);
            if (!session.ended()) session.escape();
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(CCurveDesignDlg&)> onOpen;
};

class CurveDlgTest : public curvedesigntest::CurveDesignTest {
protected:
    void SetUp() override {
        CurveDesignTest::SetUp();
        ui::SetDriver(&driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        CurveDesignTest::TearDown();
    }
    // The entities on "AXIS" that are not lines, with their curve application.
    std::vector<std::wstring> CurveEntities() {
        std::vector<std::wstring> apps;
        const std::vector<AcDbObjectId> lines = suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS");
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS"))) {
            if (std::find(lines.begin(), lines.end(), id) != lines.end()) continue;
            ads_name name;
            acdbGetAdsName(name, id);
            CString app = L"KVVRHHQX*";
            apps.emplace_back(KV::GetEntAppName(name, app) ? app.GetString() : L"");
        }
        return apps;
    }
    // Whether the text was shown since the transcript had `from` lines.
    static bool Shown(const std::wstring& text, std::size_t from = 0) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::wstring::npos) return true;
        return false;
    }
    static std::size_t Mark() { return platform::Interaction::Instance().Transcript().size(); }
    DialogDriver driver;
};

} // namespace curvedlgtest
