/*
 * Sends an MLDv2 session's filtered listen request and keeps its mode and sources in a private
 * Impl. Impl is updated only after the server accepts, and the getters and the registered
 * attributes read it without a command. The session also builds MLDv2IPMulticastListen, the only
 * schedule class it supports, for its schedule list.
 */
#include "api/multicast/mldv2_multicast_listener_session.h"

#include <utility>

#include "api/base/exception.h"
#include "api/commands/mld.h"
#include "api/multicast/mldv2_ip_multicast_listen.h"
#include "api/multicast/multicast_address_text.h"

namespace API {

struct MLDv2MulticastListenerSession::Impl {
  MulticastSourceFilter mode = MulticastSourceFilter_Include;
  std::vector<std::string> sources;  // as given
};

MLDv2MulticastListenerSession::MLDv2MulticastListenerSession(MLDProtocol* protocol, Quorvane::RPC::RemoteId id,
                                                             const Quorvane::IPv6Address& group)
    : MLDMulticastListenerSession(protocol, std::move(id), 2, group), impl_(new Impl()) {}

MLDv2MulticastListenerSession::~MLDv2MulticastListenerSession() noexcept = default;

void MLDv2MulticastListenerSession::MulticastListen(MulticastSourceFilter mode,
                                                    const std::vector<std::string>& sources) {
  // The flag is computed before any source is parsed, so an invalid mode raises ParseEnumException
  // even when a source is also bad.
  const int32_t flag = MulticastAddressText::FilterFlag(mode);
  // The arguments are LIST[session id, INT flag (0 exclude, 1 include), LIST of canonical IPv6
  // texts].
  const Quorvane::RPC::RecursiveAttribute arguments = Quorvane::RPC::makeListAttribute(
      {getRemoteId().pack(), Quorvane::RPC::makeIntAttribute({flag}), MulticastAddressText::IPv6List(sources)});
  Quorvane::RPC::perform<Quorvane::Communication::MLD::IPv6MulticastListen>(
      getClient(), arguments, &Quorvane::RPC::AbstractClientObject::CheckReply);
  // These are stored only after CheckReply passed; a refused request leaves the previous mode and
  // sources in place.
  impl_->sources = sources;
  impl_->mode = mode;
}

MulticastSourceFilter MLDv2MulticastListenerSession::SourceFilterModeGet() const { return impl_->mode; }

std::vector<std::string> MLDv2MulticastListenerSession::SourceListGet() const { return impl_->sources; }

bool MLDv2MulticastListenerSession::Initialize() {
  // The lambdas read impl_ on each call, so the attributes always show the latest accepted values;
  // the base's Initialize runs after these registrations and supplies the result.
  AttributeRegister("SourceFilterMode", [this] { return MulticastFilterToString(impl_->mode); });
  AttributeRegister("SourceList", [this] { return MulticastAddressText::SourceListText(impl_->sources); });
  return MLDMulticastListenerSession::Initialize();
}

Schedule* MLDv2MulticastListenerSession::ScheduleCreate(const ScheduleType& type) {
  // Only MLDv2IPMulticastListen is built, and its constructor sends the creation and filter-mode
  // commands; any other type throws before anything is sent.
  if (type.Is<MLDv2IPMulticastListen>()) return new MLDv2IPMulticastListen(*this);
  throw TechnicalError("MLDv2MulticastListenerSession::createSchedule did not implement: " +
                       std::string(type.NameGet()));
}

}  // namespace API
