/*
 * Turns a two-state value into one of two texts fixed at construction, and reads such a text back
 * into a value.
 */
#pragma once
// Shows a two-state value as one of two texts.

#include <string>
#include <utility>

#include "platform/aaxsdk/AAX_IDisplayDelegate.h"

template <typename T>
class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T> {
public:
  AAX_CBinaryDisplayDelegate(std::string falseText, std::string trueText)
    : mFalseText(std::move(falseText)), mTrueText(std::move(trueText))
  {
  }

  bool ValueToString(T value, AAX_CString* text) const override
  {
    text->Set(value ? mTrueText : mFalseText);
    return true;
  }
  bool StringToValue(const AAX_CString& text, T* value) const override
  {
    // Only an exact match counts, case included; other text leaves *value untouched and reports
    // failure.
    if (text.Str() != mTrueText && text.Str() != mFalseText) return false;
    *value = text.Str() == mTrueText;
    return true;
  }

private:
  std::string mFalseText;
  std::string mTrueText;
};
