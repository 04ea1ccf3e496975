#include "modules/FrmTouchDef.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

#include "ui/SetLanguage.h"
#include "ui/Twips.h"
#include "editors/FncSelectorRow.h"
#include "model/Messages.h"
#include "modules/KeyPictureQt.h"
#include "modules/ModulePicturesQt.h"
#include "modules/ModuleTypes.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TextQt.h"

namespace modules {

using editors::RowPart;

namespace {

TouchScreenHooks& ProgramHooks() {
  static TouchScreenHooks hooks;
  return hooks;
}

QString Indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

QRect PixelRect(const Box& b) { return {ui::Px(b.left), ui::Px(b.top), ui::Px(b.width), ui::Px(b.height)}; }

// A key button in the graphical style: its back colour, the key picture above the caption
// (white being transparent), and the caption's font flags.
class KeyWidget : public QPushButton {
 public:
  explicit KeyWidget(QWidget* parent) : QPushButton(parent) { setFocusPolicy(Qt::StrongFocus); }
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
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(QRgb(look_.BackColor)));
    p.setPen(isDown() ? QColor(0x40, 0x40, 0x40) : QColor(0x80, 0x80, 0x80));
    p.drawRect(r);
    QRect textArea = r;
    if (look_.Picture) {
      static const QImage picture = KeyPictureImage();
      const int x = (width() - picture.width()) / 2;
      const int y = std::max(0, (height() - picture.height() - fontMetrics().height()) / 2);
      p.drawImage(x, y, picture);
      textArea.setTop(std::min(r.bottom() - fontMetrics().height(), y + picture.height()));
    }
    p.setPen(isEnabled() ? Qt::black : Qt::gray);
    p.setFont(font());
    p.drawText(textArea, Qt::AlignCenter, text());
  }

 private:
  KeyButton look_;
};

}  // namespace

void SetTouchScreenHooks(TouchScreenHooks hooks) { ProgramHooks() = std::move(hooks); }

// The window's controls as the editor's logic reaches them, by name.
class FrmTouchDef::View : public TouchDefView {
 public:
  View(QWidget& form, model::Env& env) : form_(form), env_(env) {}

