#include "app/ModelChange.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/UsageTree.h"
#include "messages/MessageIds.h"
#include "model/DisplayTexts.h"
#include "model/Items.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/ProjectSetup.h"
#include "model/RecordTables.h"
#include "model/StdBoxes.h"

namespace app {
namespace {

namespace fnc = model::fnc;
using model::NamedInUse;

using Key = std::pair<int, int>;  // kind and number

// The lines "name 3 - 5" of each run of indexes that `gone` holds, counted from `numberOfFirst`.
template <class Table, class Gone>
std::string RunLines(const Table& table, const std::string& name, int numberOfFirst, Gone gone) {
  std::string lines;
  for (size_t i = 0; i < table.size(); ++i) {
    if (!gone(i)) continue;
    size_t last = i;
    while (last + 1 < table.size() && gone(last + 1)) ++last;
    lines += model::NotKeptLine(name, int(i) + numberOfFirst, int(last) + numberOfFirst);
    i = last;
  }
  return lines;
}

std::string WithoutBlanks(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// "DIM  25  Dim bureau (O 04  DIM Dimmers attic)": a named output that goes, beside the module
// (an index of OutputModules) that held it; none for an output without a name.
std::string GoneOutputLine(const model::Env& env, int kind, int n, int module) {
  const model::Project& prj = env.prj;
  const model::Text<50> name = kind == fnc::Switch    ? model::RelayOutputName(prj, n)
                               : kind == fnc::Dimming ? model::DimmerOutputName(prj, n)
                                                      : model::MotorOutputName(prj, n);
  if (name.IsBlank()) return {};
  namespace flag = model::nameflag;
  const std::string holder =
      model::NumberedLabel(env, model::ListCategory::OutputInterfaces, module, flag::Reference).value_or("");
  return model::kBoxBreak + WithoutBlanks(model::FunctionNameText(env, kind, n, flag::Reference)) + " (" +
         WithoutBlanks(holder) + ")";
}

std::vector<std::pair<std::string, int>> Counted(const std::map<int, int>& counts,
                                                 const std::function<std::string(int)>& name) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [kind, n] : counts) out.emplace_back(name(kind), n);
  return out;
}

}  // namespace

