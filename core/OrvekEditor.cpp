#include "core/Orvek.h"

// The editor description: graphics object, bitmaps, background and controls.
void Orvek::BuildEditor() {}
