#pragma once
// The custom view the host shows the editor in; the library builds it by name.

#include "platform/rtassdk/CCustomView.h"

class IPlugDigiView : public CCustomView {
public:
  // Name under which the view's creator is registered, and the description the process builds it from.
  static constexpr const char* kCreatorName = "IPlugDigiView";
  static constexpr const char* kDescription = "!IPlugDigiView[('NoID')]";

  IPlugDigiView();
  ~IPlugDigiView() override;

  // Host UI thread: the attached editor redraws itself; the area is not used.
  void Draw(const ViewRect& area) override;
  void AttachEditor(CCustomEditor* editor) override { mEditor = editor; }
  CCustomEditor* GetEditor() const { return mEditor; }

private:
  CCustomEditor* mEditor = nullptr;
};
