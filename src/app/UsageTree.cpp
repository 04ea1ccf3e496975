#include "app/UsageTree.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_map>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/MessageSigns.h"
#include "model/Items.h"
#include "model/Messages.h"

namespace app {
namespace {

using model::FncRef;
namespace fnc = model::fnc;

// Where an input module's node says how it refers to the item.
constexpr int kTempZoneRef = 253;
constexpr int kInterfaceRef = 254;
constexpr int kAudioZoneRef = 255;

struct Search {
  int kind;
  int number;
};

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The records of a table that the limits leave in use.
int Used(int limit, size_t capacity) { return std::clamp(limit, 0, int(capacity)); }

class Builder {
 public:
  Builder(model::Env& env, const UsageTreeProgress& progress, int maxNodes)
      : env_(env), prj_(env.prj), progress_(progress), maxNodes_(maxNodes) {}

  UsageTree Run() {
    IndexUsers();
    // A first pass only counts the nodes, so that the list is made at its size in one piece: a
    // list that grows moves every node it holds each time.
    counting_ = true;
    Roots();
    const size_t count = size_t(rootsCounted_ + counter_);
    counting_ = false;
    counter_ = depth_ = rootsStarted_ = 0;
    cancel_ = false;
    tree_ = {};
    tree_.nodes.reserve(count);
    Roots();
    tree_.cancelled = cancel_;
    return std::move(tree_);
  }

 private:
  void Roots() {
    const model::ModelLimits& lim = prj_.Limits;
    Root(model::GetMsg(env_, msg::Relays), 1, lim.MaxRelays, [&](int n) {
      return Item{
          !model::RelayOutputName(prj_, n).IsBlank(), fnc::Switch, n, usagepic::Output, {{fnc::Switch, n}}, true};
    });
    Root(model::GetMsg(env_, msg::Dimmers), 1, lim.MaxDimmers, [&](int n) {
      return Item{
          !model::DimmerOutputName(prj_, n).IsBlank(), fnc::Dimming, n, usagepic::Output, {{fnc::Dimming, n}}, true};
    });
    // Every motor output number is tried, whatever the model's own count.
    Root(model::GetMsg(env_, msg::Motor), 1, 254, [&](int n) {
      const bool shown = model::FindMotorModule(prj_, n) >= 0 && !model::MotorOutputName(prj_, n).IsBlank();
      return Item{shown, fnc::MotorOutput, n, usagepic::Output, {{fnc::MotorOutput, n}}, true};
    });
    Root(model::GetMsg(env_, msg::Sensor), 0, Used(lim.MaxSensors, prj_.Sensors.size()) - 1, [&](int s) {
      std::vector<Search> searches = SensorSearches(s + 1);
      searches.push_back({fnc::Sensor, s + 1});
      searches.push_back({fnc::SensorLevels, s});
      searches.push_back({fnc::SensorFunctions, s});
      return Item{!prj_.Sensors[size_t(s)].Name.IsBlank(), fnc::Sensor, s, usagepic::User, searches, false};
    });
    Root(model::GetMsg(env_, msg::InterfaceAudioZone), 0, Used(lim.MaxAudioZones, prj_.AudioZones.size()) - 1,
         [&](int z) {
           // The zone's own commands of old files, AUX (Extra) and VIDEO (Extra) excepted.
           namespace ao = model::audioopt;
           std::vector<Search> searches;
           for (int code : {ao::VolumeUp, ao::VolumeDown, ao::PowerOnOff, ao::On, ao::Off, ao::Fm, ao::Cd, ao::Tape,
                            ao::Video, ao::Aux, ao::Button})
             searches.push_back({code, z + 1});
           searches.push_back({fnc::AudioZone, z + 1});
           searches.push_back({fnc::Audio, z});
           return Item{
               !prj_.AudioZones[size_t(z)].Name.IsBlank(), fnc::AudioZone, z, usagepic::Output, searches, false};
         });
    Root(env_.tt.FncName[fnc::Flag], 0, Used(lim.MaxFlags, prj_.Flags.size()) - 1, [&](int f) {
      return Item{!prj_.Flags[size_t(f)].Name.IsBlank(), fnc::Flag, f, usagepic::Output, {{fnc::Flag, f}}, true};
    });
  }

  struct Item {
    bool shown;
    int kind, number, picture;
    std::vector<Search> searches;
    bool pollOnlyWhenShown;  // the output and flag roots give the window its turn only after a shown item
  };

