#ifndef QUORVANE_RPC_CLIENT_OBJECT_H_
#define QUORVANE_RPC_CLIENT_OBJECT_H_

// How an API object that stands for a remote object talks to its server:
// it yields its client and its id, builds the argument list with its id
// first, sends the command named by a command structure, waits, and checks
// the reply with one of the checkers below.
//
// Thread-safety: the builders and checkers keep no state; an object's client
// and id never change after construction.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "rpc/client.h"
#include "rpc/command_name.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"

namespace Quorvane {
namespace RPC {

// Yields the client through which an object's commands go.
class ClientGetter {
 public:
  virtual ~ClientGetter() = default;
  virtual Client& getClient() const = 0;
};

// Yields an object's remote id.
class RemoteIdGetter {
 public:
  virtual ~RemoteIdGetter() = default;
  virtual const RemoteId& getRemoteId() const = 0;
};

// The client (borrowed: the server or hub object that owns it outlives all
// its objects) and the remote id of one API object, with the argument
// builders and reply checkers that every API class uses.
class AbstractClientObject : public virtual ClientGetter, public virtual RemoteIdGetter {
 public:
  using ObjectList = std::vector<RemoteId>;

  // Takes the client of `parent` (as a rule the parent object) and `id`.
  AbstractClientObject(const ClientGetter& parent, RemoteId id)
      : client_(&parent.getClient()), remote_id_(std::move(id)) {}
  AbstractClientObject(Client& client, RemoteId id) : client_(&client), remote_id_(std::move(id)) {}

  Client& getClient() const override { return *client_; }
  const RemoteId& getRemoteId() const override { return remote_id_; }

  // --- Argument builders: the receiver's id always first -------------------
  //   MakeArguments<int>(id, v)          LIST[P(id), INT32[v]]
  //   MakeArguments<int64_t>(id, v)      LIST[P(id), INT64[v]]: durations and
  //                                      times in nanoseconds, counts
  //   MakeArguments<std::string>(id, v)  LIST[P(id), STRING[v]]
  //   MakeArguments<ObjectList>(ids)     LIST[PM(ids)], or LIST[INT32[]] for none
  template <class V>
  static RecursiveAttribute MakeArguments(const RemoteId& id, V value);
  template <class V>
  static RecursiveAttribute MakeArguments(const ObjectList& ids);

  // --- Reply checkers --------------------------------------------------------
  //
  // Each decodes a reply payload LIST[INT32 code, value] in the calling
  // thread (see checkReplyValue) and reads the value of a successful reply.

  static void CheckReply(const Client& client, const std::string& payload);
  static int CheckReplyInt(const Client& client, const std::string& payload);
  // Element 0 of an INT32 node, non-zero being true.
  static bool CheckReplyBool(const Client& client, const std::string& payload);
  static std::string CheckReplyString(const Client& client, const std::string& payload);
  static std::vector<std::string> CheckReplyStringList(const Client& client, const std::string& payload);
  // Element 0 of a STRING node gives a text id, of an INT64 node an integer
  // id; a node of another kind gives an empty id, which the caller must
  // refuse where it needs one.
  static RemoteId CheckReplyRemoteId(const Client& client, const std::string& payload);

  // A record of three fields: the value read as a list whose elements 2, 1
  // and 0 are read, in that order, by `read2`, `read1` and `read0`.
  template <class Read0, class Read1, class Read2>
  static void CheckReplyRecord(const Client& client, const std::string& payload, Read0&& read0, Read1&& read1,
                               Read2&& read2);

 protected:
  // For objects whose id arrives after construction (the reply of their
  // creating command).
  void setRemoteId(RemoteId id) { remote_id_ = std::move(id); }

