/*
 * Tests the readers of project files older than version 73, each found through FindVersion by its
 * version byte. Frame repeats what opening does: it takes the version and model from the five-byte
 * header, starts a new project with the limits in force, runs the row's reader on the body and
 * then checks the closing signature where the row has one. The tests build files with the OldFile
 * fixture, which fills each record with a code byte of its own, and poke chosen bytes at offsets
 * of the old layouts. They then check the body length consumed, where each table lands, and how
 * old codes, keys, motors, sensors and the version-10 lists convert.
 */
#include "projectfile/Versions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FixtureOld.h"
#include "model/DisplayTexts.h"
#include "model/ProjectSetup.h"
#include "projectfile/ConvertFncRef.h"
#include "projectfile/OldConversion.h"
#include "model/TextTables.h"
#include "support/ScriptedUi.h"

using fixture::OldFile;
using model::Text;
using projectfile::FindVersion;

namespace {

// FindVersion also has rows for 10, 11 and 73, which the first test counts separately.
constexpr int kFamilyVersions[] = {24, 25, 26, 27, 28, 37, 38, 40, 60, 63, 64, 65, 66, 67, 68, 69, 70, 72};

const model::ModelLimits& LimitsOf(uint8_t m) { return *model::LimitsOfModel(m); }

// What opening gives, in the frame that every reader runs in: a new project given the file's
// model, the reader, then the model applied once more on what was read. `limits` stands for
// the set in force before the open, which models 2 and 4 keep.
struct Opened {
  model::Env env;
  bool complete = false;  // the body was read whole and the closing signature follows
  // Counted from the first body byte, after the header and before the closing signature.
  size_t consumed = 0;
  projectfile::BodyNotes notes;  // what the opener is to say
};

void Frame(Opened& o, const std::string& file, const model::ModelLimits& limits, int sensors, bool second) {
  // Versions up to 11 wrote the model as an ASCII digit, so the character '3' yields model 3.
  const uint8_t version = uint8_t(file[3]);
  uint8_t m = uint8_t(file[4]);
  if (version <= 11) m = uint8_t(m - '0');
  model::NewProject(o.env, o.env.IniBaudrate, o.env.IniLanguage);
  // The limits are set first, so SetSystemModel sees the set in force; SystemType is written both
  // before and after that call, so the reader sees the file's model.
  o.env.prj.Limits = limits;
  o.env.prj.SystemType = m;
  model::SetSystemModel(o.env, m);
  o.env.prj.SystemType = m;
  const projectfile::VersionRow* row = FindVersion(version);
  ASSERT_NE(row, nullptr);
  model::ByteReader in(std::string_view(file).substr(5));
  // The sensor count from the row is always replaced by the caller's value, which is 0 everywhere
  // except in the test of models 2 and 4.
  projectfile::TableCounts counts = row->counts(m, o.env.prj.Limits);
  counts.Sensors = sensors;
  o.notes = row->read(in, o.env, counts, *row);
  o.consumed = in.Pos();
  // Short() means that a read asked for more bytes than the body held; for rows without a closing
  // signature, this alone decides completeness.
  o.complete = !in.Short();
  if (row->closingSignature) {
    // The three bytes after the body must be present and match the literal, so a file cut inside
    // the signature is incomplete too.
    char tail[3]{};
    in.Raw(tail, 3);
    o.complete = o.complete && !in.Short() && std::string(tail, 3) == "Q&V";
  }
  if (second) model::SetSystemModel(o.env, m);
}

Opened Read(const OldFile& f, int sensors = 0) {
  Opened o;
  // Models 2 and 4 open with model 3's limits standing for the set in force before the open.
  Frame(o, f.File(), LimitsOf(f.model == 2 || f.model == 4 ? 3 : f.model), sensors, false);
  return o;
}

template <size_t N>
Text<N> Filled(uint8_t code) {
  return Text<N>(std::string(N, char(code)));
}

}  // namespace

TEST(OldVersions, EveryVersionWithAReaderHasOneRow) {
  for (int v = 0; v < 256; ++v) {
    // Only 10, 11, 73 and the family versions may have rows; every other version byte must find
    // none.
    bool expected = v == 10 || v == 11 || v == 73;
    for (int f : kFamilyVersions) expected = expected || f == v;
    EXPECT_EQ(FindVersion(uint8_t(v)) != nullptr, expected) << v;
  }
  EXPECT_FALSE(FindVersion(10)->closingSignature);
  EXPECT_TRUE(FindVersion(10)->modelAsDigit);
  EXPECT_TRUE(FindVersion(72)->closingSignature);
  EXPECT_TRUE(FindVersion(72)->conversionNotice);
}

