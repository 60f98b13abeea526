/*
 * Sends a listen schedule's filter mode and source list to the server, and mirrors each value
 * locally only after the server's reply passed CheckReply. The getters therefore report the last
 * accepted state without sending a command. Every member first checks that the schedule is still
 * attached to its session.
 */
#include "api/multicast/mldv2_ip_multicast_listen.h"

#include <utility>

#include "api/commands/mld.h"
#include "api/multicast/mldv2_multicast_listener_session.h"
#include "api/multicast/multicast_address_text.h"
#include "api/server/create_remote_object.h"

namespace API {

namespace Command = Quorvane::Communication::MLD;

// A refused filter mode ends the constructor: the base's destructor then
// removes the remote schedule ("Schedule.Destroy") before the error reaches
// the caller, so that nothing stays on the server without an object.
MLDv2IPMulticastListen::MLDv2IPMulticastListen(MLDv2MulticastListenerSession& session)
    : MLDListenerSchedule(session, CreateRemoteObject<Command::CreateIPMulticastListenSchedule>(session),
                          "MLDv2IPMulticastListen") {
  SourceFilterSet(MulticastSourceFilter_Exclude);
}

MLDv2IPMulticastListen::~MLDv2IPMulticastListen() noexcept = default;

void MLDv2IPMulticastListen::SourceFilterSet(MulticastSourceFilter mode) {
  RequireAttached();
  // CheckReply throws on a refusal, so mode_ below is set only for an accepted mode; FilterFlag is
  // evaluated while the arguments are built, so a mode other than the two throws before anything
  // is sent.
  Quorvane::RPC::perform<Command::Schedule::SetFilterMode>(
      getClient(), Quorvane::RPC::makeArguments(getRemoteId(), MulticastAddressText::FilterFlag(mode)),
      &Quorvane::RPC::AbstractClientObject::CheckReply);
  mode_ = mode;
}

MulticastSourceFilter MLDv2IPMulticastListen::SourceFilterGet() const {
  RequireAttached();
  return mode_;
}

void MLDv2IPMulticastListen::MulticastSourcesSet(std::vector<std::string> sources) {
  RequireAttached();
  // IPv6List parses every source before the command exists; the first bad text throws and nothing
  // is sent. The arguments are LIST[id, LIST[STRING canonical text, ...]].
  const Quorvane::RPC::RecursiveAttribute arguments =
      Quorvane::RPC::makeListAttribute({getRemoteId().pack(), MulticastAddressText::IPv6List(sources)});
  Quorvane::RPC::perform<Command::Schedule::SetSourceList>(getClient(), arguments,
                                                           &Quorvane::RPC::AbstractClientObject::CheckReply);
  // This runs only after acceptance, and the texts are kept as given, not in the canonical form
  // that was sent.
  sources_ = std::move(sources);
}

std::vector<std::string> MLDv2IPMulticastListen::MulticastSourcesGet() const {
  RequireAttached();
  return sources_;
}

}  // namespace API
