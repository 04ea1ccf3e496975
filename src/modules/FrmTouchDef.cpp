/*
 * Builds and runs the editor window for one module: a data group, a picture area with the module
 * picture, key buttons and focus marks, and key, sensor and audio tabs, each widget registered in
 * View under its control name. The TouchDefEditor logic reaches the widgets only through View.
 * Every signal goes to one of its handlers, dropped until Load has created it and, for most, once
 * closing has begun. Load creates the logic and runs FormLoad, the first show runs FormActivate,
 * fields that lose focus run their LostFocus checks, and done reports the result through the
 * touch-screen hooks.
 */
#include "modules/FrmTouchDef.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "messages/MessageIds.h"
#include "ui/SetLanguage.h"
#include "ui/Twips.h"
#include "editors/FncSelectorRow.h"
#include "model/Messages.h"
#include "modules/KeyPictureQt.h"
#include "modules/ModulePicturesQt.h"
#include "modules/ModuleTypes.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TextQt.h"

namespace modules {

using editors::RowPart;
using namespace touchdef;

namespace {

// One set of hooks for the whole program, made on first use. SetTouchScreenHooks replaces it, and
// each window copies it when constructed, so a replacement reaches only windows built afterwards.
TouchScreenHooks& ProgramHooks() {
  static TouchScreenHooks hooks;
  return hooks;
}

// Each of the four values goes through ui::Px on its own, so width and height are converted as
// lengths, not as right and bottom edges.
QRect PixelRect(const Box& b) { return {ui::Px(b.left), ui::Px(b.top), ui::Px(b.width), ui::Px(b.height)}; }

// A key button in the graphical style: its back colour, the key picture above the caption
// (white being transparent), and the caption's font flags.
class KeyWidget : public QPushButton {
 public:
  // Strong focus lets a key take the focus by Tab or click, which paintEvent then shows as the
  // ring.
  explicit KeyWidget(QWidget* parent) : QPushButton(parent) { setFocusPolicy(Qt::StrongFocus); }
  // The whole description is kept in look_ for paintEvent, and update() repaints changes that
  // touch only the colour or the picture.
  void Show(const KeyButton& k) {
    look_ = k;
    setText(QString::fromStdString(k.Caption));
    QFont f = font();
    f.setItalic(k.FontItalic);
    f.setUnderline(k.FontUnderline);
    f.setStrikeOut(k.FontStrikethru);
    setFont(f);
    setGeometry(PixelRect({k.Left, k.Top, k.Width, k.Height}));
    setVisible(k.Visible);
    update();
  }

 protected:
  // The frame is drawn one pixel in, so its pen stays inside the widget, and it is darker while
  // pressed. The picture and one text line are centred together, and the caption goes below the
  // picture, but never lower than one line above the bottom. For a 60-pixel key, a 32-pixel
  // picture and a 14-pixel line: y = (60 - 32 - 14) / 2 = 7, and the text area starts at min(58 -
  // 14, 7 + 32) = 39.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // QRgb reads BackColor as 0xRRGGBB, and the colour is made opaque whatever the top byte holds.
    p.fillRect(r, QColor(QRgb(look_.BackColor)));
    p.setPen(isDown() ? QColor(0x40, 0x40, 0x40) : QColor(0x80, 0x80, 0x80));
    p.drawRect(r);
    QRect textArea = r;
    if (look_.Picture) {
      // Loaded once, on the first key painted with a picture, and shared by every key.
      static const QImage picture = KeyPictureImage();
      const int x = (width() - picture.width()) / 2;
      const int y = std::max(0, (height() - picture.height() - fontMetrics().height()) / 2);
      p.drawImage(x, y, picture);
      textArea.setTop(std::min(r.bottom() - fontMetrics().height(), y + picture.height()));
    }
    p.setPen(isEnabled() ? Qt::black : Qt::gray);
    p.setFont(font());
    p.drawText(textArea, Qt::AlignCenter, text());
    // The focus shows as a ring of the highlight colour inside the key's edge, as the style
    // rings every other button, on any colour the key has.
    if (hasFocus()) {
      p.setPen(QPen(palette().color(QPalette::Highlight), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(rect().adjusted(2, 2, -2, -2));
    }
  }

 private:
  KeyButton look_;
};

// The sensor row keeps names of its own for its controls, in two lines within its tab.
struct SensorRowPart {
  RowPart part;
  C::Any control;
  editors::TwipsRect rect;
};
// The first four parts share the top line (y 90) and the rest the second line (y 540).
// BuildPresetTabs adopts and places each part in table order.
const SensorRowPart kSensorRowParts[] = {
    {RowPart::CboFnc, CboSensFnc, {120, 90, 2295, 315}},
    {RowPart::CboLoad, CboSensLoad, {2460, 90, 3840, 315}},
    {RowPart::CmdNew, CmdSensNew, {6345, 90, 285, 315}},
    {RowPart::CmdEdit, CmdSensEdit, {6645, 90, 285, 315}},
    {RowPart::CboOpt, CboSensOpt, {120, 540, 2415, 315}},
    {RowPart::LblFadeIn, LblSensFadeIn, {120, 540, 420, 315}},
    {RowPart::CboFadeIn, CboSensFadeIn, {540, 540, 840, 315}},
    {RowPart::LblFadeOut, LblSensFadeOut, {1440, 540, 420, 315}},
    {RowPart::CboFadeOut, CboSensFadeOut, {1860, 540, 840, 315}},
    {RowPart::CboLvl, CboSensLvl, {2760, 540, 1155, 315}},
    {RowPart::TxtDelay, txtSensDelay, {4020, 540, 480, 315}},
    {RowPart::SpnDelay, SpnSensDelay, {4500, 540, 255, 315}},
    {RowPart::LblTotal, LblSensTotal, {4800, 540, 900, 315}},
};

}  // namespace

// The hooks are moved in, and windows already built keep the copy they took.
void SetTouchScreenHooks(TouchScreenHooks hooks) { ProgramHooks() = std::move(hooks); }

// The window's controls as the editor's logic reaches them.
class FrmTouchDef::View : public platform::QtFormControls<TouchDefView> {
 public:
  View(QWidget& form, model::Env& env) : QtFormControls(form, env.codePage) {}