// The body lengths that the old programs wrote, for models 0, 1 and 3.
TEST(OldVersions, ReadersConsumeExactlyTheBodyOfTheirVersion) {
  struct Case {
    int version;
    size_t bytes[3];
  };
  const Case cases[] = {
      {27, {126727, 77328, 58804}},   {28, {127267, 77868, 58804}},   {37, {127667, 78268, 59204}},
      {38, {127667, 78268, 64157}},   {40, {127673, 78274, 64163}},   {60, {140225, 91274, 77163}},
      {63, {153061, 96458, 80995}},   {64, {153541, 96938, 81475}},   {65, {162936, 99178, 83715}},
      {66, {163160, 99178, 83715}},   {67, {163240, 99238, 83755}},   {68, {176040, 112038, 96555}},
      {69, {186871, 125700, 103861}}, {70, {186973, 125802, 103963}}, {72, {228573, 142858, 114779}},
  };
  const uint8_t models[] = {0, 1, 3};
  for (const Case& c : cases)
    for (size_t i = 0; i < 3; ++i) {
      OldFile f(c.version, models[i], LimitsOf(models[i]));
      // The fixture's length is asserted first, so the consumed count below is always compared
      // with a body of the listed length.
      ASSERT_EQ(f.body.size(), c.bytes[i]) << "fixture of version " << c.version << " model " << int(models[i]);
      Opened o = Read(f);
      EXPECT_TRUE(o.complete) << c.version << " model " << int(models[i]);
      EXPECT_EQ(o.consumed, c.bytes[i]) << c.version << " model " << int(models[i]);
    }
  // For versions 24 to 26, no length is listed: the test checks only that the reader consumes the
  // whole body the fixture wrote.
  for (int v : {24, 25, 26})
    for (uint8_t m : models) {
      OldFile f(v, m, LimitsOf(m));
      Opened o = Read(f);
      EXPECT_TRUE(o.complete) << v;
      EXPECT_EQ(o.consumed, f.body.size()) << v << " model " << int(m);
    }
}

TEST(OldVersions, EveryTableLandsInItsEntries) {
  for (int v : kFamilyVersions)
    for (uint8_t m : {0, 1, 3}) {
      OldFile f(v, m, LimitsOf(m));
      Opened o = Read(f);
      const model::Project& prj = o.env.prj;
      // The last record the fixture wrote for table t, the one a reader that stops early would
      // miss.
      auto last = [&](const char* t) { return f.Table(t).Count - 1; };
      auto code = [&](const char* t, size_t i) { return OldFile::Code(f.TableIndex(t), i); };
      const std::string at = "version " + std::to_string(v) + " model " + std::to_string(m);
      EXPECT_EQ(prj.BusNames[250].Name, Filled<50>(code("BusNames", 250))) << at;
      EXPECT_EQ(prj.Modules[last("Modules")].Name, Filled<50>(code("Modules", last("Modules")))) << at;
      EXPECT_EQ(prj.AudioZones[last("AudioZones")].Name.View().substr(2),
                Filled<50>(code("AudioZones", last("AudioZones"))).View().substr(2))
          << at;
      EXPECT_EQ(prj.Sensors[last("Sensors")].Name, Filled<50>(code("Sensors", last("Sensors")))) << at;
      EXPECT_EQ(prj.Conditions[last("Conditions")].Name, Filled<50>(code("Conditions", last("Conditions")))) << at;
      EXPECT_EQ(prj.DisplayMessages[last("Messages")].Name, Filled<50>(code("Messages", last("Messages")))) << at;
      EXPECT_EQ(prj.OutputModules[last("OutputModules")].Name, Filled<50>(code("OutputModules", last("OutputModules"))))
          << at;
      EXPECT_EQ(prj.Processes[last("Processes")].Name, Filled<50>(code("Processes", last("Processes")))) << at;
      const model::FlagRecord& flag = prj.Flags[last("Flags")];
      EXPECT_EQ(flag.Name, Filled<50>(code("Flags", last("Flags")))) << at;
      // A table is checked only from the version that has it: flag rooms from 67 (0 before),
      // security zones from 60, rooms from 64 with 25-character names, spare bytes from 70 and the
      // principal name from 25.
      EXPECT_EQ(flag.Room, v >= 67 ? code("Flags", last("Flags")) : 0) << at;
      if (v >= 60) {
        EXPECT_EQ(prj.SecurityZones[last("SecurityZones")], Filled<50>(code("SecurityZones", last("SecurityZones"))))
            << at;
      }
      if (v >= 64) {
        EXPECT_EQ(prj.Rooms[last("Rooms")].Name, Filled<25>(code("Rooms", last("Rooms")))) << at;
      }
      if (v >= 70) {
        EXPECT_EQ(prj.SpareBytes[100], code("SpareBytes", 100)) << at;
      }
      if (v >= 25) {
        EXPECT_EQ(prj.Options.PrincipalName, Filled<50>(code("Options", 0))) << at;
      }
    }
}

TEST(OldVersions, AFileThatEndsInsideItsBodyIsIncomplete) {
  for (int v : kFamilyVersions) {
    OldFile f(v, 3, LimitsOf(3));
    std::string file = f.File();
    // Three cuts: one byte short of the body, half the body, and the header plus a single body
    // byte.
    for (size_t keep : {size_t(5 + f.body.size() - 1), size_t(5 + f.body.size() / 2), size_t(6)}) {
      Opened o;
      Frame(o, file.substr(0, keep), LimitsOf(3), 0, false);
      EXPECT_FALSE(o.complete) << v << " cut at " << keep;
    }
  }
}

