#ifndef TRELLIMOND_API_LAYERS_VLAN_TAG_H_
#define TRELLIMOND_API_LAYERS_VLAN_TAG_H_

// One IEEE 802.1Q tag of a port's layer-2.5 stack. A tag has no remote
// object of its own: its commands go to the port's server with the port's
// RemoteId first. Servers that count a port's tags ("VLAN.GetCount") stack
// them, and the tag addresses itself by its index in the port's stack; on
// other servers each command addresses the port's one tag, and the tag
// protocol id is the customer tag 0x8100, which such a server cannot change.
// Finalising a tag sends nothing: it stays configured on the server.
//
// The tag keeps its id, priority and drop-eligible flag once it knows them
// (from the first getter call or a setter the server accepted); it asks the
// server for the protocol id every time.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/layer25_configuration.h"

namespace API {
class VLANTag;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::VLANTag, "class API::VLANTag")

namespace API {

/// One IEEE 802.1Q VLAN tag of a port's layer-2.5 stack.
/// TrellimondPort.Layer25VlanAdd creates it and Layer25VlanRemove removes it;
/// the port owns it and scripts borrow it.
class VLANTag : public Layer25Configuration, public proxy::Proxiable<VLANTag> {
  TRELLIMOND_OBJECT_TYPE(VLANTag)

 public:
  // The tag protocol id of the customer tag (C-TAG of IEEE 802.1ad): the
  // innermost tag's, and the only one a server without stacking has.
  static constexpr int32_t kCustomerTagProtocolId = 0x8100;

  // Adds a tag to `port` (its parent) with "VLAN.AddVLANTag" [port id]; then,
  // when the server lists "VLAN.GetCount", asks it [port id] and takes the
  // count minus 1 as the tag's index. Throws what the commands throw;
  // nothing remains then on the client side. Only the port constructs tags
  // (TrellimondPort::Layer25VlanAdd).
  explicit VLANTag(TrellimondPort* port);
  ~VLANTag() override;

  /// The tag protocol id (TPID), a 16-bit field: the customer tag 0x8100
  /// (33024) on the innermost tag and the service tag 0x88a8 on the outer
  /// tags when tags are stacked, so a port with a single tag shows 0x8100.
  /// Asks the server every time where tags are stacked; 0x8100 elsewhere.
  ///
  /// :return: the protocol id
  /// :rtype: int
  /// :raises RuntimeError: for a negative id from the server (InvalidConfig)
  int32_t ProtocolIDGet() const;
  /// Sets the tag protocol id (TPID). The value is not checked; the server
  /// judges it.
  ///
  /// :param protocol_id: the protocol id, 0x8100 or 0x88a8 as a rule
  /// :raises UnsupportedFeature: on a server that does not stack tags, for
  ///     any id but 0x8100 (which it always uses); nothing is sent
  void ProtocolIDSet(int32_t protocol_id);

  /// The VLAN id, a 12-bit field whose values 0x000 and 0xFFF are reserved.
  /// Default value: 0. Asked from the server once; kept afterwards.
  ///
  /// :return: the id
  /// :rtype: int
  int32_t IDGet() const;
  /// Sets the VLAN id (12 bits; 0x000 and 0xFFF are reserved) and keeps it
  /// once the server accepted it. The value is not checked; the server
  /// judges it.
  ///
  /// :param id: the VLAN id
  /// :raises ConfigError: when the server refuses the value; the kept value
  ///     stays
  void IDSet(int32_t id);

  /// The priority, the 3-bit IEEE 802.1p priority from 0 (best effort) to 7
  /// (highest). Default value: 0. Asked from the server once; kept
  /// afterwards.
  ///
  /// :return: the priority
  /// :rtype: int
  int32_t PriorityGet() const;
  /// Sets the IEEE 802.1p priority, 0 (best effort) to 7 (highest), and
  /// keeps it once the server accepted it. The value is not checked.
  ///
  /// :param priority: the priority
  /// :raises ConfigError: when the server refuses the value; the kept value
  ///     stays
  void PrioritySet(int32_t priority);

  /// The drop-eligible indicator, a 1-bit field (formerly CFI). Default
  /// value: Disabled. Asked from the server once; kept afterwards.
  ///
  /// :return: whether frames with this tag are eligible to be dropped
  /// :rtype: bool
  bool DropEligibleGet() const;
  /// Sets the drop-eligible indicator (1 bit, formerly CFI) and keeps it
  /// once the server accepted it.
  ///
  /// :param drop_eligible: True to mark frames as eligible to be dropped
  /// :raises ConfigError: when the server refuses it; the kept value stays
  void DropEligibleSet(bool drop_eligible);

 protected:
  // Registers "ID", "TPID", "Priority" and "DropEligible". Returns true;
  // sends nothing.
  bool Initialize() override;
  // Releases the tag's local state; sends nothing. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_VLAN_TAG_H_
