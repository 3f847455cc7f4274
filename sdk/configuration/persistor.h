// The one way a configuration record reaches the disk: a persistor bound to
// one JSON file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qi::sdk::configuration {

// A failure to read or write a configuration file; message is its text, e.g.
// "read /home/u/.corvane/config.json: is a directory".
struct Error {
  std::string message;
  bool operator==(const Error&) const = default;
};

// Receives every load or save failure of a configuration record.
using ErrorHandler = std::function<void(const Error&)>;

// A record that can be stored: it decides its own text form.
class DataInterface {
 public:
  virtual ~DataInterface() = default;
  // The record's bytes in out, or the reason it cannot be written.
  virtual std::optional<Error> Marshal(std::string& out) = 0;
  // Fills the record from bytes; an error when they cannot be decoded.
  virtual std::optional<Error> Unmarshal(std::string_view bytes) = 0;
};

struct LoadResult {
  std::optional<Error> error;
  // The file was missing (or undecodable and replaced) and has been written
  // from the record as it stood.
  bool written = false;
  // The file was read but its content could not be decoded.
  bool undecodable = false;
};

class Persistor {
 public:
  virtual ~Persistor() = default;
  virtual bool Exists() const = 0;
  virtual LoadResult Load(DataInterface& data) = 0;
  virtual std::optional<Error> Save(DataInterface& data) = 0;
};

// What Load does with a file whose content the record cannot decode.
enum class Undecodable {
  kReplace,  // write the record over it
  kKeep,     // leave the file as it is; the record keeps what it had
};

// Stores a record in one file.
//
// Load creates the file's directory (and missing parents, mode 0700), reads
// the file (a regular one under a shared lock, see WriteFileAtomically; 16 MiB
// at most) and decodes it. A missing file is written from the record as it
// stands; any other failure to read is returned. The read's waits for other
// processes (a lease on the file at its open, the lock, a FIFO's writer)
// share one BoundedWait (file_lock.h): one bound, one waiting line, and a
// file whose wait ran out once in this process is tried once, not waited
// for. Saves go through WriteFileAtomically and create no directory. Paths
// in the messages are shown as one line of outside text is
// (terminal::PrintableLine), as the messages reach the terminal.
class DiskPersistor : public Persistor {
 public:
  explicit DiskPersistor(std::string file_path, Undecodable undecodable = Undecodable::kReplace)
      : file_path_(std::move(file_path)), undecodable_(undecodable) {}

  const std::string& file_path() const { return file_path_; }

  bool Exists() const override;
  LoadResult Load(DataInterface& data) override;
  std::optional<Error> Save(DataInterface& data) override;

 private:
  std::string file_path_;
  Undecodable undecodable_;
};

// Writes text to path so that who owns the file and how it is reached stay. The
// whole text goes to a temporary file in the same directory that takes the
// existing file's owner, group and mode, and is renamed into place: the file
// holds either its old text or the whole new one, even when the saver is killed
// on the way. Where a rename could not keep the file as it was (the file has
// other names, the directory does not let the saver make a file, the owner or
// group cannot be given, the rename cannot replace this file) the file is
// rewritten in place under an exclusive lock, its new length secured before the
// old text is cut: a load, which reads under the shared lock, never meets a
// half-written file while the saver runs, but a saver killed in the middle of
// its writes can leave neither text (the old one followed by the new one's
// tail, or the new one partly written over the old). A lease another process
// holds on the file (at the open) and the lock are waited for within one
// BoundedWait, as a read's waits are; past it the save fails with the file as
// it was.
// Any other failure (no space, quota, ...) ends the save with the file as it
// was, as does a file the saver may not write. A path that is a symbolic link
// is written through to its target, which is made when missing. Only a regular
// file is ever replaced: a device or a FIFO is written into as it takes the
// text. A FIFO without a reader fails at once; one whose reader does not read
// is waited for within the same BoundedWait ("waiting for PATH to be read"),
// and past it the save fails ("write PATH: nothing was read from it for 5 s",
// "write PATH: its reader began but did not finish within 5 s"), what the
// FIFO took of the text left in it. A new file is made with mode 0600.
std::optional<Error> WriteFileAtomically(const std::string& path, std::string_view text);

}  // namespace qi::sdk::configuration
