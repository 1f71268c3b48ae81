// The stake list tests' project: the folder T:\P with the stake-code
// database naming the main road R1, whose numbering steps back at a break
// (a1000 is followed by b900).
#pragma once

#include "testkit/drawing.h"

namespace stakelisttest {

class ProjectTest : public suitetest::DrawingTest {
protected:
    void SetUp() override;
    // Writes the break file of R1 (after SetUp R1 has none).
    static void AddBreak();
};

} // namespace stakelisttest
