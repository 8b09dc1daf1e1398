/*
 * Holds one parameter's value in its own unit and converts it to and from a normalised 0 to 1
 * position and display text. InitBool builds on InitDouble, which sets the range, step, shape and
 * precision that the conversions read. Setters limit a value before storing it in the atomic
 * mValue. Its relaxed order gives whole reads but orders no other data between threads.
 */
#include "platform/iplug/IParam.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Truncates toward zero into a 32-bit key; values beyond its range saturate instead of overflowing.
static int TruncToInt(double value)
{
  // NaN fails both range tests below, and casting it to int is undefined, so it is caught first.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

std::string IParam::Truncated(const char* text)
{
  std::string s = text ? text : "";
  if (s.size() > kMaxTextLen) s.resize(kMaxTextLen);
  return s;
}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                        const char* label, const char* group, double shape)
{
  // InitBool sets its type before calling here, and this test keeps it.
  if (mType == kTypeNone) mType = kTypeDouble;
  mName = Truncated(name);
  mLabel = Truncated(label);
  mGroup = Truncated(group);
  mMin = minVal;
  mValue.store(defaultVal, std::memory_order_relaxed);
  mDefault = defaultVal;
  // Keeps the range at least one step wide, since GetNormalized divides by it: 0 to 0 with step 1
  // becomes 0 to 1.
  mMax = (minVal + step > maxVal) ? minVal + step : maxVal;
  mStep = step;
  mPrecision = 0;
  // Counts decimals until the step is whole: 0.25, 2.5, 25 gives 2. The cap of 6 ends the loop for
  // steps such as 1/3.
  for (double x = step; std::floor(x) != x && mPrecision < 6; x *= 10.0) ++mPrecision;
  SetShape(shape);
}

void IParam::InitBool(const char* name, bool defaultVal, const char* label, const char* group)
{
  mType = kTypeBool;
  InitDouble(name, defaultVal ? 1.0 : 0.0, 0.0, 1.0, 1.0, label, group, 1.0);
  SetDisplayText(0, "off");
  SetDisplayText(1, "on");
}

void IParam::SetShape(double shape)
{
  // Zero is ignored because GetNormalized divides by the shape.
  if (shape != 0.0) mShape = shape;
}

double IParam::GetNormalized(double value) const
{
  if (value < mMin) value = mMin;
  else if (value > mMax) value = mMax;
  // Inverse of GetNonNormalized: with range 0 to 100 and shape 2, 25 gives 0.5, and 0.5 gives 25
  // back.
  return std::pow((value - mMin) / (mMax - mMin), 1.0 / mShape);
}

double IParam::GetNonNormalized(double normalizedValue) const
{
  return mMin + (mMax - mMin) * std::pow(normalizedValue, mShape);
}

void IParam::SetNormalized(double normalizedValue)
{
  if (std::isnan(normalizedValue)) return;
  if (normalizedValue < 0.0) normalizedValue = 0.0;
  else if (normalizedValue > 1.0) normalizedValue = 1.0;
  double v = GetNonNormalized(normalizedValue);
  // Booleans snap to the nearest step, so 0.5 and above store 1.
  if (mType == kTypeBool) v = std::floor(v / mStep + 0.5) * mStep;
  if (v > mMax) v = mMax;
  mValue.store(v, std::memory_order_relaxed);
}

void IParam::Set(double value)
{
  if (value < mMin) value = mMin;
  else if (value > mMax) value = mMax;
  mValue.store(value, std::memory_order_relaxed);
}

std::string IParam::GetDisplayForHost(double value, bool normalized, bool withDisplayText) const
{
  if (normalized) value = GetNonNormalized(value);
  if (withDisplayText && !mDisplayTexts.empty()) {
    // Fractions are dropped for the lookup, so 1.7 finds key 1; without a text the number is
    // printed instead.
    const char* text = GetDisplayText(TruncToInt(value));
    if (*text) return text;
  }
  char buf[64];
  if (mPrecision > 0) std::snprintf(buf, sizeof buf, "%.*f", mPrecision, value);
  else std::snprintf(buf, sizeof buf, "%d", TruncToInt(value));
  return buf;
}

const char* IParam::GetLabelForHost() const
{
  // A display text stands alone, so the unit label is blank while the current value has one.
  const char* text = GetDisplayText(TruncToInt(Value()));
  return *text ? "" : mLabel.c_str();
}

void IParam::SetDisplayText(int key, const char* text)
{
  mDisplayTexts.push_back({key, Truncated(text)});
}

const char* IParam::GetDisplayText(int key) const
{
  for (const DisplayText& entry : mDisplayTexts)
    if (entry.key == key) return entry.text.c_str();
  return "";
}

bool IParam::GetDisplayTextAtIdx(int idx, int* key, const char** text) const
{
  if (idx < 0 || idx >= NDisplayTexts()) return false;
  if (key) *key = mDisplayTexts[idx].key;
  if (text) *text = mDisplayTexts[idx].text.c_str();
  return true;
}

bool IParam::MapDisplayText(const char* str, int* key) const
{
  if (!str) return false;
  for (const DisplayText& entry : mDisplayTexts)
    if (std::strcmp(entry.text.c_str(), str) == 0) {
      if (key) *key = entry.key;
      return true;
    }
  return false;
}
