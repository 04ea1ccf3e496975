#include "app/UsageTree.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/MessageSigns.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/RecordTables.h"

namespace app {
namespace {

using model::FncRef;
namespace fnc = model::fnc;

// Where an input module's node says how it refers to the item.
constexpr int kTempZoneRef = 253;
constexpr int kInterfaceRef = 254;
constexpr int kAudioZoneRef = 255;

using Search = ItemRef;

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// How many records of a table the model keeps.
template <class Table>
int Kept(const model::Project& p, Table model::Project::*table) {
  return int(model::KeptRecords(p, table).size());
}

int64_t ItemKey(int kind, int number) { return int64_t(kind) << 32 | uint32_t(number); }

// The temperature channels of a sensor, which other sensors and functions refer to.
std::vector<Search> SensorSearches(int sensorNumber) {
  std::vector<Search> s;
  for (int code = model::sensoropt::Up; code <= model::sensoropt::Day; ++code) s.push_back({code, sensorNumber});
  return s;
}

class Builder {
 public:
  Builder(model::Env& env, const UsageTreeProgress& progress, int maxNodes)
      : env_(env), prj_(env.prj), progress_(progress), maxNodes_(maxNodes) {}

  UsageTree Run() {
    index_ = UsageIndex(prj_);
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
    Root(model::GetMsg(env_, msg::Sensor), 0, Kept(prj_, &model::Project::Sensors) - 1, [&](int s) {
      return Item{
          !prj_.Sensors[size_t(s)].Name.IsBlank(), fnc::Sensor, s, usagepic::User, ReferencesTo(fnc::Sensor, s), false};
    });
    Root(model::GetMsg(env_, msg::InterfaceAudioZone), 0, Kept(prj_, &model::Project::AudioZones) - 1, [&](int z) {
      return Item{!prj_.AudioZones[size_t(z)].Name.IsBlank(),
                  fnc::AudioZone,
                  z,
                  usagepic::Output,
                  ReferencesTo(fnc::AudioZone, z),
                  false};
    });
    Root(env_.tt.FncName[fnc::Flag], 0, Kept(prj_, &model::Project::Flags) - 1, [&](int f) {
      return Item{!prj_.Flags[size_t(f)].Name.IsBlank(), fnc::Flag, f, usagepic::Output, {{fnc::Flag, f}}, true};
    });
  }

  struct Item {
    bool shown;
    int kind, number, picture;
    std::vector<Search> searches;
    bool pollOnlyWhenShown;  // the output and flag roots give the window its turn only after a shown item
  };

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

  // What is looked for below a user: what refers to it in turn. Input modules end a chain.
  static std::vector<Search> Further(const ItemUser& u) {
    if (u.kind == kModuleKind) return {};
    // Other items refer to a sensor through its temperature channels; its zone's own users stand
    // under its root.
    if (u.kind == fnc::Sensor) return SensorSearches(u.number + 1);
    return ReferencesTo(u.kind, u.number);
  }