// Models 2 and 4 keep the limits in force before; a writer used those of its own program.
TEST(OldVersions, Models2And4ReadWithTheLimitsInForce) {
  for (int v : kFamilyVersions)
    for (uint8_t m : {2, 4}) {
      const projectfile::VersionRow& row = *FindVersion(uint8_t(v));
      // Each candidate sensor count is used to write its own file with model 1's limits, and
      // reading with the same count must take exactly that body.
      for (int sensors : projectfile::SensorCountsToTry(row, m)) {
        OldFile f(v, m, LimitsOf(1), sensors);
        Opened o;
        Frame(o, f.File(), LimitsOf(1), sensors, false);
        EXPECT_TRUE(o.complete) << v << " model " << int(m) << " sensors " << sensors;
        EXPECT_EQ(o.consumed, f.body.size()) << v;
      }
    }
  // Version 63 with model 2 offers 32, 24 and 18; version 66 with model 2 and version 63 with
  // model 1 offer only 0.
  EXPECT_EQ(projectfile::SensorCountsToTry(*FindVersion(63), 2), (std::vector<int>{32, 24, 18}));
  EXPECT_EQ(projectfile::SensorCountsToTry(*FindVersion(66), 2), (std::vector<int>{0}));
  EXPECT_EQ(projectfile::SensorCountsToTry(*FindVersion(63), 1), (std::vector<int>{0}));
}

namespace {

// Writes the four code bytes of key k of module i, in the key layout of the file's version.
void PokeKey(OldFile& f, size_t i, int k, uint8_t sc, uint8_t si, uint8_t lc, uint8_t li) {
  // KeyAt gives the offset of key k of module i for the file's version; the four bytes follow one
  // another from there.
  const size_t at = f.KeyAt(i, k);
  f.body[at] = char(sc), f.body[at + 1] = char(si), f.body[at + 2] = char(lc), f.body[at + 3] = char(li);
}

void PokeText(OldFile& f, size_t at, const std::string& text, size_t width) {
  // The text is padded with blanks and cut to `width`, so the body keeps its length; an empty text
  // blanks the whole field.
  f.body.replace(at, width, (text + std::string(width, ' ')).substr(0, width));
}

}  // namespace

TEST(OldKeyPasses, LongPressesFollowTheOldShortCodesOnEveryModuleAddress) {
  OldFile f(27, 0, LimitsOf(0));
  // Modules 98 and 99 check that the key passes reach the highest module records.
  for (size_t i : {98, 99}) {
    PokeKey(f, i, 0, 21, 7, 5, 5);  // an old sensor command: its long press repeats it
    PokeKey(f, i, 1, 11, 4, 1, 3);  // a transparent function: no long press, bistable
    PokeKey(f, i, 2, 1, 4, 17, 3);  // version 27 keeps the old motor code
  }
  Opened o = Read(f);
  for (size_t i : {98, 99}) {
    const auto& key = o.env.prj.Modules[i].Key;
    // The long press takes the converted short code, 65 with 26 in its second field and load 6,
    // and the short press, converted too, also gets load 6.
    EXPECT_EQ(key[0].LongFnc.Fnc, 65) << i;
    EXPECT_EQ(key[0].LongFnc.Opt, 26) << i;
    EXPECT_EQ(key[0].LongFnc.Load, 6) << i;
    EXPECT_EQ(key[0].ShortFnc.Load, 6) << i;  // the short press is converted as well
    EXPECT_EQ(key[1].LongFnc, model::FncRef{}) << i;
    EXPECT_EQ(key[1].KeyFlags & 16, 16) << i;
    // In version 27, long code 17 stays 17; from version 28 on, it reads as code 6, as the next
    // test shows.
    EXPECT_EQ(key[2].LongFnc.Fnc, 17) << i;
  }
}

TEST(OldKeyPasses, MotorCodesAndZoneNamesFromVersion28On) {
  OldFile f(40, 0, LimitsOf(0));
  // Long code 61 names a security zone by its index, and that zone gets the ZoneNames entry of the
  // key number. Zone 9 is named by module 5 key 2 and by module 12 key 6, and the later module
  // wins with "Zone 6"; module 99 key 1 gives zone 200 the name "Zone 1".
  PokeKey(f, 5, 2, 1, 1, 61, 9);
  PokeKey(f, 12, 6, 1, 1, 61 | 64, 9);  // the invert bit does not hide the code
  PokeKey(f, 99, 1, 1, 1, 61, 200);
  PokeKey(f, 98, 3, 1, 1, 17, 4);
  PokeKey(f, 99, 3, 1, 1, 17, 4);
  for (size_t k = 0; k < 8; ++k) PokeText(f, f.At("ZoneNames", k), "Zone " + std::to_string(k), 50);
  Opened o = Read(f);
  const model::Project& prj = o.env.prj;
  EXPECT_EQ(prj.SecurityZones[9], Text<50>("Zone 6"));
  EXPECT_EQ(prj.SecurityZones[200], Text<50>("Zone 1"));
  EXPECT_EQ(prj.SecurityZones[10], Text<50>());
  for (size_t i : {98, 99}) {
    EXPECT_EQ(prj.Modules[i].Key[3].LongFnc.Fnc, 6) << i;
    EXPECT_EQ(prj.Modules[i].Key[3].LongFnc.Load, 4) << i;
  }
  // Module 12's key, with 64 on its long code, has bit 32 of KeyFlags set.
  EXPECT_EQ(prj.Modules[12].Key[6].KeyFlags & 32, 32);

  OldFile older(28, 0, LimitsOf(0));  // no zone names yet
  PokeKey(older, 5, 2, 1, 1, 61, 9);
  EXPECT_EQ(Read(older).env.prj.SecurityZones[9], Text<50>());
}

