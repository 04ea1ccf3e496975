#pragma once
// The tab strip of the lines at a spot of the week: a tab for each, numbered, all of one width.
// It shows whole tabs only: where they do not all fit, two arrows at its end move them a tab at a
// time, and the tab chosen, by the mouse, the keys or the program, is brought into sight.
#include <QWidget>

class QTabBar;
class QToolButton;

namespace clk {

class SpotTabs : public QWidget {
 public:
  explicit SpotTabs(QWidget* parent);
  QSize sizeHint() const override;

  QTabBar& Bar() { return *bar_; }
  QToolButton& Back() { return *back_; }
  QToolButton& On() { return *on_; }
  // The tabs "1" to "n" anew, the first chosen.
  void SetTabs(int n);
  // Brings the chosen tab into sight.
  void FollowChosen();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // The tabs' width taken anew, for their texts, font and style.
  void Measure();
  // The tabs and the arrows placed, the chosen tab brought into sight where `follow`.
  void Place(bool follow);

  QWidget* clip_;
  QTabBar* bar_;
  QToolButton *back_, *on_;
  int tabWidth_ = 0;
  int first_ = 0;  // tabs moved out of sight at the start
};

}  // namespace clk
