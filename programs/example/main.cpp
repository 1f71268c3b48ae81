// The smallest program: a frame with a menu whose command shows a message.
#include "base/resources.h"
#include "ui/docview.h"
#include "ui/program.h"
#include "win/msgbox.h"

namespace {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT ID_HELLO = 32771;

// Constructed before main runs, so the title and menu, both under IDR_MAINFRAME, exist when
// LoadFrame asks for that id.
const platform::ResourceRegistration kResources({
    .strings = {{IDR_MAINFRAME, L"示例程序"}},
    .menus = {{IDR_MAINFRAME,
               {{L"文件(&F)", 0, MF_POPUP, {{L"问候(&H)", ID_HELLO}, {L"退出(&X)", ID_APP_EXIT}}}}}},
});

class CExampleFrame : public CFrameWnd {
protected:
    void OnHello() { AfxMessageBox(L"你好!", MB_OK | MB_ICONINFORMATION); }
    DECLARE_MESSAGE_MAP()
};

// ID_APP_EXIT has no entry here, so that command passes on to the framework.
BEGIN_MESSAGE_MAP(CExampleFrame, CFrameWnd)
ON_COMMAND(ID_HELLO, &CExampleFrame::OnHello)
END_MESSAGE_MAP()

class CExampleApp : public CWinApp {
public:
    BOOL InitInstance() override {
        // On the heap because an MFC frame deletes itself once its window is destroyed.
        auto* frame = new CExampleFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME)) return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        return TRUE;
    }
};

// Must stay global: RunProgram gets only argc and argv, never this object.
CExampleApp theApp;

} // namespace

int main(int argc, char** argv) {
    return ui::RunProgram(argc, argv);
}
