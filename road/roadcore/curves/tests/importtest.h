// What the tests of other programs' alignment files share: writing a fixture
// into the sandbox, the message boxes shown, and a chooser the tests answer.
#pragma once

#include "curvetest.h"

#include "roadcore/curves/alignchoice.h"

#include "base/interaction.h"
#include "mfc/collections.h"
#include "testkit/sandbox.h"

#include <string>

namespace curvetest {

// The text of the last message box ("" when none), and whether it holds a
// text (the alignment file tests' Shown looks at every line shown).
inline std::wstring LastMessage() {
    auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

inline bool LastBoxShows(const std::wstring& text) {
    return LastMessage().find(text) != std::wstring::npos;
}

// Whether any message box so far held the text.
inline bool AnyShown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[msgbox", 0) == 0 && line.find(text) != std::wstring::npos) return true;
    return false;
}

// The chooser the tests answer: the names it was asked with and the answer
// it gives.
struct ChooserLog {
    static inline std::wstring names;
    static inline int answer = -1;
    static inline int calls = 0;
    static int Choose(const CStringArray& list) {
        ++calls;
        names.clear();
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            names += std::wstring(static_cast<const wchar_t*>(list[i])) + L"|";
        return answer;
    }
};

// A curve test whose readers show messages and may ask for an alignment.
class ImportTest : public CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        ChooserLog::names.clear();
        ChooserLog::answer = -1;
        ChooserLog::calls = 0;
        m_oldChooser = HhQx::SetAlignmentChooser(&ChooserLog::Choose);
        // Message boxes are answered by the script running dry.
        m_expectDry = true;
        m_checkMessageBoxes = false;
    }
    void TearDown() override {
        HhQx::SetAlignmentChooser(m_oldChooser);
        CurveTest::TearDown();
    }
    // Writes the fixture (GBK) and returns its Windows path.
    std::wstring Fixture(const std::wstring& name, const std::wstring& text) {
        const std::wstring path = L"T:\\align\\" + name;
        suitetest::WriteText(path, text);
        return path;
    }

    HhQx::AlignmentChooser m_oldChooser = nullptr;
};

} // namespace curvetest