  // Rows 0 and 1 are the key tab's rows and row 2 is the sensor row. The index is not checked, and
  // the rows exist only after Build.
  editors::SelectorRow& Row(int row) override { return *rows[size_t(row)]; }
  editors::FncSelector& Selector(int row) override { return rows[size_t(row)]->Selector(); }
  // The old picture is hidden before the swap. A type with no pixmap leaves the area empty, and
  // lower() keeps the picture under the type list, marks and keys that share its parent.
  void ShowModulePicture(int type, const Box& place) override {
    picture->hide();
    const QPixmap pm = ModulePixmap(type);
    picture->setPixmap(pm);
    picture->setGeometry(PixelRect(place));
    picture->setVisible(!pm.isNull());
    picture->lower();
  }
  // Marks are raised above the picture before any key is shown, so the key raised as front also
  // lies over the marks. A front outside 0 to kKeyButtons - 1, such as -1, changes no stacking.
  void ShowKeys(const KeyButtons& k, const FocusMarks& m, int front) override {
    for (int i = 0; i < kFocusMarks; ++i) {
      QWidget& mark = Widget(PnlToetsfocus[i]);
      mark.setGeometry(PixelRect(m[size_t(i)]));
      mark.setVisible(k.FocusVisible[size_t(i)]);
      mark.raise();
    }
    for (int i = 0; i < kKeyButtons; ++i) keys[size_t(i)]->Show(k.Toets[size_t(i)]);
    if (front >= 0 && front < kKeyButtons) keys[size_t(front)]->raise();
  }
  // While OkClicked checks the focused field, the logic is told the focus is bound for OK, as it
  // would be after a mouse click on OK.
  C::Any FocusTarget() const override { return okPending ? C::Any(CmdOK) : QtFormControls::FocusTarget(); }