  platform::ListControl& List(const std::string& name) override {
    auto f = lists_.find(name);
    if (f == lists_.end())
      f = lists_.emplace(name, std::make_unique<platform::ComboList>(*Get<QComboBox>(name), env_.codePage)).first;
    return *f->second;
  }
  platform::ValueField& Field(const std::string& name) override {
    auto f = fields_.find(name);
    if (f == fields_.end())
      f = fields_.emplace(name, std::make_unique<platform::LineField>(*Get<QLineEdit>(name), env_.codePage)).first;
    return *f->second;
  }
  editors::SelectorRow& Row(int row) override { return *rows[size_t(row)]; }
  editors::FncSelector& Selector(int row) override { return rows[size_t(row)]->Selector(); }
  std::string Text(const std::string& name) const override {
    return platform::FromQt(env_.codePage, Get<QLineEdit>(name)->text());
  }
  void SetText(const std::string& name, const std::string& text) override {
    Get<QLineEdit>(name)->setText(platform::ToQt(env_.codePage, text));
  }
  bool Checked(const std::string& name) const override { return Get<QCheckBox>(name)->isChecked(); }
  void SetChecked(const std::string& name, bool checked) override { Get<QCheckBox>(name)->setChecked(checked); }
  void SetVisible(const std::string& name, bool visible) override { Get<QWidget>(name)->setVisible(visible); }
  void SetEnabled(const std::string& name, bool enabled) override { Get<QWidget>(name)->setEnabled(enabled); }
  void SetCaption(const std::string& name, const std::string& text) override {
    const QString t = platform::ToQt(env_.codePage, text);
    QWidget* w = Get<QWidget>(name);
    if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
  }
  void SetToolTip(const std::string& name, const std::string& text) override {
    Get<QWidget>(name)->setToolTip(platform::ToQt(env_.codePage, text));
  }
  // A hidden tab is disabled as well: Ctrl+Tab and the tab bar's keys pass over disabled tabs
  // only, and what a hidden tab holds does not belong to the module's type.
  void SetTabVisible(const std::string& tabs, int tab, bool visible) override {
    auto* t = Get<QTabWidget>(tabs);
    t->setTabEnabled(tab, visible);
    t->setTabVisible(tab, visible);
  }
  void SelectTab(const std::string& tabs, int tab) override { Get<QTabWidget>(tabs)->setCurrentIndex(tab); }
  int SelectedTab(const std::string& tabs) const override { return Get<QTabWidget>(tabs)->currentIndex(); }
  void SetTabCaption(const std::string& tabs, int tab, const std::string& text) override {
    Get<QTabWidget>(tabs)->setTabText(tab, platform::ToQt(env_.codePage, text));
  }
  void ShowModulePicture(int type, const Box& place) override {
    picture->hide();
    const QPixmap pm = ModulePixmap(type);
    picture->setPixmap(pm);
    picture->setGeometry(PixelRect(place));
    picture->setVisible(!pm.isNull());
    picture->lower();
  }
  void ShowKeys(const KeyButtons& k, const FocusMarks& m, int front) override {
    for (int i = 0; i < kFocusMarks; ++i) {
      marks[size_t(i)]->setGeometry(PixelRect(m[size_t(i)]));
      marks[size_t(i)]->setVisible(k.FocusVisible[size_t(i)]);
      marks[size_t(i)]->raise();
    }
    for (int i = 0; i < kKeyButtons; ++i) keys[size_t(i)]->Show(k.Toets[size_t(i)]);
    if (front >= 0 && front < kKeyButtons) keys[size_t(front)]->raise();
  }
  std::string FocusTarget() const override {
    if (okPending) return "CmdOK";
    QWidget* w = QApplication::focusWidget();
    return w && form_.isAncestorOf(w) ? w->objectName().toStdString() : std::string();
  }
  void Focus(const std::string& name) override {
    auto* e = Get<QLineEdit>(name);
    e->setFocus();
    e->selectAll();
  }

  template <class W>
  W* Get(const std::string& name) const {
    W* w = form_.findChild<W*>(QString::fromStdString(name));
    Q_ASSERT(w);
    return w;
  }

  std::array<editors::FncSelectorRow*, 3> rows{};
  std::array<KeyWidget*, kKeyButtons> keys{};
  std::array<QFrame*, kFocusMarks> marks{};
  QLabel* picture = nullptr;
  bool okPending = false;

 private:
  QWidget& form_;
  model::Env& env_;
  std::map<std::string, std::unique_ptr<platform::ComboList>> lists_;
  std::map<std::string, std::unique_ptr<platform::LineField>> fields_;
};

namespace {

template <class W>
W* Make(QWidget* parent, const QString& name) {
  auto* w = new W(parent);
  w->setObjectName(name);
  return w;
}

// A box of the module's stored texts (name, engravings, comment, zone names, ...).
QLineEdit* Edit(const model::Env& env, QWidget* parent, const QString& name, int limit) {
  auto* e = Make<QLineEdit>(parent, name);
  platform::LimitStoredText(*e, env.codePage, limit, env.ui);
  return e;
}

}  // namespace

FrmTouchDef::FrmTouchDef(editors::FormInteractie& dispatcher, QWidget* parent, editors::ItemEditors* rowEditors)
    : EditorForm(dispatcher, parent), hooks_(ProgramHooks()) {
  if (!hooks_.open && !hooks_.ended) {
    hooks_.open = [this, &dispatcher](int curAddress, int newLd) {
      CmdPalvenClick(env_, dispatcher, palvenSession_, curAddress, newLd);
    };
    hooks_.ended = [this](bool ok, int storedType, int storedAddress) {
      EndPalvenSession(env_, palvenSession_, ok, storedType, storedAddress);
    };
  }
  setObjectName("FrmTouchDef");
  view_ = std::make_unique<View>(*this, env_);
  Build(rowEditors ? rowEditors : &dispatcher);
  Connect();
}

