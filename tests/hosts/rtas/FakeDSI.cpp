// Stand-in for the host's DSI.dll; the plug-in module needs nothing from it but its presence.

#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t DSI_Version() { return 1; }