TEST(OldModules, KeyFlagsEngravingsAndDefaultComments) {
  OldFile f(67, 3, LimitsOf(3));
  // In version 67, a module record holds its type at 50 and its audio zone and option bits at 51,
  // then from 53 eight key records of 68 bytes, each with a 50-byte comment at 4.
  size_t head = f.At("Modules", 3);
  f.body[head + 50] = 9;      // a digital input module
  f.body[head + 51] = 2 | 1;  // audio zone 1, IR receiver
  PokeKey(f, 3, 7, 128 | 64 | 1, 1, 64 | 1, 2);
  PokeText(f, head + 53 + 68 * 7 + 4, "", 50);
  PokeKey(f, 3, 6, 1, 1, 1, 1);
  PokeText(f, head + 53 + 68 * 6 + 4, "  kept  ", 50);
  size_t other = f.At("Modules", 4);
  f.body[other + 50] = 11;
  f.body[other + 51] = 0;  // no IR receiver: the remote-control bit is dropped
  PokeKey(f, 4, 7, 128 | 1, 1, 1, 1);
  PokeText(f, other + 53 + 68 * 7 + 4, "", 50);
  Opened o = Read(f);
  const model::ModuleRecord& m = o.env.prj.Modules[3];
  EXPECT_EQ(m.AudioZone, 1);
  EXPECT_EQ(m.OptionBits, 1 | 2);
  // Short code 128|64|1 and long code 64|1 give KeyFlags 128|64|32.
  EXPECT_EQ(m.Key[7].KeyFlags, 128 | 64 | 32);
  // An empty comment on a key of this digital input module gets a default text; key 6's comment
  // loses its trailing blanks but keeps its leading ones.
  EXPECT_EQ(m.Key[7].Comment, Text<50>("Digital input number 24"));
  EXPECT_EQ(m.Key[6].Comment, Text<50>("  kept"));
  const model::ModuleRecord& n = o.env.prj.Modules[4];
  // Module 4, of type 11 and without an IR receiver, keeps no key flags and gets no default
  // comment.
  EXPECT_EQ(n.Key[7].KeyFlags, 0);
  EXPECT_EQ(n.OptionBits, 0);
  EXPECT_EQ(n.Key[7].Comment, Text<50>());

  OldFile v24(24, 3, LimitsOf(3));
  // Version-24 keys are 104 bytes long, with the engraving text at 54: ten letters give the first
  // seven to the top and the last seven to the bottom, while three letters fill only the top.
  PokeText(v24, v24.At("Modules", 2) + 53 + 104 + 54, "ABCDEFGHIJ", 50);
  PokeText(v24, v24.At("Modules", 2) + 53 + 208 + 54, "ABC", 50);
  Opened o24 = Read(v24);
  const auto& keys = o24.env.prj.Modules[2].Key;
  EXPECT_EQ(keys[1].EngraveTop, Text<7>("ABCDEFG"));
  EXPECT_EQ(keys[1].EngraveBottom, Text<7>("DEFGHIJ"));
  EXPECT_EQ(keys[2].EngraveTop, Text<7>("ABC"));
  EXPECT_EQ(keys[2].EngraveBottom, Text<7>());
}

