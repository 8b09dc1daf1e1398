#include "tests/hosts/rtas/RtasTestHost.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// Set per test executable: the module, each host library ("" when the scenario has none),
// and whether the module is loaded through a path too long for the library's buffers.
#ifndef ORVEK_RTAS_MODULE_PATH
#error "ORVEK_RTAS_MODULE_PATH must name the deliverable"
#endif
#ifndef ORVEK_RTAS_DAE_PATH
// An empty path makes LoadHostLibrary return null, so the handle stays null and HostProc throws
// for any routine asked of that library.
#define ORVEK_RTAS_DAE_PATH ""
#endif
#ifndef ORVEK_RTAS_DIGIEXT_PATH
#define ORVEK_RTAS_DIGIEXT_PATH ""
#endif
#ifndef ORVEK_RTAS_DSI_PATH
#define ORVEK_RTAS_DSI_PATH ""
#endif
#ifndef ORVEK_RTAS_DSPMANAGER_PATH
#define ORVEK_RTAS_DSPMANAGER_PATH ""
#endif
#ifndef ORVEK_RTAS_LONG_MODULE_PATH
#define ORVEK_RTAS_LONG_MODULE_PATH 0
#endif

namespace {
// An empty path is a valid scenario and gives null, but a path that cannot be loaded ends the
// process, since the scenario under test could not be set up.
void* LoadHostLibrary(const char* path)
{
  if (!path || !*path) return nullptr;
  // RTLD_GLOBAL makes the library's symbols available for resolving references in libraries loaded
  // later, the module among them. RTLD_NOW makes unresolved functions fail here and not at their
  // first call.
  void* lib = dlopen(path, RTLD_NOW | RTLD_GLOBAL);
  if (!lib) {
    std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
    std::abort();
  }
  return lib;
}

// A symbolic link to the module whose path is longer than 255 characters.
std::string LinkThroughLongPath(const std::string& module, std::vector<std::string>& created)
{
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char base[] = "/tmp/orvek-rtas-XXXXXX";
  if (!mkdtemp(base)) std::abort();
  std::string dir = base;
  // Paths are recorded in the order they are made, parents before children; the destructor relies
  // on this.
  created.push_back(dir);
  const std::string segment(60, 'd');
  // The base has 22 characters and each level adds 61, so the length goes 22, 83, 144, 205, 266
  // and the loop stops after four levels. The link name adds 9 more, giving 275. Many short levels
  // are used because file systems commonly limit a single name to 255 bytes.
  while (dir.size() < 260) {
    dir += "/" + segment;
    if (mkdir(dir.c_str(), 0700) != 0) std::abort();
    created.push_back(dir);
  }
  const std::string link = dir + "/Orvek.so";
  if (symlink(module.c_str(), link.c_str()) != 0) std::abort();
  created.push_back(link);
  return link;
}
} // namespace

RtasTestHost& RtasTestHost::Get()
{
  // Constructed on the first call and only once, even if several threads arrive together; its
  // destructor runs at normal process exit.
  static RtasTestHost host;
  return host;
}

RtasTestHost::RtasTestHost()
{
  // The host libraries must be in the process before the module, because the module hands DAE its
  // open and close routines while it is being loaded.
  mDSI = LoadHostLibrary(ORVEK_RTAS_DSI_PATH);
  mDSPManager = LoadHostLibrary(ORVEK_RTAS_DSPMANAGER_PATH);
  mDigiExt = LoadHostLibrary(ORVEK_RTAS_DIGIEXT_PATH);
  mDAE = LoadHostLibrary(ORVEK_RTAS_DAE_PATH);
  mModulePath = ORVEK_RTAS_MODULE_PATH;
  if (ORVEK_RTAS_LONG_MODULE_PATH) mModulePath = LinkThroughLongPath(mModulePath, mCreatedPaths);
  // RTLD_LOCAL keeps the module's own symbols out of global lookup, so they are reached only
  // through this handle. Unlike a host library, a module that fails to load is merely reported:
  // ModuleLoaded() then returns false and Export throws.
  mModule = dlopen(mModulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mModule) std::fprintf(stderr, "cannot load %s: %s\n", mModulePath.c_str(), dlerror());
}

