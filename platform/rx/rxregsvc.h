// The host's product key: the registry key, under HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE, below which the host keeps its profiles, its modules'
// demand-load entries and its settings ("Software\RoadSuite\CadHost").
#pragma once
#pragma GCC visibility push(default)

const wchar_t* acrxProductKey();

#pragma GCC visibility pop
