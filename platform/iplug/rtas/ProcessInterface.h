#pragma once
// What the RTAS plug-in base asks of the effect process that holds it: the host controls
// that stand for its parameters.

class ProcessInterface {
public:
  virtual ~ProcessInterface() = default;
  // Host control numbers; a number that names no control is ignored.
  virtual void BeginHostControlEdit(int controlIndex) = 0;
  virtual void EndHostControlEdit(int controlIndex) = 0;
  // Hands a parameter value to the control, which converts it to its own kind (integer, switch
  // and list controls take it truncated), and tells the host.
  virtual void SetHostControlValue(int controlIndex, double value) = 0;
};