ModelChangeLoss LossOfModelChange(const model::Env& env, int16_t newModel) {
  using model::Project;
  const Project& was = env.prj;
  // The set-up runs on a copy that shows no box.
  auto copy = std::make_unique<model::Env>(env);
  copy->ui = nullptr;
  model::SetSystemModel(*copy, newModel);
  const Project& now = copy->prj;
  const model::ModelLimits& lim = now.Limits;
  const model::TextTables& tt = env.tt;
  ModelChangeLoss loss;

  // The modules in use that the set-up gives another type, as the unit's own inputs and outputs.
  // An input module replaced so keeps its keys, which go on referring to what they did.
  std::map<int, int> replaced;
  std::set<int> modulesGone;  // addresses
  for (size_t a = 0; a < was.Modules.size(); ++a) {
    if (!NamedInUse(was.Modules[a].Name.View())) continue;
    if (!NamedInUse(now.Modules[a].Name.View())) modulesGone.insert(int(a));
    else if (now.Modules[a].Type != was.Modules[a].Type && model::SetUpInputAt(now, int(a)) == model::SetUpInput::Kept)
      ++replaced[was.Modules[a].Type];
  }
  for (size_t s = 0; s < was.OutputModules.size(); ++s)
    if (NamedInUse(was.OutputModules[s].Name.View()) && NamedInUse(now.OutputModules[s].Name.View()) &&
        now.OutputModules[s].Type != was.OutputModules[s].Type && model::SetUpNamesOutputModule(now, int(s)))
      ++replaced[was.OutputModules[s].Type];
  // A type that no table names (a damaged file's) goes by its number.
  loss.replaced = Counted(replaced, [&](int type) {
    const bool named = type >= 0 && size_t(type) < tt.IfcName.size() && !tt.IfcName[size_t(type)].empty();
    return named ? tt.IfcName[size_t(type)] : std::to_string(type);
  });

  // What the new limits leave out, and what the set-up clears within them (the zones that only
  // the modules it cleared referred to).
  loss.notKept = model::RecordsNotKept(env, lim);
  model::ForEachRecordTable([&](const model::RecordTable& t, auto member) {
    const auto &before = was.*member, &after = now.*member;
    const int kept = t.Kept(lim, before.size());
    loss.notKept += RunLines(before, model::TableName(tt, t), t.FirstNumber(), [&](size_t i) {
      return int(i) < kept && NamedInUse(before[i].Name.View()) && !NamedInUse(after[i].Name.View());
    });
  });

  // The items that go: outputs no module holds any more, zones cleared, records not kept.
  std::vector<ItemRef> items;
  std::set<Key> recordsGone;
  for (int n = 1; n <= 254; ++n) {
    if (model::FindRelayModule(was, n) >= 0 && model::FindRelayModule(now, n) < 0) items.push_back({fnc::Switch, n});
    if (model::FindDimmerModule(was, n) >= 0 && model::FindDimmerModule(now, n) < 0) items.push_back({fnc::Dimming, n});
    if (model::FindMotorModule(was, n) >= 0 && model::FindMotorModule(now, n) < 0)
      items.push_back({fnc::MotorOutput, n});
  }
  for (const ItemRef& o : items) {
    const int module = o.kind == fnc::Switch    ? model::FindRelayModule(was, o.number)
                       : o.kind == fnc::Dimming ? model::FindDimmerModule(was, o.number)
                                                : model::FindMotorModule(was, o.number);
    loss.outputs += GoneOutputLine(env, o.kind, o.number, module);
  }
  // A record that goes is no user left behind either.
  const auto goes = [&](int kind, int i) {
    items.push_back({kind, i});
    recordsGone.insert({kind, i});
  };
  // The records cleared (the zones) and those beyond the new limits, which a save then leaves out.
  model::ForEachFunctionTable([&](const model::RecordTable& t, auto member) {
    const auto &before = was.*member, &after = now.*member;
    const int kept = t.Kept(lim, before.size());
    for (size_t i = 0; i < before.size(); ++i)
      if (NamedInUse(before[i].Name.View()) && (int(i) >= kept || !NamedInUse(after[i].Name.View())))
        goes(t.kind, int(i));
  });

  // Who refers to them, but for what goes itself.
  const UsageIndex index(was);
  std::set<Key> users;
  for (const ItemRef& item : items)
    for (const ItemRef& ref : ReferencesTo(item.kind, item.number))
      for (const ItemUser& u : index.UsersOf(ref.kind, ref.number)) {
        const bool gone = u.kind == kModuleKind ? modulesGone.count(u.number) > 0
                                                : recordsGone.count({u.kind, u.number}) > 0;
        if (!gone) users.insert({u.kind, u.number});
      }
  std::map<int, int> userKinds;
  for (const Key& u : users) ++userKinds[u.first];
  loss.users = Counted(userKinds, [&](int kind) {
    return kind == kModuleKind ? tt.ListTypeName[size_t(model::ListCategory::InputInterfaces)]
                               : tt.FncName[size_t(kind)];
  });
  return loss;
}

platform::Answer AskModelChange(model::Env& env, const ModelChangeLoss& loss) {
  const auto counts = [&](const std::vector<std::pair<std::string, int>>& list) {
    std::string lines;
    for (const auto& [name, n] : list) lines += model::kBoxBreak + name + model::Sign(env, ": ") + std::to_string(n);
    return lines;
  };
  std::string text;
  const auto part = [&](msg::Id heading, const std::string& lines) {
    if (lines.empty()) return;
    if (!text.empty()) text += model::kBoxBreak;
    text += model::GetMsg(env, heading) + lines + model::kBoxBreak;
  };
  part(msg::TheseModulesBecomeTheUnitsOwn, counts(loss.replaced));
  part(msg::TheNewModelDoesNotKeepTheseRecords, loss.notKept);
  part(msg::TheseOutputsGoWithTheirModules, loss.outputs);
  part(msg::TheseReferToWhatGoes, counts(loss.users));
  text += model::kBoxBreak + model::GetMsg(env, msg::DataWillBeLost) + model::kBoxBreak +
          model::GetMsg(env, msg::Continue);
  return model::MsgBox(env, text, platform::Buttons::YesNo, platform::Icon::Exclamation, 2, model::kTitleSystems);
}

}  // namespace app
