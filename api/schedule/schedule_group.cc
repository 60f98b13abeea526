/*
 * Implements ScheduleGroup over a private Impl that holds the status and files members in one map
 * per kind, keyed by instance id. MembersAdd and MembersRemove keep each member's memberships list
 * in step with the maps. MemberDestroyed lets a dying member drop itself without being read.
 * Prepare, Start and Stop share SendToServers, which groups member RemoteIds by server and sends
 * one command per server. Start and Stop first check the status; Prepare does not.
 */
#include "api/schedule/schedule_group.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include "api/base/private_exceptions.h"
#include "api/commands/schedule_group.h"
#include "api/schedule/group_schedulable_object.h"
#include "api/schedule/schedule.h"
#include "api/server/trellimond_server.h"
#include "api/tcp/http_client.h"
#include "api/tx/stream.h"
#include "rpc/client_object.h"
#include "rpc/remote_id.h"

namespace API {

namespace Command = Quorvane::Communication::ScheduleGroup;
using Quorvane::RPC::AbstractClientObject;

struct ScheduleGroup::Impl {
  struct Member {
    GroupSchedulableObject* member;
    AbstractObject* object;  // the same object, as the members list shows it
  };
  // Keyed by the object's instance id: creation order, the same from run to
  // run, where addresses would not be.
  using MemberSet = std::map<uint64_t, Member>;

  // Both overloads turn a MemberKind into its array slot; the enum's values 0 to 2 match
  // kMemberKindCount.
  MemberSet& Set(MemberKind kind) { return sets[static_cast<size_t>(kind)]; }
  const MemberSet& Set(MemberKind kind) const { return sets[static_cast<size_t>(kind)]; }

