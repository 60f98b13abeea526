#include "sim/port_model.h"

#include <cctype>
#include <optional>
#include <utility>

#include "rpc/remote_errors.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

constexpr size_t kMacTextLength = 17;  // "xx:xx:xx:xx:xx:xx"

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// The bytes of a MAC address text, or nothing when it is none.
std::optional<VirtualSwitch::MacAddress> parseMac(const std::string& text) {
  if (text.size() != kMacTextLength) return std::nullopt;
  const char separator = text[2];
  if (separator != ':' && separator != '-') return std::nullopt;
  VirtualSwitch::MacAddress bytes;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const size_t at = i * 3;
    const int high = hexValue(text[at]);
    const int low = hexValue(text[at + 1]);
    if (high < 0 || low < 0 || (i < 5 && text[at + 2] != separator)) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return bytes;
}

std::string rangeText(int64_t low, int64_t high) {
  return "[" + std::to_string(low) + ", " + std::to_string(high) + "]";
}

}  // namespace

PortModel::PortModel(rpc::RemoteId id, Settings settings, int64_t now)
    : id_(std::move(id)),
      settings_(std::move(settings)),
      flows_{RxFlow(settings_.unicast), RxFlow(settings_.broadcast)},
      history_(now) {}

void PortModel::setMdl(uint32_t mdl) {
  if (mdl < ServerLayout::kMinimumMdl || mdl > settings_.maximumMdl) {
    throw remote::InvalidConfig("MDL " + std::to_string(mdl) + " is outside " +
                                rangeText(ServerLayout::kMinimumMdl, settings_.maximumMdl));
  }
  settings_.mdl = mdl;
}

void PortModel::setMac(const std::string& text) {
  const std::optional<VirtualSwitch::MacAddress> mac = parseMac(text);
  if (!mac) throw remote::BadMACAddress("Invalid MAC address: " + text);
  if (((*mac)[0] & 1) != 0) throw remote::BadMACAddress("Group MAC address: " + text);
  settings_.mac = *mac;
}

void PortModel::setMac(const VirtualSwitch::MacAddress& mac) {
  if ((mac[0] & 1) != 0) throw remote::BadMACAddress("Group MAC address: " + VirtualSwitch::macText(mac));
  settings_.mac = mac;
}

void PortModel::addVlanTag() {
  if (vlan_count_ >= settings_.vlanDepth) {
    throw remote::MaxVLANCountExceeded("This interface stacks at most " + std::to_string(settings_.vlanDepth) +
                                       " VLAN tags");
  }
  ++vlan_count_;
}

void PortModel::resetCounters() {
  active_ = 0;
  history_.reset();
}

void PortModel::advanceTo(int64_t now, const VirtualSwitch* network) {
  history_.advanceTo(now, [&](int64_t from, int64_t to) { return received(from, to, network); });
}

PortModel::History::Totals PortModel::received(int64_t from, int64_t to, const VirtualSwitch* network) {
  History::Totals out;
  if (!started_) return out;
  const int64_t active_to = active_ + (to - from);
  for (int direction : {kUnicast, kBroadcast}) out[direction] = flows_[direction].between(active_, active_to, from);
  active_ = active_to;
  if (network != nullptr) {
    const VirtualSwitch::PortArrivals arrived =
        network->arrivalsAt(settings_.interfaceIndex, settings_.mac, from, to);
    out[kUnicast].merge(arrived.unicast);
    out[kBroadcast].merge(arrived.group);
  }
  return out;
}

}  // namespace sim
