#include "app/UsageTree.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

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
    tree_.cancelled = cancel_;
    return std::move(tree_);
  }

 private:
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
    tree_.nodes.push_back(UsageNode{-1, text, {}, 0, 0, usagepic::None, false});
    for (int i = first; i <= last; ++i) {
      if (progress_.label)
        progress_.label(model::GetMsg(env_, msg::PleaseWait) + "\r\n" + text + " " + std::to_string(i));
      const Item item = itemOf(i);
      if (item.shown) {
        const int node = AddNode(item.kind, item.number, root, 0, item.picture);
        depth_ = 0;
        for (const Search& s : item.searches) Users(s.kind, s.number, node);
      }
      if ((item.shown || !item.pollOnlyWhenShown) && progress_.poll && progress_.poll()) cancel_ = true;
      if (cancel_) break;
    }
    tree_.nodes[size_t(root)].expanded = true;
  }

  int AddNode(int kind, int number, int parent, int keyIndex, int picture) {
    std::string suffix;
    if (kind == kModuleKind) {
      const std::string colon = model::Sign(env_, " : ");
      if (keyIndex == kAudioZoneRef) suffix = colon + model::GetMsg(env_, msg::AudioZone);
      else if (keyIndex == kInterfaceRef) suffix = colon + model::GetMsg(env_, msg::Interface);
      else if (keyIndex == kTempZoneRef) suffix = colon + model::GetMsg(env_, msg::SensorZone);
      else {
        // The central unit's own four modules of a NUVELO count their keys 1 to 32.
        const int keyNumber = prj_.SystemType == model::sysmodel::Nuvelo && number >= 1 && number <= 4
                                  ? (number - 1) * 8 + keyIndex + 1
                                  : keyIndex + 1;
        suffix = colon + model::GetMsg(env_, msg::Button) + " " + std::to_string(keyNumber) + " " +
                 prj_.Modules[size_t(number)].Key[size_t(keyIndex)].Comment.Str();
      }
    }
    char counter[16];
    std::snprintf(counter, sizeof counter, "%04d", counter_);
    UsageNode node{parent,
                   ItemText(kind, number) + suffix,
                   "Key" + std::string(counter) + std::to_string(kind * 256 | number),
                   kind,
                   number,
                   picture,
                   false};
    tree_.nodes.push_back(std::move(node));
    ++counter_;
    return int(tree_.nodes.size()) - 1;
  }

  std::string ItemText(int kind, int number) const {
    return Trim(model::FunctionNameText(env_, kind, number, model::nameflag::Details | model::nameflag::Code));
  }

  bool Matches(const FncRef& r, int kind, int number) const { return r.Fnc == kind && r.Load == number; }
  template <class Refs>
  bool AnyMatches(const Refs& refs, size_t count, int kind, int number) const {
    for (size_t i = 0; i < count && i < refs.size(); ++i)
      if (Matches(refs[i], kind, number)) return true;
    return false;
  }

  // Every record of `table` (up to `count`) that has a name and refers to (kind, number).
  template <class Table, class IsUser, class Further>
  void NamedUsers(const Table& table, int count, int userKind, IsUser isUser, Further further, int parent) {
    for (int i = 0; i < Used(count, table.size()); ++i) {
      const auto& rec = table[size_t(i)];
      if (rec.Name.IsBlank() || !isUser(rec)) continue;
      const std::vector<Search> next = further(i);
      const int node = AddNode(userKind, i, parent, 0, usagepic::User);
      for (const Search& s : next) Users(s.kind, s.number, node);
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
    SensorUsers(kind, number, parent);
    FunctionUsers(kind, number, parent);
    ModuleUsers(kind, number, parent);
  }

  // A chain nested too deep or a tree grown too long ends the drawing, with what to say.
  bool Stopped(int kind, int number) {
    if (depth_ > kMaxSearchDepth) {
      tree_.problem = ItemText(kind, number) + "\r" + model::GetMsg(env_, msg::ProblemNoEnd);
      cancel_ = true;
    } else if (counter_ >= maxNodes_) {
      tree_.problem = model::FillIn(model::GetMsg(env_, msg::TheHierarchicListIsTooLongToBeShownWhole),
                                    std::to_string(maxNodes_));
      cancel_ = true;
    }
    return cancel_;
  }

  // A sensor's two control channels each name a function code and an output; a dimmer
  // channel keeps its output in the second pair of bytes.
  void SensorUsers(int kind, int number, int parent) {
    const model::Project& p = prj_;
    for (size_t s = 0; s < p.Sensors.size(); ++s) {
      const auto& b = p.Sensors[s].SensorSettings;
      for (int ch = 0; ch < 2; ++ch) {
        const int code = b[size_t(4 + ch)];
        const int output = code == model::regmode::Analog ? b[size_t(8 + ch)] : b[size_t(6 + ch)];
        if (code != kind || output != number) continue;
        const int node = AddNode(fnc::Sensor, int(s), parent, 0, usagepic::User);
        for (const Search& next : SensorSearches(int(s) + 1)) Users(next.kind, next.number, node);
      }
    }
  }

  // The function records that refer to (kind, number).
  void FunctionUsers(int kind, int number, int parent) {
    const model::Project& p = prj_;
    const model::ModelLimits& lim = p.Limits;
    auto same = [](int k) { return [k](int i) { return std::vector<Search>{{k, i}}; }; };
    NamedUsers(
        p.GeneralMoods, int(p.GeneralMoods.size()), fnc::GeneralMood,
        [&](const model::GeneralMoodRecord& g) {
          if (kind == fnc::Switch && number >= 0 && size_t(number) < g.RelayLevel.size() &&
              g.RelayLevel[size_t(number)] != model::UncoupledLevel)
            return true;
          if (kind == fnc::Dimming && number >= 0 && size_t(number) < g.DimmerLevel.size() &&
              g.DimmerLevel[size_t(number)] != model::UncoupledLevel)
            return true;
          return AnyMatches(g.MemberFnc, 5, kind, number);
        },
        same(fnc::GeneralMood), parent);
    NamedUsers(
        p.TimedLocalMoods, int(p.TimedLocalMoods.size()), fnc::TimedLocalMood,
        [&](const model::TimedLocalMoodRecord& t) { return AnyMatches(t.MemberFnc, 10, kind, number); },
        same(fnc::TimedLocalMood), parent);
    NamedUsers(
        p.LocalMoods, lim.MaxLocalMoods, fnc::LocalMood,
        [&](const model::LocalMoodRecord& l) { return AnyMatches(l.MemberFnc, 10, kind, number); },
        same(fnc::LocalMood), parent);
    NamedUsers(
        p.Motors, int(p.Motors.size()), fnc::Motor,
        [&](const model::MotorRecord& m) {
          return Matches(m.DirectionFnc, kind, number) || Matches(m.PowerFnc, kind, number);
        },
        [](int i) {
          return std::vector<Search>{{fnc::Motor, i}, {fnc::MotorUpDown, i}};
        },
        parent);
    NamedUsers(
        p.Fans, int(p.Fans.size()), fnc::Fan,
        [&](const model::FanRecord& f) { return Matches(f.LightFnc, kind, number) || Matches(f.FanFnc, kind, number); },
        same(fnc::Fan), parent);
    NamedUsers(
        p.Conditions, lim.MaxConditions, fnc::Condition,
        [&](const model::ConditionRecord& c) { return AnyMatches(c.TermFnc, 5, kind, number); }, same(fnc::Condition),
        parent);
    NamedUsers(
        p.IfThenElses, lim.MaxIfThenElses, fnc::IfThenElse,
        [&](const model::IfThenElseRecord& r) {
          return Matches(r.IfFnc, kind, number) || Matches(r.ThenFnc, kind, number) || Matches(r.ElseFnc, kind, number);
        },
        same(fnc::IfThenElse), parent);
    NamedUsers(
        p.Processes, lim.MaxProcesses, fnc::Process,
        [&](const model::ProcessRecord& r) {
          return Matches(r.MonitoredFnc, kind, number) || Matches(r.ExecutedFnc, kind, number);
        },
        same(fnc::Process), parent);
    NamedUsers(
        p.TimedFncs, lim.MaxTimedFncs, fnc::Timed,
        [&](const model::TimedFncRecord& t) { return Matches(t.OutputFnc, kind, number); },
        [](int i) {
          return std::vector<Search>{{fnc::Timed, i}, {fnc::MotionDetector, i}};
        },
        parent);
    NamedUsers(
        p.Transparents, int(p.Transparents.size()), fnc::Transparent,
        [&](const model::TransparentRecord& t) { return Matches(t.TargetFnc, kind, number); }, same(fnc::Transparent),
        parent);
  }

  // The keys and zones of input modules that refer to (kind, number). Input modules end a chain:
  // what refers to a module is not looked for.
  void ModuleUsers(int kind, int number, int parent) {
    const model::Project& p = prj_;
    const model::ModelLimits& lim = p.Limits;
    const bool zoneKind = kind == fnc::Sensor || kind == fnc::AudioZone;
    for (int m = 0; m <= std::min<int>(lim.MaxModuleAddr, int(p.Modules.size()) - 1); ++m) {
      const model::ModuleRecord& mod = p.Modules[size_t(m)];
      if (mod.Name.IsBlank()) continue;
      for (int k = 0; k < 8; ++k) {
        const model::KeyRecord& key = mod.Key[size_t(k)];
        if (Matches(key.ShortFnc, kind, number) || Matches(key.LongFnc, kind, number))
          AddNode(kModuleKind, m, parent, zoneKind ? kInterfaceRef : k, usagepic::Module);
      }
      if (kind == fnc::Sensor && mod.TempZone == number)
        AddNode(kModuleKind, m, parent, kTempZoneRef, usagepic::Module);
      if (kind == fnc::AudioZone && mod.AudioZone == number)
        AddNode(kModuleKind, m, parent, kAudioZoneRef, usagepic::Module);
    }
  }

  model::Env& env_;
  const model::Project& prj_;
  const UsageTreeProgress& progress_;
  const int maxNodes_;
  UsageTree tree_;
  int counter_ = 0;
  int depth_ = 0;
  bool cancel_ = false;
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
