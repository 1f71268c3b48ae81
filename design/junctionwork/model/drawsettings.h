// The junction labels' settings of the drawing: extended records of the
// dictionary "KV_VR_DATA_DICT", shared by every junction of the drawing.
// Lengths are kept for the scale 1:1000. A getter fills its argument and
// answers true when the record exists, else leaves it and answers false.
#pragma once
#pragma GCC visibility push(default)

namespace junctionwork {

bool SetDimDotBeforeKeep(int digits);
bool IsDimDotBeforeKeep(int& digits);
bool SetCrossWayTextHeight(double height);
bool GetCrossWayTxtH(double& height);
bool SetCornerPtDist(double distance);
bool GetCornerPtDist(double& distance);
bool SetCornerPtAng(double angle);
bool GetCornerPtAng(double& angle);
bool SetCornerPtAngCtrl(int control);
bool GetCornerPtAngCtrl(int& control);

// What the corner labelling steps take from the drawing: the text height and
// distance scaled to the drawing's scale, the digits kept before the point,
// and the label angle when the control asks for the stored one.
struct CornerLabelSettings {
    double textHeight = 0.8;
    int digitsBeforePoint = 1;
    double textDistance = 0.0;
    int angleControl = 0; // 0 along the board, 1 the stored angle
    double angle = 0.0;
};
CornerLabelSettings ReadCornerLabelSettings();

} // namespace junctionwork

#pragma GCC visibility pop
