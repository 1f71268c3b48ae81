// What an allocation view shows in the program's main frame: the haul list
// in the operation list, its job's scene in the overview map and the
// cursor and the principle in the status bar. The main frame implements
// it; a view finds it as the main window and does without when the main
// window is some other frame.
#pragma once
#pragma GCC visibility push(default)

class CDbDatabase;
class CKVListCtrl;

class HaulplanViewFrame {
public:
    // The operation list, null until its pane first shows.
    virtual CKVListCtrl* GetOperationList() = 0;
    // Hands the scene (may be null) to the overview map.
    virtual void SetMiniMapScene(CDbDatabase* scene) = 0;
    // The status bar's coordinate box: the world point under the cursor
    // and the view's half span.
    virtual void SetCursorText(float x, float y, float z) = 0;
    // The status bar's principle box: non-zero for fill material first.
    virtual void SetPrincipleText(int flag) = 0;

    virtual ~HaulplanViewFrame() = default;
};

#pragma GCC visibility pop