TEST(OldRecords, MotorsIfThenElsesAndOptionsConvert) {
  OldFile f(27, 3, LimitsOf(3));
  // After the 50-byte name come the If as code 60 with load 3, the Then as code 1 with load 12 and
  // level 255, and the Else as code 2 with load 7 and level 128.
  const uint8_t ite[] = {60, 3, 1, 12, 255, 2, 7, 128};
  for (size_t b = 0; b < 8; ++b) f.body[f.At("IfThenElses", 1) + 50 + b] = char(ite[b]);
  // A first byte of 255 gives code 103 with load 3 on both motor references, and bytes 2 and 3 a
  // little-endian delay of 0x0110 on the power one. Otherwise bytes 0 and 1 are the power and
  // direction relays under code 1, with the delay from bytes 2 and 3.
  const uint8_t motorOutput[] = {255, 3, 0x10, 0x01}, relays[] = {5, 6, 20, 0};
  for (size_t b = 0; b < 4; ++b) {
    f.body[f.At("Motors", 0) + b] = char(motorOutput[b]);
    f.body[f.At("Motors", 1) + b] = char(relays[b]);
  }
  Opened o = Read(f);
  const model::Project& prj = o.env.prj;
  const model::IfThenElseRecord& r = prj.IfThenElses[1];
  EXPECT_EQ(r.IfFnc, (model::FncRef{60, 0, 3, 0, 0}));
  EXPECT_EQ(r.ThenFnc, (model::FncRef{1, 0, 12, 255, 0}));
  EXPECT_EQ(r.ElseFnc.Fnc, 2);
  EXPECT_EQ(r.ElseFnc.Load, 7);
  EXPECT_EQ(r.ElseFnc.Lvl, 128);
  EXPECT_EQ(prj.Motors[0].DirectionFnc, (model::FncRef{103, 0, 3, 0, 0}));
  EXPECT_EQ(prj.Motors[0].PowerFnc, (model::FncRef{103, 0, 3, 0, 0x110}));
  EXPECT_EQ(prj.Motors[1].DirectionFnc, (model::FncRef{1, 0, 6, 0, 0}));
  EXPECT_EQ(prj.Motors[1].PowerFnc, (model::FncRef{1, 0, 5, 0, 20}));
  // Version 27 leaves SummerAuto and the start function's level at 255, while version 40 takes
  // SummerAuto from byte 340 of its options, here 0.
  EXPECT_EQ(prj.Options.SummerAuto, 255);
  EXPECT_EQ(prj.Options.StartFnc.Lvl, 255);

  OldFile v40(40, 3, LimitsOf(3));
  v40.body[v40.At("Options") + 340] = 0;
  EXPECT_EQ(Read(v40).env.prj.Options.SummerAuto, 0);

  // For version 24, the link baud rate and the language base come from IniBaudrate and
  // IniLanguage, set before the open.
  Opened v24 = [] {
    OldFile f24(24, 3, LimitsOf(3));
    Opened o;
    o.env.IniBaudrate = 9600;
    o.env.IniLanguage = 20000;
    Frame(o, f24.File(), LimitsOf(3), 0, false);
    return o;
  }();
  EXPECT_EQ(v24.env.prj.Options.LinkBaudrate, 9600);
  EXPECT_EQ(v24.env.prj.Options.LanguageBase, 20000);
}

namespace {

Opened ReadV10(const OldFile& f, testsupport::ScriptedUi& ui) {
  Opened o;
  o.env.ui = &ui;
  // The text tables are filled first, because the expectations compare output-module and
  // transparent names against them.
  model::FillTextTables(o.env);
  Frame(o, f.File(), LimitsOf(f.model == 2 || f.model == 4 ? 3 : f.model), 0, false);
  return o;
}

// A file of version 10 or 11 without GO functions and conditions, so that it opens silently.
OldFile QuietV10(int version, uint8_t m) {
  OldFile f(version, m, LimitsOf(3));
  // Blanks the names of the 20 GO records, which start at byte 3, and clears byte 4 of each of the
  // eight 69-byte key records, where a key holds its condition; no warning is then raised.
  for (size_t i = 0; i < 20; ++i) PokeText(f, f.At("Go", i) + 3, "", 50);
  for (size_t i = 0; i < f.Table("Modules").Count; ++i)
    for (size_t k = 0; k < 8; ++k) f.body[f.At("Modules", i) + 53 + 69 * k + 4] = 0;
  return f;
}

}  // namespace

TEST(OldVersion10, TheWholeBodyIsReadForEveryModel) {
  // Version 11 adds 830 bytes to every model's version-10 body, and models 3 and 4 share one
  // length.
  const size_t sizes[] = {115015, 68867, 44523, 53133, 53133};  // the body of version 10 by model
  for (int v : {10, 11})
    for (uint8_t m = 0; m < 5; ++m) {
      OldFile f = QuietV10(v, m);
      EXPECT_EQ(f.body.size(), sizes[m] + (v == 11 ? 830 : 0)) << v << " model " << int(m);
      testsupport::ScriptedUi ui;
      Opened o = ReadV10(f, ui);
      EXPECT_TRUE(o.complete);
      EXPECT_EQ(o.consumed, f.body.size()) << v << " model " << int(m);
      const model::Project& prj = o.env.prj;
      // Module names are checked at the last fixture record, but never beyond record 99.
      const size_t lastModule = std::min<size_t>(f.Table("Modules").Count - 1, 99);
      EXPECT_EQ(prj.Modules[lastModule].Name, Filled<50>(OldFile::Code(f.TableIndex("Modules"), lastModule)));
      const size_t lastSensor = f.Table("Sensors").Count - 1;
      EXPECT_EQ(prj.Sensors[lastSensor].Name, Filled<50>(OldFile::Code(f.TableIndex("Sensors"), lastSensor)));
      EXPECT_EQ(prj.Conditions[19].Name, Filled<50>(OldFile::Code(f.TableIndex("Conditions"), 19)));
      EXPECT_EQ(prj.Options.LongPressDelay, OldFile::Code(f.TableIndex("Tail"), 0));
      if (v == 11) {
        EXPECT_EQ(prj.DisplayMessages[9].Name, Filled<50>(OldFile::Code(f.TableIndex("Messages"), 9)));
        EXPECT_EQ(prj.DisplayMessages[9].Beeps, 0);
      } else {
        // Version 10 has no messages, so message 9 stays as a new project has it; version 11 reads
        // the name and sets Beeps to 0.
        EXPECT_EQ(prj.DisplayMessages[9], model::Project().DisplayMessages[9]);
      }
    }
}

