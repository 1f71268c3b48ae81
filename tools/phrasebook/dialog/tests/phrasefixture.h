// The phrase dialog in a drawing of the road product: the user's settings
// folder of its own, the phrase files written by the case, the dialog run
// through (kv_phrasebook) on the script's steps, and what the lists and
// fields held before the script's last step.
#pragma once

#include "phrasebook/dialog/phrasedialog.h"

#include "roadtest/projecttest.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace phrasetest {

inline constexpr const wchar_t* kMine = L"T:\\Users\\Me";
inline constexpr const wchar_t* kUserFile = L"T:\\Users\\Me\\ziku.txt";
inline constexpr const wchar_t* kSystemFile = L"T:\\Road\\User\\ziku.txt";

using Phrases = std::vector<std::wstring>;

// The dialog as the user saw it.
struct Seen {
    Phrases left, right;
    std::wstring upper, lower;
    bool saveEnabled = false;
    bool leaderEnabled = false;
    bool vertical = false; // "竖排" chosen
};

// Takes a look at the dialog before each of its steps.
class Watcher : public ui::ScriptedDriver {
public:
    Seen last;
    int looks = 0;
    // Done to the dialog before its first step, when set.
    std::function<void(CWnd& dialog)> atFirstStep;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        if (session.templateId != CPHRASEBOOKDialog::IDD) return;
        if (looks == 0 && atFirstStep) atFirstStep(*session.window);
        Seen seen;
        auto items = [&](int id) {
            Phrases phrases;
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(session.control(id)));
            for (int i = 0; list != nullptr && i < list->GetItemCount(); ++i)
                phrases.push_back(list->GetItemText(i, 0).GetString());
            return phrases;
        };
        auto text = [&](int id) {
            CString value;
            CWnd::FromHandle(session.control(id))->GetWindowText(value);
            return std::wstring(value.GetString());
        };
        seen.left = items(CPHRASEBOOKDialog::IDC_LEFT_LIST);
        seen.right = items(CPHRASEBOOKDialog::IDC_RIGHT_LIST);
        seen.upper = text(CPHRASEBOOKDialog::IDC_UPPER);
        seen.lower = text(CPHRASEBOOKDialog::IDC_LOWER);
        seen.saveEnabled = ::IsWindowEnabled(session.control(CPHRASEBOOKDialog::IDC_SAVE)) != FALSE;
        seen.leaderEnabled = ::IsWindowEnabled(session.control(CPHRASEBOOKDialog::IDC_LEADER)) != FALSE;
        seen.vertical = ::SendMessageW(session.control(CPHRASEBOOKDialog::IDC_VERTICAL), BM_GETCHECK, 0, 0) ==
                        BST_CHECKED;
        last = seen;
        ++looks;
    }
};

class PhraseTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"phrasebook"}; }
    const wchar_t* UserSettingsDir() const override { return kMine; }

    void SetUp() override {
        ProjectTest::SetUp();
        std::filesystem::create_directories(Native(kMine));
        ui::SetDriver(&m_watcher);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ProjectTest::TearDown();
    }

    // The file's lines: the sections given as (key, phrases).
    static std::wstring FileText(std::initializer_list<std::pair<const wchar_t*, Phrases>> sections) {
        std::wstring text;
        for (const auto& [key, phrases] : sections) {
            text += std::wstring(L"#BEGIN_[") + key + L"]\r\n";
            for (const std::wstring& phrase : phrases)
                text += phrase + L"\r\n";
            text += std::wstring(L"#END_[") + key + L"]\r\n";
        }
        return text;
    }
    static Phrases Numbered(const wchar_t* stem, int count) {
        Phrases phrases;
        for (int i = 1; i <= count; ++i)
            phrases.push_back(stem + std::to_wstring(i));
        return phrases;
    }

    // Runs (kv_phrasebook) (with an argument when `withArgs`) on the steps;
    // the dialog as it was before its last step.
    Seen Run(const std::vector<std::wstring>& steps, bool withArgs = false) {
        return RunExpression(steps, withArgs ? L"(kv_phrasebook 1)" : L"(kv_phrasebook)");
    }
    // The same through any LISP expression that opens the dialog.
    Seen RunExpression(const std::vector<std::wstring>& steps, const std::wstring& expression) {
        for (const std::wstring& step : steps)
            platform::Interaction::Instance().Push(step);
        Eval(expression);
        return m_watcher.last;
    }
    // The transcript holds a line with the text.
    static bool Said(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    static int TimesSaid(const std::wstring& text) {
        int times = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) ++times;
        return times;
    }

    Watcher m_watcher;
};

} // namespace phrasetest
