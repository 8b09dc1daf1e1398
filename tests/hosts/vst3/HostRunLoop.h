#pragma once
// The test host's Linux run loop, as the plug frame (or the host context) offers it: keeps
// the event handlers and timers that the plug-in registers and, in RunUntil, calls them on
// the calling thread: a handler when its descriptor is readable, a timer every period. It
// holds no references on the handlers, so a handler left registered after its object went
// shows up as a use after free.

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/vst3sdk/interfaces/IPlugView.h"
#include "platform/vst3sdk/interfaces/LinuxRunLoop.h"
#include "tests/hosts/vst3/HostObject.h"

namespace vst3host {

class HostRunLoop : public Steinberg::Linux::IRunLoop {
public:
  using Clock = std::chrono::steady_clock;

  // A handler or timer registered twice is refused (kResultFalse), as are null handlers,
  // negative descriptors and a period of 0 (kInvalidArgument).
  Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                     Steinberg::Linux::FileDescriptor fd) override;
  Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
  Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                              Steinberg::Linux::TimerInterval milliseconds) override;
  Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

  struct EventHandler {
    Steinberg::Linux::IEventHandler* handler;
    Steinberg::Linux::FileDescriptor fd;
  };
  struct Timer {
    Steinberg::Linux::ITimerHandler* handler;
    Steinberg::Linux::TimerInterval period;
    Clock::time_point next;
  };
  const std::vector<EventHandler>& EventHandlers() const { return mEventHandlers; }
  const std::vector<Timer>& Timers() const { return mTimers; }

  // Runs the loop until done() holds; false when it did not within a generous limit (a
  // broken plug-in, not a slow one).
  bool RunUntil(const std::function<bool()>& done);

private:
  bool IsRegistered(const Steinberg::Linux::IEventHandler* handler) const;
  bool IsRegistered(const Steinberg::Linux::ITimerHandler* handler) const;
  // One pass: waits for a descriptor or the next timer, then calls what is due.
  void RunOnce();

  std::vector<EventHandler> mEventHandlers;
  std::vector<Timer> mTimers;
};

// A plug frame that offers the run loop.
class HostRunLoopFrame : public HostObject<Steinberg::IPlugFrame, HostRunLoop> {
public:
  Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView*, Steinberg::ViewRect*) override
  {
    return Steinberg::kResultFalse;
  }
};

// A host context that offers nothing but the run loop.
class HostRunLoopContext : public HostObject<HostRunLoop> {};

} // namespace vst3host
