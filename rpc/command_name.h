#ifndef QUORVANE_RPC_COMMAND_NAME_H_
#define QUORVANE_RPC_COMMAND_NAME_H_

// Wire names of remote commands. Each command is an empty structure
// Quorvane::Communication::<Object>::<Command> that stores its qualified name
// at compile time; its wire name is that name without
// "Quorvane::Communication::" and with "::" turned into ".", so
// Port::SetMDL travels as "Port.SetMDL" and Latency::Basic::ClearCounters as
// "Latency.Basic.ClearCounters". The names are computed at compile time: no
// run-time type information, no work per call.

#include <cstddef>
#include <string_view>

namespace Quorvane {
namespace RPC {
namespace Detail {

constexpr std::string_view kCommunicationPrefix = "Quorvane::Communication::";
constexpr std::string_view kBatchSuffix = "/Batch";

// A name of at most N - 1 characters, built at compile time.
template <size_t N>
struct FixedName {
  char text[N] = {};
  size_t size = 0;

  constexpr void append(char c) { text[size++] = c; }
  constexpr std::string_view view() const { return std::string_view(text, size); }
};

// The text after the first blank, or the whole text without one.
constexpr std::string_view afterFirstBlank(std::string_view text) {
  const size_t blank = text.find(' ');
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

template <size_t N>
constexpr FixedName<N + kBatchSuffix.size()> wireName(const char (&qualified)[N], bool batch) {
  FixedName<N + kBatchSuffix.size()> out;
  const std::string_view name = afterFirstBlank(std::string_view(qualified, N - 1));
  for (size_t i = 0; i < name.size();) {
    if (name.substr(i, kCommunicationPrefix.size()) == kCommunicationPrefix) {
      i += kCommunicationPrefix.size();
    } else if (name.substr(i, 2) == "::") {
      out.append('.');
      i += 2;
    } else {
      out.append(name[i++]);
    }
  }
  if (batch) {
    for (char c : kBatchSuffix) out.append(c);
  }
  return out;
}

template <class Command>
struct CommandNames {
  static constexpr auto kWire = wireName(Command::kQualifiedName, false);
  static constexpr auto kBatch = wireName(Command::kQualifiedName, true);
};

}  // namespace Detail

// The wire name of `Command`, e.g. "Port.SetMDL".
template <class Command>
constexpr std::string_view commandName() {
  return Detail::CommandNames<Command>::kWire.view();
}

// The wire name of the batched form of `Command`, e.g. "Port.GetCounters/Batch".
template <class Command>
constexpr std::string_view batchCommandName() {
  return Detail::CommandNames<Command>::kBatch.view();
}

}  // namespace RPC
}  // namespace Quorvane

// Declares the command structure Quorvane::Communication::Path::Name, e.g.
// QUORVANE_COMMAND(Port, SetMDL) or QUORVANE_COMMAND(Latency::Basic, Create).
// Use at global scope.
#define QUORVANE_COMMAND(Path, Name)                                                       \
  namespace Quorvane::Communication::Path {                                                \
  struct Name {                                                                            \
    static constexpr char kQualifiedName[] = "Quorvane::Communication::" #Path "::" #Name; \
  };                                                                                       \
  }

#endif  // QUORVANE_RPC_COMMAND_NAME_H_
