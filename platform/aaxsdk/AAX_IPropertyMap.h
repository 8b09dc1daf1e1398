#pragma once
// The properties of one processing procedure (identifiers, stem formats, latency, bypass).

#include "platform/aaxsdk/AAX.h"

class AAX_IPropertyMap {
public:
  virtual AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) = 0;
  // False when the property was never added.
  virtual bool GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const = 0;

protected:
  ~AAX_IPropertyMap() = default;
};
