#ifndef TRELLIMOND_SIM_COMMAND_HELPERS_H_
#define TRELLIMOND_SIM_COMMAND_HELPERS_H_

// Shapes that the commands share: reply values, a
// command addressed to the object named by its first argument with a fixed
// number of arguments, and the "/Batch" form of a result command.
//
// Thread-safety: stateless.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_errors.h"
#include "sim/command_set.h"

namespace sim {
namespace command_helpers {

inline Quorvane::RPC::RecursiveAttribute int32Value(int32_t value) {
  return Quorvane::RPC::makeIntAttribute(Quorvane::RPC::makeIntAttributeVector(value));
}
inline Quorvane::RPC::RecursiveAttribute int64Value(int64_t value) {
  return Quorvane::RPC::makeInt64Attribute(Quorvane::RPC::makeInt64AttributeVector(value));
}
inline Quorvane::RPC::RecursiveAttribute textValue(std::string value) {
  return Quorvane::RPC::makeStringAttribute(Quorvane::RPC::makeStringAttributeVector(std::move(value)));
}
// One STRING node of any number of texts.
inline Quorvane::RPC::RecursiveAttribute textsValue(std::vector<std::string> values) {
  return Quorvane::RPC::makeStringAttribute(std::move(values));
}
// The reply value of a command without result.
inline Quorvane::RPC::RecursiveAttribute none() { return Quorvane::RPC::RecursiveAttribute(); }

// Whether `parent` has a child object of `kind`.
inline bool hasChild(const ModelState& state, const Quorvane::RPC::RemoteId& parent, const std::string& kind) {
  for (const auto& entry : state.objects()) {
    if (entry.second.parent == parent && entry.second.kind == kind) return true;
  }
  return false;
}

// A command of `arity` arguments addressed to the object that
// lookup(state, argument 0) finds; body(object, arguments, state) gives the
// reply value.
template <class Lookup, class Body>
CommandSet::Function on(size_t arity, Lookup lookup, Body body) {
  return [=](ModelState& state, const ArgumentReader& arguments) -> Quorvane::RPC::RecursiveAttribute {
    arguments.expectCount(arity);
    return body(lookup(state, arguments.id(0)), arguments, state);
  };
}

// The "/Batch" form of a result command: [ids] -> LIST of reply(object) for
// each id in order (a reply may change its object: a history reply hands
// its samples out). Every id is looked up before any reply is built, so one
// unknown id refuses the whole batch; a reply of more than `maximum_samples`
// samples (samples(object) each) is refused with a TechnicalError.
template <class Lookup, class Reply, class Samples>
CommandSet::Function batch(Lookup lookup, Reply reply, Samples samples, size_t maximum_samples) {
  return [=](ModelState& state, const ArgumentReader& arguments) -> Quorvane::RPC::RecursiveAttribute {
    arguments.expectCount(1);
    std::vector<decltype(&lookup(state, Quorvane::RPC::RemoteId()))> objects;
    size_t total = 0;
    for (const Quorvane::RPC::RemoteId& id : arguments.ids(0)) {
      objects.push_back(&lookup(state, id));
      total += samples(*objects.back());
    }
    if (total > maximum_samples) {
      throw Quorvane::Communication::TechnicalError(arguments.command() + ": the reply would hold " +
                                                    std::to_string(total) + " samples, more than " +
                                                    std::to_string(maximum_samples));
    }
    std::vector<Quorvane::RPC::RecursiveAttribute> items;
    items.reserve(objects.size());
    for (auto* object : objects) items.push_back(reply(*object));
    return Quorvane::RPC::makeListAttribute(std::move(items));
  };
}

}  // namespace command_helpers
}  // namespace sim

#endif  // TRELLIMOND_SIM_COMMAND_HELPERS_H_