  std::array<editors::FncSelectorRow*, 3> rows{};
  std::array<KeyWidget*, kKeyButtons> keys{};
  QLabel* picture = nullptr;
  bool okPending = false;
};

FrmTouchDef::FrmTouchDef(editors::FormInteractie& dispatcher, QWidget* parent, editors::ItemEditors* rowEditors)
    : EditorForm(dispatcher, parent), hooks_(ProgramHooks()) {
  // The window makes its own pair of hooks only when the program has set neither. These run the
  // touch-screen session on its own palvenSession_. If either hook is set, both are kept as given.
  if (!hooks_.open && !hooks_.ended) {
    hooks_.open = [this, &dispatcher](int curAddress, int newLd) {
      CmdPalvenClick(env_, dispatcher, palvenSession_, curAddress, newLd);
    };
    hooks_.ended = [this](bool ok, int storedType, int storedAddress) {
      EndPalvenSession(env_, palvenSession_, ok, storedType, storedAddress);
    };
  }
  // Build makes every widget through the View and Connect finds them by name, so the order must be
  // View, then Build, then Connect. Row editors default to the dispatcher.
  view_ = std::make_unique<View>(*this, env_);
  view_->NameWindow(kWindow);
  Build(rowEditors ? rowEditors : &dispatcher);
  Connect();
}

// Handlers are ended and closing_ is set before the logic goes, so nothing fired during teardown
// reaches it. editor_ is released in the body, before any member or child widget is destroyed.
FrmTouchDef::~FrmTouchDef() {
  platform::EndWindowHandlers(*this);
  closing_ = true;
  editor_.reset();
}

// A box of the module's stored texts (name, engravings, comment, zone names, ...).
QLineEdit* FrmTouchDef::StoredText(QWidget* parent, C::Text box, int limit) {
  auto* e = view_->Make<QLineEdit>(parent, box);
  platform::LimitStoredText(*e, env_.codePage, limit, env_.ui);
  return e;
}

// The module's data.
QWidget* FrmTouchDef::BuildData() {
  View& v = *view_;
  auto* data = v.Make<QGroupBox>(this, fraTPdata);
  auto* grid = new QGridLayout(data);
  const auto row = [&](int r, QWidget* label, QWidget* field) {
    if (label) grid->addWidget(label, r, 0);
    grid->addWidget(field, r, 1);
  };
  // Column 0 holds labels and column 1 holds fields. The address box takes a limit of 3 and the
  // name a limit of 50.
  row(0, v.Make<QLabel>(data, LblAddress), StoredText(data, TxtAddress, 3));
  row(1, v.Make<QLabel>(data, LblName), StoredText(data, TxtName, 50));
  row(2, v.Make<QLabel>(data, LblAudiozone), v.Make<QComboBox>(data, CboAudioZone));
  // The sensor list of the remote control stands under its own caption, at the same place.
  grid->addWidget(v.Make<QLabel>(data, LblCentral), 3, 0);
  row(3, v.Make<QLabel>(data, LblTempZone), v.Make<QComboBox>(data, CboTempZone));
  grid->addWidget(v.Make<QCheckBox>(data, ChkIR), 4, 0, 1, 2);
  grid->addWidget(v.Make<QCheckBox>(data, ChkBzr), 5, 0, 1, 2);
  // The ID code takes the digits 1 to 9 alone, typed or pasted, so the box shows what OK stores.
  auto* idCode = v.Make<QLineEdit>(data, TxtFonva);
  platform::LimitStoredText(*idCode, env_.codePage, 6, env_.ui, IdCodeCharacter);
  row(6, v.Make<QLabel>(data, LblFonva), idCode);
  // Row 7, below the last field, takes the spare height so the rows stay at the top, and column 1
  // takes the spare width.
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(1, 1);
  data->setMinimumWidth(380);
  return data;
}

// The module picture with its type list, focus marks and keys, placed in pixels.
QWidget* FrmTouchDef::BuildPicture() {
  View& v = *view_;
  auto* types = v.Make<QGroupBox>(this, FraTypes);
  auto* pic = v.Make<QWidget>(types, PicFoto);
  // A fixed size in pixels, so the absolute places of the type list, marks and keys, converted by
  // PixelRect, stay valid.
  pic->setFixedSize(kPicFotoWidthPx, kPicFotoHeightPx);
  (new QVBoxLayout(types))->addWidget(pic);
  // Made first, so later siblings lie above it. It stays hidden until ShowModulePicture.
  v.picture = v.Make<QLabel>(pic, picTouchP);
  v.picture->hide();
  v.Make<QComboBox>(pic, CboTypes)->setGeometry(PixelRect(CboTypesBox()));
  for (int m = 0; m < kFocusMarks; ++m) {
    auto* mark = v.Make<QFrame>(pic, PnlToetsfocus[m]);
    mark->setFrameShape(QFrame::Box);
    // Clicks pass through a mark to the key under it.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->hide();
  }
  for (int k = 0; k < kKeyButtons; ++k) {
    v.keys[size_t(k)] = v.Make<KeyWidget>(pic, Toets[k]);
    v.keys[size_t(k)]->hide();
  }
  auto* keyPicture = v.Make<QLabel>(pic, PicToets);
  keyPicture->setPixmap(QPixmap::fromImage(KeyPictureImage()));
  keyPicture->hide();
  return types;
}

// The key tab: the short and long press rows over the key's options.
void FrmTouchDef::BuildKeyTab(QWidget* tab, editors::ItemEditors* rowEditors) {
  View& v = *view_;
  auto* keyLayout = new QVBoxLayout(tab);
  for (int r = 0; r < 2; ++r) {
    auto* frame = v.Make<QGroupBox>(tab, FrmFnc[r]);
    frame->setMinimumSize(ui::Px(editors::kFncRowRight) + 8, 52);  // the whole row, to its total
    // Row r of the logic. Its New and Edit buttons are registered under CmdNew[r] and CmdEdit[r]
    // so the logic can reach them by name.
    auto* row = new editors::FncSelectorRow(env_, *frame, r, 330, rowEditors);
    v.Adopt(static_cast<QPushButton*>(row->Control(RowPart::CmdNew)), CmdNew[r]);
    v.Adopt(static_cast<QPushButton*>(row->Control(RowPart::CmdEdit)), CmdEdit[r]);
    v.rows[size_t(r)] = row;
    keyLayout->addWidget(frame);
  }
  // The options take all the spare height below the two rows.
  keyLayout->addLayout(BuildKeyOptions(tab), 1);
}

// The key's options, engravings, comment, alarm code and touch-screen button, side by side.
QLayout* FrmTouchDef::BuildKeyOptions(QWidget* tab) {
  View& v = *view_;
  auto* options = new QHBoxLayout;
  auto* button = v.Make<QGroupBox>(tab, FrmButton);
  auto* buttonLayout = new QVBoxLayout(button);
  for (C::Check c : {ChkBiStable, ChkInvert, ChkFuncBut, ChkFuncRC})
    buttonLayout->addWidget(v.Make<QCheckBox>(button, c));
  auto* engraving = v.Make<QGroupBox>(tab, FrmEngraving);
  auto* engravingLayout = new QVBoxLayout(engraving);
  engravingLayout->addWidget(StoredText(engraving, TxtFuncEngrTOP, 7));
  engravingLayout->addWidget(StoredText(engraving, TxtFuncEngrDOWN, 7));
  engravingLayout->addStretch();
  auto* info = v.Make<QGroupBox>(tab, FrmInfo);
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->addWidget(StoredText(info, TxtFuncComment, 50));
  infoLayout->addStretch();
  auto* sec = v.Make<QGroupBox>(tab, FrmSec);
  auto* secLayout = new QGridLayout(sec);
  secLayout->addWidget(v.Make<QLabel>(sec, LblSecNr), 0, 0);
  secLayout->addWidget(v.Make<QComboBox>(sec, CboGalaxy), 0, 1);
  secLayout->addWidget(v.Make<QLabel>(sec, LblSecName), 1, 0);
  secLayout->addWidget(StoredText(sec, TxtSec, 16), 1, 1);
  secLayout->setRowStretch(2, 1);
  // Qualified, so the control name is taken here rather than the class modules::FrmPalven.
  auto* palven = v.Make<QGroupBox>(tab, touchdef::FrmPalven);
  auto* palvenLayout = new QVBoxLayout(palven);
  palvenLayout->addWidget(v.Make<QPushButton>(palven, CmdPalven));
  palvenLayout->addStretch();
  // The comment group takes twice the share of spare width that each other group takes.
  for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(engraving), static_cast<QWidget*>(info),
                     static_cast<QWidget*>(sec), static_cast<QWidget*>(palven)})
    options->addWidget(w, w == info ? 2 : 1);
  return options;
}

