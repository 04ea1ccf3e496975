/*
 * Builds a TouchDefEditor over MemoryView, an in-memory TouchDefView that keeps whatever the
 * editor last showed, and drives it through the handlers a window would call. Open recreates the
 * view and the editor and binds every list, row, check box and text box to its handler. It then
 * runs FormLoad and FormActivate. The user actions after that only fire the bound handlers, so
 * Open must come first. The counter changed adds up markChanged calls and accepted OKs.
 */
#pragma once
// The input-module editor's logic over a window in memory: lists, rows and check boxes that
// run the editor's handlers as the window would, texts typed and fields left as a user does,
// and a project of the VORTANE model with the shipped English texts.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "editors/SelectorRig.h"
#include "model/Codes.h"
#include "model/ProjectSetup.h"
#include "model/TestTexts.h"
#include "modules/TouchDefEditor.h"
#include "support/MemoryFormControls.h"
#include "support/ScriptedUi.h"

namespace touchdeftest {

using namespace modules::touchdef;

// Rows 0 and 1 serve the key's short and long press and row 2 serves the sensor, as Bind wires
// them; each selector works on the row of the same index.
class MemoryView : public testsupport::MemoryFormControls<modules::TouchDefView> {
 public:
  editors::SelectorRow& Row(int row) override { return rows.at(size_t(row)); }
  editors::FncSelector& Selector(int row) override { return *selectors.at(size_t(row)); }
  void ShowModulePicture(int type, const modules::Box& place) override {
    pictureType = type;
    picture = place;
  }
  // Each call replaces the stored keys, marks and front, so tests read the last redraw.
  void ShowKeys(const modules::KeyButtons& k, const modules::FocusMarks& m, int f) override {
    keys = k;
    marks = m;
    front = f;
  }
  editorstest::EventList& L(C::List list) { return lists[list]; }

  std::array<editorstest::MemoryRow, 3> rows;
  std::array<std::unique_ptr<editors::FncSelector>, 3> selectors;
  // The value -1 stays until the editor first shows a picture or the keys, which marks them as
  // never shown.
  int pictureType = -1;
  modules::Box picture;
  modules::KeyButtons keys;
  modules::FocusMarks marks{};
  int front = -1;
};

struct Rig {
  Rig() {
    env.ui = &ui;
    // env.ui is set in the body, after every member, ui included, has been built.
    model::NewProject(env, 19200, 0);
    model::SetSystemModel(env, model::sysmodel::Vortane);
  }

  // A module stored at an address, ready to be opened.
  model::ModuleRecord& Module(int address, int type, const char* name = "Module") {
    model::ModuleRecord& m = env.prj.Modules[size_t(address)];
    m.Name = name;
    m.Type = int16_t(type);
    return m;
  }

  // Opens the editor on the module at `address` as the window does: load, then activation.
  modules::TouchDefEditor& Open(int address, int newFnc = 100) {
    modules::TouchDefServices services;
    services.markChanged = [this] { ++changed; };
    services.openPalven = openPalven;
    // The old editor goes before the view is replaced, and the new view drops every handler bound
    // to the old editor.
    ed.reset();
    view = MemoryView{};
    // The selectors must exist before the editor is built, each over its own row.
    for (size_t r = 0; r < 3; ++r) view.selectors[r] = std::make_unique<editors::FncSelector>(env, view.rows[r]);
    ed = std::make_unique<modules::TouchDefEditor>(env, view, services);
    // Binding follows construction because the handlers capture the new editor.
    Bind();
    // Both are set before FormLoad runs.
    ed->NewLd = int16_t(address);
    ed->NewFnc = int16_t(newFnc);
    ed->FormLoad();
    ed->FormActivate();
    return *ed;
  }

  // What the user does.
  void ChooseType(int type) { view.L(CboTypes).SetListIndex(Index(CboTypes, type)); }
  void Choose(C::List list, int32_t data) { view.L(list).SetListIndex(Index(list, data)); }
  void ChooseRow(int row, editors::RowPart part, int32_t data) { view.rows[size_t(row)].Choose(part, data); }
  void Key(int button) { ed->Toets_Click(button); }
  void Tick(C::Check box, bool on) { view.SetChecked(box, on); }
  // Types into a box (its change handler runs), then leaves it for `to`.
  void Type(C::Text box, const std::string& text) {
    view.texts[box] = text;
    if (auto f = changes.find(box); f != changes.end()) f->second();
  }
  void Leave(C::Any box, C::Any to = TxtName) {
    // Focus moves to `to` before the lost-focus handler runs, so the handler sees where the user
    // went; leaving for CmdOK can then differ from leaving for another field.
    view.focus = to;
    if (auto f = lostFocus.find(box); f != lostFocus.end()) f->second();
  }
  void Enter(C::Text box, const std::string& text, C::Any to = TxtName) {
    Type(box, text);
    Leave(box, to);
  }
  void SetField(C::Field field, const std::string& text, C::Any to = TxtName) {
    view.fields[field].SetText(text);
    Leave(field, to);
  }
  // OK as the window runs it; false when it was refused.
  bool Ok() {
    // A refused check stores nothing and leaves changed as it was.
    if (!ed->CheckOk()) return false;
    ed->StoreOk();
    ++changed;
    return true;
  }
  int Index(C::List list, int32_t data) {
    auto& l = view.L(list);
    for (int i = 0; i < l.ListCount(); ++i)
      if (l.ItemData(i) == data) return i;
    // On a miss, the failure is recorded and -1 goes on to SetListIndex.
    ADD_FAILURE() << list.ObjectName() << " offers no " << data;
    return -1;
  }
  // Writes through this reference change the editor's working copy without running any handler.
  model::KeyRecord& WorkKey(int k) { return const_cast<model::KeyRecord&>(ed->WorkModule().Key[size_t(k)]); }