FrmTouchDef::~FrmTouchDef() {
  platform::EndWindowHandlers(*this);
  closing_ = true;
  editor_.reset();
}

void FrmTouchDef::Build(editors::ItemEditors* rowEditors) {
  // The module's data.
  auto* data = Make<QGroupBox>(this, "fraTPdata");
  auto* grid = new QGridLayout(data);
  const auto row = [&](int r, QWidget* label, QWidget* field) {
    if (label) grid->addWidget(label, r, 0);
    grid->addWidget(field, r, 1);
  };
  row(0, Make<QLabel>(data, "LblAddress"), Edit(env_, data, "TxtAddress", 3));
  row(1, Make<QLabel>(data, "LblName"), Edit(env_, data, "TxtName", 50));
  row(2, Make<QLabel>(data, "LblAudiozone"), Make<QComboBox>(data, "CboAudioZone"));
  // The sensor list of the remote control stands under its own caption, at the same place.
  grid->addWidget(Make<QLabel>(data, "LblCentral"), 3, 0);
  row(3, Make<QLabel>(data, "LblTempZone"), Make<QComboBox>(data, "CboTempZone"));
  grid->addWidget(Make<QCheckBox>(data, "ChkIR"), 4, 0, 1, 2);
  grid->addWidget(Make<QCheckBox>(data, "ChkBzr"), 5, 0, 1, 2);
  row(6, Make<QLabel>(data, "LblFonva"), Edit(env_, data, "TxtFonva", 6));
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(1, 1);
  data->setMinimumWidth(380);

  // The module picture with its keys, placed in pixels.
  auto* types = Make<QGroupBox>(this, "FraTypes");
  auto* pic = Make<QWidget>(types, "PicFoto");
  pic->setFixedSize(kPicFotoWidthPx, kPicFotoHeightPx);
  (new QVBoxLayout(types))->addWidget(pic);
  view_->picture = Make<QLabel>(pic, "picTouchP");
  view_->picture->hide();
  auto* cbo = Make<QComboBox>(pic, "CboTypes");
  cbo->setGeometry(PixelRect(CboTypesBox()));
  for (int m = 0; m < kFocusMarks; ++m) {
    auto* mark = Make<QFrame>(pic, Indexed("PnlToetsfocus", m));
    mark->setFrameShape(QFrame::Box);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->hide();
    view_->marks[size_t(m)] = mark;
  }
  for (int k = 0; k < kKeyButtons; ++k) {
    auto* key = new KeyWidget(pic);
    key->setObjectName(Indexed("Toets", k));
    key->hide();
    view_->keys[size_t(k)] = key;
  }
  auto* keyPicture = Make<QLabel>(pic, "PicToets");
  keyPicture->setPixmap(QPixmap::fromImage(KeyPictureImage()));
  keyPicture->hide();

  // The tabs.
  auto* tabs = Make<QTabWidget>(this, "TabProp");
  auto* keyTab = new QWidget;
  auto* sensorTab = new QWidget;
  auto* audioTab = new QWidget;
  tabs->addTab(keyTab, QString());
  tabs->addTab(sensorTab, QString());
  tabs->addTab(audioTab, QString());

  auto* keyLayout = new QVBoxLayout(keyTab);
  for (int r = 0; r < 2; ++r) {
    auto* frame = Make<QGroupBox>(keyTab, Indexed("FrmFnc", r));
    frame->setMinimumSize(ui::Px(editors::kFncRowRight) + 8, 52);  // the whole row, to its total
    view_->rows[size_t(r)] = new editors::FncSelectorRow(env_, *frame, r, 330, rowEditors);
    keyLayout->addWidget(frame);
  }
  auto* options = new QHBoxLayout;
  auto* button = Make<QGroupBox>(keyTab, "FrmButton");
  auto* buttonLayout = new QVBoxLayout(button);
  for (const char* c : {"ChkBiStable", "ChkInvert", "ChkFuncBut", "ChkFuncRC"}) buttonLayout->addWidget(Make<QCheckBox>(button, c));
  auto* engraving = Make<QGroupBox>(keyTab, "FrmEngraving");
  auto* engravingLayout = new QVBoxLayout(engraving);
  engravingLayout->addWidget(Edit(env_, engraving, "TxtFuncEngrTOP", 7));
  engravingLayout->addWidget(Edit(env_, engraving, "TxtFuncEngrDOWN", 7));
  engravingLayout->addStretch();
  auto* info = Make<QGroupBox>(keyTab, "FrmInfo");
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->addWidget(Edit(env_, info, "TxtFuncComment", 50));
  infoLayout->addStretch();
  auto* sec = Make<QGroupBox>(keyTab, "FrmSec");
  auto* secLayout = new QGridLayout(sec);
  secLayout->addWidget(Make<QLabel>(sec, "LblSecNr"), 0, 0);
  secLayout->addWidget(Make<QComboBox>(sec, "CboGalaxy"), 0, 1);
  secLayout->addWidget(Make<QLabel>(sec, "LblSecName"), 1, 0);
  secLayout->addWidget(Edit(env_, sec, "TxtSec", 16), 1, 1);
  secLayout->setRowStretch(2, 1);
  auto* palven = Make<QGroupBox>(keyTab, "FrmPalven");
  auto* palvenLayout = new QVBoxLayout(palven);
  palvenLayout->addWidget(Make<QPushButton>(palven, "CmdPalven"));
  palvenLayout->addStretch();
  for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(engraving), static_cast<QWidget*>(info),
                     static_cast<QWidget*>(sec), static_cast<QWidget*>(palven)})
    options->addWidget(w, w == info ? 2 : 1);
  keyLayout->addLayout(options, 1);

  // Sensor tab: the sensor, its properties and regulation.
  auto* sensorLayout = new QVBoxLayout(sensorTab);
  auto* frame1 = Make<QFrame>(sensorTab, "Frame1");
  auto* f1 = new QGridLayout(frame1);
  f1->setContentsMargins(0, 0, 0, 0);
  f1->addWidget(Make<QLabel>(frame1, "LblSensorType"), 0, 0);
  f1->addWidget(Make<QComboBox>(frame1, "CboSens"), 0, 1);
  f1->addWidget(Make<QLabel>(frame1, "LblSensorName"), 0, 2);
  f1->addWidget(Edit(env_, frame1, "TxtSensorName", 16), 0, 3);
  f1->addWidget(Make<QLabel>(frame1, "LblCompensatie"), 0, 4);
  f1->addWidget(Make<QLineEdit>(frame1, "TxtCompensatie"), 0, 5);
  auto* spinComp = Make<platform::UpDown>(frame1, "SpnCompensatie");
  spinComp->setFixedSize(17, 22);
  f1->addWidget(spinComp, 0, 6);
  f1->setColumnStretch(3, 1);
  sensorLayout->addWidget(frame1);
  auto* prop = Make<QGroupBox>(sensorTab, "FrmSensProp");
  auto* propLayout = new QHBoxLayout(prop);
  auto* presets = Make<QFrame>(prop, "FrmPresets");
  auto* presetGrid = new QGridLayout(presets);
  for (int i = 0; i < 4; ++i) {
    presetGrid->addWidget(Make<QLabel>(presets, Indexed("LblPreset", i)), i, 0);
    presetGrid->addWidget(Make<QLineEdit>(presets, Indexed("TxtPreset", i)), i, 1);
    auto* spin = Make<platform::UpDown>(presets, Indexed("SpnPreset", i));
    spin->setFixedSize(17, 22);
    presetGrid->addWidget(spin, i, 2);
    presetGrid->addWidget(Make<QLabel>(presets, Indexed("LblCoolPreset", i)), i, 3);
  }
  presetGrid->setRowStretch(4, 1);
  propLayout->addWidget(presets, 1);
  auto* tabPreset = Make<QTabWidget>(prop, "TabPreset");
  for (int c = 0; c < 2; ++c) {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->addWidget(Make<QLabel>(page, Indexed("LblRegel", c)), 0, 0);
    g->addWidget(Make<QComboBox>(page, Indexed("CmbRegel", c)), 0, 1);
    const char* lists[] = {"CmbRegelA", "CmbRegelB", "CmbRegelC"};
    const char* labels[] = {"LblRegelA", "LblRegelB", "LblRegelC"};
    for (int o = 0; o < 3; ++o) {
      g->addWidget(Make<QLabel>(page, Indexed(labels[o], c)), 1 + 2 * o, 0, 1, 2);
      g->addWidget(Make<QComboBox>(page, Indexed(lists[o], c)), 2 + 2 * o, 0, 1, 2);
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(7, 1);
    tabPreset->addTab(page, QString());
  }
  auto* light = new QWidget;
  light->setMinimumSize(460, 60);
  tabPreset->addTab(light, QString());
  tabPreset->addTab(new QWidget, QString());
  auto* sensRow = new editors::FncSelectorRow(env_, *light, 2, 90, rowEditors);
  view_->rows[2] = sensRow;
  // The sensor row keeps the names of its controls, in two lines within the tab.
  struct Part {
    RowPart part;
    const char* name;
    editors::TwipsRect rect;
  };
  const Part parts[] = {
      {RowPart::CboFnc, "CboSensFnc", {120, 90, 2295, 315}},       {RowPart::CboLoad, "CboSensLoad", {2460, 90, 3840, 315}},
      {RowPart::CmdNew, "CmdSensNew", {6345, 90, 285, 315}},       {RowPart::CmdEdit, "CmdSensEdit", {6645, 90, 285, 315}},
      {RowPart::CboOpt, "CboSensOpt", {120, 540, 2415, 315}},      {RowPart::LblFadeIn, "LblSensFadeIn", {120, 540, 420, 315}},
      {RowPart::CboFadeIn, "CboSensFadeIn", {540, 540, 840, 315}}, {RowPart::LblFadeOut, "LblSensFadeOut", {1440, 540, 420, 315}},
      {RowPart::CboFadeOut, "CboSensFadeOut", {1860, 540, 840, 315}},
      {RowPart::CboLvl, "CboSensLvl", {2760, 540, 1155, 315}},     {RowPart::TxtDelay, "txtSensDelay", {4020, 540, 480, 315}},
      {RowPart::SpnDelay, "SpnSensDelay", {4500, 540, 255, 315}},  {RowPart::LblTotal, "LblSensTotal", {4800, 540, 900, 315}},
  };
  for (const Part& p : parts) {
    sensRow->Control(p.part)->setObjectName(p.name);
    sensRow->SetGeometry(p.part, p.rect);
  }
  propLayout->addWidget(tabPreset, 2);
  sensorLayout->addWidget(prop, 1);
  // The tab keeps one layout for every sensor state: what a sensor kind hides keeps its place,
  // so the rows stay where the user clicked and the window keeps its size.
  for (QWidget* w : sensorTab->findChildren<QWidget*>()) {
    const QString n = w->objectName();
    if (n == "FrmSensProp" || n == "FrmPresets" || n.endsWith("Compensatie") || n.contains("Preset_")) {
      QSizePolicy policy = w->sizePolicy();
      policy.setRetainSizeWhenHidden(true);
      w->setSizePolicy(policy);
    }
  }

  // Audio tab.
  auto* audioColumn = new QVBoxLayout(audioTab);
  auto* audioLayout = new QHBoxLayout;
  audioColumn->addLayout(audioLayout);
  audioColumn->addStretch(1);
  auto* audName = Make<QGroupBox>(audioTab, "LblAudName");
  auto* audNameLayout = new QVBoxLayout(audName);
  audNameLayout->addWidget(Edit(env_, audName, "TxtAudName", 16));
  audNameLayout->addStretch();
  auto* extra = Make<QGroupBox>(audioTab, "FrmAudExtra");
  auto* extraLayout = new QHBoxLayout(extra);
  extraLayout->addWidget(Make<QLabel>(extra, "LblAudSystem"));
  extraLayout->addWidget(Make<QComboBox>(extra, "CboAudSystem"), 1);
  audioLayout->addWidget(audName, 1);
  audioLayout->addWidget(extra, 1);
  audioLayout->addStretch(1);

  auto* ok = Make<QPushButton>(this, "CmdOK");
  ok->setDefault(true);
  auto* cancel = Make<QPushButton>(this, "CmdCancel");
  auto* top = new QHBoxLayout;
  top->addWidget(data, 1);
  top->addWidget(types);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // Lists as wide as their place, not as their longest entry; value fields as wide as a value.
  for (QComboBox* c : findChildren<QComboBox*>()) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(c->objectName() == "CboSens" ? 22 : c->objectName() == "CboGalaxy" ? 16 : 8);
  }
  for (int i = 0; i < 4; ++i) view_->Get<QLineEdit>(Indexed("TxtPreset", i).toStdString())->setMinimumWidth(80);
  view_->Get<QLineEdit>("TxtCompensatie")->setMinimumWidth(80);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(tabs, 1);
  layout->addLayout(buttons);
}