// Removal runs backwards because std::remove deletes a directory only when it is empty: first the
// link, then the deepest directory, and the temporary base last.
RtasTestHost::~RtasTestHost()
{
  // The module stays loaded until the process ends, as with a host; only the files go.
  for (auto it = mCreatedPaths.rbegin(); it != mCreatedPaths.rend(); ++it) std::remove(it->c_str());
}

void* RtasTestHost::Export(const char* name) const
{
  void* sym = mModule ? dlsym(mModule, name) : nullptr;
  if (!sym) throw std::runtime_error(std::string("missing export ") + name);
  return sym;
}

// A null library, meaning the scenario has none, is reported the same way as a library that lacks
// the routine.
void* RtasTestHost::HostProc(void* library, const char* name) const
{
  void* sym = library ? dlsym(library, name) : nullptr;
  if (!sym) throw std::runtime_error(std::string("missing host routine ") + name);
  return sym;
}

int16_t RtasTestHost::NewPlugIn(int32_t unused) const
{
  return reinterpret_cast<RtasNewPlugInProc>(Export("NewPlugIn"))(unused);
}

// The result is untyped and may be null if the module returns null for the selector. Routine<Proc>
// casts it unchecked, so the caller must name the type that belongs to that selector.
RtasRoutine RtasTestHost::GetRoutine(int32_t selector) const
{
  return reinterpret_cast<RtasGetRoutineDescriptorProc>(Export("_PI_GetRoutineDescriptor"))(selector);
}

int32_t RtasTestHost::WinPlugInOpen(int32_t interfaceNumber) const
{
  return reinterpret_cast<RtasWinPlugInOpenProc>(Export("WinPlugInOpen"))(interfaceNumber);
}

int32_t RtasTestHost::WinPlugInClose() const
{
  return reinterpret_cast<RtasWinPlugInCloseProc>(Export("WinPlugInClose"))();
}

// Only the status counts here: zero means a group exists, and the filled structure is discarded.
// GroupInfo makes the same request but throws on a non-zero status.
bool RtasTestHost::GroupExists() const
{
  RtasGroupInfo info{};
  return Routine<RtasGroupInfoProc>(kRtasGroupInfo)(&info) == 0;
}

RtasGroupInfo RtasTestHost::GroupInfo() const
{
  RtasGroupInfo info{};
  if (Routine<RtasGroupInfoProc>(kRtasGroupInfo)(&info) != 0) throw std::runtime_error("no plug-in group");
  return info;
}

RtasResult RtasTestHost::EffectTypeInfo(int32_t typeIndex, RtasEffectTypeInfo* info) const
{
  return Routine<RtasEffectTypeInfoProc>(kRtasEffectTypeInfo)(typeIndex, info);
}

int16_t RtasTestHost::OpenThroughDAE() const
{
  // Two calls are involved: the first asks DAE for the pointer it stored, the second runs the
  // module's routine. The pointer is null when no hand-over took place, even though the getter
  // itself was found.
  const RtasPlugInOpenProc open = reinterpret_cast<FakeDAEOpenProcProc>(HostProc(mDAE, "FakeDAE_OpenProc"))();
  if (!open) throw std::runtime_error("the module handed DAE no open routine");
  return open();
}

int16_t RtasTestHost::CloseThroughDAE() const
{
  const RtasPlugInCloseProc close = reinterpret_cast<FakeDAECloseProcProc>(HostProc(mDAE, "FakeDAE_CloseProc"))();
  if (!close) throw std::runtime_error("the module handed DAE no close routine");
  return close();
}

void RtasTestHost::SetGestalt(int32_t result, int32_t answer) const
{
  reinterpret_cast<FakeDAESetGestaltProc>(HostProc(mDAE, "FakeDAE_SetGestalt"))(result, answer);
}

void RtasTestHost::SetQuantum(int32_t quantum) const
{
  reinterpret_cast<FakeDAESetQuantumProc>(HostProc(mDAE, "FakeDAE_SetQuantum"))(quantum);
}

