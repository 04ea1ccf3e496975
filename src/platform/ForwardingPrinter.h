/*
 * Each override shown passes its call, with the same arguments, to one wrapped device and returns
 * that device's result unchanged. A subclass therefore overrides only the calls it alters, and the
 * rest still reach the device. The device is held by reference, not owned. This class keeps no
 * state of its own between calls.
 */
#pragma once
// A page device that passes every call on to another one: the base of devices that change a
// few calls of a real device (one that measures a block, one that notes what is printed).
#include "platform/Printer.h"

namespace platform {

class ForwardingPrinter : public Printer {
 public:
  // Only a reference is kept, so the device passed in must outlive this object. The reference
  // member also makes copy assignment unavailable.
  explicit ForwardingPrinter(Printer& device) : d_(device) {}

  // Origin, position, font and page state live in the wrapped device. A get after a set returns
  // what the device stored, not anything this object holds.
  void SetOrigin(double left, double top) override { d_.SetOrigin(left, top); }
  double OriginLeft() const override { return d_.OriginLeft(); }
  double OriginTop() const override { return d_.OriginTop(); }
  double Width() const override { return d_.Width(); }
  double Height() const override { return d_.Height(); }
  double X() const override { return d_.X(); }
  double Y() const override { return d_.Y(); }
  void SetX(double x) override { d_.SetX(x); }
  void SetY(double y) override { d_.SetY(y); }
  void SetFontName(const std::string& name) override { d_.SetFontName(name); }
  void SetFontSize(double points) override { d_.SetFontSize(points); }
  void SetBold(bool on) override { d_.SetBold(on); }
  void SetItalic(bool on) override { d_.SetItalic(on); }
  void SetUnderline(bool on) override { d_.SetUnderline(on); }
  double FontSize() const override { return d_.FontSize(); }
  void SetUtf8(bool on) override { d_.SetUtf8(on); }
  void Print(const std::string& text, bool endLine) override { d_.Print(text, endLine); }
  double TextWidth(const std::string& text) const override { return d_.TextWidth(text); }
  double TextHeight(const std::string& text) const override { return d_.TextHeight(text); }
  Overhang TextOverhang(const std::string& text) const override { return d_.TextOverhang(text); }
  void Rectangle(double x1, double y1, double x2, double y2) override { d_.Rectangle(x1, y1, x2, y2); }
  void DrawPicture(const PrintPicture& picture, double x, double y) override { d_.DrawPicture(picture, x, y); }
  void NewPage() override { d_.NewPage(); }
  int Page() const override { return d_.Page(); }
  // goOn is handed on as is, and the wrapped device's answer is returned.
  bool DrawKept(const std::function<bool()>& goOn) override { return d_.DrawKept(goOn); }
  void EndDoc() override { d_.EndDoc(); }
  void KillDoc() override { d_.KillDoc(); }
  bool Failed() const override { return d_.Failed(); }
  std::string Problem() const override { return d_.Problem(); }
  Refusal RefusedBy() const override { return d_.RefusedBy(); }
  int AnswerSeconds() const override { return d_.AnswerSeconds(); }
  std::string Waits() const override { return d_.Waits(); }

 protected:
  // Gives a subclass direct access to the wrapped device, so its overrides can call the real
  // device without going back through themselves.
  Printer& device() const { return d_; }

 private:
  Printer& d_;
};

}  // namespace platform
