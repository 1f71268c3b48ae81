// The sketch picture of a curve combination ("查看示意图"): the
// combination's picture in a window sized to it, "确定" centred under it.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/controls.h"
#include "ui/gdi.h"

namespace rampwork::curvemethod {

// The combinations' picture codes and their bitmaps.
enum : UINT {
    IDB_SKETCH_ZYZ = 223, // line–circle–line
    IDB_SKETCH_YYY = 224, // circle–circle–circle
    IDB_SKETCH_YZY = 225, // circle–line–circle
    IDB_SKETCH_ZYY = 226, // line–circle–circle, and any unknown code
};

class CSketchMapDlg : public CAcUiDialog {
public:
    enum { IDD = 227, IDC_PICTURE = 237 };

    explicit CSketchMapDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // 0 line–circle–circle, 1 circle–line–circle, 2 line–circle–line,
    // 3 circle–circle–circle; called before the dialog runs.
    void SetPictureCode(int code) { m_code = code; }
    BOOL OnInitDialog() override;

    // The bitmap and caption of a picture code.
    static UINT BitmapOf(int code);
    static const wchar_t* CaptionOf(int code);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    int m_code = 0;
    CStatic m_picture;
    CBitmap m_bitmap;
};

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