  // The temperature channels of a sensor, which other sensors and functions refer to.
  static std::vector<Search> SensorSearches(int sensorNumber) {
    std::vector<Search> s;
    for (int code = model::sensoropt::Up; code <= model::sensoropt::Day; ++code) s.push_back({code, sensorNumber});
    return s;
  }

  template <class ItemOf>
  void Root(const std::string& text, int first, int last, ItemOf itemOf) {
    const int root = int(tree_.nodes.size());
    ++rootsStarted_;
    if (counting_) ++rootsCounted_;
    else tree_.nodes.push_back(UsageNode{-1, text, {}, 0, 0, usagepic::None, false});
    for (int i = first; i <= last; ++i) {
      if (progress_.label && !counting_)
        progress_.label(model::GetMsg(env_, msg::PleaseWait) + "\r\n" + text + " " + std::to_string(i));
      const Item item = itemOf(i);
      // After a stop a root still gets its first item, in the room kept for it.
      if (item.shown && (cancel_ || !Full())) {
        const int node = AddNode(item.kind, item.number, root, 0, item.picture);
        depth_ = 0;
        for (const Search& s : item.searches) Users(s.kind, s.number, node);
      }
      if ((item.shown || !item.pollOnlyWhenShown) && progress_.poll && !counting_ && progress_.poll()) cancel_ = true;
      if (cancel_) break;
    }
    if (!counting_) tree_.nodes[size_t(root)].expanded = true;
  }

  int AddNode(int kind, int number, int parent, int keyIndex, int picture) {
    if (counting_) return counter_++;
    std::string text = ItemText(kind, number);
    if (kind == kModuleKind) {
      const ModuleTexts& t = Texts();
      if (keyIndex == kAudioZoneRef) text += t.colon + t.audioZone;
      else if (keyIndex == kInterfaceRef) text += t.colon + t.interface;
      else if (keyIndex == kTempZoneRef) text += t.colon + t.sensorZone;
      else {
        // The central unit's own four modules of a NUVELO count their keys 1 to 32.
        const int keyNumber = prj_.SystemType == model::sysmodel::Nuvelo && number >= 1 && number <= 4
                                  ? (number - 1) * 8 + keyIndex + 1
                                  : keyIndex + 1;
        text += t.colon + t.button + " " + std::to_string(keyNumber) + " " +
                prj_.Modules[size_t(number)].Key[size_t(keyIndex)].Comment.Str();
      }
    }
    // The counter with at least four digits.
    std::string key = "Key" + std::to_string(counter_);
    if (key.size() < 7) key.insert(3, 7 - key.size(), '0');
    key += std::to_string(kind * 256 | number);
    tree_.nodes.push_back(UsageNode{parent, std::move(text), std::move(key), kind, number, picture, false});
    ++counter_;
    return int(tree_.nodes.size()) - 1;
  }

  // An item's text, made once for all its nodes.
  const std::string& ItemText(int kind, int number) {
    auto [it, added] = itemTexts_.try_emplace(ItemKey(kind, number));
    if (added)
      it->second = Trim(model::FunctionNameText(env_, kind, number, model::nameflag::Details | model::nameflag::Code));
    return it->second;
  }

  // The words of an input module's node, looked up at its first node.
  struct ModuleTexts {
    std::string colon, audioZone, interface, sensorZone, button;
  };
  const ModuleTexts& Texts() {
    if (!moduleTexts_)
      moduleTexts_ = ModuleTexts{model::Sign(env_, " : "), model::GetMsg(env_, msg::AudioZone),
                                 model::GetMsg(env_, msg::Interface), model::GetMsg(env_, msg::SensorZone),
                                 model::GetMsg(env_, msg::Button)};
    return *moduleTexts_;
  }

  // Who refers to which item, in the order the tree lists them: the sensors' control channels,
  // then the function tables in turn, then the input modules' keys and zones. Made in one pass
  // over the tables when the drawing starts; each item's users are then looked up, so the
  // drawing grows with the project and with the tree, not with their product.
  struct User {
    int kind, number;
    int keyIndex;  // for an input module: the key, or how the module refers to the item
    int picture;
  };
  struct UserOf {
    int64_t item;
    User user;
  };
  static int64_t ItemKey(int kind, int number) { return int64_t(kind) << 32 | uint32_t(number); }

