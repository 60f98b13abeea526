/*
 * Implements the IGMP version 3 member session, which keeps the last accepted source filter in a
 * private Impl: MulticastListen converts the mode and sources into the request, sends it, and only
 * then records them, so the getters and the registered attributes report what the server last
 * accepted.
 */
#include "api/multicast/igmpv3_member_session.h"

#include <utility>

#include "api/commands/igmp.h"
#include "api/multicast/igmp_schedule_factory.h"
#include "api/multicast/multicast_address_text.h"

namespace API {

struct IGMPv3MemberSession::Impl {
  MulticastSourceFilter mode = MulticastSourceFilter_Include;
  std::vector<std::string> sources;  // as given
};

IGMPv3MemberSession::IGMPv3MemberSession(IGMPProtocol* protocol, Quorvane::RPC::RemoteId id,
                                         const Quorvane::IPv4Address& group)
    : IGMPMemberSession(protocol, std::move(id), 3, group), impl_(new Impl()) {}

IGMPv3MemberSession::~IGMPv3MemberSession() noexcept = default;

void IGMPv3MemberSession::MulticastListen(MulticastSourceFilter mode, const std::vector<std::string>& sources) {
  // The mode and, below, the source texts are converted before perform, so a bad mode or address
  // throws with nothing sent and nothing stored.
  const int32_t flag = MulticastAddressText::FilterFlag(mode);
  Quorvane::RPC::RecursiveAttribute arguments = Quorvane::RPC::makeListAttribute(
      {getRemoteId().pack(), Quorvane::RPC::makeIntAttribute({flag}), MulticastAddressText::IPv4List(sources)});
  Quorvane::RPC::perform<Quorvane::Communication::IGMP::IPMulticastListen>(
      getClient(), arguments, &Quorvane::RPC::AbstractClientObject::CheckReply);
  // Stored only after perform returns: if the reply check throws, the previous mode and sources
  // remain.
  impl_->sources = sources;
  impl_->mode = mode;
}

MulticastSourceFilter IGMPv3MemberSession::SourceFilterModeGet() const { return impl_->mode; }

std::vector<std::string> IGMPv3MemberSession::SourceListGet() const { return impl_->sources; }

bool IGMPv3MemberSession::Initialize() {
  AttributeRegister("SourceFilterMode", [this] { return MulticastFilterToString(impl_->mode); });
  AttributeRegister("SourceList", [this] { return MulticastAddressText::SourceListText(impl_->sources); });
  return IGMPMemberSession::Initialize();
}

Schedule* IGMPv3MemberSession::ScheduleCreate(const ScheduleType& type) {
  return IGMPScheduleFactory::Listen(this, type);
}

}  // namespace API
