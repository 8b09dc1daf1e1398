/*
 * Looks texts up by value in a map and values by text in a scan of that same map, so both
 * directions share one table.
 */
#pragma once
// Shows each listed value as its own text; any other value as "String Not Found".

#include <map>
#include <string>
#include <utility>

#include "platform/aaxsdk/AAX_IDisplayDelegate.h"

template <typename T>
class AAX_CStringDisplayDelegate : public AAX_IDisplayDelegate<T> {
public:
  static constexpr const char* kNotFound = "String Not Found";

  explicit AAX_CStringDisplayDelegate(std::map<T, std::string> texts) : mTexts(std::move(texts)) {}

  bool ValueToString(T value, AAX_CString* text) const override
  {
    const auto it = mTexts.find(value);
    if (it == mTexts.end()) {
      text->Set(kNotFound);
      return false;
    }
    text->Set(it->second);
    return true;
  }
  bool StringToValue(const AAX_CString& text, T* value) const override
  {
    // Matching is exact, including case and blanks. The scan runs in ascending key order, so of
    // two values sharing a text the smaller wins.
    for (const auto& [key, s] : mTexts)
      if (s == text.Str()) {
        *value = key;
        return true;
      }
    return false;
  }

private:
  std::map<T, std::string> mTexts;
};