// The cast is unchecked, so the name must be that of an export taking no arguments and returning
// int32_t, such as FakeDAE_HandOvers.
int32_t RtasTestHost::DAEInt(const char* routine) const
{
  return reinterpret_cast<FakeIntProc>(HostProc(mDAE, routine))();
}

void* RtasTestHost::LastMidiClient() const
{
  return reinterpret_cast<FakeDAELastMidiClientProc>(HostProc(mDAE, "FakeDAE_LastMidiClient"))();
}

int32_t RtasTestHost::ResourceFileOpens() const
{
  return reinterpret_cast<FakeIntProc>(HostProc(mDigiExt, "FakeDigiExt_Opens"))();
}

int32_t RtasTestHost::ResourceFileCloses() const
{
  return reinterpret_cast<FakeIntProc>(HostProc(mDigiExt, "FakeDigiExt_Closes"))();
}

std::string RtasTestHost::LastOpenedResourcePath() const
{
  char buf[1024];
  // Zero means no open has been recorded yet, which becomes an empty string. A path longer than
  // 1023 characters comes back cut to that length.
  if (!reinterpret_cast<FakeDigiExtPathProc>(HostProc(mDigiExt, "FakeDigiExt_LastOpenPath"))(buf, sizeof(buf)))
    return "";
  return buf;
}

std::string RtasTestHost::LastClosedResourcePath() const
{
  char buf[1024];
  if (!reinterpret_cast<FakeDigiExtPathProc>(HostProc(mDigiExt, "FakeDigiExt_LastClosePath"))(buf, sizeof(buf)))
    return "";
  return buf;
}

RtasByteOrderProc RtasTestHost::ByteOrderCallback() const
{
  return reinterpret_cast<FakeDigiExtSwapperProc>(HostProc(mDigiExt, "FakeDigiExt_Swapper"))();
}

HostProcess::HostProcess(int32_t typeIndex, int32_t sampleRate)
  : mCallbacks{this, &HostProcess::OnChange, &HostProcess::OnTouch, &HostProcess::OnRelease}
{
  // The module receives the address of mCallbacks, whose context is this object, so the object
  // must stay where it is; copying is deleted for that reason. The vectors are already constructed
  // at this point, so callbacks made during instantiation are recorded too.
  mCreation = RtasTestHost::Get().Routine<RtasInstantiateProc>(kRtasInstantiate)(typeIndex, sampleRate, &mCallbacks,
                                                                                 &mRef);
}

HostProcess::~HostProcess()
{
  // A null reference means there is no instance to destroy. Callbacks made during destruction
  // still find the vectors alive, since members are destroyed after this body.
  if (mRef) RtasTestHost::Get().Routine<RtasDestroyProc>(kRtasDestroy)(mRef);
}

void HostProcess::OnChange(void* context, int32_t control, double value)
{
  // The context is the pointer stored in mCallbacks by the constructor, which leads from a plain
  // function pointer back to the right object. Entries keep the order of the calls.
  static_cast<HostProcess*>(context)->changes.emplace_back(control, value);
}

void HostProcess::OnTouch(void* context, int32_t control) { static_cast<HostProcess*>(context)->touches.push_back(control); }

void HostProcess::OnRelease(void* context, int32_t control)
{
  static_cast<HostProcess*>(context)->releases.push_back(control);
}

namespace {
const RtasTestHost& H() { return RtasTestHost::Get(); }
} // namespace

int32_t HostProcess::NumControls() const { return H().Routine<RtasProcessIntProc>(kRtasNumControls)(mRef); }

RtasControlInfo HostProcess::ControlInfo(int32_t control) const
{
  RtasControlInfo info{};
  // A refused request throws here, as in ControlValue, because there is no value to return;
  // SetControl passes the status on so that tests can check refusals.
  if (H().Routine<RtasControlInfoProc>(kRtasControlInfo)(mRef, control, &info) != 0)
    throw std::runtime_error("no such control");
  return info;
}