TEST(OldVersion10, RelayAndDimmerListsBecomeOutputModules) {
  auto blankLists = [](OldFile& f) {
    for (const char* list : {"Relays", "Dimmers"})
      for (size_t k = 0; k < f.Table(list).Count; ++k) PokeText(f, f.At(list, k), "", 50);
  };
  OldFile f = QuietV10(10, 0);
  blankLists(f);
  // Relay entries count from 1: entry 1 becomes channel 0 of output module 0, with its leading
  // blanks dropped, 'L' giving icon 2 and byte 51 the power.
  PokeText(f, f.At("Relays", 1), "  Hall", 50);
  f.body[f.At("Relays", 1) + 50] = 'L';
  f.body[f.At("Relays", 1) + 51] = 60;
  f.body[f.At("Relays", 1) + 52] = 0;
  PokeText(f, f.At("Dimmers", 0), "never used", 50);
  PokeText(f, f.At("Dimmers", 1), "Lounge", 50);
  // Dimmer entry 1 goes to output module 18, type 131 at address 0, with 'S' giving icon 1 and
  // byte 53 the pulse.
  f.body[f.At("Dimmers", 1) + 50] = 'S';
  f.body[f.At("Dimmers", 1) + 53] = 10;
  testsupport::ScriptedUi ui;
  Opened o = ReadV10(f, ui);
  const auto& out = o.env.prj.OutputModules;
  const auto& ifc = o.env.tt.IfcName;
  EXPECT_EQ(out[0].Channel[0].Name, Text<50>("Hall"));
  EXPECT_EQ(out[0].Channel[0].Icon, 2);
  EXPECT_EQ(out[0].Channel[0].Power, 60);
  EXPECT_EQ(out[0].Type, 111);
  EXPECT_EQ(out[0].Name, Text<50>(ifc[111] + " (1 - 8)"));
  EXPECT_EQ(out[18].Channel[0].Name, Text<50>("Lounge"));
  EXPECT_EQ(out[18].Channel[0].Icon, 1);
  EXPECT_EQ(out[18].Channel[0].Pulse, 10);
  EXPECT_EQ(out[18].Type, 131);
  EXPECT_EQ(out[18].Address, 0);
  EXPECT_EQ(out[18].Name, Text<50>(ifc[131] + " (1 - 8)"));
  EXPECT_EQ(out[17].Type, 0);  // the unused entry 0 of the dimmers fills nothing

  OldFile n = QuietV10(10, 3);
  blankLists(n);
  // For model 3, relay k goes to module (k - 1) / 8, channel (k - 1) % 8: relay 24 lands in module
  // 2, channel 7, and relay 25 in module 3, channel 0, whose name carries the range 25 - 32.
  for (size_t k : {1, 24, 25}) PokeText(n, n.At("Relays", k), "Out " + std::to_string(k), 50);
  Opened on = ReadV10(n, ui);
  const auto& nout = on.env.prj.OutputModules;
  EXPECT_EQ(nout[0].Type, 101);
  EXPECT_EQ(nout[0].Name, Text<50>(on.env.tt.IfcName[101]));
  EXPECT_EQ(nout[2].Type, 103);
  EXPECT_EQ(nout[2].Channel[7].Name, Text<50>("Out 24"));
  EXPECT_EQ(nout[3].Type, 111);
  EXPECT_EQ(nout[3].Address, 3);
  EXPECT_EQ(nout[3].Name, Text<50>(on.env.tt.IfcName[111] + " (25 - 32)"));
}

// The reader shows no box: the opener says what it returns, once the file is taken.
TEST(OldVersion10, WarningsShowOnceAndGoFunctionsBecomeIfThenElses) {
  OldFile f = QuietV10(10, 3);
  for (size_t i : {2, 7}) f.body[f.At("Modules", i) + 53 + 69 * 3 + 4] = 5;  // two keys with a condition
  PokeText(f, f.At("Go", 0) + 3, "Go home", 50);
  PokeText(f, f.At("Go", 4) + 3, "Go out", 50);
  // GO record 0 holds code 1, load 12 and level 255 in its first three bytes; it becomes
  // If-Then-Else 0 with that as its Then reference and with no If or Else.
  f.body[f.At("Go", 0)] = 1, f.body[f.At("Go", 0) + 1] = 12, f.body[f.At("Go", 0) + 2] = char(255);
  testsupport::ScriptedUi ui;
  Opened o = ReadV10(f, ui);
  // Two keys with a condition and two named GO records still give one message of each kind, in
  // this order.
  EXPECT_EQ(o.notes.checks,
            (std::vector<std::string>{"Please check your function, Conditions must be handled by IfElse Functions",
                                      "Please check your functions! Some GO functions will be lost or converted to "
                                      "IfElse Functions"}));
  const model::IfThenElseRecord& ite = o.env.prj.IfThenElses[0];
  EXPECT_EQ(ite.Name, Text<50>("Go home"));
  EXPECT_EQ(ite.ThenFnc, (model::FncRef{1, 0, 12, 255, 0}));
  EXPECT_EQ(ite.IfFnc, model::FncRef{});
  EXPECT_EQ(ite.ElseFnc, model::FncRef{});
}

