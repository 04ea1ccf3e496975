#pragma once
// One marker on the week calendar: the icon of its clock line's function, a triangle in the
// colour of the line's clock table whose tip is the exact moment, a second one when the line is
// the selected one, and how many markers share its spot. Mouse events go to the host.
#include <QWidget>
#include <functional>

#include "clock/ClkLine.h"

namespace clk {

// What a marker reads of the window that holds it.
struct KlokHost {
  const ClkLineTable* lines = nullptr;
  std::function<int()> selectedClk;  // 1-based, 0 = none
};

class KlokControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
  Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(int ClkIndex READ ClkIndex WRITE SetClkIndex)
  Q_PROPERTY(int ClkCount READ ClkCount WRITE SetClkCount)

 public:
  static constexpr int kWidth = 11;
  static constexpr int kHeight = 51;

  KlokControl(const KlokHost& host, QWidget* parent);

  int BackStyle() const { return backStyle_; }
  void SetBackStyle(int v);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool v);
  int ClkIndex() const { return clkIndex_; }
  void SetClkIndex(int v);
  int ClkCount() const { return clkCount_; }
  void SetClkCount(int v);

  // The line shown: ClkIndex for a single marker, -2 - ClkIndex for a repeat marker, -1 none.
  int Line() const;
  // Takes the icon of the line's function and redraws.
  void Refresh();
  int IconShown() const { return icon_; }

 signals:
  void PropertyChanged(const QString& name);
  void Click();
  void DblClick();
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  const ClkLine* LineRecord() const;

  KlokHost host_;
  int backStyle_ = 0;
  int borderStyle_ = 0;
  int clkIndex_ = 0;
  int clkCount_ = 0;
  int icon_ = 0;  // 0: none taken yet
  QColor fore_ = Qt::black;
};

// Button and Shift as the host's handlers take them: 1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt.
int MouseButtonCode(Qt::MouseButtons b);
int ShiftCode(Qt::KeyboardModifiers m);

}  // namespace clk
