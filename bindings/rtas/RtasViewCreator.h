#pragma once
// The creator the library's view builder calls for "IPlugDigiView".

class CPlugInView;

// Host UI thread: a new editor view with no editor attached, or null when it could not be allocated.
CPlugInView* CreateDigiView();