TEST(OldVersion10, KeyCodesFansMotorsAndGeneralMoodsOnTheLongPress) {
  OldFile f = QuietV10(10, 3);
  const size_t key0 = f.At("Modules", 4) + 53;
  f.body[key0] = 10, f.body[key0 + 1] = 2, f.body[key0 + 2] = 0, f.body[key0 + 3] = 0;         // a general mood
  f.body[key0 + 69] = 3, f.body[key0 + 70] = 5, f.body[key0 + 71] = 3, f.body[key0 + 72] = 6;  // old code 3
  f.body[f.At("Options") + 28] = 1;
  const uint8_t fan[] = {1, 4, 200, 9, 30};
  for (size_t b = 0; b < 5; ++b) f.body[f.At("Fans", 2) + b] = char(fan[b]);
  const uint8_t motor[] = {7, 8, 40};
  for (size_t b = 0; b < 3; ++b) f.body[f.At("Motors", 1) + b] = char(motor[b]);
  testsupport::ScriptedUi ui;
  Opened o = ReadV10(f, ui);
  const model::Project& prj = o.env.prj;
  const auto& key = prj.Modules[4].Key;
  // A general-mood code on the short press moves to the long press and leaves the short one empty;
  // old code 3 becomes code 11.
  EXPECT_EQ(key[0].ShortFnc.Fnc, 0);
  EXPECT_EQ(key[0].LongFnc.Fnc, 10);
  EXPECT_EQ(key[0].LongFnc.Load, 2);
  EXPECT_EQ(key[1].ShortFnc.Fnc, 11);
  EXPECT_EQ(key[1].LongFnc, model::FncRef{});  // a transparent function has no long press
  // The fan bytes hold the light load 4 with level 200, then the fan load 9, which gets level 255
  // and delay 30.
  EXPECT_EQ(prj.Fans[2].LightFnc, (model::FncRef{1, 0, 4, 200, 0}));
  EXPECT_EQ(prj.Fans[2].FanFnc, (model::FncRef{1, 0, 9, 255, 30}));
  EXPECT_EQ(prj.Motors[1].PowerFnc, (model::FncRef{1, 0, 7, 0, 40}));
  EXPECT_EQ(prj.Motors[1].DirectionFnc, (model::FncRef{1, 0, 8, 0, 0}));
  EXPECT_EQ(prj.GeneralMoods[19].Icon, 7);
}

namespace {

// A reference read from old bytes that all hold c, in the current coding.
model::FncRef OldAction(const model::Project& prj, uint8_t c, int16_t delay = 0, bool converted = true) {
  // Every field but the second holds c, and `delay` is the fifth; with `converted` false, the
  // reference keeps the old coding.
  model::FncRef r{c, 0, c, c, delay};
  if (converted) projectfile::ConvertFncRefCode(prj, r);
  return r;
}

}  // namespace

