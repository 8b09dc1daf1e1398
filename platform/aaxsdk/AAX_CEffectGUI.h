#pragma once
// Base of a plug-in's GUI object: keeps the controller, the instance it names (holding a
// reference on it, so the instance outlives its editor) and the host's view container, and
// tells the subclass when the view arrives and goes.

#include <atomic>
#include <cstdint>

#include "platform/aaxsdk/AAX_IEffectGUI.h"

class AAX_IEffectParameters;

class AAX_CEffectGUI : public AAX_IEffectGUI {
public:
  AAX_CEffectGUI();
  AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
  AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;
  virtual ~AAX_CEffectGUI();

  // Any thread; the last release uninitialises and deletes the object.
  uint32_t AddRef() override;
  uint32_t Release() override;

  // Host UI thread, once after creation.
  AAX_Result Initialize(AAX_IController* controller) override;
  // Host UI thread: takes the view away and lets go of the instance.
  AAX_Result Uninitialize() override;
  // Host UI thread, after Initialize.
  AAX_Result SetViewContainer(AAX_IViewContainer* container) override;
  // Host UI thread; 0 x 0 before Initialize or without an editor.
  AAX_Result GetViewSize(AAX_Point* size) const override;

protected:
  // After Initialize found the instance.
  virtual void CreateViewContents() {}
  // The host gave a view container (GetViewContainer); open the editor in it.
  virtual void CreateViewContainer() {}
  // The view container goes away; close the editor.
  virtual void DeleteViewContainer() {}
  virtual AAX_Point ViewSize() const { return {}; }

  AAX_IController* GetController() const { return mController; }
  AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
  AAX_IViewContainer* GetViewContainer() const { return mViewContainer; }

private:
  std::atomic<uint32_t> mRefCount{1};
  AAX_IController* mController = nullptr;
  AAX_IEffectParameters* mEffectParameters = nullptr;
  AAX_IViewContainer* mViewContainer = nullptr;
};