// The sensor tab: the sensor, its presets and its regulation.
void FrmTouchDef::BuildSensorTab(QWidget* tab, editors::ItemEditors* rowEditors) {
  View& v = *view_;
  auto* sensorLayout = new QVBoxLayout(tab);
  auto* frame1 = v.Make<QFrame>(tab, Frame1);
  auto* f1 = new QGridLayout(frame1);
  f1->setContentsMargins(0, 0, 0, 0);
  f1->addWidget(v.Make<QLabel>(frame1, LblSensorType), 0, 0);
  f1->addWidget(v.Make<QComboBox>(frame1, CboSens), 0, 1);
  f1->addWidget(v.Make<QLabel>(frame1, LblSensorName), 0, 2);
  f1->addWidget(StoredText(frame1, TxtSensorName, 16), 0, 3);
  f1->addWidget(v.Make<QLabel>(frame1, LblCompensatie), 0, 4);
  f1->addWidget(v.Make<QLineEdit>(frame1, TxtCompensatie), 0, 5);
  auto* spinComp = v.Make<platform::UpDown>(frame1, SpnCompensatie);
  spinComp->setFixedSize(17, 22);
  f1->addWidget(spinComp, 0, 6);
  f1->setColumnStretch(3, 1);
  sensorLayout->addWidget(frame1);
  auto* prop = v.Make<QGroupBox>(tab, FrmSensProp);
  auto* propLayout = new QHBoxLayout(prop);
  // The presets take one third of the width and the preset tabs two thirds.
  propLayout->addWidget(BuildPresets(prop), 1);
  propLayout->addWidget(BuildPresetTabs(prop, rowEditors), 2);
  sensorLayout->addWidget(prop, 1);
  // Must follow BuildPresets and BuildPresetTabs, since it finds those widgets by name.
  KeepSensorPlaces();
}

// The tab keeps one layout for every sensor state: what a sensor kind hides keeps its place,
// so the rows stay where the user clicked and the window keeps its size.
void FrmTouchDef::KeepSensorPlaces() {
  View& v = *view_;
  std::vector<C::Any> kept = {FrmSensProp, FrmPresets, TxtCompensatie, LblCompensatie, SpnCompensatie};
  for (int i = 0; i < TxtPreset.Count(); ++i)
    kept.insert(kept.end(), {LblPreset[i], TxtPreset[i], SpnPreset[i], LblCoolPreset[i]});
  for (C::Any c : kept) {
    QWidget& w = v.Widget(c);
    QSizePolicy policy = w.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w.setSizePolicy(policy);
  }
}