  // Every user of (kind, number), each below `parent` with its own users below it.
  void Users(int kind, int number, int parent) {
    ++depth_;
    struct Lower {
      int& d;
      ~Lower() { --d; }
    } lower{depth_};
    if (cancel_ || Stopped(kind, number)) return;
    for (const ItemUser& u : index_.UsersOf(kind, number)) {
      if (Full()) break;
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
  UsageIndex index_;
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

UsageIndex::UsageIndex(const model::Project& p) {
  std::vector<Entry> entries;
  // A sensor's two control channels each name a function code and an output; a dimmer
  // channel keeps its output in the second pair of bytes.
  for (size_t s = 0; s < p.Sensors.size(); ++s) {
    const auto& b = p.Sensors[s].SensorSettings;
    for (int ch = 0; ch < 2; ++ch) {
      const int code = b[size_t(4 + ch)];
      const int output = code == model::regmode::Analog ? b[size_t(8 + ch)] : b[size_t(6 + ch)];
      entries.push_back({ItemKey(code, output), {fnc::Sensor, int(s), 0, usagepic::User}});
    }
  }
  // Function records with a name, each listed once under every item it refers to: the records of
  // a kind that the model keeps, in the order of the tree's users; every motor record, whatever
  // the model keeps.
  std::vector<int64_t> items;
  struct Add {
    std::vector<int64_t>& items;
    void operator()(int kind, int number) const { items.push_back(ItemKey(kind, number)); }
  };
  auto records = [&](int16_t userKind, auto refersTo) {
    model::WithFunctionTable(p, userKind, [&](const auto& table, int kept) {
      using Record = std::decay_t<decltype(table[0])>;
      if constexpr (std::is_invocable_v<decltype(refersTo)&, const Record&, Add>) {
        const int count = userKind == fnc::Motor ? int(table.size()) : kept;
        for (int i = 0; i < count; ++i) {
          const Record& rec = table[size_t(i)];
          if (rec.Name.IsBlank()) continue;
          items.clear();
          refersTo(rec, Add{items});
          std::sort(items.begin(), items.end());
          items.erase(std::unique(items.begin(), items.end()), items.end());
          for (int64_t item : items) entries.push_back({item, {userKind, i, 0, usagepic::User}});
        }
      }
    });
  };
  auto refs = [](const auto& list, size_t count, Add add) {
    for (size_t i = 0; i < count && i < list.size(); ++i) add(list[i].Fnc, list[i].Load);
  };
  records(fnc::GeneralMood, [&](const model::GeneralMoodRecord& g, Add add) {
    for (size_t n = 0; n < g.RelayLevel.size(); ++n)
      if (g.RelayLevel[n] != model::UncoupledLevel) add(fnc::Switch, int(n));
    for (size_t n = 0; n < g.DimmerLevel.size(); ++n)
      if (g.DimmerLevel[n] != model::UncoupledLevel) add(fnc::Dimming, int(n));
    refs(g.MemberFnc, 5, add);
  });
  records(fnc::TimedLocalMood, [&](const model::TimedLocalMoodRecord& t, Add add) { refs(t.MemberFnc, 10, add); });
  records(fnc::LocalMood, [&](const model::LocalMoodRecord& l, Add add) { refs(l.MemberFnc, 10, add); });
  auto each = [](Add add, std::initializer_list<FncRef> list) {
    for (const FncRef& r : list) add(r.Fnc, r.Load);
  };
  records(fnc::Motor, [&](const model::MotorRecord& m, Add add) { each(add, {m.DirectionFnc, m.PowerFnc}); });
  records(fnc::Fan, [&](const model::FanRecord& f, Add add) { each(add, {f.LightFnc, f.FanFnc}); });
  records(fnc::Condition, [&](const model::ConditionRecord& c, Add add) { refs(c.TermFnc, 5, add); });
  records(fnc::IfThenElse, [&](const model::IfThenElseRecord& r, Add add) {
    each(add, {r.IfFnc, r.ThenFnc, r.ElseFnc});
  });
  records(fnc::Process, [&](const model::ProcessRecord& r, Add add) { each(add, {r.MonitoredFnc, r.ExecutedFnc}); });
  records(fnc::Timed, [&](const model::TimedFncRecord& t, Add add) { each(add, {t.OutputFnc}); });
  records(fnc::Transparent, [&](const model::TransparentRecord& t, Add add) { each(add, {t.TargetFnc}); });
  // The keys and zones of input modules with a name. A sensor or audio zone on a key says
  // so by the interface; each key is listed once under the item it refers to.
  const int modules = Kept(p, &model::Project::Modules);
  for (int m = 0; m < modules; ++m) {
    const model::ModuleRecord& mod = p.Modules[size_t(m)];
    if (mod.Name.IsBlank()) continue;
    auto add = [&](const FncRef& r, int k) {
      const bool zoneKind = r.Fnc == fnc::Sensor || r.Fnc == fnc::AudioZone;
      entries.push_back({ItemKey(r.Fnc, r.Load), {kModuleKind, m, zoneKind ? kInterfaceRef : k, usagepic::Module}});
    };
    for (int k = 0; k < 8; ++k) {
      const model::KeyRecord& key = mod.Key[size_t(k)];
      add(key.ShortFnc, k);
      if (key.LongFnc.Fnc != key.ShortFnc.Fnc || key.LongFnc.Load != key.ShortFnc.Load) add(key.LongFnc, k);
    }
    entries.push_back({ItemKey(fnc::Sensor, mod.TempZone), {kModuleKind, m, kTempZoneRef, usagepic::Module}});
    entries.push_back({ItemKey(fnc::AudioZone, mod.AudioZone), {kModuleKind, m, kAudioZoneRef, usagepic::Module}});
  }
  // By item, each item's users kept in the order found.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.item < b.item; });
  items_.reserve(entries.size());
  users_.reserve(entries.size());
  for (const Entry& e : entries) {
    items_.push_back(e.item);
    users_.push_back(e.user);
  }
}

std::span<const ItemUser> UsageIndex::UsersOf(int kind, int number) const {
  const auto [first, last] = std::equal_range(items_.begin(), items_.end(), ItemKey(kind, number));
  return {users_.data() + (first - items_.begin()), size_t(last - first)};
}

std::vector<ItemRef> ReferencesTo(int kind, int number) {
  switch (kind) {
    case fnc::Sensor: {
      std::vector<Search> searches = SensorSearches(number + 1);
      searches.push_back({fnc::Sensor, number + 1});
      searches.push_back({fnc::SensorLevels, number});
      searches.push_back({fnc::SensorFunctions, number});
      return searches;
    }
    case fnc::AudioZone: {
      // The zone's own commands of old files, AUX (Extra) and VIDEO (Extra) excepted.
      namespace ao = model::audioopt;
      std::vector<Search> searches;
      for (int code : {ao::VolumeUp, ao::VolumeDown, ao::PowerOnOff, ao::On, ao::Off, ao::Fm, ao::Cd, ao::Tape,
                       ao::Video, ao::Aux, ao::Button})
        searches.push_back({code, number + 1});
      searches.push_back({fnc::AudioZone, number + 1});
      searches.push_back({fnc::Audio, number});
      return searches;
    }
    case fnc::Motor: return {{fnc::Motor, number}, {fnc::MotorUpDown, number}};
    case fnc::Timed: return {{fnc::Timed, number}, {fnc::MotionDetector, number}};
    default: return {{kind, number}};
  }
}

UsageTree BuildOutputsTree(model::Env& env, const UsageTreeProgress& progress, int maxNodes) {
  return Builder(env, progress, maxNodes).Run();
}

std::optional<std::pair<int, int>> UsageNodeTarget(const UsageTree& tree, int index) {
  if (index <= 0 || size_t(index) >= tree.nodes.size()) return std::nullopt;
  const UsageNode& n = tree.nodes[size_t(index)];
  return std::pair{n.kind, n.number};
}

}  // namespace app
