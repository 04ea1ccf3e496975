#include "modules/KeyLayout.h"

#include <initializer_list>

#include "ui/Twips.h"
#include "model/Codes.h"

namespace modules {

namespace {

using namespace model::itype;
using Keys = std::array<KeyButton, kKeyButtons>;

// The numbers of the layouts are pixels of the picture box (ui::Twips).
using ui::Twips;

struct Point {
  double x = 0, y = 0;
};

// Puts keys by their offsets from an origin (the picture's corner or the picture box's).
class Placer {
 public:
  Placer(Keys& keys, const Box& pic) : keys_(keys), pic_(pic) {}

  // R + (x, y): from the picture's upper-left corner.
  Point R(double x, double y) const { return {pic_.left + Twips(x), pic_.top + Twips(y)}; }
  // Absolute (x, y) in the picture box, wherever the picture stands.
  static Point Abs(double x, double y) { return {Twips(x), Twips(y)}; }
  // The top of the keys that stand below the picture.
  double Below() const { return pic_.top + pic_.height + Twips(22); }
  double Left(double x) const { return pic_.left + Twips(x); }
  double Top(double y) const { return pic_.top + Twips(y); }

  void Put(int k, Point o, double dx = 0, double dy = 0) {
    keys_[k].Left = o.x + Twips(dx);
    keys_[k].Top = o.y + Twips(dy);
  }
  void Put(int k, double left, double top) {
    keys_[k].Left = left;
    keys_[k].Top = top;
  }

  // Keys 0..5 in three columns of two rows, key 6 at the left of a third row and key 7 in its
  // column c7 (2: the middle of the row stays empty, 1: its right end).
  void ThreeRowGrid(int first, Point o, double dx, double dy, int c7) {
    for (int k = first; k < 8; ++k) {
      int col = k < 6 ? k % 3 : (k == 6 ? 0 : c7);
      int row = k < 6 ? k / 3 : 2;
      Put(k, o, col * dx, row * dy);
    }
  }
  // Eight keys filling three rows from the bottom: 0..2 the bottom row, 3..5 the middle one,
  // 6 and 7 the top one. `base` is the first of the eight buttons (0 or 8).
  void UpwardGrid(int base, Point o, double dx, double dy) {
    for (int j = 0; j < 8; ++j) {
      int col = j < 6 ? j % 3 : j - 6;
      int row = j < 3 ? 2 : (j < 6 ? 1 : 0);
      Put(base + j, o, col * dx, row * dy);
    }
  }
  void Column(int first, int last, Point o, double dy) {
    for (int k = first; k <= last; ++k) Put(k, o, 0, (k - first) * dy);
  }
  void Row(Point o, double dx) {
    for (int k = 0; k < 8; ++k) Put(k, o, k * dx, 0);
  }
  // Keys at their offsets from the picture's left, all on one top.
  void AtTop(std::initializer_list<int> ks, double top, std::initializer_list<double> lefts) {
    auto l = lefts.begin();
    for (int k : ks) Put(k, Left(*l++), top);
  }

