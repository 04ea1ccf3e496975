#pragma once
// What a file held before it is overwritten where it stands (a save in place cannot rename a
// whole new file over it): a copy in the user's cache, made and flushed before the first byte
// of the file is written, and removed once the file holds the whole new content. The copy holds
// what the file held and what the save writes, so that a start can tell what a killed save left
// from what anyone wrote since. A save that fails puts the copy back at once; one that was
// killed leaves the copy, and the next start puts it back where the file, found by its path,
// holds what the killed write left; else the file stays as it is and the copy goes to the user,
// once the user has been told. The copy's trailer is written first, so that one cut short by a
// killed save is told from one of another version or damaged.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder of the copies: the cache's "tramelo/in-place-saves", this user's own (mode 0700).
std::string KeptCopiesFolder();

// A copy being held while its file is written: locked, so that no start of a program takes it
// for one that a killed save left.
class KeptCopy {
 public:
  KeptCopy(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~KeptCopy();
  KeptCopy(KeptCopy&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }
  KeptCopy(const KeptCopy&) = delete;
  KeptCopy& operator=(const KeptCopy&) = delete;
  // The file holds what it held or the whole new content: the copy goes.
  void Drop();
  // The file holds neither: the copy stays for the next start to put back.
  void Leave();
  const std::string& Path() const { return path_; }
  int Fd() const { return fd_; }

 private:
  int fd_;
  std::string path_;
};

// Keeps `old`, what the file `target` (of `st`) holds now, with `data`, what is to overwrite it.
// `room`: what the target's disk has free, where it tells: the overwrite needs the whole new
// content there, and the copy its own length too where the copies share that disk; without that
// room nothing is kept and the error is ENOSPC's. nullopt with the reason in *error when no copy
// could be kept.
std::optional<KeptCopy> KeepCopy(const std::string& target, const struct stat& st, std::string_view old,
                                 std::string_view data, std::optional<uint64_t> room, std::string* error);

// A copy handed to the user, held by the start that found it until the user has been told.
class HandedCopy;

// What the start found of a save that did not end, or in the folder of the copies.
struct InterruptedSave {
  enum class Found {
    PutBack,     // the file held what the killed write left: what it held before is back
    NotPutBack,  // it could not be written (`error`), or a save writes it now (EBUSY's): the copy
                 // stays, tried again at the next start
    Changed,     // the file holds what another wrote since: left as it is, the copy handed to the user
    Gone,        // no file by that name now: the copy handed to the user
    Unchecked,   // the copy is an earlier version's, which kept no record of what its save wrote, and
                 // the file holds neither what it held nor that: left as it is, the copy handed to the user
    Unreadable,  // `file` is a copy that cannot be read as one (another version's, or damaged: its
                 // record whole but what it holds not): nothing put back from it, and it is handed to
                 // the user as it is
    NotOurs,     // `file` is in the copies' folder (or is that folder) but no copy of this user's: left alone
  } found = Found::PutBack;
  std::string file;  // the file that was being written (Unreadable, NotOurs: what in the copies' folder)
  std::string copy;  // where what it held before is kept, when it is not put back
  // Why it could not be put back (NotPutBack); or why a copy handed to the user could not be given
  // a name of its own: it then stays where it is (`copy`), and the next start names it again.
  std::string error;
  // A copy handed to the user: the name `copy` is made before the user is told, and the copy keeps
  // its own as well until the user has been told (HandOverKeptCopy); until then no other start acts
  // on it, and a start that ends before names it again.
  std::shared_ptr<HandedCopy> handed;
};
// Goes through the copies that killed saves left, the latest first, and puts back what each file
// held where the file holds its old content with one stretch of the new at its place (what an
// overwrite killed midway, or the put-back of a failed one killed midway, leaves). A copy whose
// file holds its old or new content whole goes without a word, and so does one cut short (its
// save was killed while it was made, before the file was touched: in its trailer, or in what
// follows, with nothing after what it wrote); one whose record is whole but what it holds is not
// is named as damaged, and handed to the user as it is. A file that holds anything
// else, or is gone, is left as it is, and its copy, cut to what the file held before, is handed to
// the user as a file of its own beside the copies ("kept-…-<name>"); so is what the copy of an
// earlier version (which does not keep what its save wrote) holds, where its file holds neither
// content, and, as it is, a copy that cannot be read as one. Only this user's own regular files in
// this user's own folder are read; anything else there is left alone and named. A save that is
// running now is left alone, and so is the file it writes (a save in place holds its flock): that
// file's copies stay for the next start. One start at a time goes through the copies (it holds
// the folder's flock): a second start waits two seconds at most, and else leaves them to the first.
std::vector<InterruptedSave> PutBackInterruptedSaves();

// Once the user has been told of `save` (the box that names its copy is closed): the copy keeps
// only the name `copy`, cut to what the file held, or goes where a file of its own holds that.
// Nothing for a save that hands over no copy. A start that ends before (killed while its box is
// up) leaves the copy where it was too, for the next start to name again, by the same name.
void HandOverKeptCopy(const InterruptedSave& save);

namespace faults {
// Runs `f` once, in the next PutBackInterruptedSaves on this thread, once it holds the first copy
// it found: what a second start does meanwhile.
void WhilePuttingBack(std::function<void()> f);
}  // namespace faults

}  // namespace platform
