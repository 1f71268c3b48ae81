/*
 * Keeps factories for the curve dialogs, so that code asking for a dialog needs no knowledge of
 * the class that implements it. Curve unit and spiral dialogs are looked up by class name, while
 * the traverse SC dialog and its picks have one factory each. A factory has to be registered
 * before the matching Create call, which otherwise returns null.
 */
#include "routeplan/curves/curvedialogs.h"

namespace {

// The map is a local static, built on first use, so registration also works from static
// initialisers that run before this file's own.
std::map<CString, CurveUnitDialogFactory>& CurveUnitFactories() {
    static std::map<CString, CurveUnitDialogFactory> factories;
    return factories;
}
std::map<CString, SpiralDialogFactory>& SpiralFactories() {
    static std::map<CString, SpiralDialogFactory> factories;
    return factories;
}
TraverSCDialogFactory& SCDialogFactory() {
    static TraverSCDialogFactory factory;
    return factory;
}
TraverSCPicksFactory& SCPicksFactory() {
    static TraverSCPicksFactory factory;
    return factory;
}

// An empty factory removes the name, and registering a name again replaces the earlier factory.
template <class Map, class Factory> void Register(Map& map, const CString& name, Factory factory) {
    if (factory)
        map[name] = std::move(factory);
    else
        map.erase(name);
}

// The return type is taken from the factory's own result, so one template serves both maps. A name
// that is not registered gives a null pointer, which callers must test.
template <class Map>
auto Create(Map& map, const CString& name, CWnd* parent) -> decltype(map.begin()->second(parent)) {
    auto it = map.find(name);
    if (it == map.end() || !it->second) return nullptr;
    return it->second(parent);
}

} // namespace

void RegisterCurveUnitDialog(const CString& dialogClass, CurveUnitDialogFactory factory) {
    Register(CurveUnitFactories(), dialogClass, std::move(factory));
}
void RegisterSpiralDialog(const CString& dialogClass, SpiralDialogFactory factory) {
    Register(SpiralFactories(), dialogClass, std::move(factory));
}
void RegisterTraverSCDialog(TraverSCDialogFactory factory) {
    SCDialogFactory() = std::move(factory);
}
void RegisterTraverSCPicks(TraverSCPicksFactory factory) {
    SCPicksFactory() = std::move(factory);
}

std::unique_ptr<CurveUnitDialog> CreateCurveUnitDialog(const CString& dialogClass, CWnd* parent) {
    return Create(CurveUnitFactories(), dialogClass, parent);
}
std::unique_ptr<SpiralDesignDialog> CreateSpiralDialog(const CString& dialogClass, CWnd* parent) {
    return Create(SpiralFactories(), dialogClass, parent);
}
std::unique_ptr<TraverSCDialog> CreateTraverSCDialog() {
    // The first pair of brackets fetches the stored factory and the second calls it.
    return SCDialogFactory() ? SCDialogFactory()() : nullptr;
}
std::unique_ptr<TraverSCPicks> CreateTraverSCPicks() {
    return SCPicksFactory() ? SCPicksFactory()() : nullptr;
}
