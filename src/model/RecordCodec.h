/*
 * Each record type gets one Fields template that hands its stored fields, in stored order, to a
 * visitor `io`. The visitors are FromPlace and ToPlace, which copy to or from a raw buffer already
 * known to hold the record; Reading and Writing, which go through ByteReader and ByteWriter and
 * switch to the raw-buffer path when RecordSize gives the record's size; and Sizing, which only
 * counts bytes. Encode, Decode, EncodeRecord and DecodeRecord wrap Writing and Reading for
 * callers. CheckRecordEnd ties each field list to its RecordSize.
 */
#pragma once
// The stored layout of every current record: fields in declaration order, no filler, integers
// little-endian, a text of width n as n bytes. One field list per record serves both the
// encoder and the decoder, so the two cannot drift apart.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/Bytes.h"
#include "model/Project.h"

namespace model {

namespace codec {
// R matches T with or without const, so the same Fields overload serves a const record when
// writing and a mutable one when reading.
template <class R, class T>
concept Is = std::same_as<std::remove_const_t<R>, T>;
}  // namespace codec

// Every stored field must appear here and in file order; a field added or dropped without changing
// RecordSize makes CheckRecordEnd throw the first time that record takes the whole-record path.
template <class Io, codec::Is<FncRef> R>
void Fields(Io& io, R& r) {
  io(r.Fnc, r.Opt, r.Load, r.Lvl, r.Delay);
}
template <class Io, codec::Is<KeyRecord> R>
void Fields(Io& io, R& r) {
  io(r.ShortFnc, r.LongFnc, r.Comment, r.EngraveTop, r.EngraveBottom, r.KeyFlags, r.SpareByte);
}
template <class Io, codec::Is<ModuleRecord> R>
void Fields(Io& io, R& r) {
  // Key is an array of KeyRecord, so each key goes through the array overload and then, as a
  // record, through its own Fields with RecordSize 86.
  io(r.Name, r.Type, r.AudioZone, r.TempZone, r.OptionBits, r.Key);
}
template <class Io, codec::Is<OutputChannel> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.Icon, r.Power, r.Pulse, r.Room, r.ChannelSpare);
}
template <class Io, codec::Is<OutputModuleRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.Type, r.Address, r.Channel);
}
template <class Io, codec::Is<BusNameRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.SpareChar, r.SpareWord);
}
template <class Io, codec::Is<FlagRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.Room, r.Icon);
}
template <class Io, codec::Is<TransparentRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.TargetFnc);
}
template <class Io, codec::Is<TimedFncRecord> R>
void Fields(Io& io, R& r) {
  io(r.OutputFnc, r.Name);
}
template <class Io, codec::Is<IfThenElseRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.IfFnc, r.ThenFnc, r.ElseFnc);
}
template <class Io, codec::Is<FanRecord> R>
void Fields(Io& io, R& r) {
  io(r.LightFnc, r.FanFnc, r.Name, r.Setting);
}
template <class Io, codec::Is<MotorRecord> R>
void Fields(Io& io, R& r) {
  io(r.DirectionFnc, r.PowerFnc, r.Name);
}
template <class Io, codec::Is<LocalMoodRecord> R>
void Fields(Io& io, R& r) {
  io(r.MemberFnc, r.Toggle, r.Name, r.Room, r.Icon);
}
template <class Io, codec::Is<TimedLocalMoodRecord> R>
void Fields(Io& io, R& r) {
  io(r.Toggle, r.MemberFnc, r.Name, r.Room, r.Icon);
}
template <class Io, codec::Is<GeneralMoodRecord> R>
void Fields(Io& io, R& r) {
  io(r.RelayLevel, r.DimmerLevel, r.MemberFnc, r.Name, r.Room, r.Icon);
}
template <class Io, codec::Is<ConditionRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.TermFnc, r.OpWord);
}
template <class Io, codec::Is<DisplayMessageRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.Line1, r.Line2, r.Panel, r.Beeps);
}
template <class Io, codec::Is<ProcessRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.MonitoredFnc, r.ExecutedFnc, r.Setting);
}
template <class Io, codec::Is<RoomRecord> R>
void Fields(Io& io, R& r) {
  io(r.Name, r.AudioZone, r.Sensor);
}
template <class Io, codec::Is<SensorRecord> R>
void Fields(Io& io, R& r) {
  io(r.SensorSettings, r.Name);
}
template <class Io, codec::Is<AudioZoneRecord> R>
void Fields(Io& io, R& r) {
  io(r.ZoneSettings, r.Name);
}
template <class Io, codec::Is<OptionsRecord> R>
void Fields(Io& io, R& r) {
  io(r.LinkBaudrate, r.PrincipalName, r.PrincipalAddr1, r.PrincipalAddr2, r.InstallerName, r.InstallerAddr1,
     r.InstallerAddr2, r.LanguageBase, r.RelayDelay, r.LongPressDelay, r.Workday, r.HeatingType, r.CoolingType,
     r.DeltaWarmCool, r.AntiFreeze, r.AnalogScale, r.HumHysteresis, r.LightHysteresis, r.IdCode, r.IdCodeDigits,
     r.StartFnc, r.SummerAuto, r.DefaultFadeIn, r.DefaultFadeOut, r.OptionSpare);
}
template <class Io, codec::Is<ModemRecord> R>
void Fields(Io& io, R& r) {
  io(r.ModemUsed, r.ModemType, r.InitString, r.PhoneNumber, r.CallBack);
}
template <class Io, codec::Is<AlarmRecord> R>
void Fields(Io& io, R& r) {
  io(r.AlarmFnc, r.NoActionDelay);
}
// 50 two-byte codes (100 bytes) plus 50 names of 25 bytes (1250) give the 1350 of RecordSize.
template <class Io, codec::Is<PresetBlock> R>
void Fields(Io& io, R& r) {
  io(r.FreqCode, r.Name);
}
// 100 + 1250 + 50 + 50 + 250 + 250 bytes give the 1950 of RecordSize.
template <class Io, codec::Is<DoorBlock> R>
void Fields(Io& io, R& r) {
  io(r.Code, r.Name, r.DoorFnc, r.DoorLoad, r.DoorDTMF, r.TalkDTMF);
}
template <class Io, codec::Is<PalvenList> R>
void Fields(Io& io, R& r) {
  io(r.EntryFnc, r.EntryLoad, r.EntryFlags, r.EntryCount);
}
// One room list plus 8 kinds times 50 slots of lists: 151 + 400 × 151 = 60551 bytes,
// PalvenRecord::Size.
template <class Io, codec::Is<PalvenRecord> R>
void Fields(Io& io, R& r) {
  io(r.RoomList, r.Items);
}

