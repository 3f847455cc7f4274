// The console: detection, ANSI colour sequences, display width, plain
// streams over file descriptors (and in memory, for tests) and no-echo
// password input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qi::platform::term {

// Whether the file descriptor is a terminal.
bool IsTerminal(int fd);

// The text wrapped in one ANSI select-graphic-rendition sequence and the
// reset sequence: ESC "[" codes "m" text ESC "[0m".
std::string Colorize(std::string_view text, std::string_view codes);

// Width of the text in terminal columns: East-Asian wide and full-width
// characters count two, combining marks and control characters none, every
// other character one. A byte that is not part of valid UTF-8 counts one.
size_t DisplayWidth(std::string_view text);

// An output stream. Each Write is passed on as one write; errors are
// reported to the caller, who may ignore them.
class Writer {
 public:
  virtual ~Writer() = default;
  virtual bool Write(std::string_view data) = 0;
  // The file descriptor behind the stream, or -1.
  virtual int Fd() const { return -1; }
};

class FdWriter : public Writer {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  bool Write(std::string_view data) override;
  int Fd() const override { return fd_; }

 private:
  int fd_;
};

// Collects everything written; for tests and for callers that want the text.
class StringWriter : public Writer {
 public:
  bool Write(std::string_view data) override {
    text_.append(data);
    return true;
  }
  const std::string& str() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

// An input stream.
class Reader {
 public:
  virtual ~Reader() = default;
  struct Result {
    size_t n = 0;       // bytes placed in the buffer
    bool eof = false;   // the end of the input was reached
    std::string error;  // a read failure; empty when none
  };
  virtual Result Read(char* buffer, size_t size) = 0;
  // The file descriptor behind the stream, or -1.
  virtual int Fd() const { return -1; }
};

class FdReader : public Reader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  Result Read(char* buffer, size_t size) override;
  int Fd() const override { return fd_; }

 private:
  int fd_;
};

class StringReader : public Reader {
 public:
  explicit StringReader(std::string text) : text_(std::move(text)) {}
  Result Read(char* buffer, size_t size) override;

 private:
  std::string text_;
  size_t pos_ = 0;
};

// The process's standard streams.
Writer& Stdout();
Writer& Stderr();
Reader& Stdin();

// Reads one line from the terminal fd with echo off and returns it without
// its line end. The terminal's settings are restored before returning, and
// also when an interrupt or termination signal arrives while reading: the
// process then ends at once with exit status 2. On failure returns false
// with the error text in *error and what was read so far in *line.
// The end of the input after some bytes counts as the end of the line.
bool ReadPassword(int fd, std::string* line, std::string* error);

}  // namespace qi::platform::term
