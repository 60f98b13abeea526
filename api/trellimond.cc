#include "api/trellimond.h"

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>

#include "api/base/abstract_async_result.h"
#include "api/base/abstract_refreshable_result.h"
#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/remote_error_table.h"
#include "api/base/results_refresh_by_type.h"
#include "api/base/static_tables.h"
#include "api/mobile/assemblarium.h"
#include "api/mobile/wandernode.h"
#include "api/schedule/schedulable_object.h"
#include "api/schedule/schedule.h"
#include "api/schedule/schedule_group.h"
#include "api/server/legacy_server_probe.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_server.h"
#include "rpc/client.h"
#include "rpc/interruption.h"
#include "rpc/logging.h"

namespace API {

namespace {

// How far ResultsRefresh looks up a result's ancestors for its server.
constexpr int kMaxAncestorSteps = 10;

// Groups `items` by the key `key_of` gives each, keeping argument order
// within a key. Keys are servers or hubs; ordering them by their sequential
// instance id keeps the order of commands independent of addresses.
template <class Key, class Item, class KeyOf>
std::vector<std::pair<Key*, std::vector<Item*>>> GroupBy(const std::vector<Item*>& items, KeyOf key_of) {
  std::map<uint64_t, std::pair<Key*, std::vector<Item*>>> groups;
  for (Item* item : items) {
    Key* key = key_of(item);
    auto& group = groups[key->InstanceIdGet()];
    group.first = key;
    group.second.push_back(item);
  }
  std::vector<std::pair<Key*, std::vector<Item*>>> ordered;
  ordered.reserve(groups.size());
  for (auto& entry : groups) ordered.push_back(std::move(entry.second));
  return ordered;
}

int64_t WallClockNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// a + b, saturated at the ends of the 64-bit range: hub clocks are the
// peer's word and may be anything.
int64_t SaturatedAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

// A remote error of a new connection's command-set request comes before
// its server or hub exists, so before its error table is installed: it is
// given the API class that the table would have given it.
[[noreturn]] void ThrowThroughNewTable(const std::string& host, const Quorvane::RPC::Exception& error,
                                       void (RemoteErrorTable::*add_entries)()) {
  RemoteErrorTable table(host);
  (table.*add_entries)();
  table.DispatchRemoteError(error);
  throw error;  // not reached: a table without a thrower throws TechnicalError
}

}  // namespace

struct Trellimond::Impl {
  // Released in reverse order when the record goes: hubs, then groups, then
  // servers (finalisation releases servers and hubs explicitly first).
  std::vector<ChildObject<TrellimondServer>> servers;
  std::vector<ChildObject<ScheduleGroup>> schedule_groups;
  std::vector<ChildObject<Assemblarium>> hubs;
};

// The holder and the watcher of InstanceGet, which tells a destroyed root
// from one not yet created, are function-local statics. The registries and
// tables that the root's finalisation touches at exit are never destroyed,
// so they outlive it.
ChildObject<Trellimond>& Trellimond::InstanceHolder() {
  static ChildObject<Trellimond> holder = [] {
    ChildObject<Trellimond> created;
    created.reset(new Trellimond());
    return created;
  }();
  return holder;
}

Trellimond::Trellimond() : AbstractObject(nullptr, "Trellimond"), impl_(std::make_unique<Impl>()) {}

Trellimond::~Trellimond() = default;

Trellimond* Trellimond::InstanceGet() {
  static const std::weak_ptr<Trellimond> watcher = InstanceHolder().owner();
  const std::shared_ptr<Trellimond> root = watcher.lock();
  if (!root) throw std::runtime_error("Trel Instance already destroyed.");
  return root.get();
}

void Trellimond::DestroyInstance() {
  // A watcher first made after this finds the holder empty, so the root
  // reads as destroyed however the two calls are ordered.
  static std::mutex mutex;  // two threads must not empty the holder at once
  std::lock_guard<std::mutex> lock(mutex);
  InstanceHolder().reset();
}

bool Trellimond::Initialize() { return true; }

bool Trellimond::Finalize() {
  if (!impl_) return true;
  ReleaseChildren(impl_->servers);
  ReleaseChildren(impl_->hubs);
  impl_.reset();
  return true;
}

std::string Trellimond::APIVersionGet() const { return std::string(apiVersion); }

TrellimondServer* Trellimond::ServerAdd(const std::string& host, int32_t port, int64_t timeout) {
  try {
    return CreateChild<TrellimondServer>(impl_->servers, this, host, port, timeout);
  } catch (const Quorvane::RPC::Client::ConnectionTimeout& e) {
    throw TrellimondServerUnreachable(e.message());
  } catch (const Quorvane::RPC::Client::ConnectionError& e) {
    if (LegacyServerProbe(host, timeout)) throw TrellimondServerIncompatible(host);
    throw TrellimondServerUnreachable(e.message());
  } catch (const Quorvane::RPC::Exception& e) {
    ThrowThroughNewTable(host, e, &RemoteErrorTable::AddServerEntries);
  }
}

std::vector<TrellimondServer*> Trellimond::ServerGet() const {
  std::vector<TrellimondServer*> out;
  out.reserve(impl_->servers.size());
  for (const auto& holder : impl_->servers) out.push_back(holder.get());
  return out;
}

void Trellimond::ServerRemove(TrellimondServer& removed) { RemoveChild(impl_->servers, &removed); }

void Trellimond::ServerRemoveAll() { ReleaseChildren(impl_->servers); }

size_t Trellimond::ServerCount() const { return impl_->servers.size(); }

Assemblarium* Trellimond::AssemblariumAdd(const std::string& host, int32_t port, int64_t timeout) {
  try {
    return CreateChild<Assemblarium>(impl_->hubs, this, host, port, timeout);
  } catch (const Quorvane::RPC::Client::ConnectionError& e) {
    throw AssemblariumUnreachable(e.message());
  } catch (const Quorvane::RPC::Exception& e) {
    ThrowThroughNewTable(host, e, &RemoteErrorTable::AddHubEntries);
  }
}

std::vector<Assemblarium*> Trellimond::AssemblariumGet() const {
  std::vector<Assemblarium*> out;
  out.reserve(impl_->hubs.size());
  for (const auto& holder : impl_->hubs) out.push_back(holder.get());
  return out;
}

void Trellimond::AssemblariumRemove(Assemblarium& removed) { RemoveChild(impl_->hubs, &removed); }

void Trellimond::AssemblariumRemoveAll() { ReleaseChildren(impl_->hubs); }

void Trellimond::PortsStart(const std::vector<TrellimondPort*>& ports) {
  for (auto& group : GroupBy<TrellimondServer>(ports, [](TrellimondPort* p) { return p->ServerGet(); })) {
    group.first->PortsStart(group.second);
  }
}

void Trellimond::PortsStop(const std::vector<TrellimondPort*>& ports) {
  for (auto& group : GroupBy<TrellimondServer>(ports, [](TrellimondPort* p) { return p->ServerGet(); })) {
    group.first->PortsStop(group.second);
  }
}

void Trellimond::PortsStartAll() {
  for (TrellimondServer* server : ServerGet()) server->PortsStartAll();
}

void Trellimond::PortsStopAll() {
  for (TrellimondServer* server : ServerGet()) server->PortsStopAll();
}

namespace {
TrellimondServer* ScheduleServer(Schedule* schedule) { return schedule->GetSchedulableObject()->ServerGet(); }
}  // namespace

void Trellimond::SchedulesStart(const std::vector<Schedule*>& schedules) {
  for (auto& group : GroupBy<TrellimondServer>(schedules, ScheduleServer)) {
    for (Schedule* schedule : group.second) schedule->Start();
  }
}

void Trellimond::SchedulesStop(const std::vector<Schedule*>& schedules) {
  for (auto& group : GroupBy<TrellimondServer>(schedules, ScheduleServer)) {
    for (Schedule* schedule : group.second) schedule->Stop();
  }
}

int64_t Trellimond::WandernodesStart(const std::vector<Wandernode*>& agents) {
  const auto groups = GroupBy<Assemblarium>(agents, [](Wandernode* agent) { return agent->AssemblariumGet(); });
  if (groups.size() > 1) {
    throw PrivateExceptions::NotImplemented("Unable to start Wandernodes across multiple Assemblariums");
  }
  int64_t offset = 0;
  if (!groups.empty()) {
    Assemblarium* hub = groups.front().first;
    const int64_t start = hub->DevicesStart(groups.front().second);
    const int64_t hub_now = hub->TimestampGet();
    offset = SaturatedAdd(start, hub_now == INT64_MIN ? INT64_MAX : -hub_now);
  }
  return SaturatedAdd(WallClockNow(), offset);
}

void Trellimond::WandernodesStartAndWait(const std::vector<Wandernode*>& agents) {
  const int64_t start = WandernodesStart(agents);
  const int64_t wall = WallClockNow();
  const auto steady = std::chrono::steady_clock::now();
  int64_t wait = SaturatedAdd(start, wall == INT64_MIN ? INT64_MAX : -wall);
  if (wait <= 0) return;
  if (wait > kMaxStartWait) {
    // The hub's clock is its own word: a start this far ahead would hold the
    // caller for good.
    QUORVANE_LOG(3) << "WandernodesStartAndWait: start lies " << wait << " ns ahead; waiting " << kMaxStartWait
                    << " ns only";
    wait = kMaxStartWait;
  }
  Quorvane::RPC::sleepUntil(steady + std::chrono::nanoseconds(wait));
}

void Trellimond::WandernodesPrepare(const std::vector<Wandernode*>& agents) {
  for (Wandernode* agent : agents) agent->Prepare();
}

void Trellimond::WandernodesPrepareAsync(const std::vector<Wandernode*>& agents) {
  for (Wandernode* agent : agents) agent->PrepareAsync();
}

ScheduleGroup* Trellimond::ScheduleGroupCreate() { return CreateChild<ScheduleGroup>(impl_->schedule_groups, this); }

std::vector<ScheduleGroup*> Trellimond::ScheduleGroupGet() const {
  std::vector<ScheduleGroup*> out;
  out.reserve(impl_->schedule_groups.size());
  for (const auto& holder : impl_->schedule_groups) out.push_back(holder.get());
  return out;
}

namespace {

// Sends the batches of `results`, grouped by the owner (server or hub) that
// `owner_of` names for each, and appends their completion objects.
template <class Owner>
void SendBatches(const std::vector<AbstractRefreshableResult*>& results,
                 const std::map<AbstractRefreshableResult*, AbstractObject*>& owner_of,
                 std::vector<std::shared_ptr<AbstractAsyncResult>>& pending) {
  const auto owner = [&](AbstractRefreshableResult* r) { return static_cast<Owner*>(owner_of.at(r)); };
  for (auto& group : GroupBy<Owner>(results, owner)) {
    for (auto& completion : ResultsRefreshByType(group.first->getClient(), group.second)) {
      pending.push_back(std::move(completion));
    }
  }
}

}  // namespace

void Trellimond::ResultsRefresh(const std::vector<AbstractRefreshableResult*>& results) {
  std::vector<AbstractRefreshableResult*> on_servers;
  std::vector<AbstractRefreshableResult*> on_hubs;
  std::map<AbstractRefreshableResult*, AbstractObject*> owner_of;
  for (AbstractRefreshableResult* result : results) {
    MetaData* ancestor = result->MetaParentGet();
    for (int step = 0; ancestor != nullptr && step < kMaxAncestorSteps; ++step) {
      if (auto* server = dynamic_cast<TrellimondServer*>(ancestor)) {
        on_servers.push_back(result);
        owner_of[result] = server;
        break;
      }
      if (auto* hub = dynamic_cast<Assemblarium*>(ancestor)) {
        on_hubs.push_back(result);
        owner_of[result] = hub;
        break;
      }
      ancestor = ancestor->MetaParentGet();
    }
  }
  std::vector<std::shared_ptr<AbstractAsyncResult>> pending;
  SendBatches<TrellimondServer>(on_servers, owner_of, pending);
  SendBatches<Assemblarium>(on_hubs, owner_of, pending);
  // Every request is out; take the replies, last sent first.
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    if (*it) (*it)->Complete();
  }
}

}  // namespace API