// Stored sizes, from the file layout.
template <class R>
inline constexpr size_t RecordSize = 0;
// A type left at the primary template's 0 is never taken in one piece: Reading, Writing and Sizing
// walk its fields one by one and no end check is made for it.
template <>
inline constexpr size_t RecordSize<FncRef> = 10;
template <>
inline constexpr size_t RecordSize<KeyRecord> = 86;
template <>
inline constexpr size_t RecordSize<ModuleRecord> = 746;
template <>
inline constexpr size_t RecordSize<OutputChannel> = 57;
template <>
inline constexpr size_t RecordSize<OutputModuleRecord> = 508;
template <>
inline constexpr size_t RecordSize<BusNameRecord> = 53;
template <>
inline constexpr size_t RecordSize<FlagRecord> = 52;
template <>
inline constexpr size_t RecordSize<TransparentRecord> = 60;
template <>
inline constexpr size_t RecordSize<TimedFncRecord> = 60;
template <>
inline constexpr size_t RecordSize<IfThenElseRecord> = 80;
template <>
inline constexpr size_t RecordSize<FanRecord> = 71;
template <>
inline constexpr size_t RecordSize<MotorRecord> = 70;
template <>
inline constexpr size_t RecordSize<LocalMoodRecord> = 153;
template <>
inline constexpr size_t RecordSize<TimedLocalMoodRecord> = 153;
template <>
inline constexpr size_t RecordSize<GeneralMoodRecord> = 474;
template <>
inline constexpr size_t RecordSize<ConditionRecord> = 122;
template <>
inline constexpr size_t RecordSize<DisplayMessageRecord> = 84;
template <>
inline constexpr size_t RecordSize<ProcessRecord> = 72;
template <>
inline constexpr size_t RecordSize<RoomRecord> = 32;
template <>
inline constexpr size_t RecordSize<SensorRecord> = 62;
template <>
inline constexpr size_t RecordSize<AudioZoneRecord> = 52;
template <>
inline constexpr size_t RecordSize<OptionsRecord> = 354;
template <>
inline constexpr size_t RecordSize<ModemRecord> = 152;
template <>
inline constexpr size_t RecordSize<AlarmRecord> = 11;
template <>
inline constexpr size_t RecordSize<PresetBlock> = 1350;
template <>
inline constexpr size_t RecordSize<DoorBlock> = 1950;
template <>
inline constexpr size_t RecordSize<PalvenList> = 151;
template <>
inline constexpr size_t RecordSize<PalvenRecord> = PalvenRecord::Size;

