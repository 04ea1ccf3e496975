/*
 * Gives each system type its display name, makes a default file name from that name, and sets the
 * project's model only for types 0, 1 and 3.
 */
#include "app/ModelNames.h"

#include <cctype>

namespace app {

std::string SystemNameOf(const model::Env&, int systemType) {
  static const char* const names[] = {"VORTANE", "MIRALEX", "MIRALEX Educational", "NUVELO", "TARSEN"};
  if (systemType < 0 || systemType >= int(std::size(names))) return {};
  return names[systemType];
}

std::string DefaultFileNameOf(const model::Env& env) {
  std::string name;
  for (char c : SystemNameOf(env, env.prj.SystemType))
    if ((std::isalpha((unsigned char)c) && (unsigned char)c < 128) || c == '_') name += c;
  // Only ASCII letters and underscores are kept, cut to eight: "MIRALEX Educational" gives
  // "MIRALEXE.VUV".
  return name.substr(0, 8) + ".VUV";
}

}  // namespace app

namespace app {
void FillTextTables(model::Env&) {}
void SelectSystemModel(model::Env& env, int systemType) {
  // Any other type leaves SystemType as it was.
  if (systemType == 0 || systemType == 1 || systemType == 3) env.prj.SystemType = uint8_t(systemType);
}
}  // namespace app
