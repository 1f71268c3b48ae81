// The application object the shell's tests start, and their fixture: a
// sandbox with the suite installed, the program's command line, start-up,
// and the windows closed again at the end.
#pragma once

#include "haulplan/shell/haulplanapp.h"

#include "haulplan/doc/haulplandoc.h"
#include "haulplan/frame/mainframe.h"

#include "base/interaction.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"
#include "ui/docview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hpapp {

// One application object for the test program, made on first use and
// kept to its end.
inline CHaulplanApp& App() {
    static CHaulplanApp* app = new CHaulplanApp;
    return *app;
}

inline constexpr const wchar_t* kInstall = L"T:\\Suite";

class HaulplanAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        ASSERT_EQ(AfxGetApp(), &App());
        ASSERT_TRUE(suitetest::InstallSuite(kInstall));
        platform::Interaction::Instance().Reset();
        ui::SetCommandLine({});
    }
    void TearDown() override {
        CloseProgram();
        ui::SetCommandLine({});
    }

    // Starts the program on the arguments; the main frame, or null when
    // start-up failed (its window then destroyed as the framework does).
    haulplan::CMainFrame* Start(std::vector<std::wstring> arguments = {}) {
        ui::SetCommandLine(std::move(arguments));
        if (!App().InitInstance()) {
            CloseProgram();
            return nullptr;
        }
        return dynamic_cast<haulplan::CMainFrame*>(App().m_pMainWnd);
    }
    // Closes the main window with every document unmodified.
    void CloseProgram() {
        for (CHaulplanDoc* doc : Documents()) doc->SetModifiedFlag(FALSE);
        if (CWnd* main = App().m_pMainWnd) {
            if (main->GetSafeHwnd()) main->SendMessage(WM_CLOSE, 0, 0);
            if (App().m_pMainWnd && App().m_pMainWnd->GetSafeHwnd()) App().m_pMainWnd->DestroyWindow();
        }
        App().m_pMainWnd = nullptr;
    }

    static std::vector<CHaulplanDoc*> Documents() {
        std::vector<CHaulplanDoc*> docs;
        POSITION t = App().GetFirstDocTemplatePosition();
        while (CDocTemplate* docTemplate = t ? App().GetNextDocTemplate(t) : nullptr) {
            POSITION d = docTemplate->GetFirstDocPosition();
            while (CDocument* doc = d ? docTemplate->GetNextDoc(d) : nullptr)
                if (auto* job = dynamic_cast<CHaulplanDoc*>(doc)) docs.push_back(job);
        }
        return docs;
    }

    // The lines of the transcript since the last call.
    std::vector<std::wstring> Shown() {
        const auto lines = platform::Interaction::Instance().Transcript();
        std::vector<std::wstring> shown(lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_seen, lines.size())),
                                        lines.end());
        m_seen = lines.size();
        return shown;
    }
    static void Steps(std::initializer_list<const wchar_t*> steps) {
        for (const wchar_t* s : steps) platform::Interaction::Instance().Push(s);
    }

    suitetest::Sandbox sandbox;

private:
    std::size_t m_seen = 0;
};

} // namespace hpapp
