#include "model/MessageSigns.h"

#include "model/Messages.h"
#include "platform/Codepage.h"

namespace model {
namespace {

constexpr std::string_view kTwoPartSigns = ":!?;";

bool SpacesItsSigns(const Env& env) { return env.prj.Options.LanguageBase == lang::French; }

// The sign's text in UTF-8: French replaces a blank before the sign, or adds one, as a no-break space.
std::string SignUtf8(const Env& env, std::string_view sign) {
  const std::string_view bare = sign.size() > 1 && sign[0] == ' ' ? sign.substr(1) : sign;
  if (!SpacesItsSigns(env) || bare.empty() || kTwoPartSigns.find(bare[0]) == std::string_view::npos)
    return std::string(sign);
  return "\u00A0" + std::string(bare);
}

}  // namespace

// Encoded as GetMsg encodes the texts it goes behind.
std::string Sign(const Env& env, std::string_view sign) {
  return platform::EncodeFromUtf8(env.codePage, SignUtf8(env, sign));
}

std::string WithSign(const Env& env, const std::string& text, std::string_view sign) {
  const std::string spaced = Sign(env, sign);
  if (spaced == sign) return text + spaced;
  // French: the blank a text ends in becomes the no-break space before the sign.
  const std::string noBreak = platform::EncodeFromUtf8(env.codePage, "\u00A0");
  if (text.ends_with(noBreak)) return text + std::string(sign);
  if (text.ends_with(' ')) return text.substr(0, text.size() - 1) + spaced;
  return text + spaced;
}

std::string GetMsgWith(const Env& env, msg::Id msg, std::string_view sign) {
  return WithSign(env, GetMsg(env, msg), sign);
}

std::string GetMsgWithoutDots(const Env& env, msg::Id msg) {
  std::string text = GetMsg(env, msg);
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace model
