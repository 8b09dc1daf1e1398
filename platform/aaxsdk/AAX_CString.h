#pragma once
// Text handed between host and plug-in: the callee fills a string the caller owns.

#include <string>

class AAX_CString {
public:
  AAX_CString() = default;
  explicit AAX_CString(const char* text) : mText(text ? text : "") {}

  void Set(const char* text) { mText = text ? text : ""; }
  void Set(const std::string& text) { mText = text; }
  const char* Get() const { return mText.c_str(); }
  const std::string& Str() const { return mText; }
  int Length() const { return static_cast<int>(mText.size()); }
  // Keeps at most maxLength characters; 0 or less keeps everything.
  void Truncate(int maxLength)
  {
    if (maxLength > 0 && mText.size() > static_cast<size_t>(maxLength)) mText.resize(static_cast<size_t>(maxLength));
  }

private:
  std::string mText;
};
