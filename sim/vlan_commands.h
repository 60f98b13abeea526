#ifndef TRELLIMOND_SIM_VLAN_COMMANDS_H_
#define TRELLIMOND_SIM_VLAN_COMMANDS_H_

// The VLAN commands of a modelled server. A port holds a stack of tags,
// numbered from 0 in the order added (PortModel::VlanTag: id 0, priority
// 0, not drop eligible, protocol id 0x8100 when added); every command is
// addressed to the port:
//
//   "VLAN.AddVLANTag"   [port id] -> done; MaxVLANCountExceeded past the
//                       interface's stacking depth (the capability
//                       "Vlan.Stacking")
//   "VLAN.GetCount"     [port id] -> INT32 tags
//   "VLAN.Get<Field>ByIndex"  [port id, INT32 index] -> INT32
//   "VLAN.Set<Field>ByIndex"  [port id, INT32 index, INT32 value] -> done
//   "VLAN.Get<Field>"   [port id] -> INT32, of tag 0 (a server without
//   "VLAN.Set<Field>"   [port id, INT32 value] -> done   stacking has one)
//
// Fields: Id (0 to 4095), Priority (0 to 7), DropEligible (0 or 1) and, by
// index only, ProtocolId (0x0600 to 0xffff: an EtherType). A value out of
// range, or an index of no tag, is refused with InvalidConfig.
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class VlanCommands {
 public:
  static constexpr int32_t kMaximumId = 4095;
  static constexpr int32_t kMaximumPriority = 7;
  static constexpr int32_t kLowestProtocolId = 0x0600;
  static constexpr int32_t kHighestProtocolId = 0xffff;

  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_VLAN_COMMANDS_H_
