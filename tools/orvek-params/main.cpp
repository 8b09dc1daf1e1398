// Prints the parameter table of a fresh Orvek: index, name, range, default with its
// display text and unit, normalised default and display shape.

#include <cstdio>

#include "core/Orvek.h"

int main()
{
  Orvek plug{IPlugInstanceInfo{}};
  std::printf("%s by %s, version %d, %d parameters, preset \"%s\"\n\n", plug.GetEffectName(), plug.GetMfrName(),
              plug.GetEffectVersion(true), plug.NParams(), plug.GetPresetName(0));
  std::printf("%-3s %-9s %-6s %10s %10s %10s %-3s %10s %8s\n", "#", "name", "kind", "min", "max", "default", "",
              "normalised", "shape");
  for (int i = 0; i < plug.NParams(); ++i) {
    const IParam* p = plug.GetParam(i);
    std::printf("%-3d %-9s %-6s %10.2f %10.2f %10s %-3s %10.6f %8.4f\n", i, p->GetNameForHost(),
                p->Type() == IParam::kTypeBool ? "switch" : "cont.", p->Min(), p->Max(),
                p->GetDisplayForHost().c_str(), p->GetLabelForHost(), p->GetNormalized(), p->Shape());
  }
  return 0;
}
