/*
 * Makes editor views with non-throwing new, so failed allocation gives null.
 */
#include "bindings/rtas/RtasViewCreator.h"

#include <new>

#include "platform/iplug/rtas/IPlugDigiView.h"

CPlugInView* CreateDigiView()
{
  return new (std::nothrow) IPlugDigiView();
}
