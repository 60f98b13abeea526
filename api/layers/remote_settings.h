#ifndef TRELLIMOND_API_LAYERS_REMOTE_SETTINGS_H_
#define TRELLIMOND_API_LAYERS_REMOTE_SETTINGS_H_

// The one-command setters and getters of objects that keep no setting (the
// DHCP clients): a value sent with the object's RemoteId, or read back from
// the reply of a command that carries only that id. Booleans travel as INT32
// 1 or 0 and read as true when not 0; 32-bit values as INT32, 64-bit ones as
// INT64.
//
// Thread-safety: as the object (caller's thread).

#include <cstdint>
#include <string>

#include "rpc/client_object.h"

namespace API {

class RemoteSettings {
 public:
  // Sends `Command` [id, value] and checks the reply.
  template <class Command>
  static void Set(const Quorvane::RPC::AbstractClientObject& object, int64_t value) {
    Send<Command>(object, Quorvane::RPC::AbstractClientObject::MakeArguments<int64_t>(object.getRemoteId(), value));
  }
  template <class Command>
  static void Set(const Quorvane::RPC::AbstractClientObject& object, int32_t value) {
    Send<Command>(object, Quorvane::RPC::AbstractClientObject::MakeArguments<int>(object.getRemoteId(), value));
  }
  template <class Command>
  static void Set(const Quorvane::RPC::AbstractClientObject& object, bool value) {
    Set<Command>(object, int32_t{value ? 1 : 0});
  }

  // Sends `Command` [id] and checks the reply.
  template <class Command>
  static void Send(const Quorvane::RPC::AbstractClientObject& object) {
    Send<Command>(object, Quorvane::RPC::makeObjectArguments(object.getRemoteId()));
  }

  // Sends `Command` [id] and reads the reply's value.
  template <class Command>
  static int64_t GetInt64(const Quorvane::RPC::AbstractClientObject& object) {
    return Ask<Command>(object, &Quorvane::RPC::readInt64Reply);
  }
  template <class Command>
  static int32_t GetInt32(const Quorvane::RPC::AbstractClientObject& object) {
    return Ask<Command>(object, &Quorvane::RPC::AbstractClientObject::CheckReplyInt);
  }
  template <class Command>
  static bool GetBool(const Quorvane::RPC::AbstractClientObject& object) {
    return GetInt32<Command>(object) != 0;
  }
  template <class Command>
  static std::string GetString(const Quorvane::RPC::AbstractClientObject& object) {
    return Ask<Command>(object, &Quorvane::RPC::AbstractClientObject::CheckReplyString);
  }
  // `check` reads the reply.
  template <class Command, class Check>
  static auto Ask(const Quorvane::RPC::AbstractClientObject& object, Check check) {
    return Quorvane::RPC::perform<Command>(object.getClient(), Quorvane::RPC::makeObjectArguments(object.getRemoteId()),
                                           check);
  }

 private:
  template <class Command>
  static void Send(const Quorvane::RPC::AbstractClientObject& object,
                   const Quorvane::RPC::RecursiveAttribute& arguments) {
    Quorvane::RPC::perform<Command>(object.getClient(), arguments, &Quorvane::RPC::AbstractClientObject::CheckReply);
  }
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_REMOTE_SETTINGS_H_
