/*
 * Keeps the receivers of a modelled server in five maps keyed by remote id, and creates, finds,
 * drops and advances them. Every look-up goes through one helper that turns a missing id into the
 * server's InvalidConfig error naming the kind asked for. Basic and tracker latency receivers
 * share one map, so a latency look-up also checks the stored kind. advanceTo() walks all five maps
 * and gives each receiver a view of its own port on the virtual switch. Only captures have a
 * limit, which checkRoomFor() tests before a capture is added.
 */
#include "sim/rx_state.h"

#include <string>

#include "rpc/remote_errors.h"

namespace sim {

namespace remote = Quorvane::Communication;

namespace {

// Returns a reference into `map`, so the receiver can be changed in place; an absent id throws
// InvalidConfig with text such as "Unknown Trigger " followed by the id.
template <class Map>
typename Map::mapped_type& find(Map& map, const RxState::RemoteId& id, const char* kind) {
  const auto found = map.find(id);
  if (found == map.end()) throw remote::InvalidConfig("Unknown " + std::string(kind) + " " + id.toString());
  return found->second;
}

// Where `port` (an id of `ports`) stands on `network`; not receiving when
// the port is gone.
RxPort portOn(const VirtualSwitch& network, const std::map<RxState::RemoteId, PortModel>& ports,
              const RxState::RemoteId& port) {
  RxPort out;
  const auto found = ports.find(port);
  if (found == ports.end()) return out;
  out.network = &network;
  out.interface = found->second.interfaceIndex();
  out.mac = found->second.macAddress();
  // A known port counts as receiving only while it is started, so a receiver on a stopped port is
  // still advanced but sees nothing arrive.
  out.receiving = found->second.started();
  return out;
}

}  // namespace

// Every kind but Capture passes; with 8 captures already held, a request for a ninth throws and
// leaves the map unchanged.
void RxState::checkRoomFor(const std::string& kind) const {
  if (kind == kCapture && captures_.size() >= kMaximumCaptures) {
    throw remote::NotAllowed("The server holds its limit of " + std::to_string(kMaximumCaptures) + " captures");
  }
}

TriggerModel& RxState::addTrigger(const RemoteId& id, const RemoteId& port, int64_t now) {
  // try_emplace leaves an existing entry alone, so adding an id that is already held returns the
  // old receiver and ignores `port` and `now`.
  return triggers_.try_emplace(id, port, now).first->second;
}

SizeDistributionModel& RxState::addSizeDistribution(const RemoteId& id, const RemoteId& port, int64_t now) {
  return distributions_.try_emplace(id, port, now).first->second;
}

// Both latency kinds live in this one map, and the kind is stored in the model itself.
LatencyModel& RxState::addLatency(const RemoteId& id, LatencyModel::Kind kind, const RemoteId& port, int64_t now) {
  return latencies_.try_emplace(id, kind, port, now).first->second;
}

OutOfSequenceModel& RxState::addOutOfSequence(const RemoteId& id, const RemoteId& port, int64_t now) {
  return sequences_.try_emplace(id, port, now).first->second;
}

CaptureModel& RxState::addCapture(const RemoteId& id, const RemoteId& port, int64_t now) {
  return captures_.try_emplace(id, port, now).first->second;
}

TriggerModel& RxState::trigger(const RemoteId& id) { return find(triggers_, id, kTrigger); }

SizeDistributionModel& RxState::sizeDistribution(const RemoteId& id) {
  return find(distributions_, id, kSizeDistribution);
}

LatencyModel& RxState::latency(const RemoteId& id, LatencyModel::Kind kind) {
  const bool basic = kind == LatencyModel::Kind::Basic;
  LatencyModel& found = find(latencies_, id, basic ? kLatencyBasic : kLatencyTracker);
  // An id that holds a Basic receiver, when asked for as a Tracker (or the other way round), fails
  // with the same error as an unknown id of the requested kind.
  if (found.kind() != kind) {
    throw remote::InvalidConfig("Unknown " + std::string(basic ? kLatencyBasic : kLatencyTracker) + " " +
                                id.toString());
  }
  return found;
}

OutOfSequenceModel& RxState::outOfSequence(const RemoteId& id) { return find(sequences_, id, kOutOfSequence); }

CaptureModel& RxState::capture(const RemoteId& id) { return find(captures_, id, kCapture); }

// The id is erased from all five maps, so a caller can drop a receiver without knowing its kind.
void RxState::forget(const RemoteId& id) {
  triggers_.erase(id);
  distributions_.erase(id);
  latencies_.erase(id);
  sequences_.erase(id);
  captures_.erase(id);
}

void RxState::advanceTo(int64_t now, const VirtualSwitch& network, const std::map<RemoteId, PortModel>& ports) {
  // The generic lambda is instantiated once for each map type, and it looks up each receiver's
  // port again on every call.
  const auto each = [&](auto& receivers) {
    for (auto& [id, receiver] : receivers) receiver.advanceTo(now, portOn(network, ports, receiver.port()));
  };
  each(triggers_);
  each(distributions_);
  each(latencies_);
  each(sequences_);
  each(captures_);
}

// Emptying captures_ also frees room again for checkRoomFor().
void RxState::clear() {
  triggers_.clear();
  distributions_.clear();
  latencies_.clear();
  sequences_.clear();
  captures_.clear();
}

}  // namespace sim
