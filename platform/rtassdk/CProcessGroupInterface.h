#pragma once
// The primary interface of a plug-in group: its initialisation and its effect types.

class CProcessGroupInterface {
public:
  // Called once, right after the group is made.
  virtual void InitializeGroup() {}
  virtual ~CProcessGroupInterface();

protected:
  // Asked during the group's initialisation; makes the group's types.
  virtual void CreateEffectTypes() {}
};
