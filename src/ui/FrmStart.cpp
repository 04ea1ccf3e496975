/*
 * Builds the frameless splash window: a logo, a line with the program's version and a line naming
 * the running platform, stacked vertically. Each widget gets its declared control name, and the
 * window paints its own border because it has no frame.
 */
#include "ui/FrmStart.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/FrmStartControls.h"
#include "ui/Pictures.h"
#include "model/ProgramVersion.h"
#include "platform/SystemInfo.h"
#include "platform/qt/FormWidgets.h"

namespace ui {

FrmStart::FrmStart(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  platform::Named(this, start::kWindow);
  auto* logo = platform::Named(new QLabel(this), start::ImgLogo);
  logo->setPixmap(LogoPicture());
  // The label is fixed in size, so the layout cannot stretch or shrink the logo.
  logo->setFixedSize(340, 225);
  // The version number as the About boxes and the status bar show it.
  auto* version = platform::Named(
      new QLabel(QString::fromStdString("Version " + model::VersionNumberText(model::kProgramVersion)), this),
      start::lblVersion);
  // The running system, as uname names it.
  std::string platformText = platform::PlatformText();
  // An empty platform text falls back to the word "Platform", so the label is never blank.
  auto* platformLabel = platform::Named(
      new QLabel(platformText.empty() ? QString("Platform") : QString::fromStdString(platformText), this),
      start::lblPlatform);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(logo);
  layout->addWidget(version);
  layout->addWidget(platformLabel);
}

void FrmStart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(0x14, 0x2a, 0x54));
  // Shrinking the rectangle by one pixel keeps the one-pixel pen inside the widget; without it,
  // the right and bottom edges would fall outside and not show.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ui