  model::Env env = modeltest::MakeShippedEnv();
  testsupport::ScriptedUi ui;
  MemoryView view;
  std::unique_ptr<modules::TouchDefEditor> ed;
  // This stays empty unless set before Open, which copies it into the services.
  std::function<void(int, int)> openPalven;
  int changed = 0;
  std::map<C::Any, std::function<void()>> changes, lostFocus;

 private:
  void Bind() {
    using P = editors::RowPart;
    modules::TouchDefEditor& e = *ed;
    const auto list = [&](C::List name, std::function<void()> f) { view.L(name).onChange = std::move(f); };
    list(CboTypes, [&e] { e.CboTypes_Click(); });
    list(CboSens, [&e] { e.CboSens_Click(); });
    list(CboGalaxy, [&e] { e.CboGalaxy_Click(); });
    list(CboAudSystem, [&e] { e.CboAudSystem_Click(); });
    list(CboAudioZone, [&e] { e.CboAudioZone_Click(); });
    list(CboTempZone, [&e] { e.CboTempZone_Click(); });
    for (int i = 0; i < 2; ++i) {
      list(CmbRegel[i], [&e, i] { e.CmbRegel_Change(i); });
      list(CmbRegelA[i], [&e, i] { e.CmbRegelOutput_Click(i, 0); });
      list(CmbRegelB[i], [&e, i] { e.CmbRegelOutput_Click(i, 1); });
      list(CmbRegelC[i], [&e, i] { e.CmbRegelOutput_Click(i, 2); });
    }
    // The rows tell the selector first, then the editor.
    const auto host = [&](int row, P part, std::function<void()> f) {
      editorstest::EventList& l = view.rows[size_t(row)].list(part);
      std::function<void()> inner = l.onChange;
      l.onChange = [inner, f] {
        inner();
        f();
      };
    };
    for (int r = 0; r < 2; ++r) {
      view.rows[size_t(r)].Bind(e.KeyRow(r));
      host(r, P::CboFnc, [&e, r] { e.CboFnc_Click(r); });
      host(r, P::CboLoad, [&e, r] { e.CboLoad_Change(r); });
      host(r, P::CboOpt, [&e, r] { e.CboOpt_Change(r); });
      // Fade-in and fade-out share one handler per row.
      host(r, P::CboFadeIn, [&e, r] { e.CboFade_Change(r); });
      host(r, P::CboFadeOut, [&e, r] { e.CboFade_Change(r); });
    }
    view.rows[2].Bind(e.SensRow());
    host(2, P::CboFnc, [&e] { e.CboSensFnc_Change(); });
    host(2, P::CboLoad, [&e] { e.CboSensLoad_Change(); });
    host(2, P::CboFadeIn, [&e] { e.CboSensFade_Change(); });
    host(2, P::CboFadeOut, [&e] { e.CboSensFade_Change(); });

    view.clicks = {{ChkBiStable, [&e] { e.ChkBiStable_Click(); }},
                   {ChkInvert, [&e] { e.ChkInvert_Click(); }},
                   {ChkFuncBut, [&e] { e.ChkFuncBut_Click(); }},
                   {ChkFuncRC, [&e] { e.ChkFuncRC_Click(); }},
                   {ChkIR, [&e] { e.ChkIR_Click(); }},
                   {ChkBzr, [&e] { e.ChkBzr_Click(); }}};
    changes = {{TxtFuncEngrTOP, [&e] { e.TxtFuncEngrTOP_Change(); }},
               {TxtFuncEngrDOWN, [&e] { e.TxtFuncEngrDOWN_Change(); }},
               {TxtFuncComment, [&e] { e.TxtFuncComment_Change(); }},
               {TxtSensorName, [&e] { e.TxtSensorName_Change(); }},
               {TxtSec, [&e] { e.TxtSec_Change(); }},
               {TxtAudName, [&e] { e.TxtAudName_Change(); }},
               {TxtFonva, [&e] { e.TxtFonva_Change(); }}};
    lostFocus = {{TxtAddress, [&e] { e.TxtAddress_LostFocus(); }},
                 {TxtName, [&e] { e.TxtName_LostFocus(); }},
                 {TxtSensorName, [&e] { e.TxtSensorName_LostFocus(); }},
                 {TxtCompensatie, [&e] { e.TxtCompensatie_LostFocus(); }},
                 {TxtSec, [&e] { e.TxtSec_LostFocus(); }},
                 {TxtAudName, [&e] { e.TxtAudName_LostFocus(); }}};
    // The preset entries are added after the map is assigned above, so they are not overwritten.
    for (int i = 0; i < 4; ++i) lostFocus[TxtPreset[i]] = [&e, i] { e.TxtPreset_LostFocus(i); };
  }
};

}  // namespace touchdeftest
