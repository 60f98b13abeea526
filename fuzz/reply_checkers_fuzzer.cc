// The reply checkers and the readers of reply values over arbitrary reply
// payloads, under the client's default translator (a remote error stays
// the Quorvane::RPC::Exception that its record makes).
//
// Input: a reply payload, LIST[INT32 code, value] when well formed.
//
// Checks:
// - every checker and reader either returns or throws one of the
//   documented families: Quorvane::RPC::Exception (a bad result code or a
//   remote error; checkers only), std::bad_cast, std::out_of_range,
//   std::runtime_error. Anything else, a crash or a hang is a fault;
// - every checker fails exactly as checkReplyValue does when the reply
//   itself fails (same exception type and text);
// - a reader that fails leaves its output as it was, as the readers promise.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/loopback_client.h"
#include "rpc/capability.h"
#include "rpc/client_object.h"
#include "rpc/records.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "rpc/rpc_exception.h"

namespace {

namespace rpc = Quorvane::RPC;
namespace comm = Quorvane::Communication;
using rpc::RecursiveAttribute;
using Object = rpc::AbstractClientObject;

// How a call failed: with a remote or result-code error, or with one of the
// readers' standard errors; the text holds the exception's type and texts.
struct Failure {
  bool remote;
  std::string text;
  bool operator==(const Failure& other) const { return remote == other.remote && text == other.text; }
};
// Empty when the call returned.
using Outcome = std::optional<Failure>;

// Runs `call`; a remote or result-code error is documented only where
// `remote_allowed` is set.
template <class Call>
Outcome outcomeOf(const std::string& name, bool remote_allowed, Call call) {
  try {
    call();
    return std::nullopt;
  } catch (const rpc::Exception& e) {
    fuzz::check(remote_allowed, name + " threw the remote or result-code error " + fuzz::describe(e));
    return Failure{true, std::string(typeid(e).name()) + "|" + e.what() + "|" + e.message()};
  } catch (const std::bad_cast& e) {
    return Failure{false, typeid(e).name()};
  } catch (const std::out_of_range& e) {
    return Failure{false, std::string(typeid(e).name()) + "|" + e.what()};
  } catch (const std::runtime_error& e) {
    return Failure{false, std::string(typeid(e).name()) + "|" + e.what()};
  } catch (const std::exception& e) {
    fuzz::fail(name + " threw an undocumented " + fuzz::describe(e));
  } catch (...) {
    fuzz::fail(name + " threw something that is no std::exception");
  }
}

std::string textOf(const Outcome& outcome) { return outcome ? outcome->text : "no error"; }

// A checker of the reply: fails as checkReplyValue did, or, when that
// succeeded, at most with a reader's error about the value.
template <class Call>
void checker(const std::string& name, const Outcome& reply, Call call) {
  const Outcome outcome = outcomeOf(name, true, call);
  if (reply) {
    fuzz::check(outcome == reply,
                name + " failed otherwise than checkReplyValue: " + textOf(outcome) + " instead of " + textOf(reply));
  } else {
    fuzz::check(!outcome || !outcome->remote, name + " raised " + textOf(outcome) + " for a successful reply");
  }
}

// A reader of the value into `out`, which starts as `before`: a failed read
// must leave it so.
template <class T, class Read>
void reader(const std::string& name, const T& before, Read read) {
  T out = before;
  if (outcomeOf(name, false, [&] { read(out); })) fuzz::check(out == before, name + " changed its output and failed");
}

bool sameIdRecord(const comm::IdRecord& a, const comm::IdRecord& b) {
  return a.firstId == b.firstId && a.secondId == b.secondId && a.ids == b.ids && a.firstText == b.firstText &&
         a.secondText == b.secondText;
}

// Every reader of the rpc layer over a successful reply's value.
void readValue(const RecursiveAttribute& value) {
  reader("readIntAttribute", -7, [&](int& out) { rpc::readIntAttribute(value, out); });
  reader("readInt64Attribute", int64_t{-7}, [&](int64_t& out) { rpc::readInt64Attribute(value, out); });
  reader("readStringAttribute", std::string("kept"),
         [&](std::string& out) { rpc::readStringAttribute(value, out); });
  reader("readBytesAttribute", std::vector<char>{'k'},
         [&](std::vector<char>& out) { rpc::readBytesAttribute(value, out); });
  reader("readIntVectorAttribute", std::vector<int>{7},
         [&](std::vector<int>& out) { rpc::readIntVectorAttribute(value, out); });
  reader("readInt64VectorAttribute", std::vector<int64_t>{7},
         [&](std::vector<int64_t>& out) { rpc::readInt64VectorAttribute(value, out); });
  reader("readStringVectorAttribute", std::vector<std::string>{"kept"},
         [&](std::vector<std::string>& out) { rpc::readStringVectorAttribute(value, out); });
  outcomeOf("readAttributeList", false, [&] {
    std::vector<RecursiveAttribute> list;
    rpc::readAttributeList(value, list);
    for (const RecursiveAttribute& element : list) rpc::describeAttribute(element);
  });
  reader("readMapAttribute<string,int64>", std::map<std::string, int64_t>{{"kept", 1}},
         [&](std::map<std::string, int64_t>& out) { rpc::readMapAttribute(value, out); });
  reader("readMapAttribute<int,string>", std::map<int, std::string>{{-1, "kept"}},
         [&](std::map<int, std::string>& out) { rpc::readMapAttribute(value, out); });
  reader("readMapAttribute<int64,double>", std::map<int64_t, double>{{-1, 0.5}},
         [&](std::map<int64_t, double>& out) { rpc::readMapAttribute(value, out); });
  outcomeOf("unpackRemoteId", false, [&] { rpc::unpackRemoteId(value).toString(); });
  reader("unpackRemoteIds", std::vector<rpc::RemoteId>{rpc::RemoteId(int64_t{7})},
         [&](std::vector<rpc::RemoteId>& out) { rpc::unpackRemoteIds(value, out); });
  reader("unpackIntPair", comm::IntPair(-7, -8), [&](comm::IntPair& out) { comm::unpackIntPair(value, out); });
  reader("unpackFlagAndInt", comm::IntPair(-7, -8), [&](comm::IntPair& out) { comm::unpackFlagAndInt(value, out); });
  comm::IdRecord kept;
  kept.firstText = "kept";
  comm::IdRecord record = kept;
  if (outcomeOf("unpackIdRecord", false, [&] { comm::unpackIdRecord(value, record); })) {
    fuzz::check(sameIdRecord(record, kept), "unpackIdRecord changed its output and failed");
  }
  outcomeOf("unpackCapabilities<bool>", false, [&] { comm::unpackCapabilities<bool>(value); });
  outcomeOf("unpackCapabilities<int64>", false, [&] { comm::unpackCapabilities<int64_t>(value); });
  outcomeOf("unpackCapabilities<string>", false, [&] { comm::unpackCapabilities<std::string>(value); });
  rpc::describeAttribute(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const rpc::Client& client = fuzz::loopbackClient();
  const std::string payload(reinterpret_cast<const char*>(data), size);

  std::optional<RecursiveAttribute> value;
  const Outcome reply = outcomeOf("checkReplyValue", true, [&] { value = rpc::checkReplyValue(client, payload); });

  checker("CheckReply", reply, [&] { Object::CheckReply(client, payload); });
  checker("CheckReplyInt", reply, [&] { Object::CheckReplyInt(client, payload); });
  checker("readInt64Reply", reply, [&] { rpc::readInt64Reply(client, payload); });
  checker("CheckReplyString", reply, [&] { Object::CheckReplyString(client, payload); });
  checker("CheckReplyStringList", reply, [&] { Object::CheckReplyStringList(client, payload); });
  checker("CheckReplyRemoteId", reply, [&] { Object::CheckReplyRemoteId(client, payload); });
  checker("CheckReplyRecord", reply, [&] {
    int first = 0;
    std::string second;
    rpc::RemoteId third;
    Object::CheckReplyRecord(
        client, payload, [&](const RecursiveAttribute& node) { rpc::readIntAttribute(node, first); },
        [&](const RecursiveAttribute& node) { rpc::readStringAttribute(node, second); },
        [&](const RecursiveAttribute& node) { third = rpc::unpackRemoteId(node); });
  });

  if (value) readValue(*value);
  return 0;
}
