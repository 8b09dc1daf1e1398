/*
 * Forwards the host's draw request to the attached editor and draws nothing without one.
 */
#include "platform/iplug/rtas/IPlugDigiView.h"

#include "platform/rtassdk/CCustomEditor.h"

IPlugDigiView::IPlugDigiView() = default;

IPlugDigiView::~IPlugDigiView() = default;

void IPlugDigiView::Draw(const ViewRect&)
{
  if (mEditor) mEditor->Draw();
}
