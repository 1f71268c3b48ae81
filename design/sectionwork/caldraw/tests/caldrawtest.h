// The calculate-and-draw dialog's tests on road R1's files: the dialog
// driven as it opens and the message boxes and prompts it showed.
#pragma once

#include "sectionwork/caldraw/caldrawdlg.h"

#include "roadfiles.h"

#include "sectionwork/calc/slopefields.h"

#include "roadstore/spdfile.h"

#include "testkit/dialoghooks.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <string>

namespace caldrawtest {

class CalDrawTest : public drawtest::RoadFilesDialogTest<CHDMCalDrawNewDlg> {
protected:
    // R1.spd: a rectangular ditch at the formation's edge, then the free
    // slope, on both sides from 0 to 40, so that the calculation lays the
    // gutters' grade points.
    static void DitchSlopes() {
        HDM::CSlpData ditch;
        ditch.m_nComType = HDM::CSlpData::kRectDitch;
        slp::RectInsideH(ditch) = 0.5;
        slp::RectBottomW(ditch) = 0.5;
        slp::RectOutsideH(ditch) = 0.5;
        HDM::CSlpData free;
        free.m_nComType = HDM::CSlpData::kFree;
        slp::FreeFillGrade(free) = 1.5;
        slp::FreeDigGrade(free) = 1;
        HDM::CFillDigSpdData band;
        band.m_dLowHeight = 0;
        band.m_dHighHeight = 100;
        band.m_fillSlopes.Add(ditch);
        band.m_fillSlopes.Add(free);
        band.m_cutSlopes.Copy(band.m_fillSlopes);
        HDM::CNewSpdData side;
        side.m_dStartStake = 0;
        side.m_dEndStake = 40;
        side.m_bands.Add(band);
        HDM::CNewRoadSpd slopes;
        slopes.m_left.Add(side);
        slopes.m_right.Add(side);
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\R1.spd", slopes, 1));
    }
    // The lines of the transcript holding the text.
    static int Shown(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) ++count;
        return count;
    }
};

} // namespace caldrawtest