QWidget* FrmTouchDef::BuildPresets(QWidget* parent) {
  View& v = *view_;
  auto* presets = v.Make<QFrame>(parent, FrmPresets);
  auto* presetGrid = new QGridLayout(presets);
  for (int i = 0; i < TxtPreset.Count(); ++i) {
    presetGrid->addWidget(v.Make<QLabel>(presets, LblPreset[i]), i, 0);
    presetGrid->addWidget(v.Make<QLineEdit>(presets, TxtPreset[i]), i, 1);
    auto* spin = v.Make<platform::UpDown>(presets, SpnPreset[i]);
    spin->setFixedSize(17, 22);
    presetGrid->addWidget(spin, i, 2);
    presetGrid->addWidget(v.Make<QLabel>(presets, LblCoolPreset[i]), i, 3);
  }
  presetGrid->setRowStretch(4, 1);
  return presets;
}

// Heating and cooling, each a mode and its three outputs; the light sensor's row; an empty page.
QWidget* FrmTouchDef::BuildPresetTabs(QWidget* parent, editors::ItemEditors* rowEditors) {
  View& v = *view_;
  auto* tabPreset = v.Make<QTabWidget>(parent, TabPreset);
  // One page per mode list. Each page has its mode in row 0 and its three outputs below.
  for (int c = 0; c < CmbRegel.Count(); ++c) {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->addWidget(v.Make<QLabel>(page, LblRegel[c]), 0, 0);
    g->addWidget(v.Make<QComboBox>(page, CmbRegel[c]), 0, 1);
    const C::Lists lists[] = {CmbRegelA, CmbRegelB, CmbRegelC};
    const C::Labels labels[] = {LblRegelA, LblRegelB, LblRegelC};
    for (int o = 0; o < 3; ++o) {
      // Output o puts its label on row 1 + 2o and its list on row 2 + 2o, so rows 1-2, 3-4 and 5-6
      // are used and row 7 is left to take the spare height.
      g->addWidget(v.Make<QLabel>(page, labels[o][c]), 1 + 2 * o, 0, 1, 2);
      g->addWidget(v.Make<QComboBox>(page, lists[o][c]), 2 + 2 * o, 0, 1, 2);
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(7, 1);
    tabPreset->addTab(page, QString());
  }
  auto* light = new QWidget;
  // The minimum size gives the page room for the sensor row's parts, which are placed by
  // SetGeometry.
  light->setMinimumSize(460, 60);
  tabPreset->addTab(light, QString());
  tabPreset->addTab(new QWidget, QString());
  // Row 2 of View. Each part is re-registered under its sensor name and moved to its place from
  // kSensorRowParts.
  auto* sensRow = new editors::FncSelectorRow(env_, *light, 2, 90, rowEditors);
  v.rows[2] = sensRow;
  for (const SensorRowPart& p : kSensorRowParts) {
    v.Adopt(sensRow->Control(p.part), p.control);
    sensRow->SetGeometry(p.part, p.rect);
  }
  return tabPreset;
}

// The audio tab.
void FrmTouchDef::BuildAudioTab(QWidget* tab) {
  View& v = *view_;
  auto* audioColumn = new QVBoxLayout(tab);
  auto* audioLayout = new QHBoxLayout;
  audioColumn->addLayout(audioLayout);
  // The stretch under the row keeps the two groups at the top of the tab.
  audioColumn->addStretch(1);
  auto* audName = v.Make<QGroupBox>(tab, LblAudName);
  auto* audNameLayout = new QVBoxLayout(audName);
  audNameLayout->addWidget(StoredText(audName, TxtAudName, 16));
  audNameLayout->addStretch();
  auto* extra = v.Make<QGroupBox>(tab, FrmAudExtra);
  auto* extraLayout = new QHBoxLayout(extra);
  extraLayout->addWidget(v.Make<QLabel>(extra, LblAudSystem));
  extraLayout->addWidget(v.Make<QComboBox>(extra, CboAudSystem), 1);
  audioLayout->addWidget(audName, 1);
  audioLayout->addWidget(extra, 1);
  audioLayout->addStretch(1);
}

// Lists as wide as their place, not as their longest entry; value fields as wide as a value.
void FrmTouchDef::SizeFields() {
  View& v = *view_;
  // Covers every combo box in the window, the rows' lists included, so this must run after all
  // tabs are built.
  for (QComboBox* c : findChildren<QComboBox*>()) {
    // Width comes from a count of characters, not from the longest entry: 22 for the sensor list,
    // 16 for CboGalaxy and 8 for all others.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(c == &v.Widget(CboSens) ? 22 : c == &v.Widget(CboGalaxy) ? 16 : 8);
  }
  for (int i = 0; i < TxtPreset.Count(); ++i) v.Widget(TxtPreset[i]).setMinimumWidth(80);
  v.Widget(TxtCompensatie).setMinimumWidth(80);
}

void FrmTouchDef::Build(editors::ItemEditors* rowEditors) {
  View& v = *view_;
  QWidget* data = BuildData();
  QWidget* types = BuildPicture();
  auto* tabs = v.Make<QTabWidget>(this, TabProp);
  auto* keyTab = new QWidget;
  auto* sensorTab = new QWidget;
  auto* audioTab = new QWidget;
  tabs->addTab(keyTab, QString());
  tabs->addTab(sensorTab, QString());
  tabs->addTab(audioTab, QString());
  BuildKeyTab(keyTab, rowEditors);
  BuildSensorTab(sensorTab, rowEditors);
  BuildAudioTab(audioTab);

  auto* ok = v.Make<QPushButton>(this, CmdOK);
  // As the default button, OK is pressed by Enter in a field, which runs OkClicked.
  ok->setDefault(true);
  auto* cancel = v.Make<QPushButton>(this, CmdCancel);
  auto* top = new QHBoxLayout;
  top->addWidget(data, 1);
  top->addWidget(types);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // Runs after all three tabs are built, so SizeFields finds every list.
  SizeFields();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(tabs, 1);
  layout->addLayout(buttons);
}

namespace {
using Handler = void (TouchDefEditor::*)();
}  // namespace

// Every handler goes to the logic once it exists, and none while the window closes.
std::function<void()> FrmTouchDef::Call(Handler h) {
  // editor_ and closing_ are read when the signal fires, not when it is connected, so signals that
  // come before Load has made the logic are dropped.
  return [this, h] {
    if (editor_ && !closing_) (editor_.get()->*h)();
  };
}

void FrmTouchDef::Connect() {
  ConnectLists();
  ConnectBoxes();
  ConnectButtons();
  ConnectRows();
}

void FrmTouchDef::ConnectLists() {
  View& v = *view_;
  const auto combo = [&](C::List list, std::function<void()> h) {
    // currentIndexChanged fires for changes made by code as well as by the user, so the logic's
    // own list changes also call these handlers. The same guard as in Call applies.
    connect(&v.Widget(list), &QComboBox::currentIndexChanged, this, [this, h] {
      if (editor_ && !closing_) h();
    });
  };
  const std::pair<C::List, Handler> lists[] = {
      {CboTypes, &TouchDefEditor::CboTypes_Click},         {CboSens, &TouchDefEditor::CboSens_Click},
      {CboGalaxy, &TouchDefEditor::CboGalaxy_Click},       {CboAudSystem, &TouchDefEditor::CboAudSystem_Click},
      {CboAudioZone, &TouchDefEditor::CboAudioZone_Click}, {CboTempZone, &TouchDefEditor::CboTempZone_Click},
  };
  for (const auto& [list, h] : lists) combo(list, Call(h));
  for (int c = 0; c < CmbRegel.Count(); ++c) {
    // The mode and output lists call the logic directly and rely on the guard in combo.
    combo(CmbRegel[c], [this, c] { editor_->CmbRegel_Change(c); });
    const C::Lists outputs[] = {CmbRegelA, CmbRegelB, CmbRegelC};
    for (int o = 0; o < 3; ++o) combo(outputs[o][c], [this, c, o] { editor_->CmbRegelOutput_Click(c, o); });
  }
}

// The check boxes, and the text boxes: their handlers react to the user's edits only.
void FrmTouchDef::ConnectBoxes() {
  View& v = *view_;
  const std::pair<C::Check, Handler> checks[] = {
      {ChkBiStable, &TouchDefEditor::ChkBiStable_Click},
      {ChkInvert, &TouchDefEditor::ChkInvert_Click},
      {ChkFuncBut, &TouchDefEditor::ChkFuncBut_Click},
      {ChkFuncRC, &TouchDefEditor::ChkFuncRC_Click},
      {ChkIR, &TouchDefEditor::ChkIR_Click},
      {ChkBzr, &TouchDefEditor::ChkBzr_Click},
  };
  // toggled is also sent when code calls setChecked, so unlike the text handlers, the check
  // handlers also run for the logic's own changes.
  for (const auto& [box, h] : checks) connect(&v.Widget(box), &QAbstractButton::toggled, this, Call(h));
  const std::pair<C::Text, Handler> texts[] = {
      {TxtFuncEngrTOP, &TouchDefEditor::TxtFuncEngrTOP_Change},
      {TxtFuncEngrDOWN, &TouchDefEditor::TxtFuncEngrDOWN_Change},
      {TxtFuncComment, &TouchDefEditor::TxtFuncComment_Change},
      {TxtSensorName, &TouchDefEditor::TxtSensorName_Change},
      {TxtSec, &TouchDefEditor::TxtSec_Change},
      {TxtAudName, &TouchDefEditor::TxtAudName_Change},
      {TxtFonva, &TouchDefEditor::TxtFonva_Change},
  };
  for (const auto& [box, h] : texts) connect(&v.Widget<QLineEdit>(box), &QLineEdit::textEdited, this, Call(h));
  // Each field the logic checks on leaving gets its focus-out through eventFilter.
  for (C::Any box : LeftFields()) v.Widget(box).installEventFilter(this);
}

// The spinners, the keys, the touch-screen button, Alt+S, OK and Cancel.
void FrmTouchDef::ConnectButtons() {
  View& v = *view_;
  // Spinner clicks are dropped until Load has made the logic. Up calls the step with true and down
  // with false.
  const auto spin = [&](C::Plain spinner, std::function<void(bool)> step) {
    auto& s = v.Widget<platform::UpDown>(spinner);
    connect(&s, &platform::UpDown::upClicked, this, [this, step] {
      if (editor_) step(true);
    });
    connect(&s, &platform::UpDown::downClicked, this, [this, step] {
      if (editor_) step(false);
    });
  };
  spin(SpnCompensatie, [this](bool up) { editor_->SpnCompensatie(up); });
  for (int i = 0; i < SpnPreset.Count(); ++i) spin(SpnPreset[i], [this, i](bool up) { editor_->SpnPreset(i, up); });

  for (int k = 0; k < kKeyButtons; ++k)
    connect(v.keys[size_t(k)], &QPushButton::clicked, this, [this, k] {
      if (editor_) editor_->Toets_Click(k);
    });
  connect(&v.Widget(CmdPalven), &QAbstractButton::clicked, this, Call(&TouchDefEditor::CmdPalven_Click));

  // Alt+S comes to the window before its controls.
  auto* sort = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
  sort->setContext(Qt::WindowShortcut);
  connect(sort, &QShortcut::activated, this, Call(&TouchDefEditor::SortKey));

  // OK goes through OkClicked, which checks the focused field before the base's CmdOK_Click.
  // Cancel goes straight to CmdCancel_Click.
  connect(&v.Widget(CmdOK), &QAbstractButton::clicked, this, &FrmTouchDef::OkClicked);
  connect(&v.Widget(CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
}

// The rows: the selector first, then the editor.
void FrmTouchDef::ConnectRows() {
  View& v = *view_;
  // Rows 0 and 1 pass their row number, and fade in and fade out share one handler. Parts not
  // listed, such as New and Edit, call nothing here.
  for (int r = 0; r < 2; ++r)
    v.rows[size_t(r)]->onChanged = [this, r](RowPart p) {
      if (!editor_ || closing_) return;
      if (p == RowPart::CboFnc) editor_->CboFnc_Click(r);
      else if (p == RowPart::CboLoad) editor_->CboLoad_Change(r);
      else if (p == RowPart::CboOpt) editor_->CboOpt_Change(r);
      else if (p == RowPart::CboFadeIn || p == RowPart::CboFadeOut) editor_->CboFade_Change(r);
    };
  // The sensor row has no option-list handler and reports to its own set of handlers.
  v.rows[2]->onChanged = [this](RowPart p) {
    if (!editor_ || closing_) return;
    if (p == RowPart::CboFnc) editor_->CboSensFnc_Change();
    else if (p == RowPart::CboLoad) editor_->CboSensLoad_Change();
    else if (p == RowPart::CboFadeIn || p == RowPart::CboFadeOut) editor_->CboSensFade_Change();
  };
}

void FrmTouchDef::Load() {
  // Captions are chosen with NewFnc, so NewFnc is set before Load. The buzzer check is then given
  // a caption of its own.
  ui::SetLanguage(env_, *this, Captions(env_, NewFnc));
  view_->SetCaption(ChkBzr, model::GetMsg(env_, msg::BuzzerSoundsOnIrCommand));
  TouchDefServices services;
  // The logic marks the project changed through the dispatcher's context, and it opens the
  // touch-screen editor through whichever open hook the constructor settled on.
  services.markChanged = [this] { dispatcher_.Context().SetChanged(true); };
  services.openPalven = hooks_.open;
  editor_ = std::make_unique<TouchDefEditor>(env_, *view_, services);
  // Copied before FormLoad, so FormLoad sees this window's values.
  editor_->NewLd = NewLd;
  editor_->NewFnc = NewFnc;
  editor_->Action = Action;
  editor_->FormLoad();
}

void FrmTouchDef::showEvent(QShowEvent* e) {
  EditorForm::showEvent(e);
  // FormActivate runs once, on the first show after Load. Later shows skip it because activated_
  // stays set.
  if (activated_ || !editor_) return;
  activated_ = true;
  editor_->FormActivate();
}

// The boxes whose leaving the logic checks.
std::vector<touchdef::C::Any> FrmTouchDef::LeftFields() {
  // The six named boxes and every preset box, the same set that LeaveField maps to handlers.
  std::vector<C::Any> fields = {TxtAddress, TxtName, TxtSensorName, TxtCompensatie, TxtSec, TxtAudName};
  for (int i = 0; i < TxtPreset.Count(); ++i) fields.push_back(TxtPreset[i]);
  return fields;
}

void FrmTouchDef::LeaveField(QObject* field) {
  if (!editor_ || closing_) return;
  // The widget is mapped back to its control name, and a name matching no branch is ignored. A
  // preset passes the index taken from its name.
  const C::Any c = view_->ControlOf(qobject_cast<QWidget*>(field));
  if (c == TxtAddress) editor_->TxtAddress_LostFocus();
  else if (c == TxtName) editor_->TxtName_LostFocus();
  else if (c == TxtSensorName) editor_->TxtSensorName_LostFocus();
  else if (c == TxtCompensatie) editor_->TxtCompensatie_LostFocus();
  else if (c == TxtSec) editor_->TxtSec_LostFocus();
  else if (c == TxtAudName) editor_->TxtAudName_LostFocus();
  else if (c.In(TxtPreset)) editor_->TxtPreset_LostFocus(c.Name().index);
}

bool FrmTouchDef::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // A box or menu over the window takes no focus from its field.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Any other focus-out, such as Tab, a click elsewhere or a click on OK, runs the field's
    // check. The event is always passed on to the base.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) LeaveField(watched);
  }
  return EditorForm::eventFilter(watched, event);
}

void FrmTouchDef::OkClicked() {
  // OK pressed with Enter leaves the focus in its field: that field is checked first, as on
  // its way to OK.
  view_->okPending = true;
  // Only a line edit inside this window is checked. After a mouse click, OK already holds the
  // focus and the field was checked on its focus-out, so nothing runs twice. With Enter, the focus
  // is still in the field, so its check runs here.
  if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f) && qobject_cast<QLineEdit*>(f)) LeaveField(f);
  view_->okPending = false;
  CmdOK_Click();
}

