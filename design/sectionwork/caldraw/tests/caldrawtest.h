// The calculate-and-draw dialog's tests on road R1's files: the dialog
// driven as it opens and the message boxes and prompts it showed.
#pragma once

#include "sectionwork/caldraw/caldrawdlg.h"

#include "roadfiles.h"

#include "testkit/dialoghooks.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <string>

namespace caldrawtest {

class CalDrawTest : public drawtest::RoadFilesDialogTest<CHDMCalDrawNewDlg> {
protected:
    // The lines of the transcript holding the text.
    static int Shown(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) ++count;
        return count;
    }
};

} // namespace caldrawtest
