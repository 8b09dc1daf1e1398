#pragma once
// A container view of a given size that needs no view resource.

#include "platform/rtassdk/CPlugInView.h"

class CNoResourceView : public CPlugInView {
public:
  CNoResourceView(int32_t width, int32_t height);
  ~CNoResourceView() override;
};
