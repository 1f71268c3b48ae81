// The curve design dialogs this module has, registered for the curve-unit
// commands: each runs behind the commands' dialog interface, takes the picks,
// the working curve and the parameter texts the command prepared, and hands
// the designed curve back.
#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/fiveunitdlg.h"
#include "routeplan/curves/jbdlg.h"
#include "routeplan/curves/txdlg.h"
#include "routeplan/curves/txfqxdlg.h"
#include "routeplan/curves/yyldlg.h"
#include "routeplan/curves/yyscdlg.h"
#include "routeplan/curves/zhdlg.h"
#include "routeplan/traverse/traverscdlg.h"
#include "routeplan/traverse/traverscpicker.h"

#include "routeplan/curves/unitdialogrunner.h"

#include <type_traits>

namespace {

// The spiral dialogs between a line and a circle (the line picked first)
// or two circles.
template <class Dialog> class SpiralDialogRunner : public SpiralDesignDialog {
public:
    // The dialog is a value member, so it is built together with the runner and lives as long as
    // it does; its picks and texts stay unset until DoModal.
    explicit SpiralDialogRunner(CWnd* parent) : m_dialog(parent) {}

    // The command fills the inherited fields first, then calls this. The order inside matters:
    // picks and radii, FillPickedTexts, the prepared texts, and the modal loop last.
    INT_PTR DoModal() override {
        // The branch is chosen at compile time and the other one is not instantiated, so CZHDlg
        // needs no m_circle2Id and the two-circle dialogs need no m_lineId. With a line picked
        // first, the circle is the second pick but still goes into the dialog's circle 1, and its
        // radius comes from m_R, not m_R1.
        if constexpr (std::is_same_v<Dialog, CZHDlg>) {
            m_dialog.m_lineId = m_firstId;
            m_dialog.m_circle1Id = m_secondId;
            m_dialog.m_R1 = m_R;
            m_dialog.m_lineStart = m_lineStart;
            m_dialog.m_lineEnd = m_lineEnd;
        } else {
            // With two circles the pick order is kept: first pick to circle 1, second to circle 2,
            // each with its own radius.
            m_dialog.m_circle1Id = m_firstId;
            m_dialog.m_circle2Id = m_secondId;
            m_dialog.m_R1 = m_R1;
            m_dialog.m_R2 = m_R2;
            m_dialog.m_centre2 = m_centre2;
        }
        m_dialog.m_centre1 = m_centre1;
        // Runs once the picked geometry is in place, and before the loop below so that it cannot
        // overwrite the command's texts.
        m_dialog.FillPickedTexts();
        // A prepared text replaces whatever stands under the same control id; ids the command did
        // not prepare keep what they have.
        for (const auto& [id, text] : m_texts)
            m_dialog.m_texts[id] = text;
        return m_dialog.DoModal();
    }

private:
    Dialog m_dialog;
};

// Each instantiation is a plain function with the same signature, so it can be registered under a
// dialog name. Every call builds a new runner, owned by the caller.
template <class Dialog> std::unique_ptr<SpiralDesignDialog> MakeSpiralDialog(CWnd* parent) {
    return std::make_unique<SpiralDialogRunner<Dialog>>(parent);
}

} // namespace

// Stores factories under names; no dialog is created here. The names are the keys that
// UnregisterBuiltInCurveDialogs uses again, so both lists have to change together.
void RegisterBuiltInCurveDialogs() {
    RegisterSpiralDialog(L"CZHDlg", MakeSpiralDialog<CZHDlg>);
    RegisterSpiralDialog(L"CYYLDlg", MakeSpiralDialog<CYYLDlg>);
    RegisterSpiralDialog(L"CYYSCDlg", MakeSpiralDialog<CYYSCDlg>);
    RegisterSpiralDialog(L"CYYCDlg", MakeSpiralDialog<CYYCDlg>);
    // Each row ties a control id to the member that holds its text, which lets one runner template
    // serve dialogs with different fields.
    RegisterCurveUnitDialog(L"CJbDlg", [](CWnd* parent) -> std::unique_ptr<CurveUnitDialog> {
        using D = CJbDlg;
        // The basic curve also shows its external distance.
        return std::make_unique<UnitDialogRunner<D>>(parent,
                                                     UnitDialogRunner<D>::Texts{{D::IDC_R, &D::m_R},
                                                                                {D::IDC_A1, &D::m_A1},
                                                                                {D::IDC_A2, &D::m_A2},
                                                                                {D::IDC_LS1, &D::m_Ls1},
                                                                                {D::IDC_LS2, &D::m_Ls2},
                                                                                {D::IDC_T1, &D::m_T1},
                                                                                {D::IDC_T2, &D::m_T2},
                                                                                {D::IDC_E, &D::m_E}});
    });
    RegisterCurveUnitDialog(L"CTxDlg", [](CWnd* parent) -> std::unique_ptr<CurveUnitDialog> {
        using D = CTxDlg;
        return std::make_unique<UnitDialogRunner<D>>(parent,
                                                     UnitDialogRunner<D>::Texts{{D::IDC_R, &D::m_R},
                                                                                {D::IDC_A1, &D::m_A1},
                                                                                {D::IDC_A2, &D::m_A2},
                                                                                {D::IDC_LS1, &D::m_Ls1},
                                                                                {D::IDC_LS2, &D::m_Ls2},
                                                                                {D::IDC_T1, &D::m_T1},
                                                                                {D::IDC_T2, &D::m_T2}});
    });
    RegisterCurveUnitDialog(L"CTxFqxDlg", CreateTxFqxDialog);
    RegisterCurveUnitDialog(L"CFiveUnitCurveDlg", CreateFiveUnitCurveDialog);
    // The traverse dialog and its picker are registered without a name, one factory each, and take
    // no parent window.
    RegisterTraverSCDialog(
        []() -> std::unique_ptr<TraverSCDialog> { return std::make_unique<TraverSCDialogRunner>(); });
    RegisterTraverSCPicks(
        []() -> std::unique_ptr<TraverSCPicks> { return std::make_unique<CTraverSCPicker>(); });
}

// Replaces each factory registered above by null. The factories are code of this module, so they
// must not stay registered once it is unloaded.
void UnregisterBuiltInCurveDialogs() {
    for (const wchar_t* name : {L"CZHDlg", L"CYYLDlg", L"CYYSCDlg", L"CYYCDlg"})
        RegisterSpiralDialog(name, nullptr);
    RegisterCurveUnitDialog(L"CJbDlg", nullptr);
    RegisterCurveUnitDialog(L"CTxDlg", nullptr);
    RegisterCurveUnitDialog(L"CTxFqxDlg", nullptr);
    RegisterCurveUnitDialog(L"CFiveUnitCurveDlg", nullptr);
    RegisterTraverSCDialog(nullptr);
    RegisterTraverSCPicks(nullptr);
}
