/*
 * Implements PortModel's checks and its receive counting. setMac parses and checks the address
 * text, setMdl and the VLAN calls check ranges and counts, and advanceTo hands CounterHistory a
 * callback, received, for each span it asks about. received adds the layout's unicast and
 * broadcast flows over the port's active time, and the virtual switch's arrivals for the port's
 * interface and address. active_ is the clock of the flows: it only moves while the port is
 * started and is zeroed by resetCounters, so the flows restart from their first frame after a
 * reset.
 */
#include "sim/port_model.h"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "rpc/remote_errors.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

constexpr size_t kMacBytes = 6;

// Returns 0 to 15 for a hexadecimal digit of either case and -1 for anything else; callers use it
// both to classify and to convert.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

bool isSeparator(char c) { return c == ':' || c == '-' || c == '.'; }

// The bytes of a MAC address text, or nothing when it is none. Accepted:
// six groups of one or two hexadecimal digits ("2:c:2d:3e:4f:5a"), three
// groups of four ("021c.2d3e.4f5a"), each with one kind of separator (":",
// "-" or "."), and twelve digits without separator ("021c2d3e4f5a").
std::optional<VirtualSwitch::MacAddress> parseMac(const std::string& text) {
  // Starts with one empty group, so text without separators makes a single group and each
  // separator opens another; "a::b" or a leading separator leaves an empty group that is refused
  // below.
  std::vector<std::string> groups(1);
  char separator = 0;
  for (char c : text) {
    if (isSeparator(c)) {
      // The first separator fixes the kind for the rest, so "02:1c-2d:3e:4f:5a" is refused.
      if (separator != 0 && c != separator) return std::nullopt;
      separator = c;
      groups.emplace_back();
    } else if (hexValue(c) >= 0) {
      groups.back() += c;
    } else {
      return std::nullopt;
    }
  }
  size_t digits = 0;
  // The group count decides the digits each group needs: one group of 12, three of 4, or six of
  // one or two.
  switch (groups.size()) {
    case 1: digits = 12; break;
    case 3: digits = 4; break;
    case kMacBytes: digits = 2; break;
    default: return std::nullopt;
  }
  std::string all;
  for (const std::string& group : groups) {
    const bool fits = digits == 2 ? !group.empty() && group.size() <= 2 : group.size() == digits;
    if (!fits) return std::nullopt;
    // Single-digit groups are padded, so "2:c:2d:3e:4f:5a" becomes "020c2d3e4f5a"; all always ends
    // with 12 digits.
    all += group.size() == 1 ? "0" + group : group;
  }
  VirtualSwitch::MacAddress bytes;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Each byte comes from two consecutive digits: "2d" gives 2 * 16 + 13 = 45.
    bytes[i] = static_cast<uint8_t>(hexValue(all[2 * i]) * 16 + hexValue(all[2 * i + 1]));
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
  // The error's information is the address as written: clients put it in
  // their own message ("Bad MAC address: <text>").
  const std::optional<VirtualSwitch::MacAddress> mac = parseMac(text);
  // The lowest bit of the first byte marks a group address, so "03:..." is refused while "02:..."
  // is accepted; the stored address changes only after both checks pass.
  if (!mac || ((*mac)[0] & 1) != 0) throw remote::BadMACAddress(text);
  settings_.mac = *mac;
}

void PortModel::setMac(const VirtualSwitch::MacAddress& mac) {
  // The same group-address rule applies to a binary address; the error carries its formatted text.
  if ((mac[0] & 1) != 0) throw remote::BadMACAddress(VirtualSwitch::macText(mac));
  settings_.mac = mac;
}

void PortModel::addVlanTag() {
  // A vlanDepth of 0 lets no tag be added at all.
  if (vlanCount() >= settings_.vlanDepth) {
    // The error's information is the largest count alone: clients complete
    // their own message with it ("... number of VLAN tags is 2.").
    throw remote::MaxVLANCountExceeded(std::to_string(settings_.vlanDepth));
  }
  vlan_tags_.emplace_back();
}

PortModel::VlanTag& PortModel::vlanTag(int32_t index) {
  if (index < 0 || index >= vlanCount()) {
    throw remote::InvalidConfig(vlan_tags_.empty() ? "The port has no VLAN tag"
                                                    : "The port has no VLAN tag " + std::to_string(index) +
                                                          " (it has " + std::to_string(vlanCount()) + ")");
  }
  return vlan_tags_[static_cast<size_t>(index)];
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
  // A stopped port gets neither flow frames nor switch arrivals, and active_ stands still: started
  // 0 to 10 ms, stopped to 20 ms, then started again, active_ is 15 ms at 25 ms.
  if (!started_) return out;
  const int64_t active_to = active_ + (to - from);
  // Each flow is asked for its frames between active_ and active_to, with from, the span's start
  // in model time.
  for (int direction : {kUnicast, kBroadcast}) out[direction] = flows_[direction].between(active_, active_to, from);
  active_ = active_to;
  if (network != nullptr) {
    const VirtualSwitch::PortArrivals arrived =
        network->arrivalsAt(settings_.interfaceIndex, settings_.mac, from, to);
    // Switch frames to the port's own address count as unicast, and group-addressed ones as
    // broadcast.
    out[kUnicast].merge(arrived.unicast);
    out[kBroadcast].merge(arrived.group);
  }
  return out;
}

}  // namespace sim