 private:
  Keys& keys_;
  const Box& pic_;
};

// The digital inputs of the central unit: two columns at fixed lefts, tops from the picture.
void PlaceUnitInputs(Placer& p, int type) {
  auto left = [](int k) { return Twips(k % 2 == 0 ? 151 : 230); };
  if (type == Input25To32) {
    double top0 = p.Top(54);
    for (int k = 0; k < 6; ++k) p.Put(k, left(k), top0 + Twips(12 * k));
    p.Put(6, Twips(103), top0 + Twips(140));
    p.Put(7, Twips(103), top0 + Twips(210));
    return;
  }
  double top0 = p.Top(5 + 96 * (type - Input1To8));
  for (int k = 0; k < 8; ++k) p.Put(k, left(k), top0 + Twips(12 * k - (k % 2) * 2));
}

}  // namespace

void PlaceKeys(Keys& keys, int type, const Box& pic) {
  Placer p(keys, pic);
  switch (type) {
    case Remote: p.ThreeRowGrid(0, p.R(20, 52), 35, 22, 2); break;
    case Panel2:
    case Panel4:
    case Panel8: p.ThreeRowGrid(0, p.R(36, 94), 36, 47, 2); break;
    case Panel5Lcd:
      // Keys 0..2 stand left of the picture.
      p.AtTop({0}, p.Top(92), {-37});
      p.AtTop({1}, p.Top(138), {-37});
      p.AtTop({2}, p.Top(185), {-37});
      p.AtTop({3, 4, 5}, p.Top(140), {37, 74, 110});
      p.AtTop({6, 7}, p.Top(187), {37, 110});
      for (int k = 0; k < 3; ++k) keys[k].Tag = "0";
      break;
    case PanelItaly6:
      p.AtTop({0, 1, 2, 3, 4, 5}, p.Top(66), {53, 80, 107, 179, 206, 233});
      p.AtTop({6, 7}, p.Below(), {203, 232});
      break;
    case DigitalInput: p.Column(0, 7, p.R(40, 118), 23); break;
    case DigitalInputBuiltin:
    case DigitalInputFeedback: p.Column(0, 7, p.R(4, 110), 21); break;
    case AnalogInput:
      // Down the left column, then back up the right one.
      p.Column(0, 3, p.R(35, 153), 35);
      for (int j = 0; j < 4; ++j) p.Put(4 + j, p.R(216, 153), 0, (3 - j) * 35);
      break;
    case AnalogInputBuiltin: p.Column(0, 3, p.R(-22, 142), 35); break;
    case Telephone: p.ThreeRowGrid(0, p.R(160, 160), 30, 40, 1); break;
    case AudioAccess:
    case Rc5:
    case AlarmPanel:
    case IrAudio:
    case Xantech: p.Row(Placer::Abs(25, 50), 35); break;
    case PanelItaly5:
      p.AtTop({0, 1, 2}, p.Top(45), {90, 138, 185});
      p.AtTop({3, 4}, p.Top(89), {90, 185});
      p.AtTop({5, 6, 7}, p.Below(), {170, 200, 230});
      break;
    case Input1To8:
    case Input9To16:
    case Input17To24:
    case Input25To32: PlaceUnitInputs(p, type); break;
    case AnalogInput1And2: p.AtTop({0, 1}, p.Top(46), {150, 218}); break;
    case Beo:
      p.Column(0, 7, p.R(260, 5), 27);
      p.UpwardGrid(8, p.R(60, 133), 33, 26);
      break;
    case BoExtension: p.UpwardGrid(0, p.R(60, 133), 33, 26); break;
    case ChipcardReader:
    case ProximityReader: p.Column(0, 7, p.R(-30, 0), 30); break;
    case PanelItaly5Vfd:
      // Keys 0..2 stand above the picture.
      p.AtTop({0, 1, 2}, p.Top(-52), {37, 74, 111});
      p.AtTop({3, 4, 5}, p.Top(55), {186, 237, 289});
      p.AtTop({6, 7}, p.Top(104), {186, 289});
      for (int k = 0; k < 3; ++k) keys[k].Tag = "0";
      break;
    case Bose:
      p.Row(Placer::Abs(10, 35), 35);
      p.UpwardGrid(8, Placer::Abs(60, 133), 33, 26);
      break;
    case BoseExtension: p.ThreeRowGrid(0, Placer::Abs(132, 130), 35, 30, 1); break;
    case Palven:
      p.Put(0, p.R(80, 80));
      p.ThreeRowGrid(1, p.R(20, 222), 35, 22, 2);
      break;
    case Digital16Low:
    case Digital16High: {
      Point o = p.R(105, type == Digital16Low ? 273 : 4);
      for (int k = 0; k < 8; ++k) p.Put(k, o, 22 * k + (k >= 4 ? 8 : 0), 0);
      break;
    }
    case Orvex:
      p.Put(0, p.R(110, 50));
      p.ThreeRowGrid(1, p.R(20, 180), 35, 22, 2);
      break;
    case TvInterface: p.ThreeRowGrid(0, p.R(20, 180), 35, 22, 2); break;
    case QuinoLow: p.ThreeRowGrid(0, p.R(70, 40), 45, 27, 2); break;
    case QuinoHigh:
      for (int k = 0; k < 8; ++k) p.Put(k, p.R(210 + 40 * (k % 2), 40 + 20 * (k / 2)));
      break;
    case BoseX8Low:
    case BoseX8High:
    case Airzone: p.Row(Placer::Abs(10, 35), 35); break;
    default: break;  // 3, 7 and unknown types move no key
  }
}

namespace {

// What a type sets besides the places; sizes are pixels, width then height.
struct Look {
  int w = 27, h = 37;          // keys 0..7
  int w0 = 0, h0 = 0;          // key 0 when it differs from keys 1..7
  int wHigh = 27, hHigh = 37;  // keys 8..15
  uint16_t visible = 0x00FF;
  uint8_t pictures = 0;
  int firstNumber = 0;            // keys 0..7 read firstNumber.. instead of the standard captions
  const char* letters = nullptr;  // keys 0.. read these letters instead
};

Look LookOf(int type) {
  auto size = [](int w, int h) {
    Look l;
    l.w = w;
    l.h = h;
    return l;
  };
  Look l;
  switch (type) {
    case Remote:
    case BoseExtension:
    case TvInterface: return size(17, 17);
    case Panel2: l.pictures = 0b00101000; return l;
    case Panel4: l.pictures = 0b11101000; return l;
    case Panel5Lcd:
    case PanelItaly5Vfd: l.pictures = 0b11111000; return l;
    case PanelItaly6: l.pictures = 0b00111111; return l;
    case Panel8: l.pictures = 0b11111111; return l;
    case PanelItaly5: l.pictures = 0b00011111; return l;
    case DigitalInput:
    case DigitalInputBuiltin:
    case AlarmPanel:
    case DigitalInputFeedback:
    case IrAudio:
    case Xantech: return size(30, 18);
    case AnalogInput: return size(20, 32);
    case AnalogInputBuiltin:
      l = size(20, 32);
      l.visible = 0x000F;
      return l;
    case AudioAccess:
      l = size(30, 18);
      l.visible = 0x003F;
      return l;
    case Rc5:
      l = size(30, 18);
      l.visible = 0x0001;
      return l;
    case Input1To8: return size(30, 17);
    case Input9To16:
    case Input17To24:
    case Input25To32:
      l = size(30, 17);
      l.firstNumber = 9 + 8 * (type - Input9To16);
      return l;
    case AnalogInput1And2:
      l = size(40, 20);
      l.visible = 0x0003;
      return l;
    case Beo:
      l = size(17, 26);
      l.wHigh = 30, l.hHigh = 15;
      l.visible = 0xFF0F;
      return l;
    case BoExtension: return size(30, 15);
    case ChipcardReader:
    case ProximityReader: return size(40, 20);
    case Bose:
      l = size(26, 26);
      l.wHigh = 30, l.hHigh = 15;
      l.visible = 0x000F;
      l.letters = "ABCD";
      return l;
    case Palven:
    case Orvex:
      l = size(17, 17);
      l.w0 = 25, l.h0 = 17;
      return l;
    case Digital16Low: return size(19, 26);
    case Digital16High:
      l = size(19, 26);
      l.firstNumber = 9;
      return l;
    case QuinoLow: return size(40, 19);
    case QuinoHigh:
      l = size(35, 16);
      l.firstNumber = 9;
      return l;
    case BoseX8Low:
      l = size(26, 26);
      l.letters = "ABCDEFGH";
      return l;
    case BoseX8High:
      l = size(26, 26);
      l.letters = "IJKLMNO";
      l.visible = 0x007F;
      return l;
    case Airzone: return size(26, 26);
    default: return l;  // the standard look: 3, 7, 13 and every unknown type
  }
}

void SetSize(KeyButton& key, int w, int h) {
  key.Height = Twips(h);
  key.Width = Twips(w);
}

}  // namespace

KeyButtons LayoutInterfaceKeys(const KeyButtons& before, const model::ModuleRecord& module, const Box& picTouchP) {
  KeyButtons out = before;
  Keys& keys = out.Toets;
  const Look look = LookOf(module.Type);

  out.FocusVisible.fill(false);
  for (KeyButton& key : keys) {
    key.Visible = false;
    key.Picture = false;
    key.FontItalic = false;
    key.FontUnderline = false;
    key.BackColor = kWhite;
    key.FontStrikethru = false;
    key.Tag = "1";
  }

  if (look.letters) {
    for (int k = 0; look.letters[k]; ++k) keys[k].Caption = std::string(1, look.letters[k]);
  } else if (look.firstNumber) {
    for (int k = 0; k < 8; ++k) keys[k].Caption = std::to_string(look.firstNumber + k);
  } else {
    for (int k = 0; k < 8; ++k) keys[k].Caption = keys[k + 8].Caption = std::to_string(k + 1);
  }

  for (int k = 0; k < kKeyButtons; ++k) {
    if (k == 0 && look.w0) SetSize(keys[k], look.w0, look.h0);
    else if (k < 8) SetSize(keys[k], look.w, look.h);
    else SetSize(keys[k], look.wHigh, look.hHigh);
  }

  PlaceKeys(keys, module.Type, picTouchP);

  for (int k = 0; k < kKeyButtons; ++k) {
    keys[k].Visible = (look.visible >> k) & 1;
    if (k < 8) keys[k].Picture = (look.pictures >> k) & 1;
  }
  for (int k = 0; k < 8; ++k) keys[k].FontUnderline = !module.Key[k].LongFnc.Empty();
  return out;
}

Box PlaceModulePicture(const Box& picFoto, const Box& cboTypes, double width, double height) {
  return {(picFoto.width - width) / 2, (cboTypes.top + cboTypes.height) / 2 + (picFoto.height - height) / 2, width,
          height};
}

KeyPicture KeyPicturePixels() {
  KeyPicture px;
  px.fill(kWhite);
  constexpr int left = 5, top = 9, right = left + 11 - 1, bottom = top + 4 - 1;
  for (int x = left; x <= right; ++x)
    px[top * kKeyPictureWidth + x] = px[bottom * kKeyPictureWidth + x] = kKeyPictureInk;
  for (int y = top; y <= bottom; ++y)
    px[y * kKeyPictureWidth + left] = px[y * kKeyPictureWidth + right] = kKeyPictureInk;
  return px;
}

}  // namespace modules
