/*
 * Parses a scripted answer from command arguments and plays it on a Reply. read validates the kind
 * name and the shape of its value, keeping a code or delay extracted from it. apply answers,
 * withholds or drops, or for a delay only delays the reply so the handler still runs. use counts
 * requests toward the script's limit.
 */
#include "sim/reply_script.h"

#include <map>
#include <utility>

#include "sim/frames.h"

namespace sim {

namespace rpc = Quorvane::RPC;

using rpc::AttributeKind;
using rpc::RecursiveAttribute;

namespace {

const std::map<std::string, ReplyScript::Kind>& kindNames() {
  static const std::map<std::string, ReplyScript::Kind> names = {
      {"value", ReplyScript::Kind::Value},       {"error", ReplyScript::Kind::Error},
      {"code", ReplyScript::Kind::Code},         {"withhold", ReplyScript::Kind::Withhold},
      {"delay", ReplyScript::Kind::Delay},       {"drop", ReplyScript::Kind::Drop},
  };
  return names;
}

// The elements of a LIST node of `count` elements, else nothing.
const std::vector<RecursiveAttribute>* listOf(const RecursiveAttribute& node, size_t count) {
  // Returns null unless the node is a LIST of exactly `count` elements, so callers can index
  // without further checks.
  if (node.kind() != AttributeKind::List || node.elements<RecursiveAttribute>().size() != count) return nullptr;
  return &node.elements<RecursiveAttribute>();
}

// Accepts LIST[STRING names, STRING message] where the message is exactly one string, and there
// are 1 to 16 names, each 1 to 256 bytes long.
bool isErrorRecord(const RecursiveAttribute& value) {
  const auto* parts = listOf(value, 2);
  if (parts == nullptr || (*parts)[0].kind() != AttributeKind::String ||
      (*parts)[1].kind() != AttributeKind::String || (*parts)[1].elements<std::string>().size() != 1) {
    return false;
  }
  const auto& names = (*parts)[0].elements<std::string>();
  if (names.empty() || names.size() > ReplyScript::kMaximumTypeNames) return false;
  for (const std::string& name : names) {
    if (name.empty() || name.size() > ReplyScript::kMaximumTypeNameLength) return false;
  }
  return true;
}

}  // namespace

ReplyScript ReplyScript::read(const ArgumentReader& arguments, size_t kind_index, int32_t times) {
  const std::string kind_name = arguments.text(kind_index);
  const auto kind = kindNames().find(kind_name);
  if (kind == kindNames().end()) {
    arguments.fail("unknown kind '" + kind_name + "' (value, error, code, withhold, delay or drop)");
  }
  if (times < 0) arguments.fail("the count of requests must be 0 (every one) or more");
  // Fetched before the kind is known. Delay reads the same position again as an INT32, and Value,
  // Withhold and Drop keep this node as it is.
  const RecursiveAttribute& value = arguments.node(kind_index + 1);
  ReplyScript script(kind->second, value, times);
  switch (kind->second) {
    case Kind::Error:
      if (!isErrorRecord(value)) {
        arguments.fail("an error is LIST[STRING[1 to 16 type names], STRING[message]]");
      }
      break;
    case Kind::Code: {
      const auto* parts = listOf(value, 2);
      if (parts == nullptr || (*parts)[0].kind() != AttributeKind::Int32 ||
          (*parts)[0].elements<int>().size() != 1) {
        arguments.fail("a code is LIST[INT32[code], value]");
      }
      // For Code, value_ is replaced by the second element, so apply sends just that, not the
      // whole list.
      script.code_ = (*parts)[0].elements<int>()[0];
      script.value_ = (*parts)[1];
      break;
    }
    case Kind::Delay: {
      const int32_t ms = arguments.int32(kind_index + 1);
      if (ms < 0 || ms > kMaximumDelay.count()) {
        arguments.fail("a delay is 0 to " + std::to_string(kMaximumDelay.count()) + " ms");
      }
      script.delay_ = std::chrono::milliseconds(ms);
      break;
    }
    case Kind::Value:
    case Kind::Withhold:
    case Kind::Drop:
      break;
  }
  return script;
}

bool ReplyScript::apply(Reply& reply) const {
  switch (kind_) {
    case Kind::Value:
      reply.value(value_);
      return true;
    case Kind::Error:
      reply.code(kCodeRemoteError, value_);
      return true;
    case Kind::Code:
      reply.code(code_, value_);
      return true;
    // Nothing is sent, yet returning true stops the handler, so the request stays unanswered.
    case Kind::Withhold:
      return true;
    case Kind::Drop:
      reply.close();
      return true;
    case Kind::Delay:
      reply.delayBy(delay_);
      return false;
  }
  return false;
}

// A count of 0 never runs out. Otherwise it counts down: with times 2, the first use leaves 1 and
// returns true, and the second leaves 0 and returns false.
bool ReplyScript::use() {
  if (remaining_ == 0) return true;
  return --remaining_ > 0;
}

}  // namespace sim
