// What the wall dialogs' and table's tests share: the road product with its
// project, the main road "K", and what the interaction transcript showed.
#pragma once

#include "roadtest/projecttest.h"

#include "base/interaction.h"

#include <string>

namespace walltest {

// Whether a line of the interaction transcript holds the text.
inline bool ShownInTranscript(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

// The project with its main road "K".
class WallRoadTest : public roadtest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        CStringArray roads;
        roads.Add(L"K");
        roads.Add(L"路");
        WriteRoads(roads);
    }
    void TearDown() override {
        DL::DisConnectkv_stkcd();
        ProjectTest::TearDown();
    }
};

} // namespace walltest
