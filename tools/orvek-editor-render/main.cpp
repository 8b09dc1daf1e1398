// Renders the editor of a fresh Orvek to a PNG file, optionally with some parameters set,
// exactly as the editor window would show it.
//
//   orvek-editor-render [-o FILE] [NAME=VALUE]...
//
// NAME is a parameter's name ("LP Freq", any case) or index; VALUE is in the parameter's
// own unit (Hz, dB, ...), or on/off for a switch.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/Orvek.h"
#include "platform/igraphics/IGraphicsHeadless.h"
#include "platform/igraphics/IGraphicsWin.h"
#include "platform/iplug/IPlugModule.h"
#include "platform/resources/ModuleHandle.h"
#include "tools/orvek-editor-render/PngWriter.h"

namespace {

void Usage(std::FILE* out)
{
  std::fprintf(out,
               "usage: orvek-editor-render [-o FILE] [NAME=VALUE]...\n"
               "  Renders the editor of a fresh Orvek to FILE (default orvek-editor.png).\n"
               "  NAME=VALUE sets a parameter first: NAME is its name or index, VALUE is in\n"
               "  its own unit, or on/off for a switch. Parameters:\n");
  for (int i = 0; i < kNumParams; ++i) {
    const OrvekParamDef& p = kOrvekParams[static_cast<size_t>(i)];
    if (p.isSwitch)
      std::fprintf(out, "    %2d  %-9s on/off\n", i, p.name);
    else
      std::fprintf(out, "    %2d  %-9s %g to %g\n", i, p.name, p.minValue, p.maxValue);
  }
}

int FindParam(const std::string& name)
{
  char* end = nullptr;
  const long idx = std::strtol(name.c_str(), &end, 10);
  if (!name.empty() && *end == '\0') return idx >= 0 && idx < kNumParams ? static_cast<int>(idx) : -1;
  for (int i = 0; i < kNumParams; ++i)
    if (strcasecmp(name.c_str(), kOrvekParams[static_cast<size_t>(i)].name) == 0) return i;
  return -1;
}

bool ParseValue(const std::string& text, bool isSwitch, double* value)
{
  if (isSwitch && (strcasecmp(text.c_str(), "on") == 0 || strcasecmp(text.c_str(), "off") == 0)) {
    *value = strcasecmp(text.c_str(), "on") == 0 ? 1.0 : 0.0;
    return true;
  }
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv)
{
  // What a binding does when the host loads it: the images come from this program.
  SetPluginModuleHandle(const_cast<void*>(CurrentModuleHandle()));
  Orvek plug{IPlugInstanceInfo{}};

  const char* outPath = "orvek-editor.png";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      Usage(stdout);
      return 0;
    }
    if (arg == "-o") {
      if (++i >= argc) {
        Usage(stderr);
        return 2;
      }
      outPath = argv[i];
      continue;
    }
    const size_t eq = arg.find('=');
    const int idx = eq == std::string::npos ? -1 : FindParam(arg.substr(0, eq));
    double value = 0.0;
    if (idx < 0 || !ParseValue(arg.substr(eq + 1), kOrvekParams[static_cast<size_t>(idx)].isSwitch, &value)) {
      std::fprintf(stderr, "orvek-editor-render: cannot use \"%s\"\n", argv[i]);
      Usage(stderr);
      return 2;
    }
    // As a host's parameter change: stored within limits, applied, shown by the editor.
    {
      IPlugBase::Lock lock(plug.GetMutex());
      plug.GetParam(idx)->Set(value);
      plug.ApplyParameterChange(idx);
    }
    plug.RedrawParamControls();
  }

  auto* gfx = dynamic_cast<IGraphicsWin*>(plug.GetGUI());
  if (!gfx) {
    std::fprintf(stderr, "orvek-editor-render: the plug-in has no editor\n");
    return 1;
  }
  gfx->SetWindowSystem(MakeHeadlessWindowSystem());
  if (!gfx->OpenWindow(nullptr)) {
    std::fprintf(stderr, "orvek-editor-render: the editor did not open\n");
    return 1;
  }
  gfx->OnTimerTick();
  std::string error;
  if (!WritePNG(outPath, *gfx->GetDrawBitmap(), &error)) {
    std::fprintf(stderr, "orvek-editor-render: %s\n", error.c_str());
    return 1;
  }
  gfx->CloseWindow();
  std::printf("%s\n", outPath);
  return 0;
}
