#pragma once
// One host control of a process: identity, name, range and its current value. The value is
// kept in the control's own unit: the number itself for a linear control, an integer index or
// step for the others.

#include <atomic>
#include <string>
#include <vector>

#include "platform/rtassdk/RtasHostInterface.h"
#include "platform/rtassdk/RtasTypes.h"

class CPluginControl {
public:
  CPluginControl(OSType controlID, const char* name, bool automatable);
  virtual ~CPluginControl();
  CPluginControl(const CPluginControl&) = delete;
  CPluginControl& operator=(const CPluginControl&) = delete;

  OSType GetID() const { return mID; }
  const std::string& GetName() const { return mName; }
  bool IsAutomatable() const { return mAutomatable; }

  virtual int32_t Kind() const = 0;
  // A continuous control carries any number in its range; the others whole numbers only.
  virtual bool IsContinuous() const { return false; }
  virtual double GetMin() const = 0;
  virtual double GetMax() const = 0;
  virtual double GetStep() const { return 1.0; }
  virtual double GetDefault() const = 0;
  virtual int32_t NumTexts() const { return 0; }
  // Text of entry idx of a list or on/off control; "" outside the list.
  virtual std::string GetText(int32_t /*idx*/) const { return ""; }

  // Any thread: the render thread reads the master bypass while host threads set controls.
  double GetValue() const { return mValue.load(std::memory_order_relaxed); }
  // The value as a whole number (truncated toward zero, limited to 32 bits).
  int32_t GetDiscrete() const;
  // Stores the value, converted as the control requires: limited to the range, and truncated
  // toward zero unless continuous. A NaN changes nothing.
  void SetValue(double value);

protected:
  // For the constructors of derived classes, once the range is known.
  void InitValue(double value);

private:
  double Convert(double value) const;

  OSType mID;
  std::string mName;
  bool mAutomatable;
  std::atomic<double> mValue{0.0};
};
