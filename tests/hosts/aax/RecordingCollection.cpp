/*
 * Implements the descriptors a module fills in while it registers, and keeps what it declared for
 * later inspection. The collection makes effects, effects make components and components make
 * property maps; each maker owns what it made and accepts back only its own objects. Making an
 * object does not register it: that takes AddEffect, AddComponent or AddProcessProc_Native.
 * Effects hold a reference to their collection, whose call log, counters and fault settings they
 * share, so they must not outlive it.
 */
#include "tests/hosts/aax/RecordingCollection.h"

#include <stdexcept>

namespace aaxhost {

AAX_Result RecordingPropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value)
{
  mEntries.emplace_back(property, value);
  return AAX_SUCCESS;
}

bool RecordingPropertyMap::GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const
{
  // Searches from the end, so the latest value wins: after adding 1 and then 2 for one property,
  // this gives 2, while Entries() still holds both.
  for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
    if (it->first == property) {
      if (value) *value = it->second;
      return true;
    }
  return false;
}

bool RecordingPropertyMap::Has(AAX_EProperty property) const { return GetProperty(property, nullptr); }

// All field declarations end here. An index may be used once and must not be negative, because the
// host instance uses it directly as a position in its slot table.
AAX_Result RecordingComponent::Declare(FieldDecl decl)
{
  if (decl.field < 0 || Field(decl.field)) return AAX_ERROR_INVALID_ARGUMENT;
  mFields.push_back(std::move(decl));
  return AAX_SUCCESS;
}

namespace {
FieldDecl Decl(AAX_CFieldIndex field, FieldKind kind)
{
  FieldDecl decl;
  decl.field = field;
  decl.kind = kind;
  return decl;
}
} // namespace

AAX_Result RecordingComponent::AddAudioIn(AAX_CFieldIndex field) { return Declare(Decl(field, FieldKind::kAudioIn)); }

AAX_Result RecordingComponent::AddAudioOut(AAX_CFieldIndex field) { return Declare(Decl(field, FieldKind::kAudioOut)); }

AAX_Result RecordingComponent::AddAudioBufferLength(AAX_CFieldIndex field)
{
  return Declare(Decl(field, FieldKind::kBufferLength));
}

AAX_Result RecordingComponent::AddPrivateData(AAX_CFieldIndex field, int32_t dataSize, uint32_t options)
{
  // Checked before Declare, so a refused size leaves the index free for another declaration.
  if (dataSize <= 0) return AAX_ERROR_INVALID_ARGUMENT;
  FieldDecl decl = Decl(field, FieldKind::kPrivateData);
  decl.dataSize = dataSize;
  decl.options = options;
  return Declare(std::move(decl));
}

AAX_Result RecordingComponent::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* nodeName,
                                           uint32_t channelMask)
{
  FieldDecl decl = Decl(field, FieldKind::kMIDINode);
  decl.nodeType = nodeType;
  decl.name = nodeName ? nodeName : "";
  decl.mask = channelMask;
  return Declare(std::move(decl));
}

// Keeps the number of meters but not their identifiers.
AAX_Result RecordingComponent::AddMeters(AAX_CFieldIndex field, const AAX_CTypeID*, uint32_t meterCount)
{
  FieldDecl decl = Decl(field, FieldKind::kMeters);
  decl.meterCount = meterCount;
  return Declare(std::move(decl));
}

AAX_Result RecordingComponent::AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat, const char* name)
{
  FieldDecl decl = Decl(field, FieldKind::kAuxOutput);
  decl.name = name ? name : "";
  decl.stemFormat = stemFormat;
  return Declare(std::move(decl));
}

AAX_IPropertyMap* RecordingComponent::NewPropertyMap()
{
  // Each map is held by unique_ptr, so the pointer given to the module stays valid when more maps
  // are added.
  mPropertyMaps.push_back(std::make_unique<RecordingPropertyMap>());
  return mPropertyMaps.back().get();
}