 private:
  Client* client_;
  RemoteId remote_id_;
};

template <>
RecursiveAttribute AbstractClientObject::MakeArguments<int>(const RemoteId& id, int value);
template <>
RecursiveAttribute AbstractClientObject::MakeArguments<int64_t>(const RemoteId& id, int64_t value);
template <>
RecursiveAttribute AbstractClientObject::MakeArguments<std::string>(const RemoteId& id, std::string value);
template <>
RecursiveAttribute AbstractClientObject::MakeArguments<AbstractClientObject::ObjectList>(const ObjectList& ids);

// Binds the client-object interfaces to one API class.
template <class T>
class ClientObject : public AbstractClientObject {
 public:
  using AbstractClientObject::AbstractClientObject;
};

// LIST[P(id)]: the arguments of a command about one object.
RecursiveAttribute makeObjectArguments(const RemoteId& id);

namespace Detail {
template <class V>
inline constexpr bool kNoArgumentNode = false;

// One argument node: INT32[v] for an int32_t, INT32[1 or 0] for a bool,
// INT64[v] for an int64_t, STRING[v] for a text or byte string (unchanged).
// Other types are refused at compile time, so that a value never travels
// in a node of a width its command does not expect.
template <class V>
RecursiveAttribute argumentNode(const V& value) {
  if constexpr (std::is_same_v<V, bool>) {
    return makeIntAttribute({value ? 1 : 0});
  } else if constexpr (std::is_same_v<V, int32_t>) {
    return makeIntAttribute({value});
  } else if constexpr (std::is_same_v<V, int64_t>) {
    return makeInt64Attribute({value});
  } else if constexpr (std::is_same_v<V, std::string>) {
    return makeStringAttribute({value});
  } else {
    static_assert(kNoArgumentNode<V>, "arguments are int32_t, int64_t, bool or std::string");
  }
}
}  // namespace Detail

// LIST[P(id), one node per value in order]: the arguments of a command with
// several values, e.g. makeArguments(id, int32_t{0}, true) gives
// LIST[P(id), INT32[0], INT32[1]].
template <class... Values>
RecursiveAttribute makeArguments(const RemoteId& id, const Values&... values) {
  return makeListAttribute({id.pack(), Detail::argumentNode(values)...});
}

// The value of a reply payload LIST[INT32 code, value] with code 100. Code
// 101 builds the remote error and throws it through `client`'s translator;
// any other code throws Client::BadResultCode. A malformed reply throws the
// readers' standard errors without the translator.
RecursiveAttribute checkReplyValue(const Client& client, const std::string& payload);

// The 64-bit integer of a successful reply.
int64_t readInt64Reply(const Client& client, const std::string& payload);

template <class Read0, class Read1, class Read2>
void AbstractClientObject::CheckReplyRecord(const Client& client, const std::string& payload, Read0&& read0,
                                            Read1&& read1, Read2&& read2) {
  const RecursiveAttribute value = checkReplyValue(client, payload);
  const auto& fields = value.elements<RecursiveAttribute>();
  read2(elementAt(fields, 2));
  read1(fields[1]);
  read0(fields[0]);
}

// --- One remote operation ---------------------------------------------------

// Sends `Command` with `arguments` on `client`, waits, and returns what
// `check` makes of the reply payload. Every failure of the request (unknown
// command, dead or dropped connection, remote error) passes the client's
// translator.
template <class Command, class Check>
auto perform(Client& client, const RecursiveAttribute& arguments, Check check) {
  ReplyFuture reply = client.call(commandName<Command>(), arguments);
  const std::string payload = waitReply(client, reply);
  return check(client, payload);
}

// Sends `Command` to remove the object `id` without waiting: the reply is
// neither awaited nor examined, so no error of the removal reaches the
// caller, and the connection's translator is not involved.
template <class Command>
void destroyRemoteObject(Client& client, const RemoteId& id) {
  client.callUntranslated(commandName<Command>(), makeObjectArguments(id));
}

// Installs a translator for one scope and restores the previous one after.
class ScopedExceptionTranslator {
 public:
  ScopedExceptionTranslator(Client& client, Client::ExceptionTranslator translator)
      : client_(client), previous_(client.setExceptionTranslator(std::move(translator))) {}
  ~ScopedExceptionTranslator() { client_.setExceptionTranslator(std::move(previous_)); }
  ScopedExceptionTranslator(const ScopedExceptionTranslator&) = delete;
  ScopedExceptionTranslator& operator=(const ScopedExceptionTranslator&) = delete;

 private:
  Client& client_;
  Client::ExceptionTranslator previous_;
};

}  // namespace RPC
}  // namespace Quorvane

#endif  // QUORVANE_RPC_CLIENT_OBJECT_H_