namespace codec {

// A record's fields read from a place that holds the whole record, or written to one: the
// bounds are checked once for the record, not for each of its fields (a project file has tens
// of thousands of them).
class FromPlace {
 public:
  // p must point at a buffer holding at least the record's stored size; nothing here checks it.
  // Reading gets p from Whole only after that is known.
  explicit FromPlace(const char* p) : p_(p) {}
  template <class... F>
  void operator()(F&... f) {
    (One(f), ...);
  }
  const char* At() const { return p_; }

 private:
  void One(uint8_t& v) { v = uint8_t(*p_++); }
  // Converting the unsigned value to int16_t keeps its bits, so the stored bytes FF FF read as -1.
  void One(int16_t& v) {
    v = int16_t(LoadU16(p_));
    p_ += 2;
  }
  void One(int32_t& v) {
    v = int32_t(LoadU32(p_));
    p_ += 4;
  }
  // The text's N bytes are copied as they stand, whatever they hold, with no trimming and no
  // terminator added.
  template <size_t N>
  void One(Text<N>& t) {
    Bytes(t.data(), N);
  }
  // This overload is more specialised than the general array one below, so byte arrays are copied
  // with one memcpy instead of element by element.
  template <size_t N>
  void One(std::array<uint8_t, N>& a) {
    Bytes(a.data(), N);
  }
  template <class T, size_t N>
  void One(std::array<T, N>& a) {
    for (T& e : a) One(e);
  }
  // A nested record is walked with this same visitor, so its fields are read from the buffer
  // already checked for the outer record, with no bounds check of their own.
  template <class R>
  void One(R& rec) {
    Fields(*this, rec);
  }
  void Bytes(void* dst, size_t n) {
    std::memcpy(dst, p_, n);
    p_ += n;
  }
  const char* p_;
};

class ToPlace {
 public:
  explicit ToPlace(char* p) : p_(p) {}
  template <class... F>
  void operator()(const F&... f) {
    (One(f), ...);
  }
  // After the fields are written, CheckRecordEnd compares this position with the start plus the
  // stored size.
  const char* At() const { return p_; }

 private:
  void One(uint8_t v) { *p_++ = char(v); }
  void One(int16_t v) {
    StoreU16(p_, uint16_t(v));
    p_ += 2;
  }
  void One(int32_t v) {
    StoreU32(p_, uint32_t(v));
    p_ += 4;
  }
  template <size_t N>
  void One(const Text<N>& t) {
    Bytes(t.data(), N);
  }
  template <size_t N>
  void One(const std::array<uint8_t, N>& a) {
    Bytes(a.data(), N);
  }
  template <class T, size_t N>
  void One(const std::array<T, N>& a) {
    for (const T& e : a) One(e);
  }
  template <class R>
  void One(const R& rec) {
    Fields(*this, rec);
  }
  void Bytes(const void* src, size_t n) {
    std::memcpy(p_, src, n);
    p_ += n;
  }
  char* p_;
};

// Where a record's fields ended, against its stored size: a field list that disagrees with the
// size is the program's fault, never the file's.
inline void CheckRecordEnd(const char* at, const char* begin, size_t size) {
  // For example, a field added to ModuleRecord's list while RecordSize stays 746 ends the walk
  // past begin + 746, and this throws.
  if (at != begin + size) throw std::logic_error("a record's fields do not fill its stored size");
}

class Reading {
 public:
  explicit Reading(ByteReader& r) : r_(r) {}
  template <class... F>
  void operator()(F&... f) {
    (One(f), ...);
  }

