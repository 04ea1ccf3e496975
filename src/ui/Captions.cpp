/*
 * Fills the caption list that a window's Captions builds. Each Add stores the control's name and
 * element as a Caption, and the message helpers fetch texts through the environment.
 */
#include "ui/Captions.h"

#include "model/MessageSigns.h"
#include "model/Messages.h"

namespace ui {

void CaptionList::Add(const platform::ControlName& control, CaptionPart part, std::string text, int image) {
  out_.push_back({std::string(control.name), control.index, part, std::move(text), image});
}

// Replaces the control's own index with the given element, tab or toolbar button number.
void CaptionList::Add(const platform::ControlName& control, int index, CaptionPart part, std::string text, int image) {
  Add({control.name, index}, part, std::move(text), image);
}

std::string CaptionList::MsgText(msg::Id message, const std::string& suffix) const {
  return model::GetMsgWith(env_, message, suffix);
}

std::string CaptionList::PlainMsg(msg::Id message) const { return model::GetMsg(env_, message); }

}  // namespace ui