void FrmTouchDef::Connect() {
  View& v = *view_;
  // Every handler goes to the logic once it exists.
  const auto call = [this](void (TouchDefEditor::*h)()) {
    return [this, h] {
      if (editor_ && !closing_) (editor_.get()->*h)();
    };
  };
  const auto combo = [&](const char* name, void (TouchDefEditor::*h)()) {
    connect(v.Get<QComboBox>(name), &QComboBox::currentIndexChanged, this, call(h));
  };
  combo("CboTypes", &TouchDefEditor::CboTypes_Click);
  combo("CboSens", &TouchDefEditor::CboSens_Click);
  combo("CboGalaxy", &TouchDefEditor::CboGalaxy_Click);
  combo("CboAudSystem", &TouchDefEditor::CboAudSystem_Click);
  combo("CboAudioZone", &TouchDefEditor::CboAudioZone_Click);
  combo("CboTempZone", &TouchDefEditor::CboTempZone_Click);
  for (int c = 0; c < 2; ++c) {
    connect(v.Get<QComboBox>(Indexed("CmbRegel", c).toStdString()), &QComboBox::currentIndexChanged, this, [this, c] {
      if (editor_ && !closing_) editor_->CmbRegel_Change(c);
    });
    const char* lists[] = {"CmbRegelA", "CmbRegelB", "CmbRegelC"};
    for (int o = 0; o < 3; ++o)
      connect(v.Get<QComboBox>(Indexed(lists[o], c).toStdString()), &QComboBox::currentIndexChanged, this,
              [this, c, o] {
                if (editor_ && !closing_) editor_->CmbRegelOutput_Click(c, o);
              });
  }
  const auto check = [&](const char* name, void (TouchDefEditor::*h)()) {
    connect(v.Get<QCheckBox>(name), &QCheckBox::toggled, this, call(h));
  };
  check("ChkBiStable", &TouchDefEditor::ChkBiStable_Click);
  check("ChkInvert", &TouchDefEditor::ChkInvert_Click);
  check("ChkFuncBut", &TouchDefEditor::ChkFuncBut_Click);
  check("ChkFuncRC", &TouchDefEditor::ChkFuncRC_Click);
  check("ChkIR", &TouchDefEditor::ChkIR_Click);
  check("ChkBzr", &TouchDefEditor::ChkBzr_Click);
  // Text handlers react to the user's edits only.
  const auto edited = [&](const char* name, void (TouchDefEditor::*h)()) {
    connect(v.Get<QLineEdit>(name), &QLineEdit::textEdited, this, call(h));
  };
  edited("TxtFuncEngrTOP", &TouchDefEditor::TxtFuncEngrTOP_Change);
  edited("TxtFuncEngrDOWN", &TouchDefEditor::TxtFuncEngrDOWN_Change);
  edited("TxtFuncComment", &TouchDefEditor::TxtFuncComment_Change);
  edited("TxtSensorName", &TouchDefEditor::TxtSensorName_Change);
  edited("TxtSec", &TouchDefEditor::TxtSec_Change);
  edited("TxtAudName", &TouchDefEditor::TxtAudName_Change);
  edited("TxtFonva", &TouchDefEditor::TxtFonva_Change);
  for (const char* name : {"TxtAddress", "TxtName", "TxtSensorName", "TxtCompensatie", "TxtSec", "TxtAudName",
                           "TxtPreset_0", "TxtPreset_1", "TxtPreset_2", "TxtPreset_3"})
    v.Get<QLineEdit>(name)->installEventFilter(this);
  v.Get<QLineEdit>("TxtFonva")->installEventFilter(this);

  const auto spin = [&](const std::string& name, std::function<void(bool)> step) {
    auto* s = v.Get<platform::UpDown>(name);
    connect(s, &platform::UpDown::upClicked, this, [this, step] {
      if (editor_) step(true);
    });
    connect(s, &platform::UpDown::downClicked, this, [this, step] {
      if (editor_) step(false);
    });
  };
  spin("SpnCompensatie", [this](bool up) { editor_->SpnCompensatie(up); });
  for (int i = 0; i < 4; ++i) spin(Indexed("SpnPreset", i).toStdString(), [this, i](bool up) { editor_->SpnPreset(i, up); });

  for (int k = 0; k < kKeyButtons; ++k)
    connect(v.keys[size_t(k)], &QPushButton::clicked, this, [this, k] {
      if (editor_) editor_->Toets_Click(k);
    });
  connect(v.Get<QPushButton>("CmdPalven"), &QPushButton::clicked, this, call(&TouchDefEditor::CmdPalven_Click));

  // The rows: the selector first, then the editor.
  for (int r = 0; r < 2; ++r)
    v.rows[size_t(r)]->onChanged = [this, r](RowPart p) {
      if (!editor_ || closing_) return;
      if (p == RowPart::CboFnc) editor_->CboFnc_Click(r);
      else if (p == RowPart::CboLoad) editor_->CboLoad_Change(r);
      else if (p == RowPart::CboOpt) editor_->CboOpt_Change(r);
      else if (p == RowPart::CboFadeIn || p == RowPart::CboFadeOut) editor_->CboFade_Change(r);
    };
  v.rows[2]->onChanged = [this](RowPart p) {
    if (!editor_ || closing_) return;
    if (p == RowPart::CboFnc) editor_->CboSensFnc_Change();
    else if (p == RowPart::CboLoad) editor_->CboSensLoad_Change();
    else if (p == RowPart::CboFadeIn || p == RowPart::CboFadeOut) editor_->CboSensFade_Change();
  };

  // Alt+S comes to the window before its controls.
  auto* sort = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
  sort->setContext(Qt::WindowShortcut);
  connect(sort, &QShortcut::activated, this, call(&TouchDefEditor::SortKey));

  connect(v.Get<QPushButton>("CmdOK"), &QPushButton::clicked, this, &FrmTouchDef::OkClicked);
  connect(v.Get<QPushButton>("CmdCancel"), &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
}

void FrmTouchDef::Load() {
  ui::SetLanguage(env_, *this);
  view_->Get<QCheckBox>("ChkBzr")->setText(platform::ToQt(env_.codePage, model::GetMsg(env_, 1850)));
  TouchDefServices services;
  services.markChanged = [this] { dispatcher_.Context().SetChanged(true); };
  services.openPalven = hooks_.open;
  editor_ = std::make_unique<TouchDefEditor>(env_, *view_, services);
  editor_->NewLd = NewLd;
  editor_->NewFnc = NewFnc;
  editor_->Action = Action;
  editor_->FormLoad();
}

void FrmTouchDef::showEvent(QShowEvent* e) {
  EditorForm::showEvent(e);
  if (activated_ || !editor_) return;
  activated_ = true;
  editor_->FormActivate();
}

void FrmTouchDef::LeaveField(QObject* field) {
  if (!editor_ || closing_) return;
  const QString n = field->objectName();
  if (n == "TxtAddress") editor_->TxtAddress_LostFocus();
  else if (n == "TxtName") editor_->TxtName_LostFocus();
  else if (n == "TxtSensorName") editor_->TxtSensorName_LostFocus();
  else if (n == "TxtCompensatie") editor_->TxtCompensatie_LostFocus();
  else if (n == "TxtSec") editor_->TxtSec_LostFocus();
  else if (n == "TxtAudName") editor_->TxtAudName_LostFocus();
  else if (n.startsWith("TxtPreset_")) editor_->TxtPreset_LostFocus(n.mid(10).toInt());
}

bool FrmTouchDef::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // A box or menu over the window takes no focus from its field.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) LeaveField(watched);
  } else if (event->type() == QEvent::KeyPress && watched->objectName() == "TxtFonva") {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (!text.isEmpty() && !IdCodeKeyAllowed(text.at(0).unicode())) {
      if (env_.ui) env_.ui->Beep();
      return true;
    }
  }
  return EditorForm::eventFilter(watched, event);
}

