/*
 * Runs the life of a plug-in's GUI object by reference count. Initialize stores the controller and
 * takes a reference on the instance, SetViewContainer has the subclass open or close its editor,
 * and Uninitialize undoes both. The last Release calls Uninitialize before deleting, because a
 * virtual call from this destructor would no longer reach the subclass.
 */
#include "platform/aaxsdk/AAX_CEffectGUI.h"

#include "platform/aaxsdk/AAX_Guarded.h"
#include "platform/aaxsdk/AAX_IController.h"
#include "platform/aaxsdk/AAX_IEffectParameters.h"
#include "platform/aaxsdk/AAX_LiveObjects.h"

AAX_CEffectGUI::AAX_CEffectGUI() { AAX_AddLiveObject(); }

AAX_CEffectGUI::~AAX_CEffectGUI()
{
  // Uninitialize sets this pointer to null when it gives the reference back, so the reference is
  // not released twice.
  if (mEffectParameters) mEffectParameters->Release();
  AAX_RemoveLiveObject();
}

uint32_t AAX_CEffectGUI::AddRef() { return mRefCount.fetch_add(1) + 1; }

uint32_t AAX_CEffectGUI::Release()
{
  const uint32_t left = mRefCount.fetch_sub(1) - 1;
  if (left == 0) {
    // The subclass closes its editor here, while it still exists.
    Uninitialize();
    delete this;
  }
  return left;
}

AAX_Result AAX_CEffectGUI::Initialize(AAX_IController* controller)
{
  if (!controller) return AAX_ERROR_NULL_OBJECT;
  // A second call would overwrite the instance pointer and lose its reference.
  if (mController) return AAX_ERROR_INVALID_ARGUMENT;
  return AAX_Guarded([&] {
    mController = controller;
    mEffectParameters = controller->GetEffectParameters();
    if (mEffectParameters) mEffectParameters->AddRef();
    CreateViewContents();
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
  return AAX_Guarded([&] {
    // The view goes first, so the subclass can still use the controller and the instance while it
    // closes its editor.
    SetViewContainer(nullptr);
    if (mEffectParameters) mEffectParameters->Release();
    mEffectParameters = nullptr;
    mController = nullptr;
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container)
{
  if (container == mViewContainer) return AAX_SUCCESS;
  return AAX_Guarded([&] {
    // mViewContainer still holds the old container here, so the subclass can detach from it.
    if (mViewContainer) DeleteViewContainer();
    mViewContainer = container;
    if (mViewContainer) CreateViewContainer();
    return AAX_SUCCESS;
  });
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point* size) const
{
  if (!size) return AAX_ERROR_NULL_OBJECT;
  *size = ViewSize();
  return AAX_SUCCESS;
}
