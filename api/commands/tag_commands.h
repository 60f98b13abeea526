#ifndef TRELLIMOND_API_COMMANDS_TAG_COMMANDS_H_
#define TRELLIMOND_API_COMMANDS_TAG_COMMANDS_H_

// The nine tag commands that every receiver with a frame tag sends in its
// own namespace (Latency.Basic, Latency.Tracker, OutOfSequence), gathered as
// one set so that the receivers share one implementation of them
// (TaggedRxRemote). Each command structure is declared in its namespace's
// header; QUORVANE_TAG_COMMAND_SET(Path) names them as the set
// Quorvane::Communication::Path::TagCommands.
//   SetTagFormat      [id, LIST[INT32 tag type, INT32 format]] -> nothing
//   SetTagMetrics     [id, LIST[INT32 length, INT32 alignment]] -> nothing
//   SetTagPosition    [id, INT32 position] -> nothing
//   SetDefaultTagFormat, SetDefaultTagMetrics, SetDefaultTagPosition [id] -> nothing
//   GetTagFormat      [id] -> LIST[INT32 tag type, INT32 format]
//   GetTagMetrics     [id] -> LIST[INT32 length, INT32 alignment]
//   GetTagPosition    [id] -> INT32 position

// Use at global scope, after the nine commands of `Path` are declared.
#define QUORVANE_TAG_COMMAND_SET(Path)                                                 \
  namespace Quorvane::Communication::Path {                                            \
  struct TagCommands {                                                                 \
    using FormatSet = ::Quorvane::Communication::Path::SetTagFormat;                   \
    using MetricsSet = ::Quorvane::Communication::Path::SetTagMetrics;                 \
    using PositionSet = ::Quorvane::Communication::Path::SetTagPosition;               \
    using FormatDefaultSet = ::Quorvane::Communication::Path::SetDefaultTagFormat;     \
    using MetricsDefaultSet = ::Quorvane::Communication::Path::SetDefaultTagMetrics;   \
    using PositionDefaultSet = ::Quorvane::Communication::Path::SetDefaultTagPosition; \
    using FormatGet = ::Quorvane::Communication::Path::GetTagFormat;                   \
    using MetricsGet = ::Quorvane::Communication::Path::GetTagMetrics;                 \
    using PositionGet = ::Quorvane::Communication::Path::GetTagPosition;               \
  };                                                                                   \
  }

#endif  // TRELLIMOND_API_COMMANDS_TAG_COMMANDS_H_
