/*
 * Wraps an owned delegate, adding the label after it formats and removing the label before it
 * parses.
 */
#pragma once
// Appends a unit label to the text of another display delegate.

#include <memory>
#include <string>
#include <utility>

#include "platform/aaxsdk/AAX_IDisplayDelegate.h"

template <typename T>
class AAX_CUnitDisplayDelegateDecorator : public AAX_IDisplayDelegate<T> {
public:
  AAX_CUnitDisplayDelegateDecorator(std::unique_ptr<AAX_IDisplayDelegate<T>> inner, std::string unit)
    : mInner(std::move(inner)), mUnit(std::move(unit))
  {
  }

  bool ValueToString(T value, AAX_CString* text) const override
  {
    const bool ok = mInner->ValueToString(value, text);
    // The label is added even when the inner delegate reports failure.
    text->Set(text->Str() + mUnit);
    return ok;
  }
  bool StringToValue(const AAX_CString& text, T* value) const override
  {
    const std::string& s = text.Str();
    // The length test keeps the subtraction from wrapping on short text. With unit " dB", "-6.0
    // dB" reaches the inner delegate as "-6.0"; text without the label goes through whole.
    if (!mUnit.empty() && s.size() >= mUnit.size() && s.compare(s.size() - mUnit.size(), mUnit.size(), mUnit) == 0)
      return mInner->StringToValue(AAX_CString(s.substr(0, s.size() - mUnit.size()).c_str()), value);
    return mInner->StringToValue(text, value);
  }

private:
  std::unique_ptr<AAX_IDisplayDelegate<T>> mInner;
  std::string mUnit;
};