// Returns false while Load has not yet made the logic.
bool FrmTouchDef::CheckInput() { return editor_ && editor_->CheckOk(); }

void FrmTouchDef::WriteRecord() { editor_->StoreOk(); }

void FrmTouchDef::done(int r) {
  // closing_ is set first, so this body runs once and handlers fired by Cancel or the hook are
  // dropped. The base done runs every time.
  if (!closing_ && editor_) {
    closing_ = true;
    const bool ok = r == QDialog::Accepted;
    if (!ok) editor_->Cancel();
    // When accepted, the module is read at the logic's current address, and otherwise at NewLd.
    // at() throws for an address outside Modules. For address 5, the type is that of Modules[5].
    const int address = ok ? editor_->CurAddress() : NewLd;
    const int type = env_.prj.Modules.at(size_t(address)).Type;
    // The ended hook receives the outcome with the module's type and address, whether it ends the
    // program's session or the window's own.
    if (hooks_.ended) hooks_.ended(ok, type, address);
  }
  EditorForm::done(r);
}

// Row editors that are also a FormInteractie serve as the dispatcher. Otherwise a local one is
// made for this call.
bool ShowInputModuleEditor(ui::AppContext& ctx, editors::ItemEditors* editors, int newFnc, int newLd, QWidget* parent) {
  // The window needs a dispatcher for its result; the program's serves when there is one.
  auto* dispatcher = dynamic_cast<editors::FormInteractie*>(editors);
  // Declared before the form, so the form is destroyed first, while the dispatcher it refers to
  // still exists.
  std::unique_ptr<editors::FormInteractie> own;
  if (!dispatcher) {
    own = std::make_unique<editors::FormInteractie>(ctx, parent);
    dispatcher = own.get();
  }
  FrmTouchDef form(*dispatcher, parent, editors);
  QCoreApplication::processEvents();
  // Both values are narrowed to 16 bits and set before Load, which reads them.
  form.NewFnc = int16_t(newFnc);
  QCoreApplication::processEvents();
  form.NewLd = int16_t(newLd);
  QCoreApplication::processEvents();
  form.Load();
  platform::ShowModal(form);
  // The result is read after the modal loop ends and before own releases a local dispatcher.
  return dispatcher->EditResult;
}

}  // namespace modules