 private:
  void One(uint8_t& v) { v = r_.U8(); }
  void One(int16_t& v) { v = r_.I16(); }
  void One(int32_t& v) { v = r_.I32(); }
  template <size_t N>
  void One(Text<N>& t) {
    r_.Read(t);
  }
  template <size_t N>
  void One(std::array<uint8_t, N>& a) {
    r_.Raw(a.data(), N);
  }
  template <class T, size_t N>
  void One(std::array<T, N>& a) {
    for (T& e : a) One(e);
  }
  // A record the data holds whole is read in one piece; one that runs past the end field by
  // field, so that what is there is read and the rest reads as zeros.
  template <class R>
  void One(R& rec) {
    // `RecordSize < R >> 0` is RecordSize<R> > 0, so records without a stored size skip straight
    // to the field-by-field walk.
    if constexpr (RecordSize < R >> 0) {
      if (const char* p = r_.Whole(RecordSize<R>)) {
        FromPlace in(p);
        Fields(in, rec);
        // The end check runs only on this path; the field-by-field walk below has no size to
        // compare against.
        CheckRecordEnd(in.At(), p, RecordSize<R>);
        return;
      }
    }
    // Nested records are again passed to One, so a record inside a short one can still take the
    // whole path if its own bytes are all present.
    Fields(*this, rec);
  }
  ByteReader& r_;
};

class Writing {
 public:
  explicit Writing(ByteWriter& w) : w_(w) {}
  template <class... F>
  void operator()(const F&... f) {
    (One(f), ...);
  }

 private:
  void One(uint8_t v) { w_.U8(v); }
  void One(int16_t v) { w_.I16(v); }
  void One(int32_t v) { w_.I32(v); }
  template <size_t N>
  void One(const Text<N>& t) {
    w_.Write(t);
  }
  template <size_t N>
  void One(const std::array<uint8_t, N>& a) {
    w_.Raw(a.data(), N);
  }
  template <class T, size_t N>
  void One(const std::array<T, N>& a) {
    for (const T& e : a) One(e);
  }
  template <class R>
  void One(const R& rec) {
    if constexpr (RecordSize < R >> 0) {
      // The writer's Room gives space for the whole record, and ToPlace fills it without further
      // size checks per field.
      char* p = w_.Room(RecordSize<R>);
      ToPlace out(p);
      Fields(out, rec);
      CheckRecordEnd(out.At(), p, RecordSize<R>);
    } else {
      // Without a stored size, the fields go one by one through the writer's own calls.
      Fields(*this, rec);
    }
  }
  ByteWriter& w_;
};

// Counts what a Writing pass writes, without writing: records of a known stored size count
// whole, so a table of them costs one step per record.
class Sizing {
 public:
  template <class... F>
  void operator()(const F&... f) {
    (One(f), ...);
  }
  size_t Bytes() const { return n_; }

 private:
  void One(uint8_t) { n_ += 1; }
  void One(int16_t) { n_ += 2; }
  void One(int32_t) { n_ += 4; }
  template <size_t N>
  void One(const Text<N>&) {
    n_ += N;
  }
  template <class T, size_t N>
  void One(const std::array<T, N>& a) {
    // A byte array costs N bytes at once; an array of records costs each record's stored size, so
    // a table of 100 ModuleRecords counts 100 × 746 = 74600 bytes.
    if constexpr (std::is_same_v<T, uint8_t>) n_ += N;
    else
      for (const T& e : a) One(e);
  }
  template <class R>
  void One(const R& rec) {
    // Records with a stored size are counted by RecordSize, not by their fields, so a field list
    // that disagrees with it is caught only when the record is encoded or decoded.
    if constexpr (RecordSize < R >> 0) n_ += RecordSize<R>;
    else Fields(*this, rec);
  }
  size_t n_ = 0;
};

}  // namespace codec

template <class R>
void Encode(ByteWriter& w, const R& rec) {
  // The record passes through the same One dispatch as a nested one, so a record with a stored
  // size is written in one piece and checked.
  codec::Writing io(w);
  io(rec);
}

// Decodes one record; a short read leaves zeros in what was missing and shows in r.Short().
template <class R>
void Decode(ByteReader& r, R& rec) {
  // The record passes through the same One dispatch as a nested one: with all its bytes present
  // and a stored size it is read in one piece.
  codec::Reading io(r);
  io(rec);
}

template <class R>
std::string EncodeRecord(const R& rec) {
  // A fresh writer, so the returned string holds just this record; a ModuleRecord gives 746 bytes.
  ByteWriter w;
  Encode(w, rec);
  return w.Take();
}

// False when `bytes` holds fewer bytes than the record.
template <class R>
bool DecodeRecord(std::string_view bytes, R& rec) {
  // On a false result, rec still holds what was there; for example, 745 bytes for a ModuleRecord
  // fill all but its last byte and give false.
  ByteReader r(bytes);
  Decode(r, rec);
  return !r.Short();
}

}  // namespace model
