#pragma once
// One host parameter as the plug-in's side of the SDK keeps it.

#include <cstdint>

#include "platform/aaxsdk/AAX.h"

class AAX_CString;
class AAX_IAutomationDelegate;

class AAX_IParameter {
public:
  virtual ~AAX_IParameter() = default;

  virtual const char* Identifier() const = 0;
  virtual const char* Name() const = 0;
  virtual double GetNormalizedValue() const = 0;
  virtual double GetNormalizedDefaultValue() const = 0;
  // The plug-in's wish: sent to the host, which answers with an update. Without a host
  // automation delegate the value is stored at once.
  virtual void SetNormalizedValue(double normalizedValue) = 0;
  // Stores a value the host sent; NaN changes nothing, others are limited to 0..1.
  virtual void UpdateNormalizedValue(double normalizedValue) = 0;

  // Texts of the current value and of a given normalised value, at most maxLength characters
  // (0 or less: no limit); false when the value has no text of its own.
  virtual bool GetValueString(int32_t maxLength, AAX_CString* text) const = 0;
  virtual bool GetNormalizedValueString(double normalizedValue, int32_t maxLength, AAX_CString* text) const = 0;
  virtual bool GetNormalizedValueFromString(const AAX_CString& text, double* normalizedValue) const = 0;

  virtual bool GetValueAsBool(bool* value) const = 0;
  virtual bool GetValueAsInt32(int32_t* value) const = 0;
  virtual bool GetValueAsDouble(double* value) const = 0;

  virtual int32_t GetNumberOfSteps() const = 0;
  virtual void SetNumberOfSteps(int32_t steps) = 0;
  virtual AAX_EParameterType GetType() const = 0;
  virtual void SetType(AAX_EParameterType type) = 0;
  virtual bool Automatable() const = 0;

  virtual void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) = 0;
  // Brackets a user's edit; passed on to the host.
  virtual void Touch() = 0;
  virtual void Release() = 0;

  // The SDK's mark of a value the host has to pick up.
  virtual void MarkChanged() = 0;
  virtual bool IsMarkedChanged() const = 0;
  virtual void ClearChangedMark() = 0;
};