// Record 0 of every table is read from bytes that all hold one value, so each field of the
// current record has a value that follows from its old field alone.
TEST(OldVersions, RecordsConvertFieldByField) {
  for (int v : kFamilyVersions) {
    OldFile f(v, 3, LimitsOf(3));
    Opened o = Read(f);
    model::Env freshEnv;
    model::NewProject(freshEnv, freshEnv.IniBaudrate, freshEnv.IniLanguage);
    const model::Project& fresh = freshEnv.prj;
    const model::Project& prj = o.env.prj;
    auto c = [&](const char* t) { return OldFile::Code(f.TableIndex(t), 0); };
    // A 16-bit value whose two bytes both hold b, as read from two filled bytes: 0x12 gives
    // 0x1212.
    auto cc = [](uint8_t b) { return int16_t(b | b << 8); };
    const std::string at = "version " + std::to_string(v);

    uint8_t b = c("Transparents");
    model::TransparentRecord tr = fresh.Transparents[0];
    tr.Name = Filled<50>(b);
    tr.TargetFnc = OldAction(prj, b);
    // A transparent function keeps no level: it is 0 although the old byte held b.
    tr.TargetFnc.Lvl = 0;
    EXPECT_EQ(prj.Transparents[0], tr) << at;

    b = c("TimedFncs");
    EXPECT_EQ(prj.TimedFncs[0], (model::TimedFncRecord{OldAction(prj, b, cc(b)), Filled<50>(b)})) << at;

    b = c("IfThenElses");
    model::IfThenElseRecord ite{Filled<50>(b), {b, 0, b, 0, 0}, OldAction(prj, b), OldAction(prj, b)};
    // Up to version 26, the If reference gets code 60 whatever the record's code byte held, while
    // the load still comes from the file.
    if (v <= 26) ite.IfFnc = {60, 0, b, 0, 0};
    EXPECT_EQ(prj.IfThenElses[0], ite) << at;

    b = c("Fans");
    // The light reference is converted, while the fan reference sits under code 1 with its load
    // and a two-byte delay; Setting comes from the file only from version 25.
    model::FanRecord fan{OldAction(prj, b), {1, 0, b, 0, cc(b)}, Filled<50>(b), v >= 25 ? b : fresh.Fans[0].Setting};
    EXPECT_EQ(prj.Fans[0], fan) << at;

    b = c("Motors");
    EXPECT_EQ(prj.Motors[0], (model::MotorRecord{{1, 0, b, 0, 0}, {1, 0, b, 0, cc(b)}, Filled<50>(b)})) << at;

    b = c("LocalMoods");
    model::LocalMoodRecord lm;
    lm.MemberFnc.fill(OldAction(prj, b));
    lm.Toggle = b, lm.Name = Filled<50>(b);
    lm.Room = v >= 63 ? b : 0, lm.Icon = v >= 63 ? b : 7;
    EXPECT_EQ(prj.LocalMoods[0], lm) << at;

    b = c("TimedLocalMoods");
    model::TimedLocalMoodRecord tlm;
    tlm.Toggle = b;
    tlm.MemberFnc.fill(OldAction(prj, b, cc(b)));
    tlm.Name = Filled<50>(b);
    tlm.Room = v >= 63 ? b : 0, tlm.Icon = v >= 63 ? b : 7;
    EXPECT_EQ(prj.TimedLocalMoods[0], tlm) << at;

    b = c("GeneralMoods");
    model::GeneralMoodRecord gm = fresh.GeneralMoods[0];
    // The number of relay levels read grows with the version: 177 up to version 60, 185 up to 64,
    // then 241; the rest keep the values of a new project.
    const size_t relays = v <= 60 ? 177 : v <= 64 ? 185 : 241;
    std::fill_n(gm.RelayLevel.begin(), relays, b);
    gm.DimmerLevel.fill(b);
    gm.MemberFnc.fill(OldAction(prj, b));
    gm.Name = Filled<50>(b);
    gm.Room = v >= 65 ? b : 0, gm.Icon = v >= 65 ? b : 7;
    EXPECT_EQ(prj.GeneralMoods[0], gm) << at;

    b = c("Sensors");
    projectfile::SensorRecordV24 old{{b, b, b, b, b, b}, Filled<50>(b)};
    model::SensorRecord sensor;
    // Version 24 sensors go through the version-24 reading, and later versions through layout A.
    if (v == 24) projectfile::ConvertSensorV24(sensor, old);
    else projectfile::ConvertOldSensorA(sensor, old);
    EXPECT_EQ(prj.Sensors[0], sensor) << at;

    b = c("Conditions");
    model::ConditionRecord cond{Filled<50>(b), {}, {}};
    cond.TermFnc.fill(OldAction(prj, b));
    cond.OpWord.fill(b);
    EXPECT_EQ(prj.Conditions[0], cond) << at;

    b = c("Alarm");
    // Before version 25 the alarm stays as a new project has it, and the alarm table's code byte
    // becomes the long-press delay.
    if (v >= 25) {
      EXPECT_EQ(prj.AlarmSetting, (model::AlarmRecord{OldAction(prj, b), b})) << at;
    } else {
      EXPECT_EQ(prj.AlarmSetting, fresh.AlarmSetting) << at;
      EXPECT_EQ(prj.Options.LongPressDelay, b) << at;
    }

    b = c("OutputModules");
    model::OutputModuleRecord out{Filled<50>(b), b, b, {}};
    for (auto& ch : out.Channel) {
      // Before version 63, 'L' or 'S' gives icon 2 or 1 and any other letter 0, and the later
      // fields stay zero; from 63 on, every channel field is read.
      ch = {Filled<50>(b), uint8_t(b == 'L' ? 2 : b == 'S' ? 1 : 0), cc(b), b, 0, {0, 0}};
      if (v >= 63) ch = {Filled<50>(b), b, cc(b), b, b, {b, b}};
    }
    EXPECT_EQ(prj.OutputModules[0], out) << at;

    b = c("Processes");
    // As in ConvertAllFncRefs, the monitored reference keeps the old coding and the executed one
    // is converted.
    model::ProcessRecord proc{Filled<50>(b), OldAction(prj, b, 0, false), OldAction(prj, b), b};
    EXPECT_EQ(prj.Processes[0], proc) << at;

    b = c("Flags");
    EXPECT_EQ(prj.Flags[0], (model::FlagRecord{Filled<50>(b), uint8_t(v >= 67 ? b : 0), uint8_t(v >= 67 ? b : 0)}))
        << at;
  }
}

TEST(OldVersion10, TransparentFunctionsAreNamedAfterWhatTheyPassOn) {
  OldFile f = QuietV10(11, 3);
  const size_t t = f.At("Transparents", 3);
  f.body[t] = 8, f.body[t + 1] = 2;  // passes on local mood 2
  f.body[f.At("Transparents", 4)] = 0;
  testsupport::ScriptedUi ui;
  Opened o = ReadV10(f, ui);
  const model::Project& prj = o.env.prj;
  ASSERT_EQ(prj.Transparents[3].TargetFnc.Fnc, 8);
  // The expected name comes from the same text function for code 8 and index 2, and checking that
  // it is not blank keeps two blank names from passing as equal.
  std::string expected = model::FunctionNameText(o.env, 8, 2, 0);
  EXPECT_FALSE(Text<50>(expected).IsBlank());
  EXPECT_EQ(prj.Transparents[3].Name, Text<50>(expected));
  EXPECT_TRUE(prj.Transparents[4].Name.IsBlank());
}