std::string HostProcess::ControlText(int32_t control, int32_t entry) const
{
  char text[kRtasMaxNameLen] = {};
  // A failed request and a text that is really empty both give "", so this result alone cannot
  // tell them apart.
  if (H().Routine<RtasControlTextProc>(kRtasControlText)(mRef, control, entry, text, sizeof(text)) != 0) return "";
  return text;
}

double HostProcess::ControlValue(int32_t control) const
{
  double v = 0.0;
  if (H().Routine<RtasGetControlValueProc>(kRtasGetControlValue)(mRef, control, &v) != 0)
    throw std::runtime_error("no such control");
  return v;
}

RtasResult HostProcess::SetControl(int32_t control, double value) const
{
  return H().Routine<RtasSetControlValueProc>(kRtasSetControlValue)(mRef, control, value);
}

int32_t HostProcess::IsAutomatable(int32_t control) const
{
  return H().Routine<RtasControlIntProc>(kRtasIsControlAutomatable)(mRef, control);
}

int32_t HostProcess::MasterBypassControl() const
{
  return H().Routine<RtasProcessIntProc>(kRtasMasterBypassControl)(mRef);
}

int32_t HostProcess::MaximumBlock() const { return H().Routine<RtasProcessIntProc>(kRtasMaximumBlock)(mRef); }

int32_t HostProcess::ChangeCounter() const { return H().Routine<RtasProcessIntProc>(kRtasChangeCounter)(mRef); }

RtasResult HostProcess::Render(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
                               int32_t nFrames) const
{
  // The routine takes arrays of channel pointers, rebuilt for each call. It is told neither the
  // channel count nor the vector lengths, so the caller must supply the channels the effect type
  // expects, each with at least nFrames samples.
  std::vector<const float*> inPtrs;
  std::vector<float*> outPtrs;
  for (const auto& ch : in) inPtrs.push_back(ch.data());
  for (auto& ch : out) outPtrs.push_back(ch.data());
  return H().Routine<RtasRenderProc>(kRtasRender)(mRef, inPtrs.data(), outPtrs.data(), nFrames);
}

int32_t HostProcess::NumChunks() const { return H().Routine<RtasProcessIntProc>(kRtasNumChunks)(mRef); }

RtasResult HostProcess::ChunkID(int32_t index, uint32_t* id) const
{
  return H().Routine<RtasChunkIDProc>(kRtasChunkID)(mRef, index, id);
}

RtasResult HostProcess::ChunkName(uint32_t id, char* name, int32_t size) const
{
  return H().Routine<RtasChunkNameProc>(kRtasChunkName)(mRef, id, name, size);
}

RtasResult HostProcess::ChunkSize(uint32_t id, int32_t* size) const
{
  return H().Routine<RtasChunkSizeProc>(kRtasChunkSize)(mRef, id, size);
}

// No buffer length is passed, so the record must already be large enough for this chunk.
RtasResult HostProcess::GetChunk(uint32_t id, void* record) const
{
  return H().Routine<RtasGetChunkProc>(kRtasGetChunk)(mRef, id, record);
}

RtasResult HostProcess::SetChunk(uint32_t id, const void* record) const
{
  return H().Routine<RtasSetChunkProc>(kRtasSetChunk)(mRef, id, record);
}

RtasResult HostProcess::CompareChunk(uint32_t id, const void* record, uint8_t* isEqual) const
{
  return H().Routine<RtasCompareChunkProc>(kRtasCompareChunk)(mRef, id, record, isEqual);
}

// No view state is kept here, and the destructor only calls the destroy routine, so a test that
// opens a view must close it itself.
RtasResult HostProcess::OpenView(void* parent, RtasViewInfo* info) const
{
  return H().Routine<RtasOpenViewProc>(kRtasOpenView)(mRef, parent, info);
}

RtasResult HostProcess::DrawView() const { return H().Routine<RtasViewProc>(kRtasDrawView)(mRef); }

RtasResult HostProcess::CloseView() const { return H().Routine<RtasViewProc>(kRtasCloseView)(mRef); }
