#pragma once
// The test host's registration objects: a collection with its effect, component and property
// descriptors that records every call a module makes during registration, with faults to
// inject. The host owns every object; reference counts are kept only to check their balance.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/aaxsdk/AAX_ICollection.h"
#include "platform/aaxsdk/AAX_IComponentDescriptor.h"
#include "platform/aaxsdk/AAX_IEffectDescriptor.h"
#include "platform/aaxsdk/AAX_IPropertyMap.h"

namespace aaxhost {

struct CollectionFaults {
  bool noCollectionInterface = false;  // the host object is no collection
  bool noDescriptor = false;           // NewDescriptor gives null
  int failAddComponentAt = 0;          // this AddComponent call (1-based) fails
  AAX_Result addComponentFailure = AAX_ERROR_INVALID_PARAMETER_ID;
  bool noPluginDefinition = false;     // the definition interface cannot be had
  bool throwOnAddName = false;         // AddName throws, as a broken host might
};

class RecordingPropertyMap final : public AAX_IPropertyMap {
public:
  AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override;
  bool GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const override;
  bool Has(AAX_EProperty property) const;
  // Every AddProperty call, in order.
  const std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>>& Entries() const { return mEntries; }

private:
  std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> mEntries;
};

enum class FieldKind { kAudioIn, kAudioOut, kBufferLength, kPrivateData, kMIDINode, kMeters, kAuxOutput };

struct FieldDecl {
  AAX_CFieldIndex field = -1;
  FieldKind kind = FieldKind::kPrivateData;
  int32_t dataSize = 0;
  uint32_t options = 0;
  AAX_EMIDINodeType nodeType = AAX_eMIDINodeType_LocalInput;
  std::string name;
  uint32_t mask = 0;
  uint32_t stemFormat = 0;
  uint32_t meterCount = 0;
};

struct ProcessProcDecl {
  AAX_CProcessProc proc = nullptr;
  const RecordingPropertyMap* properties = nullptr;
};

class RecordingComponent final : public AAX_IComponentDescriptor {
public:
  AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t dataSize, uint32_t options) override;
  AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* nodeName,
                         uint32_t channelMask) override;
  AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs, uint32_t meterCount) override;
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat, const char* name) override;
  AAX_IPropertyMap* NewPropertyMap() override;
  AAX_Result AddProcessProc_Native(AAX_CProcessProc processProc, AAX_IPropertyMap* properties) override;

  // Declarations in call order.
  const std::vector<FieldDecl>& Fields() const { return mFields; }
  const FieldDecl* Field(AAX_CFieldIndex field) const;
  const std::vector<ProcessProcDecl>& ProcessProcs() const { return mProcs; }
  // Properties of the first process procedure, or null.
  const RecordingPropertyMap* Properties() const;
  AAX_CPropertyValue Property(AAX_EProperty property, AAX_CPropertyValue missing = -1) const;

private:
  AAX_Result Declare(FieldDecl decl);

  std::vector<FieldDecl> mFields;
  std::vector<std::unique_ptr<RecordingPropertyMap>> mPropertyMaps;
  std::vector<ProcessProcDecl> mProcs;
};

class RecordingCollection;

class RecordingEffect final : public AAX_IEffectDescriptor {
public:
  RecordingEffect(RecordingCollection& collection) : mCollection(collection) {}

  AAX_IComponentDescriptor* NewComponentDescriptor() override;
  AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(uint32_t category) override;
  AAX_Result AddProcPtr(AAX_CProcPtr procPtr, AAX_CProcPtrID procID) override;

  const std::vector<std::string>& Names() const { return mNames; }
  const std::vector<uint32_t>& Categories() const { return mCategories; }
  // Components added to the effect, in order.
  const std::vector<const RecordingComponent*>& Components() const { return mComponents; }
  AAX_CProcPtr ProcPtr(AAX_CProcPtrID procID) const;
  AAX_CreateEffectParametersProc CreateEffectParameters() const;
  AAX_CreateEffectGUIProc CreateEffectGUI() const;

private:
  RecordingCollection& mCollection;
  std::vector<std::string> mNames;
  std::vector<uint32_t> mCategories;
  std::vector<std::unique_ptr<RecordingComponent>> mMadeComponents;
  std::vector<const RecordingComponent*> mComponents;
  std::map<AAX_CProcPtrID, AAX_CProcPtr> mProcPtrs;
};

class RecordingCollection final : public AAX_ICollection {
public:
  explicit RecordingCollection(CollectionFaults faults = {});
  ~RecordingCollection();
  RecordingCollection(const RecordingCollection&) = delete;
  RecordingCollection& operator=(const RecordingCollection&) = delete;

  AAX_Result QueryInterface(AAX_CInterfaceID iid, void** out) override;
  uint32_t AddRef() override { return ++mRefCount; }
  uint32_t Release() override { return --mRefCount; }

  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  // What the host passes to ACFRegisterPlugin.
  IACFUnknown* HostObject() { return this; }
  // The definition this collection hands out through its interface.
  IACFUnknown* Definition();
  // References held beyond the host's own (0 when every QueryInterface was balanced).
  int OutstandingReferences() const;

  const CollectionFaults& Faults() const { return mFaults; }
  // Every call made on the collection and its effect descriptors, as "Call:argument".
  const std::vector<std::string>& Calls() const { return mCalls; }
  void Log(std::string call) { mCalls.push_back(std::move(call)); }
  int NewComponentCalls() const { return mNewComponentCalls; }
  int AddComponentCalls() const { return mAddComponentCalls; }
  void CountNewComponent() { ++mNewComponentCalls; }
  int CountAddComponent() { return ++mAddComponentCalls; }

  const std::vector<std::unique_ptr<RecordingEffect>>& Descriptors() const { return mDescriptors; }
  // The descriptor added under effectID, or null.
  const RecordingEffect* Effect(const std::string& effectID) const;
  const std::map<std::string, const RecordingEffect*>& Effects() const { return mEffects; }
  const std::vector<std::string>& PackageNames() const { return mPackageNames; }
  const std::vector<std::string>& ManufacturerNames() const { return mManufacturerNames; }
  std::optional<uint32_t> PackageVersion() const { return mPackageVersion; }

private:
  class PluginDefinition;

  CollectionFaults mFaults;
  uint32_t mRefCount = 1;
  std::unique_ptr<PluginDefinition> mDefinition;
  std::vector<std::string> mCalls;
  int mNewComponentCalls = 0;
  int mAddComponentCalls = 0;
  std::vector<std::unique_ptr<RecordingEffect>> mDescriptors;
  std::map<std::string, const RecordingEffect*> mEffects;
  std::vector<std::string> mPackageNames;
  std::vector<std::string> mManufacturerNames;
  std::optional<uint32_t> mPackageVersion;
};

} // namespace aaxhost