  std::array<MemberSet, kMemberKindCount> sets;  // indexed by MemberKind
  ScheduleGroupStatus status = ScheduleGroupStatus_Configuration;
};

namespace {

// Takes `group` out of a member's memberships.
void LeaveMembership(std::vector<ScheduleGroup*>& memberships, const ScheduleGroup* group) {
  // Erase-remove drops every copy of the group pointer; if the pointer is absent, nothing changes.
  memberships.erase(std::remove(memberships.begin(), memberships.end(), group), memberships.end());
}

}  // namespace

ScheduleGroup::ScheduleGroup(MetaData* root) : AbstractObject(root, "ScheduleGroup"), impl_(new Impl) {}

ScheduleGroup::~ScheduleGroup() noexcept(false) { ReleaseMembers(); }

ScheduleGroupStatus ScheduleGroup::StatusGet() const { return impl_->status; }

void ScheduleGroup::MembersAdd(Schedule& member) { MemberInsert(MemberKind::kSchedule, member, member); }

void ScheduleGroup::MembersAdd(HTTPClient& member) { MemberInsert(MemberKind::kHTTPClient, member, member); }

void ScheduleGroup::MembersAdd(Stream& member) { MemberInsert(MemberKind::kStream, member, member); }

void ScheduleGroup::MembersRemove(Schedule& member) { MemberErase(member); }

void ScheduleGroup::MembersRemove(HTTPClient& member) { MemberErase(member); }

void ScheduleGroup::MembersRemove(Stream& member) { MemberErase(member); }

void ScheduleGroup::MembersRemove(GroupSchedulableObject& member) { MemberErase(member); }

void ScheduleGroup::MemberInsert(MemberKind kind, GroupSchedulableObject& member, AbstractObject& object) {
  // Checked before anything changes, so a refused add leaves the maps, memberships and status as
  // they were.
  if (impl_->status == ScheduleGroupStatus_Started) throw PrivateExceptions::ScheduleNotPrepared();
  Impl::MemberSet& set = impl_->Set(kind);
  const uint64_t key = object.InstanceIdGet();
  // A duplicate key inserts nothing and adds no second membership, yet it still falls through to
  // reset the status below.
  if (set.count(key) == 0) {
    // Room first, so that the member is never in the set without knowing it.
    member.memberships_.reserve(member.memberships_.size() + 1);
    set.emplace(key, Impl::Member{&member, &object});
    member.memberships_.push_back(this);
  }
  impl_->status = ScheduleGroupStatus_Configuration;
}

void ScheduleGroup::MemberErase(GroupSchedulableObject& member) {
  for (Impl::MemberSet& set : impl_->sets) {
    // Only the first entry whose member address matches is erased; the return skips the remaining
    // sets.
    for (auto it = set.begin(); it != set.end(); ++it) {
      if (it->second.member != &member) continue;
      set.erase(it);
      LeaveMembership(member.memberships_, this);
      member.UnsetScheduleGroup();
      return;
    }
  }
}

void ScheduleGroup::MembersClear() { ReleaseMembers(); }

std::vector<AbstractObject*> ScheduleGroup::MembersGet() const {
  std::vector<AbstractObject*> members;
  // Schedules are skipped here, and HTTP clients come before streams even though MemberKind puts
  // streams first.
  for (MemberKind kind : {MemberKind::kHTTPClient, MemberKind::kStream}) {
    for (const auto& entry : impl_->Set(kind)) members.push_back(entry.second.object);
  }
  return members;
}

size_t ScheduleGroup::MembersLengthGet() const {
  return impl_->Set(MemberKind::kHTTPClient).size() + impl_->Set(MemberKind::kStream).size();
}

void ScheduleGroup::RequireStatus(ScheduleGroupStatus required) const {
  if (impl_->status != required) throw PrivateExceptions::ScheduleNotPrepared();
}

template <class Command>
void ScheduleGroup::SendToServers(ScheduleGroupStatus next) {
  struct ServerMembers {
    TrellimondServer* server = nullptr;
    AbstractClientObject::ObjectList ids;
  };
  // Every member is filed before anything is sent, so a member without a
  // server fails the operation before any server has acted. Servers are
  // keyed by instance id: the order in which they were created.
  std::map<uint64_t, ServerMembers> by_server;
  // Sets are walked in MemberKind order, so each server's id list holds its streams, then its HTTP
  // clients, then its schedules. Example: streams 5 and 6 on the server with instance id 9 and an
  // HTTP client on the server with id 4 give two commands, and the one for server 4 is sent first.
  for (const Impl::MemberSet& set : impl_->sets) {  // streams, HTTP clients, schedules
    for (const auto& entry : set) {
      GroupSchedulableObject* member = entry.second.member;
      TrellimondServer* server = member->ScheduleGroupServerGet();
      if (server == nullptr) throw std::runtime_error("There is no server");
      ServerMembers& filed = by_server[server->InstanceIdGet()];
      filed.server = server;
      filed.ids.push_back(member->getRemoteId());
    }
  }
  for (const auto& entry : by_server) {
    const ServerMembers& filed = entry.second;
    // perform awaits each reply; a throw here leaves the later servers unsent and skips the status
    // update below.
    Quorvane::RPC::perform<Command>(filed.server->getClient(),
                                    AbstractClientObject::MakeArguments<AbstractClientObject::ObjectList>(filed.ids),
                                    &AbstractClientObject::CheckReply);
  }
  // Reached only when every server has accepted, which is why a failure keeps the old status.
  impl_->status = next;
}

void ScheduleGroup::Prepare() { SendToServers<Command::Prepare>(ScheduleGroupStatus_Prepared); }

void ScheduleGroup::Start() {
  RequireStatus(ScheduleGroupStatus_Prepared);
  SendToServers<Command::Start>(ScheduleGroupStatus_Started);
}

void ScheduleGroup::Stop() {
  RequireStatus(ScheduleGroupStatus_Started);
  SendToServers<Command::Stop>(ScheduleGroupStatus_Stopped);
}

bool ScheduleGroup::Initialize() {
  AttributeRegister("Number of members", &ScheduleGroup::MembersLengthGet);
  AttributeRegister("Status", [this] { return ConvertScheduleGroupStatusToString(impl_->status); });
  return true;
}

bool ScheduleGroup::Finalize() {
  ReleaseMembers();
  return true;
}

void ScheduleGroup::ReleaseMembers() noexcept {
  for (Impl::MemberSet& set : impl_->sets) {
    for (const auto& entry : set) {
      GroupSchedulableObject* member = entry.second.member;
      // Each member is unlinked and leaves this group's memberships inside the loop, and the set
      // is cleared only after it, which keeps the iteration valid.
      member->UnsetScheduleGroup();
      LeaveMembership(member->memberships_, this);
    }
    set.clear();
  }
}

void ScheduleGroup::MemberDestroyed(const GroupSchedulableObject* member) noexcept {
  for (Impl::MemberSet& set : impl_->sets) {
    for (auto it = set.begin(); it != set.end();) {
      // erase returns the next iterator, so every entry with this address is removed; the member
      // is only compared, never dereferenced.
      it = it->second.member == member ? set.erase(it) : std::next(it);
    }
  }
}

}  // namespace API
