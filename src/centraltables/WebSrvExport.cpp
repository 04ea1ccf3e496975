/*
 * Builds the web server's text in memory and writes it in one step. WebSrvText first synchronises
 * touch-screen record 1, or a throwaway record, and then writes a header line. Next comes one name
 * section per item kind in kNameSectionTypes: a count line, then one line per index up to the last
 * one used. After that it writes the room list and one block per page kind, with a line for each
 * room. Lines collects the text, NameLine and VisibleEntries shape single lines, ExportWebSrv
 * writes the file, and WebSrvErrorText turns a failed result into the user's message.
 */
#include "centraltables/WebSrvExport.h"

#include <algorithm>

#include "centraltables/DeviceSections.h"
#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/Palven.h"
#include "model/Slots.h"
#include "platform/AtomicFile.h"
#include "platform/Codepage.h"
#include "model/StdBoxes.h"

namespace centraltables {
namespace {

using model::PalvenList;
using model::PalvenRecord;

// A number with a blank in place of its sign and one after it: " 101 ".
std::string Padded(int n) { return (n < 0 ? "" : " ") + std::to_string(n) + " "; }

class Lines {
 public:
  void Add(const std::string& line) { text_ += line + "\r\n"; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// A name never splits a line: control bytes become blanks before the cut to 24.
std::string NameLine(const model::Env& env, int16_t type, int index) {
  std::string name = model::FunctionNameText(env, type, index, 0);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  name.resize(std::min<size_t>(name.size(), 24));
  // On an all-blank name find_last_not_of returns npos; npos + 1 wraps to 0, so the erase leaves
  // an empty string.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// Each entry shown becomes "fnc,load,flags;". With padded, numbers take the Padded form and
// entries with load 0 are dropped, so fnc 5, load 12, flags 0 gives " 5 , 12 , 0 ;".
std::string VisibleEntries(const PalvenList& list, int count, bool padded) {
  std::string out;
  auto num = [&](int n) { return padded ? Padded(n) : std::to_string(n); };
  // Entries past the count are left-overs of removed ones.
  for (int j = 0; j < std::min<int>(count, list.EntryCount); ++j) {
    if (model::TestBits(list.EntryFlags[size_t(j)], model::palvenflag::Hidden)) continue;
    if (padded && list.EntryLoad[size_t(j)] == 0) continue;
    out += num(list.EntryFnc[size_t(j)]) + "," + num(list.EntryLoad[size_t(j)]) + "," +
           num(list.EntryFlags[size_t(j)]) + ";";
  }
  return out;
}

}  // namespace

std::string WebSrvText(model::Env& env) {
  model::Project& prj = env.prj;
  // The export always shows record 1; a project without records gets a fresh one that it
  // does not keep.
  PalvenRecord fresh;
  // Index 1 is taken only when the count is positive and the vector holds a second element;
  // Palvens[0] is not read here.
  PalvenRecord& record = prj.PalvenCount > 0 && prj.Palvens.size() > 1 ? prj.Palvens[1] : fresh;
  model::SyncPalvenRecord(env, record, false);

  Lines out;
  out.Add("VANTORIX WEBSRV V100");
  for (int16_t type : kNameSectionTypes) {
    const int last = model::LastUsedIndex(env.prj, type);
    // The count is last + 1, so when last is -1 the count is 0 and the loop writes no item lines.
    out.Add(">>>" + std::to_string(type) + ":" + std::to_string(last + 1));
    for (int i = 0; i <= last; ++i) {
      std::string line;
      // Sensor lines carry four numbers ahead of the name: type, controlled, preset1 and preset2.
      if (type == model::fnc::Sensor) {
        const SensorBytes b = SensorBytesOf(prj, i);
        line = std::to_string(b.type) + "," + std::to_string(b.controlled) + "," + std::to_string(b.preset1) + "," +
               std::to_string(b.preset2) + ",";
      }
      out.Add(line + NameLine(env, type, i));
    }
  }
  // rooms limits the room list's entries and the page rows r = 0..rooms-1, which the file numbers
  // 1..rooms.
  const int rooms = model::LastUsedIndex(env.prj, model::fnc::Room);
  out.Add("*** ROOMLIST");
  out.Add(VisibleEntries(record.RoomList, rooms, true));
  for (int kind : kPageKinds) {
    out.Add("<<<" + Padded(kind));
    for (int r = 0; r < rooms; ++r) {
      const PalvenList& list = record.List(kind, r);
      // Page lists pass their own EntryCount and are not padded, so only hidden entries are left
      // out and entries with load 0 stay.
      out.Add(std::to_string(r + 1) + "=" + VisibleEntries(list, list.EntryCount, false));
    }
  }
  return out.Take();
}

WebSrvResult ExportWebSrv(model::Env& env, const std::string& directory) {
  WebSrvResult result;
  // An empty directory means the current one, so "" gives "./WebSrv.txt".
  result.path = (directory.empty() ? std::string(".") : directory) + "/" + kWebSrvFileName;
  const platform::WriteResult w = platform::WriteFileAtomic(result.path, WebSrvText(env));
  result.ok = w.ok;
  result.reason = model::ReasonOf(env, w);
  return result;
}

std::string WebSrvErrorText(const model::Env& env, const WebSrvResult& result) {
  // Only the message text and the sign pass through InUtf8; the path and the reason are appended
  // as they are.
  return model::InUtf8(env, model::GetMsg(env, msg::CouldNotWriteTheFile) + " ") + result.path +
         model::InUtf8(env, model::Sign(env, ":\n")) + result.reason;
}

}  // namespace centraltables
