// The calculate-and-draw dialog's tests on road R1's files: the dialog
// driven as it opens and the message boxes and prompts it showed.
#pragma once

#include "sectionwork/caldraw/caldrawdlg.h"

#include "calctest.h"
#include "roadfiles.h"

#include "roadstore/cgjkfile.h"
#include "roadstore/spdfile.h"

#include "testkit/dialoghooks.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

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
    // Opens the dialog (Yes to reusing the last calculation's stakes), runs
    // `act` and leaves it.
    void OpenReusing(const std::function<void(CHDMCalDrawNewDlg&)>& act) {
        platform::Interaction::Instance().Push(L"yes");
        m_driver.onOpen = [&](CHDMCalDrawNewDlg& open) {
            act(open);
            open.EndDialog(IDCANCEL);
        };
        CHDMCalDrawNewDlg dialog;
        dialog.DoModal();
    }
    // The stakes the dialog's list holds, in order.
    static std::vector<double> Listed(CHDMCalDrawNewDlg& open) {
        std::vector<double> stakes;
        for (int i = 0; i < open.m_stakeList.Count(); ++i) stakes.push_back(open.m_stakeList.GetAt(i));
        return stakes;
    }
    // R1.spd: a rectangular ditch at the formation's edge, then the free
    // slope, on both sides from 0 to 40, so that the calculation lays the
    // gutters' grade points.
    static void DitchSlopes() {
        HDM::CNewRoadSpd slopes;
        slopes.m_left.Add(calctest::DitchThenFreeSlopes(0, 40));
        slopes.m_right.Add(calctest::DitchThenFreeSlopes(0, 40));
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\R1.spd", slopes, 1));
    }
};

} // namespace caldrawtest