AAX_Result RecordingComponent::AddProcessProc_Native(AAX_CProcessProc processProc, AAX_IPropertyMap* properties)
{
  const RecordingPropertyMap* map = nullptr;
  // Finds the map by address among those this component made. A null pointer or another
  // component's map is refused, and the search also yields the concrete type without a cast.
  for (const auto& owned : mPropertyMaps)
    if (owned.get() == properties) map = owned.get();
  if (!processProc || !map) return AAX_ERROR_NULL_OBJECT;
  mProcs.push_back({processProc, map});
  return AAX_SUCCESS;
}

// The pointer returned refers into mFields, so a later declaration can make it invalid.
const FieldDecl* RecordingComponent::Field(AAX_CFieldIndex field) const
{
  for (const FieldDecl& decl : mFields)
    if (decl.field == field) return &decl;
  return nullptr;
}

const RecordingPropertyMap* RecordingComponent::Properties() const
{
  return mProcs.empty() ? nullptr : mProcs.front().properties;
}

AAX_CPropertyValue RecordingComponent::Property(AAX_EProperty property, AAX_CPropertyValue missing) const
{
  // GetProperty leaves value alone when the property is absent, so the fallback survives both that
  // case and a component without procedures.
  AAX_CPropertyValue value = missing;
  if (const RecordingPropertyMap* map = Properties()) map->GetProperty(property, &value);
  return value;
}

AAX_IComponentDescriptor* RecordingEffect::NewComponentDescriptor()
{
  mCollection.Log("NewComponentDescriptor");
  mCollection.CountNewComponent();
  mMadeComponents.push_back(std::make_unique<RecordingComponent>());
  return mMadeComponents.back().get();
}

AAX_Result RecordingEffect::AddComponent(AAX_IComponentDescriptor* component)
{
  mCollection.Log("AddComponent");
  // Ordinals start at 1 and run across all effects of the collection, and failed calls count too.
  // With failAddComponentAt at 2 the second call fails; the default 0 matches none.
  const int ordinal = mCollection.CountAddComponent();
  if (ordinal == mCollection.Faults().failAddComponentAt) return mCollection.Faults().addComponentFailure;
  for (const auto& made : mMadeComponents)
    if (made.get() == component) {
      mComponents.push_back(made.get());
      return AAX_SUCCESS;
    }
  return AAX_ERROR_NULL_OBJECT;
}

AAX_Result RecordingEffect::AddName(const char* name)
{
  // Throws before logging, so the failed call does not show up in Calls().
  if (mCollection.Faults().throwOnAddName) throw std::runtime_error("host failure");
  mCollection.Log(std::string("AddName:") + (name ? name : ""));
  mNames.emplace_back(name ? name : "");
  return AAX_SUCCESS;
}

AAX_Result RecordingEffect::AddCategory(uint32_t category)
{
  mCollection.Log("AddCategory:" + std::to_string(category));
  mCategories.push_back(category);
  return AAX_SUCCESS;
}

AAX_Result RecordingEffect::AddProcPtr(AAX_CProcPtr procPtr, AAX_CProcPtrID procID)
{
  // Logged before the null check, so refused calls are visible as well. A second pointer for the
  // same procID replaces the first.
  mCollection.Log("AddProcPtr:" + std::to_string(procID));
  if (!procPtr) return AAX_ERROR_NULL_OBJECT;
  mProcPtrs[procID] = procPtr;
  return AAX_SUCCESS;
}

AAX_CProcPtr RecordingEffect::ProcPtr(AAX_CProcPtrID procID) const
{
  const auto it = mProcPtrs.find(procID);
  return it == mProcPtrs.end() ? nullptr : it->second;
}

AAX_CreateEffectParametersProc RecordingEffect::CreateEffectParameters() const
{
  // Pointers are stored under one general type, so the cast must match the signature that belongs
  // to this procID.
  return reinterpret_cast<AAX_CreateEffectParametersProc>(ProcPtr(AAX_eProcPtrID_Create_EffectParameters));
}