  void IndexUsers() {
    const model::Project& p = prj_;
    const model::ModelLimits& lim = p.Limits;
    // A sensor's two control channels each name a function code and an output; a dimmer
    // channel keeps its output in the second pair of bytes.
    for (size_t s = 0; s < p.Sensors.size(); ++s) {
      const auto& b = p.Sensors[s].SensorSettings;
      for (int ch = 0; ch < 2; ++ch) {
        const int code = b[size_t(4 + ch)];
        const int output = code == model::regmode::Analog ? b[size_t(8 + ch)] : b[size_t(6 + ch)];
        users_.push_back({ItemKey(code, output), {fnc::Sensor, int(s), 0, usagepic::User}});
      }
    }
    // Function records with a name, each listed once under every item it refers to.
    std::vector<int64_t> items;
    auto records = [&](const auto& table, int count, int userKind, auto refersTo) {
      for (int i = 0; i < Used(count, table.size()); ++i) {
        const auto& rec = table[size_t(i)];
        if (rec.Name.IsBlank()) continue;
        items.clear();
        refersTo(rec, [&](int kind, int number) { items.push_back(ItemKey(kind, number)); });
        std::sort(items.begin(), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
        for (int64_t item : items) users_.push_back({item, {userKind, i, 0, usagepic::User}});
      }
    };
    auto refs = [](const auto& list, size_t count, auto& add) {
      for (size_t i = 0; i < count && i < list.size(); ++i) add(list[i].Fnc, list[i].Load);
    };
    records(p.GeneralMoods, int(p.GeneralMoods.size()), fnc::GeneralMood, [&](const auto& g, auto add) {
      for (size_t n = 0; n < g.RelayLevel.size(); ++n)
        if (g.RelayLevel[n] != model::UncoupledLevel) add(fnc::Switch, int(n));
      for (size_t n = 0; n < g.DimmerLevel.size(); ++n)
        if (g.DimmerLevel[n] != model::UncoupledLevel) add(fnc::Dimming, int(n));
      refs(g.MemberFnc, 5, add);
    });
    records(p.TimedLocalMoods, int(p.TimedLocalMoods.size()), fnc::TimedLocalMood,
            [&](const auto& t, auto add) { refs(t.MemberFnc, 10, add); });
    records(p.LocalMoods, lim.MaxLocalMoods, fnc::LocalMood,
            [&](const auto& l, auto add) { refs(l.MemberFnc, 10, add); });
    auto each = [](auto add, std::initializer_list<FncRef> list) {
      for (const FncRef& r : list) add(r.Fnc, r.Load);
    };
    records(p.Motors, int(p.Motors.size()), fnc::Motor, [&](const auto& m, auto add) {
      each(add, {m.DirectionFnc, m.PowerFnc});
    });
    records(p.Fans, int(p.Fans.size()), fnc::Fan, [&](const auto& f, auto add) { each(add, {f.LightFnc, f.FanFnc}); });
    records(p.Conditions, lim.MaxConditions, fnc::Condition, [&](const auto& c, auto add) { refs(c.TermFnc, 5, add); });
    records(p.IfThenElses, lim.MaxIfThenElses, fnc::IfThenElse, [&](const auto& r, auto add) {
      each(add, {r.IfFnc, r.ThenFnc, r.ElseFnc});
    });
    records(p.Processes, lim.MaxProcesses, fnc::Process, [&](const auto& r, auto add) {
      each(add, {r.MonitoredFnc, r.ExecutedFnc});
    });
    records(p.TimedFncs, lim.MaxTimedFncs, fnc::Timed, [&](const auto& t, auto add) { each(add, {t.OutputFnc}); });
    records(p.Transparents, int(p.Transparents.size()), fnc::Transparent,
            [&](const auto& t, auto add) { each(add, {t.TargetFnc}); });
    // The keys and zones of input modules with a name. A sensor or audio zone on a key says
    // so by the interface; each key is listed once under the item it refers to.
    for (int m = 0; m <= std::min<int>(lim.MaxModuleAddr, int(p.Modules.size()) - 1); ++m) {
      const model::ModuleRecord& mod = p.Modules[size_t(m)];
      if (mod.Name.IsBlank()) continue;
      auto add = [&](const FncRef& r, int k) {
        const bool zoneKind = r.Fnc == fnc::Sensor || r.Fnc == fnc::AudioZone;
        users_.push_back({ItemKey(r.Fnc, r.Load), {kModuleKind, m, zoneKind ? kInterfaceRef : k, usagepic::Module}});
      };
      for (int k = 0; k < 8; ++k) {
        const model::KeyRecord& key = mod.Key[size_t(k)];
        add(key.ShortFnc, k);
        if (key.LongFnc.Fnc != key.ShortFnc.Fnc || key.LongFnc.Load != key.ShortFnc.Load) add(key.LongFnc, k);
      }
      users_.push_back({ItemKey(fnc::Sensor, mod.TempZone), {kModuleKind, m, kTempZoneRef, usagepic::Module}});
      users_.push_back({ItemKey(fnc::AudioZone, mod.AudioZone), {kModuleKind, m, kAudioZoneRef, usagepic::Module}});
    }
    // By item, each item's users kept in the order found.
    std::stable_sort(users_.begin(), users_.end(), [](const UserOf& a, const UserOf& b) { return a.item < b.item; });
  }

  // What is looked for below a user: what refers to it in turn. Input modules end a chain.
  static std::vector<Search> Further(const User& u) {
    switch (u.kind) {
      case kModuleKind: return {};
      case fnc::Sensor: return SensorSearches(u.number + 1);
      case fnc::Motor: return {{fnc::Motor, u.number}, {fnc::MotorUpDown, u.number}};
      case fnc::Timed: return {{fnc::Timed, u.number}, {fnc::MotionDetector, u.number}};
      default: return {{u.kind, u.number}};
    }
  }

  // Every user of (kind, number), each below `parent` with its own users below it.
  void Users(int kind, int number, int parent) {
    ++depth_;
    struct Lower {
      int& d;
      ~Lower() { --d; }
    } lower{depth_};
    if (cancel_ || Stopped(kind, number)) return;
    const int64_t item = ItemKey(kind, number);
    auto it = std::lower_bound(users_.begin(), users_.end(), item,
                               [](const UserOf& u, int64_t key) { return u.item < key; });
    for (; it != users_.end() && it->item == item && !Full(); ++it) {
      const User& u = it->user;
      const int node = AddNode(u.kind, u.number, parent, u.keyIndex, u.picture);
      for (const Search& s : Further(u)) Users(s.kind, s.number, node);
    }
  }

  // A chain nested too deep ends the drawing, with what to say.
  bool Stopped(int kind, int number) {
    if (depth_ > kMaxSearchDepth) {
      tree_.problem = ItemText(kind, number) + "\r" + model::GetMsg(env_, msg::ProblemNoEnd);
      cancel_ = true;
    }
    return cancel_;
  }

  // The nodes made so far, roots included, in either pass.
  int Made() const { return counting_ ? rootsCounted_ + counter_ : int(tree_.nodes.size()); }
  // No room for one more node beside what the later roots add after a stop (each its own node
  // and its first item): the tree stops there, and says so.
  bool Full() {
    if (Made() + 1 + 2 * (kRoots - rootsStarted_) <= maxNodes_) return false;
    if (!cancel_)
      tree_.problem = model::FillIn(model::GetMsg(env_, msg::TheHierarchicListIsTooLongToBeShownWhole),
                                    std::to_string(maxNodes_));
    cancel_ = true;
    return true;
  }

  model::Env& env_;
  const model::Project& prj_;
  const UsageTreeProgress& progress_;
  const int maxNodes_;
  std::vector<UserOf> users_;  // sorted by item
  std::unordered_map<int64_t, std::string> itemTexts_;
  std::optional<ModuleTexts> moduleTexts_;
  UsageTree tree_;
  int counter_ = 0;
  int depth_ = 0;
  bool cancel_ = false;
  bool counting_ = false;  // the first pass: nodes are counted, not made
  int rootsCounted_ = 0;
  int rootsStarted_ = 0;  // in this pass
  static constexpr int kRoots = 6;
};

}  // namespace

UsageTree BuildOutputsTree(model::Env& env, const UsageTreeProgress& progress, int maxNodes) {
  return Builder(env, progress, maxNodes).Run();
}

std::optional<std::pair<int, int>> UsageNodeTarget(const UsageTree& tree, int index) {
  if (index <= 0 || size_t(index) >= tree.nodes.size()) return std::nullopt;
  const UsageNode& n = tree.nodes[size_t(index)];
  return std::pair{n.kind, n.number};
}

}  // namespace app
