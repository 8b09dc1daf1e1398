/*
 * Holds one real value and converts at the edges: normalized input passes through the taper before
 * it is stored, and normalized output is computed from the stored value on each request. An edit
 * enters through SetNormalizedValue, which asks the automation delegate if there is one; the value
 * itself changes only in UpdateNormalizedValue. Text goes through the display delegate, with the
 * taper translating between real and normalized values.
 */
#pragma once
// A host parameter of value type T, shaped by a taper delegate and shown by a display delegate.
// The value is atomic: the host's update thread writes it while the render call reads it.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/aaxsdk/AAX_CString.h"
#include "platform/aaxsdk/AAX_IAutomationDelegate.h"
#include "platform/aaxsdk/AAX_IDisplayDelegate.h"
#include "platform/aaxsdk/AAX_IParameter.h"
#include "platform/aaxsdk/AAX_ITaperDelegate.h"

template <typename T>
class AAX_CParameter : public AAX_IParameter {
public:
  // Both delegates must be non-null, as they are used without a check. The default is clamped by
  // mTaper, so mTaper has to stay declared before mDefault, and mDefault before mValue.
  AAX_CParameter(std::string identifier, std::string name, T defaultValue,
                 std::unique_ptr<AAX_ITaperDelegate<T>> taper, std::unique_ptr<AAX_IDisplayDelegate<T>> display,
                 bool automatable)
    : mIdentifier(std::move(identifier))
    , mName(std::move(name))
    , mTaper(std::move(taper))
    , mDisplay(std::move(display))
    , mDefault(mTaper->ConstrainRealValue(defaultValue))
    , mValue(mDefault)
    , mAutomatable(automatable)
  {
  }

  const char* Identifier() const override { return mIdentifier.c_str(); }
  const char* Name() const override { return mName.c_str(); }
  T GetValue() const { return mValue.load(std::memory_order_relaxed); }
  T GetDefaultValue() const { return mDefault; }
  const AAX_ITaperDelegate<T>& Taper() const { return *mTaper; }

  double GetNormalizedValue() const override { return mTaper->RealToNormalized(GetValue()); }
  double GetNormalizedDefaultValue() const override { return mTaper->RealToNormalized(mDefault); }

  void SetNormalizedValue(double normalizedValue) override
  {
    // With a delegate the stored value stays as it is until an update arrives; without one the
    // edit applies at once.
    if (mDelegate)
      mDelegate->PostSetValueRequest(mIdentifier.c_str(), normalizedValue);
    else
      UpdateNormalizedValue(normalizedValue);
  }
  void UpdateNormalizedValue(double normalizedValue) override
  {
    // NaN keeps the previous value instead of letting the taper pick one.
    if (std::isnan(normalizedValue)) return;
    mValue.store(mTaper->NormalizedToReal(normalizedValue), std::memory_order_relaxed);
  }

  bool GetValueString(int32_t maxLength, AAX_CString* text) const override
  {
    return ValueString(GetValue(), maxLength, text);
  }
  bool GetNormalizedValueString(double normalizedValue, int32_t maxLength, AAX_CString* text) const override
  {
    // Going through the taper shows the value that would be stored, rounding included, without
    // storing it.
    return ValueString(mTaper->NormalizedToReal(normalizedValue), maxLength, text);
  }
  bool GetNormalizedValueFromString(const AAX_CString& text, double* normalizedValue) const override
  {
    T value{};
    // Unreadable text leaves *normalizedValue alone. A readable value is clamped first, so "150"
    // on a linear 0 to 100 range gives 1.0.
    if (!mDisplay->StringToValue(text, &value)) return false;
    *normalizedValue = mTaper->RealToNormalized(mTaper->ConstrainRealValue(value));
    return true;
  }

  bool GetValueAsBool(bool* value) const override
  {
    if constexpr (std::is_same_v<T, bool>)
      *value = GetValue();
    else
      *value = GetValue() != T{};
    return true;
  }
  bool GetValueAsInt32(int32_t* value) const override
  {
    // Floating values round to the nearest whole number, halves away from zero: 2.5 gives 3, while
    // a plain cast would give 2.
    if constexpr (std::is_floating_point_v<T>)
      *value = static_cast<int32_t>(std::lround(GetValue()));
    else
      *value = static_cast<int32_t>(GetValue());
    return true;
  }
  bool GetValueAsDouble(double* value) const override
  {
    *value = static_cast<double>(GetValue());
    return true;
  }

  int32_t GetNumberOfSteps() const override { return mSteps; }
  void SetNumberOfSteps(int32_t steps) override { mSteps = steps; }
  AAX_EParameterType GetType() const override { return mType; }
  void SetType(AAX_EParameterType type) override { mType = type; }
  bool Automatable() const override { return mAutomatable; }

  void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) override { mDelegate = delegate; }
  void Touch() override
  {
    if (mDelegate) mDelegate->PostTouchRequest(mIdentifier.c_str());
  }
  void Release() override
  {
    if (mDelegate) mDelegate->PostReleaseRequest(mIdentifier.c_str());
  }

  // The mark is a flag, not a counter: several changes before a clear look like one. Relaxed order
  // means seeing it promises nothing about which mValue another thread reads.
  void MarkChanged() override { mChanged.store(true, std::memory_order_relaxed); }
  bool IsMarkedChanged() const override { return mChanged.load(std::memory_order_relaxed); }
  void ClearChangedMark() override { mChanged.store(false, std::memory_order_relaxed); }

private:
  bool ValueString(T value, int32_t maxLength, AAX_CString* text) const
  {
    const bool ok = mDisplay->ValueToString(value, text);
    // Truncation also applies to the text left by a failed conversion, whose false result is still
    // passed on.
    text->Truncate(maxLength);
    return ok;
  }

  std::string mIdentifier;
  std::string mName;
  std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
  std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
  T mDefault;
  std::atomic<T> mValue;
  bool mAutomatable;
  int32_t mSteps = 128;
  AAX_EParameterType mType = AAX_eParameterType_Continuous;
  // Borrowed, never deleted here; it must outlive its use by this parameter or be reset to null.
  AAX_IAutomationDelegate* mDelegate = nullptr;
  std::atomic<bool> mChanged{false};
};