AAX_CreateEffectGUIProc RecordingEffect::CreateEffectGUI() const
{
  return reinterpret_cast<AAX_CreateEffectGUIProc>(ProcPtr(AAX_eProcPtrID_Create_EffectGUI));
}

// The plug-in definition a registration hands back: here simply a view of the collection.
class RecordingCollection::PluginDefinition final : public AAX_IACFPluginDefinition {
public:
  AAX_Result QueryInterface(AAX_CInterfaceID iid, void** out) override
  {
    if (!out) return AAX_ERROR_NULL_OBJECT;
    *out = nullptr;
    if (iid != AAX_IID_PluginDefinition) return AAX_ERROR_UNIMPLEMENTED;
    *out = static_cast<IACFUnknown*>(this);
    AddRef();
    return AAX_SUCCESS;
  }
  uint32_t AddRef() override { return ++refCount; }
  // Reaching 0 deletes nothing, since the collection's unique_ptr owns this object. The count
  // starts at 1 for the host's own reference.
  uint32_t Release() override { return --refCount; }

  uint32_t refCount = 1;
};

RecordingCollection::RecordingCollection(CollectionFaults faults)
  : mFaults(faults), mDefinition(std::make_unique<PluginDefinition>())
{
}

// Defined here because destroying the unique_ptr needs the complete PluginDefinition, which the
// header only declares.
RecordingCollection::~RecordingCollection() = default;

AAX_Result RecordingCollection::QueryInterface(AAX_CInterfaceID iid, void** out)
{
  if (!out) return AAX_ERROR_NULL_OBJECT;
  *out = nullptr;
  if (iid == AAX_IID_Collection && !mFaults.noCollectionInterface) {
    *out = static_cast<AAX_ICollection*>(this);
    AddRef();
    return AAX_SUCCESS;
  }
  // The definition counts this reference itself, so the module's matching Release must go to the
  // definition and not to the collection.
  if (iid == AAX_IID_PluginDefinition && !mFaults.noPluginDefinition) return mDefinition->QueryInterface(iid, out);
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_IEffectDescriptor* RecordingCollection::NewDescriptor()
{
  Log("NewDescriptor");
  // The call is logged even when the fault makes it return null.
  if (mFaults.noDescriptor) return nullptr;
  mDescriptors.push_back(std::make_unique<RecordingEffect>(*this));
  return mDescriptors.back().get();
}

AAX_Result RecordingCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
  const std::string id = effectID ? effectID : "";
  Log("AddEffect:" + id);
  for (const auto& made : mDescriptors)
    if (made.get() == descriptor) {
      // Adding a second descriptor under the same identifier replaces the first in mEffects; both
      // stay alive in mDescriptors.
      mEffects[id] = made.get();
      return AAX_SUCCESS;
    }
  return AAX_ERROR_NULL_OBJECT;
}

AAX_Result RecordingCollection::SetManufacturerName(const char* name)
{
  Log(std::string("SetManufacturerName:") + (name ? name : ""));
  mManufacturerNames.emplace_back(name ? name : "");
  return AAX_SUCCESS;
}

AAX_Result RecordingCollection::AddPackageName(const char* name)
{
  Log(std::string("AddPackageName:") + (name ? name : ""));
  mPackageNames.emplace_back(name ? name : "");
  return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetPackageVersion(uint32_t version)
{
  Log("SetPackageVersion:" + std::to_string(version));
  mPackageVersion = version;
  return AAX_SUCCESS;
}

IACFUnknown* RecordingCollection::Definition() { return mDefinition.get(); }

int RecordingCollection::OutstandingReferences() const
{
  // Takes the host's own reference off each count. Counts of 2 and 1 give 1, a reference not yet
  // released; one Release too many on either object lowers the sum by 1.
  return static_cast<int>(mRefCount) - 1 + static_cast<int>(mDefinition->refCount) - 1;
}

const RecordingEffect* RecordingCollection::Effect(const std::string& effectID) const
{
  const auto it = mEffects.find(effectID);
  return it == mEffects.end() ? nullptr : it->second;
}

} // namespace aaxhost
