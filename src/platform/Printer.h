#pragma once
// The page device the documentation is printed on, in millimetres: a movable origin, the
// printable size, a current position, one font, texts that keep or end the line, text metrics,
// rectangles, pictures, pages. The programs hand a QPrinter backend; tests a recording device.
// Texts are record bytes in the project's code page, except where the device is told they are
// UTF-8: the desktop's texts (a file name, the date in the desktop's language) print whole
// whatever letters the page holds.
#include <algorithm>
#include <functional>
#include <string>

namespace platform {

// A picture as the page draws it: an id the backend knows, its size in millimetres, and how
// many places of the run draw it (a backend may keep a picture that stands in many places once).
// A picture drawn smaller than its own size says how much: the same picture at another size.
struct PrintPicture {
  int id = 0;
  double widthMm = 0, heightMm = 0;
  int placesInRun = 1;
  double scale = 1;  // widthMm and heightMm are its own size times this
};

class Printer {
 public:
  virtual ~Printer() = default;

  // The coordinates of the left and top edges of the printable area (normally 0, 0).
  virtual void SetOrigin(double left, double top) = 0;
  virtual double OriginLeft() const = 0;
  virtual double OriginTop() const = 0;
  // Width and height of the printable area.
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  virtual double X() const = 0;
  virtual double Y() const = 0;
  virtual void SetX(double x) = 0;
  virtual void SetY(double y) = 0;

  virtual void SetFontName(const std::string& name) = 0;
  virtual void SetFontSize(double points) = 0;
  virtual void SetBold(bool on) = 0;
  virtual void SetItalic(bool on) = 0;
  virtual void SetUnderline(bool on) = 0;
  virtual double FontSize() const = 0;
  // Texts printed and measured from here on are UTF-8 (on) or the page's bytes (off, at the start).
  virtual void SetUtf8(bool on) = 0;

  // Prints at the current position. Keeping the line leaves x just right of the text; ending
  // it moves x to 0 and y down by one line of the current font.
  virtual void Print(const std::string& text, bool endLine) = 0;
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;
  // How far the letters of a text reach beyond its line (TextHeight high, from the position
  // down) in the current font: above its top and below its bottom, 0 where they stay inside. In
  // most faces they do; in some the accents of capitals stand higher than the line's top or the
  // descenders reach lower than its bottom, into the line above or below.
  struct Overhang {
    double above = 0, below = 0;
    // As far as either reaches, on each side: the reach of texts side by side.
    void Take(const Overhang& o) {
      above = std::max(above, o.above);
      below = std::max(below, o.below);
    }
  };
  virtual Overhang TextOverhang(const std::string& text) const = 0;

  virtual void Rectangle(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawPicture(const PrintPicture& picture, double x, double y) = 0;

  // The position returns to (0, 0) and the page counter grows by one.
  virtual void NewPage() = 0;
  virtual int Page() const = 0;  // 1 on the first page

  // Draws what the device keeps to draw until every page is placed (the copies of a document for
  // a PDF file, its last page first), asking `goOn` between its pages, which lets the window's
  // events run: where it says no, the drawing stops and false comes back, and the document is to
  // be thrown away. True once all is drawn, or where nothing was kept.
  virtual bool DrawKept(const std::function<bool()>& goOn) { return (void)goOn, true; }
  // The document is printed, or thrown away. A document with no output makes no job.
  virtual void EndDoc() = 0;
  virtual void KillDoc() = 0;
  // The device refused the document (no printer, job refused, file not writable), on the way
  // or when it ended.
  virtual bool Failed() const = 0;
  // Why, as the system said it (UTF-8); empty where it said nothing.
  virtual std::string Problem() const { return {}; }
  // What refused it: the printer or the file the document goes to; the device's own copy of the
  // document, which the temporary folder could not hold (`Problem` names the folder); a print
  // server that did not answer within `AnswerSeconds` (`Problem` names the server); or the page
  // range asked for, which holds no page of the document (`Problem` names the range, `Page` is
  // the document's last page).
  enum class Refusal { Target, Spool, NoAnswer, Range };
  virtual Refusal RefusedBy() const { return Refusal::Target; }
  virtual int AnswerSeconds() const { return 0; }
  // Where the document was printed but waits (a queue took it that is stopped, whose printer is
  // not reached, or that has long been on a job before it), the system's reason; empty where it
  // goes on.
  virtual std::string Waits() const { return {}; }
};

}  // namespace platform
