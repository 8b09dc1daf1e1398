#pragma once
// One host-visible parameter: its definition, its stored value, and the conversions
// between stored, normalised and displayed forms.

#include <atomic>
#include <string>
#include <vector>

class IParam {
public:
  enum EParamType { kTypeNone, kTypeBool, kTypeDouble };
  static constexpr int kMaxTextLen = 31;

  struct DisplayText {
    int key;
    std::string text;
  };

  IParam() = default;
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label = "", const char* group = "", double shape = 1.0);
  void InitBool(const char* name, bool defaultVal, const char* label = "", const char* group = "");
  void SetShape(double shape);

  EParamType Type() const { return mType; }
  // Plain read of the stored value, in the parameter's own unit.
  double Value() const { return mValue.load(std::memory_order_relaxed); }
  bool Bool() const { return Value() >= 0.5; }
  double Default() const { return mDefault; }
  double Min() const { return mMin; }
  double Max() const { return mMax; }
  double Step() const { return mStep; }
  double Shape() const { return mShape; }
  int Precision() const { return mPrecision; }

  double GetNormalized() const { return GetNormalized(Value()); }
  double GetNormalized(double value) const;
  double GetNonNormalized(double normalizedValue) const;
  // Stores the value that a normalised value stands for; a NaN changes nothing.
  void SetNormalized(double normalizedValue);
  // Stores the value limited to the range.
  void Set(double value);

  std::string GetDisplayForHost(bool withDisplayText = true) const {
    return GetDisplayForHost(Value(), false, withDisplayText);
  }
  std::string GetDisplayForHost(double value, bool normalized, bool withDisplayText = true) const;
  const char* GetNameForHost() const { return mName.c_str(); }
  const char* GetLabelForHost() const;
  const char* GetGroupForHost() const { return mGroup.c_str(); }
  bool GetCanAutomate() const { return mCanAutomate; }

  int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
  void SetDisplayText(int key, const char* text);
  // Text of the first entry with this key, or "".
  const char* GetDisplayText(int key) const;
  // Entry at a position of the list; false for a position outside it.
  bool GetDisplayTextAtIdx(int idx, int* key, const char** text) const;
  // Key of the first entry whose text equals str byte for byte.
  bool MapDisplayText(const char* str, int* key) const;

private:
  static std::string Truncated(const char* text);

  EParamType mType = kTypeNone;
  std::atomic<double> mValue{0.0};
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mShape = 1.0;
  double mDefault = 0.0;
  int mPrecision = 0;
  std::string mName;
  std::string mLabel;
  std::string mGroup;
  bool mCanAutomate = true;
  std::vector<DisplayText> mDisplayTexts;
};