void FrmTouchDef::OkClicked() {
  // OK pressed with Enter leaves the focus in its field: that field is checked first, as on
  // its way to OK.
  view_->okPending = true;
  if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f) && qobject_cast<QLineEdit*>(f)) LeaveField(f);
  view_->okPending = false;
  CmdOK_Click();
}

bool FrmTouchDef::CheckInput() { return editor_ && editor_->CheckOk(); }

void FrmTouchDef::WriteRecord() { editor_->StoreOk(); }

void FrmTouchDef::done(int r) {
  if (!closing_ && editor_) {
    closing_ = true;
    const bool ok = r == QDialog::Accepted;
    if (!ok) editor_->Cancel();
    const int address = ok ? editor_->CurAddress() : NewLd;
    const int type = env_.prj.Modules.at(size_t(address)).Type;
    if (hooks_.ended) hooks_.ended(ok, type, address);
  }
  EditorForm::done(r);
}

bool ShowInputModuleEditor(ui::AppContext& ctx, editors::ItemEditors* editors, int newFnc, int newLd,
                           QWidget* parent) {
  // The window needs a dispatcher for its result; the program's serves when there is one.
  auto* dispatcher = dynamic_cast<editors::FormInteractie*>(editors);
  std::unique_ptr<editors::FormInteractie> own;
  if (!dispatcher) {
    own = std::make_unique<editors::FormInteractie>(ctx, parent);
    dispatcher = own.get();
  }
  FrmTouchDef form(*dispatcher, parent, editors);
  QCoreApplication::processEvents();
  form.NewFnc = int16_t(newFnc);
  QCoreApplication::processEvents();
  form.NewLd = int16_t(newLd);
  QCoreApplication::processEvents();
  form.Load();
  platform::ShowModal(form);
  return dispatcher->EditResult;
}

}  // namespace modules
