#pragma once
// A view whose content the plug-in draws itself.

#include "platform/rtassdk/CPlugInView.h"

class CCustomEditor;

class CCustomView : public CPlugInView {
public:
  CCustomView();
  ~CCustomView() override;

  // Links the view to the editor it shows; the view does not own it.
  virtual void AttachEditor(CCustomEditor* /*editor*/) {}
};
