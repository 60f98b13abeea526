/*
 * Builds command argument lists that put a remote object's packed id ahead of one value, and turns
 * reply payloads into values or thrown errors. Every reply checker goes through checkReplyValue.
 * That function deserializes the payload, reads the INT32 code in element 0, and either returns
 * element 1 or throws. The typed checkers then read that element with the matching attribute
 * reader.
 */
#include "rpc/client_object.h"

#include "rpc/pb_codec.h"
#include "rpc/rpc_exception.h"

namespace Quorvane {
namespace RPC {

namespace {

// Result codes found in element 0 of a reply; any other value ends in Client::BadResultCode.
constexpr int kReplySuccess = 100;
constexpr int kReplyRemoteError = 101;

// Shared by the single-value builders: a two-element list with the packed id at index 0 and the
// value node at index 1, sized once by reserve.
RecursiveAttribute withId(const RemoteId& id, RecursiveAttribute value) {
  std::vector<RecursiveAttribute> arguments;
  arguments.reserve(2);
  arguments.push_back(id.pack());
  arguments.push_back(std::move(value));
  return makeListAttribute(std::move(arguments));
}

}  // namespace

RecursiveAttribute makeObjectArguments(const RemoteId& id) {
  std::vector<RecursiveAttribute> arguments;
  arguments.push_back(id.pack());
  return makeListAttribute(std::move(arguments));
}

template <>
RecursiveAttribute AbstractClientObject::MakeArguments<int>(const RemoteId& id, int value) {
  return withId(id, makeIntAttribute(makeIntAttributeVector(value)));
}

template <>
RecursiveAttribute AbstractClientObject::MakeArguments<int64_t>(const RemoteId& id, int64_t value) {
  return withId(id, makeInt64Attribute(makeInt64AttributeVector(value)));
}

template <>
RecursiveAttribute AbstractClientObject::MakeArguments<std::string>(const RemoteId& id, std::string value) {
  return withId(id, makeStringAttribute(makeStringAttributeVector(std::move(value))));
}

template <>
RecursiveAttribute AbstractClientObject::MakeArguments<AbstractClientObject::ObjectList>(const ObjectList& ids) {
  std::vector<RecursiveAttribute> arguments;
  // An empty id list travels as an empty INT32 node in place of a packed list.
  arguments.push_back(ids.empty() ? makeIntAttribute({}) : packRemoteIds(ids));
  return makeListAttribute(std::move(arguments));
}

RecursiveAttribute checkReplyValue(const Client& client, const std::string& payload) {
  const RecursiveAttribute reply = deserializeAttribute(payload);
  const auto& elements = reply.elements<RecursiveAttribute>();
  const RecursiveAttribute& value = elementAt(elements, 1);
  int code = 0;
  readIntAttribute(elements[0], code);
  if (code == kReplySuccess) return value;
  if (code == kReplyRemoteError) {
    // Throwing and catching the built error makes it the current exception while
    // client.translateException() runs inside the handler; if that call returns normally, control
    // falls through and code 101 is thrown as BadResultCode.
    try {
      throw buildRemoteError(value);
    } catch (...) {
      client.translateException();
    }
  }
  throw Client::BadResultCode(code);
}

void AbstractClientObject::CheckReply(const Client& client, const std::string& payload) {
  checkReplyValue(client, payload);
}

int AbstractClientObject::CheckReplyInt(const Client& client, const std::string& payload) {
  int out = 0;
  readIntAttribute(checkReplyValue(client, payload), out);
  return out;
}

bool AbstractClientObject::CheckReplyBool(const Client& client, const std::string& payload) {
  // Goes through CheckReplyInt, so a reply value of 2 or -1 reads as true and only 0 as false.
  return CheckReplyInt(client, payload) != 0;
}

int64_t readInt64Reply(const Client& client, const std::string& payload) {
  int64_t out = 0;
  readInt64Attribute(checkReplyValue(client, payload), out);
  return out;
}

std::string AbstractClientObject::CheckReplyString(const Client& client, const std::string& payload) {
  std::string out;
  readStringAttribute(checkReplyValue(client, payload), out);
  return out;
}

std::vector<std::string> AbstractClientObject::CheckReplyStringList(const Client& client,
                                                                   const std::string& payload) {
  std::vector<std::string> out;
  readStringVectorAttribute(checkReplyValue(client, payload), out);
  return out;
}

RemoteId AbstractClientObject::CheckReplyRemoteId(const Client& client, const std::string& payload) {
  return unpackRemoteId(checkReplyValue(client, payload));
}

}  // namespace RPC
}  // namespace Quorvane
