#pragma once
// The signs the program puts behind a message text (":" after a caption, ": " before a value,
// "?" after a question), set as the language sets them: French puts a no-break space before
// ":", "!", "?" and ";", so that "Nom :" never breaks before its colon; the other languages
// take the sign as it stands.
#include <cstdint>
#include <string>
#include <string_view>

#include "messages/MessageIds.h"
#include "model/Env.h"

namespace model {

// `sign` as it goes behind a message text of the project's language, in the encoding GetMsg
// gives. A sign written with a blank before it (" : ") keeps that blank outside French.
std::string Sign(const Env& env, std::string_view sign);
// `text` (a message text as GetMsg gives it) with `sign` behind it; in French the blank a text
// ends in becomes the no-break space.
std::string WithSign(const Env& env, const std::string& text, std::string_view sign);
// GetMsg(env, msg) with `sign` behind it.
std::string GetMsgWith(const Env& env, msg::Id msg, std::string_view sign);
// A menu command's text without the dots that say it opens a dialog: "Printer Setup..." as the
// title of that dialog, or in "File > Printer Setup".
std::string GetMsgWithoutDots(const Env& env, msg::Id msg);

}  // namespace model
