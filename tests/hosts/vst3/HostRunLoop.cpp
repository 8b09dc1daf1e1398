/*
 * Dispatches descriptor events and timers to plug-in handlers on the thread that calls RunUntil(),
 * which repeats RunOnce() until its condition holds. Registration only edits two lists, and
 * callbacks may edit them too. Each pass therefore walks snapshots and looks a handler up in the
 * live list before calling it.
 */
#include "tests/hosts/vst3/HostRunLoop.h"

#include <poll.h>

#include <algorithm>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Linux;

tresult PLUGIN_API HostRunLoop::registerEventHandler(IEventHandler* handler, FileDescriptor fd)
{
  if (!handler || fd < 0) return kInvalidArgument;
  // The lookup is by handler alone, so a second descriptor for the same handler is refused too.
  // Timers have their own list.
  if (IsRegistered(handler)) return kResultFalse;
  mEventHandlers.push_back({handler, fd});
  return kResultOk;
}

tresult PLUGIN_API HostRunLoop::unregisterEventHandler(IEventHandler* handler)
{
  const auto gone = std::erase_if(mEventHandlers, [handler](const EventHandler& e) { return e.handler == handler; });
  return gone ? kResultOk : kResultFalse;
}

tresult PLUGIN_API HostRunLoop::registerTimer(ITimerHandler* handler, TimerInterval milliseconds)
{
  if (!handler || milliseconds == 0) return kInvalidArgument;
  if (IsRegistered(handler)) return kResultFalse;
  mTimers.push_back({handler, milliseconds, Clock::now() + std::chrono::milliseconds(milliseconds)});
  return kResultOk;
}

tresult PLUGIN_API HostRunLoop::unregisterTimer(ITimerHandler* handler)
{
  const auto gone = std::erase_if(mTimers, [handler](const Timer& t) { return t.handler == handler; });
  return gone ? kResultOk : kResultFalse;
}

bool HostRunLoop::IsRegistered(const IEventHandler* handler) const
{
  return std::any_of(mEventHandlers.begin(), mEventHandlers.end(),
                     [handler](const EventHandler& e) { return e.handler == handler; });
}

bool HostRunLoop::IsRegistered(const ITimerHandler* handler) const
{
  return std::any_of(mTimers.begin(), mTimers.end(), [handler](const Timer& t) { return t.handler == handler; });
}

void HostRunLoop::RunOnce()
{
  const Clock::time_point now = Clock::now();
  // Sleeps at most 10 ms, so RunUntil() tests its condition regularly even with nothing
  // registered. A timer due in 3 ms shortens the wait; an overdue one makes it 0, since poll()
  // takes a negative timeout as no limit.
  Clock::time_point wake = now + std::chrono::milliseconds(10);
  for (const Timer& timer : mTimers) wake = std::min(wake, timer.next);
  const auto waitMs = std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count());

  std::vector<pollfd> watched;
  for (const EventHandler& e : mEventHandlers) watched.push_back({e.fd, POLLIN, 0});
  // Copied in the same order as watched, so index i still pairs the two when a callback changes
  // mEventHandlers.
  const std::vector<EventHandler> handlers = mEventHandlers;
  if (poll(watched.data(), watched.size(), static_cast<int>(waitMs)) > 0) {
    for (std::size_t i = 0; i < watched.size(); ++i) {
      // A call before may have unregistered the next handler.
      if (!watched[i].revents || !IsRegistered(handlers[i].handler)) continue;
      handlers[i].handler->onFDIsSet(handlers[i].fd);
    }
  }

  const std::vector<Timer> timers = mTimers;
  for (const Timer& due : timers) {
    if (Clock::now() < due.next) continue;
    const auto timer =
      std::find_if(mTimers.begin(), mTimers.end(), [&due](const Timer& t) { return t.handler == due.handler; });
    if (timer == mTimers.end()) continue;
    // A late loop does not make up for the periods it missed.
    const auto period = std::chrono::milliseconds(timer->period);
    timer->next += period;
    // With period 10 and next at 100, a call at 105 sets 110 and keeps the rhythm; a call at 125
    // finds 110 already past and sets 135. This comes before onTimer(), which may unregister the
    // timer and invalidate the iterator.
    if (timer->next <= Clock::now()) timer->next = Clock::now() + period;
    due.handler->onTimer();
  }
}

bool HostRunLoop::RunUntil(const std::function<bool()>& done)
{
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
  while (!done()) {
    // Checked only between passes, so a callback that blocks is not interrupted.
    if (Clock::now() > giveUp) return false;
    RunOnce();
  }
  return true;
}

} // namespace vst3host
